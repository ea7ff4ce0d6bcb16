// Writing a document and reading it back gives the same text and formatting.
#include "platform/rtf/Rtf.h"
#include "tests/rtf/RtfTestSupport.h"

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>

#include <vector>

using namespace tarnok::rtf;
using namespace tarnok::rtf::testing;
using namespace Qt::StringLiterals;

namespace {

// The members are filled by position in the lists below, so their order matters: changing it would
// silently turn one flag into another. Since 0 stands for no colour, an explicit black cannot be
// asked for here.
struct Piece {
    QString text;
    double size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QRgb color = 0; // 0: automatic
    QString family = "Arial";
};

// The three lengths are in the document's own units, as QTextBlockFormat takes them; a negative
// first makes a hanging indent.
struct Para {
    Qt::Alignment align = Qt::AlignLeft;
    std::vector<Piece> pieces;
    double left = 0, right = 0, first = 0;
};

// Expects a document that is still empty. The cursor stays at the end after each insertion, so
// paragraphs and pieces land in the order given.
void build(QTextDocument& doc, const std::vector<Para>& paras) {
    QTextCursor c(&doc);
    bool firstBlock = true;
    for (const Para& p : paras) {
        QTextBlockFormat bf;
        bf.setAlignment(p.align);
        bf.setLeftMargin(p.left);
        bf.setRightMargin(p.right);
        bf.setTextIndent(p.first);
        // A new QTextDocument already contains one empty block. The first paragraph takes that
        // block over; inserting one for it as well would leave an empty paragraph at the top and
        // one block too many.
        if (firstBlock) c.setBlockFormat(bf);
        else c.insertBlock(bf);
        firstBlock = false;
        for (const Piece& piece : p.pieces) {
            QTextCharFormat f;
            f.setFontFamilies({piece.family});
            f.setFontPointSize(piece.size);
            f.setFontWeight(piece.bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(piece.italic);
            f.setFontUnderline(piece.underline);
            f.setFontStrikeOut(piece.strike);
            // QColor ignores the alpha part of a QRgb and makes the colour opaque, so values such
            // as 0xC00000 can be written without an alpha byte.
            if (piece.color) f.setForeground(QColor(piece.color));
            c.insertText(piece.text, f);
        }
    }
}

const QString kLineSep(QChar(0x2028));
const QString kNbsp(QChar(0x00A0));

// Between them the paragraphs use all four alignments, sizes with a half point, each character
// attribute alone and all of them together, indents on both sides and a paragraph without text.
// The text has letters inside and outside code page 1250, a character that takes two UTF-16 units,
// and the braces, backslashes and tab that RTF must escape.
std::vector<Para> lesson() {
    return {
        {Qt::AlignHCenter,
         {{u"Prvý deň: Žltučký kôň"_s, 16, true}, {u" úpel ďábelské ódy"_s, 16, false, true, false, false, 0xC00000}}},
        {Qt::AlignLeft,
         {{u"malé: á ä č ď é í ĺ ľ ň ó ô ŕ š ť ú ý ž"_s, 10},
          {u" VEĽKÉ: Á Ä Č Ď É Í Ĺ Ľ Ň Ó Ô Ŕ Š Ť Ú Ý Ž"_s, 20, false, false, true, false, 0x0000FF}}},
        {Qt::AlignRight,
         {{u"Prečiarknuté"_s, 8, false, false, false, true, 0x008000}, {u" a obyčajné 10,5"_s, 10.5}}},
        {Qt::AlignJustify,
         {{u"Times: {zátvorky} a \\lomka\\ "_s, 12, false, false, false, false, 0, "Times New Roman"},
          {"\t" + u"tabulátor"_s + kLineSep + u"nový riadok"_s, 11, false, true, false, false, 0, "Courier New"}}},
        {Qt::AlignLeft, {}},
        {Qt::AlignLeft, {{u"Všetko naraz"_s, 14, true, true, true, true, 0x800080}}, 48, 24, -24},
        {Qt::AlignHCenter,
         {{u"Mimo 1250: Ω „úvodzovky“ € ﬁ "_s + QString::fromUtf8("\xF0\x9F\x98\x80") + kNbsp + "koniec", 12}}},
        {Qt::AlignLeft, {{u"posledný"_s, 9, false, false, false, false, 0xFF0000}}},
    };
}

bool balancedBraces(QByteArray rtf) {
    // The escaped backslashes have to go first. In \\} the brace is a real one after an escaped
    // backslash; removing \} first would take that brace away and leave the count wrong.
    rtf.replace("\\\\", "").replace("\\{", "").replace("\\}", "");
    int depth = 0;
    for (const char c : rtf) {
        if (c == '{') ++depth;
        // The depth is lowered only for a closing brace, and going below zero fails at once.
        // Otherwise "}{" would end at zero and pass as balanced.
        if (c == '}' && --depth < 0) return false;
    }
    return depth == 0;
}

TEST(RoundTrip, SlovakLessonKeepsTextAndFormatting) {
    QTextDocument doc;
    build(doc, lesson());
    const QByteArray rtf = write(doc);
    QTextDocument back;
    read(rtf, back);
    // describe joins neighbouring runs that look the same, so the two documents may divide their
    // text into fragments differently and still match. On failure the written RTF is printed.
    EXPECT_EQ(describe(back), describe(doc)) << rtf.constData();
    EXPECT_EQ(back.blockCount(), doc.blockCount());
}

// Checks the bytes themselves, which a round trip cannot do: a writer and a reader that share a
// mistake would still agree. The ligature U+FB01 is 64257, above the signed 16-bit range, so it
// appears as 64257 - 65536 = -1279; the emoji is written as its two surrogates.
TEST(RoundTrip, WrittenFileIsPlainAsciiRtfInCodePage1250) {
    QTextDocument doc;
    build(doc, lesson());
    const QByteArray rtf = write(doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0")) << rtf.left(80).constData();
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red"));
    EXPECT_TRUE(balancedBraces(rtf));
    // As a signed char, a byte of 0x80 or more is negative, so the test c > 0 turns it down
    // together with the zero byte.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return c > 0; })) << "only 7-bit bytes";
    // 1250 letters as \'hh, the rest as signed 16-bit \uN with a "?" fallback.
    for (const char* piece : {"\\'e1", "\\'8e", "\\'bc", "\\'84", "\\'93", "\\'80", "\\u937?", "\\u-1279?",
                              "\\u-10179?\\u-8704?", "\\{z", "\\\\lomka\\\\", "\\tab", "\\line", "\\~"})
        EXPECT_TRUE(rtf.contains(piece)) << piece;
    EXPECT_EQ(rtf.count("\\par\r\n"), doc.blockCount()) << "one paragraph per block";
}

// Compares bytes and not descriptions, so it also notices a font or colour table that changes its
// order or grows with each save.
TEST(RoundTrip, WritingWhatWasReadGivesTheSameFile) {
    QTextDocument doc;
    build(doc, lesson());
    const QByteArray first = write(doc);
    QTextDocument back;
    read(first, back);
    EXPECT_EQ(write(back), first);
}

// A file naming more fonts than a document shows: the first ones are shown, every run keeps
// its font's name through a save.
TEST(RoundTrip, EveryFontNameOfAFileOfManyFontsIsWrittenBack) {
    QByteArray table = "{\\fonttbl", body;
    for (int i = 0; i < 300; ++i) {
        table += "{\\f" + QByteArray::number(i) + " Pismo" + QByteArray::number(i) + ";}";
        body += "\\f" + QByteArray::number(i) + " s" + QByteArray::number(i) + " ";
    }
    QTextDocument doc;
    read("{\\rtf1\\ansi" + table + "}" + body + "}", doc);
    const QString text = doc.toPlainText();
    const auto familyOf = [&](int i) {
        // The blanks around the number keep " s19 " from matching inside " s199 ". The match
        // starts at the blank that belongs to the run before, so adding 2 lands on the first
        // digit, inside the wanted run. Run 0 opens the text and has no blank before it: indexOf
        // gives -1, and -1 + 2 = 1 is again its digit.
        return formatAt(doc, int(text.indexOf(u" s"_s + QString::number(i) + u' ')) + 2).fontFamilies().toStringList();
    };
    EXPECT_EQ(familyOf(0), QStringList{"Pismo0"});
    EXPECT_EQ(familyOf(199), QStringList{"Pismo199"});
    // Fonts 0 to 199 appear under their own names; from the 201st on, the run has no family of its
    // own. The name must still be in the written file, which the loop below checks on both sides
    // of that border.
    EXPECT_EQ(familyOf(200), QStringList()) << "shown in the document's font";
    const QByteArray out = write(doc);
    QTextDocument back;
    read(out, back);
    // The second trip starts from our own output, so the names that are not shown have to survive
    // being read again as well.
    EXPECT_EQ(write(back), out);
    for (int i : {0, 199, 200, 299}) EXPECT_TRUE(out.contains("Pismo" + QByteArray::number(i) + ";")) << i;
    EXPECT_EQ(out.count("Pismo"), 300) << "one table entry per font";
}

// LibreOffice 7.4 opened what we wrote for the lesson and saved it as RTF again; its file must
// read back as the same lesson.
TEST(RoundTrip, LibreOfficeResaveOfOurFileReadsTheSame) {
    const QByteArray resaved = readSourceFile("tests/rtf/fixtures/libreoffice-export.rtf");
    ASSERT_FALSE(resaved.isEmpty());
    QTextDocument doc;
    build(doc, lesson());
    QTextDocument back;
    read(resaved, back);
    // The other program orders its tables and groups in its own way, so the files cannot be
    // compared byte by byte; the descriptions can.
    EXPECT_EQ(describe(back), describe(doc));
}

TEST(RoundTrip, SizesFromTinyToHuge) {
    // Each size is a multiple of half a point, the unit of \fs, and so comes back exactly: 6.5 is
    // written as 13 and 1638 as 3276. A size between two such steps could not.
    for (const double size : {1.0, 6.5, 9.0, 10.5, 12.0, 36.0, 72.0, 1638.0}) {
        QTextDocument doc;
        build(doc, {{Qt::AlignLeft, {{u"veľkosť"_s, size}}}});
        QTextDocument back;
        read(write(doc), back);
        EXPECT_EQ(describe(back), describe(doc)) << size;
    }
}

// An empty QTextDocument still has one block. The reader has to take its \par as the end of that
// paragraph, or each save and load would add an empty one.
TEST(RoundTrip, EmptyDocumentStaysOneEmptyParagraph) {
    QTextDocument doc;
    QTextDocument back;
    back.setPlainText("stale");
    read(write(doc), back);
    EXPECT_EQ(paragraphs(back), QStringList{""});
}

// setPlainText leaves the characters without font properties of their own, so the writer has to
// take family and size from the document's default font. The second document has a different
// default; its checks look at the properties of the text itself, which must have come from the
// file.
TEST(RoundTrip, PlainTextDocumentWithDefaultFont) {
    QTextDocument doc;
    doc.setDefaultFont(QFont("Arial", 13));
    doc.setPlainText(u"prvý\n\ntretí"_s);
    QTextDocument back;
    read(write(doc), back);
    EXPECT_EQ(paragraphs(back), (QStringList{u"prvý"_s, "", u"tretí"_s}));
    EXPECT_EQ(formatAt(back, 0).fontPointSize(), 13);
    EXPECT_EQ(formatAt(back, 0).fontFamilies().toStringList(), QStringList{"Arial"});
}

TEST(FromPlainLines, EachLineIsAParagraphInTheGivenFont) {
    const QStringList lines{u"Prvý riadok"_s, "", u"Ťažký {text} \\ a\ttabulátor."_s, u"Ω ﬁ"_s};
    QTextDocument doc;
    read(fromPlainLines(lines, "Times New Roman", 14), doc);
    EXPECT_EQ(paragraphs(doc), lines);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // An empty paragraph has no fragment, and formatAt would return a format with no font in
        // it.
        if (b.text().isEmpty()) continue;
        EXPECT_EQ(formatAt(doc, b.position()).fontFamilies().toStringList(), QStringList{"Times New Roman"});
        EXPECT_EQ(formatAt(doc, b.position()).fontPointSize(), 14);
    }
}

// The arguments left out are the family and the size; the description shows what they default to.
TEST(FromPlainLines, DefaultsToArialTen) {
    const QByteArray rtf = fromPlainLines({u"áno"_s});
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1250"));
    EXPECT_TRUE(balancedBraces(rtf));
    QTextDocument doc;
    read(rtf, doc);
    EXPECT_EQ(describe(doc), u"L: [Arial 10]'áno'\n"_s);
}

} // namespace
