// A broken or hostile course, as a course author could make one: links planted in the
// working folder, a full disk, a snapshot that does not fit, FIFOs and devices as course
// files, a settings file that asks for huge hash costs, a folder of many entries.
#include "platform/files/Files.h"
#include "platform/text/Errors.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Application.h"
#include "shell/FmxUtils.h"
#include "shell/Hesla.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/TinyDisk.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarnok;
using test::ShellRun;

namespace {

// lstat does not follow links, so a link counts as not regular even when it points to a regular
// file.
bool isRegular(const QString& path) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Slots without a button are null and are skipped. The result is null when no day has a button,
// and most tests click it without checking.
Button* prvyDen() {
    for (Button* b : stav().TlacidlaDni)
        if (b) return b;
    return nullptr;
}

// Returns a null string when nothing is thrown. Exceptions other than FileError are not caught.
QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const FileError& e) {
        return e.message();
    }
    return {};
}

} // namespace

// ---- Writes of the working folder --------------------------------------------------------

TEST(HostileCourse, LinksPlantedInTheWorkingFolderAreReplacedNotWrittenThrough) {
    ShellRun run;
    QTemporaryDir outside;
    const QString obet = outside.path() + "/dolezite.txt";
    test::writeRaw(obet, "a teacher's file elsewhere");
    run.course.file("01._Uvod/Obsah.txt", {"<Text>"});
    // This link has an existing target, whose contents would be overwritten. The next one points
    // at a file that does not exist, which writing through the link would create.
    ASSERT_TRUE(QFile::link(obet, run.work("Okna")));
    ASSERT_TRUE(QFile::link(outside.path() + "/novy.dfm", run.work("temp.dfm")));

    // The start has to come before showMain; between them they write both files in the working
    // folder.
    TForm1& f = run.start();
    ui::app().showMain(f);

    EXPECT_EQ(test::readRaw(obet), "a teacher's file elsewhere");
    EXPECT_FALSE(QFile::exists(outside.path() + "/novy.dfm")) << "nothing is created outside";
    EXPECT_TRUE(isRegular(run.work("Okna")));
    EXPECT_EQ(test::readRaw(run.work("Okna")), "1");
    EXPECT_TRUE(isRegular(run.work("temp.dfm")));
    // The snapshot written in place of the link makes the level windows.
    run.onModal([&](ui::Form& w) {
        EXPECT_EQ(static_cast<TForm1&>(w).Memo1->Lines(), QStringList{"Text"});
        w.Close();
    });
    prvyDen()->Click();
    EXPECT_EQ(run.modalsShown(), 1);
    EXPECT_EQ(test::readRaw(obet), "a teacher's file elsewhere");
}

// A disk that fills after start-up: on a real full disk where this run may mount one, else
// through the write hook of the text files.
TEST(HostileCourse, ALevelFileThatCannotBeWrittenShowsOneBoxAndThePageIsBuiltAllTheSame) {
    ShellRun run;
    test::TinyDisk disk;
    // With a tiny disk the working folder moves there through CONFIG.TXT. Otherwise it stays where
    // it is and the hook makes the write fail.
    const QString work = disk.mounted() ? disk.path() : run.work();
    run.course.file("CONFIG.TXT", {"1*PATH TEMP*" + work});
    run.course.file("01._Uvod/Obsah.txt", {"<Text>"});
    run.course.file("02._Dalej/Obsah.txt", {"<Iný>"});

    TForm1& f = run.start();
    ASSERT_TRUE(QFile::exists(work + "temp.dfm"));
    // The disk is filled only after the start, so the snapshot is already stored and the level
    // file is the first write to fail.
    if (disk.mounted()) disk.fill();
    else text::setWriteFault([](const QString& p) { return p.endsWith("/Okna"); });
    ui::app().showMain(f);

    // The box shows the error message with a full stop added, which the FileError text itself does
    // not have.
    EXPECT_EQ(run.newBoxes(), QStringList{"Write error on file " + work + "Okna."});
    EXPECT_EQ(run.boxes().shown.back().kind, ui::BoxKind::Error);
    ASSERT_NE(prvyDen(), nullptr) << "the home page has its day buttons";
    // Another activation of the built page does not bring the box back.
    ui::messageBox(ui::BoxKind::Information, "x");
    // newBoxes does not forget what it has returned, so the two are the write error and the x box
    // just shown. A repeated error would make three.
    EXPECT_EQ(run.newBoxes().size(), 2);

    // Once there is room again the run goes on normally.
    disk.free();
    text::setWriteFault({});
    run.onModal([&](ui::Form& w) {
        EXPECT_EQ(static_cast<TForm1&>(w).Memo1->Lines(), QStringList{"Text"});
        w.Close();
    });
    // The snapshot from the start is still usable, so the level window opens although the earlier
    // level file failed.
    prvyDen()->Click();
    EXPECT_EQ(run.modalsShown(), 1);

    // The end button still ends the run.
    run.answerYes();
    f.SpeedButton2->Click();
    EXPECT_TRUE(ui::app().terminated());
    EXPECT_FALSE(QFile::exists(work + "temp.dfm"));
}

