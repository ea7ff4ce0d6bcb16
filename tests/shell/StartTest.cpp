/*
 * Starts the shell on small fixture courses and checks what start-up leaves behind and how a run
 * ends. A test first writes CONFIG.TXT, environment variables or the simulated name service's
 * answer, because start() reads them; then it looks at the main window, the shared state from
 * stav() and the recorded boxes. Start-up writes a snapshot of the configured window into the
 * working folder. Its presence serves as the sign that start-up got that far, further windows are
 * built from it, and ending the run deletes it.
 */
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "shell/Texty.h"
#include "tests/shell/ShellHarness.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tarnok;
using test::ShellRun;

// A screen 1024 wide gets scale 12 and a fixed window of 1000 by 700 at 10,10; the next test
// covers the widths that get scale 10.
TEST(StartUp, GeometryAtScale12OnA1024PixelScreen) {
    ShellRun run(1024, 768);
    TForm1& f = run.start();
    const Stav& s = stav();
    EXPECT_EQ(s.Mierka, 12);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{s.OknoVlavo, s.OknoHore, s.OknoSirka, s.OknoVyska}), (std::array{10, 10, 1000, 700}));
    EXPECT_EQ((std::array{f.Left(), f.Top(), f.Width(), f.Height()}), (std::array{10, 10, 1000, 700}));
    EXPECT_EQ(f.Label1->Top(), 48);
    EXPECT_EQ(f.Label1->Height(), 155);
    EXPECT_EQ(f.Label6->Top(), 24);
    EXPECT_EQ(f.ComboBox1->Top(), 550);
    EXPECT_EQ(f.ComboBox2->Top(), 550);
    EXPECT_EQ(f.Ako->Left(), 808) << "the guide button stays at scale 12";
    EXPECT_EQ(f.Image1->Top(), 20);
    EXPECT_EQ(f.Image1->Width(), 804 - 84);
    EXPECT_EQ(f.font().Size(), 10);
}

// At scale 10 the window follows the screen, 10 narrower and 40 lower, and only the picture grows
// with it. On 800x600 the window is 790 by 560 and the picture 590 by 370; on 1280x1024 they are
// 1270 by 984 and 1070 by 794. The labels, lists and guide button stand at the same place on both.
TEST(StartUp, GeometryAtScale10FollowsTheScreen) {
    for (auto [w, h] : {std::pair{800, 600}, std::pair{1280, 1024}}) {
        ShellRun run(w, h);
        TForm1& f = run.start();
        const Stav& s = stav();
        EXPECT_EQ(s.Mierka, 10);
        EXPECT_EQ((std::array{f.Left(), f.Top(), f.Width(), f.Height()}), (std::array{5, 5, w - 10, h - 40})) << w;
        EXPECT_EQ(f.Label1->Top(), 50);
        EXPECT_EQ(f.Label1->Height(), 180);
        EXPECT_EQ(f.ComboBox1->Top(), 440);
        EXPECT_EQ(f.Ako->Left(), 620);
        EXPECT_EQ(f.Ako->Top(), 3);
        EXPECT_EQ(f.Image1->Top(), 100);
        EXPECT_EQ(f.Image1->Height(), h - 40 - 190);
        EXPECT_EQ(f.Image1->Width(), w - 10 - 200);
    }
}

TEST(StartUp, CaptionsComeFromTheCaptionFileAndTheLinkListIsHidden) {
    ShellRun run;
    // Each line is flag*key*text. The flag 0 on MENU END would silence a message but does not stop
    // a caption, and the blanks around the NAME text are cut off.
    run.course.file("CONFIG.TXT", {"1*BUTTON NOTES*Zápisky", "0*MENU END*Skonči", "1*COLOR TITLE*255",
                                   "1*NAME* Slnečná sústava "});
    TForm1& f = run.start();
    EXPECT_EQ(f.Button1->Caption(), "Zápisky");
    EXPECT_EQ(f.Koniec1->Caption(), "Skonči") << "captions ignore the silencing flag";
    EXPECT_EQ(f.Label1->Caption(), "Slnečná sústava");
    // The one COLOR TITLE entry colours both the title and the subtitle.
    EXPECT_EQ(f.Label1->font().FontColor, 255);
    EXPECT_EQ(f.Label6->font().FontColor, 255);
    EXPECT_EQ(f.Label6->Caption(), instalacia::kPodnazov);
    EXPECT_EQ(f.Caption(), instalacia::kNazov);
    EXPECT_EQ(f.SpeedButton2->Caption(), "Koniec");
    EXPECT_EQ(f.SpeedButton2->Width(), 75);
    EXPECT_FALSE(f.Label2->Visible());
    EXPECT_FALSE(f.ComboBox1->Visible());
    EXPECT_FALSE(f.Koprovanie1->Enabled());
    EXPECT_FALSE(f.SpeedButton1->Visible());
    EXPECT_EQ(stav().Uroven, 1);
    EXPECT_TRUE(stav().ChranitHeslom);
    EXPECT_EQ(stav().AdresarProgramu, run.course.root());
    // No entry sets the two trim lengths here, so these are their defaults.
    EXPECT_EQ(stav().OrezVelky, 25);
    EXPECT_EQ(stav().OrezMaly, 26);
}

