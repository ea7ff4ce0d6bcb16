/*
 * Checks string helpers that work on single Windows-1250 characters, and MozemZapisat, which tells
 * whether the program folder can be written to. The string tests run tables of inputs and expected
 * results and touch no shared state. The folder tests pass their input through the run state: they
 * set AdresarProgramu, call MozemZapisat, then look at the answer, the folder and ChranitHeslom. A
 * negative answer also clears ChranitHeslom, so it has to be set again before each call whose
 * effect on it is checked.
 */
#include "shell/Retazce.h"
#include "platform/text/Cp1250.h"
#include "shell/Stav.h"
#include "tests/shell/ZakazZapisu.h"
#include "tests/support/Harness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <unistd.h>

using tarnok::text::decode1250;

namespace {

// Builds text from Windows-1250 codes, so that cases can name control codes and values near 255
// that are hard to write as letters.
QString bytes(std::initializer_list<int> codes) {
    QString s;
    for (int c : codes) s += decode1250(static_cast<unsigned char>(c));
    return s;
}

TEST(NahradZnak, ReplacesOnlyThatCharacter) {
    const struct {
        QString text, znak, nahrada, expected;
    } cases[] = {
        {"", " ", "_", ""},
        {"Den 1 a  2", " ", "_", "Den_1_a__2"},
        {"aAa", "a", "x", "xAx"},          // letter case counts
        {"ab", "b", "xyz", "axyz"},         // a longer replacement
        {"a-b-", "-", "", "ab"},            // an empty one removes
        {"abc", "", "x", "abc"},            // no character: nothing matches
        {"abab", "ab", "x", "abab"},        // more than one: nothing matches
        {"čaša", "č", "c", "caša"},         // a Windows-1250 letter is one character
    };
    // Each match is replaced on its own: the two blanks in "Den 1 a  2" become two underscores.
    for (const auto& c : cases)
        EXPECT_EQ(NahradZnak(c.text, c.znak, c.nahrada), c.expected) << c.text.toStdString();
}

// No digit is required, so a lone "." passes, and a caller cannot take a true answer as proof that
// a number is there.
TEST(JeCisloSBodkou, DigitsAndAFinalPoint) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"1.", true}, {"12.", true}, {"0123456789.", true}, {".", true},
        {"", false},  {"12", false}, {"a.", false},         {"1a2.", false},
        {".1", false}, {"1..", false}, {" 1.", false},     {"1. ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(JeCisloSBodkou(c.text), c.expected) << '"' << c.text << '"';
}

// The sum is taken on the Windows-1250 code, not on the Unicode value: 0xFF + 2 = 0x101, of which
// 0x01 is kept.
TEST(PosunZnaky, AddsTheShiftModulo256) {
    const struct {
        QString text;
        quint16 shift;
        QString expected;
    } cases[] = {
        {"", 5, ""},
        {"abc", 1, "bcd"},
        {"abc", 0x0101, "bcd"},                            // only the low eight bits count
        {bytes({0xFF, 0xFE}), 2, bytes({0x01, 0x00})},     // past 255 wraps to the low codes
        {bytes({0x41}), 0xFF, bytes({0x40})},
        {"č", 1, "é"},                                     // Windows-1250 codes 0xE8 -> 0xE9
    };
    for (const auto& c : cases) {
        const QString out = PosunZnaky(c.text, c.shift);
        EXPECT_EQ(out, c.expected) << c.text.toStdString() << " +" << c.shift;
        // Code 0 is an ordinary character in the result and must not cut the text short.
        EXPECT_EQ(out.size(), c.text.size());
    }
}

// A true toggle picks the first shift and a false one the second. For "abcd" with 1 and 2: a+1=b,
// b+2=d, c+1=d, d+2=f. The toggle is changed in the caller's variable, so the alternation can
// carry on into a following call.
TEST(PosunStriedavo, AlternatesShiftsAndFlipsTheToggleOncePerCharacter) {
    const struct {
        bool toggle;
        QString text;
        quint8 first, second;
        QString expected;
        bool toggleAfter;
    } cases[] = {
        {true, "", 1, 2, "", true},
        {false, "", 1, 2, "", false},
        {true, "abcd", 1, 2, "bddf", true},    // even length: toggle back where it was
        {true, "abc", 1, 2, "bdd", false},     // odd length: flipped
        {false, "abc", 1, 2, "cce", true},     // starts with the second shift
        {true, bytes({0xFE, 0xFD}), 5, 3, bytes({0x03, 0x00}), true}, // wraps past 255
    };
    for (const auto& c : cases) {
        bool t = c.toggle;
        EXPECT_EQ(PosunStriedavo(t, c.text, c.first, c.second), c.expected) << c.text.toStdString();
        EXPECT_EQ(t, c.toggleAfter) << c.text.toStdString();
    }
}

