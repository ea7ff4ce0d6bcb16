#pragma once
// Plain text files by the program's line rules: Windows-1250, a line ends at CR and an LF
// right after it belongs to the line end, a lone LF stays in the line, Ctrl-Z ends the
// file, written lines end with CR LF and never hold a Ctrl-Z. Every path goes through the case-insensitive resolver.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace tarnok::text {

// Splits raw file bytes into decoded lines.
QStringList splitLines(const QByteArray& bytes);
// Joins lines, each followed by CR LF, encoded, Ctrl-Z left out.
QByteArray joinLines(const QStringList& lines);

// Reads go only to regular files (a symbolic link to one is followed) of at most this size;
// a FIFO, a device, a folder or a bigger file fails like a file that cannot be opened.
inline constexpr qint64 kMaxReadBytes = qint64(512) << 20;

// Throws FileError when the file cannot be opened or read.
QStringList readLines(const QString& path);
// Every write replaces the file whole: the data goes to a new file beside it, which then
// takes the name in one rename. The file holds either all the new data or stays as it was
// (absent or old), never a part; a link or a hard-linked file at the name is replaced, its
// target is never written. A read-only file or a folder at the name is not replaced. Throws
// FileError ("Cannot create file", "Write error on file") and leaves the old file.
void writeLines(const QString& path, const QStringList& lines);
void writeLinesWhole(const QString& path, const QStringList& lines);
// The same for raw bytes.
void writeBytesWhole(const QString& path, const QByteArray& data);
// The same for data handed over in pieces (a copied file of any size): `fill` passes each
// piece to `put`. What `fill` throws leaves the old file and no temporary file.
using PutBytes = std::function<void(const char* data, qsizetype size)>;
void writeStreamWhole(const QString& path, const std::function<void(const PutBytes& put)>& fill);
// Writes text exactly, encoded, with no line end added.
void writeText(const QString& path, const QString& text);
// The same for a small file that is rewritten at every step or every start and rebuilt at
// the next start (the level file, the window snapshot): replaced whole the same way, but
// not forced to the disk first, which on a busy disk would slow every page and the start.
void writeTextUnsynced(const QString& path, const QString& text);
void writeBytesUnsynced(const QString& path, const QByteArray& data);
// Reads the whole file as one decoded text, Ctrl-Z and all. Throws FileError.
QString readText(const QString& path);
// Raw bytes of a file. Throws FileError.
QByteArray readBytes(const QString& path);

// For tests: while set, a write whose resolved target path the predicate accepts fails as
// on a full disk, after its temporary file was made. An empty function turns it off.
using WriteFault = std::function<bool(const QString& path)>;
void setWriteFault(WriteFault fault);

// A text file written line by line, as the program's routines do it. The lines are
// collected and written whole at close() (or when the writer is left normally; left by an
// error it writes nothing). Append starts from the file's present content.
class TextWriter {
public:
    enum class Mode { Rewrite, Append };
    TextWriter(const QString& path, Mode mode = Mode::Rewrite); // throws FileError
    ~TextWriter();
    void write(const QString& text);
    void writeLine(const QString& line);
    void close(); // throws FileError when the data cannot be written
private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

QString cannotOpen(const QString& path);
QString cannotCreate(const QString& path);

} // namespace tarnok::text
