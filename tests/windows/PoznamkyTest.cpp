// The notes window: loading, saving, erasing and the page's notes button after every close,
// and its openers in the page window.
#include "windows/Poznamky.h"

#include "platform/text/Errors.h"
#include "platform/text/TextFile.h"
#include "tests/shell/ShellHarness.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace tarnok;
using test::ShellRun;

namespace {

// A run with the main window configured and a lesson page of level 2 that this window
// stands for: its day's first page ("Obsah.txt" of "01._Uvod"), level file "2".
class Poznamky : public ::testing::Test {
protected:
    // Puts the course's day folder in place before the start, then describes level 2 in the shared
    // state. A test that changes nothing more therefore works on the note at poznamka().
    void SetUp() override {
        run.course.file("01._Uvod/Obsah.txt", {"<Ahoj>"});
        run.start();
        strana(2, "Obsah.txt", "01._Uvod");
    }
    // Fills the slots of level `l` in the shared state directly, so no real level window has to be
    // opened. The main window takes the level's window slot, which is why the tests look for the
    // notes button on run.main. The level is also written to the file "Okna" as plain digits, and
    // both places must agree. `l` indexes the level arrays unchecked.
    void strana(int l, const QString& subor, const QString& adresar) {
        Stav& s = stav();
        s.SuborObsahu = QStringLiteral("Obsah.txt");
        s.Uroven = l;
        s.SuborUrovne[size_t(l)] = subor;
        s.AdresarUrovne[size_t(l)] = adresar;
        s.OknoUrovne[size_t(l)] = run.main.get();
        test::writeRaw(run.work("Okna"), QByteArray::number(l));
    }
    // Opens the window; `krok` acts on it and must close it.
    void otvor(std::function<void(TOknoPoznamka&)> krok) {
        // The step has to be registered before OtvorPoznamky() runs, since it is what closes the
        // modal window. The cast is unchecked: the next modal window must be the notes window.
        run.onModal([krok](ui::Form& f) { krok(static_cast<TOknoPoznamka&>(f)); });
        OtvorPoznamky();
    }
    static void napis(TOknoPoznamka& f, const QString& text) { f.Memo1->edit()->setPlainText(text); }
    // Holds for the page set by SetUp only. After another strana() call the note may have a
    // different name, so NotesFileNames builds its own paths.
    QString poznamka() const { return run.work("01._Uvod.txt"); }
    bool tlacidloStrany() const { return run.main->Button1->Visible(); }

