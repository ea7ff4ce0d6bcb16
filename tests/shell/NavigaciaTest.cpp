/*
 * Opens day pages, sub-pages and search windows in a test shell and checks what is left after
 * going in, coming back, failing or ending. A test lays out a course, starts the first window and
 * clicks a button; the window this opens runs modally inside Click, and the callback given to
 * onModal beforehand acts in it and closes it. Nested callbacks therefore mirror nested windows,
 * and code after a Click sees the state after the return. That state is shared through stav(),
 * with its level number and window table, and through the level file and the window snapshot in
 * the work folder.
 */
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "tests/shell/ShellHarness.h"
#include "tests/shell/ZakazZapisu.h"

#include <QDir>
#include <QFile>
#include <QPoint>
#include <QWidget>
#include <vector>
#include <gtest/gtest.h>

using namespace tarnok;
using test::ShellRun;

namespace {

// Starts the shell without arguments and shows the home page. The search tests below call start
// with arguments instead, since there the first window is a content page.
TForm1& domov(ShellRun& run) {
    TForm1& f = run.start();
    ui::app().showMain(f);
    return f;
}

// Valid only while a window stands at that level: the entry is null when the opening failed, and
// this does not check for it.
TForm1& okno(int uroven) { return *stav().OknoUrovne[uroven]; }

// The raw bytes of the level file. It holds nothing but the level as text, with no line end, so it
// can be compared directly with "2".
QByteArray level(ShellRun& run) { return test::readRaw(run.work("Okna")); }

} // namespace

// The folder name goes through the button's caption and back. "01._Uvod" is shown as "  1. Uvod",
// and with blanks turned into underscores level 1 gets "__1._Uvod", while level 2 keeps the real
// folder name. "12._Internet" has no leading zero and is the same at both levels.
TEST(DayOpening, NumberAndFoldersFromTheCaption) {
    struct Case {
        const char* folder;
        int day;
        const char* level1;
    } cases[] = {{"01._Uvod", 1, "__1._Uvod"}, {"12._Internet", 12, "12._Internet"}, {"7._Sedem", 7, "7._Sedem"}};
    // Each case gets a shell and a course of its own, so the day number and folders of one cannot
    // pass for those of the next.
    for (const Case& c : cases) {
        ShellRun run;
        run.course.file(QString(c.folder) + "/Obsah.txt", {"<Ahoj>"});
        TForm1& f = domov(run);
        Button* b = stav().TlacidlaDni.back();
        ASSERT_NE(b, nullptr);
        // Checked while the day is open: the level is already 2, the lesson counts as open and the
        // home page is hidden.
        run.onModal([&](ui::Form& w) {
            EXPECT_EQ(stav().Uroven, 2);
            EXPECT_EQ(w.Name(), "Form2");
            EXPECT_FALSE(f.Visible()) << "the window below is hidden";
            EXPECT_TRUE(stav().LekciaOtvorena);
            okno(2).SpeedButton1->Click();
        });
        b->Click();
        // The day number and both folders keep their values after the return; the level and
        // LekciaOtvorena are what go back.
        EXPECT_EQ(stav().CisloDna, c.day) << c.folder;
        EXPECT_EQ(stav().AdresarUrovne[1], c.level1);
        EXPECT_EQ(stav().AdresarUrovne[2], c.folder);
        EXPECT_EQ(stav().Uroven, 1);
        EXPECT_FALSE(stav().LekciaOtvorena) << "back at the home page the day is closed";
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(level(run), QByteArray("1"));
    }
}

// The day number is read from the first two characters, so "obrazky" fails on 'ob'. The error
// comes before any window is opened, hence no callback is registered and the level stays 1.
TEST(DayOpening, AFolderWithoutADayNumberOpensNothing) {
    ShellRun run;
    run.course.file("obrazky/Obsah.txt", {"<x>"});
    domov(run);
    test::dayButton("obrazky")->Click();
    ASSERT_FALSE(run.boxTexts().isEmpty());
    EXPECT_EQ(run.boxTexts().back(), "'ob' is not a valid integer value.");
    EXPECT_EQ(stav().Uroven, 1);
}

