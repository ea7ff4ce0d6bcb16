#pragma once
// String routines of the main window: character replacement, the task-number test, the
// character-code shifts, and the write probe of the program folder.
#include <QString>
#include <QtGlobal>

// Every character equal to `znak` (one character; letter case counts) becomes `nahrada`.
// A `znak` that is empty or longer than one character matches nothing.
QString NahradZnak(const QString& text, const QString& znak, const QString& nahrada);

// A text whose last character is "." and whose other characters, if any, are digits.
bool JeCisloSBodkou(const QString& text);

// Adds `posun` (its low eight bits) to every Windows-1250 character code, modulo 256.
QString PosunZnaky(const QString& text, quint16 posun);

// Adds `prvy` to a character's code when `prepinac` is set, else `druhy` (modulo 256);
// the flag flips after every character.
QString PosunStriedavo(bool& prepinac, const QString& text, quint8 prvy, quint8 druhy);

// Creates and deletes "Tesk.txt" in the program folder. When that fails it clears
// ChranitHeslom and returns false.
bool MozemZapisat();
