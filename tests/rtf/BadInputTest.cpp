// Damaged and hostile input: the reader ends, quickly, and shows the text it could read.
#include "platform/rtf/Rtf.h"
#include "tests/rtf/RtfTestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTextDocument>

#include <functional>
#include <optional>
#include <random>

using namespace tarnok::rtf;
using namespace tarnok::rtf::testing;
using namespace Qt::StringLiterals;

namespace {

// A quadratic pass over a megabyte would take minutes; linear work takes milliseconds.
constexpr qint64 kGenerousMs = 5000;

QByteArray times(const QByteArray& piece, int n) { return piece.repeated(n); }

// The generator is seeded with a fixed number and the standard fixes what std::mt19937 yields, so
// the same size and seed give the same bytes in each run and a failure can be repeated. Without an
// alphabet each byte can have any value from 0 to 255; with one, the draw is reduced modulo its
// length to pick a character.
QByteArray randomBytes(int size, unsigned seed, const QByteArray& alphabet = {}) {
    std::mt19937 gen(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (char& c : out)
        c = alphabet.isEmpty() ? char(gen() & 0xFF) : alphabet[int(gen() % unsigned(alphabet.size()))];
    return out;
}

// The input is kept as a function, so a case of many kilobytes is built when its own test runs and
// not while the suite is being registered.
struct BadCase {
    const char* name;
    std::function<QByteArray()> make;
    std::optional<QStringList> expected; // nothing: only that it ends
};

// GoogleTest finds this overload through the argument's type and prints the case's name in a
// failure message in place of a dump of the object's bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadInput : public ::testing::TestWithParam<BadCase> {};

// The input is built before the timer starts, so the limit applies to the reader alone. The time
// check is an EXPECT, so a slow read still has its text compared.
TEST_P(BadInput, EndsAndShowsTheReadableText) {
    const QByteArray rtf = GetParam().make();
    QTextDocument doc;
    QElapsedTimer timer;
    timer.start();
    read(rtf, doc);
    EXPECT_LT(timer.elapsed(), kGenerousMs);
    if (GetParam().expected) {
        EXPECT_EQ(paragraphs(doc), *GetParam().expected);
    }
}

// In deep_destinations one closing brace ends one of 50000 open tables, so B is still inside a
// destination and is not shown. A \bin length past the end swallows the rest of the input, a
// negative one skips nothing. In huge_uc the fallback count swallows " abc" up to the brace. In
// lone_surrogates, -10179 + 65536 is 0xD83D and -8704 + 65536 is 0xDE00; the x between them breaks
// the pair, so each half becomes U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        BadCase{"open_braces", [] { return QByteArray(100000, '{') + "text"; }, QStringList{"text"}},
        BadCase{"close_braces", [] { return QByteArray(100000, '}') + "{\\rtf1 A}"; }, QStringList{"A"}},
        BadCase{"deep_braces_in_a_skipped_destination",
                [] { return "{\\rtf1 A{\\*\\x " + QByteArray(100000, '{') + QByteArray(100000, '}') + "}B}"; },
                QStringList{"AB"}},
        BadCase{"deep_destinations",
                [] { return "{\\rtf1 A" + times("{\\fonttbl ", 50000) + "B}"; }, QStringList{"A"}},
        BadCase{"unclosed_groups", [] { return QByteArray("{\\rtf1 {\\b A{\\i B"); }, QStringList{"AB"}},
        BadCase{"huge_bin", [] { return QByteArray("{\\rtf1 A\\bin2147483647 xyz"); }, QStringList{"A"}},
        BadCase{"bin_with_an_overlong_number",
                [] { return QByteArray("{\\rtf1 A\\bin99999999999999999999 xyz}"); }, QStringList{"A"}},
        BadCase{"negative_bin", [] { return QByteArray("{\\rtf1 A\\bin-5 B}"); }, QStringList{"AB"}},
        BadCase{"cut_after_backslash", [] { return QByteArray("{\\rtf1 A\\"); }, QStringList{"A"}},
        BadCase{"cut_in_hex_escape", [] { return QByteArray("{\\rtf1 A\\'4"); }, QStringList{"A"}},
        BadCase{"cut_after_u", [] { return QByteArray("{\\rtf1 A\\u"); }, QStringList{"A"}},
        BadCase{"cut_in_font_table", [] { return QByteArray("{\\rtf1 A{\\fonttbl{\\f0 Ari"); }, QStringList{"A"}},
        BadCase{"cut_in_colour_table", [] { return QByteArray("{\\rtf1 A{\\colortbl;\\red2"); }, QStringList{"A"}},
        BadCase{"long_control_word", [] { return "{\\rtf1 \\" + QByteArray(100000, 'a') + " A}"; },
                QStringList{"A"}},
        BadCase{"long_parameter", [] { return "{\\rtf1 \\fs" + QByteArray(100000, '9') + " A}"; },
                QStringList{"A"}},
        BadCase{"huge_uc", [] { return QByteArray("{\\rtf1\\uc2147483647 \\u268 abc}"); }, QStringList{u"Č"_s}},
        BadCase{"controls_make_no_paragraphs",
                [] { return QByteArray("{\\rtf1 A\\'0aB\\'0dC\\u10?D\\u8233?E\\u65532?F\x01G\\'00H}"); },
                QStringList{"ABCDEFGH"}},
        BadCase{"lone_surrogates", [] { return QByteArray("{\\rtf1 \\u-10179?x\\u-8704?}"); },
                QStringList{u"\uFFFDx\uFFFD"_s}},
        BadCase{"extreme_indexes_and_sizes",
                [] { return QByteArray("{\\rtf1\\f-2147483648\\cf2147483647\\fs-5\\li-99999999\\fi-2147483648 A}"); },
                QStringList{"A"}},
        BadCase{"megabyte_on_one_line", [] { return "{\\rtf1 " + times("slovo ", 180000) + "}"; },
                QStringList{QString::fromLatin1(times("slovo ", 180000))}},
        BadCase{"binary_garbage", [] { return randomBytes(1 << 20, 1); }, std::nullopt},
        BadCase{"rtf_shaped_garbage",
                [] { return "{\\rtf1" + randomBytes(1 << 20, 2, "{}\\'*abuflnpr0123456789- ;\r\nx"); }, std::nullopt},
        BadCase{"fonts_without_end", [] { return "{\\rtf1{\\fonttbl" + times("\\f1 x", 200000) + "}A}"; },
                QStringList{"A"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The x sits inside all 100000 bold groups and the y after their closing braces. Bold on the first
// and normal on the second shows that the formatting from before the groups comes back, however
// deep the nesting went.
TEST(BadInput, FormattingOfNestedGroupsBeyondTheDepthLimit) {
    const int depth = 100000;
    QTextDocument doc;
    read("{\\rtf1 " + times("{\\b ", depth) + "x" + QByteArray(depth, '}') + "y}", doc);
    ASSERT_EQ(paragraphs(doc), QStringList{"xy"});
    EXPECT_EQ(formatAt(doc, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(doc, 1).fontWeight(), QFont::Normal);
}

TEST(BadInput, EveryTruncationOfAFileReadsItsBeginning) {
    const QByteArray rtf = readSourceFile("tests/rtf/fixtures/wordpad.rtf");
    ASSERT_FALSE(rtf.isEmpty());
    // The loop checks no text: it passes when the reader returns for each prefix, from no bytes at
    // all up to the whole file. It parses the file once for each of its bytes, so a larger fixture
    // makes this test slower by the square of its size.
    for (qsizetype cut = 0; cut <= rtf.size(); ++cut) {
        QTextDocument doc;
        read(rtf.left(cut), doc);
    }
    // The sequence searched for is seven bytes long, t, u, the four bytes of the hex escape and n,
    // so adding 7 puts the cut right after the n. The expected text therefore ends in "tučn". If
    // the fixture lost that sequence, indexOf would give -1 and the cut would leave six bytes.
    const qsizetype cut = rtf.indexOf("tu\\'e8n") + 7;
    QTextDocument doc;
    read(rtf.left(cut), doc);
    EXPECT_EQ(paragraphs(doc), QStringList{u"Dobrý deň, tučn"_s});
}

} // namespace