// The folder has Obsah.bak and no Obsah.txt. Opening the day must put the backup in place under
// the .txt name, so afterwards the .txt exists and the .bak is gone.
TEST(DayOpening, TheBackupIsRestored) {
    ShellRun run;
    run.course.file("01._Uvod/Obsah.bak", {"<Záloha>"});
    domov(run);
    run.onModal([&](ui::Form&) {
        EXPECT_EQ(okno(2).Memo1->Lines(), QStringList({"Záloha"}));
        okno(2).SpeedButton1->Click();
    });
    test::dayButton("  1. Uvod")->Click();
    EXPECT_TRUE(QFile::exists(run.course.path("01._Uvod/Obsah.txt")));
    EXPECT_FALSE(QFile::exists(run.course.path("01._Uvod/Obsah.bak")));
}

// The 0 in front of TEXT1 normally silences a message. Here its text must appear all the same,
// followed by the file name, because the backup cannot be restored.
TEST(DayOpening, UnwritableProgramFolderShowsTheWarningEvenWhenSilenced) {
    ShellRun run;
    run.course.file("CONFIG.TXT", {"0*TEXT1*Chýba súbor"});
    run.course.file("01._Uvod/Obsah.bak", {"<Záloha>"});
    domov(run);
    // Locked after the home page is up, so that only the opening of the day meets the unwritable
    // folder.
    test::ZakazZapisu zakaz(run.course.root()); // the write probe cannot create its file
    if (!zakaz.active()) GTEST_SKIP() << "the program folder cannot be made unwritable here";
    test::dayButton("  1. Uvod")->Click();
    EXPECT_EQ(run.boxTexts().back(), "Chýba súbor Obsah.txt");
    EXPECT_EQ(stav().Uroven, 1);
    // The backup must survive the failed attempt, as it is the one copy of the day's content.
    EXPECT_TRUE(QFile::exists(run.course.path("01._Uvod/Obsah.bak")));
}

// The 0 in front of DEFAULT CONTENT silences the question about the missing file. No answer is
// prepared and no box may appear; the click simply leaves the home page as it was.
TEST(DayOpening, MissingFileWithSilencedDefaultContentDoesNothing) {
    ShellRun run;
    run.course.file("CONFIG.TXT", {"0*DEFAULT CONTENT*Obsah.txt"});
    run.course.dir("01._Uvod");
    domov(run);
    test::dayButton("  1. Uvod")->Click();
    EXPECT_TRUE(run.newBoxes().isEmpty());
    EXPECT_EQ(stav().Uroven, 1);
}

TEST(DayOpening, MissingFileQuestionAnsweredNo) {
    ShellRun run;
    run.course.dir("01._Uvod");
    domov(run);
    // Prepared before the click, because the question is asked while Click is still running.
    run.answerNo();
    test::dayButton("  1. Uvod")->Click();
    EXPECT_EQ(run.boxTexts().back(), "Neexistuje Obsah.txt\rChcete ho teraz vytvoriť ?");
    EXPECT_EQ(stav().Uroven, 1);
}

// Where the windows stand on screen (outer corner, frame included): ten visits to a sub-page
// leave the day page where the user put it, each sub-page opens right over it, and a sub-page
// the user moved brings the day page back where it was left.
TEST(Navigation, InAndBackTenTimesLeavesTheDayPageWhereTheUserPutIt) {
    ShellRun run;
    run.course.file("01._Uvod/Obsah.txt", {"<Deň>", "[Slnko] Slnko.txt"});
    run.course.file("01._Uvod/Slnko.txt", {"<Slnko>"});
    domov(run);
    const QPoint miesto(140, 60);
    std::vector<QPoint> den, podstranka;
    run.onModal([&](ui::Form& w2) {
        // window() is the real top-level widget. Moving it directly, as a drag does, leaves the
        // form to find out the new place by itself.
        w2.window()->move(miesto); // dragged there by the user
        for (int i = 0; i < 10; ++i) {
            // Registered anew in each round, ahead of the click that opens the next sub-page.
            run.onModal([&](ui::Form& w3) {
                podstranka.push_back(w3.window()->pos());
                okno(3).SpeedButton1->Click();
            });
            test::pictureButton(2, "Slnko")->Click();
            // Read after Click has returned, so the sub-page is closed and the day page is on
            // screen again.
            den.push_back(w2.window()->pos());
        }
        run.onModal([&](ui::Form& w3) {
            w3.window()->move(300, 20);
            okno(3).SpeedButton1->Click();
        });
        test::pictureButton(2, "Slnko")->Click();
        EXPECT_EQ(w2.window()->pos(), QPoint(300, 20)) << "the day page reappears where the sub-page was left";
        // The form's own Left and Top must agree with the Qt position, since the next window is
        // placed from them.
        EXPECT_EQ(QPoint(w2.Left(), w2.Top()), QPoint(300, 20));
        okno(2).SpeedButton1->Click();
    });
    test::dayButton("  1. Uvod")->Click();
    // A single visit could hide a small shift, such as the width of a frame. Over ten visits it
    // would add up, and each recorded place must equal the first.
    EXPECT_EQ(den, std::vector<QPoint>(10, miesto));
    EXPECT_EQ(podstranka, std::vector<QPoint>(10, miesto));
}

