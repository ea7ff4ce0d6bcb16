// The page text pane: starting and ending editing, saving the text into the content file
// and its formatted companion (byte for byte), dropping changes, the save offer of each
// caller, the font of the selection, the lesson editor from the page, and the failures.
#include "platform/rtf/Rtf.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Application.h"
#include "tests/shell/ShellHarness.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace tarnok;
using test::ShellRun;

namespace {

const QString kDen = QStringLiteral("01._Uvod");
// The day button's caption has two leading blanks that the page title lacks. Buttons are looked up
// by exact comparison, so the blanks belong to the constant.
const QString kTlacidloDna = QStringLiteral("  1. Uvod");

// No check for null: call it only while the window of that level exists, which in these tests
// means inside a modal handler.
TForm1& okno(int uroven) { return *stav().OknoUrovne[uroven]; }

// Paragraphs of an RTF file as plain lines (none for an empty text).
QStringList odseky(const QByteArray& rtfData) {
    QTextDocument doc;
    rtf::read(rtfData, doc);
    QStringList out;
    // Even an empty QTextDocument has one block. Without this exit an empty companion would yield
    // one empty line and would not compare equal to an empty pane.
    if (doc.isEmpty()) return out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) out.append(b.text());
    return out;
}

QStringList riadkyOd(int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QStringLiteral("Riadok č. %1 textu stránky").arg(i);
    return l;
}

// A mouse button pressed over the pane, as the user's hand does it.
void stlac(RichEdit* pane, Qt::MouseButton b) {
    // QTextEdit gets its mouse events through the viewport, so an event sent to the edit itself
    // would take another path.
    QWidget* vp = pane->edit()->viewport();
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(4, 4), vp->mapToGlobal(QPointF(4, 4)), b, b, Qt::NoModifier);
    // sendEvent() delivers at once. When it returns, a font dialog opened by the press has already
    // been answered and its result applied.
    QApplication::sendEvent(vp, &e);
}

// Formatting of the character at `pos` of the pane.
QTextCharFormat formatZnaku(const RichEdit* pane, int pos) {
    QTextCursor c(pane->document());
    // charFormat() describes the character before the cursor, hence the step by one: for the
    // character at 2 the cursor stands at 3.
    c.setPosition(pos + 1);
    return c.charFormat();
}

