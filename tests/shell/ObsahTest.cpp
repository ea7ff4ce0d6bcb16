// Content files: reading into stored lines, block text, button and link lines, target
// kinds, companion and per-page file names.
#include "shell/Obsah.h"

#include "platform/files/Files.h"
#include "platform/text/Cp1250.h"
#include "platform/text/Errors.h"
#include "shell/Stav.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

QStringList ql(std::initializer_list<const char*> items) {
    QStringList l;
    for (const char* s : items) l.append(q(s));
    return l;
}

// ---- Reading a file into stored lines, and the text the page shows ----------------------

struct CitanieCase {
    // Becomes the last part of the generated test name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* name;
    QStringList subor;    // lines of the file
    QStringList riadky;   // stored lines
    // The whole line that names the picture, brackets or slashes included, for example "[Obr]
    // mapa.bmp" and not just "mapa.bmp".
    QString obrazok;      // page picture line
    QStringList text;     // what the text pane shows
};

class Citanie : public ::testing::TestWithParam<CitanieCase> {};

// The text is built from the stored lines, not from the file's lines, so the two steps are checked
// in the order a page uses them. A fault in joining lines therefore shows up twice, in the stored
// lines and in the text.
TEST_P(Citanie, StoresLinesPictureAndText) {
    const CitanieCase& c = GetParam();
    const ObsahStrany o = RozoberObsah(c.subor);
    EXPECT_EQ(o.riadky, c.riadky);
    EXPECT_EQ(o.obrazok, c.obrazok);
    EXPECT_EQ(TextStrany(o.riadky), c.text);
}

// A lone "<" is joined to the line after it and a lone ">" to the line before it, so "<", "a",
// "b", ">" is stored as "<a", "b>". The text then drops the first character of the block's first
// line and the last character of its last line, whatever that character is: an unclosed block
// "<abc", "def" shows "abc", "de". Picture lines are kept apart, and a bare one such as
// "druhy.BMP" is not stored among the lines at all.
const CitanieCase kCitanie[] = {
    {"LoneOpenAndCloseJoinToOneLine", ql({"<", "Hello", ">"}), ql({"<Hello>"}), "", ql({"Hello"})},
    {"TextPaneSavedForm", ql({"<", "a", "b", ">"}), ql({"<a", "b>"}), "", ql({"a", "b"})},
    {"OneLineBlock", ql({"<Hello>"}), ql({"<Hello>"}), "", ql({"Hello"})},
    {"BlockWithoutCloseRunsToEndOfFile", ql({"<abc", "def"}), ql({"<abc", "def"}), "",
     ql({"abc", "de"})},
    // The second line ends the reading; the text runs on into the button line.
    {"LineStartingWithCloseEndsBlockEarly", ql({"<a", "> b", "[Dalej] a.txt", "c>"}),
     ql({"<a", "> b", "[Dalej] a.txt"}), "", ql({"a", "> b", "[Dalej] a.tx"})},
    {"LoneOpenThenLoneClose", ql({"<", ">", "[B] b.txt"}), ql({"<>", "[B] b.txt"}), "", ql({""})},
    // The pulled-up line is judged by its own first character.
    {"PulledUpLineStartingWithClose", ql({"<", ">abc", "def>"}), ql({"<>abc"}), "", ql({">ab"})},
    {"LoneOpenAtEndOfFile", ql({"[A] a.txt", "<"}), ql({"[A] a.txt", "<"}), "", ql({""})},
    {"LinesInsideBlockAreText", ql({"<uvod", "[Nie] x.txt", "//nie.sk", "<dalej", "koniec>"}),
     ql({"<uvod", "[Nie] x.txt", "//nie.sk", "<dalej", "koniec>"}), "",
     ql({"uvod", "[Nie] x.txt", "//nie.sk", "dalej", "koniec"})},
    {"LeadingBlankIsNoKind", ql({" <abc>", " [A] a.txt", " //x.sk", "nic"}), {}, "", {}},
    {"LoneCloseOutsideBlockIsNoKind", ql({">", "[A] a.txt", ">"}), ql({"[A] a.txt"}), "", {}},
    {"TwoBlocks", ql({"<a>", "[B] b.txt", "<c", "d", ">", "//web.sk"}),
     ql({"<a>", "[B] b.txt", "<c", "d>", "//web.sk"}), "", ql({"a", "c", "d"})},
    {"ButtonWithPictureTargetIsPictureLine", ql({"<Text>", "[Obr] mapa.bmp"}),
     ql({"<Text>", "[Obr] mapa.bmp"}), "[Obr] mapa.bmp", ql({"Text"})},
    {"LinkWithBmpIsLinkAndPicture", ql({"//https://a.sk/obr.Bmp"}), ql({"//https://a.sk/obr.Bmp"}),
     "//https://a.sk/obr.Bmp", {}},
    {"LastPictureLineCounts", ql({"prvy.bmp", "[A] a.txt", "druhy.BMP", "nic"}), ql({"[A] a.txt"}),
     "druhy.BMP", {}},
    {"OpeningLineIsTestedForPicture", ql({"<pozri.bmp>"}), ql({"<pozri.bmp>"}), "<pozri.bmp>",
     ql({"pozri.bmp"})},
    {"FurtherBlockLinesAreNotTested", ql({"obr.bmp", "<a", "iny.bmp>"}), ql({"<a", "iny.bmp>"}),
     "obr.bmp", ql({"a", "iny.bmp"})},
    {"PulledUpLineIsNotTested", ql({"<", "iny.bmp>"}), ql({"<iny.bmp>"}), "", ql({"iny.bmp"})},
    {"EmptyFile", {}, {}, "", {}},
};