// The level file is read in every window on the way down and after every return, which gives 2, 3,
// 4 and then 3, 2, 1.
TEST(Navigation, ThreeLevelsDownAndBackWithPositionsAndLevelFile) {
    ShellRun run;
    run.course.file("01._Uvod/Obsah.txt", {"<Deň>", "[Slnko] Slnko.txt"});
    run.course.file("01._Uvod/Slnko.txt", {"<Slnko>", "[Svetlo] Svetlo.txt"});
    run.course.file("01._Uvod/Svetlo.txt", {"<Svetlo>"});
    domov(run);
    QList<QByteArray> levels;
    run.onModal([&](ui::Form&) {
        levels << level(run);
        run.onModal([&](ui::Form& w3) {
            levels << level(run);
            EXPECT_EQ(w3.Name(), "Form3");
            EXPECT_EQ(w3.Left(), okno(2).Left()) << "from level 3 on a window opens where the one below is";
            run.onModal([&](ui::Form& w4) {
                levels << level(run);
                // The title grows by one part per level: the day's caption, then the names of the
                // pictures clicked, joined by " - ".
                EXPECT_EQ(okno(4).Label1->Caption(), "1. Uvod - Slnko - Svetlo");
                // The values differ from where the window opened, so finding them on the level 3
                // window below proves that they were handed down.
                w4.setLeft(123);
                w4.setTop(77);
                okno(4).SpeedButton1->Click();
            });
            test::pictureButton(3, "Svetlo")->Click();
            levels << level(run);
            EXPECT_EQ(okno(3).Left(), 123) << "the window below reappears where the user left this one";
            EXPECT_EQ(okno(3).Top(), 77);
            EXPECT_TRUE(okno(3).Visible());
            okno(3).SpeedButton1->Click();
        });
        test::pictureButton(2, "Slnko")->Click();
        levels << level(run);
        okno(2).SpeedButton1->Click();
    });
    test::dayButton("  1. Uvod")->Click();
    levels << level(run);
    EXPECT_EQ(levels, QList<QByteArray>({"2", "3", "4", "3", "2", "1"}));
    EXPECT_EQ(stav().Uroven, 1);
    EXPECT_FALSE(stav().LekciaOtvorena);
}

// Unlike the back button SpeedButton1, the close box returns to level 1 without marking the lesson
// as closed. The test fixes this difference between the two ways out.
TEST(Navigation, TheCloseBoxAtLevel2LeavesTheDayOpen) {
    ShellRun run;
    run.course.file("01._Uvod/Obsah.txt", {"<Deň>"});
    domov(run);
    run.onModal([&](ui::Form& w) { w.userClose(); });
    test::dayButton("  1. Uvod")->Click();
    EXPECT_EQ(stav().Uroven, 1);
    EXPECT_TRUE(stav().LekciaOtvorena);
}

