// The exercises of an exercise page, as a pupil does them: open the page from
// "Vyskúšaj sa", press "Zadanie úloh", answer every task, read the evaluation.
#include "platform/files/Files.h"
#include "platform/rtf/Rtf.h"
#include "platform/text/Cp1250.h"
#include "platform/ui/Application.h"
#include "shell/Stav.h"
#include "tests/shell/ShellHarness.h"
#include "windows/OknoUl.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tarnok;
using namespace Qt::StringLiterals;
using test::ShellRun;

namespace {

// A tiny picture is enough, since the tests look at which file is loaded and whether it shows, not
// at its content. The colour merely sets the files apart.
void bmp(const QString& path, QColor farba = Qt::red) {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(farba);
    img.save(path, "BMP");
}

// Reads the document and not the window's stored task, so the tests compare what the pupil sees.
// Paragraphs come out joined by "\n".
QString zobrazene(const TOknoUlohy& o) { return o.Memo1->document()->toPlainText(); }

// A course with one exercise page in `den`; its task file is `rtf`, and it has `ikony`
// solution buttons (one solution icon each).
struct Kurz {
    // Borrowed, not owned: the ShellRun must be declared before the Kurz and outlive it.
    ShellRun& run;
    // Second member of the aggregate, so a test can name another folder, as in Kurz{run,
    // "_5._Skuska"}.
    QString den = QStringLiteral("01._Uvod");

    // Writes the course files and opens nothing. It has to run before stranka or cvicenie, which
    // start the program on these files. With `ulohy` false the task file is left out, which gives
    // the case of a page whose exercises cannot be loaded.
    void priprav(const QByteArray& rtf, int ikony = 3, bool ulohy = true) {
        bmp(run.course.path("ries.bmp"));
        run.course.raw("Zadanie.rtf", "{\\rtf1\\ansi Zadanie}");
        // The sheet that replaces Zadanie.rtf once the exercises window is over. Its text "Hotovo"
        // is how the tests recognise that the steps after the window have run.
        run.course.raw("Zadanie2.rtf", "{\\rtf1\\ansi Hotovo}");
        run.course.file(den + "/Obsah.txt", {"<Deň>", "[Vyskúšaj sa] Ulohy.txt"});
        QStringList riadky{"<Úlohy>"};
        // The buttons are numbered from 1, like the tasks, so that task n finds its icon at
        // IkonyRiesenia[n].
        for (int i = 1; i <= ikony; ++i) riadky << QStringLiteral("[Riešenie úlohy %1] Ries%1.txt").arg(i);
        run.course.file(den + "/Ulohy.txt", riadky);
        if (ulohy) run.course.raw(den + "/Ulohy.rtf", rtf);
    }

    // Opens the exercise page and hands it to `naStranke` (which may press "Zadanie úloh").
    void stranka(const std::function<void(TForm1&)>& naStranke) {
        TForm1& f = run.start();
        ui::app().showMain(f);
        // The steps stand in the reverse of the order in which they run. A modal window blocks the
        // click that opens it, so its handler must be registered first. The click on the day at
        // the end starts it all: the day page opens the exercise page, `naStranke` runs there, and
        // the two SpeedButton1 clicks close the pages from the inside out.
        run.onModal([&](ui::Form&) {
            run.onModal([&](ui::Form&) {
                TForm1& w = *stav().OknoUrovne[3];
                naStranke(w);
                w.SpeedButton1->Click();
            });
            stav().TlacidlaUrovne[2].at(1)->Click();
            stav().OknoUrovne[2]->SpeedButton1->Click();
        });
        stav().TlacidlaDni.back()->Click();
    }

    // The exercises window is handed to `krok`, which answers; `potom` sees the page after.
    void cvicenie(const std::function<void(TOknoUlohy&, TForm1&)>& krok, const std::function<void(TForm1&)>& potom) {
        stranka([&](TForm1& w) {
            // Registered inside the page's own handler, just before the click that opens the
            // exercises window, so it meets that window and no earlier one. The cast to a
            // reference throws if another form turns up.
            run.onModal([&](ui::Form& f) {
                auto& o = dynamic_cast<TOknoUlohy&>(f);
                krok(o, w);
            });
            // Does not return until the exercises window is closed. `potom` therefore sees the
            // page with the steps after the window already done.
            w.Zadanie->Click();
            potom(w);
        });
    }
};

// One paragraph for each entry in a uniform font, so the line numbers in the tables follow the
// entries. A TAB in an entry stays in the text and marks where the points begin.
QByteArray ulohyRtf(const QStringList& riadky) { return rtf::fromPlainLines(riadky, "Arial", 12); }

} // namespace

