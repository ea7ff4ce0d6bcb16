/*
 * Pins down how bytes become text and back: the Windows-1250 table, the splitting into lines, the
 * reading and writing of files, and small string helpers. The table is compared with iconv's, byte
 * by byte. The line rules run on byte arrays in memory as a parameterised suite, while the file
 * tests work in a test::Course folder and look at the raw bytes, the lines read back, or the error
 * thrown.
 */
#include "platform/text/Cp1250.h"
#include "platform/text/Errors.h"
#include "platform/text/Str.h"
#include "platform/text/TextFile.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>
#include <iconv.h>

using namespace tarnok;
using namespace tarnok::text;

namespace {

// The C library's own Windows-1250 table is the reference; it rejects the undefined bytes.
std::optional<char16_t> libcDecode(unsigned char byte) {
    // UTF-16LE is asked for by its full name so that iconv puts no byte order mark in front. The
    // result is empty both when the converter is not available and when it rejects the byte.
    iconv_t cd = iconv_open("UTF-16LE", "CP1250");
    if (cd == iconv_t(-1)) return std::nullopt;
    char in[1] = {char(byte)};
    char16_t out[2] = {};
    // iconv moves these pointers and lowers the counts as it converts, so it gets variables of its
    // own to change.
    char* ip = in;
    char* op = reinterpret_cast<char*>(out);
    size_t il = 1, ol = sizeof out;
    const size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == size_t(-1)) return std::nullopt;
    return out[0];
}

} // namespace

TEST(Cp1250, EveryByteMatchesTheReferenceTableAndRoundTrips) {
    const QList<unsigned char> undefined = {0x81, 0x83, 0x88, 0x90, 0x98};
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b) {
        const QChar c = decode1250(static_cast<unsigned char>(b));
        if (undefined.contains(static_cast<unsigned char>(b))) {
            EXPECT_EQ(c.unicode(), b) << "undefined byte " << b << " keeps its value";
        } else if (auto ref = libcDecode(static_cast<unsigned char>(b))) {
            EXPECT_EQ(c.unicode(), *ref) << "byte " << b;
        }
        // This holds for the undefined bytes too: 0x81 becomes U+0081 and turns back into 0x81, so
        // no byte is lost by reading and writing.
        EXPECT_EQ(encode1250(c), b) << "round trip of byte " << b;
    }
}

TEST(Cp1250, SlovakTextRoundTripsAndForeignCharactersBecomeQuestionMarks) {
    const QString slovak = QStringLiteral("Žluťoučký kôň ďaleko ľúbi ŕ ĺ ň ô ä č š ť ú ý ž Á Ä Č Ď É Í Ľ Ĺ Ň Ó Ô Ŕ Š Ť Ú Ý Ž");
    EXPECT_EQ(decode1250(encode1250(slovak)), slovak);
    // Each character outside the code page gives exactly one question mark, so the four characters
    // stay four bytes.
    EXPECT_EQ(encode1250(QStringLiteral("a\u4e2db\u0416")), QByteArray("a?b?"));
}

struct LineCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

class LineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRules, SplitsAsTheProgramReadsLines) {
    EXPECT_EQ(splitLines(GetParam().bytes), GetParam().lines);
}

