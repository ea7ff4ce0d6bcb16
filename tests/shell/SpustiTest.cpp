// Picture buttons open what their target names: sub-pages, movies, pictures and every
// other file, with the messages for what is missing; and the movie player and program
// items started for real, reading back the arguments they got.
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "shell/Obsah.h"
#include "shell/Prehravac.h"
#include "tests/shell/ShellHarness.h"
#include "tests/shell/ZakazZapisu.h"
#include "windows/Image.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>
#include <cctype>
#include <vector>

using namespace tarnok;
using services::Launch;
using test::ShellRun;

namespace {

// The slot is dereferenced unchecked, so call this only while a window of that level is open,
// which in these tests means from inside a modal handler.
TForm1& okno(int uroven) { return *stav().OknoUrovne[uroven]; }

// The button of the day folder `den`: "_" shows as a blank, a leading "0" as two.
Button* denniTlacidlo(QString den) {
    // Blanks go in first, then the zero is widened: "01._Uvod" becomes "  1. Uvod" with two
    // leading blanks, while "_5._Den" becomes " 5. Den" with one. The result has to equal the
    // button's caption exactly, because dayButton compares whole captions.
    den.replace(u'_', u' ');
    if (den.startsWith(u'0')) den = QStringLiteral("  ") + den.mid(1);
    return test::dayButton(den);
}

// The expected outcome of a click. It decides which modal handler or answer the test prepares
// before clicking, and which kind of launch or box it accepts afterwards. Whether a launch or a
// box is expected at all depends on the row's program and sprava, so a failed open can be Sprava
// and still name a program.
enum class Koniec { Podstranka, Obrazok, Prehravac, Otvorenie, Sprava, Otazka, Nic };

// One row of the table, filled by position: a new field belongs at the end with a default, or the
// existing rows shift. An empty program means nothing may be launched, and an empty sprava means
// no box may appear after start-up.
struct SpustiCase {
    const char* nazov;
    const char* ciel;
    std::vector<const char*> subory; // below the program folder
    Koniec koniec;
    // "@" stands for the program folder.
    const char* program = "";
    // "@" is replaced here too, and in sprava and zlyha; config lines and the target are taken
    // literally.
    std::vector<const char*> argumenty = {};
    const char* sprava = "";
    const char* den = "01._Uvod";
    std::vector<const char*> config = {};
    bool lenNaCitanie = false;
    std::vector<const char*> zlyha = {}; // opens that fail
};

// Config lines read flag*key*text. A leading 0 silences the message of that key, and the text
// takes the place of the built-in wording, as the silenced SCPLAYER row without a blank shows: its
// box still comes, with the row's own text. Two rows fix a difference in names: a movie is passed
// on as it is spelled on disk, while a document keeps the spelling of the target, list.odt for a
// file LIST.ODT.
const SpustiCase kPripady[] = {
    {"kind ignores letter case", "Navod.TxT", {"01._Uvod/Navod.TxT"}, Koniec::Podstranka},
    {"only three characters after the first dot count", "dokument.txtx", {"01._Uvod/dokument.txtx"},
     Koniec::Podstranka},
    {"without a dot its first three characters count", "txtsubor", {"01._Uvod/txtsubor"}, Koniec::Podstranka},
    {"movie with a blank: the rest dropped", "film.scm /x", {"SCPLAYER.EXE", "01._Uvod/film.scm"},
     Koniec::Prehravac, "@SCPLAYER.EXE", {"@01._Uvod/film.scm", "/s/c"}},
    {"player found in any letter case", "Film.SCM", {"scplayer.exe", "01._Uvod/Film.SCM"}, Koniec::Prehravac,
     "@scplayer.exe", {"@01._Uvod/Film.SCM", "/s/c"}},
    {"movie written in another letter case: the player gets the name on disk", "Film.SCM",
     {"SCPLAYER.EXE", "01._Uvod/film.scm"}, Koniec::Prehravac, "@SCPLAYER.EXE", {"@01._Uvod/film.scm", "/s/c"}},
    {"movie of a day folder beginning with _: in the folder with 0 in its place", "film.scm",
     {"SCPLAYER.EXE", "05._Den/film.scm"}, Koniec::Prehravac, "@SCPLAYER.EXE", {"@05._Den/film.scm", "/s/c"}, "",
     "_5._Den"},
    {"movie of a day folder beginning with _, only in the day folder", "film.scm", {"SCPLAYER.EXE", "_5._Den/film.scm"},
     Koniec::Sprava, "", {}, "Neexistuje ukážka .scm", "_5._Den"},
    {"movie with a blank in a day folder beginning with _", "film.scm /x", {"SCPLAYER.EXE", "_5._Den/film.scm"},
     Koniec::Prehravac, "@SCPLAYER.EXE", {"@_5._Den/film.scm", "/s/c"}, "", "_5._Den"},
    {"program of the day folder with its parameters", "program.exe -a -b", {"01._Uvod/program.exe"},
     Koniec::Otvorenie, "@01._Uvod/program.exe", {"-a", "-b"}},
    {"program only in the program folder, by its bare name", "program.exe -a -b", {"program.exe"},
     Koniec::Otvorenie, "program.exe", {"-a", "-b"}},
    {"document", "list.odt", {"01._Uvod/LIST.ODT"}, Koniec::Otvorenie, "@01._Uvod/list.odt"},
    {"missing sub-page on a read-only medium", "chyba.txt", {}, Koniec::Sprava, "", {},
     "Neexistuje textový súbor chyba.txt", "01._Uvod", {}, true},
    {"missing sub-page: the question", "nova.txt", {}, Koniec::Otazka, "", {},
     "Neexistuje textový súbor nova.txt\rChcete ho teraz vytvoriť ?"},
    {"missing picture", "mapa.bmp", {}, Koniec::Sprava, "", {}, "Neexistuje súbor obrázku"},
    {"picture", "Mapa.BMP", {"01._Uvod/mapa.bmp"}, Koniec::Obrazok},
    {"missing file", "chyba.doc -x", {}, Koniec::Sprava, "", {}, "@01._Uvod/chyba.doc -x - súbor neexistuje"},
    {"open that fails", "zly.doc", {"01._Uvod/zly.doc"}, Koniec::Sprava, "@01._Uvod/zly.doc", {},
     "@01._Uvod/zly.doc - Program sa nedá spustiť", "01._Uvod", {}, false, {"@01._Uvod/zly.doc"}},
    {"missing movie", "film.scm", {"SCPLAYER.EXE"}, Koniec::Sprava, "", {}, "Neexistuje ukážka .scm"},
    {"missing player", "film.scm", {"01._Uvod/film.scm"}, Koniec::Sprava, "", {}, "Neexistuje SCPLAYER"},
    {"missing player, silenced, target without a blank: shown all the same", "film.scm", {"01._Uvod/film.scm"},
     Koniec::Sprava, "", {}, "Chýba prehrávač", "01._Uvod", {"0*SCPLAYER*Chýba prehrávač"}},
    {"missing player, silenced, target with a blank", "film.scm /x", {"01._Uvod/film.scm"}, Koniec::Nic, "", {},
     "", "01._Uvod", {"0*SCPLAYER*Chýba prehrávač"}},
    {"missing file, silenced", "chyba.doc", {}, Koniec::Nic, "", {}, "", "01._Uvod", {"0*NONFILE*x"}},
    {"missing picture, silenced", "mapa.bmp", {}, Koniec::Nic, "", {}, "", "01._Uvod", {"0*BMP*x"}},
    {"missing sub-page, question silenced: counts as No", "nova.txt", {}, Koniec::Nic, "", {}, "", "01._Uvod",
     {"0*TEXT2*x"}},
};

// The fixture holds no state; it only carries the row. Each test builds its own ShellRun in the
// body, so the course folder and the shell's state start afresh for every row.
class Spusti : public ::testing::TestWithParam<SpustiCase> {};

// Everything on disk is prepared first, then the shell starts, the day page opens, its single
// button is pressed and the page is closed again. The checks come after that, on the recorded
// launches and boxes.
TEST_P(Spusti, TheTargetOpensByItsKind) {
    const SpustiCase& c = GetParam();
    ShellRun run;
    const QString root = run.course.root();
    // Paths are glued to the root without a separator, so root must end in one:
    // "@01._Uvod/film.scm" turns into the root followed by "01._Uvod/film.scm".
    auto cesta = [&](const char* t) { return QString::fromUtf8(t).replace(u'@', root); };
    const QString den = QString::fromUtf8(c.den);
    // The day gets a single item. The text in brackets becomes the button's hint, by which the
    // handler below finds it, and the rest of the line is the target under test.
    run.course.file(den + "/Obsah.txt", {"<Text>", "[Položka] " + QString::fromUtf8(c.ciel)});
    for (const char* s : c.subory) {
        const QString meno = QString::fromUtf8(s);
        // Names ending in .bmp, in any letter case, become real pictures of 30 by 20, so that the
        // picture window has something to load; the others get one line of text.
        if (meno.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) EXPECT_TRUE(test::writeBmp(run.course.path(meno), 30, 20));
        else run.course.file(meno, {"<Podstránka>"});
    }
    // CONFIG.TXT has to be there before start(), which reads it. Rows without config lines run
    // with no such file at all.
    QStringList config;
    for (const char* l : c.config) config << QString::fromUtf8(l);
    if (!config.isEmpty()) run.course.file("CONFIG.TXT", config);
    // The write probe cannot create its file in a folder that takes no new entries.
    std::optional<test::ZakazZapisu> zakaz;
    // The ban comes after all files are written, since the folder takes no new ones from here on.
    // The optional keeps it in force to the end of the test, and being declared after run it is
    // destroyed before it.
    if (c.lenNaCitanie) {
        zakaz.emplace(root);
        if (!zakaz->active()) GTEST_SKIP() << "the program folder cannot be made unwritable here";
    }
    // Failing opens are matched by full path. The attempt is still recorded, so the row "open that
    // fails" expects both a launch and a box.
    for (const char* z : c.zlyha) run.launches().failing << cesta(z);

    TForm1& f = run.start();
    ui::app().showMain(f);
    int podstranky = 0;
    QString obrazok;
    // A click that opens a modal window returns only once that window is closed. Each handler must
    // therefore be registered before the click that needs it, and must close its window itself;
    // the nesting follows the windows, day page outside and its sub-page or picture inside.
    run.onModal([&](ui::Form&) {
        if (c.koniec == Koniec::Podstranka)
            run.onModal([&](ui::Form&) {
                ++podstranky;
                EXPECT_EQ(stav().Uroven, 3);
                okno(3).SpeedButton1->Click();
            });
        if (c.koniec == Koniec::Obrazok)
            run.onModal([&](ui::Form& w) {
                // The cast below is unchecked, so the class name is verified first.
                ASSERT_EQ(w.className(), "TOknoObrazku");
                obrazok = static_cast<TOknoObrazku&>(w).Subor;
                w.Close();
            });
        // Only the question row queues an answer. In the silenced variant no box comes that could
        // use it up.
        if (c.koniec == Koniec::Otazka) run.answerNo();
        // With no such button the helper has already recorded a failure; the null check lets the
        // page close normally instead of crashing.
        if (Button* b = test::pictureButton(2, QStringLiteral("Položka"))) b->Click();
        EXPECT_EQ(stav().Uroven, 2);
        okno(2).SpeedButton1->Click();
    });
    denniTlacidlo(den)->Click();

    const auto& launches = run.launches().launches;
    const QStringList boxes = run.newBoxes();
    EXPECT_EQ(podstranky, c.koniec == Koniec::Podstranka ? 1 : 0);
    // Subor carries the target's spelling, Mapa.BMP in the picture row, although the file on disk
    // is mapa.bmp.
    EXPECT_EQ(obrazok, c.koniec == Koniec::Obrazok ? root + den + "/" + c.ciel : QString());
    if (*c.program) {
        ASSERT_EQ(launches.size(), 1u);
        // Movies are started directly as the player with arguments; everything else goes through
        // the desktop's open.
        EXPECT_EQ(launches[0].kind, c.koniec == Koniec::Prehravac ? Launch::Kind::Start : Launch::Kind::ShellOpen);
        EXPECT_EQ(launches[0].program, cesta(c.program));
        QStringList args;
        for (const char* a : c.argumenty) args << cesta(a);
        EXPECT_EQ(launches[0].args, args);
        EXPECT_EQ(launches[0].workingDir, QString());
    } else {
        EXPECT_TRUE(launches.empty());
    }
    if (*c.sprava) {
        // An assertion rather than an expectation, because the next lines index the list.
        ASSERT_EQ(boxes.size(), 1) << boxes.join(" | ").toStdString();
        EXPECT_EQ(boxes[0], cesta(c.sprava));
        const auto& box = run.boxes().shown.back();
        // The question is an information box with Yes and No; every other message here is a
        // warning with OK alone.
        EXPECT_EQ(box.kind, c.koniec == Koniec::Otazka ? ui::BoxKind::Information : ui::BoxKind::Warning);
        EXPECT_EQ(box.buttons, c.koniec == Koniec::Otazka ? ui::Buttons::YesNo : ui::Buttons::Ok);
    } else {
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    }
    EXPECT_EQ(stav().Uroven, 1);
}

INSTANTIATE_TEST_SUITE_P(Ciele, Spusti, ::testing::ValuesIn(kPripady),
                         [](const ::testing::TestParamInfo<SpustiCase>& i) {
                             // Test names may hold only letters, digits and underscores, so "movie
                             // with a blank: the rest dropped" becomes
                             // "movie_with_a_blank__the_rest_dropped". Names must also be unique,
                             // so two descriptions may not differ in punctuation alone.
                             std::string n = i.param.nazov;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// A refused gate opens nothing, and the solution icon is hidden all the same.
TEST(SpustiBrany, ARefusedTeacherGateOpensNothing) {
    // Three clicks on the same item: two are cancelled at the password window, the third comes
    // with the teacher logged in. The single launch at the end proves that the cancelled ones
    // opened nothing, and the count of two that the third asked for no password.
    ShellRun run;
    run.course.file("01._Uvod/Obsah.txt", {"<Text>", "[Vyučujúci] ucitel.doc"});
    run.course.file("01._Uvod/ucitel.doc", {"x"});
    TForm1& f = run.start();
    ui::app().showMain(f);
    int hesla = 0;
    run.onModal([&](ui::Form&) {
        for (int pokus = 0; pokus < 2; ++pokus) {
            run.onModal([&](ui::Form& w) {
                ++hesla;
                EXPECT_EQ(w.className(), "TOknoHeslo");
                w.need<Button>("Button2")->Click(); // cancel
            });
            // The first item of the page stands at index 1 of its level's buttons.
            stav().TlacidlaUrovne[2][1]->Click();
        }
        // Logged in: no window, the document opens.
        stav().UcitelPrihlaseny = true;
        stav().TlacidlaUrovne[2][1]->Click();
        okno(2).SpeedButton1->Click();
    });
    // The course has one day folder, so the last day button is its button.
    stav().TlacidlaDni.back()->Click();
    EXPECT_EQ(hesla, 2);
    ASSERT_EQ(run.launches().launches.size(), 1u);
    EXPECT_EQ(run.launches().launches[0].program, run.course.root() + "01._Uvod/ucitel.doc");
    EXPECT_TRUE(run.newBoxes().isEmpty());
}

// ---- For real: the player and a program item as real executables ------------------------

QByteArray cakajNaSubor(const QString& path) {
    // Waits up to 20 seconds for a file written by another process, keeping the event loop running
    // between tries. It reads the file as soon as it exists, so the writer must make it appear
    // complete; after the limit the result is empty and the caller's comparison fails.
    QDeadlineTimer limit(20000);
    while (!limit.hasExpired()) {
        QFile f(path);
        if (f.exists() && f.open(QIODevice::ReadOnly)) return f.readAll();
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return {};
}

// A script that writes each of its arguments on a line of `vystup` in its own folder.
void skript(const QString& path, const char* vystup) {
    // The lines go to a .tmp file that is then renamed within the same folder, so the waiting
    // reader never meets a half-written file. The first line makes the system run it as a shell
    // script whatever its name, even SCPLAYER.EXE.
    test::writeRaw(path, QByteArray("#!/bin/sh\nout=\"$(dirname \"$0\")/") + vystup +
                             "\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Both scripts write down what they received, so the comparison covers the whole way from the
// item's line to the arguments of a real process.
TEST(SpustiNaozaj, ThePlayerAndAProgramGetTheirArgumentsWhole) {
    ShellRun run;
    // A program folder with blanks whose movie path is far longer than 79 characters.
    const QString priecinok = "Moje kurzy/Cesta slnečnou sústavou pre tretí ročník základnej školy/";
    const QString kurz = run.course.path(priecinok);
    run.course.file(priecinok + "01._Uvod/Obsah.txt",
                    {"<Text>", "[Ukážka] film.scm", "[Nástroj] nastroj.sh -a \"dve slová\" -b"});
    run.course.raw(priecinok + "01._Uvod/film.scm", "movie");
    skript(kurz + "SCPLAYER.EXE", "prehravac.txt");
    skript(kurz + "01._Uvod/nastroj.sh", "nastroj.txt");
    // The program folder is the current folder at start, so this must come before start().
    run.chdir(kurz);
    // install() hands back the services in force until now, the recording ones; they are kept here
    // and put back at the end.
    auto zaznam = services::install(services::makeReal());

    TForm1& f = run.start();
    ui::app().showMain(f);
    run.onModal([&](ui::Form&) {
        stav().TlacidlaUrovne[2][1]->Click();
        stav().TlacidlaUrovne[2][2]->Click();
        okno(2).SpeedButton1->Click();
    });
    stav().TlacidlaDni.back()->Click();

    const QString film = kurz + "01._Uvod/film.scm";
    // Guards the premise: with a shorter path the test would no longer show that long ones pass
    // uncut.
    ASSERT_GT(film.size(), 79);
    // The path arrives on one line although it contains blanks; in the next check the quoted "dve
    // slová" likewise stays one argument, without its quotes.
    EXPECT_EQ(QString::fromUtf8(cakajNaSubor(kurz + "prehravac.txt")), film + "\n/s/c\n");
    EXPECT_EQ(QString::fromUtf8(cakajNaSubor(kurz + "01._Uvod/nastroj.txt")), "-a\ndve slová\n-b\n");
    EXPECT_TRUE(run.newBoxes().isEmpty()) << run.newBoxes().join(" | ").toStdString();
    services::install(std::move(zaznam));
}

// The desktop's handler starts, then finds no program for the file: the box comes when it
// gives up, while the page stays usable; a silenced key shows nothing.
TEST(SpustiNeskor, AHandlerThatGivesUpShowsTheBoxOfThePage) {
    // An empty sprava means that no box is expected, either because NONEXE is silenced or because
    // the handler succeeds.
    struct Case {
        bool zlyha;
        QStringList config;
        QString sprava;
    } cases[] = {
        {true, {}, "@01._Uvod/list.doc - Program sa nedá spustiť"},
        {true, {"0*NONEXE*x"}, ""},
        {false, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprava.toStdString() + c.config.join(' ').toStdString());
        ShellRun run;
        const QString root = run.course.root();
        run.course.file("01._Uvod/Obsah.txt", {"<Text>", "[Položka] list.doc"});
        run.course.file("01._Uvod/list.doc", {"x"});
        if (!c.config.isEmpty()) run.course.file("CONFIG.TXT", c.config);
        // Unlike failing, this lets the open itself succeed and reports the failure later, through
        // the event loop.
        if (c.zlyha) run.launches().failingLater << root + "01._Uvod/list.doc";
        TForm1& f = run.start();
        ui::app().showMain(f);
        QStringList predKoncom;
        run.onModal([&](ui::Form&) {
            stav().TlacidlaUrovne[2][1]->Click();
            // Taken before events are processed, so a box shown by the click itself would be
            // caught here. The late failure is delivered by the next line, while the day page is
            // still open.
            predKoncom = run.newBoxes();
            QCoreApplication::processEvents();
            okno(2).SpeedButton1->Click();
        });
        denniTlacidlo("01._Uvod")->Click();
        ASSERT_EQ(run.launches().launches.size(), 1u);
        EXPECT_TRUE(predKoncom.isEmpty()) << "not before the handler has ended";
        EXPECT_EQ(run.newBoxes(), c.sprava.isEmpty() ? QStringList() : QStringList{QString(c.sprava).replace(u'@', root)});
    }
}

} // namespace
