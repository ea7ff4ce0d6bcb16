/*
 * Writes small course files, opens the page built from them and checks what the building left on
 * the window: text pane, link lists, buttons, pictures, colours and positions. The page window is
 * modal, so a handler is registered before the button is clicked, does its checks while that click
 * is still running, and presses the back button so that the click can return. What the window
 * itself does not hold, such as the scale, the level and the button arrays, is read from the
 * shared state behind stav(). The last two tests compare grabbed pixels, because letters hidden by
 * an overlapping widget do not show in coordinates.
 */
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "tests/shell/ShellHarness.h"

#include <QFile>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>

using namespace tarnok;
using test::ShellRun;

namespace {

// Builds the day page of 01._Uvod from `lines` at level 2 and hands the window to `check`.
void page(ShellRun& run, const QStringList& lines, const std::function<void(TForm1&)>& check) {
    // The content file, and whatever files the caller added before, must be on disk by now: the
    // program starts on the next line and the page is read when its button is clicked.
    run.course.file("01._Uvod/Obsah.txt", lines);
    TForm1& f = run.start();
    ui::app().showMain(f);
    // Registered ahead of the click below, which does not return while the page is open. Without
    // the closing click on SpeedButton1 the modal window would stay and the test would hang.
    run.onModal([&](ui::Form&) {
        check(*stav().OknoUrovne[2]);
        stav().OknoUrovne[2]->SpeedButton1->Click();
    });
    // Empty slots are skipped, and `check` runs inside this click. A failed ASSERT in `check`
    // leaves only `check`, so the page is still closed afterwards.
    for (Button* b : stav().TlacidlaDni)
        if (b) b->Click();
}

// Packs the buttons of level `l` without the empty slots, so index 0 is the first button although
// the buttons number themselves from 1. Level 2 is the page opened from a day button, level 3 the
// page below it.
std::vector<Button*> buttons(int l = 2) {
    std::vector<Button*> out;
    for (Button* b : stav().TlacidlaUrovne[l])
        if (b) out.push_back(b);
    return out;
}

} // namespace

// "<" opens the text block and ">" closes it, here on two lines, and neither mark reaches the
// pane. The "//" in front of a link is cut off too, and the first link is preselected.
TEST(PageBuilding, TextLinksAndTitle) {
    ShellRun run;
    page(run, {"<Slnko je hviezda.", "Svieti.>", "//http://a.sk", "//http://b.sk"}, [&](TForm1& w) {
        EXPECT_EQ(w.Label1->Caption(), "1. Uvod") << "the leading 0 is dropped";
        EXPECT_EQ(w.Memo1->Lines(), QStringList({"Slnko je hviezda.", "Svieti."}));
        EXPECT_TRUE(w.Memo1->Visible());
        EXPECT_TRUE(w.Memo1->ReadOnly());
        EXPECT_FALSE(w.Image1->Visible()) << "the picture goes under a shown text";
        EXPECT_EQ(w.ComboBox1->Items(), QStringList({"http://a.sk", "http://b.sk"}));
        EXPECT_EQ(w.ComboBox1->ItemIndex(), 0);
        EXPECT_TRUE(w.ComboBox1->Visible());
        EXPECT_TRUE(w.Label2->Visible());
        EXPECT_TRUE(w.Koprovanie1->Enabled());
        EXPECT_EQ(w.Memo1->ScrollBars(), "None");
        EXPECT_EQ(w.Memo1->Width(), 520);
        EXPECT_TRUE(w.SpeedButton1->Visible());
    });
}

// The page has no link line, yet the list starts out visible with the default address. Closing the
// message box activates the page a second time, and that activation hides the list and its
// caption.
TEST(PageBuilding, AnotherActivationHidesTheLinkList) {
    ShellRun run;
    page(run, {"<a>"}, [&](TForm1& w) {
        EXPECT_TRUE(w.ComboBox1->Visible());
        ui::messageBox(ui::BoxKind::Information, "x");
        EXPECT_FALSE(w.ComboBox1->Visible());
        EXPECT_FALSE(w.Label2->Visible());
    });
}