// The first argument is the page's file, the second the day number, and the rest are joined, each
// with a blank before it. So "Slnko", "a", "Mesiac" give " Slnko a Mesiac" with a leading blank,
// and no further words give an empty title.
TEST(StartUp, SearchModeTakesTheCommandLine) {
    struct Case {
        QStringList args;
        int day;
        QString title;
    } cases[] = {
        {{"/x/01._Uvod/a.txt", "7"}, 7, ""},
        {{"/x/01._Uvod/a.txt", "3", "Slnko", "a", "Mesiac"}, 3, " Slnko a Mesiac"},
    };
    for (const Case& c : cases) {
        ShellRun run;
        TForm1& f = run.start(c.args);
        EXPECT_EQ(stav().ParameterSubor, c.args[0]);
        EXPECT_EQ(stav().CisloDna, c.day);
        EXPECT_EQ(stav().NadpisStrany, c.title);
        EXPECT_EQ(f.SpeedButton2->Caption(), "Koniec vyhľadávania");
        EXPECT_EQ(f.SpeedButton2->Width(), 200);
        EXPECT_EQ(f.Caption(), "Vyhľadávacie okno");
        // Search mode writes its snapshot under a name of its own, so it does not touch the
        // temp.dfm of a normal run in the same working folder.
        EXPECT_TRUE(QFile::exists(run.work("tempP.dfm")));
        EXPECT_FALSE(QFile::exists(run.work("temp.dfm")));
        // The page of argument 1 does not exist.
        EXPECT_TRUE(f.PripravaZlyhala);
        EXPECT_EQ(run.boxTexts().back(), "Neexistuje " + c.args[0]);
    }
}

// The paths are functions because the folders they name exist only once the row's ShellRun has
// been made.
struct FolderCase {
    const char* name;
    std::function<QString(const ShellRun&)> pathTemp; // "PATH TEMP" entry, empty: none
    std::function<void(ShellRun&)> env;
    std::function<QString(const ShellRun&)> expected;
};