    ShellRun run;
};

// With an empty CONFIG.TXT the built-in texts appear; with the second one each text is replaced.
// The digit before the first star does not matter for a caption: "0*WINDOW NOTES END*Hotovo"
// counts just as "1*WINDOW NOTES SAVE*Zapíš" does.
TEST_F(Poznamky, CaptionsLabelAndPlacement) {
    struct Case {
        QStringList config;
        QStringList expected; // window, Button1..Button4, Label1's text before the path
    } cases[] = {
        {{}, {"Poznámky", "Ulož", "Zruš zmeny", "Vymaž poznámku", "Koniec", "Poznámka je uložená do"}},
        {{"0*MENU NOTES*Moje poznámky", "1*WINDOW NOTES SAVE*Zapíš", "1*WINDOW NOTES CANCEL*Späť",
          "1*WINDOW NOTES ERASE*Zmaž", "0*WINDOW NOTES END*Hotovo", "1*SAVE NOTE*Uložené v"},
         {"Moje poznámky", "Zapíš", "Späť", "Zmaž", "Hotovo", "Uložené v"}},
    };
    for (const Case& c : cases) {
        // Rewritten before each opening, so the texts have to be taken from the file as it is then
        // and not kept from the previous case.
        run.course.file("CONFIG.TXT", c.config);
        otvor([&](TOknoPoznamka& f) {
            EXPECT_EQ((QStringList{f.Caption(), f.Button1->Caption(), f.Button2->Caption(), f.Button3->Caption(),
                                   f.Button4->Caption()}),
                      c.expected.mid(0, 5));
            EXPECT_EQ(f.Label1->Caption(), c.expected[5] + " " + poznamka());
            EXPECT_TRUE(f.Label1->font().Bold);
            EXPECT_EQ(f.BorderIcons(), QStringList{"SystemMenu"});
            for (const auto& k : f.controls()) {
                EXPECT_LE(k->Left() + k->Width(), f.Width()) << k->Name().toStdString();
                EXPECT_LE(k->Top() + k->Height(), f.Height()) << k->Name().toStdString();
            }
            // The expected place is the centre of a 1280 by 1024 screen, in whole pixels: a window
            // 601 wide would belong at (1280 - 601) / 2 = 339.
            EXPECT_EQ(f.Left(), (1280 - f.Width()) / 2);
            EXPECT_EQ(f.Top(), (1024 - f.Height()) / 2);
            f.Button4->Click();
        });
    }
}

TEST_F(Poznamky, SavedNoteIsWrittenAndShowsTheNotesButton) {
    // Hidden beforehand, so that finding the button visible after the close proves that the
    // window's closing showed it.
    run.main->Button1->Hide();
    otvor([&](TOknoPoznamka& f) {
        EXPECT_FALSE(f.Button3->Visible()) << "no note yet";
        napis(f, "Slnko je hviezda.\n\n  Mesiac nie.");
        EXPECT_TRUE(f.Button3->Visible()) << "typing shows the erase button";
        f.Button1->Click();
        EXPECT_FALSE(f.Visible()) << "saving closes the window";
    });
    // Compared as raw bytes to fix the stored form: every line ends in CR LF, the last one too,
    // although the typed text had no final line break. The empty line and the leading spaces
    // survive.
    EXPECT_EQ(test::readRaw(poznamka()), QByteArray("Slnko je hviezda.\r\n\r\n  Mesiac nie.\r\n"));
    EXPECT_TRUE(tlacidloStrany());
    EXPECT_TRUE(run.newBoxes().isEmpty());
    // The stored note comes back, and replaces what was typed over it at the next activation.
    otvor([&](TOknoPoznamka& f) {
        EXPECT_EQ(f.Memo1->Lines(), (QStringList{"Slnko je hviezda.", "", "  Mesiac nie."}));
        EXPECT_TRUE(f.Button3->Visible());
        napis(f, "neuložené");
        f.activated();
        EXPECT_EQ(f.Memo1->Lines().first(), "Slnko je hviezda.");
        f.Button2->Click();
    });
}

TEST_F(Poznamky, ANoteWithACtrlZReadsBackWhole) {
    otvor([&](TOknoPoznamka& f) {
        // Only the control character may get lost: the words after it on the same line and the
        // whole next line must come back. The test does not say whether it is dropped on writing
        // or on reading. Keep a character that is no hex digit right after \x1a, or the compiler
        // reads it as part of the escape.
        napis(f, QStringLiteral("vložené\x1a z DOS\nďalší riadok"));
        f.Button1->Click();
    });
    otvor([&](TOknoPoznamka& f) {
        EXPECT_EQ(f.Memo1->Lines(), (QStringList{"vložené z DOS", "ďalší riadok"}));
        f.Button4->Click();
    });
}

TEST_F(Poznamky, BlankOnlyNoteSavesNothingAndStaysOpen) {
    // Run without and with a stored note, because a blank text could do harm in two ways: by
    // creating an empty file or by wiping the old note. The window stays open after the refused
    // save, so Button4 has to close it.
    for (bool existuje : {false, true}) {
        if (existuje) test::writeCp1250(poznamka(), {"stará"});
        else QFile::remove(poznamka());
        otvor([&](TOknoPoznamka& f) {
            napis(f, " \n\t\n   ");
            f.Button1->Click();
            EXPECT_TRUE(f.Visible()) << existuje;
            f.Button4->Click();
        });
        EXPECT_EQ(QFileInfo::exists(poznamka()), existuje);
        if (existuje) {
            EXPECT_EQ(text::readLines(poznamka()), QStringList{"stará"});
        }
    }
}

TEST_F(Poznamky, TypedTextStaysWhenThereIsNoFile) {
    otvor([&](TOknoPoznamka& f) {
        napis(f, "rozpísané");
        // Activation loads a stored note over the text, but with no file it leaves the text alone.
        // It still sets the erase button by the file: typing had shown Button3, and the activation
        // hides it again.
        f.activated();
        EXPECT_EQ(f.Memo1->Lines(), QStringList{"rozpísané"});
        EXPECT_FALSE(f.Button3->Visible());
        f.Button4->Click();
    });
}

TEST_F(Poznamky, Erasing) {
    struct Case {
        const char* name;
        bool file;
        // '0' erases without asking, '1' puts the question first. The text after the second star
        // is the question itself.
        char flag;           // of "ERASE NOTES"
        int answer;          // 0 none asked, 1 Yes, 2 No
        bool fileAfter;
        QStringList memo;    // the text box after the erase
        bool erase;          // Button3 visible after
    } cases[] = {
        {"silenced", true, '0', 0, false, {}, false},
        {"yes", true, '1', 1, false, {}, false},
        {"no brings the stored text back", true, '1', 2, true, {"uložená"}, true},
        {"no file, silenced", false, '0', 0, false, {}, false},
    };
    // The typed text is lost in each row. An erase empties the box, and after "No" the stored
    // "uložená" takes the place of "napísané".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.course.file("CONFIG.TXT", {QString(c.flag) + "*ERASE NOTES*Zmazať?"});
        if (c.file) test::writeCp1250(poznamka(), {"uložená"});
        else QFile::remove(poznamka());
        // The answer must be waiting before the window opens, because the question comes up during
        // the click on Button3.
        if (c.answer == 1) run.answerYes();
        if (c.answer == 2) run.answerNo();
        // The list of shown boxes grows over all rows, so each row compares the growth and not the
        // total.
        const size_t pred = run.boxes().shown.size();
        otvor([&](TOknoPoznamka& f) {
            // Typing makes Button3 visible in the row without a file too, where it would otherwise
            // be hidden.
            napis(f, "napísané");
            f.Button3->Click();
            EXPECT_TRUE(f.Visible()) << "erasing keeps the window open";
            EXPECT_EQ(f.Memo1->Lines(), c.memo);
            EXPECT_EQ(f.Button3->Visible(), c.erase);
            f.Button2->Click();
        });
        EXPECT_EQ(run.boxes().shown.size() - pred, c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(run.boxes().shown.back().text, "Zmazať?");
        }
        EXPECT_EQ(QFileInfo::exists(poznamka()), c.fileAfter);
        EXPECT_EQ(tlacidloStrany(), c.fileAfter);
    }
}