TEST(PageBuilding, DefaultAddressForAPageWithoutLinks) {
    ShellRun run;
    // Written before page(), which starts the program. The last of the three fields separated by
    // "*" is the address expected in the list.
    run.course.file("CONFIG.TXT", {"1*WWW DEFAULT*http://skola.sk"});
    page(run, {"<a>"}, [&](TForm1& w) { EXPECT_EQ(w.ComboBox1->Items(), QStringList({"http://skola.sk"})); });
}

// The limit is 190 counted characters without the block marks. Two lines of 95 and 94 make 95 + 2
// + 94 = 191 and get the bar, while 94 + 2 + 94 = 190 do not.
TEST(PageBuilding, TextLongerThan190CharactersGetsAVerticalScrollBar) {
    struct Case {
        QStringList lines;
        QString bars;
    } cases[] = {
        {{"<" + QString(190, u'a') + ">"}, "None"},
        {{"<" + QString(191, u'a') + ">"}, "Vertical"},
        {{"<" + QString(95, u'a'), QString(94, u'b') + ">"}, "Vertical"}, // the line break counts two
        {{"<" + QString(94, u'a'), QString(94, u'b') + ">"}, "None"},
    };
    for (const Case& c : cases) {
        ShellRun run;
        // The number printed on failure is not the counted length: it includes "<" and ">" and
        // takes a line break as one. The first case prints 192 for 190 letters.
        page(run, c.lines, [&](TForm1& w) { EXPECT_EQ(w.Memo1->ScrollBars(), c.bars) << c.lines.join("|").size(); });
    }
}

// The block exists but is empty. The pane appears only for a block with text, so the picture is
// not pushed away.
TEST(PageBuilding, ABlockWithoutTextKeepsThePictureAndThePaneHidden) {
    ShellRun run;
    page(run, {"<>"}, [&](TForm1& w) {
        EXPECT_FALSE(w.Memo1->Visible());
        EXPECT_TRUE(w.Image1->Visible());
    });
}

TEST(PageBuilding, ButtonTopsAndAnEmptyCaptionTakingNoRoom) {
    // The two widths lead to different scales, and the expected numbers follow the scale found in
    // the state, not the width.
    for (int screen : {1280, 1024}) {
        ShellRun run(screen, 768);
        page(run, {"[Prvý] a.txt", "[] b.txt", "[Druhý] c.txt"}, [&](TForm1& w) {
            const auto b = buttons();
            ASSERT_EQ(b.size(), 3u);
            const int m = stav().Mierka;
            if (m == 10) {
                // The third button stands one step under the first, 105 + 40 = 145, and at the
                // larger scale 105 + 48 = 153. If the empty caption took room, the distance would
                // be two steps.
                EXPECT_EQ(b[0]->Top(), 105);
                EXPECT_EQ(b[2]->Top(), 145);
            } else {
                EXPECT_EQ(b[0]->Top(), 105);
                EXPECT_EQ(b[2]->Top(), 153);
            }
            EXPECT_FALSE(b[1]->Visible());
            // The name joins the button's number and the level: 1 and 2 give "Button12". The
            // button with the empty caption still uses up number 2, so the next one is "Button32"
            // with tag 3.
            EXPECT_EQ(b[0]->Name(), "Button12");
            EXPECT_EQ(b[2]->Name(), "Button32");
            EXPECT_EQ(b[0]->Tag(), 1);
            EXPECT_EQ(b[2]->Tag(), 3);
            EXPECT_EQ(b[0]->Width(), m == 10 ? 190 : 264);
            EXPECT_EQ(b[0]->Height(), m == 10 ? 37 : 44);
            // The right edge keeps a distance of twice the scale from the window width in the
            // state, which is 20 pixels at scale 10.
            EXPECT_EQ(b[0]->Left(), stav().OknoSirka - b[0]->Width() - 2 * m);
            EXPECT_EQ(b[0]->handlerFor("OnClick"), "SpustiProgram");
            // The title ends before the button column. At scale 10 it is 20 + 190 = 210 narrower
            // than the window, so a long title cannot run under the buttons.
            EXPECT_EQ(w.Label1->Width(), w.Width() - 20 - b[0]->Width());
        });
    }
}