// The task reading, as a table of task files: what each task shows, where it ends, and
// what the answers make of it.
TEST(Exercises, TaskFilesAreReadTaskByTask) {
    struct Pripad {
        const char* nazov;
        // Raw bytes, because the cases cover both RTF and a plain Windows-1250 text under the same
        // .rtf name.
        QByteArray subor;
        // One answer for each task the file is expected to yield. The count matters, since the
        // window closes with the last answer: one too many would meet a closed window, and one too
        // few would leave it open.
        std::vector<bool> odpovede; // true "Áno"
        // The character three places before the first "bod" gives way to a line break, four blanks
        // and another line break. In "1. Prvá\t1 bod" that is the TAB. In "1. Nakresli bodku.\t1
        // bod" it is the "l", which gives "1. Nakres" and "i bodku.\t1 bod". Lines of one task are
        // joined without a blank.
        QStringList ulohy;          // the shown text of each task
        // Counted from 1. A task ends at a line with a TAB, or at a line whose direct successor
        // starts with a number. With "1. Prvá", "", "2. Druhá\t2 body" the line after the first is
        // empty, so the task runs on and ends at 3.
        std::vector<int> konce;     // the line where each task ends
        // The points come from the character after the TAB and not from the place of "bod", so the
        // "bodku" case still counts 1. A blank there counts as no points. An answer "Nie" adds
        // nothing.
        int sucet;
        QStringList stlpec;         // the points column (a lone empty line reads as none)
    } pripady[] = {
        {"points on every last line", ulohyRtf({"1. Prvá\t1 bod", "2. Druhá\t2 body", "3. Tretia\t2 body"}), {true, false, true},
         {"1. Prvá\n    \n1 bod", "2. Druhá\n    \n2 body", "3. Tretia\n    \n2 body"}, {1, 2, 3}, 3, {"1", "0", "2"}},
        {"a last line without TAB carries no points", ulohyRtf({"1. Prvá\t2 body", "2. Druhá"}), {true, true},
         {"1. Prvá\n    \n2 body", "2. Druhá"}, {1, 2}, 2, {"2", ""}},
        {"no points: \"Nie\" stores nothing either", ulohyRtf({"1. Prvá\t2 body", "2. Druhá"}), {false, false},
         {"1. Prvá\n    \n2 body", "2. Druhá"}, {1, 2}, 0, {"0", ""}},
        {"TAB and a blank give no points", ulohyRtf({"1. Úloha\t bodov"}), {true}, {"1. Úloh\n    \n\t bodov"}, {1}, 0, {}},
        {"TAB and a blank, answered Nie", ulohyRtf({"1. Úloha\t bodov"}), {false}, {"1. Úloh\n    \n\t bodov"}, {1}, 0, {}},
        {"empty lines between tasks keep the column level", ulohyRtf({"1. Prvá\t1 bod", "", "", "2. Druhá\t2 body"}), {true, true},
         {"1. Prvá\n    \n1 bod", "2. Druhá\n    \n2 body"}, {1, 4}, 3, {"1", "", "", "2"}},
        {"a heading without number is task 1", ulohyRtf({"Úlohy o Slnku", "1. Prvá\t1 bod", "2. Druhá\t1 bod"}), {true, true, true},
         {"Úlohy o Slnku", "1. Prvá\n    \n1 bod", "2. Druhá\n    \n1 bod"}, {1, 2, 3}, 2, {"", "1", "1"}},
        {"a heading runs on into the first task", ulohyRtf({"Úvod k úlohám:", "vymenuj planéty.\t2 body"}), {true},
         {"Úvod k úlohám:vymenuj planéty.\n    \n2 body"}, {2}, 2, {"", "2"}},
        {"after an empty line a numbered line joins task 1", ulohyRtf({"1. Prvá", "", "2. Druhá\t2 body"}), {true},
         {"1. Prvá2. Druhá\n    \n2 body"}, {3}, 2, {"", "", "2"}},
        {"\"bod\" inside a word splits the line there", ulohyRtf({"1. Nakresli bodku.\t1 bod"}), {true},
         {"1. Nakres\n    \ni bodku.\t1 bod"}, {1}, 1, {"1"}},
        {"a multi-line task runs together", ulohyRtf({"1. Prvý riadok,", "pokračuje", "a končí.\t2 body", "2. Druhá\t1 bod"}),
         {true, false}, {"1. Prvý riadok,pokračujea končí.\n    \n2 body", "2. Druhá\n    \n1 bod"}, {3, 4}, 2, {"", "", "2", "0"}},
        {"a task file saved as plain text is read line by line",
         text::encode1250(u"1. Prvá\t1 bod\r\n2. Druhá\t2 body\r\n"_s), {true, true},
         {"1. Prvá\n    \n1 bod", "2. Druhá\n    \n2 body"}, {1, 2}, 3, {"1", "2"}},
        {"an empty file shows one empty task", QByteArray("{\\rtf1\\ansi }"), {true}, {""}, {1}, 0, {}},
        {"one trailing empty line yields no task", ulohyRtf({"1. Prvá\t1 bod"}), {true}, {"1. Prvá\n    \n1 bod"}, {1}, 1, {"1"}},
        {"more trailing empty lines yield an empty task", ulohyRtf({"1. Prvá\t1 bod", "", ""}), {true, true},
         {"1. Prvá\n    \n1 bod", ""}, {1, 4}, 1, {"1", "", "", ""}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        // A fresh program and course for each case, since the pages and the evaluation leave their
        // marks in the shared state.
        ShellRun run;
        Kurz k{run};
        k.priprav(p.subor);
        QStringList videne;
        std::vector<int> konce;
        k.cvicenie(
            [&](TOknoUlohy& o, TForm1&) {
                EXPECT_EQ(o.Caption(), "Úlohy");
                EXPECT_TRUE(o.BorderIcons().isEmpty());
                EXPECT_EQ(o.Label1->Caption(), "Vyriešil si túto úlohu?");
                for (size_t i = 0; i < p.odpovede.size(); ++i) {
                    // Stops the answering if the window closed too early, which means that the
                    // file gave fewer tasks than the table says.
                    ASSERT_TRUE(o.Visible());
                    EXPECT_EQ(o.Label2->Caption(), QStringLiteral("Vyrieš nasledovnú úlohu č. %1:").arg(i + 1));
                    // Taken before the click, because the answer already brings up the next task.
                    videne << zobrazene(o);
                    if (p.odpovede[i]) o.Button1->Click();
                    else o.Button2->Click();
                }
                // Tasks count from 1, so entry 0 belongs to no task and is left out of the
                // comparison. The vector must be copied here, while the window still exists.
                konce.assign(o.KoniecUlohy.begin() + 1, o.KoniecUlohy.end());
                EXPECT_FALSE(o.Visible()) << "the evaluation closes the window";
            },
            [&](TForm1& w) {
                // Cuts the number out of the sentence: from "Pri riešení úloh si získal: 3 body"
                // the part after the colon is " 3 body", and its first word is "3".
                EXPECT_EQ(w.Label14->Caption().section(':', 1).trimmed().section(' ', 0, 0), QString::number(p.sucet));
                EXPECT_EQ(w.Memo3->Lines(), p.stlpec);
            });
        EXPECT_EQ(videne, p.ulohy);
        EXPECT_EQ(konce, p.konce);
        EXPECT_TRUE(run.newBoxes().isEmpty()) << run.newBoxes().join(" | ").toStdString();
    }
}

TEST(Exercises, TheShownTaskKeepsItsFormatting) {
    ShellRun run;
    Kurz k{run};
    k.priprav("{\\rtf1\\ansi\\ansicpg1250{\\b 1. Tu\\'e8n\\'e1} \\'faloha\\tab 1 bod\\par}");
    k.cvicenie(
        [&](TOknoUlohy& o, TForm1&) {
            QTextCursor c(o.Memo1->document());
            // A cursor reports the format of the character before it. Position 2 therefore looks
            // at the "." in the bold "1. Tučná", and position 12 at the "o" of "úloha", which lies
            // before the TAB and is not shifted by the split.
            c.setPosition(2);
            EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
            c.setPosition(12);
            EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold);
            o.Button1->Click();
        },
        [](TForm1&) {});
}