TEST(HostileCourse, ASnapshotThatCannotBeWrittenAtStartEndsTheRunWithItsBox) {
    ShellRun run;
    test::TinyDisk disk;
    const QString work = disk.mounted() ? disk.path() : run.work();
    run.course.file("CONFIG.TXT", {"1*PATH TEMP*" + work, "0*IP*x", "0*IP NONE*y"});
    run.course.dir("01._Uvod");
    // Filled before the start, so the snapshot itself is the write that fails, and the run ends
    // before a page is shown.
    if (disk.mounted()) disk.fill();
    else text::setWriteFault([](const QString& p) { return p.endsWith("/temp.dfm"); });
    run.start();
    // The hook is set through a free function and outlives this run's objects, so it has to be
    // cleared or later writes could fail as well.
    text::setWriteFault({});
    EXPECT_EQ(run.boxTexts(), QStringList{"Write error on file " + work + "temp.dfm."});
    EXPECT_TRUE(ui::app().terminated());
    EXPECT_FALSE(QFile::exists(work + "temp.dfm")) << "no empty snapshot is left";
}

// ---- Reads -------------------------------------------------------------------------------

TEST(HostileCourse, ASnapshotThatDoesNotFitItsWindowIsAFileError) {
    const struct {
        const char* name;
        // Each change takes the snapshot's JSON and returns the altered form. The first leaves
        // only the class name; the second keeps every control but gives Memo1 the wrong kind.
        std::function<QJsonObject(QJsonObject)> change;
    } cases[] = {
        {"no controls", [](QJsonObject) { return QJsonObject{{"Class", "TForm1"}}; }},
        {"the text pane of another kind",
         [](QJsonObject o) {
             // Qt's JSON containers hold values, so toArray and toObject give copies. The changed
             // control has to be put back into the array, and the array into the object.
             QJsonArray c = o["Controls"].toArray();
             for (qsizetype i = 0; i < c.size(); ++i) {
                 QJsonObject x = c[i].toObject();
                 if (x["Name"] == "Memo1") x["Kind"] = "Label";
                 c[i] = x;
             }
             o["Controls"] = c;
             return o;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShellRun run;
        run.course.file("01._Uvod/Obsah.txt", {"<Text>"});
        TForm1& f = run.start();
        ui::app().showMain(f);
        const QString snimka = run.work("temp.dfm");
        const QJsonObject o = QJsonDocument::fromJson(test::readRaw(snimka)).object();
        // The snapshot is replaced after the home page is up and before the click, because the
        // click is what reads it.
        test::writeRaw(snimka, QJsonDocument(c.change(o)).toJson());

        prvyDen()->Click();
        EXPECT_EQ(run.newBoxes(), QStringList{"Invalid window file " + snimka + "."});
        EXPECT_EQ(run.modalsShown(), 0);
        // A failed opening must leave no trace: the level stays at 1, the slot for level 2 is
        // null, and no modal window was shown.
        EXPECT_EQ(stav().Uroven, 1);
        EXPECT_EQ(stav().OknoUrovne[2], nullptr);
        EXPECT_TRUE(f.Visible()) << "the home page is back on screen";
    }
}

TEST(HostileCourse, ACaptionFileThatIsAFifoOrADeviceEndsTheStartWithTheFileError) {
    const struct {
        const char* name;
        // Opening a FIFO for reading normally waits for a writer, and /dev/zero never reaches an
        // end, so each of these has to be refused before any reading starts. The linked FIFO shows
        // that the target of a link is judged, not the link.
        std::function<void(const QString&)> plant;
    } cases[] = {
        {"a FIFO", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0644), 0); }},
        {"a link to /dev/zero", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); }},
        {"a link to a FIFO",
         [](const QString& p) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(p + ".fifo").constData(), 0644), 0);
             ASSERT_TRUE(QFile::link(p + ".fifo", p));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShellRun run;
        run.course.dir("01._Uvod");
        c.plant(run.course.path("CONFIG.TXT"));
        run.start();
        EXPECT_EQ(run.boxTexts(), QStringList{"Cannot open file " + run.course.root() + "CONFIG.TXT."});
        EXPECT_TRUE(ui::app().terminated());
    }
}

