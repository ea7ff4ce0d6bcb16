#pragma once
// Password rules of the teacher and pupil password windows.
//
// Teacher: line 12 of the settings file kSuborNastaveni in the program folder, read anew
// at every check. Either a salted hash line (starts with "$argon2id$", made by the
// tarnok-hash tool), or the older scrambled form: a first character that is not part of
// the password, then the password scrambled with PosunStriedavo. The scrambling constants
// of the older form are line 13 of the same file: "<toggle 0|1> <first> <second>".
//
// Pupils: the sixteen day passwords, one hash line each, lines 1 to 16 of kSuborHesielDni
// in the program folder, loaded into stav().HeslaDni.
#include <QString>

inline const QString kSuborNastaveni = QStringLiteral("TARNOK.INI");
inline const QString kSuborHesielDni = QStringLiteral("HESLA.TXT");
inline constexpr int kRiadokHeslaUcitela = 12;
inline constexpr int kRiadokKonstant = 13;
inline constexpr int kPocetDni = 16;

// The typed text, cut of blanks and control characters at both ends, against the teacher
// password. Empty text is refused. Throws tarnok::FileError when the settings file cannot
// be read.
bool OverHesloUcitela(const QString& zadane);

// The typed text (cut the same way) against the day password of `CisloDna` (1 to 16).
// An empty text, a day out of range or a day without a hash line accepts nothing.
bool OverHesloZiaka(const QString& zadane, int CisloDna);

// Reads the day passwords into stav().HeslaDni[1..16]; entries the file does not hold
// stay empty (they accept nothing). False when the file is missing or unreadable.
bool NacitajHeslaDni();

enum class SilaHashu { Interaktivna, Minimalna /* for tests only */ };

// The line to store for `heslo`: a salted argon2id hash. Throws std::runtime_error when
// the hash cannot be made (out of memory, library not usable).
QString HashujHeslo(const QString& heslo, SilaHashu sila = SilaHashu::Interaktivna);

// True when `line` holds a hash made by HashujHeslo.
bool JeHashHesla(const QString& line);
