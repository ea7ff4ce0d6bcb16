/*
 * Checks the caption lookup NacitajText, which searches CONFIG.TXT lines of the form flag*key*text
 * and reports through both its return value and the shared flag ZobrazitSpravu. Each test creates
 * a ShellRun first, writes caption files into its course folder, and then points the global stav()
 * at them. A table of cases covers parsing and the precedence of the open day's file over the
 * program's. Separate tests cover rereading, an unset program folder and a file that cannot be
 * opened.
 */
#include "shell/Texty.h"
#include "platform/text/Errors.h"
#include "tests/shell/ShellHarness.h"

#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tarnok;
using test::Course;

namespace {

struct LookupCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and use
    // only letters, digits and underscores.
    const char* name;
    QStringList program;   // the program folder's CONFIG.TXT; empty list = no file
    bool programFile;
    QStringList day;       // the open day's CONFIG.TXT
    bool dayFile;
    bool dayOpen;
    QString key;
    QString def;
    QString text;
    // Expected ZobrazitSpravu after the call; a matching entry with flag 0 gives false.
    bool shown;
};

class CaptionLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(CaptionLookup, FindsTheTextAndTheSilencingFlag) {
    const LookupCase& c = GetParam();
    test::ShellRun run;
    if (c.programFile) run.course.file("CONFIG.TXT", c.program);
    // The day folder exists even without a caption file, so day_without_file tests a missing file
    // and not a missing folder.
    if (c.dayFile) run.course.file("01._Uvod/CONFIG.TXT", c.day);
    else run.course.dir("01._Uvod");
    Stav& s = stav();
    s.AdresarProgramu = run.course.root();
    // The level is the index into AdresarUrovne, so both must use 2 for the day's file to be
    // found.
    s.Uroven = 2;
    s.AdresarUrovne[2] = "01._Uvod";
    s.LekciaOtvorena = c.dayOpen;
    s.ZobrazitSpravu = !c.shown; // the lookup must set it either way
    EXPECT_EQ(NacitajText(c.key, c.def), c.text);
    EXPECT_EQ(s.ZobrazitSpravu, c.shown);
}

// The leading blank is deliberate: the expected text lacks it, which shows that defaults are
// trimmed like file entries.
const QString kDef = QStringLiteral(" Chcete uložiť memo?");

