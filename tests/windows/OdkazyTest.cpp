// The own web links window: loading, adding, correcting, erasing and ending, the file
// written after each, and the page's own-links list reloaded by its opener.
#include "windows/Odkazy.h"

#include "platform/text/TextFile.h"
#include "tests/shell/ShellHarness.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tarnok;
using test::ShellRun;

namespace {

// Puts the program's shared state on a level 2 page whose file is planety.txt, so the links file
// under test is planety.htm in the work folder. Each test opens the window through otvor, acts on
// its controls inside the callback and compares the raw bytes of the file, either while the window
// is still open or after it has closed.
class Odkazy : public ::testing::Test {
protected:
    void SetUp() override {
        run.start();
        Stav& s = stav();
        s.SuborObsahu = QStringLiteral("Obsah.txt");
        s.Uroven = 2;
        s.SuborUrovne[2] = QStringLiteral("planety.txt");
        s.AdresarUrovne[2] = QStringLiteral("01._Uvod");
        s.OknoUrovne[2] = run.main.get();
        // The window takes the level from the file Okna as well as from the state, so both carry
        // the number 2. Text that is no number leaves the window without a links file, as
        // AnUnreadableLevelFileWorksOnNoFile shows.
        test::writeRaw(run.work("Okna"), "2");
    }
    // The step is registered before OtvorOdkazy, because the modal window runs inside that call
    // and the step must already be waiting. The cast is unchecked, so the next modal form has to
    // be the links window. The step must also end the window itself.
    void otvor(std::function<void(TOknoOdkazy&)> krok) {
        run.onModal([krok](ui::Form& f) { krok(static_cast<TOknoOdkazy&>(f)); });
        OtvorOdkazy();
    }
    QString subor() const { return run.work("planety.htm"); }
    QByteArray obsah() const { return test::readRaw(subor()); }
    // Button3 erases and Button5 corrects. Both need a row to work on, so they must appear and
    // vanish together; the check runs at every use and the shared state is returned.
    static bool tlacidlaUprav(TOknoOdkazy& f) {
        EXPECT_EQ(f.Button3->Visible(), f.Button5->Visible());
        return f.Button3->Visible();
    }
    // Goes through the edit box and the button, as a user would, so the write to the file that
    // follows an addition is part of what the tests see.
    static void pridaj(TOknoOdkazy& f, const QString& a) {
        f.Edit1->setText(a);
        f.Button1->Click();
    }