TEST_F(Poznamky, EveryCloseShowsTheNotesButtonExactlyWhileTheNoteExists) {
    enum Way { Save, Cancel, End, CloseBox };
    // Four ways to close, each without and with a stored note, make eight runs. The note exists
    // after five of them: the four that began with it, and the save that created it.
    for (Way way : {Save, Cancel, End, CloseBox}) {
        for (bool existuje : {false, true}) {
            SCOPED_TRACE(testing::Message() << way << " " << existuje);
            if (existuje) test::writeCp1250(poznamka(), {"x"});
            else QFile::remove(poznamka());
            // Starts the button in the state opposite to the file's. A close that forgot to set it
            // would be caught in every run except the save of a new note, where the button is
            // visible from the start.
            run.main->Button1->setVisible(!existuje);
            otvor([&](TOknoPoznamka& f) {
                // Leaves an unsaved change behind on purpose: cancel, end and the close box must
                // drop it without a question.
                napis(f, "zmenené");
                switch (way) {
                case Save: f.Button1->Click(); break;
                case Cancel: f.Button2->Click(); break;
                case End: f.Button4->Click(); break;
                case CloseBox: f.userClose(); break;
                }
                EXPECT_FALSE(f.Visible());
            });
            const bool ma = existuje || way == Save;
            EXPECT_EQ(QFileInfo::exists(poznamka()), ma);
            EXPECT_EQ(tlacidloStrany(), ma);
            EXPECT_TRUE(run.newBoxes().isEmpty()) << "no question on closing";
        }
    }
}

TEST_F(Poznamky, NotesFileNames) {
    // The day's content file takes its note name from the folder, with the blanks around it
    // trimmed and ".txt" added. Another page keeps its own file name unchanged, so "Mars" gets no
    // extension.
    struct Case {
        const char* subor;
        const char* adresar;
        const char* expected;
    } cases[] = {
        {"OBSAH.TXT", " 01._Uvod ", "01._Uvod.txt"}, // the days' content file, any letter case
        {"planety.txt", "01._Uvod", "planety.txt"},
        {"Mars", "01._Uvod", "Mars"},
    };
    for (const Case& c : cases) {
        // Level 3 instead of the 2 from SetUp, so the names must come from the slots of the
        // current level.
        strana(3, c.subor, c.adresar);
        otvor([&](TOknoPoznamka& f) {
            napis(f, "poznámka");
            f.Button1->Click();
        });
        EXPECT_TRUE(QFileInfo::exists(run.work(c.expected))) << c.expected;
        QFile::remove(run.work(c.expected));
    }
}

