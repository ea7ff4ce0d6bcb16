// The bundled sample course in the real windows: its picture and document items, and the
// help and guide texts it ships.
#include "platform/ui/Application.h"
#include "tests/shell/ShellHarness.h"
#include "windows/Ako.h"
#include "windows/Help.h"
#include "windows/Image.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tarnok;
using services::Launch;
using test::ShellRun;

namespace {

// Each test gets a new fixture, so no launch record or box list carries over. The home page comes
// from start(), hence the pointer that stays null until SetUp has run.
class UkazkovyKurzPolozky : public ::testing::Test {
protected:
    void SetUp() override {
        run.sampleCourse();
        main = &run.start();
        ui::app().showMain(*main);
    }
    ShellRun run;
    TForm1* main = nullptr;
};

TEST_F(UkazkovyKurzPolozky, DayOneShowsItsMapAndOpensItsWorksheet) {
    QSize obrazok;
    // Steps nest as the windows do: the outer one acts on the day page, and the inner one is
    // queued there just before the click that opens the picture. Run takes a step off its queue
    // before calling it, so the inner step is next in line.
    run.onModal([&](ui::Form&) {
        run.onModal([&](ui::Form& w) {
            auto& o = static_cast<TOknoObrazku&>(w);
            // A failed ASSERT leaves only this lambda, before the cast pointer is used on a wrong
            // window; Run then reports the window left open and closes it.
            ASSERT_EQ(w.className(), "TOknoObrazku");
            obrazok = {o.HorzScrollRange(), o.VertScrollRange()};
            o.Button1->Click();
        });
        if (Button* b = test::pictureButton(2, "Mapa slnečnej sústavy")) b->Click();
        if (Button* b = test::pictureButton(2, "Pracovný list")) b->Click();
        stav().OknoUrovne[2]->SpeedButton1->Click();
    });
    // A button that is not found is skipped rather than called through null. The test still fails:
    // without the map, obrazok keeps QSize's default of (-1, -1) instead of 600 x 400.
    if (Button* d = test::dayButton(QStringLiteral("  1. Uvod"))) d->Click();
    EXPECT_EQ(obrazok, QSize(600, 400));
    const auto& l = run.launches().launches;
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].kind, Launch::Kind::ShellOpen);
    EXPECT_EQ(l[0].program, run.course.root() + "01._Uvod/PracovnyList.rtf");
    EXPECT_TRUE(run.newBoxes().isEmpty()) << run.newBoxes().join(" | ").toStdString();
}

TEST_F(UkazkovyKurzPolozky, HelpAndGuideShowTheirTexts) {
    QStringList help, ako;
    run.onModal([&](ui::Form& w) {
        help = static_cast<TOknoHelp&>(w).Memo1->Lines();
        static_cast<TOknoHelp&>(w).Button2->Click();
        w.Close();
    });
    main->Help1->Click();
    stav().UcitelPrihlaseny = true;
    run.onModal([&](ui::Form& w) {
        ako = static_cast<TOknoAko&>(w).Memo1->Lines();
        static_cast<TOknoAko&>(w).Button1->Click();
        w.Close();
    });
    // The guide is opened after the help, and that order fixes the launch record: help.doc is l[0]
    // and PlanPrace.doc is l[1].
    main->Ako->Click();
    ASSERT_GE(help.size(), 10);
    EXPECT_EQ(help[0], "Pomocník programu Tarnok");
    EXPECT_TRUE(help.join(" ").contains("Vyskúšaj sa"));
    ASSERT_GE(ako.size(), 5);
    EXPECT_EQ(ako[0], "Ako pracovať s týmto CD");
    const auto& l = run.launches().launches;
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].program, run.course.root() + "help.doc");
    EXPECT_EQ(l[1].program, run.course.root() + "PlanPrace.doc");
    EXPECT_TRUE(run.newBoxes().isEmpty()) << run.newBoxes().join(" | ").toStdString();
}

} // namespace

// The exercise pages' solution buttons ask for the day's password before they open.
TEST_F(UkazkovyKurzPolozky, SolutionPagesAskForTheDaysPassword) {
    QString okno;
    run.onModal([&](ui::Form&) {
        run.onModal([&](ui::Form&) {
            run.onModal([&](ui::Form& heslo) {
                okno = heslo.className();
                heslo.need<ui::Button>("Button2")->Click(); // cancel: nothing opens
            });
            if (Button* b = test::pictureButton(3, "Ukážka riešenia úlohy 1")) b->Click();
            // The click above returns once the password window is closed, so level 3 here shows
            // that cancelling opened no further page.
            EXPECT_EQ(stav().Uroven, 3);
            stav().OknoUrovne[3]->SpeedButton1->Click();
        });
        if (Button* b = test::pictureButton(2, "Vyskúšaj sa")) b->Click();
        stav().OknoUrovne[2]->SpeedButton1->Click();
    });
    test::dayButton("  1. Uvod")->Click();
    EXPECT_EQ(okno, "TOknoHesloZ");
}