    ShellRun run;
};

TEST_F(Odkazy, CaptionsLabelFocusAndPlacement) {
    struct Case {
        QStringList config;
        // The first eight entries are compared whole. The ninth is only the start of Label3, which
        // goes on with the path of the links file. The blank before the path is not in the
        // configured text: "Uložené v" is expected as "Uložené v ".
        QStringList expected; // window, Label1, Label2, Button1, Button5, Button2, Button3, Button4, Label3 start
    } cases[] = {
        {{}, {"Odkazy", "Pridaj/Oprav odkaz", "Zoznam:", "Ulož", "Oprav", "Zruš zmeny", "Vymaž odkaz", "Koniec",
              "Stránka je uložená do "}},
        {{"0*MENU HTTP*Moje", "1*WINDOW HTTP ADD*Nový", "1*WINDOW HTTP LIST*Adresy", "1*WINDOW HTTP SAVE*Pridaj",
          "1*WINDOW HTTP EDIT*Zmeň", "1*WINDOW HTTP CANCEL*Vyčisti", "1*WINDOW HTTP ERASE*Zmaž", "0*WINDOW HTTP END*Von",
          "1*SAVE WWW*Uložené v"},
         {"Moje", "Nový", "Adresy", "Pridaj", "Zmeň", "Vyčisti", "Zmaž", "Von", "Uložené v "}},
    };
    for (const Case& c : cases) {
        run.course.file("CONFIG.TXT", c.config);
        otvor([&](TOknoOdkazy& f) {
            EXPECT_EQ((QStringList{f.Caption(), f.Label1->Caption(), f.Label2->Caption(), f.Button1->Caption(),
                                   f.Button5->Caption(), f.Button2->Caption(), f.Button3->Caption(), f.Button4->Caption()}),
                      c.expected.mid(0, 8));
            EXPECT_EQ(f.Label3->Caption(), c.expected[8] + subor());
            EXPECT_TRUE(f.Label3->font().Bold);
            EXPECT_TRUE(f.Edit1->Focused());
            // The harness screen is taken as 1280 by 1024, and the window must be centred on it
            // with integer division.
            EXPECT_EQ(f.Left(), (1280 - f.Width()) / 2);
            EXPECT_EQ(f.Top(), (1024 - f.Height()) / 2);
            // Captions from the configuration can be longer or shorter than the built-in ones, so
            // the check that no control sticks out over the right or bottom edge is made for both
            // sets.
            for (const auto& k : f.controls()) {
                EXPECT_LE(k->Left() + k->Width(), f.Width()) << k->Name().toStdString();
                EXPECT_LE(k->Top() + k->Height(), f.Height()) << k->Name().toStdString();
            }
            EXPECT_FALSE(tlacidlaUprav(f)) << "no list yet";
            f.Button4->Click();
        });
    }
}

TEST_F(Odkazy, AnEmptyLineShowsAndTheNextWriteLeavesItOut) {
    // The empty middle line is shown as a row of its own on loading, but any write drops it. After
    // the addition the file therefore has three addresses and no blank line between them.
    test::writeCp1250(subor(), {"http://a.sk", "", "http://b.sk"});
    otvor([&](TOknoOdkazy& f) {
        EXPECT_EQ(f.ListBox1->Items(), (QStringList{"http://a.sk", "", "http://b.sk"}));
        EXPECT_TRUE(tlacidlaUprav(f));
        pridaj(f, "  http://c.sk ");
        EXPECT_EQ(f.ListBox1->Items().last(), "  http://c.sk ") << "taken as typed";
        EXPECT_EQ(f.Edit1->Text(), "");
        EXPECT_TRUE(f.Edit1->Focused());
        // Read while the window is still open, so the bytes can only come from the addition and
        // not from closing. The same comparison after the window has closed shows that closing
        // changes nothing.
        EXPECT_EQ(test::readRaw(run.work("planety.htm")), QByteArray("http://a.sk\r\nhttp://b.sk\r\n  http://c.sk \r\n"))
            << "written at once";
        f.userClose();
    });
    EXPECT_EQ(obsah(), QByteArray("http://a.sk\r\nhttp://b.sk\r\n  http://c.sk \r\n"));
}

TEST_F(Odkazy, ACtrlZInAnAddressCutsOffNoAddressAfterIt) {
    otvor([&](TOknoOdkazy& f) {
        // 0x1A is the old end-of-text mark, and a reader that honours it would lose the lines
        // behind it. The character is dropped from the address, and an address made of nothing
        // else leaves no line.
        pridaj(f, QStringLiteral("http://a.sk/\x1a"));
        pridaj(f, QStringLiteral("\x1a"));
        pridaj(f, QStringLiteral("http://b.sk"));
        // Activation reads the list again from the file, so the rows compared next are what was
        // really written and not what was typed.
        f.activated();
        EXPECT_EQ(f.ListBox1->Items(), (QStringList{"http://a.sk/", "http://b.sk"}));
        f.userClose();
    });
    EXPECT_EQ(obsah(), QByteArray("http://a.sk/\r\nhttp://b.sk\r\n"));
}

TEST_F(Odkazy, AddingShowsTheButtonsAndAllowsDuplicates) {
    otvor([&](TOknoOdkazy& f) {
        // Pressed with nothing typed. No links file may come into being here, unlike on ending
        // with Button4, which does create an empty one.
        f.Button1->Click();
        EXPECT_FALSE(QFileInfo::exists(subor())) << "an empty edit box adds nothing";
        pridaj(f, "http://a.sk");
        EXPECT_TRUE(tlacidlaUprav(f));
        pridaj(f, "http://a.sk");
        f.activated();
        EXPECT_EQ(f.ListBox1->Items(), (QStringList{"http://a.sk", "http://a.sk"})) << "reloaded as written";
        f.userClose();
    });
    EXPECT_EQ(obsah(), QByteArray("http://a.sk\r\nhttp://a.sk\r\n"));
}

TEST_F(Odkazy, EraseAndCorrectWithNothingSelectedDoNothing) {
    test::writeCp1250(subor(), {"http://a.sk", "http://b.sk"});
    const QByteArray pred = obsah();
    // One pass presses Button3 and the other Button5; neither may touch the list, the edit box or
    // the file.
    for (bool oprav : {false, true}) {
        otvor([&](TOknoOdkazy& f) {
            f.ListBox1->setItemIndex(-1);
            // Qt keeps the current row apart from the selection. Giving row 0 the focus with
            // NoUpdate leaves nothing selected, so code that went by the current row would wrongly
            // take the first address.
            f.ListBox1->list()->setCurrentRow(0, QItemSelectionModel::NoUpdate); // focus without a selection
            (oprav ? f.Button5 : f.Button3)->Click();
            EXPECT_EQ(f.ListBox1->Count(), 2);
            EXPECT_EQ(f.Edit1->Text(), "");
            f.userClose();
        });
        EXPECT_EQ(obsah(), pred);
    }
}

TEST_F(Odkazy, EraseLeavesTheFileAtOnceAndHidesTheButtonsOfAnEmptyList) {
    test::writeCp1250(subor(), {"http://a.sk", "http://b.sk"});
    otvor([&](TOknoOdkazy& f) {
        f.ListBox1->setItemIndex(0);
        f.Button3->Click();
        // Checked before the window closes: the erased row leaves the file with the click. Erasing
        // the second row then empties the file and hides both buttons again.
        EXPECT_EQ(obsah(), QByteArray("http://b.sk\r\n"));
        EXPECT_EQ(f.ListBox1->Items(), QStringList{"http://b.sk"});
        EXPECT_TRUE(tlacidlaUprav(f));
        f.ListBox1->setItemIndex(0);
        f.Button3->Click();
        EXPECT_EQ(obsah(), QByteArray());
        EXPECT_FALSE(tlacidlaUprav(f));
        f.userClose();
    });
}

TEST_F(Odkazy, ACorrectedAddressWaitsInTheEditBox) {
    test::writeCp1250(subor(), {"https://slnko.sk", "http://b.sk"});
    otvor([&](TOknoOdkazy& f) {
        f.ListBox1->setItemIndex(0);
        // Correcting takes the address out of the list and the file and puts it into the edit box.
        // From then on the edit box holds the sole copy, until Button1 adds it again at the end of
        // the list.
        f.Button5->Click();
        EXPECT_EQ(f.Edit1->Text(), "https://slnko.sk");
        EXPECT_EQ(f.Edit1->edit()->cursorPosition(), 7) << "after the seventh character";
        EXPECT_FALSE(f.Edit1->edit()->hasSelectedText());
        EXPECT_EQ(obsah(), QByteArray("http://b.sk\r\n")) << "it left the file at once";
        pridaj(f, f.Edit1->Text());
        EXPECT_EQ(f.ListBox1->Items(), (QStringList{"http://b.sk", "https://slnko.sk"})) << "back at the end";
        f.ListBox1->setItemIndex(1);
        f.Button5->Click();
        // Button2 clears the edit box, and Button4 then finds nothing to ask about and writes the
        // list as it stands. The address taken out for correction is gone for good.
        f.Button2->Click();
        EXPECT_EQ(f.Edit1->Text(), "");
        f.Button4->Click();
    });
    EXPECT_EQ(obsah(), QByteArray("http://b.sk\r\n")) << "emptied edit box: the address is lost";
}

TEST_F(Odkazy, CaretRule) {
    struct Case {
        const char* text;
        int caret;
    } cases[] = {{"", 0}, {"abc", 3}, {"abcdefg", 7}, {"www.stranka.sk", 7}};
    otvor([&](TOknoOdkazy& f) {
        for (const Case& c : cases) {
            test::writeCp1250(subor(), {c.text, "x"});
            // The file was rewritten behind the open window, so the list must be loaded again
            // before its first row is corrected. The previous round took its row out of the file.
            f.activated();
            f.ListBox1->setItemIndex(0);
            f.Button5->Click();
            EXPECT_EQ(f.Edit1->edit()->cursorPosition(), c.caret) << c.text;
            f.Edit1->setText(QString());
        }
        f.userClose();
    });
}

TEST_F(Odkazy, Ending) {
    struct Case {
        const char* name;
        const char* typed;
        char flag;     // of "SAVE HTTP"
        // Whether a box is expected also follows from this value: 0 means that none may appear,
        // even with the flag at '1', because an empty edit box leaves nothing to ask about.
        int answer;    // 0 none asked, 1 Yes, 2 No
        bool file;     // the file exists before
        const char* after; // nullptr: no file
    } cases[] = {
        {"question silenced", "http://n.sk", '0', 0, true, "\r\nhttp://a.sk\r\n"},
        {"yes adds", "http://n.sk", '1', 1, true, "http://a.sk\r\nhttp://n.sk\r\n"},
        {"no writes nothing", "http://n.sk", '1', 2, true, "\r\nhttp://a.sk\r\n"},
        {"no file, no is written", "http://n.sk", '1', 2, false, nullptr},
        {"empty edit box creates an empty file", "", '1', 0, false, ""},
        {"empty edit box rewrites the list", "", '1', 0, true, "http://a.sk\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.course.file("CONFIG.TXT", {QString(c.flag) + "*SAVE HTTP*Pridať?"});
        // Removes what the case before left behind, so that the "no file" cases really start
        // without one.
        QFile::remove(subor());
        if (c.file) test::writeCp1250(subor(), {"", "http://a.sk"});
        // The answer has to be prepared before the window opens, since the question comes up while
        // Button4 is being handled.
        if (c.answer == 1) run.answerYes();
        if (c.answer == 2) run.answerNo();
        const size_t pred = run.boxes().shown.size();
        otvor([&](TOknoOdkazy& f) {
            f.Edit1->setText(c.typed);
            f.Button4->Click();
            EXPECT_FALSE(f.Visible());
        });
        EXPECT_EQ(run.boxes().shown.size() - pred, c.answer ? 1u : 0u);
        // Existence is checked apart from the content, so that an empty file and a missing one are
        // told apart.
        EXPECT_EQ(QFileInfo::exists(subor()), c.after != nullptr);
        if (c.after) {
            EXPECT_EQ(obsah(), QByteArray(c.after));
        }
    }
}

TEST_F(Odkazy, FileNames) {
    struct Case {
        // The level and the two names decide the links file together. Level 1 gives ordavex.htm
        // whatever the names are. Otherwise obsah.txt in any letter case takes the folder name up
        // to its ".", and another file takes its own name without the extension.
        int level;
        const char* subor;
        const char* adresar;
        const char* expected;
    } cases[] = {
        {2, "OBSAH.txt", "01._Uvod", "01.htm"},   // the days' content file: the folder name up to its "."
        {2, "obsah.TXT", "Uvod", "Uvod.htm"},
        {3, "Mars.txt", "01._Uvod", "Mars.htm"},
        {3, "Mars", "01._Uvod", "Mars.htm"},
        {1, "hladaj.txt", "01._Uvod", "ordavex.htm"}, // the first page of a search instance
    };
    for (const Case& c : cases) {
        Stav& s = stav();
        s.Uroven = c.level;
        s.SuborUrovne[size_t(c.level)] = c.subor;
        s.AdresarUrovne[size_t(c.level)] = c.adresar;
        // The level is written here as well as into the state, so that the window finds the same
        // level in both places.
        test::writeRaw(run.work("Okna"), QByteArray::number(c.level));
        otvor([&](TOknoOdkazy& f) {
            EXPECT_TRUE(f.Label3->Caption().endsWith(run.work(c.expected))) << f.Label3->Caption().toStdString();
            f.Button4->Click();
        });
        // Ending with an empty edit box writes the file even when the list is empty. Its existence
        // shows that the name on the label is also the one written to.
        EXPECT_TRUE(QFileInfo::exists(run.work(c.expected))) << c.expected;
    }
}

TEST_F(Odkazy, AnUnreadableLevelFileWorksOnNoFile) {
    test::writeRaw(run.work("Okna"), "x");
    otvor([&](TOknoOdkazy& f) {
        EXPECT_EQ(run.newBoxes(), QStringList{"'x' is not a valid integer value."}) << "one box, not one per activation";
        pridaj(f, "http://a.sk");
        f.Button4->Click();
    });
    // The list of boxes still holds the one from opening, so neither adding nor ending without a
    // file brought up another.
    EXPECT_EQ(run.newBoxes().size(), 1);
    EXPECT_TRUE(QDir(run.work()).entryList({"*.htm"}, QDir::Files).isEmpty()) << "no links file written";
}

// A links file that cannot be read at activation (a FIFO at its name) is still the file
// that the later writes go to.
TEST_F(Odkazy, AListThatCouldNotBeReadIsStillWritten) {
    // A FIFO occupies the name without being a regular file, which makes the load fail although
    // the name exists.
    ASSERT_EQ(::mkfifo(QFile::encodeName(subor()).constData(), 0644), 0);
    otvor([&](TOknoOdkazy& f) {
        EXPECT_EQ(run.newBoxes(), QStringList{"Cannot open file " + subor() + "."});
        EXPECT_TRUE(f.Label3->Caption().endsWith(subor()));
        pridaj(f, "http://a.sk");
        // An assertion and not an expectation: it leaves the step before obsah() would open a
        // FIFO, which can block for want of a writer.
        ASSERT_TRUE(QFileInfo(subor()).isFile()) << "written over the FIFO";
        EXPECT_EQ(obsah(), QByteArray("http://a.sk\r\n"));
        pridaj(f, "http://b.sk");
        f.ListBox1->setItemIndex(0);
        f.Button3->Click();
        EXPECT_EQ(f.ListBox1->Items(), QStringList{"http://b.sk"});
        f.Button4->Click();
    });
    ASSERT_TRUE(QFileInfo(subor()).isFile());
    EXPECT_EQ(obsah(), QByteArray("http://b.sk\r\n"));
    EXPECT_EQ(run.newBoxes().size(), 1);
}

TEST_F(Odkazy, TheMenuItemReloadsThePageList) {
    TForm1& w = *run.main;
    struct Case {
        QStringList added;
        QStringList list;
    } cases[] = {{{"http://a.sk", "http://b.sk"}, {"http://a.sk", "http://b.sk"}}, {{}, {}}};
    // The case with two links runs first, so the empty case also shows that a filled list is
    // cleared and that the box and its label are hidden again.
    for (const Case& c : cases) {
        QFile::remove(subor());
        run.onModal([&](ui::Form& f) {
            auto& o = static_cast<TOknoOdkazy&>(f);
            for (const QString& a : c.added) pridaj(o, a);
            o.Button4->Click();
        });
        // The click returns after the window has closed, and the reload belongs to the same click.
        // The list can therefore be checked straight away.
        w.Odkazy1->Click();
        EXPECT_EQ(stav().SuborOdkazov, "planety.htm");
        EXPECT_EQ(w.ComboBox2->Items(), c.list);
        EXPECT_EQ(w.ComboBox2->Visible(), !c.list.isEmpty());
        EXPECT_EQ(w.Label4->Visible(), !c.list.isEmpty());
        if (!c.list.isEmpty()) {
            EXPECT_EQ(w.Label4->Top(), w.ComboBox2->Top() - 20);
            EXPECT_EQ(w.ComboBox2->ItemIndex(), 0);
        }
    }
    EXPECT_TRUE(run.newBoxes().isEmpty());
}

} // namespace
