#pragma once
// Lesson content files: how a page's content file is read into its stored lines, what the
// stored lines mean (text blocks, picture buttons, web links) and how the files that go
// with a page are named. The page builder, the launcher, the text pane, the lesson tree and
// the editor all go through here, so they read a file the same way.
//
// Line kinds, told by the first characters exactly as they stand (a leading blank makes a
// line of no kind): "<" opens a text block, "[" is a picture button, "//" a web link. A line
// read outside a block whose upper-cased form (a-z only) holds ".BMP" is the page picture
// line; the last one counts, button and link lines included.
//
// Store: a page keeps every text-block, button and link line of its file, however many.
// Nothing is dropped, so a teacher's 21st button still works, and nothing is written past
// the list's end. A button finds its line again by its line number (its tag), which may be
// above 20; RiadokUrovne() gives an empty line for a number the page does not have.
//
// Long lines are taken whole: captions, targets and the picture test see every character.
#include <QList>
#include <QString>
#include <QStringList>

// A page's content file as read: its stored lines and its picture line.
struct ObsahStrany {
    QStringList riadky; // the stored lines in file order; element i is line number i + 1
    QString obrazok;    // the page picture line (ObrazokStrany); empty when there is none
};

// Reads the content file at `cesta`. Throws tarnok::FileError when it cannot be read.
ObsahStrany CitajObsah(const QString& cesta);
// The same on a file's lines (already decoded and split by the line rules).
ObsahStrany RozoberObsah(const QStringList& riadkySuboru);

// Puts a page into the run state of level `uroven`: RiadkyUrovne numbered from 1 (element 0
// stays empty), PocetRiadkov and ObrazokStrany. A level outside 1..20 is left alone.
void UlozObsah(int uroven, const ObsahStrany& obsah);
// Stored line number `cislo` (from 1) of level `uroven`; empty when the page has no such line.
QString RiadokUrovne(int uroven, int cislo);

// Text of blocks, as the page shows it. The functions take a list of stored lines and an
// index into it; they work alike on ObsahStrany::riadky and on the store numbered from 1.
// A block's text runs from its opening line to the first line ending in ">", or to the last
// line of the list; a leading "<" is dropped from every such line and the last line loses its
// last character. So a block whose reading ended at a line beginning with ">" runs on into
// the following button and link lines, which then give no button or link.
//
// Index of the last line that the block opening at `zaciatok` takes for its text.
int KoniecTextuBloku(const QStringList& riadky, int zaciatok);
// The lines of the block opening at `zaciatok`.
QStringList TextBloku(const QStringList& riadky, int zaciatok);

// One piece of a page, in the order the page builder walks the stored lines.
struct CastStrany {
    enum class Druh { Text, Tlacidlo, Odkaz };
    Druh druh = Druh::Text;
    int riadok = 0;   // index of the piece's (first) line in the list walked
    QStringList text; // Text only: the block's lines as shown
};
// The walk of the page builder: a line beginning with "<" gives a text block (and moves past
// it), "[" a picture button, "//" a web link; anything else is passed over.
QList<CastStrany> CastiStrany(const QStringList& riadky);
// Every block's text in order: what the page's text pane shows.
QStringList TextStrany(const QStringList& riadky);

// Picture button line: "[" caption "]" target.
struct TlacidloStrany {
    QString popis;      // after the leading "[" up to the last "]"; may itself hold "]"
    QString ciel;       // after the last "]", trimmed (codes <= 32); empty without "]"
    bool skryte = true; // empty caption, or no "]": the button is made hidden
};
TlacidloStrany RozoberTlacidlo(const QString& riadok);

// The lesson tree reads a "[" line its own way: the caption ends at the first "]" and the
// target is the rest, untrimmed. A line without "]" has an empty caption and the whole line,
// "[" included, as its target.
struct PolozkaStromu {
    QString popis;
    QString ciel;
};
PolozkaStromu RozoberPolozkuStromu(const QString& riadok);

// Web link line: the address after "//", unchanged.
QString AdresaOdkazu(const QString& riadok);

// Target kinds: the three characters after the first "." of the target in any letter case
// (a target without "." is judged by its first three characters).
enum class DruhCiela { Stranka /* TXT */, Film /* SCM */, Obrazok /* BMP */, Iny };
// Those three characters as written (fewer when the target ends sooner).
QString PriponaCiela(const QString& ciel);
DruhCiela UrciDruhCiela(const QString& ciel);

// File name and parameters: split at the first blank, the blank going with the parameters.
struct CastiCiela {
    QString subor;
    QString parametre; // "" or " ..." with its leading blank
};
CastiCiela RozdelCiel(const QString& ciel);

// Companions beside a content file, from its name (not a path: a "." in a folder name
// would count): the name up to and including its first "." + "rtf" / "bak". A name
// without "." gets ".rtf" / ".bak" appended, so such files do not all share one companion
// named "rtf". An empty name gives an empty name.
QString RtfLekcie(const QString& suborLekcie);
QString ZalohaLekcie(const QString& suborLekcie);

// Per-page files in the working folder, from the page's SuborUrovne[L], AdresarUrovne[L]
// and the days' content file name SuborObsahu.
//
// A day's first page: SuborUrovne[L] equals SuborObsahu, both upper-cased (a-z only).
bool JePrvaStranaDna(const QString& suborUrovne, const QString& suborObsahu);
// Notes: the trimmed folder name + ".txt" on a day's first page, else SuborUrovne[L].
// A page without a file name (the home page) has no notes: empty.
QString SuborPoznamky(const QString& suborUrovne, const QString& adresarUrovne,
                      const QString& suborObsahu);
// Own links (SuborOdkazov): base "ordavex" at level 1 or without a file name, the folder
// name (untrimmed) on a day's first page, else SuborUrovne[L]; then cut after the base's
// first "." and "htm" appended, or ".htm" appended when the base has no ".".
QString ZoznamOdkazov(int uroven, const QString& suborUrovne, const QString& adresarUrovne,
                      const QString& suborObsahu);
// The same for the current level of the run state (stav().Uroven).
QString SuborPoznamky();
QString ZoznamOdkazov();
