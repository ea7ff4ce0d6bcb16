// The main menu of the page windows and their two web link lists.
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "tests/shell/ShellHarness.h"
#include "tests/shell/ZakazZapisu.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QWheelEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace tarnok;
using test::ShellRun;

namespace {

// Folder name of the test day. The home page shows it as "  1. Uvod", and naStranke finds the
// button by that literal, so the two have to be changed together.
const QString kDen = QStringLiteral("01._Uvod");

// Opens the day page of kDen from the home page, hands it to `check` and goes back.
void naStranke(ShellRun& run, const std::function<void(TForm1&)>& check) {
    // The home page and its day buttons are built inside this call, so a test lays out its course
    // files first. What `check` receives is the window at level 2, while the home page stays
    // reachable as OknoUrovne[1].
    TForm1& f = run.start();
    ui::app().showMain(f);
    // Registered before the click, because the day page runs modally inside Click and the callback
    // is called from there. The click on SpeedButton1 at its end closes the page; without it the
    // modal run would not return.
    run.onModal([&](ui::Form&) {
        TForm1& w = *stav().OknoUrovne[2];
        check(w);
        w.SpeedButton1->Click();
    });
    // With no such button nothing is opened, the count below stays 0 and the failure is reported
    // there instead of a null pointer being followed. ASSERT leaves this helper alone, so the
    // calling test goes on after it.
    if (Button* b = test::dayButton(QStringLiteral("  1. Uvod"))) b->Click();
    ASSERT_EQ(run.modalsShown(), 1) << "the day page was opened";
}

// One row for each menu item under test. The pointer to member lets the same row be applied to the
// home page and to the day page, as in (w.*p.item).
struct Polozka {
    MenuItem* TForm1::*item;
    const char* kluc;
    const char16_t* predvolene;
    bool znova; // looked up again for every level window
};

// Both caption tests walk this table. A row with `znova` set is expected to take its caption from
// the day's configuration on a day page; the others keep the program's caption there, for example
// "MENU COPY".
const Polozka kMenu[] = {
    {&TForm1::Vlastn1, "MENU OWNSELF", u"Vlastné", true},
    {&TForm1::Poznmky1, "MENU NOTES", u"Poznámky", true},
    {&TForm1::Odkazy1, "MENU HTTP", u"Odkazy", true},
    {&TForm1::Koprovanie1, "MENU COPY", u"Kopírovanie", false},
    {&TForm1::Oaplikci1, "MENU ABOUT", u"O aplikácii", true},
    {&TForm1::Oprograme1, "MENU ABOUT PROGRAM", u"O programe", false},
    {&TForm1::Ohlasyautorom1, "MENU ABOUT WRITE US", u"Ohlasy autorom", false},
    {&TForm1::Reklama1, "MENU ABOUT COPYRIGHT", u"Ochranné známky", false},
    {&TForm1::Pomocnk1, "MENU HELP", u"Pomocník", true},
    {&TForm1::Editciatextu1, "MENU EDIT", u"Editácia", true},
    {&TForm1::Editciatextu2, "MENU EDIT MEMO", u"Editácia textu", true},
    {&TForm1::Ignorovazmeny1, "MENU IGNORE MEMO", u"Ignorovať zmeny", false},
    {&TForm1::Editcialekci1, "MENU EDIT LESSON", u"Editácia lekcie", true},
    {&TForm1::Help1, "MENU HELPS", u"Help", false},
    {&TForm1::Hadaj1, "MENU TREE", u"Strom", false},
    {&TForm1::Koniec1, "MENU END", u"Koniec", true},
};

// Without a length fromUtf16 reads up to the terminating zero, so u"" gives an empty string.
QString text(const char16_t* t) { return QString::fromUtf16(t); }

} // namespace

// No CONFIG.TXT is laid out, so none of the keys has an entry and the defaults from kMenu must
// appear, on the home page and on the day page alike.
TEST(MainMenu, CaptionsByKeyWithTheirDefaults) {
    ShellRun run;
    run.course.file(kDen + "/Obsah.txt", {"<Text.>"});
    naStranke(run, [&](TForm1& w) {
        for (const Polozka& p : kMenu) {
            EXPECT_EQ((stav().OknoUrovne[1]->*p.item)->Caption(), text(p.predvolene)) << p.kluc;
            EXPECT_EQ((w.*p.item)->Caption(), text(p.predvolene)) << p.kluc;
            // The caption is kept by the MenuItem and the text by its Qt action. Comparing both
            // catches a change that reaches one and not the other.
            EXPECT_EQ((w.*p.item)->action()->text(), text(p.predvolene)) << p.kluc << ": the menu shows it";
        }
    });
}

