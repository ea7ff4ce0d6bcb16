#pragma once
// Windows-1250, the code page of every file the program reads and writes.
#include <QByteArray>
#include <QString>

namespace tarnok::text {

// Every byte maps to one QChar; the five bytes Windows-1250 leaves undefined map to
// U+0081, U+0083, U+0088, U+0090 and U+0098 so they survive a round trip.
QString decode1250(const QByteArray& bytes);
QChar decode1250(unsigned char byte);

// A character Windows-1250 cannot hold becomes "?".
QByteArray encode1250(const QString& text);
// The byte of a character, or -1 when Windows-1250 cannot hold it.
int encode1250(QChar ch);

} // namespace tarnok::text