// Emptiness is judged before trimming: "1*NAME*   " yields an empty text, while "0*NAME*" yields
// the default yet still silences. An empty day entry passes the search on to the program's file,
// whose result then decides the flag: day "0*NAME*" with program "1*NAME*Program" gives "Program"
// and true. Without a program file the day's 0 stands. In "**NAME*Hviezda" the first two stars
// enclose an empty key, so the rest, star included, is text. With 255 characters before its first
// star, a line is skipped and the next match is used.
INSTANTIATE_TEST_SUITE_P(
    Texty, CaptionLookup,
    ::testing::Values(
        LookupCase{"no_file", {}, false, {}, false, false, "SAVE MEMO?", kDef, "Chcete uložiť memo?", true},
        LookupCase{"empty_file", {}, true, {}, false, false, "SAVE MEMO?", kDef, "Chcete uložiť memo?", true},
        LookupCase{"first_entry_wins", {"1*END*Prvý", "0*END*Druhý"}, true, {}, false, false, "END", "x", "Prvý", true},
        LookupCase{"zero_flag_silences", {"0*END* Ticho "}, true, {}, false, false, "END", "x", "Ticho", false},
        LookupCase{"key_with_trailing_blank_does_not_match", {"1*END *Nie"}, true, {}, false, false, "END", "Default", "Default", true},
        LookupCase{"star_in_text_kept", {"1*NAME*A*B*C"}, true, {}, false, false, "NAME", "x", "A*B*C", true},
        LookupCase{"line_starting_with_star", {"*NAME*Hviezda"}, true, {}, false, false, "NAME", "x", "Hviezda", true},
        LookupCase{"star_flag_line", {"**NAME*Hviezda"}, true, {}, false, false, "", "x", "NAME*Hviezda", true},
        LookupCase{"blank_only_entry_is_empty", {"1*NAME*   "}, true, {}, false, false, "NAME", "Default", "", true},
        LookupCase{"empty_entry_gives_default", {"0*NAME*"}, true, {}, false, false, "NAME", "Default", "Default", false},
        LookupCase{"case_counts_in_keys", {"1*end*malé"}, true, {}, false, false, "END", "Default", "Default", true},
        LookupCase{"line_without_second_star", {"1*END", "1*END*ok"}, true, {}, false, false, "END", "x", "ok", true},
        LookupCase{"first_star_beyond_255", {QString(255, u'x') + "*END*far", "1*END*near"}, true, {}, false, false, "END", "x", "near", true},
        LookupCase{"day_file_wins", {"1*NAME*Program"}, true, {"0*NAME*Deň"}, true, true, "NAME", "x", "Deň", false},
        LookupCase{"day_empty_entry_falls_back", {"1*NAME*Program"}, true, {"0*NAME*"}, true, true, "NAME", "x", "Program", true},
        LookupCase{"day_empty_entry_program_without_key", {"1*OTHER*y"}, true, {"0*NAME*"}, true, true, "NAME", "Def", "Def", true},
        LookupCase{"day_empty_entry_no_program_file", {}, false, {"0*NAME*"}, true, true, "NAME", "Def", "Def", false},
        LookupCase{"day_file_ignored_while_no_day_open", {"1*NAME*Program"}, true, {"1*NAME*Deň"}, true, false, "NAME", "x", "Program", true},
        LookupCase{"day_without_file", {"0*NAME*Program"}, true, {}, false, true, "NAME", "x", "Program", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Rewriting the file between two calls with the same key would expose a cached result.
TEST(CaptionLookupFile, EveryLookupReadsTheFileAgain) {
    test::ShellRun run;
    stav().AdresarProgramu = run.course.root();
    run.course.file("CONFIG.TXT", {"1*NAME*Prvý"});
    EXPECT_EQ(NacitajText("NAME", "x"), "Prvý");
    run.course.file("CONFIG.TXT", {"1*NAME*Druhý"});
    EXPECT_EQ(NacitajText("NAME", "x"), "Druhý");
}

// The lower-case file name must be found too, although the other tests write it in capitals.
TEST(CaptionLookupFile, BeforeTheProgramFolderIsSetTheCurrentFolderIsRead) {
    test::ShellRun run;
    run.course.file("config.txt", {"1*NAME*Tu"});
    EXPECT_TRUE(stav().AdresarProgramu.isEmpty());
    EXPECT_EQ(NacitajText("NAME", "x"), "Tu");
}

TEST(CaptionLookupFile, AnUnreadableCaptionFileFailsWithTheFileError) {
    if (::geteuid() == 0) {
        // Root reads any file; a folder in the file's place cannot be read either.
        test::ShellRun run;
        stav().AdresarProgramu = run.course.root();
        // Creates a folder named CONFIG.TXT where the day's file would be, so the lookup must go
        // on to the program's entry.
        run.course.dir("01._Uvod/CONFIG.TXT");
        stav().LekciaOtvorena = true;
        stav().Uroven = 2;
        stav().AdresarUrovne[2] = "01._Uvod";
        run.course.file("CONFIG.TXT", {"1*NAME*ok"});
        // A folder is no caption file: passed over like a missing one.
        EXPECT_EQ(NacitajText("NAME", "x"), "ok");
        // Leaves the test here, so the permission check below never runs as root; a failed
        // expectation above still counts.
        GTEST_SKIP() << "permission bits do not stop root from reading";
    }
    test::ShellRun run;
    stav().AdresarProgramu = run.course.root();
    run.course.file("CONFIG.TXT", {"1*NAME*ok"});
    // Clears every permission bit: the file exists but cannot be opened, which must throw and not
    // quietly return the default "x".
    QFile::setPermissions(run.course.path("CONFIG.TXT"), QFileDevice::Permissions());
    EXPECT_THROW(NacitajText("NAME", "x"), FileError);
}

} // namespace
