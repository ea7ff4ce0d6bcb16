// The lesson editor: loading a content file (with and without its formatted companion),
// saving with the backup, the companion's rewriting and the failures on the way.
#include "windows/EditLek.h"

#include "platform/rtf/Rtf.h"
#include "platform/text/TextFile.h"
#include "tests/shell/ShellHarness.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

using namespace tarnok;
using test::ShellRun;

namespace {

const QString kDen = QStringLiteral("01._Den");

// Paragraphs of an RTF file as plain lines (none for an empty text).
QStringList odseky(const QString& path) {
    QTextDocument doc;
    rtf::read(test::readRaw(path), doc);
    QStringList out;
    // An empty QTextDocument still has one block, so without this check an empty text would give
    // one empty line instead of none.
    if (doc.isEmpty()) return out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) out.append(b.text());
    return out;
}

// RTF as another word processor might write it, so a rewrite by the editor shows.
QByteArray cudzieRtf(const QStringList& paragraphs) {
    // The paragraphs must stay within Latin-1, as toLatin1 cannot keep other characters, and must
    // hold no braces or backslashes, which would be read as RTF. An empty list gives a document
    // without text.
    return "{\\rtf1 " + paragraphs.join(QStringLiteral("\\par ")).toLatin1() + "}";
}

class EditLek : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests here start no home page, so the program folder is set by hand. It ends in "/",
        // and the expected paths are built on that.
        stav().AdresarProgramu = run.course.root();
        run.course.dir(kDen);
    }
    QString den(const QString& name) const { return run.course.path(kDen + u'/' + name); }
    void subor(const QString& name, const QStringList& lines) const { test::writeCp1250(den(name), lines); }
    QStringList riadky(const QString& name) const { return text::readLines(den(name)); }
    bool je(const QString& name) const { return QFileInfo::exists(den(name)); }

    // Opens the editor on `name` of the day folder; `krok` acts on it and must close it.
    bool otvor(const QString& name, std::function<void(TOknoEditLek&)> krok, const QString& adresar = kDen) {
        // The step holds its own copy of krok. The cast is unchecked, so the next modal form to
        // open has to be the lesson editor.
        run.onModal([krok](ui::Form& f) { krok(static_cast<TOknoEditLek&>(f)); });
        // Returns after the window has closed, so callers can check the files straight away. The
        // result tells whether to go on with the text, as Button3 asks.
        return EditujLekciu(adresar, name);
    }

    ShellRun run;
};

// ---- Window, captions, labels, help text --------------------------------------------------

TEST_F(EditLek, CaptionsFromTheCaptionFileElseDefaults) {
    // The second case mixes the flags 0 and 1, and both kinds of entry count. Blanks around a text
    // are dropped: " Zapíš " becomes "Zapíš".
    struct Case {
        QStringList config;
        QStringList expected; // window, Button1, Button2, Button3, Label3
    } cases[] = {
        {{}, {"Editácia lekcie", "Ulož", "Zruš zmeny", "Editácia textu", "Texty opravujte cez"}},
        {{"1*WINDOW EDITLECT*Úprava stránky", "0*WINDOW EDITLECT SAVE* Zapíš ", "1*WINDOW EDITLECT CANCEL*Späť",
          "1*CORRECTION TEXT2*Text stránky", "0*CORRECTION TEXT1*Text meňte cez"},
         {"Úprava stránky", "Zapíš", "Späť", "Text stránky", "Text meňte cez"}},
    };
    // The caption file is rewritten between two openings in the same run, so the second opening
    // has to show the new texts, not those of the first.
    for (const Case& c : cases) {
        run.course.file("CONFIG.TXT", c.config);
        subor("Obsah.txt", {"[a]x.txt"});
        otvor("Obsah.txt", [&](TOknoEditLek& f) {
            EXPECT_EQ((QStringList{f.Caption(), f.Button1->Caption(), f.Button2->Caption(), f.Button3->Caption(),
                                   f.Label3->Caption()}),
                      c.expected);
            f.Button2->Click();
        });
    }
}

