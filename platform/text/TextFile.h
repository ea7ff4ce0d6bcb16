#pragma once
// Plain text files by the program's line rules: Windows-1250, a line ends at CR and an LF
// right after it belongs to the line end, a lone LF stays in the line, Ctrl-Z ends the
// file, written lines end with CR LF. Every path goes through the case-insensitive resolver.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace tarnok::text {

// Splits raw file bytes into decoded lines.
QStringList splitLines(const QByteArray& bytes);
// Joins lines, each followed by CR LF, encoded.
QByteArray joinLines(const QStringList& lines);

// Throws FileError when the file cannot be opened or read.
QStringList readLines(const QString& path);
// Creates or replaces the file. Throws FileError when it cannot be created or written.
void writeLines(const QString& path, const QStringList& lines);
// Like writeLines, but the file is replaced in one step: it holds either all the new lines
// or stays as it was (absent or old), never a part. For files that are the only copy.
void writeLinesWhole(const QString& path, const QStringList& lines);
// The same for raw bytes.
void writeBytesWhole(const QString& path, const QByteArray& data);
// Writes text exactly, encoded, with no line end added.
void writeText(const QString& path, const QString& text);
// Reads the whole file as one decoded text, Ctrl-Z and all. Throws FileError.
QString readText(const QString& path);
// Raw bytes of a file. Throws FileError.
QByteArray readBytes(const QString& path);

// A text file open for writing line by line, as the program's routines do it.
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