// The rows fix the order of choice: the PATH TEMP entry, then USERPROFILE, then TEMP, and last
// .tarnok below HOME. An entry whose folder cannot be made goes straight to HOME: in the row with
// the missing parent USERPROFILE is still set by the harness, yet it is not used.
TEST(StartUp, WorkingFolderChoice) {
    const FolderCase cases[] = {
        {"path temp without final separator", [](const ShellRun& r) { return r.course.path("tmp1"); },
         [](ShellRun& r) { r.course.dir("tmp1"); }, [](const ShellRun& r) { return r.course.path("tmp1/"); }},
        {"path temp with final separator", [](const ShellRun& r) { return r.course.path("tmp1/"); },
         [](ShellRun& r) { r.course.dir("tmp1"); }, [](const ShellRun& r) { return r.course.path("tmp1/"); }},
        {"path temp created", [](const ShellRun& r) { return r.course.path("novy"); }, [](ShellRun&) {},
         [](const ShellRun& r) { return r.course.path("novy/"); }},
        {"path temp with missing parent falls back", [](const ShellRun& r) { return r.course.path("no/such"); },
         [](ShellRun& r) { r.setEnv("HOME", r.course.path("home")); r.course.dir("home"); },
         [](const ShellRun& r) { return r.course.path("home/.tarnok/"); }},
        {"userprofile", [](const ShellRun&) { return QString(); }, [](ShellRun&) {},
         [](const ShellRun& r) { return r.work(); }},
        {"overlong value skipped", [](const ShellRun&) { return QString(); },
         [](ShellRun& r) {
             // The slash and 999 letters make 1000 characters, which is too long to be taken, so
             // the choice moves on to TEMP.
             r.setEnv("USERPROFILE", "/" + QString(999, u'x'));
             r.setEnv("TEMP", r.course.path("t2"));
             r.course.dir("t2");
         },
         [](const ShellRun& r) { return r.course.path("t2/"); }},
        {"no variable at all", [](const ShellRun&) { return QString(); },
         [](ShellRun& r) { r.unsetEnv("USERPROFILE"); r.setEnv("HOME", r.course.path("h")); r.course.dir("h"); },
         [](const ShellRun& r) { return r.course.path("h/.tarnok/"); }},
    };
    for (const FolderCase& c : cases) {
        ShellRun run;
        const QString pt = c.pathTemp(run);
        if (!pt.isEmpty()) run.course.file("CONFIG.TXT", {"1*PATH TEMP*" + pt});
        // Config and environment must both be in place before start(), which makes the choice
        // once.
        c.env(run);
        run.start();
        EXPECT_EQ(stav().PracovnyAdresar, c.expected(run)) << c.name;
        // The snapshot shows that the chosen folder is really written to, not just named in the
        // state.
        EXPECT_TRUE(QFile::exists(c.expected(run) + "temp.dfm")) << c.name;
    }
}

TEST(StartUp, EnvironmentValueEndingInTheSeparatorEndsInTwo) {
    ShellRun run;
    // work() without a name already ends in "/", and start-up adds another to an environment value
    // without looking at its end. A PATH TEMP entry is treated differently: there a final
    // separator is not doubled.
    run.setEnv("USERPROFILE", run.work());
    run.start();
    EXPECT_EQ(stav().PracovnyAdresar, run.work() + "/");
}

// start() returns the window even when start-up fails. The failure shows in SpustenieZlyhalo and
// in the application being terminated, so a caller has to check these before using the window.
TEST(StartUp, MissingWorkingFolderShowsTheMessageAndEnds) {
    ShellRun run;
    run.course.file("CONFIG.TXT", {"1*PATH TEMP*" + run.course.path("no/such")});
    // Neither the folder nor the fallback can be made.
    run.setEnv("HOME", run.course.path("missing-home"));
    TForm1& f = run.start();
    EXPECT_EQ(run.boxTexts().back(), "Neexistuje pracovný adresár");
    EXPECT_TRUE(ui::app().terminated());
    EXPECT_TRUE(f.SpustenieZlyhalo);
    EXPECT_FALSE(QFile::exists(run.course.path("no/such/temp.dfm")));
}

TEST(StartUp, AFailedStepShowsItsErrorAndEndsTheRun) {
    ShellRun run;
    // The entry must be a number; the word makes the conversion fail in the middle of start-up.
    run.course.file("CONFIG.TXT", {"1*TRIM BUTTON LARGE TEXT*dvadsať"});
    TForm1& f = run.start();
    // Exactly one box: the run stops at the error, so neither of the network messages that an
    // unsilenced start shows gets its turn. For the same reason no snapshot is written.
    ASSERT_EQ(run.boxes().shown.size(), 1u);
    EXPECT_EQ(run.boxes().shown[0].kind, ui::BoxKind::Error);
    EXPECT_EQ(run.boxes().shown[0].text, "'dvadsať' is not a valid integer value.");
    EXPECT_TRUE(f.SpustenieZlyhalo);
    EXPECT_TRUE(ui::app().terminated());
    EXPECT_FALSE(QFile::exists(run.work("temp.dfm")));
}