TEST_F(EditLek, LayoutPathsAndHelpText) {
    run.course.file("lection.hlp", {"Riadok [ je tlačidlo,", "riadok // je odkaz."});
    subor("Obsah.txt", {"[a]x.txt"});
    otvor("Obsah.txt", [&](TOknoEditLek& f) {
        EXPECT_EQ(f.BorderIcons(), QStringList{"SystemMenu"});
        for (const auto& c : f.controls()) {
            EXPECT_LE(c->Left() + c->Width(), f.Width()) << c->Name().toStdString();
            EXPECT_LE(c->Top() + c->Height(), f.Height()) << c->Name().toStdString();
        }
        EXPECT_EQ(f.Label1->Caption(), run.course.root() + "01._Den/Obsah.txt");
        EXPECT_EQ(f.Label2->Caption(), run.course.root() + "01._Den/Obsah.rtf") << "shown though it does not exist";
        EXPECT_EQ(f.Memo2->Lines(), (QStringList{"Riadok [ je tlačidlo,", "riadok // je odkaz."}));
        EXPECT_TRUE(f.Memo2->edit()->isReadOnly()) << "help text cannot be typed over";
        EXPECT_EQ(f.Memo2->ScrollBars(), "Vertical");
        EXPECT_FALSE(f.Memo1->edit()->isReadOnly());
        EXPECT_FALSE(f.RichEdit1->Visible());
        f.Button2->Click();
    });
    // Opened again without the help file, the window has to come up with an empty help box.
    QFile::remove(run.course.path("lection.hlp"));
    otvor("Obsah.txt", [&](TOknoEditLek& f) {
        EXPECT_TRUE(f.Memo2->Lines().isEmpty());
        f.Button2->Click();
    });
}

TEST_F(EditLek, ScrollBarsFollowTheAmountOfText) {
    // The edit box counts its text as the page pane does: a line break between two lines
    // counts two, the last line has none.
    struct Case {
        // The limit for Memo1 lies between 160 and 161 characters: two lines of 79 make 79 + 2 +
        // 79 = 160 and need no bar, while 80 + 2 + 79 = 161 does.
        QStringList lines; // of the edit box
        // The limit for Memo3 lies between five and six paragraphs. The last row joins a text that
        // is too long with five paragraphs, so each box has to decide by its own content.
        int paragraphs;    // of the companion
        const char* memo1;
        const char* memo3;
    } cases[] = {
        {{QString(160, u'x')}, 5, "None", "None"},
        {{QString(161, u'x')}, 6, "Vertical", "Vertical"},
        {{QString(79, u'x'), QString(79, u'y')}, 5, "None", "None"},
        {{QString(80, u'x'), QString(79, u'y')}, 5, "Vertical", "None"},
    };
    for (const Case& c : cases) {
        subor("Obsah.txt", c.lines);
        QStringList p;
        for (int i = 0; i < c.paragraphs; ++i) p << QString::number(i);
        test::writeRaw(den("Obsah.rtf"), rtf::fromPlainLines(p));
        otvor("Obsah.txt", [&](TOknoEditLek& f) {
            EXPECT_EQ(f.Memo1->ScrollBars(), c.memo1) << c.lines.join("|").size();
            EXPECT_EQ(f.Memo3->ScrollBars(), c.memo3) << c.paragraphs;
            f.Button2->Click();
        });
    }
}

// ---- A missing content file -------------------------------------------------------------