TEST(Exercises, APointsCharacterThatIsNoDigitEndsTheAnswerWithTheConversionError) {
    ShellRun run;
    Kurz k{run};
    k.priprav(ulohyRtf({"1. Prvá\tx bodov", "2. Druhá\t1 bod"}));
    k.cvicenie(
        [&](TOknoUlohy& o, TForm1&) {
            o.Button1->Click();
            EXPECT_EQ(run.newBoxes(), QStringList({"'x' is not a valid integer value."}));
            // The number is already one ahead of the shown task: it is 2 while task 1 is on show.
            // The failed answer leaves it there, so the pupil can answer the same task again.
            EXPECT_EQ(o.CisloUlohy, 2) << "the task stays";
            EXPECT_EQ(o.SucetBodov, 0);
            // The "Áno" is recorded before the points are converted, so the failure leaves the
            // mark set and the total unchanged. The "Nie" that follows has no number to convert
            // and puts "0" in place of the points.
            EXPECT_EQ(o.VyriesenaUloha.at(1), 1);
            o.Button2->Click(); // "Nie" still goes on
            EXPECT_EQ(o.BodyUloh.at(1), "0");
            EXPECT_EQ(o.Label2->Caption(), "Vyrieš nasledovnú úlohu č. 2:");
            o.Button1->Click();
        },
        [&](TForm1& w) {
            EXPECT_EQ(w.Memo3->Lines(), QStringList({"0", "1"}));
            // The icon follows the last answer given: task 1 ended with "Nie" and shows its icon,
            // although "Áno" was pressed first.
            EXPECT_TRUE(w.IkonyRiesenia[1]->Visible());
            EXPECT_FALSE(w.IkonyRiesenia[2]->Visible());
        });
}