INSTANTIATE_TEST_SUITE_P(Obsah, Citanie, ::testing::ValuesIn(kCitanie),
                         [](const auto& info) { return std::string(info.param.name); });

// The page builder's walk: a button line swallowed by a block's text makes no button.
TEST(CastiStrany, BlockTextSwallowsButtonAfterEarlyEnd) {
    // Reading stops at "> b", so the button is stored as a line of its own and "c>", now outside
    // any block, is dropped. The text walk looks for a line that ends in ">", finds none, and
    // takes all three stored lines as one piece.
    const ObsahStrany o = RozoberObsah(ql({"<a", "> b", "[Dalej] a.txt", "c>"}));
    const QList<CastStrany> casti = CastiStrany(o.riadky);
    ASSERT_EQ(casti.size(), 1);
    EXPECT_EQ(casti[0].druh, CastStrany::Druh::Text);
}

// Seven file lines become five stored ones, because "<", "Ahoj", ">" join into "<Ahoj>". The
// level's list has an empty entry at index 0, which yields no piece, so the indexes in the pieces
// equal the line numbers that RiadokUrovne takes.
TEST(CastiStrany, PiecesKeepTheirLineIndexOnTheStoreNumberedFromOne) {
    novyStav();
    UlozObsah(2, RozoberObsah(ql({"[]x.txt", "<", "Ahoj", ">", "[abc x.txt", "//w.sk", "[C] c.txt"})));
    const QList<CastStrany> casti = CastiStrany(stav().RiadkyUrovne[2]);
    using D = CastStrany::Druh;
    // Must stop the test on a mismatch, since the loop below reads five elements without another
    // check.
    ASSERT_EQ(casti.size(), 5);
    const std::pair<D, int> expected[] = {{D::Tlacidlo, 1}, {D::Text, 2}, {D::Tlacidlo, 3},
                                          {D::Odkaz, 4}, {D::Tlacidlo, 5}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(casti[i].druh, expected[i].first) << i;
        EXPECT_EQ(casti[i].riadok, expected[i].second) << i;
    }
    EXPECT_EQ(casti[1].text, ql({"Ahoj"}));
    // Hidden buttons keep their numbers: the last button is still line 5.
    EXPECT_EQ(RiadokUrovne(2, 5), q("[C] c.txt"));
}

TEST(TextBloku, StartsAtTheGivenIndexAndStopsAtFirstClosingLine) {
    const QStringList r = ql({"[A] a.txt", "<jeden", "dva>", "<tri>"});
    EXPECT_EQ(KoniecTextuBloku(r, 1), 2);
    EXPECT_EQ(TextBloku(r, 1), ql({"jeden", "dva"}));
    EXPECT_EQ(TextBloku(r, 3), ql({"tri"}));
    EXPECT_TRUE(TextBloku(r, 4).isEmpty());
    EXPECT_TRUE(TextBloku(r, -1).isEmpty());
}

// ---- Store size ---------------------------------------------------------------------------