TEST(Navigation, ClosingTheMainWindowDeletesTheSnapshotButKeepsTheLevelFile) {
    ShellRun run;
    TForm1& f = domov(run);
    ASSERT_TRUE(QFile::exists(run.work("temp.dfm")));
    f.userClose();
    EXPECT_FALSE(QFile::exists(run.work("temp.dfm")));
    EXPECT_TRUE(QFile::exists(run.work("Okna")));
    EXPECT_TRUE(ui::app().terminated());
}

// Going back needs the level file. If it is gone, the day page must stay open with its level
// unchanged, and work again once the file has been restored.
TEST(Navigation, AMissingLevelFileRefusesTheClose) {
    ShellRun run;
    run.course.file("01._Uvod/Obsah.txt", {"<Deň>"});
    run.course.file("01._Uvod/CONFIG.TXT", {"1*END*Skončiť s dňom?"});
    domov(run);
    run.onModal([&](ui::Form& w) {
        QFile::remove(run.work("Okna"));
        okno(2).SpeedButton1->Click();
        EXPECT_TRUE(w.Visible()) << "the close is refused";
        EXPECT_EQ(stav().Uroven, 2);
        EXPECT_TRUE(run.boxTexts().back().startsWith("Cannot open file"));
        // The day is still open on screen: its own captions still count.
        EXPECT_TRUE(stav().LekciaOtvorena);
        // The end question takes its text from the day's CONFIG.TXT. Seeing "Skončiť s dňom?"
        // proves that the refused close did not switch the captions back to the program's. The
        // answer No keeps the run going.
        run.answerNo();
        okno(2).SpeedButton2->Click();
        EXPECT_EQ(run.boxTexts().back(), "Skončiť s dňom?");
        // Writes the level file again. Without it the second click would be refused like the first
        // and the modal page would not end.
        ZapisOkna();
        okno(2).SpeedButton1->Click();
    });
    test::dayButton("  1. Uvod")->Click();
    EXPECT_EQ(stav().Uroven, 1);
}

// Level windows are read from the snapshot temp.dfm. With it removed the day page cannot be built,
// so the level, the window table and the visible home page must be as before the click.
TEST(Navigation, AnUnreadableSnapshotLeavesTheHomePageOnScreen) {
    ShellRun run;
    run.course.file("01._Uvod/Obsah.txt", {"<Deň>"});
    TForm1& f = domov(run);
    QFile::remove(run.work("temp.dfm"));
    test::dayButton("  1. Uvod")->Click();
    EXPECT_TRUE(run.boxTexts().back().startsWith("Cannot open file"));
    EXPECT_EQ(stav().Uroven, 1);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(stav().OknoUrovne[2], nullptr);
}

TEST(Navigation, ABadTitleColourAfterHidingShowsTheWindowBelowAgain) {
    ShellRun run;
    run.course.file("01._Uvod/Obsah.txt", {"<Deň>"});
    TForm1& f = domov(run);
    // Written after the home page is up and still effective, because the day's configuration is
    // read when the day is opened.
    run.course.file("01._Uvod/CONFIG.TXT", {"1*COLOR TITLE*modrá"});
    test::dayButton("  1. Uvod")->Click();
    // The colour must be a number, so "modrá" raises a conversion error. By then the home page is
    // already hidden, and the recovery has to show it again.
    EXPECT_EQ(run.boxTexts().back(), "'modrá' is not a valid integer value.");
    EXPECT_EQ(stav().Uroven, 1);
    EXPECT_TRUE(f.Visible());
}

// After the Yes at level 3 neither callback clicks a back button: the level 2 page has to close by
// itself, or the outer Click would not return. The level is then 1 and the snapshot is deleted.
TEST(Navigation, EndingFromLevel3EndsEveryLevel) {
    ShellRun run;
    run.course.file("01._Uvod/Obsah.txt", {"<Deň>", "[Slnko] Slnko.txt"});
    run.course.file("01._Uvod/Slnko.txt", {"<Slnko>"});
    TForm1& f = domov(run);
    run.onModal([&](ui::Form&) {
        run.onModal([&](ui::Form&) {
            run.answerYes();
            okno(3).SpeedButton2->Click();
        });
        test::pictureButton(2, "Slnko")->Click();
    });
    test::dayButton("  1. Uvod")->Click();
    EXPECT_TRUE(ui::app().terminated());
    EXPECT_EQ(stav().Uroven, 1);
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(QFile::exists(run.work("temp.dfm")));
}

