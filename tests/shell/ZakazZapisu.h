#pragma once
// Makes a folder unwritable for the test's run, also for a run with rights that write past
// the permission bits (root): then the folder is made immutable. Undone at the end.
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnok::test {

class ZakazZapisu {
public:
    explicit ZakazZapisu(const QString& dir) : name_(QFile::encodeName(dir)) {
        struct stat st;
        if (::stat(name_.constData(), &st) != 0) return;
        mode_ = st.st_mode & 07777;
        ::chmod(name_.constData(), 0555);
        if (::access(name_.constData(), W_OK) != 0) {
            active_ = true;
            return;
        }
        const int fd = ::open(name_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            immutable_ = active_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
    }
    ~ZakazZapisu() {
        if (immutable_) {
            const int fd = ::open(name_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0) ::close(fd);
        }
        ::chmod(name_.constData(), mode_);
    }
    ZakazZapisu(const ZakazZapisu&) = delete;
    ZakazZapisu& operator=(const ZakazZapisu&) = delete;
    // False when the folder could not be made unwritable here (the test then skips).
    bool active() const { return active_; }

private:
    QByteArray name_;
    mode_t mode_ = 0755;
    bool active_ = false;
    bool immutable_ = false;
};

} // namespace tarnok::test