// What the pupil sees on the page: the page window minimised while the window runs, then
// the evaluation, the icons of the tasks answered "Nie", the picture buttons, the sheet.
TEST(Exercises, TheEvaluationIsWrittenIntoThePage) {
    ShellRun run;
    Kurz k{run};
    k.priprav(ulohyRtf({"1. Prvá\t1 bod", "2. Druhá\t2 body", "3. Tretia\t2 body"}));
    k.cvicenie(
        [&](TOknoUlohy& o, TForm1& w) {
            EXPECT_EQ(w.WindowState(), "Minimized");
            // The answers are Nie, Áno, Nie. Just the second task counts, so the total is 2, and
            // the icons of tasks 1 and 3 appear.
            o.Button2->Click();
            o.Button1->Click();
            o.Button2->Click();
        },
        [&](TForm1& w) {
            EXPECT_EQ(w.WindowState(), "Normal");
            EXPECT_EQ(w.Label13->Caption(), "Vyhodnotenie");
            EXPECT_EQ(w.Label14->Caption(), "Pri riešení úloh si získal: 2 body");
            EXPECT_EQ(w.Label15->Caption(), "Ak sa nepolepšíš, obetujeme ťa ako večeru pre mimozemšťanov");
            for (Label* l : {w.Label13, w.Label14, w.Label15}) EXPECT_TRUE(l->Visible());
            EXPECT_TRUE(w.Memo3->Visible());
            EXPECT_TRUE(w.Memo4->Visible());
            EXPECT_TRUE(w.IkonyRiesenia[1]->Visible());
            EXPECT_FALSE(w.IkonyRiesenia[2]->Visible());
            EXPECT_TRUE(w.IkonyRiesenia[3]->Visible());
            // The button list can contain null entries, so each one is tested before use.
            for (Button* b : stav().TlacidlaUrovne[3])
                if (b) {
                    EXPECT_TRUE(b->Visible()) << b->Caption().toStdString();
                }
            EXPECT_FALSE(w.Zadanie->Visible());
            EXPECT_EQ(w.Memo2->Lines(), QStringList({"Hotovo"}));
        });
    EXPECT_TRUE(run.newBoxes().isEmpty()) << run.newBoxes().join(" | ").toStdString();
}

TEST(Exercises, MessagesAndUnitWordsByTotal) {
    struct Riadok {
        // The function is called directly, without a window, so totals can be tried that no task
        // file here reaches. The message changes with each total from 0 to 5 and stays the same
        // from 5 on.
        int sucet;
        const char* sprava;
        // Follows Slovak counting: 1 takes "bod", 2 to 4 take "body", and 0 as well as 5 and more
        // take "bodov". The leading blank belongs to the word, because it is put straight after
        // the number.
        const char* jednotka;
    } tabulka[] = {
        {0, "Slabí medzi nami nemajú miesto, odletíš spolu so zvyškami rakety", " bodov"},
        {1, "To nemyslíš vážne. Také zlé to predsa nemohlo byť!?", " bod"},
        {2, "Ak sa nepolepšíš, obetujeme ťa ako večeru pre mimozemšťanov", " body"},
        {3, "Pracuj na sebe, inak budeš iba čistiť raketu", " body"},
        {4, "Bude z\u00A0teba úspešný prvý poradca kapitána", " body"},
        {5, "Si pripravený stať sa kapitánom našej posádky", " bodov"},
        {6, "Si pripravený stať sa kapitánom našej posádky", " bodov"},
        {63, "Si pripravený stať sa kapitánom našej posádky", " bodov"},
    };
    for (const Riadok& r : tabulka) {
        // The message for 4 has a no-break space after "z", so a plain blank there would fail the
        // comparison.
        const Hodnotenie h = HodnotenieBodov(r.sucet);
        EXPECT_EQ(h.sprava, QString::fromUtf8(r.sprava)) << r.sucet;
        EXPECT_EQ(h.jednotka, QString::fromUtf8(r.jednotka)) << r.sucet;
    }
}