// One character above the limit is tolerated, because the cut caption with its dot is just as
// long. With 26, a caption of 27 stays whole and one of 28 becomes 26 letters and a dot.
TEST(PageBuilding, CaptionShortening) {
    struct Case {
        int screen;
        QString trim;
        int length;
        bool shortened;
    } cases[] = {{1280, "26", 26, false}, {1280, "26", 27, false}, {1280, "26", 28, true},
                 {1024, "25", 27, true}, {1024, "25", 26, false}};
    for (const Case& c : cases) {
        ShellRun run(c.screen, 768);
        const QString caption = QString(c.length, u'x');
        page(run, {"[" + caption + "] a.txt"}, [&](TForm1&) {
            // `trim` is only the expected limit for the screen and is not written to the
            // configuration. The hint holds the full caption in either case, but it is switched on
            // only where the caption was cut.
            Button* b = buttons().at(0);
            const int t = c.trim.toInt();
            EXPECT_EQ(b->Caption(), c.shortened ? caption.left(t) + "." : caption) << c.length;
            EXPECT_EQ(b->ShowHint(), c.shortened);
            EXPECT_EQ(b->Hint(), caption);
        });
    }
}

// Each button takes 2 points off, and the reduction stops at 8: 20 with three buttons gives 14,
// while 10 with three would give 4 and stays at 8. A size already below 8 is neither reduced nor
// raised, so 6 stays 6.
TEST(PageBuilding, AtScale12EveryButtonMakesTheTextSmallerDownToAReadableSize) {
    struct Case {
        const char* memoSize; // "FONTSIZE MEMO", nullptr: no entry (10)
        int buttons;
        int points;           // 0: the platform's default size
    } cases[] = {{"20", 1, 18}, {"20", 2, 16}, {"20", 3, 14}, {nullptr, 1, 8}, {nullptr, 3, 8},
                 {nullptr, 5, 8}, {nullptr, 12, 8}, {"6", 3, 6}, {"0", 3, 0}};
    for (const Case& c : cases) {
        ShellRun run(1024, 768);
        // Without the entry the course uses size 10, which is why the failure message below prints
        // "10" for a null pointer.
        if (c.memoSize) run.course.file("CONFIG.TXT", {test::Course::entry("FONTSIZE MEMO", c.memoSize)});
        QStringList lines{"<a>"};
        for (int n = 0; n < c.buttons; ++n) lines << QStringLiteral("[B%1] b%1.txt").arg(n);
        page(run, lines, [&](TForm1& w) {
            EXPECT_EQ(w.Memo1->font().Size(), c.points) << (c.memoSize ? c.memoSize : "10") << " / " << c.buttons;
            if (c.points == 0) {
                EXPECT_EQ(w.Memo1->font().Height, 0) << "no size of its own";
            }
        });
    }
}