// A search instance gets the content file, "1" and a title as arguments. The path is split into
// file and folder for level 1, and the level is written to Okna2, so that the Okna file of a
// normal run is not created.
TEST(SearchInstance, FirstPageFromTheCommandLine) {
    ShellRun run;
    run.course.file("01._Uvod/Slnko.txt", {"<Slnko svieti>", "//http://slnko.sk"});
    TForm1& f = run.start({run.course.path("01._Uvod/Slnko.txt"), "1", "Slnko"});
    EXPECT_TRUE(f.Visible()) << "the first page shows the window at once";
    EXPECT_EQ(stav().SuborUrovne[1], "Slnko.txt");
    EXPECT_EQ(stav().AdresarUrovne[1], "01._Uvod");
    EXPECT_EQ(f.Label1->Caption(), " Slnko");
    EXPECT_EQ(f.Memo1->Lines(), QStringList({"Slnko svieti"}));
    EXPECT_EQ(f.ComboBox1->Items(), QStringList({"http://slnko.sk"}));
    EXPECT_EQ(test::readRaw(run.work("Okna2")), QByteArray("1"));
    EXPECT_FALSE(QFile::exists(run.work("Okna")));
}

// A sub-page of a search instance and back, then its end: every level window is read from
// the instance's own snapshot, and the files of the instance that started it stay untouched.
TEST(SearchInstance, ASubPageAndBackKeepToTheInstancesOwnFiles) {
    ShellRun run;
    run.course.file("01._Uvod/Slnko.txt", {"<Slnko svieti>", "[Svetlo] Svetlo.txt"});
    run.course.file("01._Uvod/Svetlo.txt", {"<Svetlo>"});
    // These contents stand for a normal run that is still going on. They are compared at the end,
    // so any write by the search instance would show.
    test::writeRaw(run.work("temp.dfm"), "the other instance's");
    test::writeRaw(run.work("Okna"), "3");
    TForm1& f = run.start({run.course.path("01._Uvod/Slnko.txt"), "1", "Slnko"});
    ASSERT_TRUE(f.Visible());
    run.onModal([&](ui::Form& w) {
        TForm1& o = okno(2);
        EXPECT_EQ(&o, &w);
        EXPECT_FALSE(f.Visible());
        // The sub-page is level 2 in the instance's own count, kept in Okna2, whatever level the
        // other run has in Okna.
        EXPECT_EQ(test::readRaw(run.work("Okna2")), QByteArray("2"));
        EXPECT_EQ(o.Memo1->Lines(), QStringList({"Svetlo"}));
        EXPECT_TRUE(o.SpeedButton1->Visible());
        EXPECT_EQ(o.SpeedButton2->Caption(), "Koniec vyhľadávania");
        EXPECT_EQ(o.SpeedButton2->Width(), 200);
        EXPECT_EQ(o.Caption(), "Vyhľadávacie okno");
        o.SpeedButton1->Click();
    });
    test::pictureButton(1, "Svetlo")->Click();
    EXPECT_EQ(run.modalsShown(), 1);
    EXPECT_EQ(stav().Uroven, 1);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(test::readRaw(run.work("Okna2")), QByteArray("1"));
    // Ending the instance asks its own question, and Yes terminates it. Its snapshot tempP.dfm is
    // removed, while temp.dfm and Okna keep their contents.
    run.answerYes();
    f.SpeedButton2->Click();
    EXPECT_EQ(run.newBoxes().back(), "Zavrieť vyhľadávacie okno ?");
    EXPECT_TRUE(ui::app().terminated());
    EXPECT_FALSE(QFile::exists(run.work("tempP.dfm")));
    EXPECT_EQ(test::readRaw(run.work("temp.dfm")), QByteArray("the other instance's"));
    EXPECT_EQ(test::readRaw(run.work("Okna")), QByteArray("3"));
}

