// The lesson tree window: building the two trees from content files, the search, the
// integrity check and its report, the launcher's targets and gates, and the opener in the
// page window (normal run and search instance).
#include "windows/Hladaj.h"

#include "platform/services/Services.h"
#include "platform/ui/Application.h"
#include "shell/Hesla.h"
#include "tests/shell/ShellHarness.h"
#include "tests/shell/ZakazZapisu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QCloseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace tarnok;
using test::ShellRun;
using Uzol = TOknoHladaj::Uzol;

namespace {

// The folder name as stored. In captions it reads "1. Planety": the leading zero goes and the
// underscore becomes a blank. The label shown after a report uses the stored form.
const QString kDen = QStringLiteral("01._Planety");

// Every node in position order: indent by depth, caption, " -> ", target.
QStringList tvar(const TOknoHladaj& w) {
    // The two trees run in parallel: node i of TreeView2 holds the target of node i of TreeView1.
    // The root is level 1 and gets no indent, level 3 gets four blanks. A target keeps its leading
    // blank, which is why some expected lines have two blanks after the arrow.
    QStringList l;
    for (int i = 0; i < w.TreeView1->Count(); ++i) {
        const Uzol* n = w.TreeView1->NodeAt(i);
        l << QString(2 * (ui::TreeView::LevelOf(n) - 1), u' ') + ui::TreeView::TextOf(n) + " -> " +
                 ui::TreeView::TextOf(w.TreeView2->NodeAt(i));
    }
    return l;
}

// Finds the n-th node with exactly this caption. The count goes down only on a match, as the
// caption is compared first. Without a match it records a failure and returns null, which the
// callers pass on unchecked.
Uzol* uzolS(const TOknoHladaj& w, const QString& popis, int kolkaty = 1) {
    for (int i = 0; i < w.TreeView1->Count(); ++i)
        if (ui::TreeView::TextOf(w.TreeView1->NodeAt(i)) == popis && --kolkaty == 0) return w.TreeView1->NodeAt(i);
    ADD_FAILURE() << "no node " << popis.toStdString();
    return nullptr;
}

// Sets the state as it is with a day page open at level 2, so the tree window can be created on
// its own, without the page window under it.
class Strom : public ::testing::Test {
protected:
    void SetUp() override {
        Stav& s = stav();
        s.AdresarProgramu = run.course.root();
        s.PracovnyAdresar = run.work();
        s.Uroven = 2;
        s.AdresarUrovne[1] = kDen;
        s.AdresarUrovne[2] = kDen;
        s.SuborObsahu = "Obsah.txt";
        s.CisloDna = 1;
        // Protection is on by default, so a test that clicks the integrity check must log the
        // teacher in, answer the password window or turn protection off.
        s.ChranitHeslom = true;
        run.course.dir(kDen);
    }
    void subor(const QString& name, const QStringList& lines) { run.course.file(kDen + u'/' + name, lines); }
    // The course root ends in a slash, so no separator is needed before the day folder.
    QString zaklad() const { return run.course.root() + kDen + u'/'; }

    // Opens a tree window as the menu does; `krok` acts on it, then it is closed.
    void strom(const std::function<void(TOknoHladaj&)>& krok) {
        // The step runs once the window is shown. Each call creates a new window, so it sees files
        // written since the last call. A step may close the window itself, hence the check before
        // the close button.
        run.onModal([&](ui::Form& f) {
            // An unchecked cast: the next modal window has to be the tree. Callbacks queued inside
            // a step are for windows opened from it, such as the password window.
            auto& w = static_cast<TOknoHladaj&>(f);
            krok(w);
            if (w.Visible()) w.Button1->Click();
        });
        auto w = TOknoHladaj::vytvor();
        w->ShowModal();
    }
    // Types a search text and presses a button of the search panel.
    static void hladaj(TOknoHladaj& w, const QString& t) {
        // The menu item opens the panel that holds the text and the buttons. Button2 starts at the
        // root, Button4 goes on after the last match.
        w.Hadanie1->Click();
        w.Edit1->setText(t);
        w.Button2->Click();
    }
    QString vybrany(const TOknoHladaj& w) const { return ui::TreeView::TextOf(w.TreeView1->Selected()); }

