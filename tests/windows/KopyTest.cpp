// The copy window: the working folder's notes and links on the left, any folder on the
// right, copying both ways through CopyFileTo, and the process's current folder.
#include "windows/Kopy.h"

#include "platform/files/Files.h"
#include "tests/shell/ShellHarness.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tarnok;
using test::ShellRun;

namespace {

class Kopy : public ::testing::Test {
protected:
    void SetUp() override {
        run.start();
        for (const char* n : {"POZN.TXT", "a.htm", "temp.dfm", "Okna", "b.Htm", "c.doc"}) test::writeRaw(run.work(n), n);
        ASSERT_TRUE(kluc.isValid());
    }
    void otvor(std::function<void(TOknoKopy&)> krok) {
        run.onModal([krok](ui::Form& f) { krok(static_cast<TOknoKopy&>(f)); });
        OtvorKopirovanie();
    }
    // Moves the right side to `folder` as the user does: the folder list's entries.
    static void choď(TOknoKopy& f, const QString& folder) {
        ui::DirectoryListBox& d = *f.DirectoryListBox1;
        d.Open(0);
        for (const QString& part : folder.split(u'/', Qt::SkipEmptyParts)) {
            const QStringList items = d.Items();
            const int hlbka = int(d.Directory().split(u'/', Qt::SkipEmptyParts).size());
            int i = -1;
            for (int k = hlbka + 1; k < items.size(); ++k)
                if (items[k] == part) i = k;
            ASSERT_GE(i, 0) << part.toStdString();
            d.Open(i);
        }
        ASSERT_EQ(d.Directory(), folder);
    }
    static void vyber(ui::FileListBox* l, const QStringList& names) {
        for (const QString& n : names) {
            const int i = int(l->Items().indexOf(n));
            ASSERT_GE(i, 0) << n.toStdString();
            l->setSelected(i, true);
        }
    }
    QString stick(const QString& n = {}) const { return kluc.path() + (n.isEmpty() ? QString() : "/" + n); }