// The rows show an order of search. An exercise picture in the day's folder wins over the one in
// the program folder, a picture named after the extension wins over Play.BMP, and a "Žiak" button
// does not fall back to Text.BMP when its own picture is absent.
TEST(PageBuilding, PictureChoice) {
    struct Case {
        QString line;
        QStringList files; // relative to the program folder
        QString picture;   // relative to the program folder, "" for none
    } cases[] = {
        {"[Vyskúšajte sa] a.txt", {"EXAM.BMP"}, "EXAM.BMP"},
        {"[Vyskúšajte sa] a.txt", {"01._Uvod/EXAM.BMP", "EXAM.BMP"}, "01._Uvod/EXAM.BMP"},
        {"[Film] film.scm", {"scm.BMP", "Play.BMP"}, "scm.BMP"},
        {"[Film] film.scm", {"Play.BMP"}, "Play.BMP"},
        {"[Stránka] Stranka.txt", {"Text.BMP", "Play.BMP"}, "Text.BMP"},
        {"[Stránka] Stranka.txt", {}, ""},
        {"[Žiak] z.txt", {"ziak.BMP", "Text.BMP"}, "ziak.BMP"},
        {"[Žiak] z.txt", {"Text.BMP"}, ""},
    };
    for (const Case& c : cases) {
        ShellRun run;
        for (const QString& f : c.files) {
            // The day's folder has to exist before a picture can be written into it, and page()
            // would create it only later.
            run.course.dir("01._Uvod");
            test::writeBmp(run.course.path(f), 4, 4, Qt::red);
        }
        page(run, {c.line}, [&](TForm1&) {
            // The glyph is kept as a path. It is compared as a file, not as a string, so another
            // spelling of the same path passes.
            const QString glyph = buttons().at(0)->get("Glyph").toString();
            if (c.picture.isEmpty()) EXPECT_TRUE(glyph.isEmpty()) << c.line.toStdString();
            else EXPECT_TRUE(files::sameFile(glyph, run.course.path(c.picture))) << c.line.toStdString() << " " << glyph.toStdString();
        });
    }
}

// The two handlers are nested because the windows are: the inner one is registered while the day
// page is open and is used up by the click on its button. That click returns once level 3 is
// closed, and only then is level 2 closed.
TEST(PageBuilding, ExercisePage) {
    ShellRun run;
    test::writeBmp(run.course.path("ries.bmp"), 4, 4, Qt::red);
    run.course.file("Zadanie.rtf", {"{\\rtf1\\ansi Zadanie}"});
    run.course.file("01._Uvod/Obsah.txt", {"<Deň>", "[Vyskúšaj sa] Ulohy.txt"});
    run.course.file("01._Uvod/Ulohy.txt", {"<Úlohy>", "[Riešenie 1] r1.txt", "[Riešenie 2] r2.txt"});
    TForm1& f = run.start();
    ui::app().showMain(f);
    run.onModal([&](ui::Form&) {
        run.onModal([&](ui::Form&) {
            TForm1& w = *stav().OknoUrovne[3];
            EXPECT_TRUE(w.Zadanie->Visible());
            EXPECT_EQ(w.Zadanie->Width(), 220);
            EXPECT_TRUE(w.Memo2->Visible());
            EXPECT_EQ(w.Memo2->Lines(), QStringList({"Zadanie"}));
            const auto b = buttons(3);
            ASSERT_EQ(b.size(), 2u);
            for (Button* x : b) EXPECT_FALSE(x->Visible());
            // Three slots for two buttons: slot 0 is not used and icon n belongs to the button at
            // index n - 1.
            ASSERT_EQ(w.IkonyRiesenia.size(), 3u);
            for (int n : {1, 2}) {
                Image* i = w.IkonyRiesenia[n];
                ASSERT_NE(i, nullptr);
                EXPECT_FALSE(i->Visible());
                // The icon sits 30 to the left of its button and 5 lower. It is placed even though
                // both are still hidden, so showing it later needs no new layout.
                EXPECT_EQ(i->Left(), b[n - 1]->Left() - 30);
                EXPECT_EQ(i->Top(), b[n - 1]->Top() + 5);
                EXPECT_EQ(i->Hint(), "Môžeš si pozrieť riešenie nevyriešenej úlohy č." + QString::number(n));
            }
            // Hidden buttons count on an exercise page, the notes button too.
            EXPECT_EQ(w.PocetTlacidiel, 3);
            // A sub-page's title joins the day's title and the caption of the button that led to
            // it.
            EXPECT_EQ(w.Label1->Caption(), "1. Uvod - Vyskúšaj sa");
            w.SpeedButton1->Click();
        });
        buttons(2).at(0)->Click();
        stav().OknoUrovne[2]->SpeedButton1->Click();
    });
    stav().TlacidlaDni.back()->Click();
}