TEST(Ulozenie, PageWithMoreThanTwentyLinesKeepsEveryButton) {
    novyStav();
    // Two block lines and 25 buttons make 27 stored lines. The picture line goes to ObrazokStrany
    // and is not counted, and the unused entry at index 0 brings the list to 28.
    QStringList subor{q("<Úvod"), q("pokračovanie>")};
    for (int i = 1; i <= 25; ++i) subor.append(QStringLiteral("[Krok %1] s%1.txt").arg(i));
    subor.append(q("obr.bmp"));
    UlozObsah(3, RozoberObsah(subor));

    const Stav& s = stav();
    EXPECT_EQ(s.PocetRiadkov, 27);
    EXPECT_EQ(s.RiadkyUrovne[3].size(), 28);
    EXPECT_TRUE(s.RiadkyUrovne[3][0].isEmpty());
    EXPECT_EQ(s.ObrazokStrany, q("obr.bmp"));
    EXPECT_EQ(RiadokUrovne(3, 1), q("<Úvod"));
    // The last button is read back through its line number: button 25 sits behind the two text
    // lines, at 27.
    EXPECT_EQ(RozoberTlacidlo(RiadokUrovne(3, 27)).ciel, q("s25.txt"));
    EXPECT_TRUE(RiadokUrovne(3, 28).isEmpty());
    EXPECT_TRUE(RiadokUrovne(3, 0).isEmpty());
    EXPECT_TRUE(RiadokUrovne(21, 1).isEmpty());
    // Storing level 3 must leave its neighbour untouched.
    EXPECT_TRUE(s.RiadkyUrovne[2].isEmpty());
}

TEST(Ulozenie, ANewPageReplacesTheLevelsLines) {
    novyStav();
    UlozObsah(2, RozoberObsah(ql({"[A] a.txt", "[B] b.txt", "x.bmp"})));
    UlozObsah(2, RozoberObsah(ql({"//w.sk"})));
    EXPECT_EQ(stav().PocetRiadkov, 1);
    EXPECT_TRUE(stav().ObrazokStrany.isEmpty());
    EXPECT_TRUE(RiadokUrovne(2, 2).isEmpty());
}

// ---- Reading an actual file ---------------------------------------------------------------

