// A pupil's road through the real windows: a note and two own links on a day's page, then
// both files copied to a stick and back through the copy window.
#include "windows/Kopy.h"
#include "windows/Odkazy.h"
#include "windows/Poznamky.h"

#include "platform/text/TextFile.h"
#include "platform/ui/Application.h"
#include "tests/shell/ShellHarness.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarnok;
using test::ShellRun;

TEST(OwnNotesAndLinks, APupilWritesCopiesAndBringsThemBack) {
    ShellRun run;
    // Stands for the stick. The folder and its files are deleted when the test ends.
    QTemporaryDir kluc;
    ASSERT_TRUE(kluc.isValid());
    run.course.file("01._Uvod/Obsah.txt", {"<Slnko je hviezda.>", "//https://sk.wikipedia.org/wiki/Slnko"});
    TForm1& domov = run.start();
    ui::app().showMain(domov);
    // On the home page the three menu items are disabled; the same items are enabled on the day's
    // page below.
    EXPECT_FALSE(domov.Poznmky1->Enabled());
    EXPECT_FALSE(domov.Odkazy1->Enabled());
    EXPECT_FALSE(domov.Koprovanie1->Enabled());
    // Kept to show at the end that choosing folders in the copy window did not change the folder
    // the process works in.
    const QString cwd = QDir::currentPath();

    // Runs only when the day button is clicked near the end of the test. Inside it, each further
    // window gets its step registered just before the click that opens it, so the steps nest in
    // the order of the windows.
    run.onModal([&](ui::Form&) {
        TForm1& w = *stav().OknoUrovne[2];
        EXPECT_TRUE(w.Poznmky1->Enabled());
        EXPECT_TRUE(w.Odkazy1->Enabled());
        EXPECT_TRUE(w.Koprovanie1->Enabled());
        EXPECT_FALSE(w.Button1->Visible()) << "no note yet";

        run.onModal([&](ui::Form& f) {
            auto& o = static_cast<TOknoPoznamka&>(f);
            o.Memo1->edit()->setPlainText("Slnko je najbližšia hviezda.");
            // No separate closing step is needed, since a successful save closes the notes window.
            o.Button1->Click();
        });
        w.Poznmky1->Click();
        EXPECT_TRUE(w.Button1->Visible()) << "the notes button appears";

        run.onModal([&](ui::Form& f) {
            auto& o = static_cast<TOknoOdkazy&>(f);
            for (const char* a : {"https://www.nasa.gov/", "https://www.esa.int/"}) {
                o.Edit1->setText(a);
                o.Button1->Click();
            }
            o.Button4->Click();
        });
        w.Odkazy1->Click();
        EXPECT_EQ(w.ComboBox2->Items(), (QStringList{"https://www.nasa.gov/", "https://www.esa.int/"}));
        EXPECT_TRUE(w.ComboBox2->Visible());

        // Out to the stick, the working folder's copies lost, and back in.
        run.onModal([&](ui::Form& f) {
            auto& o = static_cast<TOknoKopy&>(f);
            // The note is named after the day's folder, while the links file has the number alone:
            // "01._Uvod" gives "01.htm".
            EXPECT_EQ(o.FileListBox1->Items(), (QStringList{"01._Uvod.txt", "01.htm"}));
            o.DirectoryListBox1->setDirectory(kluc.path());
            for (int i = 0; i < o.FileListBox1->Count(); ++i) o.FileListBox1->setSelected(i, true);
            // SpeedButton4 copies the selected files from the working folder to the stick,
            // SpeedButton3 below copies them back.
            o.SpeedButton4->Click();
            EXPECT_EQ(o.FileListBox2->Items(), (QStringList{"01._Uvod.txt", "01.htm"}));
            // Deleted behind the window's back, so the files found later can only have come from
            // the stick. The Update() then makes the list notice the loss.
            QFile::remove(run.work("01._Uvod.txt"));
            QFile::remove(run.work("01.htm"));
            o.FileListBox1->Update();
            for (int i = 0; i < o.FileListBox2->Count(); ++i) o.FileListBox2->setSelected(i, true);
            o.SpeedButton3->Click();
            EXPECT_EQ(o.FileListBox1->Items(), (QStringList{"01._Uvod.txt", "01.htm"}));
            o.Button1->Click();
        });
        w.Koprovanie1->Click();
        // Closes the day's page, so that the click which opened it can return.
        w.SpeedButton1->Click();
    });
    stav().TlacidlaDni.back()->Click();

    EXPECT_EQ(text::readLines(run.work("01._Uvod.txt")), QStringList{"Slnko je najbližšia hviezda."});
    EXPECT_EQ(text::readLines(run.work("01.htm")), (QStringList{"https://www.nasa.gov/", "https://www.esa.int/"}));
    // Compared byte for byte, since equal lines alone would not show a change in line ends or
    // encoding.
    EXPECT_EQ(test::readRaw(kluc.path() + "/01.htm"), test::readRaw(run.work("01.htm")));
    EXPECT_EQ(QDir::currentPath(), cwd);
    EXPECT_TRUE(run.newBoxes().isEmpty()) << run.newBoxes().join(" | ").toStdString();
}