    ShellRun run;
    QTemporaryDir kluc; // stands for a USB stick
};

TEST_F(Kopy, WindowListsAndCaptions) {
    const QString cwd = QDir::currentPath();
    otvor([&](TOknoKopy& f) {
        EXPECT_EQ(f.Caption(), "Kopírovanie");
        EXPECT_EQ(f.Label2->Caption(), "Kopírovanie");
        EXPECT_EQ(f.Label3->Caption(), "Zobrazujú sa iba súbory poznámok (*.txt) a odkazov (*.htm)");
        EXPECT_EQ(f.Button1->Caption(), "Koniec");
        EXPECT_EQ(f.Label1->Caption(), run.work());
        EXPECT_EQ(f.FileListBox1->Items(), (QStringList{"a.htm", "b.Htm", "POZN.TXT"})) << "no snapshot, no level file";
        EXPECT_EQ(f.FileListBox1->Mask(), "*.txt;*.htm");
        EXPECT_EQ(f.PovodnyAdresar, cwd);
        EXPECT_FALSE(f.SpeedButton1->Visible());
        EXPECT_FALSE(f.SpeedButton2->Visible());
        EXPECT_EQ(f.SpeedButton3->Caption(), "<");
        EXPECT_EQ(f.SpeedButton4->Caption(), ">");
        EXPECT_EQ(f.BorderIcons(), QStringList{"SystemMenu"});
        // The right side starts in the folder that was current, on its drive.
        EXPECT_EQ(f.DirectoryListBox1->Directory(), cwd);
        EXPECT_EQ(f.FileListBox2->Directory(), cwd);
        EXPECT_EQ(f.DriveComboBox1->Drives().value(0), "/");
        EXPECT_TRUE(cwd.startsWith(files::withSep(f.DriveComboBox1->Drive())) || f.DriveComboBox1->Drive() == "/");
        int right = 0, bottom = 0;
        for (const auto& c : f.controls())
            if (c->Visible()) {
                right = std::max(right, c->Left() + c->Width());
                bottom = std::max(bottom, c->Top() + c->Height());
            }
        EXPECT_EQ(f.Width(), right + 20);
        EXPECT_EQ(f.Height(), bottom + 20);
        f.Button1->Click();
    });
}

TEST_F(Kopy, CaptionsFromTheCaptionFile) {
    run.course.file("CONFIG.TXT", {"0*WINDOW COPY*Prenos", "1*WINDOW COPY LABEL*Smer", "1*WINDOW COPY MASKA*Len poznámky",
                                   "1*WINDOW COPY CLOSE*Hotovo"});
    otvor([&](TOknoKopy& f) {
        EXPECT_EQ((QStringList{f.Caption(), f.Label2->Caption(), f.Label3->Caption(), f.Button1->Caption()}),
                  (QStringList{"Prenos", "Smer", "Len poznámky", "Hotovo"}));
        f.userClose();
    });
}

TEST_F(Kopy, OutToAStickAndBackIn) {
    otvor([&](TOknoKopy& f) {
        choď(f, stick());
        EXPECT_TRUE(f.FileListBox2->Items().isEmpty());
        vyber(f.FileListBox1, {"a.htm", "POZN.TXT"});
        f.SpeedButton4->Click();
        EXPECT_EQ(f.FileListBox2->Items(), (QStringList{"a.htm", "POZN.TXT"})) << "read anew";
        EXPECT_EQ(test::readRaw(stick("POZN.TXT")), QByteArray("POZN.TXT"));

        // Back in: an existing file is overwritten without a question.
        test::writeRaw(stick("a.htm"), "nové odkazy");
        test::writeRaw(stick("nova.txt"), "nová poznámka");
        QFile::remove(run.work("POZN.TXT"));
        f.FileListBox2->Update();
        vyber(f.FileListBox2, {"a.htm", "nova.txt", "POZN.TXT"});
        f.SpeedButton3->Click();
        EXPECT_EQ(f.FileListBox1->Items(), (QStringList{"a.htm", "b.Htm", "nova.txt", "POZN.TXT"}));
        EXPECT_EQ(test::readRaw(run.work("a.htm")), QByteArray("nové odkazy"));
        f.Button1->Click();
    });
    EXPECT_TRUE(run.newBoxes().isEmpty());
}

TEST_F(Kopy, NothingSelectedCopiesNothingButReadsTheReceivingListAnew) {
    otvor([&](TOknoKopy& f) {
        choď(f, stick());
        test::writeRaw(stick("neskor.txt"), "x");
        test::writeRaw(run.work("neskor.htm"), "y");
        f.SpeedButton4->Click();
        EXPECT_EQ(f.FileListBox2->Items(), QStringList{"neskor.txt"});
        f.SpeedButton3->Click();
        EXPECT_TRUE(f.FileListBox1->Items().contains("neskor.htm"));
        f.Button1->Click();
    });
    EXPECT_EQ(QDir(stick()).entryList(QDir::Files), QStringList{"neskor.txt"});
    EXPECT_TRUE(run.newBoxes().isEmpty());
}

TEST_F(Kopy, TheWorkingFolderOnBothSidesFailsAtTheFirstFileAndLeavesItIntact) {
    for (bool dnu : {true, false}) {
        const qsizetype pred = run.boxTexts().size();
        otvor([&](TOknoKopy& f) {
            choď(f, QDir::cleanPath(run.work()));
            vyber(dnu ? f.FileListBox2 : f.FileListBox1, {"a.htm", "POZN.TXT"});
            (dnu ? f.SpeedButton3 : f.SpeedButton4)->Click();
            f.Button1->Click();
        });
        EXPECT_EQ(run.boxTexts().mid(pred), QStringList{"Cannot create file " + run.work("a.htm") + "."}) << dnu;
        EXPECT_EQ(test::readRaw(run.work("a.htm")), QByteArray("a.htm"));
        EXPECT_EQ(test::readRaw(run.work("POZN.TXT")), QByteArray("POZN.TXT"));
    }
}

TEST_F(Kopy, AFailingFileStopsTheActionThere) {
    for (const char* n : {"1.txt", "2.txt", "3.txt"}) test::writeRaw(stick(n), n);
    QDir(run.work()).mkdir("2.txt"); // cannot be created in the working folder
    otvor([&](TOknoKopy& f) {
        choď(f, stick());
        vyber(f.FileListBox2, {"1.txt", "2.txt", "3.txt"});
        const QStringList vlavo = f.FileListBox1->Items();
        f.SpeedButton3->Click();
        EXPECT_EQ(f.FileListBox1->Items(), vlavo) << "not read anew after the failure";
        f.Button1->Click();
    });
    EXPECT_EQ(run.newBoxes(), QStringList{"Cannot create file " + run.work("2.txt") + "."});
    EXPECT_TRUE(QFileInfo::exists(run.work("1.txt")));
    EXPECT_FALSE(QFileInfo::exists(run.work("3.txt")));
}

// A stick can carry files named like the program's own (the window snapshot, the level
// files, the write probe) in any letter case; copying one in would replace the program's
// state, so the copy stops there as a failed copy does.
TEST_F(Kopy, TheProgramsOwnFilesAreNeverCopiedIn) {
    const QByteArray snimka = test::readRaw(run.work("temp.dfm"));
    for (const char* n : {"temp.dfm", "TEMP.DFM", "tempP.dfm", "TEMPp.DFM", "Okna", "OKNA", "okna2", "Tesk.txt", "TESK.TXT"}) {
        SCOPED_TRACE(n);
        QDir(stick()).removeRecursively();
        QDir().mkpath(stick());
        for (const char* m : {"0.txt", n, "zz.txt"}) test::writeRaw(stick(m), "zo stick-u");
        QFile::remove(run.work("0.txt"));
        const qsizetype pred = run.boxTexts().size();
        otvor([&](TOknoKopy& f) {
            choď(f, stick());
            vyber(f.FileListBox2, {"0.txt", n, "zz.txt"});
            f.SpeedButton3->Click();
            f.Button1->Click();
        });
        EXPECT_EQ(run.boxTexts().mid(pred), QStringList{"Cannot create file " + run.work(n) + "."});
        EXPECT_TRUE(QFileInfo::exists(run.work("0.txt"))) << "the files before it stay copied";
        EXPECT_FALSE(QFileInfo::exists(run.work("zz.txt"))) << "the files after it are not copied";
        EXPECT_EQ(test::readRaw(run.work("temp.dfm")), snimka);
        EXPECT_EQ(test::readRaw(run.work("Okna")), QByteArray("Okna"));
        EXPECT_EQ(QDir(run.work()).entryList({"temp*", "okna*", "tesk*"}, QDir::Files),
                  (QStringList{"Okna", "temp.dfm"}));
    }
    // Both spellings on one stick, each picked alone: the snapshot stays as it was.
    for (const char* m : {"temp.dfm", "TEMP.DFM"}) test::writeRaw(stick(m), "{\"podvrh\": 1}");
    const qsizetype pred = run.boxTexts().size();
    for (const char* n : {"temp.dfm", "TEMP.DFM"})
        otvor([&](TOknoKopy& f) {
            choď(f, stick());
            vyber(f.FileListBox2, {n});
            f.SpeedButton3->Click();
            f.Button1->Click();
        });
    EXPECT_EQ(run.boxTexts().mid(pred), (QStringList{"Cannot create file " + run.work("temp.dfm") + ".",
                                                     "Cannot create file " + run.work("TEMP.DFM") + "."}));
    EXPECT_EQ(test::readRaw(run.work("temp.dfm")), snimka);
}

// The root on the right: a copy in takes the root and the name with one separator. The
// entries stand for files that went away after the list was read, so nothing is written
// into the machine's root; the box names the source the window built.
TEST_F(Kopy, TheRootOnTheRightSideGivesSourcesWithOneSeparator) {
    otvor([&](TOknoKopy& f) {
        f.DriveComboBox1->Choose(0);
        ASSERT_EQ(f.FileListBox2->Directory(), "/");
        f.FileListBox2->setItems({"zmiznuty-kopy.txt"});
        f.FileListBox2->setSelected(0, true);
        f.SpeedButton3->Click();
        f.FileListBox1->setItems({"zmiznuty-kopy.htm"});
        f.FileListBox1->setSelected(0, true);
        f.SpeedButton4->Click();
        f.Button1->Click();
    });
    EXPECT_EQ(run.newBoxes(), (QStringList{"Cannot open file /zmiznuty-kopy.txt.",
                                           "Cannot open file " + run.work("zmiznuty-kopy.htm") + "."}));
}

// The working folder gone (a stick pulled out, a cleaned temporary folder): one box, not
// one for every activation that the box itself brings, and no other folder's files on
// the left; the window still closes.
TEST_F(Kopy, AMissingWorkingFolderIsReportedOnce) {
    QDir(run.work()).removeRecursively();
    run.course.file("PROGRAM.TXT", {"x"}); // in the folder the lists start in
    otvor([&](TOknoKopy& f) {
        EXPECT_EQ(run.newBoxes(), QStringList{"Cannot open folder " + run.work() + "."});
        EXPECT_TRUE(f.FileListBox1->Items().isEmpty());
        f.Button1->Click();
        EXPECT_FALSE(f.Visible());
    });
    EXPECT_EQ(run.newBoxes().size(), 1);
}

TEST_F(Kopy, TheCurrentFolderStaysWhereItWasHoweverTheWindowCloses) {
    const QString cwd = QDir::currentPath();
    for (bool koniec : {true, false}) {
        otvor([&](TOknoKopy& f) {
            choď(f, stick());
            EXPECT_EQ(QDir::currentPath(), cwd) << "the lists keep their folders themselves";
            f.DriveComboBox1->Choose(0);
            EXPECT_EQ(f.DirectoryListBox1->Directory(), "/");
            EXPECT_EQ(f.FileListBox2->Directory(), "/");
            EXPECT_EQ(QDir::currentPath(), cwd);
            if (koniec) f.Button1->Click();
            else f.userClose();
        });
        EXPECT_EQ(QDir::currentPath(), cwd) << koniec;
    }
    // A box closing over the window activates it again; the end button still goes back.
    otvor([&](TOknoKopy& f) {
        f.activated();
        EXPECT_EQ(f.PovodnyAdresar, cwd);
        f.Button1->Click();
        EXPECT_EQ(f.FileListBox1->Directory(), cwd);
        EXPECT_EQ(f.FileListBox1->Mask(), "*.*");
    });
    EXPECT_TRUE(run.newBoxes().isEmpty());
}

} // namespace