// Totals below 4 take the "Z" pictures, 4 and above the "D" ones; a missing picture file
// leaves the image as it was.
TEST(Exercises, TheTotalChoosesThePictures) {
    struct Pripad {
        QStringList ulohy;
        // An empty `obrazok3` means that Image3 must keep the picture it had before the answer.
        QString obrazok2, obrazok3;
        bool chybaD2;
    } pripady[] = {
        {{"1. A\t3 body"}, "hodnotZ.BMP", "hodnotZ2.BMP", false},
        {{"1. A\t4 body"}, "hodnotD.BMP", "hodnotD2.BMP", false},
        {{"1. A\t4 body"}, "hodnotD.BMP", "", true},
    };
    for (const Pripad& p : pripady) {
        ShellRun run;
        Kurz k{run};
        k.priprav(ulohyRtf(p.ulohy), 1);
        // The four pictures are written anew for each case, except that the last one goes without
        // hodnotD2.BMP. There Image2 still changes while Image3 does not, so one missing file does
        // not hold up the other picture.
        for (const char* n : {"hodnotZ.BMP", "hodnotZ2.BMP", "hodnotD.BMP", "hodnotD2.BMP"})
            if (!(p.chybaD2 && QLatin1String(n) == QLatin1String("hodnotD2.BMP"))) bmp(run.course.path(n), Qt::blue);
        QString predtym;
        k.cvicenie([&](TOknoUlohy& o, TForm1& w) {
            // Remembered before the answer, because the single task's answer also triggers the
            // evaluation that sets the pictures.
            predtym = w.Image3->Picture();
            o.Button1->Click();
        },
                   [&](TForm1& w) {
                       EXPECT_TRUE(files::sameFile(w.Image2->Picture(), run.course.path(p.obrazok2))) << w.Image2->Picture().toStdString();
                       if (p.obrazok3.isEmpty()) EXPECT_EQ(w.Image3->Picture(), predtym);
                       else EXPECT_TRUE(files::sameFile(w.Image3->Picture(), run.course.path(p.obrazok3)));
                       EXPECT_TRUE(w.Image2->get("Transparent").toBool());
                       EXPECT_TRUE(w.Image2->Visible());
                       EXPECT_TRUE(w.Image3->Visible());
                   });
    }
}

// Every number of the evaluation's layout, at both scales.
TEST(Exercises, EvaluationLayoutAtBothScales) {
    // The width of the screen decides the scale: 1024 gives Mierka 12 and 1280 gives 10. The
    // height is the same in both runs.
    for (int sirka : {1280, 1024}) {
        ShellRun run(sirka, 768);
        Kurz k{run};
        k.priprav(ulohyRtf({"1. A\t1 bod", "2. B\t1 bod"}));
        // Positions from before the evaluation. The expected values are mostly offsets from these,
        // so the test does not depend on where the page first put its controls.
        struct {
            int m1Top, m1Height, m1Left, m1Width, m2Top, m2Left, l13Top;
        } pred{};
        k.cvicenie(
            [&](TOknoUlohy& o, TForm1& w) {
                // Must be read before the last answer, which moves the controls.
                pred = {w.Memo1->Top(), w.Memo1->Height(), w.Memo1->Left(), w.Memo1->Width(), w.Memo2->Top(), w.Memo2->Left(), w.Label13->Top()};
                o.Button1->Click();
                o.Button1->Click();
            },
            [&](TForm1& w) {
                const int m = stav().Mierka;
                ASSERT_EQ(m, sirka == 1024 ? 12 : 10);
                EXPECT_EQ(w.Label13->font().Size(), 12);
                EXPECT_EQ(w.Label13->Left(), 40);
                EXPECT_EQ(w.Label13->Top(), pred.l13Top);
                for (Label* l : {w.Label14, w.Label15}) {
                    EXPECT_EQ(l->font().Size(), 10);
                    EXPECT_EQ(l->Left(), 40);
                }
                EXPECT_EQ(w.Label14->Top(), pred.l13Top + 50);
                EXPECT_EQ(w.Memo1->Top(), pred.m1Top + 20);
                // The sheet moves down by 20. At scale 10 it also loses 20 in height, so its lower
                // edge stays where it was; at scale 12 it loses 18 and the edge ends up 2 lower.
                EXPECT_EQ(w.Memo1->Height(), pred.m1Height - (m == 10 ? 20 : 18));
                // With a width of 35 the points column reaches 10 beyond the right edge of Memo1
                // at scale 10, and 24 beyond it at scale 12.
                EXPECT_EQ(w.Memo3->Left(), pred.m1Left + pred.m1Width - (m == 10 ? 25 : 11));
                EXPECT_EQ(w.Memo3->Width(), 35);
                EXPECT_EQ(w.Memo3->Top(), w.Memo1->Top() + 5);
                // Top plus 5 and height minus 5 cancel out, so the column ends level with Memo1 at
                // the bottom.
                EXPECT_EQ(w.Memo3->Height(), w.Memo1->Height() - 5);
                EXPECT_EQ(w.Memo3->font().Name, "Arial");
                EXPECT_EQ(w.Memo3->font().Size(), 13);
                EXPECT_EQ(w.Memo2->Height(), 90);
                EXPECT_EQ(w.Memo2->Top(), pred.m2Top + 80);
                EXPECT_EQ(w.Memo2->Width(), m == 10 ? 530 : 520);
                EXPECT_EQ(w.Memo4->Top(), w.Memo1->Top() - 28);
                EXPECT_EQ(w.Memo4->Width(), 170);
                // At scale 10 the 170 subtracted equals the header's own width, so it ends at
                // Memo2's old left edge plus 530. At scale 12 it starts 45 before the
                // corresponding edge and reaches 125 past it.
                EXPECT_EQ(w.Memo4->Left(), pred.m2Left + w.Memo2->Width() - (m == 10 ? 170 : 45));
                EXPECT_EQ(w.Memo4->font().Size(), 10);
                if (m == 10)
                    EXPECT_EQ(w.Memo4->Lines(), QStringList({QString(28, ' ') + "Získal si", QString(31, ' ') + "body:"}));
                else
                    EXPECT_EQ(w.Memo4->Lines(), QStringList({QString(20, ' ') + "Body:", "Mohol si získať     Získal si"}));
                EXPECT_EQ(w.Image2->Left(), w.Memo4->Left() + 70);
                // The header reads as its two lines: neither wraps or runs out of the pane,
                // and no scroll bar hides one.
                QPlainTextEdit* e = w.Memo4->edit();
                EXPECT_FALSE(e->verticalScrollBar()->isVisible());
                // The text starts after the left document margin, so that margin is taken off the
                // pane's width. A line no wider than the rest ends inside the pane.
                const qreal rum = e->viewport()->width() - e->document()->documentMargin();
                for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) {
                    ASSERT_NE(b.layout(), nullptr);
                    ASSERT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
                    EXPECT_LE(b.layout()->lineAt(0).naturalTextWidth(), rum) << b.text().toStdString();
                }
            });
    }
}