// A caption naming both the teacher and the pupil gets the teacher's colour, so that test has to
// win over the plain "Žiak" one. The third colour is written as a packed number with 221 in the
// lowest byte and 255 in the next two.
TEST(PageBuilding, PupilAndTeacherColours) {
    struct Case {
        QString caption;
        int color;
        bool ako;
    } cases[] = {{"Žiak", ui::toColor(255, 255, 230), false},
                 {"Vyučujúci a Žiak", ui::toColor(254, 218, 221), false},
                 {"Iné", 221 + 256 * 255 + 65536 * 255, true}};
    for (const Case& c : cases) {
        ShellRun run;
        run.course.file("01._Uvod/Obsah.txt", {"[" + c.caption + "] a.txt"});
        run.course.file("01._Uvod/a.txt", {"<a>"});
        // Set on both sides of start(), so that what counts at the click does not depend on what
        // start() does with the flag.
        stav().UcitelPrihlaseny = true;
        TForm1& f = run.start();
        stav().UcitelPrihlaseny = true; // the teacher page opens without its window
        ui::app().showMain(f);
        run.onModal([&](ui::Form&) {
            run.onModal([&](ui::Form&) {
                TForm1& w = *stav().OknoUrovne[3];
                EXPECT_EQ(w.color(), c.color) << c.caption.toStdString();
                EXPECT_EQ(w.Ako->Visible(), c.ako);
                w.SpeedButton1->Click();
            });
            buttons(2).at(0)->Click();
            stav().OknoUrovne[2]->SpeedButton1->Click();
        });
        stav().TlacidlaDni.back()->Click();
    }
}

// The companion is found by the content file's name with the extension rtf. Its text is loaded
// even though the content file has no block, but visibility is decided by the block alone.
TEST(PageBuilding, RtfCompanionReplacesTheBlockText) {
    ShellRun run;
    run.course.file("01._Uvod/Obsah.rtf", {"{\\rtf1\\ansi\\ansicpg1250 Form\\'e1tovan\\'fd text}"});
    page(run, {"[A] a.txt"}, [&](TForm1& w) {
        EXPECT_EQ(w.Memo1->Lines(), QStringList({"Formátovaný text"}));
        EXPECT_FALSE(w.Memo1->Visible()) << "a page without a block keeps the pane hidden";
    });
}

// A companion too tall for the pane's layout is refused with its error box; the page
// is built all the same.
TEST(PageBuilding, ACompanionThePaneCannotTakeIsReportedAndThePageStillOpens) {
    ShellRun run;
    // Font sizes in RTF are half-points, so each of the 4000 paragraphs is 1638 points high, about
    // 6.5 million points together.
    QByteArray obsah = "{\\rtf1\\ansi ";
    for (int i = 0; i < 4000; ++i) obsah += "\\fs3276\\par ";
    run.course.raw("01._Uvod/Obsah.rtf", obsah + "}");
    // The checks live in a callback, so a page that never opened would pass without a failure.
    // This flag shows that the callback ran.
    bool built = false;
    page(run, {"<text>", "[A] a.txt", "[B] b.txt"}, [&](TForm1& w) {
        built = true;
        // Comparing the whole list also proves that the failure is reported once and that no other
        // box follows.
        EXPECT_EQ(run.newBoxes(), QStringList{"Cannot open file " + run.course.path("01._Uvod/Obsah.rtf") + "."});
        EXPECT_EQ(w.Memo1->Lines(), QStringList());
        ASSERT_EQ(buttons().size(), 2u);
        EXPECT_TRUE(buttons()[1]->Visible());
        EXPECT_EQ(w.ComboBox1->ItemIndex(), 0) << "the build went on after the text";
        EXPECT_EQ(w.Memo1->Top(), 96 - 30);
        // The back button is placed from the final position of the link list, so this holds only
        // if the layout ran to its end.
        EXPECT_EQ(w.SpeedButton1->Top(), w.ComboBox1->Top() + w.ComboBox1->Height() + 15) << "the final steps ran";
    });
    EXPECT_TRUE(built);
    EXPECT_EQ(stav().Uroven, 1) << "\"Späť\" went back";
}