// Two keys are at work: IP silences the message with the address, IP NONE the one about the
// missing network. Silencing one still needs the lookup, since only its result tells which message
// is due; with both silenced the lookup is skipped, hence the count of 0.
TEST(StartUp, AddressMessage) {
    struct Case {
        QStringList config;
        std::optional<QString> address;
        QStringList boxes;
        int lookups;
    } cases[] = {
        {{}, QString("10.1.2.3"), {"IP adresa počítača 10.1.2.3"}, 1},
        {{}, std::nullopt, {"Počítač nie je zapojený v sieti"}, 1},
        {{"0*IP*x"}, QString("10.1.2.3"), {}, 1},
        {{"0*IP*x"}, std::nullopt, {"Počítač nie je zapojený v sieti"}, 1},
        {{"0*IP NONE*y"}, QString("10.1.2.3"), {"IP adresa počítača 10.1.2.3"}, 1},
        // Nothing could show: the name service is not asked.
        {{"0*IP*x", "0*IP NONE*y"}, std::nullopt, {}, 0},
        {{"0*IP*x", "0*IP NONE*y"}, QString("10.1.2.3"), {}, 0},
    };
    for (const Case& c : cases) {
        ShellRun run;
        if (!c.config.isEmpty()) run.course.file("CONFIG.TXT", c.config);
        run.launches().address = c.address;
        run.start();
        EXPECT_EQ(run.boxTexts(), c.boxes) << c.config.join(u' ').toStdString();
        EXPECT_EQ(run.launches().addressLookups, c.lookups) << c.config.join(u' ').toStdString();
    }
}

// A name server that never answers holds the start for the bound only, and counts as no record.
TEST(StartUp, AnAddressLookupThatNeverAnswersEndsAtTheBound) {
    // The first two rows have to wait, because a message could still depend on the answer. The
    // last has both messages silenced and so never asks.
    struct Case {
        QStringList config;
        QStringList boxes;
        int lookups;
        bool waits;
    } cases[] = {
        {{}, {"Počítač nie je zapojený v sieti"}, 1, true},
        {{"0*IP NONE*y"}, {}, 1, true},
        {{"0*IP*x", "0*IP NONE*y"}, {}, 0, false},
    };
    for (const Case& c : cases) {
        ShellRun run;
        if (!c.config.isEmpty()) run.course.file("CONFIG.TXT", c.config);
        run.launches().addressNeverAnswers = true;
        // The clock covers the whole start, not the lookup alone. The upper limit is therefore
        // generous, and the lower one sits just under 2000 ms to allow for timer inaccuracy.
        QElapsedTimer t;
        t.start();
        TForm1& f = run.start();
        const qint64 ms = t.elapsed();
        EXPECT_EQ(run.boxTexts(), c.boxes) << c.config.join(u' ').toStdString();
        EXPECT_EQ(run.launches().addressLookups, c.lookups) << c.config.join(u' ').toStdString();
        EXPECT_LT(ms, 5000) << c.config.join(u' ').toStdString();
        if (c.waits) {
            EXPECT_GE(ms, 1900) << "about 2 s are given to the name service";
        }
        // Running into the bound is no start-up failure.
        EXPECT_FALSE(f.SpustenieZlyhalo);
        EXPECT_TRUE(QFile::exists(run.work("temp.dfm"))) << "the start goes on after the lookup";
    }
}

TEST(StartUp, SnapshotGivesAnIdenticalWiredLevelWindowAndTheExitDeletesIt) {
    ShellRun run;
    TForm1& f = run.start();
    ASSERT_TRUE(QFile::exists(run.work("temp.dfm")));
    // A level window is built from the snapshot file alone, so whatever start-up set on the main
    // window must have been written into it.
    auto level = TForm1::zoSnimky(run.work("temp.dfm"));
    // Every control, caption and binding of the configured main window, with the back
    // button that the main window hides after writing it.
    EXPECT_TRUE(level->SpeedButton1->Visible());
    EXPECT_FALSE(f.SpeedButton1->Visible());
    // The back button is the one intended difference; with it hidden, the saved forms of both
    // windows must match completely.
    level->SpeedButton1->Hide();
    EXPECT_EQ(QJsonDocument(level->save()).toJson(), QJsonDocument(f.save()).toJson());
    // Handlers are stored by name, so these checks show that the new window's events are bound
    // again after loading.
    EXPECT_EQ(level->SpeedButton2->handlerFor("OnClick"), "SpeedButton2Click");
    EXPECT_EQ(level->handlerFor("OnClose"), "FormClose");
    EXPECT_EQ(level->Koniec1->handlerFor("OnClick"), "Koniec1Click");

    // The answer must be queued before the click, which shows the question at once.
    run.answerYes();
    level->Koniec1->Click();
    EXPECT_EQ(run.boxTexts().back(), "Chcete ukončiť program ?");
    EXPECT_TRUE(ui::app().terminated());
    EXPECT_FALSE(QFile::exists(run.work("temp.dfm")));
}