// The failure happens in start, which reports the missing file and sets PripravaZlyhala but still
// returns a form. The run ends when that form is handed to showMain, and no snapshot is left
// behind.
TEST(SearchInstance, AMissingFirstPageEndsTheRun) {
    ShellRun run;
    TForm1& f = run.start({"/nikde/Slnko.txt", "1"});
    EXPECT_EQ(run.boxTexts().back(), "Neexistuje /nikde/Slnko.txt");
    EXPECT_TRUE(f.PripravaZlyhala);
    ui::app().showMain(f);
    EXPECT_TRUE(ui::app().terminated());
    EXPECT_FALSE(QFile::exists(run.work("tempP.dfm")));
}

TEST(DayOpening, AMissingDayFileIsMadeWithTheLessonEditor) {
    ShellRun run;
    run.course.dir("01._Uvod");
    domov(run);
    stav().UcitelPrihlaseny = true; // the teacher gate lets the editor open at once
    // Yes to the question about the missing file opens the editor. Two modal windows follow one
    // after the other, not nested: first the editor, then the new day page, so their callbacks are
    // registered in that order.
    run.answerYes();
    run.onModal([&](ui::Form& editor) {
        EXPECT_EQ(editor.className(), "TOknoEditLek");
        // The level is raised before the editor opens, although the page it makes does not exist
        // yet.
        EXPECT_EQ(stav().Uroven, 2);
        editor.findAs<Memo>("Memo1")->setLines({"<Nový deň>"});
        editor.findAs<Button>("Button3")->Click(); // save and go on editing the text
    });
    run.onModal([&](ui::Form&) {
        EXPECT_EQ(okno(2).Memo1->Lines(), QStringList({"Nový deň"}));
        EXPECT_FALSE(okno(2).Memo1->ReadOnly()) << "the editor's button started the text editing";
        // The page opened with text editing on, so going back offers to save. No declines that and
        // lets the page close.
        run.answerNo(); // the back button's save offer
        okno(2).SpeedButton1->Click();
    });
    test::dayButton("  1. Uvod")->Click();
    EXPECT_TRUE(QFile::exists(run.course.path("01._Uvod/Obsah.txt")));
    EXPECT_EQ(stav().Uroven, 1);
}

TEST(SubPages, AMissingSubPageOffersTheEditorAndCancelKeepsThePage) {
    ShellRun run;
    run.course.file("01._Uvod/Obsah.txt", {"<Deň>", "[Nová stránka] Nova.txt"});
    domov(run);
    stav().UcitelPrihlaseny = true;
    run.onModal([&](ui::Form&) {
        run.answerYes();
        run.onModal([&](ui::Form& editor) {
            EXPECT_EQ(stav().Uroven, 3) << "the editor runs at the level of the page it makes";
            editor.findAs<Button>("Button2")->Click();
            // Closes the editor if the click on Button2 has not done so already, because the modal
            // run has to end before the day page can go on.
            if (editor.Visible()) editor.Close();
        });
        test::pictureButton(2, "Nová stránka")->Click();
        EXPECT_EQ(run.newBoxes().back(), "Neexistuje textový súbor Nova.txt\rChcete ho teraz vytvoriť ?");
        // The level was raised to 3 for the editor and must come back to 2, since no sub-page was
        // opened.
        EXPECT_EQ(stav().Uroven, 2);
        okno(2).SpeedButton1->Click();
    });
    test::dayButton("  1. Uvod")->Click();
    EXPECT_EQ(stav().Uroven, 1);
}

// The password window is closed without an entry. Access must stay refused, and the day page must
// remain the current level.
TEST(SubPages, TheTeacherPageAsksForThePasswordAndARefusalOpensNothing) {
    ShellRun run;
    run.course.file("01._Uvod/Obsah.txt", {"<Deň>", "[Vyučujúci] Ucitel.txt"});
    run.course.file("01._Uvod/Ucitel.txt", {"<Pre učiteľa>"});
    domov(run);
    run.onModal([&](ui::Form&) {
        run.onModal([&](ui::Form& heslo) {
            EXPECT_EQ(heslo.className(), "TOknoHeslo");
            heslo.Close();
        });
        test::pictureButton(2, "Vyučujúci")->Click();
        EXPECT_FALSE(stav().PristupPovoleny);
        EXPECT_EQ(stav().Uroven, 2);
        okno(2).SpeedButton1->Click();
    });
    test::dayButton("  1. Uvod")->Click();
    // Two modal windows in all, the day page and the password window; the teacher page would have
    // been a third.
    EXPECT_EQ(run.modalsShown(), 2);
}

