#pragma once
// String rules shared by every part of the program.
#include <QString>

namespace tarnok::text {

// Cuts characters of code 32 or below (not Unicode white space: U+00A0 stays).
QString trim(const QString& s);
QString trimLeft(const QString& s);
QString trimRight(const QString& s);

// Folds only a-z to A-Z; every other character stays as it is.
QString upperAZ(const QString& s);

// Whole-number conversion as the platform does it: optional leading blanks, a sign,
// decimal digits or "$" with hex digits, 32-bit range. Throws ConvertError
// "'x' is not a valid integer value" otherwise.
int strToInt(const QString& s);
// The same without throwing; returns false on a bad text.
bool tryStrToInt(const QString& s, int& value);

// Case-insensitive comparison as the file system does it (a-z only plus Latin letters).
bool sameText(const QString& a, const QString& b);

// "." is added when the message's last character sorts after "." (the error box rule).
QString withFinalDot(const QString& message);

} // namespace tarnok::text