// Makes a file unwritable for this process: without write permission, or, for root, who
// writes past permission bits, with the immutable flag. False when neither can be done.
class BezZapisu {
public:
    explicit BezZapisu(const QString& path) : path_(path) {
        if (::geteuid() != 0) QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        else imutabilny(true);
        // The result is measured instead of trusting the calls above, since a file system may
        // refuse the flag. Tests skip themselves when this is false.
        ok_ = ::access(QFile::encodeName(path).constData(), W_OK) != 0;
    }
    // The lock has to be gone before the course folder is removed, as an immutable file cannot be
    // deleted. A test may have called zrus() already, and a second call changes nothing.
    ~BezZapisu() { zrus(); }
    bool ok() const { return ok_; }
    void zrus() {
        // The earlier permissions are not remembered. The file ends up readable and writable for
        // its owner and readable for the group.
        if (::geteuid() != 0) QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        else imutabilny(false);
    }

private:
    void imutabilny(bool on) {
        // Reading is enough for changing the flags, and it has to be: once the flag is set,
        // opening the file for writing fails.
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        int flags = 0;
        // The flags are read first so that only the one bit changes and the file keeps its others.
        // A failure is silent here and shows up through ok().
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    QString path_;
    bool ok_ = false;
};

// One run on a course with day 1, the teacher logged in.
class Strana {
public:
    // Only the folder is created. The content file is left to the test, which has to write it
    // before otvor().
    Strana() {
        run.course.dir(kDen);
        stav().UcitelPrihlaseny = true;
    }
    QString cesta(const QString& name) const { return run.course.path(kDen + u'/' + name); }
    // Content files are stored in code page 1250, so expected bytes have to be built the same way
    // and not from UTF-8.
    void subor(const QString& name, const QStringList& lines) const { test::writeCp1250(cesta(name), lines); }
    void rtf(const QString& name, const QStringList& paragraphs) const {
        test::writeRaw(cesta(name), rtf::fromPlainLines(paragraphs));
    }
    QByteArray bajty(const QString& name) const { return test::readRaw(cesta(name)); }
    bool je(const QString& name) const { return QFileInfo::exists(cesta(name)); }
    QStringList vPriecinku() const {
        // Hidden and system files are listed too, so that a forgotten temporary file shows under
        // whatever name. The fixed order allows comparing the whole list.
        return QDir(run.course.path(kDen)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // Opens day 1's page; `krok` acts on its window, which is closed afterwards unless
    // `krok` closed it.
    void otvor(const std::function<void(TForm1&)>& krok) {
        // The order matters: start the program, set the flag again for the running program, show
        // the main window, register the handler, and click last, because the click returns only
        // when the page is closed.
        TForm1& f = run.start();
        stav().UcitelPrihlaseny = true;
        ui::app().showMain(f);
        run.onModal([&](ui::Form& w) {
            krok(okno(2));
            // `krok` may have left through the back button. A page still open has to be closed
            // here or the click below would not return.
            if (w.Visible()) w.Close();
        });
        for (Button* b : stav().TlacidlaDni)
            if (b && b->Caption() == kTlacidloDna) b->Click();
    }
    // Opens the sub-page behind day 1's picture button `popis` the same way.
    void otvorPodstranku(const QString& popis, const std::function<void(TForm1&)>& krok) {
        otvor([&](TForm1& w2) {
            // Registered while the day page is open, so it takes the next modal window, the
            // sub-page, and not the day page itself.
            run.onModal([&](ui::Form& w) {
                krok(okno(3));
                if (w.Visible()) w.Close();
            });
            // Buttons are found by their hint, because a long caption is cut on the button while
            // the hint keeps it whole.
            for (Button* b : stav().TlacidlaUrovne[2])
                if (b && b->Hint() == popis) b->Click();
            (void)w2;
        });
    }

    ShellRun run;
};

// One menu item does both: the first click starts editing and reloads the pane, the next one
// saves. Calls therefore come in pairs, and a pair without changes is a reload followed by a save.
void upravuj(TForm1& w) { w.Editciatextu2->Click(); }
// Replaces the whole text from code, which works on a read-only pane too. Tests use that to tell a
// reload from text that merely stayed.
void napis(TForm1& w, const QStringList& lines) { w.Memo1->setLines(lines); }

// The pane after a save: viewing, the menu set for starting again.
void ocakavajZobrazenie(TForm1& w, bool poPonuke = false) {
    // `poPonuke` is true when the save came from the save question and not from the menu item.
    EXPECT_TRUE(w.Memo1->ReadOnly());
    EXPECT_EQ(w.Editciatextu2->Caption(), "Editácia textu");
    // A save through the offer leaves the item and the hint as editing had them.
    EXPECT_EQ(w.Ignorovazmeny1->Visible(), poPonuke);
    EXPECT_EQ(w.Memo1->ShowHint(), poPonuke);
}

// Expects the built-in menu caption, so it does not fit a test that configures another one.
void ocakavajEditaciu(TForm1& w) {
    EXPECT_FALSE(w.Memo1->ReadOnly());
    EXPECT_EQ(w.Editciatextu2->Caption(), "Uloženie textu");
    EXPECT_TRUE(w.Ignorovazmeny1->Visible());
    EXPECT_TRUE(w.Memo1->ShowHint());
    EXPECT_EQ(w.Memo1->Hint(), "Vyznačte text a pravým tlačidlom myši sa dostanete do nastavenia formátu písma");
}

} // namespace

// ---- Saving -------------------------------------------------------------------------------

TEST(PageTextSave, TheBlocksBecomeOneBlockOfThePaneTextWhereTheFirstStood) {
    // A save drops the blocks and writes the pane between "<" and ">" on lines of their own. For
    // "uvod.bmp", a block, two buttons, a second block and a third button, the new block lands
    // right after "uvod.bmp" and the buttons keep their order. A block that is never closed
    // reaches to the end of the file, so "[B] b.txt" behind it goes with it.
    struct Case {
        const char* name;
        QStringList file;
        QStringList pane;
        QStringList expected;
    } cases[] = {
        {"no block: appended at the end",
         {"[Slnko] Slnko.txt", "//http://slnko.sk", "obraz.bmp"},
         {"Nový text", "druhý riadok"},
         {"[Slnko] Slnko.txt", "//http://slnko.sk", "obraz.bmp", "<", "Nový text", "druhý riadok", ">"}},
        {"empty pane: every block removed",
         {"uvod.bmp", "<Prvý", "blok>", "[A] a.txt", "<Druhý>", "//http://a.sk"},
         {},
         {"uvod.bmp", "[A] a.txt", "//http://a.sk"}},
        {"block, buttons, second block, buttons",
         {"uvod.bmp", "<Prvý", "blok>", "[A] a.txt", "[B] b.txt", "<Druhý", "blok>", "[C] c.txt", "//http://c.sk"},
         {"Jeden blok"},
         {"uvod.bmp", "<", "Jeden blok", ">", "[A] a.txt", "[B] b.txt", "[C] c.txt", "//http://c.sk"}},
        {"a block on one line",
         {"<Celý blok v riadku>", "[A] a.txt", "//http://a.sk"},
         {"Iný"},
         {"<", "Iný", ">", "[A] a.txt", "//http://a.sk"}},
        {"a line beginning with \">\" ends the block",
         {"<Začiatok", "stred", ">koniec bez zátvorky", "ostáva vonku", "[A] a.txt"},
         {"Iný"},
         {"<", "Iný", ">", "ostáva vonku", "[A] a.txt"}},
        {"lone \"<\" and \">\" lines",
         {"[A] a.txt", "<", "text", ">", "[B] b.txt"},
         {"Iný"},
         {"[A] a.txt", "<", "Iný", ">", "[B] b.txt"}},
        {"a block open to the end of the file",
         {"[A] a.txt", "<Bez konca", "[B] b.txt"},
         {"Iný"},
         {"[A] a.txt", "<", "Iný", ">"}},
        {"empty lines of the pane are kept",
         {"<Text>"},
         {"", "stred", ""},
         {"<", "", "stred", "", ">"}},
        {"a 300-line pane", {"<Krátky>", "[A] a.txt"}, riadkyOd(300), QStringList{"<"} + riadkyOd(300) + QStringList{">", "[A] a.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new course for each case, otherwise the companion written by one case would be read by
        // the next.
        Strana s;
        s.subor("Obsah.txt", c.file);
        s.otvor([&](TForm1& w) {
            upravuj(w);
            ocakavajEditaciu(w);
            napis(w, c.pane);
            upravuj(w);
            ocakavajZobrazenie(w);
            EXPECT_EQ(w.Memo1->Lines(), c.pane) << "the text stays in the pane";
        });
        // Compared as bytes, so line ends and encoding are covered as well as the text.
        EXPECT_EQ(s.bajty("Obsah.txt"), text::joinLines(c.expected));
        ASSERT_TRUE(s.je("Obsah.rtf")) << "the companion is written, also where there was none";
        // The companion holds the pane's lines only. The block marks belong to the content file.
        EXPECT_EQ(odseky(s.bajty("Obsah.rtf")), c.pane);
        EXPECT_EQ(s.vPriecinku(), QStringList({"Obsah.rtf", "Obsah.txt"})) << "no temporary file stays";
    }
}

TEST(PageTextSave, LinesThatWouldEndTheBlockEarlyGetABlankAndSavesStayStable) {
    // A blank goes before a leading ">", after a trailing ">", and before a leading "<" on any
    // line but the first. The first line may start with "<" because it follows the lone opening
    // mark. A ">" in the middle, as in "<b>tučné", ends nothing and gets no blank of its own.
    struct Case {
        const char* name;
        QStringList pane;
        QStringList written; // the content file
        QStringList reread;  // the pane filled from the content file's block
    } cases[] = {
        {"first or last character \">\"",
         {">šípka na začiatku", "Slnko ->"},
         {"<", " >šípka na začiatku", "Slnko -> ", ">", "[A] a.txt"},
         {" >šípka na začiatku", "Slnko -> "}},
        {"a later line beginning with \"<\" would lose it",
         {"<prvý", "<b>tučné", "<", "koniec"},
         {"<", "<prvý", " <b>tučné", " <", "koniec", ">", "[A] a.txt"},
         {"<prvý", " <b>tučné", " <", "koniec"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Strana s;
        s.subor("Obsah.txt", {"<Text>", "[A] a.txt"});
        s.otvor([&](TForm1& w) {
            upravuj(w);
            napis(w, c.pane);
            upravuj(w);
            EXPECT_EQ(s.bajty("Obsah.txt"), text::joinLines(c.written));
            EXPECT_EQ(odseky(s.bajty("Obsah.rtf")), c.pane) << "the companion keeps the lines as typed";
            // Again without the companion: the text comes back from the content file's block.
            QFile::remove(s.cesta("Obsah.rtf"));
            // With the companion gone the pane is filled from the block, so the added blanks are
            // now part of its text. The save after it has to find nothing left to protect.
            upravuj(w);
            EXPECT_EQ(w.Memo1->Lines(), c.reread);
            upravuj(w);
            EXPECT_EQ(s.bajty("Obsah.txt"), text::joinLines(c.written)) << "nothing piles up";
        });
    }
}

TEST(PageTextSave, PastedCtrlZSavedTwiceLeavesTheRestOfThePage) {
    // 0x1a is the old DOS end-of-file mark. Were it written into the block, a reader that honours
    // it would stop there, and the next save would lose the button and link lines below. It is
    // therefore dropped, while the text on both sides of it stays.
    Strana s;
    s.subor("Obsah.txt", {"uvod.bmp", "<Slnko svieti.>", "[Slnko] Slnko.txt", "//http://slnko.sk", "[Mesiac] Mesiac.txt"});
    const QStringList ocakavany{"uvod.bmp", "<", "Slnko svieti. vložené z DOS", ">", "[Slnko] Slnko.txt",
                                "//http://slnko.sk", "[Mesiac] Mesiac.txt"};
    s.otvor([&](TForm1& w) {
        upravuj(w);
        QTextEdit* e = w.Memo1->edit();
        // Inserted through the edit widget and not with setLines(), so that the character really
        // arrives in the pane's document the way a paste brings it.
        e->moveCursor(QTextCursor::End);
        e->insertPlainText(QStringLiteral(" vložené\x1a z DOS")); // as a paste puts it
        upravuj(w);
        EXPECT_EQ(s.bajty("Obsah.txt"), text::joinLines(ocakavany));
        // Start and save without a change: the pane is read back from the companion written a
        // moment ago.
        upravuj(w);
        upravuj(w);
        EXPECT_EQ(s.bajty("Obsah.txt"), text::joinLines(ocakavany)) << "the second save";
        // The third round has to read the content file itself, where a mark left behind would do
        // its harm.
        QFile::remove(s.cesta("Obsah.rtf"));
        upravuj(w);
        upravuj(w);
        EXPECT_EQ(s.bajty("Obsah.txt"), text::joinLines(ocakavany)) << "saved again from the block";
    });
}

TEST(PageTextSave, SavedTextIsThereAfterGoingBackAndInAgain) {
    Strana s;
    s.subor("Obsah.txt", {"<Starý text>", "[A] a.txt"});
    s.otvor([&](TForm1& w) {
        upravuj(w);
        napis(w, {"Nový text stránky", "s dvoma riadkami"});
        upravuj(w);
        w.SpeedButton1->Click();
    });
    // The same run goes on without a new start. The second click builds the page anew from the
    // files, so the text can only come from the save.
    s.run.onModal([&](ui::Form& w) {
        EXPECT_EQ(okno(2).Memo1->Lines(), QStringList({"Nový text stránky", "s dvoma riadkami"}));
        EXPECT_TRUE(okno(2).Memo1->ReadOnly());
        w.Close();
    });
    for (Button* b : stav().TlacidlaDni)
        if (b && b->Caption() == kTlacidloDna) b->Click();
}

TEST(PageTextSave, TextWithoutASizeOfItsOwnIsStoredInTheCoursesSizeOnASmallScreen) {
    // At 1024 pixels three buttons show the text smaller; the stored text must not keep that.
    ShellRun run(1024, 768);
    // Built by hand because Strana uses the default screen, and the smaller text needs a width of
    // 1024.
    run.course.dir(kDen);
    test::writeCp1250(run.course.path(kDen + "/Obsah.txt"), {"<Text>", "[A] a.txt", "[B] b.txt", "[C] c.txt"});
    TForm1& f = run.start();
    stav().UcitelPrihlaseny = true;
    ui::app().showMain(f);
    run.onModal([&](ui::Form& w) {
        TForm1& p = okno(2);
        // Three buttons would bring 10 down to 4, and the limit stops it at 8. The saved companion
        // has to say 10 all the same, or the text would be small on a large screen too.
        EXPECT_LT(p.Memo1->font().Size(), 10) << "shown smaller";
        upravuj(p);
        napis(p, {"Nový text"});
        upravuj(p);
        w.Close();
    });
    test::dayButton(kTlacidloDna)->Click();
    QTextDocument ulozeny;
    rtf::read(test::readRaw(run.course.path(kDen + "/Obsah.rtf")), ulozeny);
    EXPECT_EQ(ulozeny.toPlainText(), "Nový text");
    EXPECT_DOUBLE_EQ(QTextCursor(ulozeny.begin()).charFormat().font().pointSizeF(), 10.0);
}

// ---- Starting editing, dropping changes ----------------------------------------------------

TEST(PageTextEditing, StartingReloadsThePaneAndSetsMenuHintAndFocus) {
    Strana s;
    // The blanks around the configured caption are cut off, as the comparison below expects
    // "Uložiť text" without them.
    s.run.course.file("CONFIG.TXT", {"1*MENU SAVE MEMO*   Uložiť text "});
    s.subor("Obsah.txt", {"<Text bloku>"});
    s.rtf("Obsah.rtf", {"Formátovaný text"});
    s.otvor([&](TForm1& w) {
        EXPECT_TRUE(w.Memo1->ReadOnly());
        EXPECT_FALSE(w.Memo1->ShowHint());
        EXPECT_FALSE(w.Ignorovazmeny1->Visible());
        // Makes the pane differ from both files. The block says "Text bloku" and the companion
        // something else, so the final check shows where the text was read from.
        napis(w, {"pane changed behind the page's back"});
        upravuj(w);
        EXPECT_FALSE(w.Memo1->ReadOnly());
        EXPECT_EQ(w.Editciatextu2->Caption(), "Uložiť text");
        EXPECT_TRUE(w.Ignorovazmeny1->Visible());
        EXPECT_TRUE(w.Memo1->ShowHint());
        EXPECT_TRUE(w.Memo1->Focused());
        EXPECT_EQ(w.Memo1->Lines(), QStringList({"Formátovaný text"})) << "reloaded from the companion";
    });
}

TEST(PageTextEditing, APageWithoutTextShowsTheEmptyPane) {
    Strana s;
    s.subor("Obsah.txt", {"[A] a.txt"});
    s.otvor([&](TForm1& w) {
        EXPECT_FALSE(w.Memo1->Visible());
        // Remembered while the pane is hidden: its place is settled by the page building, and
        // starting to edit only shows it.
        const int top = w.Memo1->Top();
        upravuj(w);
        EXPECT_TRUE(w.Memo1->Visible());
        EXPECT_EQ(w.Memo1->Top(), top) << "where the page building placed it";
        EXPECT_TRUE(w.Memo1->Lines().isEmpty());
    });
}

TEST(PageTextEditing, TheTeacherGateGuardsIt) {
    Strana s;
    s.subor("Obsah.txt", {"<Text>"});
    s.otvor([&](TForm1& w) {
        // Changed only after the page is open, so that opening it is not stopped by the gate and
        // the menu item alone is tested.
        stav().UcitelPrihlaseny = false;
        stav().ChranitHeslom = true;
        s.run.onModal([](ui::Form& heslo) {
            EXPECT_EQ(heslo.className(), "TOknoHeslo");
            heslo.Close(); // refused
        });
        upravuj(w);
        EXPECT_TRUE(w.Memo1->ReadOnly());
        // The day page is the first modal window and the password window the second. After
        // protection is switched off the count stays at 2, which proves that editing started
        // without asking.
        EXPECT_EQ(s.run.modalsShown(), 2);
        stav().ChranitHeslom = false; // not protected: no window
        upravuj(w);
        EXPECT_FALSE(w.Memo1->ReadOnly());
        EXPECT_EQ(s.run.modalsShown(), 2);
    });
    // A refused password is silent: editing just does not start.
    EXPECT_TRUE(s.run.newBoxes().isEmpty());
}

TEST(PageTextEditing, IgnoringChangesReloadsAndWritesNothing) {
    Strana s;
    s.subor("Obsah.txt", {"<Pôvodný text>", "[A] a.txt"});
    // The original has its block on one line. A save would put the marks on lines of their own
    // even for the same text, so equal bytes prove that nothing was written.
    const QByteArray pred = s.bajty("Obsah.txt");
    s.otvor([&](TForm1& w) {
        upravuj(w);
        napis(w, {"zahodiť"});
        w.Ignorovazmeny1->Click();
        ocakavajZobrazenie(w);
        EXPECT_EQ(w.Memo1->Lines(), QStringList({"Pôvodný text"}));
    });
    EXPECT_EQ(s.bajty("Obsah.txt"), pred);
    // A companion appears with the first save, so its absence is a second proof.
    EXPECT_FALSE(s.je("Obsah.rtf"));
}

TEST(PageTextEditing, IgnoringChangesAfterASaveThroughTheOfferBringsTheSavedText) {
    Strana s;
    s.subor("Obsah.txt", {"<Pôvodný text>"});
    s.otvor([&](TForm1& w) {
        upravuj(w);
        napis(w, {"Uložené cez ponuku"});
        // Answers are used up in the order of the questions and have to be queued before the
        // click: first the save, then the end of the program.
        s.run.answerYes(); // save
        s.run.answerNo();  // do not end the program
        w.SpeedButton2->Click();
        ocakavajZobrazenie(w, true);
        const QByteArray ulozene = s.bajty("Obsah.txt");
        // The pane is in viewing again, but the item for dropping changes is still visible after
        // this kind of save. Using it has to bring the newly saved text, not the one the page was
        // opened with.
        napis(w, {"niečo iné"});
        w.Ignorovazmeny1->Click();
        ocakavajZobrazenie(w);
        EXPECT_EQ(w.Memo1->Lines(), QStringList({"Uložené cez ponuku"}));
        EXPECT_EQ(s.bajty("Obsah.txt"), ulozene);
    });
}

TEST(PageTextEditing, FormattingAtTheCaretIsDroppedWithTheChangesAndNeverSaved) {
    // The page's files as a save writes them; with and without the companion, which the
    // reload then reads instead of the content file's block.
    for (bool spolocnik : {true, false}) {
        SCOPED_TRACE(spolocnik ? "reloaded from the companion" : "reloaded from the block");
        Strana s;
        s.subor("Obsah.txt", {"<Slnko svieti>", "[A] a.txt"});
        // Stands in for the font dialog: it changes size and weight and returns true, which counts
        // as OK.
        ui::FontDialog::setChooser([](ui::FontSpec& f) {
            f.setSize(20);
            f.Bold = true;
            return true;
        });
        // The chooser is shared by the whole process. The guard resets it when the loop body ends,
        // so it cannot leak into the next round or another test.
        auto koniec = qScopeGuard([] { ui::FontDialog::setChooser(nullptr); });
        QByteArray obsah, rtfSubor;
        s.otvor([&](TForm1& w) {
            // One start and save without a change brings the files into the form a save produces.
            // Without it the comparison at the end would fail on the rewritten block marks alone.
            upravuj(w);
            upravuj(w);
            obsah = s.bajty("Obsah.txt");
            rtfSubor = s.bajty("Obsah.rtf");
            if (!spolocnik) QFile::remove(s.cesta("Obsah.rtf"));

            upravuj(w);
            // Taken after the reload and before the right click, so it is the state that dropping
            // the changes must restore, formats included.
            const QByteArray nacitany = rtf::write(*w.Memo1->document());
            // With a length of 0 the chosen font has no text to go to and waits for what is typed
            // next. Lines() cannot show that, so it could survive a reload unnoticed.
            w.Memo1->setSelection(6, 0); // the caret, nothing selected
            stlac(w.Memo1, Qt::RightButton);
            ASSERT_TRUE(w.Memo1->SelAttributes().Bold) << "the choice waits at the caret";
            w.Ignorovazmeny1->Click();
            EXPECT_EQ(w.Memo1->Lines(), QStringList({"Slnko svieti"}));
            EXPECT_EQ(rtf::write(*w.Memo1->document()), nacitany) << "the text and formats of the files";
            int tucne = 0;
            // The 12 characters of "Slnko svieti", looked at one by one.
            for (int i = 0; i < 12; ++i) tucne += formatZnaku(w.Memo1, i).font().bold();
            EXPECT_EQ(tucne, 0);
            EXPECT_FALSE(w.Memo1->SelAttributes().Bold) << "nor for what is typed next";

            // The lesson editor left with "Zruš zmeny": the page written anew, as it was.
            s.run.onModal([](ui::Form& editor) { editor.findAs<Button>("Button2")->Click(); });
            // Closing the lesson editor without saving makes the page write its files from the
            // pane. A format left behind by the dropped change would then turn up in the bytes
            // compared below.
            w.Editcialekci1->Click();
        });
        EXPECT_EQ(s.bajty("Obsah.txt"), obsah);
        EXPECT_EQ(s.bajty("Obsah.rtf"), rtfSubor);
    }
}

// ---- The save offer ------------------------------------------------------------------------

namespace {
// Printed as numbers in the trace, so a failure with "caller 2" means the third value. The switch
// below shows what each of them clicks.
enum class Volajuci { Spat, Koniec, Poznamky, Odchod };
enum class Odpoved { Ano, Nie, Umlcana };
} // namespace

// Four callers and three answers give 12 runs, each on its own course. A switched-off question
// saves without asking, so it shares its expected files with a yes.
TEST(PageTextSaveOffer, EachCallerWithEachAnswer) {
    const QStringList povodny{"<Pôvodný text>", "[A] a.txt"};
    const QStringList ulozeny{"<", "Nový text", ">", "[A] a.txt"};
    for (Volajuci kto : {Volajuci::Spat, Volajuci::Koniec, Volajuci::Poznamky, Volajuci::Odchod}) {
        for (Odpoved ako : {Odpoved::Ano, Odpoved::Nie, Odpoved::Umlcana}) {
            SCOPED_TRACE(testing::Message() << "caller " << int(kto) << " answer " << int(ako));
            Strana s;
            // The leading 0 switches the question off. No answer is queued for it then, as it
            // would be taken by the next question.
            if (ako == Odpoved::Umlcana) s.run.course.file("CONFIG.TXT", {"0*SAVE MEMO?*Uložiť?"});
            s.subor("Obsah.txt", povodny);
            bool zatvorene = false;
            int poznamky = 0;
            s.otvor([&](TForm1& w) {
                upravuj(w);
                napis(w, {"Nový text"});
                // Marks where the new boxes begin, so that earlier ones cannot be mistaken for the
                // offer.
                const qsizetype boxy = s.run.boxTexts().size();
                if (ako == Odpoved::Ano) s.run.answerYes();
                if (ako == Odpoved::Nie) s.run.answerNo();
                switch (kto) {
                case Volajuci::Spat:
                    w.SpeedButton1->Click();
                    break;
                case Volajuci::Koniec:
                    // Queued behind the answer to the save question. When that question is
                    // switched off, this is the only answer and the only box.
                    s.run.answerNo(); // "Chcete ukončiť program ?"
                    w.SpeedButton2->Click();
                    break;
                case Volajuci::Poznamky:
                    // The button is made visible by hand so that it can be clicked. The notes
                    // window is modal too and needs its handler before the click.
                    w.Button1->Show();
                    s.run.onModal([&](ui::Form& o) {
                        ++poznamky;
                        o.Close();
                    });
                    w.Button1->Click();
                    break;
                case Volajuci::Odchod:
                    // Losing the focus is an event only if the pane had it, and Qt gives it only
                    // within the active window. The assertion stops the case here if that setup
                    // did not work, before the missing question could mislead.
                    w.window()->activateWindow();
                    QApplication::setActiveWindow(w.window());
                    w.Memo1->SetFocus();
                    ASSERT_TRUE(w.Memo1->edit()->hasFocus());
                    // The focus moves with the reason of a mouse click, as when the user clicks
                    // into the list.
                    w.ComboBox1->widget()->setFocus(Qt::MouseFocusReason);
                    break;
                }
                const QStringList nove = s.run.boxTexts().mid(boxy);
                if (ako == Odpoved::Umlcana) EXPECT_FALSE(nove.contains("Chcete uložiť memo?"));
                else {
                    // value(0) gives an empty string for an empty list, so a missing box fails the
                    // comparison without reading past the end.
                    EXPECT_EQ(nove.value(0), "Chcete uložiť memo?");
                    EXPECT_EQ(s.run.boxes().shown[size_t(boxy)].buttons, ui::Buttons::YesNo);
                }
                zatvorene = !w.Visible();
                // The page is closed after the back button, so what the pane looks like no longer
                // matters. The files are checked below for this case too.
                if (zatvorene) return;
                if (ako == Odpoved::Nie) {
                    ocakavajEditaciu(w);
                    EXPECT_TRUE(w.Memo1->Focused()) << "the pane gets the focus";
                    EXPECT_EQ(w.Memo1->Lines(), QStringList({"Nový text"}));
                    if (kto == Volajuci::Odchod) {
                        // Checked on the Qt widget as well: here the focus had really moved to the
                        // list and has to come back.
                        EXPECT_TRUE(w.Memo1->edit()->hasFocus());
                    }
                } else {
                    ocakavajZobrazenie(w, true);
                }
            });
            EXPECT_EQ(zatvorene, kto == Volajuci::Spat) << "the back button closes the page whatever the answer";
            EXPECT_EQ(poznamky, kto == Volajuci::Poznamky ? 1 : 0) << "the notes window opens whatever the answer";
            // Only a no leaves the file alone. Together with the back button that means the typed
            // text is gone.
            EXPECT_EQ(s.bajty("Obsah.txt"), text::joinLines(ako == Odpoved::Nie ? povodny : ulozeny));
            EXPECT_EQ(s.je("Obsah.rtf"), ako != Odpoved::Nie);
        }
    }
}

TEST(PageTextSaveOffer, NothingIsOfferedWhileViewing) {
    Strana s;
    s.subor("Obsah.txt", {"<Text>"});
    s.otvor([&](TForm1& w) {
        // The pane is left once and the program's end is asked for once. Both would bring the
        // offer during editing, so the question about ending has to be the only box.
        w.window()->activateWindow();
        QApplication::setActiveWindow(w.window());
        w.Memo1->SetFocus();
        w.ComboBox1->widget()->setFocus(Qt::MouseFocusReason);
        s.run.answerNo();
        w.SpeedButton2->Click();
        EXPECT_EQ(s.run.newBoxes(), QStringList({"Chcete ukončiť program ?"}));
    });
}

// ---- Font of the selection -----------------------------------------------------------------

namespace {
struct Dialog {
    Dialog() {
        ui::FontDialog::setChooser([this](ui::FontSpec& f) {
            ++shown;
            // On Cancel the font is filled with striking values before false is returned. Code
            // that took the font without looking at the result would be found out by them.
            if (!ok) f = ui::FontSpec{QStringLiteral("Courier New"), 40, true, true, true, true, 0};
            else f = choice;
            return ok;
        });
    }
    ~Dialog() { ui::FontDialog::setChooser(nullptr); }
    int shown = 0;
    bool ok = true;
    ui::FontSpec choice;
};
} // namespace

// The text is counted from 0: "Slnko" is 0 to 4, "svieti" 6 to 11 and "cez" starts at 13.
// setSelection() takes a start and a length.
TEST(PageTextFont, TheRightButtonAppliesSizeStyleAndColourOnOkAndNothingOnCancel) {
    Strana s;
    Dialog dialog;
    s.subor("Obsah.txt", {"<Slnko svieti cez deň>"});
    const ui::Color cervena = ui::toColor(255, 0, 0);
    s.otvor([&](TForm1& w) {
        RichEdit* m = w.Memo1;
        stlac(m, Qt::RightButton);
        EXPECT_EQ(dialog.shown, 0) << "not while viewing";
        upravuj(w);

        // Cancelled: nothing changes, neither the selection nor what is typed next.
        const QByteArray pred = rtf::write(*m->document());
        m->setSelection(0, 5);
        dialog.ok = false;
        stlac(m, Qt::RightButton);
        EXPECT_EQ(dialog.shown, 1);
        EXPECT_EQ(rtf::write(*m->document()), pred);
        QTextCharFormat f = formatZnaku(m, 2);
        // The missing property, not some number, means that the character has no size of its own
        // and follows the course's size.
        EXPECT_FALSE(f.hasProperty(QTextFormat::FontPointSize));
        EXPECT_FALSE(f.font().bold());
        // The same Cancel with only a caret. The typed "!" lands at 5 and shows whether a format
        // was waiting there.
        m->setSelection(5, 0);
        stlac(m, Qt::RightButton);
        m->edit()->insertPlainText(QStringLiteral("!"));
        EXPECT_FALSE(formatZnaku(m, 5).hasProperty(QTextFormat::FontPointSize));
        EXPECT_FALSE(formatZnaku(m, 5).font().bold());
        // Takes the "!" out again, so that the positions used below and the saved text fit the
        // original sentence.
        m->setSelection(5, 1);
        m->edit()->textCursor().removeSelectedText();
        EXPECT_EQ(m->Lines(), QStringList({"Slnko svieti cez deň"}));
        m->setSelection(0, 5);

        // OK: the choice on "Slnko", the font name left as it is.
        ui::FontSpec v;
        // The name is chosen on purpose, to show further down that it does not reach the text
        // while size, style and colour do.
        v.Name = QStringLiteral("Courier New");
        v.setSize(14);
        v.Bold = true;
        v.Underline = true;
        v.FontColor = cervena;
        dialog.choice = v;
        dialog.ok = true;
        stlac(m, Qt::RightButton);
        f = formatZnaku(m, 2);
        EXPECT_EQ(f.fontPointSize(), 14);
        EXPECT_TRUE(f.font().bold());
        EXPECT_FALSE(f.font().italic());
        EXPECT_TRUE(f.font().underline());
        EXPECT_FALSE(f.font().strikeOut());
        EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0));
        EXPECT_NE(f.font().family(), "Courier New") << "the font name is never applied";

        // Cancel on "svieti": it keeps its look.
        m->setSelection(6, 6);
        dialog.ok = false;
        stlac(m, Qt::RightButton);
        f = formatZnaku(m, 8);
        EXPECT_FALSE(f.hasProperty(QTextFormat::FontPointSize));
        EXPECT_FALSE(f.font().bold());
        EXPECT_NE(f.foreground().color(), QColor(255, 0, 0));
        // Position 13 lies outside both selections, so it shows that the accepted choice did not
        // spread.
        EXPECT_FALSE(formatZnaku(m, 13).font().bold()) << "the rest keeps its look";

        stlac(m, Qt::LeftButton);
        // Three cancelled calls and one accepted. The press while viewing and the one with the
        // left button add nothing.
        EXPECT_EQ(dialog.shown, 4) << "only the right button";
        upravuj(w);
    });
    // The companion keeps the formatting; the content file has the plain text.
    QTextDocument doc;
    rtf::read(s.bajty("Obsah.rtf"), doc);
    QTextCursor c(&doc);
    // Directly with the cursor, so one more than the character: 3 stands for the character at 2, 9
    // for the one at 8 in "svieti", and 15 for one in "cez".
    c.setPosition(3);
    EXPECT_TRUE(c.charFormat().font().bold());
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(c.charFormat().font().pointSize(), 14);
    c.setPosition(9);
    EXPECT_FALSE(c.charFormat().font().bold()) << "the cancelled choice is not stored";
    c.setPosition(15);
    EXPECT_FALSE(c.charFormat().font().bold());
    EXPECT_EQ(s.bajty("Obsah.txt"), text::joinLines({"<", "Slnko svieti cez deň", ">"}));
}

// ---- Lesson editing from the page ----------------------------------------------------------

TEST(PageTextLessonEditor, WhileEditingOnlyTheBoxEvenWhenSilenced) {
    // Unlike the save question, this box cannot be switched off: a leading 0 still lets the
    // configured text replace the built-in one.
    for (bool umlcana : {false, true}) {
        Strana s;
        if (umlcana) s.run.course.file("CONFIG.TXT", {"0*EDITABLE MEMO*Najprv uložte text"});
        s.subor("Obsah.txt", {"<Text>"});
        s.otvor([&](TForm1& w) {
            upravuj(w);
            napis(w, {"rozpísané"});
            w.Editcialekci1->Click();
            // The one modal window counted is the page itself.
            EXPECT_EQ(s.run.modalsShown(), 1) << "the editor does not open";
            EXPECT_EQ(s.run.newBoxes(),
                      QStringList({umlcana ? "Najprv uložte text" : "Najskôr musíte ukončiť editáciu textu, uložte text"}));
            EXPECT_EQ(s.run.boxes().shown.back().kind, ui::BoxKind::Plain);
            EXPECT_EQ(s.run.boxes().shown.back().buttons, ui::Buttons::Ok);
            ocakavajEditaciu(w);
            EXPECT_EQ(w.Memo1->Lines(), QStringList({"rozpísané"}));
        });
    }
}

// After the editor the page writes its file from the pane, even if nothing was saved in the
// editor. The pane follows the companion if there is one, so its text replaces both blocks.
// Without one, the two blocks run together as "Prvý", "blok", "Druhý" where the first stood.
TEST(PageTextLessonEditor, ClosedWithoutSavingTheContentFileIsWrittenFromThePane) {
    struct Case {
        const char* name;
        QStringList rtf; // empty: no companion
        QStringList expected;
    } cases[] = {
        {"from the companion", {"Formátovaný", "text"}, {"<", "Formátovaný", "text", ">", "[A] a.txt", "//http://a.sk"}},
        {"from the blocks", {}, {"<", "Prvý", "blok", "Druhý", ">", "[A] a.txt", "//http://a.sk"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Strana s;
        s.subor("Obsah.txt", {"<Prvý", "blok>", "[A] a.txt", "<Druhý>", "//http://a.sk"});
        if (!c.rtf.isEmpty()) s.rtf("Obsah.rtf", c.rtf);
        s.otvor([&](TForm1& w) {
            s.run.onModal([](ui::Form& editor) {
                EXPECT_EQ(editor.className(), "TOknoEditLek");
                editor.findAs<Button>("Button2")->Click(); // close without saving
            });
            w.Editcialekci1->Click();
            ocakavajZobrazenie(w);
            EXPECT_EQ(w.ComboBox1->Items(), QStringList({"http://a.sk"}));
        });
        EXPECT_EQ(s.bajty("Obsah.txt"), text::joinLines(c.expected));
        // The lines between the marks. In the second case ">" is at index 4, so mid(1, 3) gives
        // the three text lines. The companion exists afterwards even where there was none.
        EXPECT_EQ(odseky(s.bajty("Obsah.rtf")), c.expected.mid(1, c.expected.indexOf(">") - 1));
    }
}

TEST(PageTextLessonEditor, ItsTextButtonBringsThePageBackInEditing) {
    Strana s;
    s.subor("Obsah.txt", {"<Starý>", "//http://stary.sk"});
    s.otvor([&](TForm1& w) {
        s.run.onModal([](ui::Form& editor) {
            // The link line is left out, so the page built afterwards has to fall back to the
            // default address, which shows that the lists were filled anew.
            editor.findAs<Memo>("Memo1")->setLines({"<Nový text z editora>", "[A] a.txt"});
            editor.findAs<Button>("Button3")->Click(); // save and go on with the page's text
        });
        w.Editcialekci1->Click();
        ocakavajEditaciu(w);
        EXPECT_EQ(w.Memo1->Lines(), QStringList({"Nový text z editora"}));
        EXPECT_EQ(w.ComboBox1->Items(), QStringList({"https://sk.wikipedia.org/"})) << "no link line left";
        // The request to go on in editing is used once. If it stayed set, the next page could open
        // in editing too.
        EXPECT_FALSE(stav().PokracovatEditaciou);
        EXPECT_TRUE(w.Memo1->Focused());
    });
    // The block is still on one line. A save by the page would have put "<" and ">" on lines of
    // their own.
    EXPECT_EQ(s.bajty("Obsah.txt"), text::joinLines({"<Nový text z editora>", "[A] a.txt"}))
        << "the editor's save, not rewritten after it";
}

TEST(PageTextLessonEditor, ASubPageMadeWithTheEditorOpensInEditing) {
    Strana s;
    s.subor("Obsah.txt", {"<Deň>", "[Nová] Nova.txt"});
    s.otvor([&](TForm1&) {
        // Nova.txt does not exist, so the click first asks, then opens the editor, then the page.
        // The two modal handlers are used in the order in which they are registered.
        s.run.answerYes(); // create it now?
        s.run.onModal([](ui::Form& editor) {
            editor.findAs<Memo>("Memo1")->setLines({"<Text novej stránky>"});
            editor.findAs<Button>("Button3")->Click();
        });
        s.run.onModal([&](ui::Form& w3) {
            ocakavajEditaciu(okno(3));
            EXPECT_EQ(okno(3).Memo1->Lines(), QStringList({"Text novej stránky"}));
            w3.Close();
        });
        for (Button* b : stav().TlacidlaUrovne[2])
            if (b && b->Hint() == "Nová") b->Click();
    });
}

// ---- The page's own files ------------------------------------------------------------------

TEST(PageTextFiles, SavingAndReloadingMeetThePagesOwnFiles) {
    // The companion's name is the page's name up to the first "." with ".rtf" added, or the whole
    // name if it has none: "Kapitola.1.txt" gives "Kapitola.rtf". The page itself is saved under
    // its full name, so "dokument.txtx" must not end up in "dokument.txt".
    struct Case {
        const char* name;
        QString page;     // content file
        QString rtf;      // its companion
        QString neighbour; // another page the stem rule would have named
        bool dayPage;     // the day's content file, else a sub-page of it
    } cases[] = {
        {"a name without \".\"", "Obsah", "Obsah.rtf", ".txt", true},
        {"an extension longer than txt", "dokument.txtx", "dokument.rtf", "dokument.txt", false},
        {"a name with two dots", "Kapitola.1.txt", "Kapitola.rtf", "Kapitola.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Strana s;
        const QStringList cudzi{"<Cudzia stránka>"};
        s.subor(c.neighbour, cudzi);
        s.subor(c.page, {"<Vlastný text>", "[X] x.txt"});
        // Shared by both ways of opening, so the day's page and the sub-page go through the same
        // steps: load, save, drop changes.
        auto krok = [&](TForm1& w) {
            upravuj(w);
            EXPECT_EQ(w.Memo1->Lines(), QStringList({"Vlastný text"}));
            napis(w, {"Opravený text"});
            upravuj(w); // reloads from the companion just written
            EXPECT_EQ(w.Memo1->Lines(), QStringList({"Opravený text"}));
            w.Ignorovazmeny1->Click();
            EXPECT_EQ(w.Memo1->Lines(), QStringList({"Opravený text"}));
        };
        if (c.dayPage) {
            // The day's content file is chosen by the configuration. A sub-page needs no entry,
            // since the button line names its file.
            s.run.course.file("CONFIG.TXT", {"1*DEFAULT CONTENT*" + c.page});
            s.otvor(krok);
        } else {
            s.subor("Obsah.txt", {"<Deň>", "[Strana] " + c.page});
            s.otvorPodstranku("Strana", krok);
        }
        EXPECT_EQ(s.bajty(c.page), text::joinLines({"<", "Opravený text", ">", "[X] x.txt"}));
        EXPECT_EQ(odseky(s.bajty(c.rtf)), QStringList({"Opravený text"}));
        EXPECT_EQ(s.bajty(c.neighbour), text::joinLines(cudzi)) << "another page is not touched";
        // Guards against a companion whose name would consist of the extension alone.
        EXPECT_FALSE(s.je("rtf"));
    }
}

TEST(PageTextFiles, AFileNamedLikeTheTemporaryFileIsLeftAlone) {
    Strana s;
    // The neighbour's name is the page's name with an "N" in front, like a temporary file's.
    // Saving must neither overwrite it nor clear it away afterwards, and the same goes for its
    // companion.
    s.subor("Obsah.txt", {"<Text>", "[N] NObsah.txt"});
    s.subor("NObsah.txt", {"<Iná stránka s menom ako dočasný súbor>"});
    s.subor("NObsah.rtf", {"nie je to RTF"});
    s.otvor([&](TForm1& w) {
        upravuj(w);
        napis(w, {"Nový"});
        upravuj(w);
    });
    EXPECT_EQ(s.bajty("Obsah.txt"), text::joinLines({"<", "Nový", ">", "[N] NObsah.txt"}));
    EXPECT_EQ(s.bajty("NObsah.txt"), text::joinLines({"<Iná stránka s menom ako dočasný súbor>"}));
    EXPECT_EQ(s.bajty("NObsah.rtf"), text::joinLines({"nie je to RTF"}));
    EXPECT_EQ(s.vPriecinku(), QStringList({"NObsah.rtf", "NObsah.txt", "Obsah.rtf", "Obsah.txt"}));
}

TEST(PageTextFiles, TheFoundEntryIsReplacedWhateverTheCaseOfItsName) {
    Strana s;
    // The configured name, the file on disk and the companion differ in case. Writing under the
    // configured spelling would leave a second file on a case-sensitive file system, so the list
    // of exactly two names is the real check.
    s.run.course.file("CONFIG.TXT", {"1*DEFAULT CONTENT*obsah.TXT"});
    s.subor("Obsah.txt", {"<Text>"});
    s.rtf("OBSAH.RTF", {"Text"});
    s.otvor([&](TForm1& w) {
        upravuj(w);
        napis(w, {"Nový"});
        upravuj(w);
    });
    EXPECT_EQ(s.vPriecinku(), QStringList({"OBSAH.RTF", "Obsah.txt"}));
    EXPECT_EQ(s.bajty("Obsah.txt"), text::joinLines({"<", "Nový", ">"}));
    EXPECT_EQ(odseky(s.bajty("OBSAH.RTF")), QStringList({"Nový"}));
}

// ---- Failures ------------------------------------------------------------------------------

TEST(PageTextFailures, AFileThatCannotBeReplacedLeavesBothAndKeepsTheEditedText) {
    // Locked in turn, because a save touches two files. Whichever of them refuses, the other must
    // not be left in its new form, or text and companion would disagree.
    for (const char* zamknuty : {"Obsah.txt", "Obsah.rtf"}) {
        SCOPED_TRACE(zamknuty);
        Strana s;
        s.subor("Obsah.txt", {"<Pôvodný text>", "[A] a.txt"});
        s.rtf("Obsah.rtf", {"Pôvodný text"});
        const QByteArray txt = s.bajty("Obsah.txt"), rtf = s.bajty("Obsah.rtf");
        BezZapisu zamok(s.cesta(zamknuty));
        // Without a working lock the save would succeed and the checks below would fail for the
        // wrong reason.
        if (!zamok.ok()) GTEST_SKIP() << "no file can be made unwritable here";
        s.otvor([&](TForm1& w) {
            upravuj(w);
            napis(w, {"Nový text, ktorý sa nesmie stratiť"});
            upravuj(w);
            // back() must not be called on an empty list, so a missing box ends the steps here.
            ASSERT_FALSE(s.run.newBoxes().isEmpty());
            // The box names the page's own file, not the temporary one.
            EXPECT_EQ(s.run.newBoxes().back(), "Cannot create file " + s.cesta(zamknuty) + ".");
            ocakavajEditaciu(w);
            EXPECT_EQ(w.Memo1->Lines(), QStringList({"Nový text, ktorý sa nesmie stratiť"}));
            EXPECT_EQ(s.bajty("Obsah.txt"), txt);
            EXPECT_EQ(s.bajty("Obsah.rtf"), rtf);
            EXPECT_EQ(s.vPriecinku(), QStringList({"Obsah.rtf", "Obsah.txt"})) << "no temporary file stays";

            // The offer of the back button fails the same way: the page stays open.
            s.run.answerYes();
            w.SpeedButton1->Click();
            EXPECT_TRUE(w.Visible());
            // Level 2 is the day page. Had the back button gone through, the level would be 1 and
            // the typed text lost.
            EXPECT_EQ(stav().Uroven, 2);
            ocakavajEditaciu(w);

            // Writable again: the same text is saved.
            zamok.zrus();
            upravuj(w);
            ocakavajZobrazenie(w);
        });
        EXPECT_EQ(s.bajty("Obsah.txt"), text::joinLines({"<", "Nový text, ktorý sa nesmie stratiť", ">", "[A] a.txt"}));
        EXPECT_EQ(odseky(s.bajty("Obsah.rtf")), QStringList({"Nový text, ktorý sa nesmie stratiť"}));
    }
}

TEST(PageTextFailures, ACompanionThatCannotBeWrittenLeavesTheContentFileAsItWas) {
    // A name without "." of 253 characters: its temporary file fits the file system's
    // limit, its companion (the name + ".rtf") does not.
    Strana s;
    // The letter takes one byte, and the usual limit for a name is 255 bytes. With ".rtf" the
    // companion would need 253 + 4 = 257.
    const QString meno(253, u'o');
    s.run.course.file("CONFIG.TXT", {"1*DEFAULT CONTENT*" + meno});
    s.subor(meno, {"<Text>", "[A] a.txt"});
    const QByteArray pred = s.bajty(meno);
    s.otvor([&](TForm1& w) {
        upravuj(w);
        napis(w, {"Nový"});
        upravuj(w);
        ASSERT_FALSE(s.run.newBoxes().isEmpty());
        EXPECT_TRUE(s.run.newBoxes().back().endsWith(meno + ".rtf.")) << "the companion's file named";
        ocakavajEditaciu(w);
    });
    EXPECT_EQ(s.bajty(meno), pred);
    // The content file is the only entry: by the time the companion fails, a temporary file has
    // been written and has to be cleaned up.
    EXPECT_EQ(s.vPriecinku(), QStringList({meno})) << "the written temporary file is removed";
}

TEST(PageTextFailures, AfterTheLessonEditorAFailedSaveLeavesTheViewedPaneAsItWas) {
    Strana s;
    s.subor("Obsah.txt", {"<Text>"});
    const QByteArray pred = s.bajty("Obsah.txt");
    // Locked before the page is opened, which is possible because opening only reads.
    BezZapisu zamok(s.cesta("Obsah.txt"));
    if (!zamok.ok()) GTEST_SKIP() << "no file can be made unwritable here";
    s.otvor([&](TForm1& w) {
        // Leaving the editor without saving triggers the page's own save, which now fails on the
        // locked file.
        s.run.onModal([](ui::Form& editor) { editor.findAs<Button>("Button2")->Click(); });
        w.Editcialekci1->Click();
        ASSERT_FALSE(s.run.newBoxes().isEmpty());
        EXPECT_EQ(s.run.newBoxes().back(), "Cannot create file " + s.cesta("Obsah.txt") + ".");
        // The user was not editing, so unlike a failed save from the menu this one must not switch
        // the pane into editing.
        ocakavajZobrazenie(w);
        EXPECT_EQ(w.Memo1->Lines(), QStringList({"Text"}));
    });
    EXPECT_EQ(s.bajty("Obsah.txt"), pred);
    // The companion could have been written, but it is held back together with the content file.
    EXPECT_FALSE(s.je("Obsah.rtf"));
}

TEST(PageTextFailures, NoFileToReloadFromEndsStartingWithTheErrorBox) {
    Strana s;
    s.subor("Obsah.txt", {"<Text>"});
    s.otvor([&](TForm1& w) {
        // Removed once the page is built. There is no companion either, so the reload at the start
        // of editing has nothing to read.
        QFile::remove(s.cesta("Obsah.txt"));
        upravuj(w);
        ASSERT_FALSE(s.run.newBoxes().isEmpty());
        EXPECT_TRUE(s.run.newBoxes().back().startsWith("Cannot open file "));
        // Editing an empty pane and saving it would replace the page's text with nothing, so the
        // failed reload has to end the start.
        EXPECT_TRUE(w.Memo1->ReadOnly()) << "editing does not start";
        EXPECT_TRUE(w.Memo1->Lines().isEmpty());
    });
}
