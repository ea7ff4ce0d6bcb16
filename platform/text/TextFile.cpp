#include "platform/text/TextFile.h"
#include "platform/files/Files.h"
#include "platform/text/Cp1250.h"
#include "platform/text/Errors.h"

#include <QFile>
#include <QRandomGenerator>
#include <exception>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnok::text {

QString cannotOpen(const QString& path) { return QStringLiteral("Cannot open file %1").arg(path); }
QString cannotCreate(const QString& path) { return QStringLiteral("Cannot create file %1").arg(path); }

QStringList splitLines(const QByteArray& bytes) {
    QStringList lines;
    qsizetype end = bytes.indexOf('\x1a');
    if (end < 0) end = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < end; ++i) {
        if (bytes[i] != '\r') continue;
        lines.append(decode1250(bytes.mid(start, i - start)));
        if (i + 1 < end && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < end) lines.append(decode1250(bytes.mid(start, end - start)));
    return lines;
}

namespace {
// A line as written: a Ctrl-Z (typed, or pasted from old DOS text) is left out, since
// reading would end the file there and lose every line after it.
QByteArray encodeLine(const QString& line) {
    QByteArray b = encode1250(line);
    if (b.contains('\x1a')) b.replace('\x1a', QByteArray());
    return b;
}
} // namespace

QByteArray joinLines(const QStringList& lines) {
    QByteArray out;
    qsizetype total = 0;
    for (const QString& l : lines) total += l.size() + 2;
    out.reserve(total);
    for (const QString& l : lines) {
        out += encodeLine(l);
        out += "\r\n";
    }
    return out;
}

namespace {

WriteFault& writeFault() {
    static WriteFault f;
    return f;
}

QString writeError(const QString& path) { return QStringLiteral("Write error on file %1").arg(path); }

} // namespace

void setWriteFault(WriteFault fault) { writeFault() = std::move(fault); }

QByteArray readBytes(const QString& path) {
    // Plain system calls: caption files are read again at every lookup.
    QString p = path;
    p.replace(u'\\', files::kSep);
    qint64 size = 0;
    int fd = files::openRegular(p, size);
    if (fd < 0 && errno == ENOENT) fd = files::openRegular(files::resolve(path), size);
    if (fd < 0) throw FileError(cannotOpen(path));
    if (size > kMaxReadBytes) {
        ::close(fd);
        throw FileError(cannotOpen(path));
    }
    QByteArray data;
    data.reserve(size > 0 ? qsizetype(size) : 4096);
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            ::close(fd);
            throw FileError(QStringLiteral("Read error on file %1").arg(path));
        }
        // A file that grows while it is read stops at the limit like a big one.
        if (data.size() + n > kMaxReadBytes) {
            ::close(fd);
            throw FileError(cannotOpen(path));
        }
        data.append(buf, n);
    }
    ::close(fd);
    return data;
}

QStringList readLines(const QString& path) { return splitLines(readBytes(path)); }

QString readText(const QString& path) { return decode1250(readBytes(path)); }

namespace {
void replaceWhole(const QString& path, const std::function<void(const PutBytes&)>& fill, bool sync) {
    const QString r = files::resolve(path);
    const QByteArray target = QFile::encodeName(r);
    struct stat st;
    bool keepMode = false;
    if (::lstat(target.constData(), &st) == 0) {
        // A folder is not a file to replace; a read-only file is neither deleted nor
        // replaced. A link or a special file at the name is replaced, never written through.
        if (S_ISDIR(st.st_mode)) throw FileError(cannotCreate(path));
        if (S_ISREG(st.st_mode)) {
            if (::access(target.constData(), W_OK) != 0) throw FileError(cannotCreate(path));
            keepMode = true;
        }
    }
    // The new data goes to a file of its own beside the target, made exclusively (so
    // nothing planted at its name is opened), then takes the target's name in one rename.
    const QString dir = files::filePath(r);
    files::ListingUpdate listing(r);
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // A short name of its own, so it fits wherever the target's name fits.
        temp = QFile::encodeName(dir + QStringLiteral(".tarnok-%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')));
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) throw FileError(cannotCreate(path));
    if (keepMode) (void)::fchmod(fd, st.st_mode & 07777);
    try {
        if (writeFault() && writeFault()(r)) throw FileError(writeError(path));
        fill([&](const char* p, qsizetype left) {
            while (left > 0) {
                const ssize_t n = ::write(fd, p, size_t(left));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) throw FileError(writeError(path));
                p += n;
                left -= n;
            }
        });
        if (sync && ::fsync(fd) != 0) throw FileError(writeError(path));
    } catch (...) {
        ::close(fd);
        ::unlink(temp.constData());
        throw;
    }
    if (::close(fd) != 0) {
        ::unlink(temp.constData());
        throw FileError(writeError(path));
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        ::unlink(temp.constData());
        throw FileError(cannotCreate(path));
    }
    listing.finish();
}

void replaceWhole(const QString& path, const QByteArray& data, bool sync) {
    replaceWhole(path, [&data](const PutBytes& put) { put(data.constData(), data.size()); }, sync);
}

} // namespace

void writeBytesWhole(const QString& path, const QByteArray& data) { replaceWhole(path, data, true); }

void writeStreamWhole(const QString& path, const std::function<void(const PutBytes& put)>& fill) {
    replaceWhole(path, fill, true);
}

void writeTextUnsynced(const QString& path, const QString& text) { writeBytesUnsynced(path, encode1250(text)); }

void writeBytesUnsynced(const QString& path, const QByteArray& data) { replaceWhole(path, data, false); }

void writeLinesWhole(const QString& path, const QStringList& lines) { writeBytesWhole(path, joinLines(lines)); }

void writeLines(const QString& path, const QStringList& lines) { writeBytesWhole(path, joinLines(lines)); }

void writeText(const QString& path, const QString& text) { writeBytesWhole(path, encode1250(text)); }

struct TextWriter::Impl {
    QString path;
    QByteArray data;
    bool open = true;
    int exceptions = 0;
};

TextWriter::TextWriter(const QString& path, Mode mode) : d(std::make_unique<Impl>()) {
    d->path = path;
    d->exceptions = std::uncaught_exceptions();
    const QString r = files::resolve(path);
    const QString dir = files::filePath(r);
    if (files::isReadOnly(r) || files::dirExists(r) || (!dir.isEmpty() && !files::dirExists(dir)))
        throw FileError(mode == Mode::Append ? cannotOpen(path) : cannotCreate(path));
    if (mode == Mode::Append && files::exists(r)) d->data = readBytes(path);
}

TextWriter::~TextWriter() {
    // Left normally without close(): the lines are written all the same. Left by an
    // error: nothing is written, the file stays as it was.
    if (!d->open || std::uncaught_exceptions() > d->exceptions) return;
    try {
        close();
    } catch (...) {
    }
}

void TextWriter::write(const QString& text) { d->data += encodeLine(text); }

void TextWriter::writeLine(const QString& line) { write(line + QStringLiteral("\r\n")); }

void TextWriter::close() {
    if (!d->open) return;
    d->open = false;
    writeBytesWhole(d->path, d->data);
}

} // namespace tarnok::text