// Both files lie in the work folder, not in the course. The notes are named after the whole day
// folder, the pupil's links after its number only, and those links go into a list of their own.
TEST(PageBuilding, NotesButtonAndOwnLinksOfTheDay) {
    ShellRun run;
    test::writeCp1250(run.work("01._Uvod.txt"), {"moja poznámka"});
    test::writeCp1250(run.work("01.htm"), {"http://moj.sk"});
    page(run, {"<a>"}, [&](TForm1& w) {
        EXPECT_TRUE(w.Button1->Visible());
        EXPECT_EQ(w.ComboBox2->Items(), QStringList({"http://moj.sk"}));
        EXPECT_TRUE(w.Label4->Visible());
    });
}

TEST(PageBuilding, TwoTextBlocksMoveThePictureTwice) {
    ShellRun run;
    // No file nikde.bmp is created here, so the expected size comes from the layout and not from a
    // loaded picture.
    page(run, {"<a>", "<b>", "nikde.bmp"}, [&](TForm1& w) {
        EXPECT_EQ(w.Memo1->Lines(), QStringList({"a", "b"}));
        // 60 is two steps of 30, one for each block. In the same way the width grows by 2 * 170 =
        // 340 and the height by 2 * 70 = 140.
        EXPECT_EQ(w.Image1->Left(), 47 + 60);
        // The level window's picture starts 50 smaller in both directions at scale 10.
        const TForm1& domov = *stav().OknoUrovne[1];
        EXPECT_EQ(w.Image1->Width(), domov.Width() - 200 - 50 + 2 * 170);
        EXPECT_EQ(w.Image1->Height(), domov.Height() - 190 - 50 + 2 * 70);
    });
}

// At scale 10 the text pane starts just under the title: the title's letters below the
// line ("y", ",") still show whole over the pane's top.
TEST(PageBuilding, TheTitlesLettersBelowTheLineShowOverThePane) {
    for (int sirka : {1280, 1024}) {
        SCOPED_TRACE(sirka);
        ShellRun run(sirka, 768);
        run.course.file("01._Hviezdy,_planéty_a_úlohy/Obsah.txt", {"<Slnko je hviezda.>"});
        TForm1& f = run.start();
        ui::app().showMain(f);
        run.onModal([&](ui::Form&) {
            TForm1& w = *stav().OknoUrovne[2];
            ASSERT_TRUE(w.Memo1->Visible());
            QWidget* platno = w.Label1->widget()->parentWidget();
            const QRect titul = w.Label1->widget()->geometry();
            // The title is grabbed once without the pane and once with it. The first image tells
            // where the letters are, the second what became of them.
            w.Memo1->widget()->hide();
            const QImage bez = platno->grab(titul).toImage();
            w.Memo1->widget()->show();
            const QImage s = platno->grab(titul).toImage();
            // The top right corner is taken as background, which supposes that no letter reaches
            // it. The pane's colour is read one pixel inside its own area.
            const QRgb pozadie = bez.pixel(bez.width() - 1, 0);
            const QRgb siva = platno->grab(w.Memo1->widget()->geometry()).toImage().pixel(1, 1);
            int pismo = 0, skryte = 0;
            for (int y = 0; y < bez.height(); ++y)
                for (int x = 0; x < bez.width(); ++x)
                    if (bez.pixel(x, y) != pozadie) {
                        ++pismo;
                        // Only a pixel with exactly the pane's colour counts as covered, so other
                        // small differences between the two images do not matter.
                        if (s.pixel(x, y) == siva) ++skryte;
                    }
            // Without this check an empty title would pass the next line with nothing to hide.
            EXPECT_GT(pismo, 0);
            EXPECT_EQ(skryte, 0) << "pixels of the title hidden by the pane";
            // The pane under the title still takes the mouse.
            const QPoint nad = w.Memo1->widget()->geometry().topLeft() + QPoint(5, 1);
            // childAt() returns the innermost widget, which may be a part of the text pane, so a
            // descendant is accepted as well.
            QWidget* pod = platno->childAt(nad);
            EXPECT_TRUE(pod == w.Memo1->widget() || w.Memo1->widget()->isAncestorOf(pod));
            w.SpeedButton1->Click();
        });
        stav().TlacidlaDni.back()->Click();
    }
}