TEST_F(EditLek, MissingFileIsCreatedEmptyAndStaysAfterCancel) {
    // Set to true beforehand, so the false returned below must come from the opening and not from
    // a flag that was never set.
    stav().PokracovatEditaciou = true;
    const bool dalej = otvor("Novy.txt", [&](TOknoEditLek& f) {
        EXPECT_TRUE(je("Novy.txt")) << "created at once";
        EXPECT_FALSE(f.SuborExistoval);
        EXPECT_TRUE(f.Memo1->Lines().isEmpty());
        EXPECT_FALSE(f.Memo3->Visible());
        // Typed but never saved: the size of 0 checked below shows that cancelling drops these
        // lines and keeps only the file made at opening.
        f.Memo1->setLines({"[a]x.txt"});
        f.Button2->Click();
    });
    EXPECT_FALSE(dalej) << "opening clears the flag";
    EXPECT_TRUE(je("Novy.txt"));
    EXPECT_EQ(QFileInfo(den("Novy.txt")).size(), 0);
    EXPECT_FALSE(je("Novy.bak"));
}

TEST_F(EditLek, NewFileMakesNoBackupButAnOldBackupIsDeleted) {
    // A backup without its page. Opening creates Novy.txt empty, and saving then removes this
    // backup without putting the empty file in its place.
    subor("Novy.bak", {"stará záloha"});
    otvor("Novy.txt", [&](TOknoEditLek& f) {
        f.Memo1->setLines({"<Nový text>", "[a]x.txt"});
        f.Button1->Click();
        EXPECT_FALSE(f.Visible()) << "a successful save closes the window";
    });
    EXPECT_FALSE(je("Novy.bak"));
    EXPECT_EQ(riadky("Novy.txt"), (QStringList{"<Nový text>", "[a]x.txt"}));
}

TEST_F(EditLek, ContentFileThatCannotBeCreatedGivesOneErrorBox) {
    // The folder 99._Chyba is never made, so the missing content file cannot be created at
    // opening. The box has only an Ok button and needs no queued answer.
    otvor(
        "Obsah.txt",
        [&](TOknoEditLek& f) {
            EXPECT_EQ(run.boxTexts(), QStringList{"Cannot create file " + run.course.root() + "99._Chyba/Obsah.txt."});
            EXPECT_TRUE(f.Visible()) << "the window stays open";
            f.Button2->Click();
        },
        "99._Chyba");
    // Counted again after the window has closed, so cancelling must not bring a second box.
    EXPECT_EQ(run.boxTexts().size(), 1);
}

// ---- Saving without a companion ----------------------------------------------------------

TEST_F(EditLek, WithoutCompanionTheLinesAreSavedAsTheyStand) {
    const QStringList stare{"<Text", "stránky>", "[Krok]a.txt", "obr.bmp"};
    subor("Obsah.txt", stare);
    const QByteArray povodny = test::readRaw(den("Obsah.txt"));
    // Holds lone markers, an empty line, an opener after a blank and a block without an end. With
    // no companion none of this is read as a block, so every line has to come back in its place.
    const QStringList nove{"<", "Prvý", ">", "", " <nie blok", "[Krok]a.txt", "<bez konca", "//www.sk"};
    otvor("Obsah.txt", [&](TOknoEditLek& f) {
        EXPECT_TRUE(f.SuborExistoval);
        EXPECT_EQ(f.Memo1->Lines(), stare) << "blocks stay in the edit box";
        EXPECT_FALSE(f.Memo3->Visible());
        f.Memo1->setLines(nove);
        f.Button1->Click();
    });
    EXPECT_EQ(test::readRaw(den("Obsah.txt")), text::joinLines(nove)) << "line for line, CR LF";
    // Compared as bytes, since the backup has to be the old file itself and not a rewritten copy.
    EXPECT_EQ(test::readRaw(den("Obsah.bak")), povodny);
    EXPECT_FALSE(je("Obsah.rtf"));
}

// With no extension to replace, the endings are added: "Uvod" gets "Uvod.bak" and "Uvod.rtf".
// "Uvod.txt" shares the base name but is a page of its own.
TEST_F(EditLek, NameWithoutDotIsBackedUpItself) {
    subor("Uvod", {"[a]x.txt"});
    subor("Uvod.txt", {"iná stránka"});
    otvor("Uvod", [&](TOknoEditLek& f) {
        EXPECT_EQ(f.Label2->Caption(), run.course.root() + "01._Den/Uvod.rtf");
        f.Memo1->setLines({"[b]y.txt"});
        f.Button1->Click();
    });
    EXPECT_EQ(riadky("Uvod"), QStringList{"[b]y.txt"});
    EXPECT_EQ(riadky("Uvod.bak"), QStringList{"[a]x.txt"});
    EXPECT_EQ(riadky("Uvod.txt"), QStringList{"iná stránka"}) << "another page is not touched";
}

