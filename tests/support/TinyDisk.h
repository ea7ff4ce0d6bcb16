#pragma once
// A tiny disk of its own for tests of full-disk writes: a small tmpfs mounted on a temporary
// folder, which a test can fill to the last byte and free again. Mounting needs the rights
// to mount (root); without them mounted() is false and the test chooses another way.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tarnok::test {

class TinyDisk {
public:
    explicit TinyDisk(int kib = 256) {
        if (!dir_.isValid()) return;
        const QByteArray opts = "size=" + QByteArray::number(kib) + "k,mode=0777";
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, opts.constData()) == 0;
    }
    ~TinyDisk() {
        if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool mounted() const { return mounted_; }
    // The disk's folder, ending in "/".
    QString path() const { return dir_.path() + u'/'; }

    // Takes every free byte with a filler file.
    void fill() {
        const QByteArray name = QFile::encodeName(path() + QStringLiteral(".filler"));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return;
        const QByteArray chunk(4096, 'f');
        while (::write(fd, chunk.constData(), size_t(chunk.size())) > 0) {
        }
        // The last partial page too.
        while (::write(fd, chunk.constData(), 1) > 0) {
        }
        ::close(fd);
    }
    void free() { ::unlink(QFile::encodeName(path() + QStringLiteral(".filler")).constData()); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

} // namespace tarnok::test
