#include "platform/text/TextFile.h"
#include "platform/files/Files.h"
#include "platform/text/Cp1250.h"
#include "platform/text/Errors.h"

#include <QFile>
#include <QSaveFile>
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

QByteArray joinLines(const QStringList& lines) {
    QByteArray out;
    qsizetype total = 0;
    for (const QString& l : lines) total += l.size() + 2;
    out.reserve(total);
    for (const QString& l : lines) {
        out += encode1250(l);
        out += "\r\n";
    }
    return out;
}

QByteArray readBytes(const QString& path) {
    // Plain system calls: caption files are read again at every lookup.
    QString p = path;
    p.replace(u'\\', files::kSep);
    int fd = ::open(QFile::encodeName(p).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) fd = ::open(QFile::encodeName(files::resolve(path)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileError(cannotOpen(path));
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw FileError(cannotOpen(path));
    }
    QByteArray data;
    data.reserve(st.st_size > 0 ? qsizetype(st.st_size) : 4096);
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            throw FileError(QStringLiteral("Read error on file %1").arg(path));
        }
        data.append(buf, n);
    }
    ::close(fd);
    return data;
}

QStringList readLines(const QString& path) { return splitLines(readBytes(path)); }

QString readText(const QString& path) { return decode1250(readBytes(path)); }

namespace {
void writeBytes(const QString& path, const QByteArray& data) {
    const QString r = files::resolve(path);
    if (files::isReadOnly(r) || files::dirExists(r)) throw FileError(cannotCreate(path));
    QFile f(r);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw FileError(cannotCreate(path));
    if (f.write(data) != data.size() || !f.flush())
        throw FileError(QStringLiteral("Write error on file %1").arg(path));
}
} // namespace

void writeLines(const QString& path, const QStringList& lines) { writeBytes(path, joinLines(lines)); }

void writeBytesWhole(const QString& path, const QByteArray& data) {
    const QString r = files::resolve(path);
    if (files::isReadOnly(r) || files::dirExists(r)) throw FileError(cannotCreate(path));
    QSaveFile f(r);
    if (!f.open(QIODevice::WriteOnly)) throw FileError(cannotCreate(path));
    if (f.write(data) != data.size() || !f.commit()) throw FileError(QStringLiteral("Write error on file %1").arg(path));
}

void writeLinesWhole(const QString& path, const QStringList& lines) { writeBytesWhole(path, joinLines(lines)); }

void writeText(const QString& path, const QString& text) { writeBytes(path, encode1250(text)); }

struct TextWriter::Impl {
    QFile file;
    QString path;
};

TextWriter::TextWriter(const QString& path, Mode mode) : d(std::make_unique<Impl>()) {
    d->path = path;
    const QString r = files::resolve(path);
    if (files::isReadOnly(r) || files::dirExists(r)) throw FileError(cannotCreate(path));
    d->file.setFileName(r);
    const auto flags = mode == Mode::Append ? (QIODevice::WriteOnly | QIODevice::Append)
                                            : (QIODevice::WriteOnly | QIODevice::Truncate);
    if (!d->file.open(flags)) throw FileError(mode == Mode::Append ? cannotOpen(path) : cannotCreate(path));
}

TextWriter::~TextWriter() {
    if (d->file.isOpen()) d->file.close();
}

void TextWriter::write(const QString& text) {
    const QByteArray b = encode1250(text);
    if (d->file.write(b) != b.size()) throw FileError(QStringLiteral("Write error on file %1").arg(d->path));
}

void TextWriter::writeLine(const QString& line) { write(line + QStringLiteral("\r\n")); }

void TextWriter::close() {
    if (!d->file.isOpen()) return;
    const bool ok = d->file.flush();
    d->file.close();
    if (!ok) throw FileError(QStringLiteral("Write error on file %1").arg(d->path));
}

} // namespace tarnok::text