// Answering No must leave the snapshot in place, since the run goes on and later level windows are
// built from it.
TEST(Exit, EndButtonAsksAndNoKeepsTheRunGoing) {
    ShellRun run;
    TForm1& f = run.start();
    run.answerNo();
    f.SpeedButton2->Click();
    EXPECT_FALSE(ui::app().terminated());
    EXPECT_TRUE(QFile::exists(run.work("temp.dfm")));
    run.answerYes();
    f.SpeedButton2->Click();
    EXPECT_TRUE(ui::app().terminated());
}

TEST(Exit, SilencedQuestionEndsAtOnceAndSearchModeAsksItsOwnQuestion) {
    {
        ShellRun run;
        // A silenced END question counts as Yes, whereas the silenced question about a missing
        // sub-page counts as No. IP NONE is silenced as well, so that the list of boxes can be
        // empty for the whole run, start-up included.
        run.course.file("CONFIG.TXT", {"0*END*x", "0*IP NONE*"});
        TForm1& f = run.start();
        f.SpeedButton2->Click();
        EXPECT_TRUE(run.boxTexts().isEmpty());
        EXPECT_TRUE(ui::app().terminated());
    }
    {
        ShellRun run;
        // The page named by the first argument exists here, so search mode starts without the
        // message about a missing file.
        run.course.file("a.txt", {"<a>"});
        TForm1& f = run.start({run.course.path("a.txt"), "1"});
        run.answerNo();
        f.SpeedButton2->Click();
        EXPECT_EQ(run.boxTexts().back(), "Zavrieť vyhľadávacie okno ?");
        // Each queued answer serves one question, so the second click needs its own.
        run.answerNo();
        f.Koniec1->Click();
        EXPECT_EQ(run.boxTexts().back(), "Chcete ukončiť program ?") << "the menu item asks END in search mode too";
    }
}

// The levels are put together by hand from the snapshot instead of through clicks: windows at 1 to
// 3, with the current level set to 4, where no window is entered.
TEST(Exit, EndingFromADeepLevelShowsTheLowerWindowsWithoutRebuilding) {
    ShellRun run;
    TForm1& f = run.start();
    auto l2 = TForm1::zoSnimky(run.work("temp.dfm"));
    auto l3 = TForm1::zoSnimky(run.work("temp.dfm"));
    Stav& s = stav();
    // The state holds plain pointers; the windows of levels 2 and 3 stay owned by this test.
    s.OknoUrovne[1] = &f;
    s.OknoUrovne[2] = l2.get();
    s.OknoUrovne[3] = l3.get();
    s.Uroven = 4;
    UkonciProgram();
    // Ending steps down through the levels to 1 and marks each lower one as already shown.
    EXPECT_EQ(s.Uroven, 1);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(s.UrovenZobrazena[k]) << k;
    EXPECT_TRUE(l2->Visible());
    EXPECT_TRUE(l3->Visible());
    EXPECT_TRUE(ui::app().terminated());
}

// The folder is kept without a final separator, whether or not the entry has one, and backslashes
// become slashes: "C:\LOTUS\" is stored as "C:/LOTUS". Without an entry the program folder is
// used, and chopped(1) takes off its separator.
TEST(StartUp, PlayerFolderChoice) {
    struct Case {
        QStringList config;
        std::function<QString(const ShellRun&)> expected;
    } cases[] = {
        {{}, [](const ShellRun& r) { return r.course.root().chopped(1); }},
        {{"1*PATH LOTUS*/opt/lotus/"}, [](const ShellRun&) { return QString("/opt/lotus"); }},
        {{"1*PATH LOTUS*/opt/lotus"}, [](const ShellRun&) { return QString("/opt/lotus"); }},
        {{"1*PATH LOTUS*C:\\LOTUS\\"}, [](const ShellRun&) { return QString("C:/LOTUS"); }},
        // Blanks only: an empty text, so the program folder (without its final separator).
        {{"1*PATH LOTUS*   "}, [](const ShellRun& r) { return r.course.root().chopped(1); }},
    };
    for (const Case& c : cases) {
        ShellRun run;
        if (!c.config.isEmpty()) run.course.file("CONFIG.TXT", c.config);
        run.start();
        EXPECT_EQ(stav().AdresarPrehravaca, c.expected(run)) << c.config.join("").toStdString();
    }
}