// The link lists' captions stand whole between the text pane above them and their lists
// below them at both scales, and the pane keeps the mouse where their boxes reach into it.
TEST(PageBuilding, TheLinkCaptionsStandClearOfThePaneAndTheirLists) {
    for (int sirka : {1280, 1024}) {
        SCOPED_TRACE(sirka);
        ShellRun run(sirka, sirka == 1280 ? 1024 : 768);
        test::writeCp1250(run.work("01.htm"), {"http://moj.sk"});
        page(run, {"<Slnko je hviezda.>", "//http://sk.sk"}, [&](TForm1& w) {
            ASSERT_TRUE(w.Memo1->Visible());
            QWidget* platno = w.Memo1->widget()->parentWidget();
            const QRect pane = w.Memo1->widget()->geometry();
            const std::pair<ui::Label*, ui::ComboBox*> dvojice[] = {{w.Label2, w.ComboBox1}, {w.Label4, w.ComboBox2}};
            for (const auto& [label, zoznam] : dvojice) {
                SCOPED_TRACE(label->Caption().toStdString());
                ASSERT_TRUE(label->Visible());
                const QRect box = label->widget()->geometry();
                // The pane is taken away for the grab, since it would cover letters under it and
                // make the measured extent too small.
                w.Memo1->widget()->hide();
                const QImage img = platno->grab(box).toImage();
                w.Memo1->widget()->show();
                const QRgb pozadie = img.pixel(img.width() - 1, 0);
                // Extremes that the first letter pixel replaces. The assertion on `pismo` below
                // guarantees that they were replaced before they are compared.
                int top = INT_MAX, bottom = INT_MIN, pismo = 0;
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x)
                        if (img.pixel(x, y) != pozadie) {
                            ++pismo;
                            // y counts inside the grabbed box. Adding the box's top gives the
                            // coordinates in which the pane and the lists are measured.
                            top = std::min(top, box.top() + y);
                            bottom = std::max(bottom, box.top() + y);
                        }
                ASSERT_GT(pismo, 0);
                // A caption that begins to the right of the pane cannot cover it, so its height
                // does not matter.
                if (box.left() < pane.right()) {
                    EXPECT_GT(top, pane.bottom()) << "letters over the pane";
                }
                EXPECT_LT(bottom, zoznam->Top()) << "letters over the list";
                EXPECT_EQ(label->Top(), zoznam->Top() - 20);
                if (box.intersects(pane)) {
                    // bottom() is the last row that still belongs to the pane. The caption's box
                    // reaches over this point, yet a click there has to arrive at the pane.
                    const QPoint nad(box.left() + 2, pane.bottom());
                    QWidget* pod = platno->childAt(nad);
                    EXPECT_TRUE(pod == w.Memo1->widget() || w.Memo1->widget()->isAncestorOf(pod));
                }
            }
        });
    }
}