TEST(HostileCourse, PicturesThatAreFifosAreLeftOutAndThePageOpens) {
    ShellRun run;
    run.course.file("01._Uvod/Obsah.txt", {"<Text>", "[Stránka] s.txt", "pozadie.bmp"});
    // One FIFO stands for each place where a picture is looked up, and the spellings differ in
    // letter case from the name in the course text. None may cause a wait or a box.
    for (const char* n : {"01._Uvod/pozadie.bmp", "01._Uvod/txt.BMP", "POZADIE.BMP"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(run.course.path(n)).constData(), 0644), 0);
    TForm1& f = run.start();
    ui::app().showMain(f);
    run.onModal([](ui::Form& w) { w.Close(); });
    prvyDen()->Click();
    EXPECT_EQ(run.modalsShown(), 1);
    EXPECT_TRUE(run.newBoxes().isEmpty());
}

TEST(HostileCourse, CopyFileToCopiesOnlyRegularFilesAndNeverWritesThroughALink) {
    test::Course c;
    QTemporaryDir outside;
    const QString obet = outside.path() + "/dolezite.txt";
    test::writeRaw(obet, "keep");
    test::writeRaw(c.path("a.txt"), "new notes");
    ASSERT_EQ(::mkfifo(QFile::encodeName(c.path("fifo")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", c.path("zero")));
    // Neither source is a regular file: the copy would wait on the first and never finish on the
    // second. Both must fail before the target is created.
    for (const char* src : {"fifo", "zero"}) {
        SCOPED_TRACE(src);
        EXPECT_EQ(errorOf([&] { CopyFileTo(c.path(src), c.path("copy.txt")); }), "Cannot open file " + c.path(src));
        EXPECT_FALSE(QFile::exists(c.path("copy.txt")));
    }
    ASSERT_TRUE(QFile::link(obet, c.path("link.txt")));
    // A hard link is a regular file and cannot be told from the original by its type. Only
    // replacing the name, instead of writing into the file, keeps the outside contents. link()
    // needs both folders on one file system.
    ASSERT_EQ(::link(QFile::encodeName(obet), QFile::encodeName(c.path("hard.txt"))), 0);
    for (const char* dest : {"link.txt", "hard.txt"}) {
        SCOPED_TRACE(dest);
        CopyFileTo(c.path("a.txt"), c.path(dest));
        EXPECT_TRUE(isRegular(c.path(dest)));
        EXPECT_EQ(test::readRaw(c.path(dest)), "new notes");
        EXPECT_EQ(test::readRaw(obet), "keep");
    }
}

// ---- Hash costs --------------------------------------------------------------------------

namespace {

// A real argon2id line of `password` at the given costs (memory in KiB).
QString hashAt(const char* password, unsigned long long ops, size_t memKiB) {
    // sodium_init returns 1 when it has already been set up, so only a negative result is a
    // failure.
    if (sodium_init() < 0) return {};
    char out[crypto_pwhash_STRBYTES];
    // The library takes its memory limit in bytes, hence the factor 1024. It can fail when that
    // memory is not available, and the empty result is caught by the caller.
    if (crypto_pwhash_str(out, password, std::strlen(password), ops, memKiB * 1024) != 0) return {};
    return QString::fromLatin1(out);
}

} // namespace

TEST(HostileCourse, HashLinesAskingForMoreThanFourTimesTheToolsCostsAreRefused) {
    const unsigned long long t = crypto_pwhash_OPSLIMIT_INTERACTIVE;      // the tool's time cost
    const size_t m = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;           // and memory, in KiB
    const size_t minM = crypto_pwhash_MEMLIMIT_MIN / 1024;
    // The limits count separately and include the boundary. With an interactive time cost of 2 and
    // 65536 KiB, 8 passes and 9 does not, and 262144 KiB passes while 263168 does not. Each
    // boundary case keeps the other cost low.
    const struct {
        const char* name;
        unsigned long long ops;
        size_t memKiB;
        bool accepted;
    } cases[] = {
        {"the tool's own costs", t, m, true},
        {"four times the time", 4 * t, minM, true},
        {"more than four times the time", 4 * t + 1, minM, false},
        {"four times the memory", 1, 4 * m, true},
        {"more than four times the memory", 1, 4 * m + 1024, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShellRun run;
        const QString line = hashAt("heslo", c.ops, c.memKiB);
        ASSERT_FALSE(line.isEmpty());
        QStringList ini;
        for (int i = 1; i <= 11; ++i) ini << "x";
        run.course.file("TARNOK.INI", ini << line);
        run.course.file("HESLA.TXT", {line});
        // The program is not started here, so the folder both checks read from has to be set by
        // hand.
        stav().AdresarProgramu = run.course.root();
        ASSERT_TRUE(NacitajHeslaDni());
        EXPECT_EQ(OverHesloUcitela("heslo"), c.accepted) << "teacher line of TARNOK.INI";
        EXPECT_EQ(OverHesloZiaka("heslo", 1), c.accepted) << "day line of HESLA.TXT";
    }
}

TEST(HostileCourse, AHugeStoredCostIsRefusedAtOnce) {
    // 4 GiB and a time cost of hours: refused without hashing (the test would not end).
    ShellRun run;
    // Written straight into the slot for day 1, without the loader. The costs stand in the text as
    // m and t, so they can be judged before any memory is taken; this m is 64 times 65536 KiB.
    stav().HeslaDni[1] = "$argon2id$v=19$m=4194304,t=100000,p=1$c2FsdHNhbHRzYWx0c2FsdA$"
                         "0123456789abcdefghijklmnopqrstuvwxyzABCDEFG";
    EXPECT_FALSE(OverHesloZiaka("heslo", 1));
}

// ---- Lookups of missing files within one page build ---------------------------------------

TEST(HostileCourse, APictureMadeBetweenTwoOpeningsOfAPageIsFound) {
    ShellRun run;
    run.course.file("01._Uvod/Obsah.txt", {"<Text>", "[Dokument] a.doc", "[Druhý] b.doc"});
    TForm1& f = run.start();
    ui::app().showMain(f);
    QStringList glyphs;
    // Reads the picture name of a button on the level 2 page while the window is open, then closes
    // it so that the click can return.
    auto zapamataj = [&](ui::Form& w) {
        glyphs << stav().TlacidlaUrovne[2][1]->get("Glyph").toString();
        w.Close();
    };
    run.onModal(zapamataj);
    prvyDen()->Click();
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // Made after the first opening has already looked for the picture and missed it. The miss must
    // not be remembered when the page is built again.
    ASSERT_TRUE(img.save(run.course.path("DOC.bmp"), "BMP"));
    run.onModal(zapamataj);
    prvyDen()->Click();
    // The first opening gives an empty name. The second gives doc.BMP although the file is called
    // DOC.bmp: the search ignores letter case, and the button keeps the name that was looked for.
    EXPECT_EQ(glyphs, (QStringList{QString(), run.course.root() + "doc.BMP"}));
}