// Each pair of shifts adds up to 256: 200 + 56 and 77 + 179. The second pass needs a toggle of its
// own, because seven characters leave the first one flipped and the shifts would then meet the
// wrong characters.
TEST(PosunStriedavo, ComplementaryShiftsRestoreTheText) {
    const QString text = bytes({0x00, 0x41, 0x7F, 0x80, 0x9A, 0xE8, 0xFF});
    bool t = true;
    const QString scrambled = PosunStriedavo(t, text, 200, 77);
    bool u = true;
    EXPECT_EQ(PosunStriedavo(u, scrambled, 56, 179), text);
}

class MozemZapisatTest : public ::testing::Test {
protected:
    void SetUp() override {
        novyStav();
        // Set beforehand so that a test can see whether MozemZapisat cleared it.
        stav().ChranitHeslom = true;
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path() + "/";
    }
    QTemporaryDir tmp;
    QString root;
};

// An ordinary file at the probe's name is used as the probe and is gone afterwards, unlike the
// planted entries in the next test. The inner block closes the file before the first call.
TEST_F(MozemZapisatTest, WritableFolderEmptiesAndDeletesTheProbe) {
    {
        QFile f(root + "Tesk.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old content");
    }
    stav().AdresarProgramu = root;
    EXPECT_TRUE(MozemZapisat());
    EXPECT_FALSE(QFile::exists(root + "Tesk.txt"));
    EXPECT_TRUE(stav().ChranitHeslom);
    // Nothing is remembered: it answers again.
    EXPECT_TRUE(MozemZapisat());
}

// Whatever a course plants at the probe's name neither changes the answer (which would
// turn the teacher password off) nor gets emptied; the probe leaves nothing behind.
TEST_F(MozemZapisatTest, AnEntryPlantedAtTheProbesNameChangesNeitherTheAnswerNorItself) {
    // The links lead to a file outside the program folder, so writing through them would damage
    // something the folder does not own.
    QTemporaryDir outside;
    const QString obet = outside.path() + "/dolezite.txt";
    const struct {
        const char* name;
        std::function<void(const QString&)> plant;
    } cases[] = {
        {"a link to a file", [&](const QString& p) { ASSERT_TRUE(QFile::link(obet, p)); }},
        {"a dangling link", [&](const QString& p) { ASSERT_TRUE(QFile::link(outside.path() + "/nic", p)); }},
        {"a hard link", [&](const QString& p) { ASSERT_EQ(::link(QFile::encodeName(obet), QFile::encodeName(p)), 0); }},
        {"a folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }},
        {"a FIFO", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0644), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString dir = folder.path() + "/";
        {
            // Written afresh for each case, so damage done in one case cannot hide or cause a
            // failure in the next.
            QFile f(obet);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("teacher's notes");
        }
        c.plant(dir + "TESK.TXT");
        // The System flag makes the listing include dangling links and FIFOs, which would
        // otherwise be left out. Comparing it before and after also reveals a probe left under
        // another name.
        const QStringList before = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        stav().AdresarProgramu = dir;
        stav().ChranitHeslom = true;
        EXPECT_TRUE(MozemZapisat()) << "the folder is writable";
        EXPECT_TRUE(stav().ChranitHeslom);
        EXPECT_EQ(tarnok::test::readRaw(obet), "teacher's notes");
        EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), before);
        // For a link, exists() asks about its target, so the dangling one is recognised only by
        // isSymLink().
        QFileInfo planted(dir + "TESK.TXT");
        EXPECT_TRUE(planted.exists() || planted.isSymLink()) << "the planted entry stays";
    }
}

TEST_F(MozemZapisatTest, NotWritableFolderClearsThePasswordProtection) {
    // The temporary QFile closes at the end of the statement and leaves an empty file, which then
    // stands where a folder is expected.
    QFile(root + "afile").open(QIODevice::WriteOnly);
    const struct {
        const char* name;
        QString folder;
    } cases[] = {
        {"missing folder", root + "missing/"},
        {"a file in place of the folder", root + "afile/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case has cleared it, so without this line the last check would prove
        // nothing.
        stav().ChranitHeslom = true;
        stav().AdresarProgramu = c.folder;
        EXPECT_FALSE(MozemZapisat());
        EXPECT_FALSE(stav().ChranitHeslom);
    }
}

TEST_F(MozemZapisatTest, ReadOnlyFolder) {
    QDir(root).mkdir("ro");
    const QString ro = root + "ro/";
    // Lives to the end of the test, so the folder stays guarded during the call. If the guard has
    // no effect, writing would succeed and the expected answer would be wrong, hence the skip.
    tarnok::test::ZakazZapisu zakaz(ro);
    if (!zakaz.active()) GTEST_SKIP() << "the folder cannot be made unwritable here";
    stav().AdresarProgramu = ro;
    EXPECT_FALSE(MozemZapisat());
    EXPECT_FALSE(stav().ChranitHeslom);
    EXPECT_FALSE(QFile::exists(ro + "Tesk.txt"));
}

} // namespace
