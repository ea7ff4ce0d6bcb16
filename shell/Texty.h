#pragma once
// Captions, messages and settings by key from the caption file "CONFIG.TXT": the open
// day's file first, then the program folder's. Nothing is cached: every lookup reads the
// file again, so an edited caption file counts at the next lookup.
#include <QString>

// The text of `key`, else `def`, trimmed of codes <= 32 at both ends. Sets
// stav().ZobrazitSpravu from the last file scanned. Throws FileError when a caption file
// exists but cannot be read.
QString NacitajText(const QString& key, const QString& def);

// Installation values the captions fall back on.
namespace instalacia {
inline const QString kNazov = QStringLiteral("Tarnok");                            // "NAME", "WINDOW CAPTION"
inline const QString kPodnazov = QStringLiteral("Výučbový program");               // "EDUCATION", main window
inline const QString kPodnazovStrany = QStringLiteral("Výučbový program pre základné školy"); // "EDUCATION", level windows
inline const QString kWwwPredvolena = QStringLiteral("https://sk.wikipedia.org/"); // "WWW DEFAULT"
} // namespace instalacia
