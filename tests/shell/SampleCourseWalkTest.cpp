// A user walks the bundled sample course through the real windows: every day, every
// sub-page reachable by its visible buttons, and back; no error box may appear.
#include "platform/ui/Application.h"
#include "shell/Obsah.h"
#include "tests/shell/ShellHarness.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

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