// A CR ends a line and an LF right after it belongs to the same end; an LF alone is text. In
// "a\r\r\nb" the first CR ends "a", the CR LF ends an empty line, and "b" is left. An end at the
// very end of the file adds no further line. Ctrl-Z stops the reading, and text before it still
// counts as a line. The literals are split after \x1a because a following "c" or "a" would be read
// as part of the hex number.
INSTANTIATE_TEST_SUITE_P(
    Text, LineRules,
    ::testing::Values(
        LineCase{"empty", QByteArray(), {}},
        LineCase{"crlf", QByteArray("a\r\nb\r\n"), {"a", "b"}},
        LineCase{"lone cr ends a line", QByteArray("a\rb"), {"a", "b"}},
        LineCase{"lone lf stays in the line", QByteArray("a\nb\r\n"), {"a\nb"}},
        LineCase{"last line without end", QByteArray("a\r\nlast"), {"a", "last"}},
        LineCase{"empty lines count", QByteArray("\r\n\r\nx\r\n"), {"", "", "x"}},
        LineCase{"cr cr lf is two ends", QByteArray("a\r\r\nb"), {"a", "", "b"}},
        LineCase{"ctrl-z ends the file", QByteArray("a\r\nb\x1a" "c\r\nd\r\n"), {"a", "b"}},
        LineCase{"ctrl-z at the start", QByteArray("\x1a" "a\r\n"), {}},
        LineCase{"decoded", QByteArray("\x9e\xe4\r\n"), {QStringLiteral("žä")}}),
    [](const auto& info) {
        // gtest allows only letters, digits and underscores in these names, so "ctrl-z at the
        // start" becomes ctrl_z_at_the_start. The cast is needed because isalnum is undefined for
        // negative values.
        std::string n = info.param.name;
        for (char& c : n) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(TextFiles, WrittenLinesEndInCrLfAndReadBack) {
    test::Course c;
    writeLines(c.path("x.txt"), {QStringLiteral("prvý"), QString(), QStringLiteral("tretí")});
    // One byte for each accented letter (FD for ý, ED for í), and the empty string gives a bare CR
    // LF.
    EXPECT_EQ(test::readRaw(c.path("x.txt")), QByteArray("prv\xfd\r\n\r\ntret\xed\r\n"));
    // Read back under another letter case: the name still has to find x.txt.
    EXPECT_EQ(readLines(c.path("X.TXT")), QStringList({QStringLiteral("prvý"), QString(), QStringLiteral("tretí")}));
}

TEST(TextFiles, NoWrittenLineHoldsACtrlZSoEveryLineAfterItReadsBack) {
    // Reading ends a file at Ctrl-Z: a typed or pasted one must not cut off what follows.
    test::Course c;
    const QStringList lines{QStringLiteral("vložené\x1a z DOS"), QStringLiteral("\x1a"), QStringLiteral("posledný\x1a\x1a")};
    const QStringList expected{QStringLiteral("vložené z DOS"), QString(), QStringLiteral("posledný")};
    // Only the Ctrl-Z itself goes. A line made of nothing else stays as an empty line, so the
    // number of lines is kept.
    EXPECT_EQ(splitLines(joinLines(lines)), expected);
    writeLinesWhole(c.path("a.txt"), lines);
    EXPECT_EQ(readLines(c.path("a.txt")), expected);
    {
        // The writer's scope ends before the file is read, so everything it holds has been written
        // out by then.
        TextWriter w(c.path("b.txt"));
        for (const QString& l : lines) w.writeLine(l);
        // write() adds no line end, so this text comes back as a last, unfinished line.
        w.write(QStringLiteral("\x1akoniec"));
    }
    EXPECT_EQ(readLines(c.path("b.txt")), expected + QStringList{QStringLiteral("koniec")});
}

TEST(TextFiles, MissingFileAndUnwritableTargetThrowFileErrors) {
    test::Course c;
    EXPECT_THROW(readLines(c.path("missing.txt")), FileError);
    c.dir("folder");
    // The target's name is taken by a folder; in the next check the parent folder is missing.
    EXPECT_THROW(writeLines(c.path("folder"), {"a"}), FileError);
    EXPECT_THROW(writeLines(c.path("no/such/dir/x.txt"), {"a"}), FileError);
}

TEST(TextFiles, AppendingKeepsWhatWasThere) {
    test::Course c;
    writeLines(c.path("a.txt"), {"1"});
    {
        TextWriter w(c.path("a.txt"), TextWriter::Mode::Append);
        w.writeLine("2");
        w.write("3");
        w.close();
    }
    EXPECT_EQ(test::readRaw(c.path("a.txt")), QByteArray("1\r\n2\r\n3"));
}

TEST(Strings, TrimCutsOnlyCodesUpTo32) {
    // The \x01 goes as well, being below 32, while the no-break space (code 160) in the next check
    // stays.
    EXPECT_EQ(trim(QStringLiteral(" \t\r\n ab c \x01")), QStringLiteral("ab c"));
    EXPECT_EQ(trim(QStringLiteral("\u00a0x\u00a0")), QStringLiteral("\u00a0x\u00a0"));
    EXPECT_EQ(trimLeft(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(trimRight(QStringLiteral("  a ")), QStringLiteral("  a"));
    EXPECT_EQ(trim(QStringLiteral("   ")), QString());
}

TEST(Strings, UpperCaseFoldsOnlyAToZ) {
    // The ž keeps its case, though the letters after it in the same word are raised.
    EXPECT_EQ(upperAZ(QStringLiteral("obsah.bmp žiak")), QStringLiteral("OBSAH.BMP žIAK"));
}

TEST(Strings, WholeNumbers) {
    // Spaces are accepted in front but not behind, and a sign alone is no number. $ starts a
    // hexadecimal number: $1F is 1 * 16 + 15 = 31. 2147483647 is the largest int, and one more is
    // refused instead of wrapping round.
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"12", true, 12},     {"  7", true, 7},   {"-3", true, -3},   {"+4", true, 4},
        {"$1F", true, 31},    {"0", true, 0},     {"2147483647", true, 2147483647},
        {"", false, 0},       {"7 ", false, 0},   {"1.", false, 0},   {"x", false, 0},
        {"2147483648", false, 0}, {"-", false, 0},
    };
    for (const auto& c : cases) {
        int v = -99;
        EXPECT_EQ(tryStrToInt(QString::fromLatin1(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    try {
        strToInt(QStringLiteral("1a"));
        // Reached only if strToInt did not throw.
        FAIL() << "no error";
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'1a' is not a valid integer value"));
    }
}

// A dot is added after a letter or a digit, but not after a dot or an exclamation mark, and empty
// text stays empty.
TEST(Strings, FinalDotRule) {
    EXPECT_EQ(withFinalDot(QStringLiteral("Chyba")), QStringLiteral("Chyba."));
    EXPECT_EQ(withFinalDot(QStringLiteral("Chyba.")), QStringLiteral("Chyba."));
    EXPECT_EQ(withFinalDot(QStringLiteral("Koniec!")), QStringLiteral("Koniec!"));
    EXPECT_EQ(withFinalDot(QStringLiteral("súbor 12")), QStringLiteral("súbor 12."));
    EXPECT_EQ(withFinalDot(QString()), QString());
}