// After the evaluation the header over the points reaches over the exercise sheet's last
// line at scale 10: every letter of the sheet still shows, at both scales.
TEST(Exercises, TheHeaderOverThePointsHidesNoLetterOfTheSheet) {
    for (int sirka : {1280, 1024}) {
        SCOPED_TRACE(sirka);
        ShellRun run(sirka, 768);
        Kurz k{run};
        k.priprav(ulohyRtf({"1. A\t1 bod"}));
        // A sheet with real sentences in place of the one-word "Hotovo", so that there are letters
        // in the area the header could cover.
        run.course.raw("Zadanie2.rtf", "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}"
                                       "\\pard\\f0\\fs24{\\b Sk\\'fa\\'9aka je za tebou!}\\par "
                                       "Pri \\'faloh\\'e1ch, ktor\\'e9 sa ti nepodarili, sa objavila ikonka so \\'9eiarovkou.\\par "
                                       "Tla\\'e8idlami vpravo si m\\'f4\\'9ee\\'9a pozrie\\'9d rie\\'9aenie ka\\'9edej \\'falohy.\\par}");
        k.cvicenie([&](TOknoUlohy& o, TForm1&) { o.Button1->Click(); },
                   [&](TForm1& w) {
                       QWidget* platno = w.Memo2->widget()->parentWidget();
                       // The geometry is given in the parent's coordinates, which is what grabbing
                       // from the parent needs. Grabbing the sheet itself would leave out the
                       // header lying over it.
                       const QRect list = w.Memo2->widget()->geometry();
                       // The sheet as it is drawn with and without the header over it.
                       w.Memo4->widget()->hide();
                       const QImage bez = platno->grab(list).toImage();
                       w.Memo4->widget()->show();
                       const QImage s = platno->grab(list).toImage();
                       // The pixel at (1, 1) of the picture without the header serves as the
                       // background colour, so no letter may reach into that corner.
                       const QRgb siva = bez.pixel(1, 1);
                       int skryte = 0;
                       // A pixel counts as hidden when it carries text without the header and
                       // plain background with it. An opaque header pane over a letter would
                       // produce such pixels; a see-through one does not.
                       for (int y = 0; y < bez.height(); ++y)
                           for (int x = 0; x < bez.width(); ++x)
                               if (bez.pixel(x, y) != siva && s.pixel(x, y) == siva) ++skryte;
                       EXPECT_EQ(skryte, 0) << "pixels of the sheet's text hidden by the header";
                   });
    }
}

