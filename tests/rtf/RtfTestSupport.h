/*
 * These helpers turn a QTextDocument into values that can be compared and printed. describe walks
 * the blocks and builds each line from alignmentKey, the indents that are not zero and the
 * formatKey of each run, while paragraphs gives the bare text. formatKey fills gaps from the
 * document's default font; formatAt returns the format as stored, so a test can tell whether a
 * property was set at all. readSourceFile answers a failed open with an empty array, so callers
 * should check for that before they use the data.
 */
#pragma once
// Helpers for the RTF suites: a document described as text, so a failing comparison shows
// exactly which paragraph or run differs.
#include <QFile>
#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <ostream>

namespace tarnok::rtf::testing {

// Attributes the run does not set are taken from the default font, so a run set to Arial 12 and a
// bare run in a document whose default is Arial 12 get the same key. A colour is added only when a
// foreground is set: explicit black shows as #000000, the automatic colour as nothing.
inline QString formatKey(const QTextCharFormat& format, const QTextDocument& doc) {
    const QFont f = format.font().resolve(doc.defaultFont());
    QString key = QStringLiteral("%1 %2").arg(f.family()).arg(f.pointSizeF());
    if (f.weight() >= QFont::DemiBold) key += " b";
    if (f.italic()) key += " i";
    if (f.underline()) key += " u";
    if (f.strikeOut()) key += " s";
    if (format.foreground().style() != Qt::NoBrush) key += " " + format.foreground().color().name();
    return key;
}

// The vertical flags are masked out first. Anything that is not justified, centred or
// right-aligned counts as left, including a block with no alignment set.
inline QString alignmentKey(const QTextBlockFormat& bf) {
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify) return "J";
    if (a & Qt::AlignHCenter) return "C";
    if (a & Qt::AlignRight) return "R";
    return "L";
}

// One line per paragraph: alignment, indents, then the runs with their formatting.
inline QString describe(const QTextDocument& doc) {
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        out += alignmentKey(bf);
        if (bf.leftMargin() != 0) out += QStringLiteral(" li=%1").arg(bf.leftMargin());
        if (bf.rightMargin() != 0) out += QStringLiteral(" ri=%1").arg(bf.rightMargin());
        if (bf.textIndent() != 0) out += QStringLiteral(" fi=%1").arg(bf.textIndent());
        out += ":";
        QString key, text;
        // Writes the run gathered so far under the key it was gathered with, so it has to be
        // called before key changes. With no text it writes nothing, which covers the first
        // fragment and empty paragraphs.
        const auto flush = [&] {
            if (!text.isEmpty()) out += " [" + key + "]'" + text + "'";
            text.clear();
        };
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QString k = formatKey(frag.charFormat(), doc);
            // Qt may split text that looks uniform into several fragments. Those with equal keys
            // are joined, so "ab" and "cd" in the same format come out as one run 'abcd'.
            if (k != key) flush();
            key = k;
            text += frag.text();
        }
        flush();
        out += "\n";
    }
    return out;
}

inline QStringList paragraphs(const QTextDocument& doc) {
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) out << b.text();
    return out;
}

// The format of the character at pos in the document's text (0-based, block breaks count one).
inline QTextCharFormat formatAt(const QTextDocument& doc, int pos) {
    const QTextBlock b = doc.findBlock(pos);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (pos >= f.position() && pos < f.position() + f.length()) return f.charFormat();
    }
    // Reached when pos is on a block break or past the end, where no fragment covers it; the
    // result is a format with no properties.
    return {};
}

inline QByteArray readSourceFile(const QString& relative) {
    QFile f(QStringLiteral(TARNOK_SOURCE_DIR "/") + relative);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

} // namespace tarnok::rtf::testing

// GoogleTest looks PrintTo up in the namespace of the argument's type, so the overload must be
// where QString is. These macros open that namespace when Qt was built with one and are empty
// otherwise. Without it a failed comparison would list the string as a container of characters.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
QT_END_NAMESPACE
