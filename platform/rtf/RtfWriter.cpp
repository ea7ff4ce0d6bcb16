// RTF writer: Windows-1250 text with \'hh escapes, anything else as \uN with a "?" fallback.
#include "platform/rtf/Rtf.h"

#include "platform/text/Cp1250.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tarnok::rtf {
namespace {

// A twip is 1/1440 inch, so one pixel is 1440 / 96 = 15 twips.
constexpr double kTwipsPerPixel = 15.0; // margins are pixels at 96 dpi
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;

// The defaults are what a reader assumes before any character control word: font 0, 12 points,
// automatic colour, no styles. Writer::cur_ starts from them, so a changed default would suppress
// a word the reader needs.
struct RunProps {
    int font = 0;
    int halfPoints = 24;
    int color = 0; // 0: automatic
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

// Rounds to the nearest half point, then clamps: 10.5 gives 21, while 0.4 rounds to 1 and is
// raised to 2.
int halfPointsOf(double points) {
    return std::clamp(int(std::lround(points * 2)), kMinHalfPoints, kMaxHalfPoints);
}

bool undefinedIn1250(int byte) {
    return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
}

// Collects RTF bytes and remembers whether they end in a control word that the next character
// could run into. Plain text then gets a space first, or "\par" followed by "a" would read as
// "\para"; the reader swallows that space.
class Out {
public:
    QByteArray bytes;

    void word(const char* w) {
        bytes.append(w);
        delimit_ = true;
    }
    void word(const char* w, int n) {
        bytes.append(w);
        bytes.append(QByteArray::number(n));
        delimit_ = true;
    }
    // No space is owed afterwards, so a string ending in a control word must be followed by
    // something that ends the word itself, such as a backslash or brace.
    void raw(const char* s) {
        bytes.append(s);
        delimit_ = false;
    }
    // A line break in the file, for people reading it; readers ignore it.
    void newline() { raw("\r\n"); }

    void text(QStringView s) {
        for (const QChar ch : s) character(ch);
    }

    void character(QChar ch) {
        const char16_t u = ch.unicode();
        switch (u) {
        case u'\\': raw("\\\\"); return;
        case u'{': raw("\\{"); return;
        case u'}': raw("\\}"); return;
        case u'\t': word("\\tab"); return;
        case 0x2028: word("\\line"); return;
        case 0x00A0: raw("\\~"); return;
        case 0x00AD: raw("\\-"); return;
        case 0x2011: raw("\\_"); return;
        case 0x2029: // block separators and embedded objects are not text
        case 0xFFFC:
        case 0xFDD0:
        case 0xFDD1:
            return;
        default: break;
        }
        if (u < 0x20) return;
        if (u < 0x80) {
            if (delimit_) bytes.append(' ');
            delimit_ = false;
            bytes.append(char(u));
            return;
        }
        const int b = text::encode1250(ch);
        if (b >= 0x80 && !undefinedIn1250(b)) {
            static constexpr char hex[] = "0123456789abcdef";
            const char esc[] = {'\\', '\'', hex[b >> 4], hex[b & 15], 0};
            raw(esc);
            return;
        }
        // RTF wants the UTF-16 unit as a signed 16-bit number.
        bytes.append("\\u");
        bytes.append(QByteArray::number(int(std::int16_t(u))));
        bytes.append('?');
        delimit_ = false;
    }

private:
    bool delimit_ = false;
};

// Builds the body first, since that fills the font and colour tables, then the header that
// precedes it in the file. Good for one run() only: body_ and the tables are not reset.
class Writer {
public:
    explicit Writer(const QTextDocument& doc) : doc_(doc), defaultFont_(doc.defaultFont()) {
        fontIndex(defaultFont_.family()); // \f0, the \deff font
    }

    QByteArray run() {
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) writeBlock(block);
        Out head;
        head.raw("{\\rtf1\\ansi\\ansicpg1250\\deff0");
        head.raw("{\\fonttbl");
        for (qsizetype i = 0; i < fonts_.size(); ++i) {
            head.word("{\\f", int(i));
            head.word("\\fnil\\fcharset238");
            QString name = fonts_[i];
            // A semicolon ends a font table entry, so one inside the name would cut it short.
            name.remove(u';');
            head.text(name);
            head.raw(";}");
        }
        head.raw("}");
        head.newline();
        head.raw("{\\colortbl ;");
        for (const QRgb rgb : colors_) {
            head.word("\\red", qRed(rgb));
            head.word("\\green", qGreen(rgb));
            head.word("\\blue", qBlue(rgb));
            head.raw(";");
        }
        head.raw("}");
        head.newline();
        head.raw("\\uc1");
        head.bytes.reserve(head.bytes.size() + body_.bytes.size() + 3);
        head.bytes.append(body_.bytes);
        head.raw("}");
        head.newline();
        return head.bytes;
    }

private:
    int fontIndex(const QString& family) {
        const auto it = fontIndex_.constFind(family);
        if (it != fontIndex_.constEnd()) return *it;
        const int i = int(fonts_.size());
        fonts_.append(family);
        fontIndex_.insert(family, i);
        return i;
    }