// The solution movie of the shown task: behind the pupil gate, from the day folder with
// a leading "_" read as "0".
TEST(Exercises, SolutionMovieBehindThePupilGate) {
    ShellRun run;
    Kurz k{run, QStringLiteral("_5._Skuska")};
    k.priprav(ulohyRtf({"1. A\t1 bod", "2. B\t1 bod"}));
    k.cvicenie(
        [&](TOknoUlohy& o, TForm1&) {
            // Refused: the pupil cancels the password window.
            run.onModal([](ui::Form& f) { f.need<ui::Button>("Button2")->Click(); });
            // With the gate closed this click opens the password window, which the handler above
            // cancels, so no player may be started.
            o.Button3->Click();
            EXPECT_TRUE(run.launches().launches.empty());
            // Moves on to task 2, which is why both later starts must ask for Ries2.scm.
            o.Button1->Click();
            stav().ZiakPovoleny = true; // the day unlocked
            // Once the gate is open the click starts the player at once, and pressing again starts
            // it again. Neither click answers the task, which the "Nie" afterwards still can.
            o.Button3->Click();
            o.Button3->Click();
            o.Button2->Click();
        },
        [](TForm1&) {});
    ASSERT_EQ(run.launches().launches.size(), 2u);
    for (const auto& l : run.launches().launches) {
        EXPECT_EQ(l.kind, services::Launch::Kind::Start);
        EXPECT_TRUE(l.program.endsWith("/SCPLAYER.EXE")) << l.program.toStdString();
        // The folder on disk is "_5._Skuska", but the path handed over has "05._Skuska". The
        // switches go as one argument, "/s/c".
        EXPECT_EQ(l.args, QStringList({run.course.root() + "05._Skuska/Ries2.scm", "/s/c"}));
        EXPECT_TRUE(l.workingDir.isEmpty());
    }
}

// The user's clipboard survives a whole exercise, and what lands there meanwhile does not
// change the points.
TEST(Exercises, TheSystemClipboardIsNeverTouched) {
    ShellRun run;
    Kurz k{run};
    k.priprav(ulohyRtf({"1. A\t1 bod", "2. B\t2 body"}));
    QClipboard* schranka = QGuiApplication::clipboard();
    schranka->setText(QStringLiteral("môj text"));
    k.cvicenie(
        [&](TOknoUlohy& o, TForm1&) {
            EXPECT_EQ(schranka->text(), "môj text");
            o.Button1->Click();
            // Planted between two answers in the very form of a task line with points. Code that
            // passed the task through the clipboard would count 9, while the total must stay 1 + 2
            // = 3.
            schranka->setText(QStringLiteral("x\t9 bodov"));
            o.Button1->Click();
            EXPECT_EQ(o.SucetBodov, 3);
        },
        [&](TForm1&) { EXPECT_EQ(schranka->text(), "x\t9 bodov"); });
    schranka->setText(QStringLiteral("môj text"));
    ShellRun run2;
    Kurz k2{run2};
    k2.priprav(ulohyRtf({"1. A\t1 bod"}));
    // A second whole exercise without any change from outside, so the text put there beforehand
    // must come through untouched from opening to evaluation.
    k2.cvicenie([](TOknoUlohy& o, TForm1&) { o.Button1->Click(); }, [](TForm1&) {});
    EXPECT_EQ(schranka->text(), "môj text");
}

// Closed by the window manager (Alt+F4): the page comes back and the steps after the
// window run as after any close.
TEST(Exercises, ClosedAnyOtherWayThePageWindowComesBack) {
    ShellRun run;
    Kurz k{run};
    k.priprav(ulohyRtf({"1. A\t1 bod", "2. B\t1 bod"}));
    k.cvicenie(
        [&](TOknoUlohy& o, TForm1& w) {
            o.Button1->Click();
            EXPECT_EQ(w.WindowState(), "Minimized");
            // Closed with one of two tasks answered. The page is restored, the sheet is changed
            // and the Zadanie button hidden, as after a finished exercise, but the evaluation
            // stays away because the last answer was not given.
            o.userClose();
        },
        [&](TForm1& w) {
            EXPECT_EQ(w.WindowState(), "Normal");
            EXPECT_FALSE(w.Zadanie->Visible());
            EXPECT_EQ(w.Memo2->Lines(), QStringList({"Hotovo"}));
            EXPECT_FALSE(w.Label13->Visible()) << "no evaluation";
        });
}

TEST(Exercises, ATaskFileThatCannotBeLoadedClosesTheWindow) {
    ShellRun run;
    Kurz k{run};
    // Leaves out Ulohy.rtf while the page and its three solution buttons are there, so the page
    // opens normally and the failure comes with the click on Zadanie.
    k.priprav({}, 3, false);
    k.stranka([&](TForm1& w) {
        // Clicked without a handler for a modal window, since the failed load must not show one.
        // The page still goes through the steps that follow a closed window.
        w.Zadanie->Click(); // no exercises window is shown
        EXPECT_EQ(w.WindowState(), "Normal");
        EXPECT_FALSE(w.Zadanie->Visible());
        EXPECT_EQ(w.Memo2->Lines(), QStringList({"Hotovo"}));
        for (int n : {1, 2, 3}) EXPECT_FALSE(w.IkonyRiesenia[n]->Visible());
    });
    // Exactly one box, and it has to name the file that could not be loaded.
    ASSERT_EQ(run.newBoxes().size(), 1);
    EXPECT_TRUE(run.newBoxes()[0].contains("Ulohy.rtf")) << run.newBoxes()[0].toStdString();
}

