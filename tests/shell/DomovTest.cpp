/*
 * Shows the home page over a temporary course folder and checks the day buttons, links and layout
 * it builds there. A test first puts its folders and files into a ShellRun, then starts the form
 * and shows it as the main window, because the page is built from what it finds at that point. The
 * form and the shared state behind stav() are inspected afterwards; dni() picks the day buttons
 * out of that state.
 */
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "tests/shell/ShellHarness.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tarnok;
using test::ShellRun;

namespace {

// The list in the state is indexed by entry number and can hold null pointers where an entry has
// no button. Dropping them makes index 0 here the first visible day, which is not its index in the
// state. The pointers are borrowed from the list.
std::vector<Button*> dni() {
    std::vector<Button*> out;
    for (Button* b : stav().TlacidlaDni)
        if (b) out.push_back(b);
    return out;
}

// Starting creates the form and showMain displays it. Folders and files the page should find must
// exist before this call.
TForm1& domov(ShellRun& run) {
    TForm1& f = run.start();
    ui::app().showMain(f);
    return f;
}

} // namespace

// The folders are created out of order and one begins with a dot, so the three captions prove both
// the sorting and the hiding. In a caption the leading "0" becomes two blanks and "._" becomes ".
// ", which turns "01._Kreslenie" into "  1. Kreslenie" and keeps the numbers aligned.
TEST(HomePage, OneButtonPerVisibleDayFolderInNameOrder) {
    ShellRun run;
    for (const char* d : {"12._Web", "01._Kreslenie", ".skryty", "02._Planety"}) run.course.dir(d);
    TForm1& f = domov(run);
    const auto b = dni();
    ASSERT_EQ(b.size(), 3u);
    QStringList captions;
    for (Button* x : b) captions << x->Caption();
    EXPECT_EQ(captions, QStringList({"  1. Kreslenie", "  2. Planety", "12. Web"}));
    EXPECT_TRUE(b[0]->Name().startsWith("Buttonx"));
    EXPECT_TRUE(b[0]->Name().endsWith("1"));
    // The name is not just a label: looking it up on the form has to return the same button.
    EXPECT_EQ(f.find(b[0]->Name()), b[0]);
    EXPECT_EQ(b[0]->handlerFor("OnClick"), "PoStlaceni");
    EXPECT_FALSE(f.Memo1->Visible());
    EXPECT_FALSE(f.Button1->Visible());
    EXPECT_FALSE(f.Poznmky1->Enabled());
    EXPECT_FALSE(f.Odkazy1->Enabled());
    EXPECT_FALSE(f.Editciatextu1->Visible());
    EXPECT_EQ(stav().Uroven, 1);
    EXPECT_EQ(stav().OknoUrovne[1], &f);
    EXPECT_EQ(test::readRaw(run.work("Okna")), QByteArray("1"));
}

TEST(HomePage, NoSubfoldersNoDayButtons) {
    ShellRun run;
    domov(run);
    EXPECT_TRUE(dni().empty());
}

TEST(HomePage, GeometryAndFontRulesAtBothScales) {
    struct Case {
        int screen;
        QStringList folders;
        std::vector<int> tops;
        std::vector<int> sizes;
        std::vector<bool> bold;
        int width, height;
    } cases[] = {
        // Captions of 20 and 21 characters at scale 10 (a leading "0" counts as two blanks):
        // only the longer one is bold.
        {1280, {"01._Abcdefghijklmno", "02._Abcdefghijklmnop", "03._X"}, {58, 86, 114}, {10, 10, 10},
         {false, true, false}, 150, 26},
        // 15 and 16 characters at scale 12: the longer one gets size 9.
        {1024, {"01._Abcdefghij", "02._Abcdefghijk", "03._X"}, {76, 110, 144}, {10, 9, 10},
         {false, false, false}, 180, 31},
    };
    for (const Case& c : cases) {
        // Each case gets a run of its own, so the buttons and the scale of the case before do not
        // carry over.
        ShellRun run(c.screen, 768);
        for (const QString& d : c.folders) run.course.dir(d);
        TForm1& f = domov(run);
        const auto b = dni();
        // The sizes must agree before the loop, which uses the same index for the buttons and for
        // the expected values.
        ASSERT_EQ(b.size(), c.tops.size());
        for (size_t i = 0; i < b.size(); ++i) {
            EXPECT_EQ(b[i]->Top(), c.tops[i]) << c.screen << " " << i;
            EXPECT_EQ(b[i]->font().Size(), c.sizes[i]) << c.screen << " " << i;
            EXPECT_EQ(b[i]->font().Bold, c.bold[i]) << c.screen << " " << i;
            EXPECT_EQ(b[i]->Width(), c.width);
            EXPECT_EQ(b[i]->Height(), c.height);
            const int m = stav().Mierka;
            // The gap to the right edge of the window grows with the scale: 30 at scale 10, so a
            // button of width 150 starts 180 before the edge, and 36 at scale 12, so one of width
            // 180 starts 216 before it.
            EXPECT_EQ(b[i]->Left(), stav().OknoSirka - c.width - 3 * m);
        }
        const int m = stav().Mierka;
        EXPECT_EQ(f.Label1->Width(), m == 10 ? f.Width() - 150 - 20 : f.Width() - 240 - 20);
        // The notes button goes below the column, hidden; it counts with the day buttons.
        EXPECT_EQ(f.Button1->Top(), c.tops.back() + (m == 10 ? 35 : 34));
        EXPECT_EQ(f.PocetTlacidiel, int(b.size()));
    }
}

TEST(HomePage, ProgramFolderAtTheRoot) {
    ShellRun run;
    run.chdir("/");
    run.start();
    ui::app().showMain(*run.main);
    // What lies in the root differs between machines, so the expected count is read from the same
    // folder at run time. The index check below needs at least one subfolder there.
    const QStringList folders = files::subfolders("/");
    ASSERT_EQ(dni().size(), size_t(folders.size()));
    ASSERT_GE(stav().TlacidlaDni.size(), 3u);
    EXPECT_EQ(stav().TlacidlaDni[2]->Tag(), 2) << "the root is entry 1, its first subfolder entry 2";
    EXPECT_EQ(stav().AdresarPrehravaca, "") << "the root without its final separator";
}

TEST(HomePage, LaterActivationsDoNotBuildAgain) {
    ShellRun run;
    run.course.dir("01._Uvod");
    TForm1& f = domov(run);
    const size_t pocet = f.controls().size();
    // The message box makes the form active once more. The check of activations at the end proves
    // that this happened; without it an unchanged number of controls would say nothing.
    ui::messageBox(ui::BoxKind::Information, "x");
    EXPECT_EQ(f.controls().size(), pocet);
    EXPECT_GE(f.activations(), 2);
}

TEST(HomePage, OwnLinksOfTheHomePage) {
    ShellRun run;
    // The links are written before the page is shown, since it loads them then. The blank line
    // between the two addresses must not become an entry in the list.
    test::writeCp1250(run.work("ordavex.htm"), {"http://a.sk", "", "http://b.sk"});
    TForm1& f = domov(run);
    EXPECT_EQ(f.ComboBox2->Items(), QStringList({"http://a.sk", "http://b.sk"}));
    EXPECT_TRUE(f.ComboBox2->Visible());
    EXPECT_TRUE(f.Label4->Visible());
    EXPECT_EQ(f.Label4->Top(), f.ComboBox2->Top() - 20);
}