// The same keys are defined twice, in the program's CONFIG.TXT with "P " in front and in the day's
// with "D ". The prefix of a caption then tells which of the two it was read from.
TEST(MainMenu, ALevelWindowTakesTheDaysCaptionsOnlyWhereTheyAreLookedUpAgain) {
    ShellRun run;
    QStringList program, den;
    for (const Polozka& p : kMenu) {
        // The key itself serves as the caption, so an item wired to the wrong key fails too: "MENU
        // HELP" must read "P MENU HELP" on the home page.
        program << test::Course::entry(p.kluc, QStringLiteral("P ") + p.kluc);
        den << test::Course::entry(p.kluc, QStringLiteral("D ") + p.kluc);
    }
    run.course.file("CONFIG.TXT", program);
    run.course.file(kDen + "/CONFIG.TXT", den);
    run.course.file(kDen + "/Obsah.txt", {"<Text.>"});
    naStranke(run, [&](TForm1& w) {
        for (const Polozka& p : kMenu) {
            // Checked while the day is open: the day's captions must not reach the home page
            // window waiting below it.
            EXPECT_EQ((stav().OknoUrovne[1]->*p.item)->Caption(), QStringLiteral("P ") + p.kluc);
            // "MENU HELP" is looked up again and becomes "D MENU HELP" on the day page, while
            // "MENU COPY" is not and stays "P MENU COPY".
            const QString cakane = (p.znova ? QStringLiteral("D ") : QStringLiteral("P ")) + p.kluc;
            EXPECT_EQ((w.*p.item)->Caption(), cakane);
        }
    });
}

// Compares the two windows while both exist, then checks the home page once more after the day has
// closed, when the state left by the day could wrongly enable its items.
TEST(MainMenu, UsableStatesOnTheHomePageAndOnALessonPage) {
    ShellRun run;
    run.course.file(kDen + "/Obsah.txt", {"<Text.>"});
    // Kept outside the callback because the checks after naStranke need the home page, and the
    // helper does not hand it back.
    TForm1* domov = nullptr;
    naStranke(run, [&](TForm1& w) {
        domov = stav().OknoUrovne[1];
        for (MenuItem* m : {domov->Poznmky1, domov->Odkazy1, domov->Koprovanie1, domov->Hadaj1})
            EXPECT_FALSE(m->Enabled()) << m->Name().toStdString() << " on the home page";
        EXPECT_FALSE(domov->Editciatextu1->Visible());
        for (MenuItem* m : {w.Poznmky1, w.Odkazy1, w.Koprovanie1, w.Hadaj1})
            EXPECT_TRUE(m->Enabled()) << m->Name().toStdString() << " on a lesson page";
        EXPECT_TRUE(w.Editciatextu1->Visible()) << "the program folder is writable";
        for (TForm1* o : {domov, &w})
            for (MenuItem* m : {o->Vlastn1, o->Oaplikci1, o->Oprograme1, o->Ohlasyautorom1, o->Reklama1, o->Pomocnk1,
                                o->Help1, o->Koniec1})
                EXPECT_TRUE(m->Enabled() && m->Visible()) << m->Name().toStdString() << " is always usable";
    });
    // Back home a day has given level 1 a folder; "Strom" stays disabled all the same.
    ASSERT_FALSE(stav().AdresarUrovne[1].isEmpty());
    // At least two activations mean that the home page was activated again after the day page
    // closed, so the states below are those of the return and not of the first showing.
    EXPECT_GE(domov->activations(), 2);
    EXPECT_FALSE(domov->Hadaj1->Enabled());
    EXPECT_FALSE(domov->Editciatextu1->Visible());
    EXPECT_FALSE(domov->Koprovanie1->Enabled());
}

