#pragma once
// Conversions shared by the control families' sources.
#include "platform/ui/ControlBase.h"

#include <QColor>
#include <QFont>
#include <QJsonArray>
#include <QJsonValue>

class QPixmap;

namespace tarnok::ui::detail {

// Loads a picture file (or a ":" resource) through the program's reads, so only a regular
// file of bounded size is read. False, and `pm` null, when it cannot be read or decoded.
bool loadPicture(QPixmap& pm, const QString& path);
// A button's picture: as loadPicture, but one whose decoded size passes the platform's image
// allocation limit is no picture, and while a PictureScope is open each file is decoded once
// and its buttons share the one copy.
bool loadGlyph(QPixmap& pm, const QString& path);

// A stored list of texts (Lines, Items).
inline QStringList textList(const QJsonValue& v) {
    QStringList l;
    for (const QJsonValue& x : v.toArray()) l.append(x.toString());
    return l;
}

// A hint as it is handed to Qt: plain text. One that looks like markup is shown escaped,
// so Qt reads no picture a course's caption names in it.
QString plainToolTip(const QString& text);

inline QColor qcolor(Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

inline QFont qfont(const FontSpec& f, const QFont& base) {
    QFont q = base;
    if (!f.Name.isEmpty()) q.setFamily(f.Name);
    if (f.Height > 0) q.setPixelSize(f.Height);
    q.setBold(f.Bold);
    q.setItalic(f.Italic);
    q.setUnderline(f.Underline);
    q.setStrikeOut(f.StrikeOut);
    return q;
}
} // namespace tarnok::ui::detail
