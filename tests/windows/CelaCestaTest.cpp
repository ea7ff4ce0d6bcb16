// One whole road of a pupil through the real windows of the bundled sample course: home page,
// day, sub-page, picture, notes, own links, tree and search, exercise with its evaluation,
// back and end.
#include "windows/Hladaj.h"
#include "windows/Image.h"
#include "windows/OknoUl.h"
#include "windows/Odkazy.h"
#include "windows/Poznamky.h"

#include "platform/text/TextFile.h"
#include "platform/ui/Application.h"
#include "tests/shell/ShellHarness.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace tarnok;
using test::ShellRun;

TEST(WholeRoad, APupilWalksTheSampleCourseFromTheHomePageToTheEnd) {
    ShellRun run;
    run.sampleCourse();
    TForm1& domov = run.start();
    ui::app().showMain(domov);
    ASSERT_TRUE(QFile::exists(run.work("temp.dfm")));
    QStringList cesta; // what the road saw, in order

    run.onModal([&](ui::Form&) {
        TForm1& den = *stav().OknoUrovne[2];
        EXPECT_EQ(stav().Uroven, 2);
        EXPECT_EQ(den.Label1->Caption(), "1. Uvod");

        // A sub-page and back.
        run.onModal([&](ui::Form&) {
            cesta << "sub-page " + stav().OknoUrovne[3]->Label1->Caption();
            stav().OknoUrovne[3]->SpeedButton1->Click();
        });
        test::pictureButton(2, "Slnko, naša hviezda")->Click();
        EXPECT_EQ(stav().Uroven, 2);

        // The map in the picture window.
        run.onModal([&](ui::Form& f) {
            auto& o = dynamic_cast<TOknoObrazku&>(f);
            cesta << "picture " + QFileInfo(o.Subor).fileName();
            o.Button1->Click();
        });
        test::pictureButton(2, "Mapa slnečnej sústavy")->Click();

        // A note: the notes button appears.
        run.onModal([&](ui::Form& f) {
            auto& o = dynamic_cast<TOknoPoznamka&>(f);
            o.Memo1->edit()->setPlainText("Slnko je hviezda.");
            o.Button1->Click();
            cesta << "notes";
        });
        den.Poznmky1->Click();
        EXPECT_TRUE(den.Button1->Visible());

        // An own link: it shows in the page's list.
        run.onModal([&](ui::Form& f) {
            auto& o = dynamic_cast<TOknoOdkazy&>(f);
            o.Edit1->setText("https://www.esa.int/");
            o.Button1->Click();
            o.Button4->Click();
            cesta << "own links";
        });
        den.Odkazy1->Click();
        EXPECT_EQ(den.ComboBox2->Items(), QStringList{"https://www.esa.int/"});
        EXPECT_TRUE(den.ComboBox2->Visible());

        // The day as a tree, and a caption found in it.
        run.onModal([&](ui::Form& f) {
            auto& o = dynamic_cast<TOknoHladaj&>(f);
            EXPECT_GE(o.TreeView1->Count(), 8);
            o.Hadanie1->Click();
            o.Edit1->setText("mesiac");
            o.Button2->Click();
            cesta << "tree finds " + ui::TreeView::TextOf(o.TreeView1->Selected());
            o.Button1->Click();
        });
        den.Hadaj1->Click();

        // The exercise page: tasks answered, evaluation written into the page.
        run.onModal([&](ui::Form&) {
            TForm1& skuska = *stav().OknoUrovne[3];
            EXPECT_TRUE(skuska.Zadanie->Visible());
            run.onModal([&](ui::Form& f) {
                auto& u = dynamic_cast<TOknoUlohy&>(f);
                for (Button* odpoved : {u.Button1, u.Button2, u.Button1}) odpoved->Click();
                cesta << "exercise";
            });
            skuska.Zadanie->Click();
            EXPECT_EQ(skuska.WindowState(), QStringLiteral("Normal")) << "the page comes back";
            EXPECT_FALSE(skuska.Zadanie->Visible());
            cesta << skuska.Label14->Caption();
            EXPECT_TRUE(skuska.IkonyRiesenia.at(2)->Visible()) << "task 2 answered No";
            skuska.SpeedButton1->Click();
        });
        test::pictureButton(2, "Vyskúšaj sa")->Click();
        EXPECT_EQ(stav().Uroven, 2);

        // Back home, then the end.
        den.SpeedButton1->Click();
    });
    Button* prvyDen = nullptr;
    for (Button* b : stav().TlacidlaDni)
        if (b && !prvyDen) prvyDen = b;
    ASSERT_NE(prvyDen, nullptr);
    prvyDen->Click();
    EXPECT_EQ(stav().Uroven, 1);

    run.answerYes();
    domov.SpeedButton2->Click();

    EXPECT_EQ(cesta, (QStringList{"sub-page 1. Uvod - Slnko, naša hviezda", "picture sustava.bmp", "notes", "own links",
                                  "tree finds Zem a Mesiac", "exercise", "Pri riešení úloh si získal: 3 body"}));
    EXPECT_EQ(text::readLines(run.work("01._Uvod.txt")), QStringList{"Slnko je hviezda."});
    EXPECT_TRUE(ui::app().terminated());
    EXPECT_FALSE(QFile::exists(run.work("temp.dfm"))) << "the end deletes the snapshot";
    EXPECT_EQ(run.newBoxes(), QStringList{"Chcete ukončiť program ?"}) << "no error box on the way";
}