// The question is put together from several configured texts, each with its own flag. A 0 at
// CONTENT still lets it be asked, while a 0 at TEXT2 silences it.
TEST(DayOpening, TheQuestionIsGovernedByTheLastLookedUpKey) {
    struct Case {
        QStringList config;
        bool asked;
    } cases[] = {{{"0*CONTENT*Neexistuje"}, true}, {{"0*TEXT2*Chcete ho teraz vytvoriť ?"}, false}};
    for (const Case& c : cases) {
        ShellRun run;
        run.course.file("CONFIG.TXT", c.config);
        run.course.dir("01._Uvod");
        domov(run);
        // An answer is prepared only where a box is expected, so none is left waiting in the
        // silent case.
        if (c.asked) run.answerNo();
        test::dayButton("  1. Uvod")->Click();
        EXPECT_EQ(run.newBoxes().size(), c.asked ? 1u : 0u) << c.config.join("").toStdString();
    }
}

// The same rule for a missing sub-page: a 0 at TEXT1 does not stop the question, a 0 at TEXT2
// does. In both cases the day page stays open and is closed by its back button.
TEST(SubPages, TheQuestionIsGovernedByText2) {
    struct Case {
        QStringList config;
        bool asked;
    } cases[] = {{{"0*TEXT1*Neexistuje textový súbor"}, true}, {{"0*TEXT2*Chcete ho teraz vytvoriť ?"}, false}};
    for (const Case& c : cases) {
        ShellRun run;
        run.course.file("CONFIG.TXT", c.config);
        run.course.file("01._Uvod/Obsah.txt", {"<Deň>", "[Nová] Nova.txt"});
        domov(run);
        run.onModal([&](ui::Form&) {
            if (c.asked) run.answerNo();
            test::pictureButton(2, "Nová")->Click();
            EXPECT_EQ(run.newBoxes().size(), c.asked ? 1u : 0u) << c.config.join("").toStdString();
            okno(2).SpeedButton1->Click();
        });
        test::dayButton("  1. Uvod")->Click();
    }
}

// Here the level file can be neither read nor written, whereas in the test of the missing file a
// new one could still be made.
TEST(Navigation, AnUnwritableLevelFileRefusesTheCloseAndKeepsTheWindow) {
    ShellRun run;
    run.course.file("01._Uvod/Obsah.txt", {"<Deň>"});
    domov(run);
    run.onModal([&](ui::Form& w) {
        // A folder in the level file's place: it reads as "not a file" and cannot be written.
        test::writeCp1250(run.work("Okna"), {"2"});
        run.course.dir("x");
        QFile::remove(run.work("Okna"));
        QDir().mkpath(run.work("Okna"));
        okno(2).SpeedButton1->Click();
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(stav().Uroven, 2);
        // A refused close must not clear the window's place in the table, or the later clicks
        // through okno(2) would follow a null pointer.
        EXPECT_EQ(stav().OknoUrovne[2], &w);
        // The folder has to go first, because no file can be created under a name that a folder
        // holds. Then the level is written again and the second close succeeds.
        QDir().rmdir(run.work("Okna"));
        ZapisOkna();
        okno(2).SpeedButton1->Click();
    });
    test::dayButton("  1. Uvod")->Click();
    EXPECT_EQ(stav().Uroven, 1);
}

// The file claims level 1 while the day page at level 2 is open. Closing must still bring back the
// hidden home page, or no window would be left on screen.
TEST(Navigation, ALevelFileReading1AtLevel2StillShowsTheHomePageAgain) {
    ShellRun run;
    run.course.file("01._Uvod/Obsah.txt", {"<Deň>"});
    TForm1& f = domov(run);
    run.onModal([&](ui::Form& w) {
        test::writeRaw(run.work("Okna"), "1");
        w.userClose();
    });
    test::dayButton("  1. Uvod")->Click();
    EXPECT_EQ(stav().Uroven, 1);
    EXPECT_TRUE(f.Visible());
}