// ---- With a companion: loading -------------------------------------------------------------

struct NacitanieCase {
    const char* name;
    QStringList file;
    QStringList memo1;
};
// GoogleTest finds this overload by the parameter's type and prints the case name instead of the
// object's raw bytes.
void PrintTo(const NacitanieCase& c, std::ostream* os) { *os << c.name; }

// EditLek already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EditLekNacitanie : public EditLek, public ::testing::WithParamInterface<NacitanieCase> {};

TEST_P(EditLekNacitanie, BlockLinesAreTakenOut) {
    const NacitanieCase& c = GetParam();
    subor("Obsah.txt", c.file);
    test::writeRaw(den("Obsah.rtf"), cudzieRtf({"Formátovaný", "text"}));
    otvor("Obsah.txt", [&](TOknoEditLek& f) {
        EXPECT_EQ(f.Memo1->Lines(), c.memo1);
        EXPECT_TRUE(f.Memo3->Visible());
        EXPECT_TRUE(f.Memo3->ReadOnly());
        EXPECT_EQ(f.Memo3->Lines(), (QStringList{"Formátovaný", "text"}));
        f.Button2->Click();
    });
}

// A block opens at a line beginning with "<" and ends at the first line ending in ">", which may
// be the same line. In Mixed, "<jeden>" is a whole block, "<dva" takes "[vnútri]y.txt" along up to
// "koniec>", and "pozn>" stays because no block is open there. In LineStartingWithCloserIsNoEnd,
// ">b" only begins with the mark, so the block runs on to "c>".
INSTANTIATE_TEST_SUITE_P(
    Cases, EditLekNacitanie,
    ::testing::Values(
        NacitanieCase{"Mixed",
                      {"[a]x.txt", "<jeden>", "//www.sk", "<dva", "[vnútri]y.txt", "koniec>", "pozn>", "obr.bmp"},
                      {"[a]x.txt", "//www.sk", "pozn>", "obr.bmp"}},
        NacitanieCase{"LoneMarkers", {"<", "a", ">", "[b]y.txt"}, {"[b]y.txt"}},
        NacitanieCase{"UnclosedRunsToTheEnd", {"[a]x.txt", "<otvorený", "[b]y.txt", "//www.sk"}, {"[a]x.txt"}},
        NacitanieCase{"LineStartingWithCloserIsNoEnd", {"<a", ">b", "c>", "[d]z.txt"}, {"[d]z.txt"}},
        NacitanieCase{"EmptyLinesAreStructure", {"", "<t>", ""}, {"", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- With a companion: saving --------------------------------------------------------------

struct UlozenieCase {
    const char* name;
    QStringList rtf;     // paragraphs of the companion before
    QStringList typed;   // the edit box at saving
    QStringList rtfPo;   // paragraphs after
    QStringList obsah;   // the content file after
};
void PrintTo(const UlozenieCase& c, std::ostream* os) { *os << c.name; }

class EditLekUlozenie : public EditLek, public ::testing::WithParamInterface<UlozenieCase> {};

TEST_P(EditLekUlozenie, BlocksGoToTheFormattedTextAndOnePlainCopyEndsTheFile) {
    const UlozenieCase& c = GetParam();
    // The stored block does not decide the result, because the plain copy is made anew from the
    // companion. Where the companion holds only "Alfa", the "Beta" of this block is gone from the
    // saved page.
    const QStringList stare{"[a]x.txt", "<Alfa", "Beta>"};
    subor("Obsah.txt", stare);
    const QByteArray cudzie = cudzieRtf(c.rtf);
    test::writeRaw(den("Obsah.rtf"), cudzie);
    otvor("Obsah.txt", [&](TOknoEditLek& f) {
        f.Memo1->setLines(c.typed);
        f.Button1->Click();
        EXPECT_FALSE(f.Visible());
    });
    EXPECT_EQ(odseky(den("Obsah.rtf")), c.rtfPo);
    // In NoBlockTyped the paragraphs are the same before and after, so only the changed bytes can
    // show the rewrite.
    EXPECT_NE(test::readRaw(den("Obsah.rtf")), cudzie) << "the companion is rewritten on every save";
    EXPECT_EQ(riadky("Obsah.txt"), c.obsah);
    EXPECT_EQ(riadky("Obsah.bak"), stare);
}

// Typed blocks leave the edit box and are added to the companion, and the page then ends with the
// companion's whole text as one block. In LaterLinesBeginningWithOpenerKeepIt the first paragraph
// gets the opener, giving "<<Alfa". "<b>" becomes " <b> ": the blank in front keeps it from
// opening a block and the one behind from ending it. The last paragraph "<c" gets a blank in front
// and the closer, giving " <c>".
INSTANTIATE_TEST_SUITE_P(
    Cases, EditLekUlozenie,
    ::testing::Values(
        UlozenieCase{"NoBlockTyped", {"Alfa", "Beta"}, {"[a]x.txt", "//www.sk"}, {"Alfa", "Beta"},
                     {"[a]x.txt", "//www.sk", "<Alfa", "Beta>"}},
        UlozenieCase{"TypedBlockIsAppendedAndLeavesTheStructure", {"Alfa", "Beta"},
                     {"[a]x.txt", "<Nová", "veta>", "//www.sk"}, {"Alfa", "Beta", "Nová", "veta"},
                     {"[a]x.txt", "//www.sk", "<Alfa", "Beta", "Nová", "veta>"}},
        UlozenieCase{"TwoBlocksInOrder", {"Alfa"}, {"<Prvý>", "[a]x.txt", "<Druhý", "koniec>"},
                     {"Alfa", "Prvý", "Druhý", "koniec"}, {"[a]x.txt", "<Alfa", "Prvý", "Druhý", "koniec>"}},
        UlozenieCase{"OneParagraphIsOneLine", {"Alfa"}, {"[a]x.txt"}, {"Alfa"}, {"[a]x.txt", "<Alfa>"}},
        UlozenieCase{"EmptyFormattedTextGivesNoBlock", {}, {"[a]x.txt"}, {}, {"[a]x.txt"}},
        UlozenieCase{"EmptyFormattedTextTakesATypedBlock", {}, {"<Gama>", "obr.bmp"}, {"Gama"},
                     {"obr.bmp", "<Gama>"}},
        UlozenieCase{"BlockWithoutClosingLineTakesEverythingBelow", {"Alfa"},
                     {"[a]x.txt", "<otvorený", "[b]y.txt", "//www.sk"}, {"Alfa", "otvorený", "[b]y.txt", "//www.sk"},
                     {"[a]x.txt", "<Alfa", "otvorený", "[b]y.txt", "//www.sk>"}},
        UlozenieCase{"LaterLinesBeginningWithOpenerKeepIt", {"<Alfa", "<b>", "<c"}, {"[a]x.txt"},
                     {"<Alfa", "<b>", "<c"}, {"[a]x.txt", "<<Alfa", " <b> ", " <c>"}},
        UlozenieCase{"StructureLinesEndingInCloserAreKept", {"Alfa"}, {"pozn>", "[a]x.txt", ">"}, {"Alfa"},
                     {"pozn>", "[a]x.txt", ">", "<Alfa>"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Button3 and the failures ----------------------------------------------------------------

TEST_F(EditLek, Button3SavesAndAsksToGoOnWithTheText) {
    subor("Obsah.txt", {"[a]x.txt"});
    const bool dalej = otvor("Obsah.txt", [&](TOknoEditLek& f) {
        f.Memo1->setLines({"[b]y.txt"});
        // Button3 saves just as Button1 does, with the same backup, and closes the window; only
        // the value returned to the opener differs.
        f.Button3->Click();
        EXPECT_FALSE(f.Visible());
    });
    EXPECT_TRUE(dalej);
    EXPECT_EQ(riadky("Obsah.txt"), QStringList{"[b]y.txt"});
    EXPECT_EQ(riadky("Obsah.bak"), QStringList{"[a]x.txt"});
}

TEST_F(EditLek, RenameFailureShowsTheMessageAndWritesNothing) {
    const QStringList stare{"[a]x.txt", "<Alfa>"};
    subor("Obsah.txt", stare);
    const QByteArray rtf = cudzieRtf({"Alfa"});
    test::writeRaw(den("Obsah.rtf"), rtf);
    // A folder under the backup's name makes the renaming of the page fail, which is the first
    // thing a save needs before it may write.
    run.course.dir(kDen + "/Obsah.bak"); // the backup's name is taken
    const bool dalej = otvor("Obsah.txt", [&](TOknoEditLek& f) {
        f.Memo1->setLines({"[b]y.txt", "<Nová>"});
        f.Button3->Click();
        // An ASSERT, because the next line takes the first box. If it fails, only the step ends
        // and Run closes the window.
        ASSERT_EQ(run.boxes().shown.size(), 1u);
        const test::ShownBox& b = run.boxes().shown[0];
        EXPECT_EQ(b.text, "So suborom niekto prave pracuje");
        EXPECT_EQ(b.kind, ui::BoxKind::Plain) << "a plain box: no icon";
        EXPECT_EQ(b.buttons, ui::Buttons::Ok);
        EXPECT_TRUE(f.Visible()) << "the window stays open";
        EXPECT_EQ(f.Memo1->Lines(), QStringList{"[a]x.txt"}) << "the box's closing loads the stored lines again";
        f.Button2->Click();
    });
    EXPECT_TRUE(dalej) << "Button3 told the opener to go on even though the save failed";
    EXPECT_EQ(riadky("Obsah.txt"), stare);
    // The typed block "<Nová>" must not reach the companion when the renaming fails, or a repeated
    // save would add it twice.
    EXPECT_EQ(test::readRaw(den("Obsah.rtf")), rtf);
}

TEST_F(EditLek, FailedWriteLeavesThePageInItsBackupAndASecondSaveKeepsIt) {
    const QStringList stare{"[a]x.txt", "<Alfa>"};
    subor("Obsah.txt", stare);
    test::writeRaw(den("Obsah.rtf"), cudzieRtf({"Alfa"}));
    // Once the content file is renamed away its name finds this folder, so writing fails.
    const QString zavada = den("OBSAH.TXT");
    // This needs a file system that tells upper and lower case apart; elsewhere the path would be
    // Obsah.txt itself and no folder could be made.
    QDir().mkpath(zavada);
    otvor("Obsah.txt", [&](TOknoEditLek& f) {
        f.Memo1->setLines({"[b]y.txt", "<Nová>"});
        // This save gets as far as adding the block to the companion and renaming the page to
        // Obsah.bak, and then fails at writing the new page.
        f.Button1->Click();
        EXPECT_EQ(run.boxTexts(), QStringList{"Cannot create file " + den("Obsah.txt") + "."});
        EXPECT_TRUE(f.Visible());
        EXPECT_FALSE(QFileInfo::exists(den("Obsah.txt"))) << "no empty content file beside the backup";
        EXPECT_EQ(riadky("Obsah.bak"), stare);
        EXPECT_EQ(f.Memo1->Lines(), QStringList{"[b]y.txt"}) << "the typed block is in the formatted text already";

        // With the folder gone the name is free, so the same window can finish the save it could
        // not complete.
        QDir().rmdir(zavada);
        f.Button1->Click();
        EXPECT_FALSE(f.Visible());
    });
    // At the second save no Obsah.txt exists to be backed up. Treating the page as new and
    // deleting the old backup, as for Novy.txt, would lose the stored page.
    EXPECT_EQ(riadky("Obsah.bak"), stare) << "the second save keeps the only copy of the old page";
    EXPECT_EQ(odseky(den("Obsah.rtf")), (QStringList{"Alfa", "Nová"})) << "the block is added once";
    EXPECT_EQ(riadky("Obsah.txt"), (QStringList{"[b]y.txt", "<Alfa", "Nová>"}));
}

TEST_F(EditLek, LeavingAfterAFailedWriteGivesThePageBackItsName) {
    const QStringList stare{"[a]x.txt", "<Alfa>"};
    subor("Strana.txt", stare);
    const QString zavada = den("STRANA.TXT");
    QDir().mkpath(zavada);
    otvor("Strana.txt", [&](TOknoEditLek& f) {
        // No companion exists here, so the typed block has not been stored anywhere when the write
        // fails, and leaving the window discards it.
        f.Memo1->setLines({"<Nová>"});
        f.Button1->Click();
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(riadky("Strana.bak"), stare);
        // Removed before leaving, so that nothing stands in the way when the backup is renamed to
        // Strana.txt.
        QDir().rmdir(zavada);
        f.Button2->Click();
    });
    EXPECT_EQ(riadky("Strana.txt"), stare) << "the page is back under its own name";
    EXPECT_FALSE(je("Strana.bak"));
}

TEST_F(EditLek, ACtrlZTypedIntoThePageCutsOffNoLineAfterIt) {
    // Both ways of saving are tried, since the typed line ends up in different places: without a
    // companion it stays second, with one it moves into the block at the end, after "Alfa".
    for (bool spolocnik : {false, true}) {
        SCOPED_TRACE(spolocnik ? "with a companion" : "without a companion");
        subor("Obsah.txt", {"[a]x.txt"});
        if (spolocnik) test::writeRaw(den("Obsah.rtf"), cudzieRtf({"Alfa"}));
        else QFile::remove(den("Obsah.rtf"));
        otvor("Obsah.txt", [&](TOknoEditLek& f) {
            // The character 0x1A marks the end of a text file under DOS. It is missing from the
            // lines read back, while the rest of its line and the lines below it remain.
            f.Memo1->setLines({"[a]x.txt", QStringLiteral("<vložené\x1a z DOS>"), "[b]y.txt", "//www.sk"});
            f.Button1->Click();
        });
        EXPECT_EQ(riadky("Obsah.txt"), spolocnik ? (QStringList{"[a]x.txt", "[b]y.txt", "//www.sk", "<Alfa", "vložené z DOS>"})
                                                 : (QStringList{"[a]x.txt", "<vložené z DOS>", "[b]y.txt", "//www.sk"}));
    }
}

TEST_F(EditLek, AParagraphEndingInTheBlockMarkDoesNotSplitThePlainCopy) {
    subor("Obsah.txt", {"[a]x.txt"});
    test::writeRaw(den("Obsah.rtf"), cudzieRtf({"a", "x>", "b"}));
    // One save would not show the damage. If "x>" were written without the blank, the next opening
    // would end the block there and leave "b>" in the edit box as a structure line. Each round
    // therefore reads what the round before has written.
    for (int kolo = 0; kolo < 3; ++kolo)
        otvor("Obsah.txt", [&](TOknoEditLek& f) {
            EXPECT_EQ(f.Memo1->Lines(), QStringList{"[a]x.txt"}) << "round " << kolo;
            f.Button1->Click();
        });
    EXPECT_EQ(riadky("Obsah.txt"), (QStringList{"[a]x.txt", "<a", "x> ", "b>"}));
    // The blank belongs to the plain copy only; the companion keeps "x>" as it was, even after
    // three saves.
    EXPECT_EQ(odseky(den("Obsah.rtf")), (QStringList{"a", "x>", "b"}));
}

} // namespace