// The counterpart of the visible editing submenu above: the same lesson page, with the program
// folder locked against new files.
TEST(MainMenu, EditingSubmenuHiddenOnALessonPageWhenTheProgramFolderIsNotWritable) {
    ShellRun run;
    run.course.file(kDen + "/Obsah.txt", {"<Text.>"});
    // The write probe's file cannot be made in a folder that takes no new entries.
    test::ZakazZapisu zakaz(run.course.root());
    // Where the lock has no effect the submenu would rightly be visible, so the test is skipped
    // and not failed. The lock object lives to the end of the test and so covers the opening of
    // the day page.
    if (!zakaz.active()) GTEST_SKIP() << "the program folder cannot be made unwritable here";
    naStranke(run, [&](TForm1& w) {
        EXPECT_FALSE(w.Editciatextu1->Visible());
        // Copying does not depend on the write probe and stays enabled.
        EXPECT_TRUE(w.Koprovanie1->Enabled());
    });
}

// The window is at level 1 like the home page but shows content like a lesson page, so its menu is
// a mix: copying is on, "Strom" and editing are off.
TEST(MainMenu, StromAndEditingOffOnAFirstPageWithoutALessonFolder) {
    // A search instance started on a content file named without its folder.
    ShellRun run;
    run.course.file("Strana.txt", {"<Text.>"});
    // The arguments are the content file, "1" and the title. As the file name has no folder part,
    // AdresarUrovne[1] stays empty, which the next line makes sure of before the menu is judged.
    TForm1& f = run.start({"Strana.txt", "1", "Nadpis"});
    ASSERT_EQ(stav().AdresarUrovne[1], QString());
    // The handler is fired by hand so that the menu states are set from the empty folder just
    // checked.
    f.fire(QStringLiteral("OnActivate"));
    EXPECT_FALSE(f.Hadaj1->Enabled());
    EXPECT_FALSE(f.Editciatextu1->Visible());
    EXPECT_TRUE(f.Koprovanie1->Enabled()) << "built as a lesson page";
}

// Sends a real key press to the window instead of triggering the action, so the shortcut must be
// registered with Qt and not just shown in the menu.
TEST(MainMenu, CtrlKAsksToEndOnEveryPage) {
    ShellRun run;
    run.course.file(kDen + "/Obsah.txt", {"<Text.>"});
    naStranke(run, [&](TForm1& w) {
        EXPECT_EQ(w.Koniec1->action()->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
        w.window()->activateWindow();
        // A Qt shortcut with the default window context fires only in the active window. Setting
        // it here spares the test from waiting for the window system to give the focus.
        QApplication::setActiveWindow(w.window());
        // The answer is prepared first, because the question box opens and must be answered inside
        // keyClick.
        run.answerNo();
        QTest::keyClick(w.window(), Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(run.newBoxes(), QStringList({"Chcete ukončiť program ?"}));
        EXPECT_FALSE(ui::app().terminated()) << "No keeps the run";
    });
}

// ---- The link lists ---------------------------------------------------------------------

TEST(LinkLists, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        const char16_t* polozka;
        std::optional<QString> otvori; // what goes to the desktop's handler
    } cases[] = {
        {u"http://www.example.sk/a?b=c", QStringLiteral("http://www.example.sk/a?b=c")},
        {u"HTTPS://Example.sk", QStringLiteral("HTTPS://Example.sk")},
        {u"ftp://ftp.example.sk/x.zip", QStringLiteral("ftp://ftp.example.sk/x.zip")},
        {u"MailTo:ucitel@skola.sk", QStringLiteral("MailTo:ucitel@skola.sk")},
        {u"www.example.sk", QStringLiteral("http://www.example.sk")},
        {u"sk.wikipedia.org/wiki/Zem", QStringLiteral("http://sk.wikipedia.org/wiki/Zem")},
        {u"example.sk/a:b", QStringLiteral("http://example.sk/a:b")},
        // Blanks around an item ("// http://...") are cut before it is classified.
        {u" http://www.example.sk", QStringLiteral("http://www.example.sk")},
        {u"\t www.example.sk  ", QStringLiteral("http://www.example.sk")},
        {u"  mailto:ucitel@skola.sk ", QStringLiteral("mailto:ucitel@skola.sk")},
        {u" /usr/bin/xterm", std::nullopt},
        {u"   ", std::nullopt},
        {u"file:///etc/passwd", std::nullopt},
        {u"FILE:/etc/passwd", std::nullopt},
        {u"C:\\Windows\\notepad.exe", std::nullopt},
        {u"/usr/bin/xterm", std::nullopt},
        {u"\\\\server\\share", std::nullopt},
        {u"~/skript.sh", std::nullopt},
        {u"javascript:alert(1)", std::nullopt},
        {u"smb://server/share", std::nullopt},
        {u"localhost:8080/x", std::nullopt},
        {u"", std::nullopt},
    };
    QStringList riadky;
    for (const Case& c : cases) riadky << QStringLiteral("//") + text(c.polozka);
    ShellRun run;
    run.course.file(kDen + "/Obsah.txt", riadky);
    naStranke(run, [&](TForm1& w) {
        // The loop uses the row number as the list index, so the blank and empty rows must be in
        // the list too; a dropped one would shift all rows after it. A failed ASSERT here leaves
        // just the lambda, and naStranke still closes the page.
        ASSERT_EQ(w.ComboBox1->Items().size(), qsizetype(std::size(cases)));
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const Case& c = cases[i];
            // Emptied before each choice, so that the count below belongs to this row alone.
            run.launches().launches.clear();
            w.ComboBox1->Choose(i);
            // A refused address stays in the list and can be chosen, but no launch may be recorded
            // for it.
            if (!c.otvori) {
                EXPECT_TRUE(run.launches().launches.empty()) << text(c.polozka).toStdString();
                continue;
            }
            ASSERT_EQ(run.launches().launches.size(), 1u) << text(c.polozka).toStdString();
            const services::Launch& l = run.launches().launches[0];
            EXPECT_EQ(l.kind, services::Launch::Kind::Address) << "never the generic open of a file";
            EXPECT_EQ(l.program, *c.otvori);
        }
        EXPECT_TRUE(run.newBoxes().isEmpty()) << "nothing is reported";
    });
}