class SuborObsahu : public ::testing::Test {
protected:
    // A new fixture is built for each test, so every test gets its own folder, which is removed
    // with the fixture.
    QTemporaryDir dir;
    // Returns the full path of the new file. The QFile closes when the function returns, so the
    // bytes are written out before the caller reads them. The open is checked with EXPECT because
    // ASSERT can only be used in functions that return void.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

// The exact comparisons would show a carriage return left on a line: the lone ">" would no longer
// be alone, and the picture line would end in something other than ".bmp". The accented letters
// check the decoding in captions, text and file names alike.
TEST_F(SuborObsahu, ReadsWindows1250WithCrLf) {
    const QStringList lines = ql({"<", "Slnečná sústava", "Ďaleko, ďaleko", ">", "[Ťažká úloha] Úloha.txt",
                                  "//https://sk.wikipedia.org/", "OBRÁZOK.bmp"});
    const QString path = write("Obsah.txt", tarnok::text::encode1250(lines.join(q("\r\n")) + q("\r\n")));
    const ObsahStrany o = CitajObsah(path);
    EXPECT_EQ(o.riadky, ql({"<Slnečná sústava", "Ďaleko, ďaleko>", "[Ťažká úloha] Úloha.txt",
                            "//https://sk.wikipedia.org/"}));
    EXPECT_EQ(o.obrazok, q("OBRÁZOK.bmp"));
    EXPECT_EQ(TextStrany(o.riadky), ql({"Slnečná sústava", "Ďaleko, ďaleko"}));
    EXPECT_EQ(RozoberTlacidlo(o.riadky[2]).popis, q("Ťažká úloha"));
}

// The file is written as "Stranka.TXT" and asked for as "stranka.txt", which a plain open would
// miss on a file system that tells letter case apart.
TEST_F(SuborObsahu, FindsTheFileWithoutRegardToCase) {
    write("Stranka.TXT", "[A] a.txt\r\n");
    EXPECT_EQ(CitajObsah(dir.filePath("stranka.txt")).riadky, ql({"[A] a.txt"}));
}

// A missing page is reported by an exception, so callers can tell it from an empty file, which
// reads as a page with no lines.
TEST_F(SuborObsahu, MissingFileThrowsFileError) {
    EXPECT_THROW(CitajObsah(dir.filePath("Chyba.txt")), tarnok::FileError);
}

// ---- Button, tree item and link lines -----------------------------------------------------

struct TlacidloCase {
    const char* riadok;
    const char* popis;
    const char* ciel;
    // True when the caption is empty, either because the brackets are empty or because the closing
    // one is absent. A caption of one blank still counts as a caption, so "[ ] medzera.txt" is
    // visible.
    bool skryte;
    const char* stromPopis; // the lesson tree's reading
    const char* stromCiel;
};

class Tlacidlo : public ::testing::TestWithParam<TlacidloCase> {};

// The same line goes through both parsers because the page button and the lesson tree read it
// differently, and a change to one must not pull the other along.
TEST_P(Tlacidlo, CaptionTargetAndTreeReading) {
    const TlacidloCase& c = GetParam();
    const TlacidloStrany t = RozoberTlacidlo(q(c.riadok));
    EXPECT_EQ(t.popis, q(c.popis));
    EXPECT_EQ(t.ciel, q(c.ciel));
    EXPECT_EQ(t.skryte, c.skryte);
    const PolozkaStromu p = RozoberPolozkuStromu(q(c.riadok));
    EXPECT_EQ(p.popis, q(c.stromPopis));
    EXPECT_EQ(p.ciel, q(c.stromCiel));
}

// The button splits at the last "]" and the tree at the first: "[Krok [1]] a.txt" gives the button
// "Krok [1]" and "a.txt", but the tree "Krok [1" and "] a.txt". The button also cuts blanks, tabs
// and carriage returns from both ends of its target, while the tree keeps them. With no "]" both
// captions are empty, and the button has no target, yet the tree takes the whole line as one.
const TlacidloCase kTlacidla[] = {
    {"[Slnko] Slnko.txt", "Slnko", "Slnko.txt", false, "Slnko", " Slnko.txt"},
    {"[Krok [1]] a.txt", "Krok [1]", "a.txt", false, "Krok [1", "] a.txt"},
    {"[A] b] c.txt", "A] b", "c.txt", false, "A", " b] c.txt"},
    {"[]x.txt", "", "x.txt", true, "", "x.txt"},
    {"[bez zátvorky x.txt", "", "", true, "", "[bez zátvorky x.txt"},
    {"[", "", "", true, "", "["},
    {"[Film] \tfilm.scm /x\t\r", "Film", "film.scm /x", false, "Film", " \tfilm.scm /x\t\r"},
    {"[ ] medzera.txt", " ", "medzera.txt", false, " ", " medzera.txt"},
    {"[Len popis]", "Len popis", "", false, "Len popis", ""},
    // U+00A0 is not a blank to cut.
    {"[Nbsp] a.txt\u00a0", "Nbsp", "a.txt\u00a0", false, "Nbsp", " a.txt\u00a0"},
};

// No name function is given here, so these cases are numbered by their position in the table.
INSTANTIATE_TEST_SUITE_P(Obsah, Tlacidlo, ::testing::ValuesIn(kTlacidla));

// Exactly two characters are removed. A third slash and a trailing blank stay part of the address.
TEST(Odkaz, AddressIsEverythingAfterTheSlashes) {
    EXPECT_EQ(AdresaOdkazu(q("//https://sk.wikipedia.org/ ")), q("https://sk.wikipedia.org/ "));
    EXPECT_EQ(AdresaOdkazu(q("//")), QString());
    EXPECT_EQ(AdresaOdkazu(q("///x")), q("/x"));
}

// ---- Target kinds and parameters ----------------------------------------------------------

struct CielCase {
    const char* ciel;
    // In the target's own letter case, although the kind is decided without regard to case.
    const char* pripona;
    DruhCiela druh;
    const char* subor;
    // Keeps its leading blank, so file and parameters put together give the target again.
    const char* parametre;
};

class Ciel : public ::testing::TestWithParam<CielCase> {};

TEST_P(Ciel, KindAndSplit) {
    const CielCase& c = GetParam();
    EXPECT_EQ(PriponaCiela(q(c.ciel)), q(c.pripona));
    EXPECT_EQ(UrciDruhCiela(q(c.ciel)), c.druh);
    const CastiCiela casti = RozdelCiel(q(c.ciel));
    EXPECT_EQ(casti.subor, q(c.subor));
    EXPECT_EQ(casti.parametre, q(c.parametre));
}

// The extension is at most three characters after the first dot. "dokument.txtx" therefore counts
// as "txt" and is a page, while "a.b.txt" yields "b.t" and is not. Without a dot the first three
// characters are taken, which makes "txtsubor" a page. The split is at the first blank and
// independent of this: "moja stranka.txt" is of the page kind, yet its file part is only "moja".
const CielCase kCiele[] = {
    {"Stranka.txt", "txt", DruhCiela::Stranka, "Stranka.txt", ""},
    {"Navod.TxT", "TxT", DruhCiela::Stranka, "Navod.TxT", ""},
    {"dokument.txtx", "txt", DruhCiela::Stranka, "dokument.txtx", ""},
    {"film.scm /x", "scm", DruhCiela::Film, "film.scm", " /x"},
    {"mapa.BMP", "BMP", DruhCiela::Obrazok, "mapa.BMP", ""},
    {"program.exe -a -b", "exe", DruhCiela::Iny, "program.exe", " -a -b"},
    {"txtsubor", "txt", DruhCiela::Stranka, "txtsubor", ""},
    {"a.b.txt", "b.t", DruhCiela::Iny, "a.b.txt", ""},
    {"koniec.", "", DruhCiela::Iny, "koniec.", ""},
    {"moja stranka.txt", "txt", DruhCiela::Stranka, "moja", " stranka.txt"},
    {"", "", DruhCiela::Iny, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Obsah, Ciel, ::testing::ValuesIn(kCiele));

// ---- Companion files ----------------------------------------------------------------------

TEST(Spolocnik, NameUpToFirstDotPlusExtension) {
    const struct {
        const char* subor;
        const char* rtf;
        const char* bak;
    } cases[] = {
        {"Stranka.txt", "Stranka.rtf", "Stranka.bak"},
        {"Obsah.TXT", "Obsah.rtf", "Obsah.bak"},
        {"a.b.txt", "a.rtf", "a.bak"},
        {"Subor", "Subor.rtf", "Subor.bak"}, // not a file named "rtf" shared by every such page
        {"", "", ""},
    };
    // Both names share the part before the first dot, so "a.b.txt" gives "a.rtf" and "a.bak". An
    // empty name stays empty and does not turn into a bare extension.
    for (const auto& c : cases) {
        EXPECT_EQ(RtfLekcie(q(c.subor)), q(c.rtf)) << c.subor;
        EXPECT_EQ(ZalohaLekcie(q(c.subor)), q(c.bak)) << c.subor;
    }
}

// ---- Notes and own-links files ------------------------------------------------------------

struct MenoCase {
    const char* name;
    // Passed to the links function and also used below as the index into the run state's per-level
    // lists.
    int uroven;
    const char* suborUrovne;
    const char* adresarUrovne;
    const char* suborObsahu;
    const char* poznamky;
    const char* odkazy;
};

class MenaStrany : public ::testing::TestWithParam<MenoCase> {};

// The overloads with arguments are checked first, then the ones without, which must find the same
// values in the run state.
TEST_P(MenaStrany, NotesAndLinks) {
    const MenoCase& c = GetParam();
    EXPECT_EQ(SuborPoznamky(q(c.suborUrovne), q(c.adresarUrovne), q(c.suborObsahu)), q(c.poznamky));
    EXPECT_EQ(ZoznamOdkazov(c.uroven, q(c.suborUrovne), q(c.adresarUrovne), q(c.suborObsahu)),
              q(c.odkazy));

    // The wrappers read the same values from the run state's current level.
    novyStav();
    Stav& s = stav();
    s.Uroven = c.uroven;
    s.SuborUrovne[c.uroven] = q(c.suborUrovne);
    s.AdresarUrovne[c.uroven] = q(c.adresarUrovne);
    s.SuborObsahu = q(c.suborObsahu);
    EXPECT_EQ(SuborPoznamky(), q(c.poznamky));
    EXPECT_EQ(ZoznamOdkazov(), q(c.odkazy));
}

// On a day's first page, where the level's file equals the content file, the names come from the
// folder: "05._Den" gives "05._Den.txt" for notes and, cut at the first dot, "05.htm" for links.
// On other pages they come from the page's own file. Level 1 and an empty file name use the shared
// links file. Notes ignore the level, so "Obsah.txt" at level 1 still gets the day's notes, and an
// empty file name gives no notes even when the content file is empty too.
const MenoCase kMena[] = {
    {"DayFirstPage", 2, "Obsah.txt", "05._Den", "Obsah.txt", "05._Den.txt", "05.htm"},
    {"DayFirstPageAnyCase", 2, "OBSAH.TXT", "05._Den", "obsah.txt", "05._Den.txt", "05.htm"},
    {"SubPage", 3, "Stranka.txt", "05._Den", "Obsah.txt", "Stranka.txt", "Stranka.htm"},
    {"FolderWithoutDot", 2, "Obsah.txt", "Den", "Obsah.txt", "Den.txt", "Den.htm"},
    // Notes trim the folder name, links take it as it is.
    {"FolderWithBlanks", 2, "Obsah.txt", " 05._Den ", "Obsah.txt", "05._Den.txt", " 05.htm"},
    {"HomePage", 1, "", "", "", "", "ordavex.htm"},
    {"HomePageAfterADay", 1, "", "__1._Uvod", "Obsah.txt", "", "ordavex.htm"},
    {"SearchInstanceFirstPage", 1, "Stranka.txt", "01._Uvod", "Obsah.txt", "Stranka.txt",
     "ordavex.htm"},
    {"SearchInstanceDayFile", 1, "Obsah.txt", "01._Uvod", "Obsah.txt", "01._Uvod.txt", "ordavex.htm"},
    {"EmptyFileName", 3, "", "01._Uvod", "Obsah.txt", "", "ordavex.htm"},
    {"SubPageWithoutDot", 4, "Bez", "01._Uvod", "Obsah.txt", "Bez", "Bez.htm"},
    // Only a-z fold: "Č" and "č" differ, so this is not the day's first page.
    {"OnlyAtoZFold", 3, "čas.txt", "Den", "Čas.TXT", "čas.txt", "čas.htm"},
    {"SubPageTwoDots", 3, "a.b.txt", "Den", "Obsah.txt", "a.b.txt", "a.htm"},
};

INSTANTIATE_TEST_SUITE_P(Obsah, MenaStrany, ::testing::ValuesIn(kMena),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenaStranyStav, WrappersOutsideAnyLevel) {
    novyStav(); // Uroven 0 before start-up
    EXPECT_EQ(SuborPoznamky(), QString());
    EXPECT_EQ(ZoznamOdkazov(), q("ordavex.htm"));
}

// ---- The bundled course -------------------------------------------------------------------

// Walks a day from its first page down through every sub-page, as the pages and the lesson
// tree would, and checks that everything a page points at is there.
class UkazkovyKurz : public ::testing::Test {
protected:
    // Ends in a slash because day folders and file names are appended to it directly.
    const QString kurz = QStringLiteral(TARNOK_SOURCE_DIR "/sample-course/");
    // Day folder being walked; prejdi builds its paths from it, so it must be set before the walk
    // starts.
    QString den;
    QStringList cesta; // pages on the way down, to catch a loop
    // Pages already walked in this day. A page reached by two routes is checked on each arrival,
    // but its buttons are followed only once.
    QSet<QString> navstivene;
    // Counts the buttons that lead to a test page, not the distinct pages behind them.
    int strankySkusania = 0;

    // Depth-first walk. The loop check has to come before the visited check, because a page on the
    // current path is also in navstivene and would otherwise return without a failure. Both
    // asserts stand before the page is added to cesta, so a page that fails them leaves the
    // caller's path as it was.
    void prejdi(const QString& stranka) {
        // Traces pile up with the recursion, so a failure prints the whole route from the day's
        // first page.
        SCOPED_TRACE((den + u'/' + stranka).toStdString());
        ASSERT_FALSE(cesta.contains(stranka)) << "loop back to a page above";
        const QString d = kurz + den + u'/';
        ASSERT_TRUE(tarnok::files::fileExists(d + stranka));
        const ObsahStrany o = CitajObsah(d + stranka);
        // A limit for the bundled course only: the store itself takes longer pages, as the test
        // with 27 lines shows. The picture line does not count towards it.
        EXPECT_LE(o.riadky.size(), 20);
        if (!o.obrazok.isEmpty()) {
            // The whole picture line is used as a file name, so it has to be a bare name here.
            // Loading the image also catches a file that exists but cannot be decoded.
            EXPECT_FALSE(QImage(tarnok::files::resolve(d + o.obrazok)).isNull());
        }
        if (navstivene.contains(stranka)) return;
        navstivene.insert(stranka);
        cesta.append(stranka);
        for (const CastStrany& c : CastiStrany(o.riadky)) {
            if (c.druh != CastStrany::Druh::Tlacidlo) continue;
            // The index fits o.riadky directly because the pieces were made from that same list,
            // which has no empty entry at the front, unlike the list kept in the run state.
            const TlacidloStrany t = RozoberTlacidlo(o.riadky[c.riadok]);
            EXPECT_FALSE(t.skryte);
            // The kind decides how a target is checked: pictures must load, pages are walked, and
            // for the rest only the part before the first blank must exist, so "film.scm /x" looks
            // for "film.scm".
            const DruhCiela druh = UrciDruhCiela(t.ciel);
            if (druh == DruhCiela::Obrazok) {
                EXPECT_FALSE(QImage(tarnok::files::resolve(d + t.ciel)).isNull()) << t.ciel.toStdString();
            } else if (druh != DruhCiela::Stranka) {
                // Movies, documents and programs lie in the day folder as well.
                EXPECT_TRUE(tarnok::files::fileExists(d + RozdelCiel(t.ciel).subor)) << t.ciel.toStdString();
            } else {
                ASSERT_EQ(druh, DruhCiela::Stranka) << t.ciel.toStdString();
                // The tree expands a sub-page only when its target ends in "txt" as written.
                EXPECT_TRUE(RozoberPolozkuStromu(o.riadky[c.riadok]).ciel.endsWith(u"txt"));
                // Left out on purpose, for the lesson tree's integrity check.
                if (den == u"03._Hviezdy" && t.ciel == u"Mapa.txt") {
                    EXPECT_FALSE(tarnok::files::fileExists(d + t.ciel));
                    // Walking into this page would fail the existence check at the top of prejdi.
                    continue;
                }
                if (t.popis == u"Vyskúšaj sa") {
                    ++strankySkusania;
                    // A test page needs its companion document beside it, named after the page's
                    // own file.
                    EXPECT_TRUE(tarnok::files::fileExists(d + RtfLekcie(t.ciel)));
                }
                prejdi(t.ciel);
            }
        }
        // The page leaves the path but stays in navstivene. Two pages may thus both point to a
        // third one without being taken for a loop.
        cesta.removeLast();
    }
};

TEST_F(UkazkovyKurz, EveryDayLeadsOnlyToItemsThatExist) {
    const QStringList dni = tarnok::files::subfolders(kurz);
    ASSERT_GE(dni.size(), 3);
    for (const QString& d : dni) {
        den = d;
        // Every day starts at the same file name, so an entry left from the previous day would end
        // the walk on the first page. The path needs no clearing, because a finished walk has
        // removed what it added.
        navstivene.clear();
        strankySkusania = 0;
        prejdi(QStringLiteral("Obsah.txt"));
        // Each day must offer exactly one button to a test page and at least five different pages.
        EXPECT_EQ(strankySkusania, 1) << den.toStdString();
        EXPECT_GE(navstivene.size(), 5) << den.toStdString();
    }
}

// These files lie in the course folder itself, not in a day, so the walk above never reaches them.
// Pictures must load, while documents only have to exist.
TEST_F(UkazkovyKurz, ProgramFolderHasThePicturesAndTextsThePagesLookFor) {
    for (const char* obr : {"POZADIE.BMP", "Text.BMP", "Play.BMP", "bmp.BMP", "skusaj.BMP", "ries.bmp",
                            "hodnotZ.BMP", "hodnotZ2.BMP", "hodnotD.BMP", "hodnotD2.BMP"})
        EXPECT_FALSE(QImage(tarnok::files::resolve(kurz + q(obr))).isNull()) << obr;
    for (const char* subor : {"CONFIG.TXT", "Zadanie.rtf", "Zadanie2.rtf", "Help.rtf", "ako.rtf", "help.doc", "PlanPrace.doc"})
        EXPECT_TRUE(tarnok::files::fileExists(kurz + q(subor))) << subor;
}

} // namespace