// More than seven tasks: every one is shown and counted; an icon that does not exist is
// skipped.
TEST(Exercises, MoreTasksThanSolutionIcons) {
    ShellRun run;
    Kurz k{run};
    QStringList ulohy;
    for (int i = 1; i <= 9; ++i) ulohy << QStringLiteral("%1. Úloha\t1 bod").arg(i);
    // Nine tasks but eight solution buttons, so task 9 has no icon.
    k.priprav(ulohyRtf(ulohy), 8);
    k.cvicenie(
        [&](TOknoUlohy& o, TForm1&) {
            for (int i = 1; i <= 8; ++i) o.Button1->Click();
            EXPECT_EQ(o.Label2->Caption(), "Vyrieš nasledovnú úlohu č. 9:");
            // The "Nie" falls on task 9 on purpose: it asks for the one icon that does not exist,
            // and the evaluation has to go on without it. The eight points before it make the
            // total.
            o.Button2->Click();
        },
        [&](TForm1& w) {
            EXPECT_EQ(w.Label14->Caption(), "Pri riešení úloh si získal: 8 bodov");
            EXPECT_EQ(w.Memo3->Lines().size(), 9);
            EXPECT_EQ(w.Memo3->Lines().last(), "0");
        });
    EXPECT_TRUE(run.newBoxes().isEmpty()) << run.newBoxes().join(" | ").toStdString();
}

namespace {
} // namespace

// The bundled course: every day's exercise page gives a total the message table knows.
TEST(Exercises, SampleCourseTotals) {
    struct Den {
        std::vector<bool> odpovede;
        // The number together with its unit word, as it ends the sentence in Label14.
        QString body;
        // As the points have a line of their own, the entry stands at that line and the task's
        // text lines stay empty. On the first day 1, 2 and 2 add up to the 5 points.
        QStringList stlpec;
    } dni[] = {
        // Each task's points stand on a line of their own, after its text.
        {{true, true, true}, "5 bodov", {"", "", "1", "", "2", "", "2"}},
        {{false, false, false}, "0 bodov", {"", "", "0", "", "", "0", "", "0"}},
        {{true, false, true}, "3 body", {"", "", "1", "", "", "0", "", "2"}},
    };
    ShellRun run;
    run.sampleCourse();
    TForm1& f = run.start();
    ui::app().showMain(f);
    // The day list can hold null entries, so the real buttons are collected first. Their number
    // must match the table before it is used as an index.
    std::vector<Button*> tlacidla;
    for (Button* b : stav().TlacidlaDni)
        if (b) tlacidla.push_back(b);
    ASSERT_EQ(tlacidla.size(), std::size(dni));
    for (size_t d = 0; d < std::size(dni); ++d) {
        SCOPED_TRACE(d + 1);
        const Den& den = dni[d];
        run.onModal([&](ui::Form&) {
            // Looked up by its caption, because the place of the button among the others can
            // differ from day to day. An assertion inside the handler leaves just the handler, but
            // that is enough to keep the null pointer from being used.
            Button* skusaj = nullptr;
            for (Button* b : stav().TlacidlaUrovne[2])
                if (b && b->Caption() == u"Vyskúšaj sa") skusaj = b;
            ASSERT_NE(skusaj, nullptr);
            run.onModal([&](ui::Form&) {
                TForm1& w = *stav().OknoUrovne[3];
                // Each handler is again registered before the click that opens its window, and the
                // windows close from the inside out: the exercises with the last answer, then the
                // exercise page, then the day page.
                run.onModal([&](ui::Form& o) {
                    auto& u = dynamic_cast<TOknoUlohy&>(o);
                    for (bool a : den.odpovede) (a ? u.Button1 : u.Button2)->Click();
                });
                w.Zadanie->Click();
                EXPECT_EQ(w.Label14->Caption(), "Pri riešení úloh si získal: " + den.body);
                EXPECT_EQ(w.Memo3->Lines(), den.stlpec);
                // Icons are the reverse of the answers: one shows for a "Nie" and stays hidden for
                // an "Áno". The answers count from 0 and the icons from 1, hence n - 1.
                for (size_t n = 1; n <= den.odpovede.size(); ++n)
                    EXPECT_EQ(w.IkonyRiesenia.at(n)->Visible(), !den.odpovede[n - 1]) << n;
                w.SpeedButton1->Click();
            });
            skusaj->Click();
            stav().OknoUrovne[2]->SpeedButton1->Click();
        });
        tlacidla[d]->Click();
    }
    // One check for the whole course: going through the three days one after another in the same
    // program may not bring up a message box.
    EXPECT_TRUE(run.newBoxes().isEmpty()) << run.newBoxes().join(" | ").toStdString();
}