    ShellRun run;
};

// ---- Building -----------------------------------------------------------------------------

TEST_F(Strom, BuildsTheTreeByItsOwnReadingOfItemLines) {
    // Each row gives the day's files and the tree they must produce. An item expands only if its
    // target ends in lower-case "txt", can be read and is not a page already open above it. So
    // "[a]Obsah.txt" inside A.txt stays a leaf, while S.txt expands under both X and Y, because
    // neither lies above the other. A caption ends at the first "]"; with no "]", the whole line
    // becomes the target; a line that starts with a blank is no item.
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QStringList>> files;
        QStringList expected;
    } cases[] = {
        {"item naming its own file is a leaf",
         {{"Obsah.txt", {"[Sám] Obsah.txt", "[Ďalší]A.txt"}}, {"A.txt", {"[a]Obsah.txt", "[b]  A.txt"}}},
         {"1. Planety -> Obsah.txt", "  Sám ->  Obsah.txt", "  Ďalší -> A.txt", "    a -> Obsah.txt", "    b ->   A.txt"}},
        {"A names B, B names A",
         {{"Obsah.txt", {"[A] A.txt"}}, {"A.txt", {"[B] B.txt"}}, {"B.txt", {"[A znova] A.txt", "[x] x.doc"}}},
         {"1. Planety -> Obsah.txt", "  A ->  A.txt", "    B ->  B.txt", "      A znova ->  A.txt", "      x ->  x.doc"}},
        {"two pages naming one sub-page",
         {{"Obsah.txt", {"[X]X.txt", "[Y]Y.txt"}}, {"X.txt", {"[S]S.txt"}}, {"Y.txt", {"[S]S.txt"}},
          {"S.txt", {"[list]list.doc"}}},
         {"1. Planety -> Obsah.txt", "  X -> X.txt", "    S -> S.txt", "      list -> list.doc", "  Y -> Y.txt",
          "    S -> S.txt", "      list -> list.doc"}},
        {"only a lower-case txt at the very end expands",
         {{"Obsah.txt", {"[P]Page.TXT", "[Q]page.txt ", "[R]page.txt"}}, {"Page.TXT", {"[in]a.doc"}},
          {"page.txt", {"[in]a.doc"}}},
         {"1. Planety -> Obsah.txt", "  P -> Page.TXT", "  Q -> page.txt ", "  R -> page.txt", "    in -> a.doc"}},
        {"caption to the first ], target untrimmed, no ] at all",
         {{"Obsah.txt", {"[Foo]bar] baz", "[abc", "[]  prazdny.doc ", " [odsadené] a.doc"}}},
         {"1. Planety -> Obsah.txt", "  Foo -> bar] baz", "   -> [abc", "   ->   prazdny.doc "}},
        {"item lines inside a text block count",
         {{"Obsah.txt", {"<Text stránky", "[v bloku]blok.doc", "koniec>", "//http://a.sk", "obr.bmp"}}},
         {"1. Planety -> Obsah.txt", "  v bloku -> blok.doc"}},
        {"missing day file: only the root", {}, {"1. Planety -> Obsah.txt"}},
        {"missing sub-page: a leaf", {{"Obsah.txt", {"[Chýba]Chyba.txt", "[Ďalej]d.doc"}}},
         {"1. Planety -> Obsah.txt", "  Chýba -> Chyba.txt", "  Ďalej -> d.doc"}},
        {"more than twenty items", {{"Obsah.txt", QStringList(25, "[i]i.doc")}},
         QStringList{"1. Planety -> Obsah.txt"} + QStringList(25, "  i -> i.doc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the files of the row before; the row without a day file depends on it.
        QDir(zaklad()).removeRecursively();
        run.course.dir(kDen);
        for (const auto& [n, l] : c.files) subor(n, l);
        strom([&](TOknoHladaj& w) {
            EXPECT_EQ(tvar(w), c.expected);
            // The parallel order holds only while both trees have the same number of nodes. The
            // second one carries data and is never shown.
            EXPECT_EQ(w.TreeView2->Count(), w.TreeView1->Count());
            EXPECT_TRUE(w.TreeView1->Visible());
            EXPECT_FALSE(w.TreeView2->Visible());
            EXPECT_EQ(w.TreeView1->Selected(), w.TreeView1->NodeAt(0));
        });
    }
    // A sub-page that does not exist, or even a missing day file, builds a smaller tree without a
    // box.
    EXPECT_TRUE(run.boxTexts().isEmpty()) << run.boxTexts().join(" | ").toStdString();
}

// Captions come from the caption file where a key is given: one text serves both Label2 and
// Button2, and Button4 keeps its default because no line names it.
TEST_F(Strom, TitlePathCaptionsAndTheIntegrityItemFollowTheFolder) {
    subor("Obsah.txt", {"[A] a.doc"});
    run.course.file("CONFIG.TXT", {"1*WINDOW TREE*Späť", "1*MENU TREE*Strom dňa", "1*WINDOW SEARCH FIND*Nájdi",
                                   "1*MENU INTEGRITY*Kontrola"});
    strom([&](TOknoHladaj& w) {
        EXPECT_EQ(w.Label1->Caption(), "1. Planety");
        EXPECT_EQ(w.Label3->Caption(), zaklad() + "Obsah.txt");
        EXPECT_EQ(w.Caption(), "Strom dňa");
        EXPECT_EQ(w.Button1->Caption(), "Späť");
        EXPECT_EQ(w.Label2->Caption(), "Nájdi");
        EXPECT_EQ(w.Button2->Caption(), "Nájdi");
        EXPECT_EQ(w.Button4->Caption(), "Hľadaj ďalej");
        EXPECT_EQ(w.Hadanieintegrity1->Caption(), "Kontrola");
        EXPECT_TRUE(w.Hadanieintegrity1->Visible());
        EXPECT_FALSE(w.Panel1->Visible());
        // Selecting a node shows the path of its target, with the blank after "]" trimmed away.
        w.TreeView1->ClickNode(uzolS(w, "A"));
        EXPECT_EQ(w.Label3->Caption(), zaklad() + "a.doc");
    });
    // A program folder that cannot be written: no integrity check on offer, no password asked.
    test::ZakazZapisu zakaz(run.course.root());
    // For some users, such as an administrator, the ban has no effect, and the second half would
    // then prove nothing.
    if (!zakaz.active()) GTEST_SKIP() << "the folder cannot be made unwritable here";
    strom([&](TOknoHladaj& w) {
        EXPECT_FALSE(w.Hadanieintegrity1->Visible());
        // SetUp turned protection on; with a folder that cannot be written, the window itself has
        // turned it off.
        EXPECT_FALSE(stav().ChranitHeslom);
    });
}

// A target that is a folder is only a leaf, but a page that exists and cannot be read stops the
// build: one box, and the tree is not shown even in part.
TEST_F(Strom, AFileThatCannotBeReadLeavesTheTreeHidden) {
    subor("Obsah.txt", {"[A] A.txt"});
    QDir(zaklad()).mkdir("A.txt"); // a folder is no content file: a leaf
    // Writes the day page a second time, now with B.txt, whose rights are taken away below.
    subor("Obsah.txt", {"[A] A.txt", "[B] B.txt"});
    subor("B.txt", {"[b] b.doc"});
    QFile::setPermissions(zaklad() + "B.txt", QFileDevice::Permissions());
    QFile probe(zaklad() + "B.txt");
    // Tries the file itself instead of trusting the permission bits, as some users can read it
    // anyway. Then the build succeeds with four nodes: the root, A, B and b.
    const bool citatelny = probe.open(QIODevice::ReadOnly);
    probe.close();
    strom([&](TOknoHladaj& w) {
        if (citatelny) {
            EXPECT_EQ(w.TreeView1->Count(), 4); // rights that read past permission bits (root)
            return;
        }
        EXPECT_FALSE(w.TreeView1->Visible());
        EXPECT_EQ(run.boxes().shown.size(), 1u);
    });
    QFile::setPermissions(zaklad() + "B.txt", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Runs a chain exactly as deep as the limit, then one far deeper, where the tree must be cut with
// a warning and still be searchable and drawable.
TEST_F(Strom, ADeepChainOfSubPagesBuildsWithoutRecursionUpToTheDepthLimit) {
    // A chain of files, each naming the next: the item of file i stands at level i + 2.
    const auto retaz = [&](int od, int po, const QString& posledny) {
        // Each file holds one item that names the next file; the last one names the target given
        // by the caller. File 0 is the day page.
        for (int i = od; i < po; ++i)
            subor(i == 0 ? QString("Obsah.txt") : QString("s%1.txt").arg(i),
                  {QString("[Stupeň %1] ").arg(i) + (i + 1 < po ? QString("s%1.txt").arg(i + 1) : posledny)});
    };
    stav().UcitelPrihlaseny = true;
    // The item of file i stands at level i + 2. With the limit of 5000, plna is 4999, the last
    // file is number 4998, and its item stands at level 5000: the root and 4999 items fill the
    // tree exactly, with nothing cut.
    const int plna = TOknoHladaj::kMaxUrovni - 1; // its last item, a document, at the deepest level
    retaz(0, plna, "koniec.doc");
    subor("koniec.doc", {});
    strom([&](TOknoHladaj& w) {
        ASSERT_EQ(w.TreeView1->Count(), TOknoHladaj::kMaxUrovni);
        EXPECT_EQ(ui::TreeView::LevelOf(w.TreeView1->NodeAt(TOknoHladaj::kMaxUrovni - 1)), TOknoHladaj::kMaxUrovni);
        EXPECT_FALSE(w.Neuplny);
    });
    EXPECT_TRUE(run.boxTexts().isEmpty()) << run.boxTexts().join(" | ").toStdString();
    // Far deeper than any view can lay out: the node at the deepest level stays a leaf.
    const int hlbka = 40000;
    // Rewrites the files from 4998 on, so that the item at level 5000 now names a further page,
    // s4999.txt. That page exists but would need level 5001, so its node stays a leaf and Neuplny
    // is set.
    retaz(plna - 1, hlbka, "koniec.doc");
    strom([&](TOknoHladaj& w) {
        ASSERT_EQ(w.TreeView1->Count(), TOknoHladaj::kMaxUrovni);
        const Uzol* posledny = w.TreeView1->NodeAt(TOknoHladaj::kMaxUrovni - 1);
        EXPECT_EQ(ui::TreeView::LevelOf(posledny), TOknoHladaj::kMaxUrovni);
        EXPECT_EQ(ui::TreeView::TextOf(w.TreeView2->NodeAt(TOknoHladaj::kMaxUrovni - 1)), QString(" s%1.txt").arg(plna));
        EXPECT_TRUE(w.Neuplny);
        EXPECT_EQ(run.boxTexts(), QStringList{"Deň má priveľa vnorených stránok: strom ukazuje len prvých 5000 úrovní."});
        // Found and scrolled to, drawn at its depth.
        hladaj(w, QString("Stupeň %1").arg(plna - 1));
        EXPECT_EQ(w.TreeView1->Selected(), posledny);
        EXPECT_FALSE(w.TreeView1->tree()->grab().isNull());
        w.Hadanieintegrity1->Click();
        ASSERT_GE(w.Memo1->Lines().size(), 3);
        // The notice comes after the folder name and the empty line, before any entries, so the
        // reader learns first that the list covers only a part.
        EXPECT_EQ(w.Memo1->Lines()[2], "Kontrola zahŕňa len časť dňa, ktorú strom ukazuje.");
        w.Button5->Click();
    });
}

TEST_F(Strom, BuildingStopsAtTheNodeLimitWithAWarningAndAPartialReport) {
    // Eighteen files, each naming the next twice: 2^19 - 1 nodes if built in full.
    for (int i = 0; i < 18; ++i) {
        const QString dalsi = QString("p%1.txt").arg(i + 1);
        subor(i == 0 ? QString("Obsah.txt") : QString("p%1.txt").arg(i), {"[ľavá] " + dalsi, "[pravá] " + dalsi});
    }
    // Its one item would add another node under each of the 2^18 = 262,144 references to this
    // page, so the full tree lies far above the limit.
    subor("p18.txt", {"[koniec] k.doc"});
    stav().UcitelPrihlaseny = true;
    strom([&](TOknoHladaj& w) {
        EXPECT_EQ(w.TreeView1->Count(), TOknoHladaj::kMaxUzlov);
        // Both trees have to stop at the same node; one more in either would shift every target
        // after it.
        EXPECT_EQ(w.TreeView2->Count(), TOknoHladaj::kMaxUzlov);
        EXPECT_TRUE(w.Neuplny);
        ASSERT_EQ(run.boxTexts().size(), 1);
        EXPECT_TRUE(run.boxTexts()[0].contains("200000"));
        w.Hadanieintegrity1->Click();
        ASSERT_GE(w.Memo1->Lines().size(), 3);
        EXPECT_EQ(w.Memo1->Lines()[2], "Kontrola zahŕňa len časť dňa, ktorú strom ukazuje.");
        w.Button5->Click();
    });
}

// ---- Search -------------------------------------------------------------------------------

class Hladanie : public Strom {
protected:
    // In tree order the captions are "1. Planety", "Príbeh o planétach", "Úlohy" (under it),
    // "ulohy", "úlohy" and "Planety". The expected matches follow this order.
    void SetUp() override {
        Strom::SetUp();
        subor("Obsah.txt", {"[Príbeh o planétach] pribeh.txt", "[ulohy] u.doc", "[úlohy] v.doc", "[Planety] p.doc"});
        subor("pribeh.txt", {"[Úlohy] ulohy.txt"});
    }
};

// Only A to Z are folded. "planety" finds the root and the last node but not "planétach", as é is
// not e; "úlohy" does not find "Úlohy", as the capital Ú stays different. Matches may lie anywhere
// in a caption.
TEST_F(Hladanie, MatchesFoldOnlyAToZAndStartAtTheRoot) {
    struct Case {
        QString text;
        QStringList matches; // in order, then NOT FOUND
    } cases[] = {
        {"planety", {"1. Planety", "Planety"}},
        {"ULOHY", {"ulohy"}},
        {"úlohy", {"úlohy"}},
        {"Úlohy", {"Úlohy"}},
        {"nič", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // All rows share one ShellRun, and the box check below expects a single text.
        run.boxes().shown.clear();
        strom([&](TOknoHladaj& w) {
            hladaj(w, c.text);
            // While there are matches, Button3 and Button4 are shown and a new start is blocked.
            // The button is pressed only between matches here; the press past the last one comes
            // after the loop.
            for (qsizetype i = 0; i < c.matches.size(); ++i) {
                EXPECT_EQ(vybrany(w), c.matches[i]);
                EXPECT_TRUE(w.Button3->Visible());
                EXPECT_TRUE(w.Button4->Visible());
                EXPECT_FALSE(w.Button2->Enabled());
                if (i + 1 < c.matches.size()) w.Button4->Click();
            }
            // A text without a match has already ended at the first press, so another press is
            // made only when something was found.
            if (!c.matches.isEmpty()) w.Button4->Click(); // past the last match
            EXPECT_EQ(run.boxTexts(), QStringList{"Nenašlo "});
            // The end of a search puts the buttons back, so a new one can start.
            EXPECT_TRUE(w.Button2->Enabled());
            EXPECT_FALSE(w.Button3->Visible());
            EXPECT_FALSE(w.Button4->Visible());
        });
    }
}

TEST_F(Hladanie, EmptyTextSilencedBoxesAndSearchOnAfterEmptying) {
    strom([&](TOknoHladaj& w) {
        hladaj(w, "");
        EXPECT_EQ(run.boxTexts(), QStringList{"Nemám čo hladať "});
        EXPECT_TRUE(w.Edit1->Focused());
        EXPECT_FALSE(w.Button3->Visible());
        hladaj(w, "ulohy");
        EXPECT_EQ(vybrany(w), "ulohy");
        // Going on with an emptied text ends as "not found". The box for an empty text belongs to
        // the start of a search alone.
        w.Edit1->setText("");
        w.Button4->Click();
        EXPECT_EQ(run.boxTexts().back(), "Nenašlo ");
        // The focus coming back to the text enables the start of a new search.
        w.Button2->setEnabled(false);
        w.Edit1->fire("OnEnter");
        EXPECT_TRUE(w.Button2->Enabled());
    });
    // The 0 at the head of a line silences its box. The buttons must still be put back as if the
    // box had been shown.
    run.course.file("CONFIG.TXT", {"0*NOTHING*x", "0*NOT FOUND*y"});
    run.boxes().shown.clear();
    strom([&](TOknoHladaj& w) {
        hladaj(w, "");
        hladaj(w, "nikde");
        EXPECT_TRUE(run.boxTexts().isEmpty());
        EXPECT_TRUE(w.Button2->Enabled());
        EXPECT_FALSE(w.Button4->Visible());
    });
}

// Starting a search disables Button2, but a match found by going on must not touch it.
TEST_F(Hladanie, SearchingOnLeavesTheStartButtonAsItIs) {
    strom([&](TOknoHladaj& w) {
        hladaj(w, "planety");
        EXPECT_FALSE(w.Button2->Enabled());
        // Back in the search text: a new search may start, and searching on does not lock it.
        w.Edit1->fire("OnEnter");
        w.Button4->Click();
        EXPECT_EQ(vybrany(w), "Planety");
        EXPECT_TRUE(w.Button2->Enabled());
        EXPECT_TRUE(w.Button3->Visible());
        EXPECT_TRUE(w.Button4->Visible());
    });
}

// The place to go on from is kept apart from the selection. "y" is found in the root first, then
// "Planety", the last node, is clicked and a report is opened and closed. Going on from the
// selection would find nothing, yet the next match must be "Úlohy".
TEST_F(Hladanie, SearchOnContinuesAfterTheLastMatchAcrossSelectionAndCheck) {
    stav().UcitelPrihlaseny = true;
    strom([&](TOknoHladaj& w) {
        hladaj(w, "y");
        EXPECT_EQ(vybrany(w), "1. Planety");
        w.TreeView1->ClickNode(uzolS(w, "Planety"));
        w.Hadanieintegrity1->Click();
        EXPECT_FALSE(w.Panel1->Visible());
        w.Button5->Click();
        EXPECT_FALSE(w.Panel1->Visible());
        EXPECT_TRUE(w.Button4->Visible());
        w.Hadanie1->Click();
        w.Button4->Click();
        EXPECT_EQ(vybrany(w), "Úlohy"); // 'Úlohy' under 'Príbeh o planétach' comes next
    });
}

// ---- Integrity check ----------------------------------------------------------------------

TEST_F(Strom, IntegrityReportListsMissingFilesWithTheirCaptionPaths) {
    // The file name is taken from the target up to the first blank or slash, and its extension is
    // cut to three characters: "a/b" is looked up as "a", "dlhy.textovy" as "dlhy.tex". An item
    // with nothing in it is reported with an empty name.
    subor("Obsah.txt", {"[Príbeh] pribeh.txt", "[Film] film.scm /s/c", "[Program] prog /x", "[Cesta] a/b",
                        "[Je] je.doc", "[]", "[Dlhý] dlhy.textovy", "[Veľké] Velke.Doc", "[Zložka] zlozka.doc"});
    // The tree expands this page although the item spells it in lower case, so "Úlohy" is reached
    // and reported with its parent before it.
    subor("PRIBEH.TXT", {"[Úlohy] ulohy.txt"}); // names match without regard to case
    subor("je.doc", {});
    subor("VELKE.DOC", {});
    // A folder of the right name does not count as the file, so this item is reported.
    QDir(zaklad()).mkdir("zlozka.doc");
    stav().UcitelPrihlaseny = true;
    strom([&](TOknoHladaj& w) {
        w.Hadanieintegrity1->Click();
        // Each line joins the captions from below the root, each followed by " - ", then a blank
        // and the file. The files that exist, je.doc and VELKE.DOC, are not listed.
        EXPECT_EQ(w.Memo1->Lines(), (QStringList{kDen, "", "Príbeh - Úlohy -  ulohy.txt", "Film -  film.scm",
                                                  "Program -  prog", "Cesta -  a", " -  ", "Dlhý -  dlhy.tex",
                                                  "Zložka -  zlozka.doc"}));
        EXPECT_EQ(w.Label1->Caption(), kDen + " Zoznam chýbajúcich a zacyklenych súborov");
        EXPECT_TRUE(w.Memo1->Visible());
        EXPECT_TRUE(w.Button5->Visible());
        EXPECT_FALSE(w.Label3->Visible());
        // Search and a second check are locked while the report covers the tree; Button5 unlocks
        // both.
        EXPECT_FALSE(w.Hadanie1->Enabled());
        EXPECT_FALSE(w.Hadanieintegrity1->Enabled());
        w.Button5->Click();
        EXPECT_FALSE(w.Memo1->Visible());
        EXPECT_FALSE(w.Button5->Visible());
        EXPECT_EQ(w.Label1->Caption(), kDen); // the folder as stored, not '1. Planety'
        EXPECT_EQ(w.Label3->Caption(), zaklad() + "Obsah.txt");
        EXPECT_TRUE(w.Label3->Visible());
        EXPECT_TRUE(w.Hadanie1->Enabled());
        EXPECT_TRUE(w.Hadanieintegrity1->Enabled());
    });
    // With no day page the root itself is reported. It has no caption path, so only the blank and
    // the file name remain.
    QFile::remove(zaklad() + "Obsah.txt");
    strom([&](TOknoHladaj& w) {
        w.Hadanieintegrity1->Click();
        EXPECT_EQ(w.Memo1->Lines(), (QStringList{kDen, "", " Obsah.txt"}));
    });
}

// Each cycle gives two lines: the chain of files above the first place of the repeated file, then
// the chain down to the reference that names it again, with an arrow at its end. For Obsah.txt the
// first chain is empty, because it is the root. x.doc exists and adds nothing.
TEST_F(Strom, IntegrityReportListsEveryReferenceThatClosesACycle) {
    subor("Obsah.txt", {"[A] A.txt", "[Sám] Obsah.txt"});
    subor("A.txt", {"[B] B.txt"});
    subor("B.txt", {"[späť] A.txt", "[x] x.doc"});
    subor("x.doc", {});
    stav().UcitelPrihlaseny = true;
    strom([&](TOknoHladaj& w) {
        w.Hadanieintegrity1->Click();
        EXPECT_EQ(w.Memo1->Lines(), (QStringList{kDen, "", " zacyklený súbor : A.txt duplikovany v Obsah.txt",
                                                  " zacyklený súbor : A.txt duplikovany v Obsah.txt->A.txt->B.txt->",
                                                  " zacyklený súbor : Obsah.txt duplikovany v ",
                                                  " zacyklený súbor : Obsah.txt duplikovany v Obsah.txt->"}));
    });
}

// Deep chains and many long captions: each line past 400 characters keeps its beginning and
// its file name, the report stops at a million characters, and its head says so.
TEST_F(Strom, IntegrityReportBoundsItsLinesAndItsSize) {
    // Spares the password window, which would otherwise open at the click on the check.
    stav().UcitelPrihlaseny = true;
    const QString skratene = "Priveľmi dlhé riadky zoznamu sú v strede skrátené (…).";
    {
        SCOPED_TRACE("a chain of 60 pages, one missing file at its end");
        for (int i = 0; i < 60; ++i)
            subor(i == 0 ? QString("Obsah.txt") : QString("s%1.txt").arg(i),
                  {QString("[Kapitola %1] s%2.txt").arg(i).arg(i + 1)});
        // In full the line would have 849 characters: ten captions of 13 with their dashes, fifty
        // of 14, then 9 for "Koniec - " and 10 for the blank and the file name.
        subor("s60.txt", {"[Koniec] chyba.doc"});
        strom([&](TOknoHladaj& w) {
            w.Hadanieintegrity1->Click();
            const QStringList r = w.Memo1->Lines();
            ASSERT_EQ(r.size(), 4);
            EXPECT_EQ(r[2], skratene);
            // The cut takes out the middle and puts one ellipsis there, so the length is exactly
            // 400, counting the ellipsis.
            EXPECT_EQ(r[3].size(), 400);
            EXPECT_TRUE(r[3].startsWith("Kapitola 0 - Kapitola 1 - Kapitola 2 - ")) << r[3].left(60).toStdString();
            EXPECT_TRUE(r[3].endsWith("Kapitola 58 - Kapitola 59 - Koniec -  chyba.doc")) << r[3].right(60).toStdString();
            EXPECT_EQ(r[3].count(u'…'), 1);
        });
    }
    {
        SCOPED_TRACE("3,000 missing files of 500-character captions");
        QStringList items;
        for (int i = 0; i < 3000; ++i) items << "[" + QString(500, u'c') + "] " + QString("f%1.doc").arg(i);
        subor("Obsah.txt", items);
        strom([&](TOknoHladaj& w) {
            w.Hadanieintegrity1->Click();
            const QStringList r = w.Memo1->Lines();
            // Every line is cut to 400 characters, and a million divided by 400 leaves 2500 of the
            // 3000. Before them stand the folder, the empty line and two notices, so the first
            // entry has index 4.
            ASSERT_EQ(r.size(), 2 + 2 + 2500);
            EXPECT_EQ(r[2], skratene);
            EXPECT_EQ(r[3], "Zoznam je priveľký: ukazuje len prvých 2500 riadkov.");
            EXPECT_TRUE(r[4].endsWith("c -  f0.doc"));
            EXPECT_TRUE(r.last().endsWith("c -  f2499.doc"));
        });
    }
}

// The rows stand on both sides of the two limits: 24 lines and 85 characters still fit without
// bars. With 22 missing files the report has 2 + 22 = 24 lines, with 23 it has 25.
TEST_F(Strom, ReportScrollBarsFollowItsLinesAndWidth) {
    struct Case {
        int missing;    // report lines = 2 + missing
        int longest;    // characters of the longest line
        const char* bars;
    } cases[] = {
        {0, 0, "None"}, {22, 85, "None"}, {23, 85, "Vertical"}, {22, 86, "Horizontal"}, {23, 86, "Both"},
    };
    stav().UcitelPrihlaseny = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.missing) + " / " + std::to_string(c.longest));
        QStringList items;
        for (int i = 0; i < c.missing; ++i) {
            // "<caption> -  <file>": 4 characters around the caption and the file.
            QString file = QString("f%1.doc").arg(i);
            // The first item sets the longest line: for 85 and "f0.doc" the caption has 75
            // characters, and 75 + 4 + 6 = 85. The others aim at 10; from "f10.doc" on the result
            // is -1, for which QString gives an empty text.
            const int caption = (i == 0 ? c.longest : 10) - 4 - int(file.size());
            items << "[" + QString(caption, u'c') + "] " + file;
        }
        subor("Obsah.txt", items);
        strom([&](TOknoHladaj& w) {
            w.Hadanieintegrity1->Click();
            EXPECT_EQ(w.Memo1->Lines().size(), 2 + c.missing);
            EXPECT_EQ(w.Memo1->ScrollBars(), c.bars);
        });
    }
}

TEST_F(Strom, IntegrityCheckAsksTheTeacherWhileProtected) {
    subor("Obsah.txt", {"[A] a.doc"});
    strom([&](TOknoHladaj& w) {
        // Queued from inside the tree's step, so it answers the password window that the next
        // click opens over the tree.
        run.onModal([](ui::Form& heslo) { heslo.need<ui::Button>("Button2")->Click(); });
        w.Hadanieintegrity1->Click();
        EXPECT_FALSE(w.Memo1->Visible());
        EXPECT_EQ(w.Label1->Caption(), "1. Planety");
        EXPECT_TRUE(w.Hadanie1->Enabled());
    });
    // The tree and the password window. The second tree, opened without protection, adds only
    // itself, which makes three.
    EXPECT_EQ(run.modalsShown(), 2);
    stav().ChranitHeslom = false;
    strom([&](TOknoHladaj& w) {
        w.Hadanieintegrity1->Click(); // unprotected: no window
        EXPECT_TRUE(w.Memo1->Visible());
    });
    EXPECT_EQ(run.modalsShown(), 3);
}

// ---- Launcher -----------------------------------------------------------------------------

class Spustac : public Strom {
protected:
    void SetUp() override {
        Strom::SetUp();
        // The player's folder is kept without the slash at its end, unlike the program folder. The
        // player file only has to exist, as launches are recorded and not carried out.
        stav().AdresarPrehravaca = run.course.root().chopped(1);
        run.course.raw("SCPLAYER.EXE", "player");
    }
    // Double-clicks the node of caption `popis` in a window over the given item lines.
    void spusti(const QStringList& polozky, const QString& popis) {
        subor("Obsah.txt", polozky);
        strom([&](TOknoHladaj& w) { w.TreeView1->DblClickNode(uzolS(w, popis)); });
    }
    const std::vector<services::Launch>& spustene() { return run.launches().launches; }
};

// The target decides the way it is opened. A .scm goes to the player with fixed switches, so the
// item's own "/x" is dropped; other files go to the system with their arguments split at blanks; a
// name with "txt" anywhere in it, in either case, starts a second instance of the program with the
// path, the day number and the title.
TEST_F(Spustac, OpensEachKindOfTargetByItsOwnRule) {
    using K = services::Launch::Kind;
    // All targets have to exist, or the launcher would show a box and start nothing.
    for (const char* f : {"film.scm", "prog.exe", "mapa.bmp", "Strana.TXT", "txtstrana", "doc.pdf"}) subor(f, {"x"});
    const QString program = ProgramInstancie();
    struct Case {
        QString ciel;
        K kind;
        QString program;
        QStringList args;
        QString workingDir;
    } cases[] = {
        {"film.scm /x", K::Start, run.course.root() + "SCPLAYER.EXE", {zaklad() + "film.scm", "/s/c"}, ""},
        {"film.scm", K::Start, run.course.root() + "SCPLAYER.EXE", {zaklad() + "film.scm", "/s/c"}, ""},
        {"prog.exe /a /b", K::ShellOpen, zaklad() + "prog.exe", {"/a", "/b"}, ""},
        {"mapa.bmp", K::ShellOpen, zaklad() + "mapa.bmp", {}, ""},
        {"doc.pdf", K::ShellOpen, zaklad() + "doc.pdf", {}, ""},
        {"Strana.TXT", K::Start, program, {zaklad() + "Strana.TXT", "1", "1. Planety - Položka"}, run.course.root()},
        {"txtstrana", K::Start, program, {zaklad() + "txtstrana", "1", "1. Planety - Položka"}, run.course.root()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ciel.toStdString());
        run.launches().launches.clear();
        spusti({"[Položka] " + c.ciel}, "Položka");
        // Stops the test if nothing was launched, before the checks below read element 0.
        ASSERT_EQ(spustene().size(), 1u);
        EXPECT_EQ(spustene()[0].kind, c.kind);
        EXPECT_EQ(spustene()[0].program, c.program);
        EXPECT_EQ(spustene()[0].args, c.args);
        EXPECT_EQ(spustene()[0].workingDir, c.workingDir);
    }
    EXPECT_TRUE(run.boxTexts().isEmpty()) << run.boxTexts().join(" | ").toStdString();
}

TEST_F(Spustac, AHandlerThatGivesUpShowsTheBoxOfTheTree) {
    subor("doc.pdf", {"x"});
    subor("dobry.pdf", {"x"});
    // Makes the launch succeed at first and fail afterwards, as when a handler starts and then
    // gives up.
    run.launches().failingLater << zaklad() + "doc.pdf";
    for (const char* ciel : {"doc.pdf", "dobry.pdf"}) {
        SCOPED_TRACE(ciel);
        run.boxes().shown.clear();
        QStringList hned;
        subor("Obsah.txt", {QStringLiteral("[Položka] ") + ciel});
        strom([&](TOknoHladaj& w) {
            w.TreeView1->DblClickNode(uzolS(w, "Položka"));
            // Taken before the events are processed: the launch returns without a box, and the box
            // comes only when the later failure is delivered.
            hned = run.boxTexts();
            QCoreApplication::processEvents();
        });
        EXPECT_TRUE(hned.isEmpty());
        EXPECT_EQ(run.boxTexts(), QString(ciel) == "doc.pdf" ? QStringList{zaklad() + "doc.pdf  - Program sa nedá spustiť"}
                                                            : QStringList());
    }
}

TEST_F(Spustac, MissingFilesShowTheirBoxesAndStartNothing) {
    subor("film.scm", {"x"});
    subor("zly.exe", {"x"});
    run.launches().failing << zaklad() + "zly.exe";
    // In the box the target appears whole, with its arguments, although the file was looked up
    // without them. "Obsah.txt viac" counts as a text page because of the "txt" in it, and the
    // whole target is then the file name, which does not exist.
    struct Case {
        QString ciel;
        QString box;
        bool bezPrehravaca = false;
    } cases[] = {
        {"chyba.txt", "Neexistuje textový súbor"},
        {"Obsah.txt viac", "Neexistuje textový súbor"},
        {"chyba.scm", "Neexistuje ukážka .scm"},
        {"film.scm", "Neexistuje SCPLAYER", true},
        {"film.scm /x", "Neexistuje SCPLAYER", true},
        {"chyba.doc /p", zaklad() + "chyba.doc /p  - súbor neexistuje"},
        {"zly.exe -q", zaklad() + "zly.exe -q  - Program sa nedá spustiť"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ciel.toStdString());
        run.boxes().shown.clear();
        run.launches().launches.clear();
        // The player file is removed for its two rows and written again for the others, so the
        // order of rows does not matter.
        if (c.bezPrehravaca) QFile::remove(run.course.path("SCPLAYER.EXE"));
        else run.course.raw("SCPLAYER.EXE", "player");
        spusti({"[Položka] " + c.ciel}, "Položka");
        EXPECT_EQ(run.boxTexts(), QStringList{c.box});
        // Only zly.exe passes the check for existence. Its launch is tried, and so recorded,
        // before it fails; the other rows stop earlier.
        const bool pokus = c.ciel.startsWith("zly");
        EXPECT_EQ(spustene().size(), pokus ? 1u : 0u);
    }
    // Silenced keys: no box, still nothing started.
    run.course.file("CONFIG.TXT", {"0*TEXT*x", "0*NONFILE*x"});
    run.boxes().shown.clear();
    spusti({"[Položka] chyba.txt", "[Iná] chyba.doc"}, "Položka");
    spusti({"[Položka] chyba.txt", "[Iná] chyba.doc"}, "Iná");
    EXPECT_TRUE(run.boxTexts().isEmpty());
}

// The title joins the captions from the root down to the launched node, so the root alone gives
// just the day. The three launches come from a page two levels down, the root and a page selected
// for the panel button.
TEST_F(Spustac, SubPageTitleFromEveryLevelAndTheRootItself) {
    subor("pribeh.txt", {"[Úlohy] ulohy.txt"});
    subor("ulohy.txt", {"[x] x.doc"});
    subor("Obsah.txt", {"[Príbeh] pribeh.txt"});
    stav().AdresarUrovne[2] = "01._Planety";
    strom([&](TOknoHladaj& w) {
        w.TreeView1->DblClickNode(uzolS(w, "Úlohy"));
        w.TreeView1->DblClickNode(w.TreeView1->NodeAt(0));
        w.TreeView1->Select(uzolS(w, "Príbeh"));
        w.Hadanie1->Click();
        w.Button3->Click(); // "Zobraz okno" launches the selection and shows the panel again
        EXPECT_TRUE(w.Panel1->Visible());
    });
    ASSERT_EQ(spustene().size(), 3u);
    EXPECT_EQ(spustene()[0].args, (QStringList{zaklad() + "ulohy.txt", "1", "1. Planety - Príbeh - Úlohy"}));
    EXPECT_EQ(spustene()[1].args, (QStringList{zaklad() + "Obsah.txt", "1", "1. Planety"}));
    EXPECT_EQ(spustene()[2].args, (QStringList{zaklad() + "pribeh.txt", "1", "1. Planety - Príbeh"}));
}

// The files form a chain of twenty pages with captions Ú_1 to Ú_20, and the expected list holds
// the root and all twenty. Ú_19 stands at level 20, so its title is the first twenty entries.
// Underscores become blanks in the title, but the node is found by its raw caption.
TEST_F(Spustac, TitleHoldsEveryLevelOfADeepNode) {
    QStringList ocakavany{"1. Planety"};
    for (int i = 1; i <= 20; ++i) {
        subor(i == 1 ? QString("Obsah.txt") : QString("u%1.txt").arg(i), {QString("[Ú_%1] u%2.txt").arg(i).arg(i + 1)});
        ocakavany << QString("Ú %1").arg(i);
    }
    strom([&](TOknoHladaj& w) {
        Uzol* n = uzolS(w, "Ú_19");
        EXPECT_EQ(ui::TreeView::LevelOf(n), 20);
        EXPECT_EQ(w.titul(n), ocakavany.mid(0, 20).join(" - "));
    });
}

TEST_F(Spustac, TheTreeIsDisabledWhileTheSecondInstanceRuns) {
    // Services whose started program runs for two wait steps, watching the window meanwhile.
    struct Sledovane : services::RecordingServices {
        std::function<void()> pocas;
        int krokov = 0;
        bool waitFor(qint64, int, int& code) override {
            code = 0;
            if (pocas) pocas();
            // False for the first two calls and true for the third, so the wait loop runs three
            // times and the window is seen three times.
            return ++krokov > 2;
        }
    };
    auto vlastne = std::make_unique<Sledovane>();
    // The services are handed over in the next step, so this plain pointer is the way left to set
    // the callback. It is valid only until they are replaced at the end.
    Sledovane* sl = vlastne.get();
    auto stare = services::install(std::move(vlastne));
    subor("Obsah.txt", {"[Príbeh] pribeh.txt"});
    subor("pribeh.txt", {});
    std::vector<bool> povolene;
    strom([&](TOknoHladaj& w) {
        // Set here because the callback needs the window, which exists only inside the step.
        sl->pocas = [&] { povolene.push_back(w.window()->isEnabled()); };
        w.TreeView1->DblClickNode(uzolS(w, "Príbeh"));
        EXPECT_TRUE(w.window()->isEnabled());
    });
    EXPECT_EQ(povolene, (std::vector<bool>{false, false, false}));
    // Puts the earlier recording services back before the ShellRun is torn down.
    services::install(std::move(stare));
}

// A failed start must leave the windows enabled, and they must be enabled before the box appears,
// since a box over disabled windows could not be answered.
TEST_F(Spustac, ASecondInstanceThatCannotStartIsReportedAndTheTreeWorksOn) {
    // The program's own executable, not a file of the program folder.
    EXPECT_EQ(ProgramInstancie(), QCoreApplication::applicationFilePath());
    run.launches().failing << ProgramInstancie();
    subor("Obsah.txt", {"[Príbeh] pribeh.txt"});
    subor("pribeh.txt", {});
    std::vector<bool> pocasBoxu;
    strom([&](TOknoHladaj& w) {
        // The box comes up over windows that take input: it can be answered.
        run.boxes().onShow = [&](const test::ShownBox&) { pocasBoxu.push_back(w.window()->isEnabled()); };
        w.TreeView1->DblClickNode(uzolS(w, "Príbeh"));
        EXPECT_TRUE(w.window()->isEnabled());
    });
    // The callback refers to the tree window, which is gone by now.
    run.boxes().onShow = nullptr;
    EXPECT_EQ(run.boxTexts(), QStringList{"The program " + ProgramInstancie() + " was not executed"});
    EXPECT_EQ(pocasBoxu, std::vector<bool>{true});
}

// A gate belongs to a page caption and covers everything below it: "Plán" and "Film" have plain
// captions, but the pages above them ask for the teacher's and the pupil's password. A refused
// gate starts nothing.
TEST_F(Spustac, GatesOfTheNodeAndEveryPageAboveIt) {
    subor("Obsah.txt", {"[Vyučujúci] ucitel.txt", "[Ukážka riešenia úlohy 1] ries.txt"});
    subor("ucitel.txt", {"[Plán] plan.doc"});
    subor("ries.txt", {"[Film] f.doc"});
    subor("plan.doc", {"x"});
    subor("f.doc", {"x"});
    strom([&](TOknoHladaj& w) {
        run.onModal([](ui::Form& heslo) {
            EXPECT_EQ(heslo.className(), "TOknoHeslo");
            heslo.need<ui::Button>("Button2")->Click();
        });
        w.TreeView1->DblClickNode(uzolS(w, "Plán"));
        EXPECT_TRUE(spustene().empty());
        // Logged in: the next launch asks nothing.
        stav().UcitelPrihlaseny = true;
        w.TreeView1->DblClickNode(uzolS(w, "Plán"));
        EXPECT_EQ(spustene().size(), 1u);
        run.onModal([](ui::Form& heslo) {
            EXPECT_EQ(heslo.className(), "TOknoHesloZ");
            heslo.need<ui::Button>("Button2")->Click();
        });
        w.TreeView1->DblClickNode(uzolS(w, "Film"));
        EXPECT_EQ(spustene().size(), 1u);
        stav().ZiakPovoleny = true;
        w.TreeView1->DblClickNode(uzolS(w, "Film"));
        EXPECT_EQ(spustene().size(), 2u);
    });
}

// A real second process: a stand-in that writes the arguments it received, one a line,
// started for a course whose path holds blanks.
TEST_F(Spustac, ARealSecondProcessGetsThePathWholeWithBlanks) {
    QTemporaryDir tmp;
    const QString kurz = tmp.path() + "/Kurz s medzerami/";
    const QString den = kurz + "01._Slnečná sústava/";
    QDir().mkpath(den);
    test::writeCp1250(den + "Obsah.txt", {"[Príbeh o Slnku] pribeh.txt"});
    test::writeCp1250(den + "pribeh.txt", {"<Text>"});
    const QString zaznam = tmp.path() + "/argumenty";
    const QString nahrada = tmp.path() + "/nahrada";
    // The script writes its working folder first, replacing the file, then appends its arguments
    // one a line. An argument split at a blank would show up as two lines.
    test::writeRaw(nahrada, QStringLiteral("#!/bin/sh\npwd > '%1'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n")
                                .arg(zaznam)
                                .toUtf8());
    QFile::setPermissions(nahrada, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Real services take the place of the recording ones, so a process is truly started and waited
    // for.
    auto stare = services::install(services::makeReal());
    NastavProgramInstancie(nahrada);
    stav().AdresarProgramu = kurz;
    stav().AdresarUrovne[2] = "01._Slnečná sústava";
    stav().CisloDna = 1;
    run.onModal([&](ui::Form& f) {
        auto& w = static_cast<TOknoHladaj&>(f);
        w.TreeView1->DblClickNode(uzolS(w, "Príbeh o Slnku"));
        w.Button1->Click();
    });
    TOknoHladaj::vytvor()->ShowModal();
    NastavProgramInstancie(QString());
    services::install(std::move(stare));
    QFile f(zaznam);
    // The output can be read here only because the launch waits for the process to end before the
    // window closes.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList riadky = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // pwd may report the temporary folder with its symbolic links resolved, so the expected folder
    // is brought to the same form.
    EXPECT_EQ(riadky, (QStringList{QDir(kurz).canonicalPath(), den + "pribeh.txt", "1", "1. Slnečná sústava - Príbeh o Slnku"}));
}

// While the search instance runs (a real stand-in process that notes its start and end), the
// close boxes of the tree window and of the windows below it are refused and the tree takes no
// mouse input; so the pupil cannot close the tree, open it again and start a second instance
// beside the first. Everything works again once it has ended.
TEST_F(Spustac, NothingClosesOrTakesInputWhileTheSearchInstanceRunsSoOnlyOneRuns) {
    QTemporaryDir tmp;
    const QString zaznam = tmp.path() + "/beh";
    const QString nahrada = tmp.path() + "/nahrada";
    // The start and end marks are appended, so two runs at once would mix their lines. The 0.6
    // seconds leave room for the pupil's timer, which fires after 200 milliseconds.
    test::writeRaw(nahrada, QStringLiteral("#!/bin/sh\necho start >> '%1'\nsleep 0.6\necho end >> '%1'\n").arg(zaznam).toUtf8());
    QFile::setPermissions(nahrada, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    subor("Obsah.txt", {"[Príbeh] pribeh.txt"});
    subor("pribeh.txt", {"<Príbeh>"});
    auto stare = services::install(services::makeReal());
    NastavProgramInstancie(nahrada);
    // The main window, and over it a modal window below the tree, as the page that opened it.
    static const ui::HandlerRegistry ziadne;
    ui::Form hlavne(QStringLiteral("TDolu"), ziadne);
    ui::app().showMain(hlavne);
    auto dolu = std::make_unique<ui::Form>(QStringLiteral("TDolu"), ziadne);
    dolu->setWidth(300);
    dolu->setHeight(200);
    // Inside this test the name hides the program's own Stav. It keeps what was seen while the
    // process ran, to be checked after all windows are closed.
    struct Stav {
        bool strom = false, okno = false, stromVypnuty = false, oknoVypnute = false;
    } pocas;
    bool spatPovolene = false;
    QTimer ziak; // the pupil, acting while the search instance runs
    ziak.setSingleShot(true);
    run.onModal([&](ui::Form&) {
        // Modal windows nest: the outer callback runs in the lower window and opens the tree, the
        // inner one runs in the tree.
        run.onModal([&](ui::Form& f) {
            auto& w = static_cast<TOknoHladaj&>(f);
            QObject::connect(&ziak, &QTimer::timeout, [&] {
                // The close boxes (or Alt+F4) of the tree window and of the window below it.
                QCloseEvent zavri1, zavri2;
                // Sends the close event straight to the windows, so a refusal must come from the
                // program and not from input being blocked.
                QCoreApplication::sendEvent(w.window(), &zavri1);
                QCoreApplication::sendEvent(dolu->window(), &zavri2);
                // A double-click on the node again.
                auto* strom = static_cast<QTreeWidget*>(w.TreeView1->widget());
                const QRect r = strom->visualItemRect(strom->currentItem());
                QTest::mouseDClick(strom->viewport(), Qt::LeftButton, {}, r.center());
                pocas = {w.Visible(), dolu->Visible(), !w.window()->isEnabled(), !dolu->window()->isEnabled()};
                // Runs only if the tree did close. It then starts a second instance, which would
                // show in the log as a second "start" line.
                if (!w.Visible()) {
                    // The tree is gone: the pupil opens it again and starts the page once more.
                    run.onModal([&](ui::Form& f2) {
                        auto& w2 = static_cast<TOknoHladaj&>(f2);
                        w2.TreeView1->DblClickNode(uzolS(w2, "Príbeh"));
                        w2.Close();
                    });
                    TOknoHladaj::vytvor()->ShowModal();
                }
            });
            // Started before the double-click, because that call returns only when the process has
            // ended. The timer fires within its waiting loop, so events must be handled there.
            ziak.start(200);
            w.TreeView1->DblClickNode(uzolS(w, "Príbeh"));
            // Read right after the launch returns: both windows must take input again, not just
            // the tree.
            spatPovolene = w.window()->isEnabled() && dolu->window()->isEnabled();
            w.userClose(); // the close box works again
            EXPECT_FALSE(w.Visible());
        });
        TOknoHladaj::vytvor()->ShowModal();
        EXPECT_TRUE(dolu->Visible());
        dolu->Close();
    });
    dolu->ShowModal();
    NastavProgramInstancie(QString());
    services::install(std::move(stare));
    EXPECT_TRUE(pocas.strom) << "the tree window closed under the running search instance";
    EXPECT_TRUE(pocas.okno) << "the window below closed under the running search instance";
    EXPECT_TRUE(pocas.stromVypnuty);
    EXPECT_TRUE(pocas.oknoVypnute);
    EXPECT_TRUE(spatPovolene) << "after the run the windows take input again";
    // Compares the whole log: exactly one start followed by one end.
    EXPECT_EQ(QString::fromLatin1(test::readRaw(zaznam)), "start\nend\n") << "one search instance at a time";
}

// ---- The opener in the page window --------------------------------------------------------

TEST(StromOtvarac, EveryUseOnALessonPageBuildsANewWindowAndLevelOneOpensNothing) {
    ShellRun run;
    // Silences the start-up boxes for these keys, so that the check for new boxes at the end sees
    // only what the opener does.
    run.course.file("CONFIG.TXT", {"0*IP*x", "0*IP NONE*x"});
    run.course.file(kDen + "/Obsah.txt", {"[A] a.doc"});
    TForm1& f = run.start();
    ui::app().showMain(f);
    // No modal callback is queued at this point: at level one the button must not open a window.
    f.Hadaj1->Click(); // the home page: nothing
    std::vector<ui::Form*> okna;
    run.onModal([&](ui::Form&) {
        TForm1* den = stav().OknoUrovne[2];
        for (int i = 0; i < 2; ++i) {
            run.onModal([&](ui::Form& w) {
                // The pointers are only counted; the windows are closed and must not be used
                // later.
                okna.push_back(&w);
                EXPECT_EQ(w.className(), "TOknoHladaj");
                EXPECT_EQ(static_cast<TOknoHladaj&>(w).TreeView1->Count(), 2);
                w.Close();
            });
            den->Hadaj1->Click();
        }
        // The day window is modal, so the click on the day button returns only after this closes
        // it.
        den->SpeedButton1->Click();
    });
    stav().TlacidlaDni.back()->Click();
    EXPECT_EQ(okna.size(), 2u);
    EXPECT_TRUE(run.newBoxes().isEmpty()) << run.newBoxes().join(" | ").toStdString();
}

// An instance started by the tree does not open a tree of its own; it offers to end itself. The
// question appears though its keys carry the 0 that silences other boxes.
TEST(StromOtvarac, ASearchInstanceOnlyOffersToCloseItselfAlways) {
    for (const ui::Answer odpoved : {ui::Answer::No, ui::Answer::Yes}) {
        // A new run for each answer, as the first leaves its own boxes and state behind.
        ShellRun run;
        run.course.file("CONFIG.TXT", {"0*IP*x", "0*IP NONE*x", "0*BLOCKED TREE1*Nedá sa.", "0*BLOCKED TREE2*Zavrieť?"});
        run.course.file(kDen + "/pribeh.txt", {"<Príbeh>", "[A] a.doc"});
        // The same three arguments that the launcher passes: the page's path, the day number and
        // the title.
        TForm1& f = run.start({run.course.path(kDen + "/pribeh.txt"), "1", "1. Planety - Príbeh"});
        EXPECT_EQ(f.Label1->Caption(), " 1. Planety - Príbeh");
        run.answer(odpoved);
        f.Hadaj1->Click();
        // One box made of both texts, joined by a carriage return.
        EXPECT_EQ(run.newBoxes(), QStringList{"Nedá sa.\rZavrieť?"});
        EXPECT_EQ(ui::app().terminated(), odpoved == ui::Answer::Yes);
        EXPECT_EQ(run.modalsShown(), 0);
        // Ended without the exit routine: the instance's snapshot stays.
        EXPECT_TRUE(QFile::exists(run.work("tempP.dfm")));
    }
}

} // namespace

namespace {


// The bundled course: every day's tree is whole, and only day 3's deliberately missing
// page is reported.
TEST(StromUkazkovyKurz, OnlyTheDeliberatelyMissingPageIsReported) {
    ShellRun run;
    run.sampleCourse();
    Stav& s = stav();
    s.AdresarProgramu = run.course.root();
    s.Uroven = 2;
    s.SuborObsahu = "Obsah.txt";
    // The integrity check then opens no password window, which would have no callback to answer
    // it.
    s.UcitelPrihlaseny = true;
    for (const QString& den : {QString("01._Uvod"), QString("02._Planety"), QString("03._Hviezdy")}) {
        SCOPED_TRACE(den.toStdString());
        s.AdresarUrovne[2] = den;
        run.onModal([&](ui::Form& f) {
            auto& w = static_cast<TOknoHladaj&>(f);
            // Guards the report check: a tree that was not built would have little to report and
            // could pass unnoticed.
            EXPECT_GE(w.TreeView1->Count(), 8);
            w.Hadanieintegrity1->Click();
            QStringList ocakavane{den, ""};
            // The caption path and the file of the one expected gap; on the other two days the
            // report has only the folder and the empty line.
            if (den == u"03._Hviezdy") ocakavane << "Súhvezdia - Mapa oblohy -  Mapa.txt";
            EXPECT_EQ(w.Memo1->Lines(), ocakavane);
            w.Close();
        });
        TOknoHladaj::vytvor()->ShowModal();
    }
    // The missing page belongs to the report only: building the tree shows no box for it.
    EXPECT_TRUE(run.boxTexts().isEmpty()) << run.boxTexts().join(" | ").toStdString();
}

} // namespace