// The second list is filled from 01.htm in the work folder, not from the day's content file, and
// must follow the same rule for what may be opened.
TEST(LinkLists, OwnLinksOpenTheSameWayAndFailuresAreNotReported) {
    ShellRun run;
    run.course.file(kDen + "/Obsah.txt", {"<Text.>"});
    test::writeCp1250(run.work("01.htm"), {"www.skola.sk", "/bin/sh", "http://zle.sk"});
    // Makes the launch of this address fail. It is still recorded, which lets the test see that it
    // was tried and that no message box followed.
    run.launches().failing << "http://zle.sk";
    naStranke(run, [&](TForm1& w) {
        ASSERT_EQ(w.ComboBox2->Items(), QStringList({"www.skola.sk", "/bin/sh", "http://zle.sk"}));
        for (int i = 0; i < 3; ++i) w.ComboBox2->Choose(i);
        ASSERT_EQ(run.launches().launches.size(), 2u);
        EXPECT_EQ(run.launches().launches[0].program, "http://www.skola.sk");
        EXPECT_EQ(run.launches().launches[1].program, "http://zle.sk");
        EXPECT_TRUE(run.newBoxes().isEmpty());
    });
}

// Both lists have an edit field, so a pupil can type an address that no list contains. Such text
// must not be launched.
TEST(LinkLists, TypingInTheEditFieldOpensNothing) {
    ShellRun run;
    run.course.file(kDen + "/Obsah.txt", {"<Text.>", "//http://a.sk"});
    test::writeCp1250(run.work("01.htm"), {"http://b.sk"});
    naStranke(run, [&](TForm1& w) {
        for (ComboBox* c : {w.ComboBox1, w.ComboBox2}) {
            c->combo()->lineEdit()->setFocus();
            // Ctrl+A selects the present address, so the typed text replaces it instead of being
            // added to it.
            QTest::keyClick(c->combo()->lineEdit(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(c->combo()->lineEdit(), QStringLiteral("www.iny.sk"));
            EXPECT_EQ(c->Text(), "www.iny.sk");
            // Not an item: even the list's own Enter must not open what was typed.
            QTest::keyClick(c->combo()->lineEdit(), Qt::Key_Return);
            // Besides Return, the list's own Click is called while the typed text stands in the
            // field, so both ways of confirming it are covered.
            c->Click();
        }
        EXPECT_TRUE(run.launches().launches.empty());
    });
}

TEST(LinkLists, ThePageAndTheDefaultAddressOpenFromTheRealList) {
    // The default address of a page without links goes through the same rule.
    ShellRun run;
    run.course.file(kDen + "/Obsah.txt", {"<Text.>"});
    naStranke(run, [&](TForm1& w) {
        ASSERT_EQ(w.ComboBox1->Items().size(), 1);
        // Emits the Qt signal that a user's pick would emit, so this goes through the real
        // connection to the widget and not through Choose as in the tests above.
        w.ComboBox1->combo()->activated(0);
        ASSERT_EQ(run.launches().launches.size(), 1u);
        // Compared with the item itself, so the default address can change without touching this
        // test as long as it is launched exactly as listed.
        EXPECT_EQ(run.launches().launches[0].program, w.ComboBox1->Items()[0]);
    });
}

// Qt's combo box changes its item on a wheel turn by default. Here that would open an address with
// no choice made, so the wheel has to be without effect while real picks still work.
TEST(LinkLists, TheWheelOverAListChoosesAndOpensNothing) {
    ShellRun run;
    run.course.file(kDen + "/Obsah.txt", {"<Text.>", "//http://a.sk", "//http://b.sk", "//http://c.sk"});
    test::writeCp1250(run.work("01.htm"), {"http://d.sk", "http://e.sk"});
    naStranke(run, [&](TForm1& w) {
        for (ComboBox* c : {w.ComboBox1, w.ComboBox2}) {
            // Starting at the first item, a list that followed the wheel would have room to move
            // down.
            ASSERT_EQ(c->ItemIndex(), 0) << c->Name().toStdString();
            // Over the list and over its edit field, both ways, several notches.
            for (QWidget* nad : {static_cast<QWidget*>(c->combo()), static_cast<QWidget*>(c->combo()->lineEdit())}) {
                // In Qt 120 units are one notch and negative values turn down. The series ends
                // with a downward turn, so a list that obeyed the wheel could not end at index 0
                // by chance.
                for (int krok : {-120, -120, 120, -240}) {
                    const QPointF miesto(nad->width() / 2.0, nad->height() / 2.0);
                    QWheelEvent koliesko(miesto, nad->mapToGlobal(miesto), QPoint(), QPoint(0, krok), Qt::NoButton,
                                         Qt::NoModifier, Qt::NoScrollPhase, false);
                    // Sent straight to the widget under test. The edit field is a child widget of
                    // its own and gets the wheel when the pointer is over it, so it is tried
                    // separately.
                    QApplication::sendEvent(nad, &koliesko);
                }
            }
            EXPECT_EQ(c->ItemIndex(), 0) << c->Name().toStdString();
        }
        EXPECT_TRUE(run.launches().launches.empty()) << "the wheel opened an address";

        // A pick in the dropped-down list still opens: by keys, then by the mouse.
        QComboBox* zoznam = w.ComboBox1->combo();
        zoznam->showPopup();
        QTest::keyClick(zoznam->view(), Qt::Key_Down);
        QTest::keyClick(zoznam->view(), Qt::Key_Return);
        ASSERT_EQ(run.launches().launches.size(), 1u);
        EXPECT_EQ(run.launches().launches[0].program, "http://b.sk");
        zoznam->showPopup();
        QAbstractItemView* v = zoznam->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(2, 0)).center());
        // The record was not emptied after the pick by keys, so this is the second launch.
        ASSERT_EQ(run.launches().launches.size(), 2u);
        EXPECT_EQ(run.launches().launches[1].program, "http://c.sk");
        EXPECT_EQ(w.ComboBox1->ItemIndex(), 2);
    });
}

// The same address is put in both lists, through the content file and through 01.htm, as each is
// filled from a source of its own.
TEST(LinkLists, ALongAddressShowsFromItsStart) {
    // The lists are narrow: the pupil must see which site an address leads to.
    ShellRun run;
    const QString dlha = QStringLiteral("https://sk.wikipedia.org/wiki/Slnečná_sústava_a_jej_planéty");
    run.course.file(kDen + "/Obsah.txt", {"<Text.>", "//" + dlha});
    test::writeCp1250(run.work("01.htm"), {dlha});
    naStranke(run, [&](TForm1& w) {
        for (ComboBox* c : {w.ComboBox1, w.ComboBox2}) {
            ASSERT_EQ(c->Text(), dlha) << c->Name().toStdString();
            // A line edit scrolls to keep its cursor in view, so with the cursor at 0 the
            // beginning of a text too long for the field is what shows.
            EXPECT_EQ(c->combo()->lineEdit()->cursorPosition(), 0) << c->Name().toStdString();
        }
    });
}