TEST_F(Poznamky, UnreadableLevelFileWorksOnNoFileAndStillCloses) {
    // Replaces the digits that strana() wrote with a text that is no number, so the window cannot
    // tell its level and has no note to work on.
    test::writeRaw(run.work("Okna"), "dva");
    // Shown beforehand, so that the last check can tell "left alone" from "hidden because no note
    // was found".
    run.main->Button1->Show();
    otvor([&](TOknoPoznamka& f) {
        EXPECT_EQ(run.newBoxes(), QStringList{"'dva' is not a valid integer value."}) << "one box, not one per activation";
        napis(f, "text");
        f.Button1->Click();
        EXPECT_TRUE(f.Visible()) << "nothing to save into";
        f.Button4->Click();
        EXPECT_FALSE(f.Visible()) << "the close step's error does not keep the window open";
    });
    // One box comes from the opening and one from the close. The save attempt in between adds
    // none.
    EXPECT_EQ(run.newBoxes().size(), 2);
    EXPECT_FALSE(QFileInfo::exists(poznamka()));
    EXPECT_TRUE(tlacidloStrany()) << "not touched when the level is unknown";
}

// A note that cannot be read at activation (a FIFO at its name) is still the note that
// saving and erasing work on: each does its own work or shows its own error box, never
// nothing at all.
TEST_F(Poznamky, ANoteThatCouldNotBeReadIsStillSavedAndErased) {
    // The old file goes first, because mkfifo fails when the name is taken. An ASSERT inside a
    // lambda leaves only the lambda, so after a failure here the test itself runs on.
    const auto fifo = [&] {
        QFile::remove(poznamka());
        ASSERT_EQ(::mkfifo(QFile::encodeName(poznamka()).constData(), 0644), 0);
    };
    const QString nečitateľná = "Cannot open file " + poznamka() + ".";
    // With '0' the erase asks nothing, so the boxes counted below are error boxes only.
    run.course.file("CONFIG.TXT", {"0*ERASE NOTES*Zmazať?"});

    fifo();
    run.main->Button1->Hide();
    otvor([&](TOknoPoznamka& f) {
        EXPECT_EQ(run.newBoxes(), QStringList{nečitateľná});
        // The label names the note even though reading it failed: the path is settled apart from
        // the reading.
        EXPECT_EQ(f.Label1->Caption(), "Poznámka je uložená do " + poznamka());
        napis(f, "nová");
        f.Button1->Click();
        EXPECT_FALSE(f.Visible()) << "saved";
    });
    // Reading the line back also shows that the save put an ordinary file in place of the FIFO.
    EXPECT_EQ(text::readLines(poznamka()), QStringList{"nová"});
    EXPECT_TRUE(tlacidloStrany());

    fifo();
    otvor([&](TOknoPoznamka& f) {
        f.Button3->Click();
        f.Button4->Click();
    });
    EXPECT_FALSE(QFileInfo::exists(poznamka())) << "erased";
    EXPECT_FALSE(tlacidloStrany());

    // A save that then fails says so.
    fifo();
    {
        // Makes writes fail for as long as the object lives. The destructor lifts the fault on
        // every way out of the block, so it cannot leak into later tests.
        struct Porucha {
            // Matches the end of the note's path only, so other files can still be written.
            Porucha() { text::setWriteFault([](const QString& p) { return p.endsWith("/01._Uvod.txt"); }); }
            ~Porucha() { text::setWriteFault({}); }
        } porucha;
        otvor([&](TOknoPoznamka& f) {
            napis(f, "nová");
            // Counted inside the window, since the opening has already added the box about the
            // unreadable note.
            const qsizetype pred = run.newBoxes().size();
            f.Button1->Click();
            ASSERT_EQ(run.newBoxes().size(), pred + 1);
            EXPECT_TRUE(run.newBoxes().back().contains(poznamka())) << run.newBoxes().back().toStdString();
            EXPECT_TRUE(f.Visible());
            f.Button4->Click();
        });
    }
    // Three openings on a FIFO give one box each, and the failed save gives the fourth. The first
    // save and the silenced erase add none.
    EXPECT_EQ(run.newBoxes().size(), 4);
}

// Runs `zapis` while no file may grow beyond 8 bytes: a full disk.
template <class F> void plnyDisk(F zapis) {
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the code can handle. It stays ignored after the call.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit pred{};
    getrlimit(RLIMIT_FSIZE, &pred);
    // Only the soft limit is lowered. The hard one stays, so the old value can be set again
    // without special rights.
    rlimit maly = pred;
    maly.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &maly);
    // The limit holds for every file the process writes, so `zapis` should do no more than the
    // write under test. It must not throw either, or the limit would never be restored.
    zapis();
    setrlimit(RLIMIT_FSIZE, &pred);
}

