// Reading RTF as word processors write it: code pages, Unicode fallbacks, destinations, formatting.
#include "platform/rtf/Rtf.h"
#include "tests/rtf/RtfTestSupport.h"

#include <gtest/gtest.h>

#include <QTextDocument>

using namespace tarnok::rtf;
using namespace tarnok::rtf::testing;
using namespace Qt::StringLiterals;

namespace {

// The input is a byte array because RTF is bytes whose meaning depends on the code page in force;
// some cases hold raw bytes above 0x7F that are not valid UTF-8.
struct TextCase {
    const char* name;
    QByteArray rtf;
    QStringList expected; // the paragraphs' text
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ReaderText : public ::testing::TestWithParam<TextCase> {};

// Only the text of the blocks is compared here; fonts, sizes and alignment are the business of the
// tests that use describe.
TEST_P(ReaderText, ReadsTheParagraphs) {
    QTextDocument doc;
    read(GetParam().rtf, doc);
    EXPECT_EQ(paragraphs(doc), GetParam().expected);
}

// In an editor these characters look like an ordinary blank or hyphen or cannot be seen at all, so
// the expectations build them from their code points. U+2028 is how a QTextDocument holds a line
// break inside one block, which is why \line does not add an entry to the expected list.
const QString kNbsp(QChar(0x00A0));
const QString kSoftHyphen(QChar(0x00AD));
const QString kNbHyphen(QChar(0x2011));
const QString kLineBreak(QChar(0x2028));

INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderText,
    ::testing::Values(
        TextCase{"hex_escapes_in_1250",
                 R"({\rtf1\ansi\ansicpg1250\deff0{\fonttbl{\f0\fnil\fcharset238 Arial;}}\f0 \'9elt\'fd k\'f4\'f2, \'8eLT\'dd K\'d4\'d2})",
                 {u"žltý kôň, ŽLTÝ KÔŇ"_s}},
        TextCase{"raw_8bit_bytes_in_1250",
                 "{\\rtf1\\ansi\\ansicpg1250 \xe8\x9d\xbe\xe5\xe0}", {u"čťľĺŕ"_s}},
        TextCase{"fcharset0_font_reads_1252_in_a_1250_file",
                 R"({\rtf1\ansi\ansicpg1250\deff0{\fonttbl{\f0\fcharset238 Arial;}{\f1\fcharset0 Arial;}}\f0\'e8\f1\'e8\'8c{\f0\'8c}})",
                 {u"čèŒŚ"_s}},
        TextCase{"fcharset1_font_takes_the_document_page",
                 R"({\rtf1\ansi\ansicpg1250{\fonttbl{\f0\fcharset1 Arial;}}\f0\'e8})", {u"č"_s}},
        TextCase{"ansicpg1252_document", R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fnil Arial;}}\f0\'e8\'80\'9f})",
                 {u"è€Ÿ"_s}},
        TextCase{"ansi_without_code_page_is_1252", R"({\rtf1\ansi \'e8\'8c})", {u"èŒ"_s}},
        TextCase{"deff_font_decides_before_any_f",
                 R"({\rtf1\ansi\deff1{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset238 B;}}\'e8{\plain\'e8}})", {u"čč"_s}},
        TextCase{"unicode_skips_one_hex_fallback",
                 R"({\rtf1\ansi\ansicpg1252\uc1 \u269\'e8x\u381?y})", {u"čxŽy"_s}},
        TextCase{"uc2_skips_two_fallbacks", R"({\rtf1\uc2\u381ZZa\u382\'9e\'9eb})", {u"Žažb"_s}},
        TextCase{"uc0_skips_nothing", R"({\rtf1\uc0\u268\u225 x})", {u"Čáx"_s}},
        TextCase{"negative_unicode_is_unsigned_16_bit", R"({\rtf1\u-10179?\u-8704?\u-1279?})",
                 {QString::fromUtf8("\xF0\x9F\x98\x80\xEF\xAC\x81")}},
        TextCase{"uc_is_scoped_to_its_group", R"({\rtf1{\uc2 \u268 ab}\u269 cd})", {u"Ččd"_s}},
        TextCase{"a_brace_ends_the_fallback", R"({\rtf1\uc3\u268 a{b}c})", {u"Čbc"_s}},
        TextCase{"control_symbols", R"({\rtf1 a\\b\{c\}d\~e\-f\_g})",
                 {"a\\b{c}d" + kNbsp + "e" + kSoftHyphen + "f" + kNbHyphen + "g"}},
        TextCase{"symbol_words", R"({\rtf1\bullet\emdash\endash\lquote\rquote\ldblquote\rdblquote})",
                 {u"•—–‘’“”"_s}},
        TextCase{"par_line_tab", R"({\rtf1 A\tab B\line C\par D})", {"A\tB" + kLineBreak + "C", "D"}},
        TextCase{"last_par_closes_the_last_paragraph", R"({\rtf1 A\par\par})", {"A", ""}},
        TextCase{"backslash_newline_is_par", "{\\rtf1 A\\\r\nB\\\nC}", {"A", "B", "C"}},
        TextCase{"line_ends_in_the_file_are_not_text", "{\\rtf1 A\r\nB\nC\rD}", {"ABCD"}},
        TextCase{"unknown_words_are_ignored", R"({\rtf1 A\foo123 B\bar-5 C\zz D})", {"ABCD"}},
        TextCase{"starred_destinations_are_skipped",
                 R"({\rtf1 A{\*\unknown hidden{\nested x}\par}B{\*\generator Riched20;}C})", {"ABC"}},
        TextCase{"known_destinations_are_skipped",
                 R"({\rtf1{\info{\title T}{\author X}}{\stylesheet{\s0 Normal;}{\s1 Nadpis;}}{\header H}{\footer F\par}A{\pict\pngblip 89504e470d0a}B{\footnote N}C{\headerl L}{\footerf G}})",
                 {"ABC"}},
        TextCase{"field_shows_its_result",
                 R"({\rtf1{\field{\*\fldinst HYPERLINK "http://x/"}{\fldrslt odkaz}} {\field{\fldinst PAGE}{\fldrslt 1}}})",
                 {"odkaz 1"}},
        TextCase{"bin_data_in_a_picture_may_hold_braces",
                 "{\\rtf1 A{\\pict\\bin6 }}{{\\x}B}", {"AB"}},
        TextCase{"bin_data_in_text_is_skipped", "{\\rtf1 A\\bin3 {{{B}", {"AB"}},
        TextCase{"invalid_hex_escape_is_text", R"({\rtf1 a\'zzb})", {"azzb"}},
        TextCase{"table_cells_and_rows", R"({\rtf1\trowd A\cell B\cell\row C\par})", {"A\tB\t", "C"}},
        TextCase{"plain_text_is_shown_as_it_is", "no rtf here", {"no rtf here"}},
        TextCase{"font_table_without_inner_groups",
                 R"({\rtf1\ansi\ansicpg1252{\fonttbl\f0\fcharset238 Arial;\f1\fcharset0 Times;}\f0\'e8\f1\'e8})",
                 {u"čè"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

// \fs counts half points, so 28 is 14 pt and 21 is 10.5 pt. Indents are in twips, 15 to a pixel at
// 96 dpi: 720 becomes 48, 360 becomes 24 and -360 becomes -24. The colour table opens with an
// empty entry for the automatic colour, which makes \cf1 the red one. \plain goes back to the
// \deff font at 12 pt, and \pard drops the alignment and indents of the paragraph before.
TEST(ReaderFormatting, NestedGroupsAlignmentIndentsSizesColours) {
    const QByteArray rtf =
        R"({\rtf1\ansi\ansicpg1250\deff0{\fonttbl{\f0\fswiss\fcharset238 Arial;}{\f1\froman\fcharset238 Times New Roman;}})"
        R"({\colortbl ;\red255\green0\blue0;\red0\green0\blue255;})"
        R"(\pard\qc\f0\fs28\b Nadpis\b0\par)"
        R"(\pard\qj\li720\fi-360\ri360\f1\fs21 Oby\'e8ajn\'fd {\i kurz\'edva {\ul\cf1 \'e8erven\'e1}} sp\'e4\'9d\par)"
        R"(\pard\qr\plain\strike pre\'9akrtnut\'e9\strike0  a {\cf2\fs48\striked1 modr\'e9}\par)"
        R"(\pard\b\i\ul\strike\b0\i0\ulnone\strike0 ni\'e8\par})";
    QTextDocument doc;
    read(rtf, doc);
    // The colour, underline and italic set inside braces end with them, so " späť" is plain again
    // though no control word switches them off. In the last paragraph each attribute is set and
    // then cleared with no text between, and must leave no trace.
    EXPECT_EQ(describe(doc),
              u"C: [Arial 14 b]'Nadpis'\n"
              u"J li=48 ri=24 fi=-24: [Times New Roman 10.5]'Obyčajný ' [Times New Roman 10.5 i]'kurzíva ' "
              u"[Times New Roman 10.5 i u #ff0000]'červená' [Times New Roman 10.5]' späť'\n"
              u"R: [Arial 12 s]'preškrtnuté' [Arial 12]' a ' [Arial 24 s #0000ff]'modré'\n"
              u"L: [Arial 12]'nič'\n"_s);
}

// The fixtures imitate what Word, WordPad and LibreOffice write: long headers, style sheets,
// info blocks, headers and footers, list text, fields and bookmarks.
struct FixtureCase {
    // The name is relative to the fixtures folder and also gives the test its name.
    const char* file;
    QString expected;
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.file; }

class ReaderFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(ReaderFixture, ReadsTextAndFormatting) {
    const QByteArray rtf = readSourceFile(QStringLiteral("tests/rtf/fixtures/") + GetParam().file);
    // readSourceFile gives an empty array for a file it cannot open. Stopping here reports a
    // missing fixture as such and not as a long difference in the description.
    ASSERT_FALSE(rtf.isEmpty());
    QTextDocument doc;
    read(rtf, doc);
    EXPECT_EQ(describe(doc), GetParam().expected);
}

// A line in an expectation is one paragraph in the notation of describe. Text from headers,
// footers, style sheets or info blocks would show up as extra runs or lines, so the comparison
// also proves that none of it leaks into the body.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReaderFixture,
    ::testing::Values(
        FixtureCase{"word.rtf",
                    u"C: [Calibri 16 b]'Prvý deň'\n"
                    u"J: [Calibri 11]'Žltučký kôň ' [Calibri 11 b]'úpel' [Calibri 11]' ďábelské ' "
                    u"[Calibri 11 i #ff0000]'ódy' [Calibri 11]' – ľúĺŕ € a Ω.'\n"_s},
        FixtureCase{"wordpad.rtf",
                    u"L: [Calibri 11]'Dobrý deň, ' [Calibri 11 b]'tučné' [Calibri 11]' a ' "
                    u"[Calibri 11 i #ff0000]'červená kurzíva' [Calibri 11]'.'\n"
                    u"C: [Calibri 11 u]'Podčiarknutý stred'\n"
                    u"L li=48 fi=-24: [Symbol 11]'·\t' [Calibri 11]'Français a štvrtý riadok'\n"
                    u"R: [Calibri 16]'Veľké ČĽ'\n"_s},
        FixtureCase{"libreoffice.rtf",
                    u"L: [Liberation Serif 12]'Text s ' [Liberation Serif 12 b]'Čiarkou' [Liberation Serif 12]' a ' "
                    u"[Liberation Serif 12 i #c9211e]'ľíš'\n"
                    u"C: [Liberation Serif 12]'Stred s ' [Liberation Serif 12 u #0000ff]'odkazom'\n"_s}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in a parameter's name, so the
        // extension is cut off at the dot: "word.rtf" becomes "word".
        std::string n = info.param.file;
        return n.substr(0, n.find('.'));
    });

TEST(Reader, ReplacesTheContentAndKeepsTheUndoSetting) {
    QTextDocument doc;
    doc.setPlainText("old text\nsecond");
    // Undo is switched on explicitly, so that the check after reading tests a setting the caller
    // made. A reader that turns undo off while it loads has to turn it on again.
    doc.setUndoRedoEnabled(true);
    read(R"({\rtf1 new})", doc);
    EXPECT_EQ(paragraphs(doc), QStringList{"new"});
    EXPECT_TRUE(doc.isUndoRedoEnabled());
    EXPECT_FALSE(doc.isUndoAvailable()); // loading is no edit the user could undo
}

// The document holds an "x" beforehand, so each input must clear it even when it brings no text. A
// lone \par closes the one empty paragraph that is there, and the result is still a single
// paragraph.
TEST(Reader, EmptyInputGivesAnEmptyDocument) {
    for (const QByteArray& rtf : {QByteArray(), QByteArray("{\\rtf1}"), QByteArray("{\\rtf1\\par}")}) {
        QTextDocument doc;
        doc.setPlainText("x");
        read(rtf, doc);
        EXPECT_EQ(paragraphs(doc), QStringList{""}) << rtf.constData();
    }
}

// The blank after each control word is its delimiter and not text, so the document reads "abcd"
// and the positions 0 to 3 are those letters. Colour 9 is past the end of the table and colour 0
// is its empty first entry; both leave the foreground unset, which Qt reports as NoBrush. Colour 1
// is the first one with values.
TEST(Reader, ColourAndFontIndexesOutsideTheTablesFallBack) {
    QTextDocument doc;
    read(R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl ;\red1\green2\blue3;}\f7\cf9 a\cf0 b\cf1 c\f0 d})", doc);
    EXPECT_EQ(formatAt(doc, 0).foreground().style(), Qt::NoBrush);
    EXPECT_EQ(formatAt(doc, 1).foreground().style(), Qt::NoBrush);
    EXPECT_EQ(formatAt(doc, 2).foreground().color(), QColor(1, 2, 3));
    EXPECT_FALSE(formatAt(doc, 0).hasProperty(QTextFormat::FontFamilies)); // \f7 is not in the table
    EXPECT_EQ(formatAt(doc, 3).fontFamilies().toStringList(), QStringList{"Arial"});
}

} // namespace
