// A user walks the bundled sample course through the real windows: every day, every
// sub-page reachable by its visible buttons, and back; no error box may appear.
#include "platform/ui/Application.h"
#include "shell/Obsah.h"
#include "tests/shell/ShellHarness.h"

#include <QDir>
#include <QSet>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <utility>

using namespace tarnok;
using test::ShellRun;

namespace {


// The sample course leaves one sub-page out on purpose, for the lesson tree's integrity
// check: day 3's "Mapa oblohy" on the page "Súhvezdia".
const QString kChybajuciDen = QStringLiteral("03._Hviezdy");
const QString kChybajuci = QStringLiteral("Mapa.txt");

struct Walk {
    ShellRun& run;
    QSet<QString> seen;
    int pages = 0;
    bool missing = false;

    // On the window of the current level: press every visible sub-page button once.
    void page() {
        const int l = stav().Uroven;
        ++pages;
        const auto buttons = stav().TlacidlaUrovne[l];
        for (Button* b : buttons) {
            if (!b || !b->Visible()) continue;
            const QString ciel = RozoberTlacidlo(RiadokUrovne(l, b->Tag())).ciel;
            if (UrciDruhCiela(ciel) != DruhCiela::Stranka) continue;
            const QString key = stav().AdresarUrovne[1] + "/" + ciel;
            if (seen.contains(key) || l >= 6) continue;
            if (stav().AdresarUrovne[2] == kChybajuciDen && ciel == kChybajuci) {
                missing = true;
                continue;
            }
            seen.insert(key);
            run.onModal([&, l](ui::Form&) {
                EXPECT_EQ(stav().Uroven, l + 1);
                page();
                stav().OknoUrovne[l + 1]->SpeedButton1->Click();
            });
            b->Click();
            EXPECT_EQ(stav().Uroven, l) << ciel.toStdString();
        }
    }
};

} // namespace

TEST(SampleCourse, EveryDayAndSubPageOpensAndClosesWithoutAnError) {
    ShellRun run;
    run.sampleCourse();
    TForm1& f = run.start();
    ui::app().showMain(f);
    Walk walk{run, {}, 0, false};
    const auto days = stav().TlacidlaDni;
    int opened = 0;
    for (Button* d : days) {
        if (!d) continue;
        run.onModal([&](ui::Form&) {
            ++opened;
            walk.page();
            stav().OknoUrovne[2]->SpeedButton1->Click();
        });
        d->Click();
        EXPECT_EQ(stav().Uroven, 1);
    }
    EXPECT_EQ(opened, 3);
    EXPECT_GE(walk.pages, 12);
    EXPECT_TRUE(walk.missing) << "the sample course's missing item is no longer named";
    EXPECT_FALSE(QFile::exists(run.course.path(kChybajuciDen + "/" + kChybajuci)));
    EXPECT_TRUE(run.newBoxes().isEmpty()) << run.newBoxes().join(" | ").toStdString();
    EXPECT_FALSE(ui::app().terminated());
}

// On every day's exercise page the points of all tasks stand in one column, each on one line
// clear of the task text and left of where the evaluation puts the points won, at both
// scales; at 1024x768 under the header "Môžeš získať".
TEST(SampleCourse, ThePointsOfEveryTaskStandInOneColumnUnderTheHeader) {
    for (const auto& [sirka, vyska] : {std::pair{1280, 1024}, std::pair{1024, 768}}) {
        SCOPED_TRACE(sirka);
        ShellRun run(sirka, vyska);
        run.sampleCourse();
        TForm1& f = run.start();
        ui::app().showMain(f);
        QSet<int> stlpec;
        int ulohy = 0;
        for (Button* d : stav().TlacidlaDni) {
            if (!d) continue;
            run.onModal([&](ui::Form&) {
                Button* skusaj = nullptr;
                for (Button* b : stav().TlacidlaUrovne[2])
                    if (b && b->Caption() == u"Vyskúšaj sa") skusaj = b;
                ASSERT_TRUE(skusaj) << stav().AdresarUrovne[2].toStdString();
                run.onModal([&](ui::Form&) {
                    TForm1& w = *stav().OknoUrovne[3];
                    SCOPED_TRACE(stav().AdresarUrovne[3].toStdString());
                    QTextDocument* doc = w.Memo1->document();
                    doc->documentLayout()->documentSize(); // lays the whole text out
                    const int sirkaTextu = w.Memo1->edit()->viewport()->width();
                    // The evaluation's column of points won: its left edge in the pane.
                    const int ziskane = w.Memo1->Width() - (sirka == 1280 ? 25 : 11);
                    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
                        const int tab = b.text().indexOf(u'\t');
                        if (tab < 0) continue;
                        ++ulohy;
                        SCOPED_TRACE(b.text().toStdString());
                        QTextLayout* l = b.layout();
                        ASSERT_EQ(l->lineCount(), 1) << "the points wrapped";
                        const QTextLine riadok = l->lineAt(0);
                        const qreal x0 = l->position().x();
                        const qreal body = x0 + riadok.cursorToX(tab + 1);
                        const qreal koniec = x0 + riadok.cursorToX(b.length() - 1);
                        if (!b.text().left(tab).trimmed().isEmpty()) {
                            EXPECT_GE(body - (x0 + riadok.cursorToX(tab)), 20) << "the points run into the task text";
                        }
                        EXPECT_LE(koniec, sirkaTextu);
                        EXPECT_LT(koniec, ziskane) << "under the points won";
                        stlpec.insert(qRound(koniec));
                        if (w.Memo4->Visible()) {
                            EXPECT_GE(w.Memo1->Left() + body, w.Memo4->Left()) << "the points stand left of the header";
                            EXPECT_LE(w.Memo1->Left() + koniec, w.Memo4->Left() + w.Memo4->Width());
                        }
                    }
                    w.SpeedButton1->Click();
                });
                skusaj->Click();
                stav().OknoUrovne[2]->SpeedButton1->Click();
            });
            d->Click();
        }
        EXPECT_EQ(ulohy, 9);
        EXPECT_EQ(stlpec.size(), 1u) << "one column of points";
        EXPECT_TRUE(run.newBoxes().isEmpty()) << run.newBoxes().join(" | ").toStdString();
    }
}