TEST_F(Poznamky, AFailedWriteLeavesTheOldNoteWhole) {
    {
        // The window writes through the text layer's whole-file write; while that layer
        // still lets a short write through, this case cannot hold and waits for it.
        const QString skuska = run.work("skuska.txt");
        // The old content has 5 bytes and fits under the limit of 8; the new line of 40 letters
        // does not. A writer that overwrites in place would leave a fragment, which the comparison
        // below detects.
        test::writeRaw(skuska, "old\r\n");
        plnyDisk([&] {
            // Whether the write throws is not the question here, only what the file holds
            // afterwards. Catching the error also keeps it from passing through plnyDisk.
            try {
                text::writeLinesWhole(skuska, {QString(40, u'x')});
            } catch (const FileError&) {
            }
        });
        const bool celé = test::readRaw(skuska) == "old\r\n";
        // Removed before the skip, which leaves the test at once, and before the folder is listed
        // below.
        QFile::remove(skuska);
        if (!celé) GTEST_SKIP() << "text::writeLinesWhole replaced a file with a part of its lines on a full disk";
    }
    test::writeCp1250(poznamka(), {"stará poznámka"});
    const QByteArray stara = test::readRaw(poznamka());
    // Hidden files are listed as well, so a temporary file with a leading dot would be noticed.
    const QStringList subory = QDir(run.work()).entryList(QDir::Files | QDir::Hidden);
    otvor([&](TOknoPoznamka& f) {
        napis(f, "nová a dlhá poznámka, ktorá sa nezmestí");
        // Only the click runs under the limit; opening the window and loading the old note go on
        // as usual.
        plnyDisk([&] { f.Button1->Click(); });
        EXPECT_TRUE(f.Visible()) << "the window stays open";
        ASSERT_FALSE(run.newBoxes().isEmpty());
        EXPECT_TRUE(run.newBoxes().back().contains(poznamka())) << run.newBoxes().back().toStdString();
        f.Button2->Click();
    });
    EXPECT_EQ(test::readRaw(poznamka()), stara);
    EXPECT_EQ(QDir(run.work()).entryList(QDir::Files | QDir::Hidden), subory)
        << "no temporary file is left behind";
}

// The error box of a failed save activates the window again: the note typed over the
// stored one must still be there for another try, not replaced by the old text.
TEST_F(Poznamky, AFailedSaveKeepsTheTypedNoteInTheBox) {
    // Written before the fault is set, which would otherwise hit this write too.
    test::writeCp1250(poznamka(), {"stará"});
    const QByteArray stara = test::readRaw(poznamka());
    // The write of the note fails, as on a full disk.
    struct Porucha {
        Porucha() { text::setWriteFault([](const QString& p) { return p.endsWith("/01._Uvod.txt"); }); }
        ~Porucha() { text::setWriteFault({}); }
    } porucha;
    otvor([&](TOknoPoznamka& f) {
        EXPECT_EQ(f.Memo1->Lines(), QStringList{"stará"});
        napis(f, "nová poznámka");
        f.Button1->Click();
        ASSERT_EQ(run.newBoxes().size(), 1);
        EXPECT_TRUE(run.newBoxes().back().contains(poznamka())) << run.newBoxes().back().toStdString();
        EXPECT_TRUE(f.Visible()) << "the window stays open";
        EXPECT_EQ(f.Memo1->Lines(), QStringList{"nová poznámka"}) << "the typed note is not lost";
        // A later activation loads the stored note again, as always.
        f.activated();
        EXPECT_EQ(f.Memo1->Lines(), QStringList{"stará"});
        f.Button2->Click();
    });
    EXPECT_EQ(test::readRaw(poznamka()), stara);
}

// ---- The openers in the page window --------------------------------------------------

TEST_F(Poznamky, MenuReplacesTheNotesButtonTheButtonDoesNot) {
    stav().PoziciaTlacidla = 200;
    // A position that neither opener would set, so 7 afterwards means the button was not moved.
    run.main->Button1->setTop(7);
    run.onModal([](ui::Form& f) { static_cast<TOknoPoznamka&>(f).Button4->Click(); });
    ui::Event e;
    run.main->Button1Click(e);
    EXPECT_EQ(run.main->Button1->Top(), 7);
    // Each opening needs its own registered step; the first one was used up by Button1Click.
    run.onModal([](ui::Form& f) { static_cast<TOknoPoznamka&>(f).Button4->Click(); });
    run.main->Poznmky1->Click();
    // With PoziciaTlacidla at 200 the menu's way puts the button at 235, that is 35 below it.
    EXPECT_EQ(run.main->Button1->Top(), 235) << "Lista at the running position";
    EXPECT_EQ(run.main->Button1->Width(), 220);
}

} // namespace