    // The index is taken after the append and so starts at 1. Colours that differ only in alpha
    // share an entry.
    int colorIndex(QRgb rgb) {
        rgb |= 0xFF000000u; // RTF has no transparency
        const auto it = colorIndex_.constFind(rgb);
        if (it != colorIndex_.constEnd()) return *it;
        colors_.append(rgb);
        const int i = int(colors_.size()); // entry 0 is "automatic"
        colorIndex_.insert(rgb, i);
        return i;
    }

    // Also registers the font and colour it meets, so it must run before the tables are written.
    RunProps propsOf(const QTextCharFormat& format) {
        const QFont font = format.font().resolve(defaultFont_);
        RunProps p;
        p.font = fontIndex(format.hasProperty(kFontNameProperty) ? format.stringProperty(kFontNameProperty) : font.family());
        double points = font.pointSizeF();
        // pointSizeF is not positive for a font sized in pixels; 16 pixels then give 16 * 0.75 =
        // 12 points.
        if (points <= 0) points = font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 12;
        p.halfPoints = halfPointsOf(points);
        p.bold = font.weight() >= QFont::DemiBold;
        p.italic = font.italic();
        const auto style = format.underlineStyle();
        p.underline = font.underline() ||
                      (style != QTextCharFormat::NoUnderline && style != QTextCharFormat::SpellCheckUnderline);
        p.strike = font.strikeOut();
        const QBrush brush = format.foreground();
        if (brush.style() != Qt::NoBrush) p.color = colorIndex(brush.color().rgb());
        return p;
    }

    // Only what differs from the run before; character properties carry over paragraph ends.
    void switchTo(const RunProps& p) {
        Out& o = body_;
        if (p.font != cur_.font) o.word("\\f", p.font);
        if (p.halfPoints != cur_.halfPoints) o.word("\\fs", p.halfPoints);
        if (p.bold != cur_.bold) o.word(p.bold ? "\\b" : "\\b0");
        if (p.italic != cur_.italic) o.word(p.italic ? "\\i" : "\\i0");
        if (p.underline != cur_.underline) o.word(p.underline ? "\\ul" : "\\ulnone");
        if (p.strike != cur_.strike) o.word(p.strike ? "\\strike" : "\\strike0");
        if (p.color != cur_.color) o.word("\\cf", p.color);
        cur_ = p;
    }

    void writeBlock(const QTextBlock& block) {
        Out& o = body_;
        const QTextBlockFormat bf = block.blockFormat();
        // Clears the paragraph settings of the block before, which is why zero margins need no
        // word below. Character properties are untouched, so cur_ stays true.
        o.word("\\pard");
        const Qt::Alignment align = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignJustify) o.word("\\qj");
        else if (align & Qt::AlignHCenter) o.word("\\qc");
        else if (align & Qt::AlignRight) o.word("\\qr");
        else o.word("\\ql");
        // A block with no margin, one indent level and an indent width of 40 pixels gets 40 * 15 =
        // 600 twips.
        const int left = int(std::lround((bf.leftMargin() + bf.indent() * doc_.indentWidth()) * kTwipsPerPixel));
        const int right = int(std::lround(bf.rightMargin() * kTwipsPerPixel));
        // Negative for a hanging first line: -20 pixels give \fi-300.
        const int first = int(std::lround(bf.textIndent() * kTwipsPerPixel));
        if (left) o.word("\\li", left);
        if (right) o.word("\\ri", right);
        if (first) o.word("\\fi", first);

        bool any = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            switchTo(propsOf(fragment.charFormat()));
            o.text(fragment.text());
            any = true;
        }
        // An empty paragraph keeps its size, so an empty line stays as high as it was.
        if (!any) switchTo(propsOf(block.charFormat()));
        o.word("\\par");
        o.newline();
    }

    const QTextDocument& doc_;
    const QFont defaultFont_;
    QStringList fonts_;
    QHash<QString, int> fontIndex_;
    QList<QRgb> colors_;
    QHash<QRgb, int> colorIndex_;
    RunProps cur_;
    Out body_;
};

} // namespace

QByteArray write(const QTextDocument& doc) {
    return Writer(doc).run();
}

// Needs no Writer: one font and size are set before the first line and carry over every \par. An
// empty line yields just its \par.
QByteArray fromPlainLines(const QStringList& lines, const QString& family, int pointSize) {
    Out o;
    o.raw("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil");
    // Sent through word() so that text() puts a space before the family name.
    o.word("\\fcharset238");
    QString name = family;
    name.remove(u';');
    o.text(name);
    o.raw(";}}");
    o.newline();
    o.raw("{\\colortbl ;}");
    o.newline();
    o.raw("\\uc1\\pard\\plain\\f0");
    // Must come after \plain, which resets the size. A size of zero or less becomes 10 points,
    // \fs20.
    o.word("\\fs", halfPointsOf(pointSize > 0 ? pointSize : 10));
    for (const QString& line : lines) {
        o.text(line);
        o.word("\\par");
        o.newline();
    }
    o.raw("}");
    o.newline();
    return o.bytes;
}

} // namespace tarnok::rtf
