/*
 * Builds windows from JSON layouts, acts on them as a user or the program would, and checks the Qt
 * widgets, the files and the order of events that result. makeForm() loads the shared layout,
 * whose event names are looked up in testHandlers(); the handlers write to g_log, which the
 * fixture points at its own log while a test runs. Modal tests either queue a callback with
 * run.onModal() before ShowModal(), or take the script away and run real event loops under a
 * watchdog timer. Files are written and read through a test::Course.
 */
#include "platform/rtf/Rtf.h"
#include "platform/text/Errors.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/Harness.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>

using namespace tarnok;
using namespace tarnok::ui;

namespace {

// A small window class with one handler of each shape the program uses.
struct Log {
    // Entries stand in the order the handlers ran, so comparing the list checks the sequence as
    // well as the events.
    QStringList events;
};
// The handlers live in a static registry and outlast any one test, so they reach the current log
// through this pointer. They don't check it for null: no handler may run outside SetUp() and
// TearDown().
Log* g_log = nullptr;

const HandlerRegistry& testHandlers() {
    static HandlerRegistry r = [] {
        HandlerRegistry h;
        h.add("FormActivate", [](Form& f, Event&) { g_log->events << "activate " + f.Name(); });
        h.add("ButtonClick", [](Form&, Event& e) { g_log->events << "click " + e.Sender->Name(); });
        // The entry is made after messageBox() returns, which lets a test see what happened while
        // the box was closing.
        h.add("AskClick", [](Form&, Event&) {
            messageBox(BoxKind::Information, "box");
            g_log->events << "after box";
        });
        // Neither thrown text ends in a full stop; the error box is expected to add it.
        h.add("FileFails", [](Form&, Event&) { throw FileError("Cannot open file x.txt"); });
        h.add("NumberFails", [](Form&, Event&) { throw ConvertError("'ab' is not a valid integer value"); });
        h.add("MenuClick", [](Form&, Event& e) { g_log->events << "menu " + e.Sender->Name(); });
        h.add("FormClose", [](Form& f, Event&) { g_log->events << "close " + f.Name(); });
        h.add("ReleaseSelf", [](Form& f, Event&) { f.Release(); });
        return h;
    }();
    return r;
}

// Parents come before the controls that name them. Label1 has no width or height, so that its size
// must come from its text, and Memo1 starts hidden. Top1 and Koniec1 hang on the menu bar itself,
// Sub1 under Top1.
const char* kLayout = R"({
  "Class": "TTest",
  "Properties": {"Name": "Test", "Caption": "Skúška", "Width": 400, "Height": 300,
                 "Color": 16777181, "Font": {"Name": "Arial", "Height": 12},
                 "Events": {"OnActivate": "FormActivate", "OnClose": "FormClose"}},
  "Controls": [
    {"Kind": "Label", "Name": "Label1", "Left": 10, "Top": 10, "Caption": "Nadpis",
     "Font": {"Name": "MS Sans Serif", "Height": 16, "Bold": true, "Color": 255}, "Transparent": true},
    {"Kind": "Button", "Name": "Button1", "Left": 10, "Top": 40, "Width": 75, "Height": 25,
     "Caption": "Poznámky", "Tag": 3, "Events": {"OnClick": "ButtonClick"}},
    {"Kind": "BitBtn", "Name": "Ask", "Left": 100, "Top": 40, "Width": 75, "Height": 25,
     "Caption": "Ask", "Events": {"OnClick": "AskClick"}},
    {"Kind": "SpeedButton", "Name": "Fail", "Left": 10, "Top": 70, "Width": 75, "Height": 22,
     "Caption": "Fail", "Events": {"OnClick": "FileFails"}},
    {"Kind": "RichEdit", "Name": "Memo1", "Left": 10, "Top": 100, "Width": 200, "Height": 80,
     "ReadOnly": true, "ScrollBars": "Vertical", "Lines": ["prvý", "druhý"], "Visible": false},
    {"Kind": "ComboBox", "Name": "ComboBox1", "Left": 220, "Top": 100, "Width": 150, "Height": 21,
     "Items": ["http://a", "http://b"], "Cursor": "Hand", "DropDownCount": 3},
    {"Kind": "Image", "Name": "Image1", "Left": 0, "Top": 0, "Width": 50, "Height": 50, "Center": true},
    {"Kind": "MainMenu", "Name": "MainMenu1"},
    {"Kind": "MenuItem", "Name": "Top1", "Parent": "MainMenu1", "Caption": "Vlastné"},
    {"Kind": "MenuItem", "Name": "Sub1", "Parent": "Top1", "Caption": "Poznámky", "Events": {"OnClick": "MenuClick"}},
    {"Kind": "MenuItem", "Name": "Koniec1", "Parent": "MainMenu1", "Caption": "Koniec", "ShortCut": "Ctrl+K",
     "Events": {"OnClick": "MenuClick"}}
  ]
})";

// The name is set after load(), because the layout brings its own name "Test". Tests with several
// windows tell them apart in the log by this name, as in "activate Main" and "activate Dlg".
std::unique_ptr<Form> makeForm(const char* name = "Test") {
    auto f = std::make_unique<Form>("TTest", testHandlers());
    f->load(QJsonDocument::fromJson(kLayout).object());
    f->setName(name);
    return f;
}

// Windows are locals of the test body and are destroyed before TearDown() clears the pointer, so a
// handler that runs during their destruction still finds the log.
class UiLayer : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    test::Run run;
    Log log;
};

} // namespace

TEST_F(UiLayer, LayoutCreatesConfiguresAndWiresControls) {
    auto f = makeForm();
    auto* b = f->findAs<Button>("Button1");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Caption(), QStringLiteral("Poznámky"));
    EXPECT_EQ(b->Tag(), 3);
    EXPECT_EQ(b->widget()->geometry(), QRect(10, 40, 75, 25));
    // The layout sets no accessible name; a button is announced by its caption.
    EXPECT_EQ(b->widget()->accessibleName(), QStringLiteral("Poznámky"));
    auto* memo = f->findAs<RichEdit>("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(memo->Visible());
    EXPECT_EQ(memo->Lines(), QStringList({QStringLiteral("prvý"), QStringLiteral("druhý")}));
    auto* label = f->findAs<Label>("Label1");
    EXPECT_GT(label->Width(), 0) << "an auto-sized label takes its text's size";
    EXPECT_TRUE(label->font().Bold);

    // Clicks the Qt widget and not the control, so the connection from Qt's signal to the named
    // handler is tested too.
    static_cast<QPushButton*>(b->widget())->click();
    EXPECT_EQ(log.events, QStringList({"click Button1"}));
    // The two menu entries are fired by different routes, one through the QAction and one through
    // the control, and both must reach the handler.
    f->findAs<MenuItem>("Sub1")->action()->trigger();
    f->findAs<MenuItem>("Koniec1")->Click();
    EXPECT_EQ(log.events.mid(1), QStringList({"menu Sub1", "menu Koniec1"}));
    EXPECT_EQ(f->findAs<MenuItem>("Koniec1")->action()->shortcut(), QKeySequence("Ctrl+K"));
    // Counts Top1 and Koniec1; Sub1 belongs to the submenu of Top1.
    EXPECT_EQ(f->menuBar()->actions().size(), 2);
}

TEST_F(UiLayer, SnapshotReadsBackAsAnIdenticalWiredForm) {
    auto f = makeForm();
    // Run-time changes must travel with the snapshot.
    f->findAs<Button>("Button1")->setCaption("Nové");
    // The changes touch a caption, a position, visibility, a menu entry's enabled state and the
    // window itself, so that each kind is seen to survive the file.
    f->findAs<Label>("Label1")->setTop(18);
    f->findAs<ComboBox>("ComboBox1")->Hide();
    f->findAs<MenuItem>("Sub1")->setEnabled(false);
    f->setCaption("Iný");
    test::Course c;
    f->saveToFile(c.path("temp.dfm"));

    // Gets no layout of its own: all its controls and their events have to come from the snapshot.
    Form g("TTest", testHandlers());
    // Saved as "temp.dfm" and read as "TEMP.DFM": the case of a file name must not matter.
    g.loadFromFile(c.path("TEMP.DFM"));
    // Saving the copy again and comparing the JSON covers every saved property, also those not
    // checked one by one below.
    EXPECT_EQ(QJsonDocument(g.save()).toJson(), QJsonDocument(f->save()).toJson());
    EXPECT_EQ(g.findAs<Button>("Button1")->Caption(), "Nové");
    EXPECT_EQ(g.findAs<Label>("Label1")->Top(), 18);
    EXPECT_FALSE(g.findAs<ComboBox>("ComboBox1")->Visible());
    EXPECT_FALSE(g.findAs<MenuItem>("Sub1")->action()->isEnabled());
    EXPECT_EQ(g.Caption(), "Iný");
    g.findAs<Button>("Button1")->Click();
    // A single entry shows that the event came back bound, and bound once.
    EXPECT_EQ(log.events, QStringList({"click Button1"}));
}

// A picture named in a layout shows once the layout is read; an auto-sized picture takes
// the picture's size, the others keep the size the layout gives.
TEST_F(UiLayer, LayoutPicturesShowAndAutoSizeOnceRead) {
    test::Course c;
    // The picture's 23 by 17 differs from the 50 by 40 of the layout in both directions, so a size
    // taken from the wrong source shows.
    QImage img(23, 17, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(c.path("p.png")));
    struct Case {
        const char* name;
        QString picture;
        bool autoSize;
        // Whether a picture is expected after loading. A missing file is no error: the control
        // stays without a picture and, though auto-sized, keeps the layout's size.
        bool shown;
        QSize size;
    } cases[] = {
        {"auto-sized", c.path("p.png"), true, true, {23, 17}},
        {"fixed size", c.path("p.png"), false, true, {50, 40}},
        {"missing file", c.path("nie.png"), true, false, {50, 40}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QJsonObject image{{"Kind", "Image"}, {"Name", "Image1"}, {"Left", 5},      {"Top", 6},
                          {"Width", 50},     {"Height", 40},     {"Center", true}, {"Picture", k.picture},
                          {"AutoSize", k.autoSize}};
        const QJsonObject layout{{"Class", "TTest"}, {"Properties", QJsonObject{{"Name", "Test"}}},
                                 {"Controls", QJsonArray{image}}};
        Form f("TTest", testHandlers());
        f.load(layout);
        auto* i = f.findAs<Image>("Image1");
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->HasPicture(), k.shown);
        // The corner stays at 5, 6 in every case; auto-sizing changes the size alone, and Center
        // does not move the control.
        EXPECT_EQ(i->widget()->geometry(), QRect(QPoint(5, 6), k.size));
        EXPECT_EQ(QSize(i->Width(), i->Height()), k.size);
        // A snapshot of it reads back the same.
        f.saveToFile(c.path("s.dfm"));
        Form g("TTest", testHandlers());
        g.loadFromFile(c.path("s.dfm"));
        EXPECT_EQ(g.findAs<Image>("Image1")->HasPicture(), k.shown);
        EXPECT_EQ(g.findAs<Image>("Image1")->widget()->geometry(), QRect(QPoint(5, 6), k.size));
    }
}

// Three refusals end in the same FileError: a file that is not JSON, a file that does not exist,
// and a sound snapshot taken from a window of another class.
TEST_F(UiLayer, SnapshotOfAnotherClassOrGarbageIsRefused) {
    test::Course c;
    c.raw("bad.dfm", "not json");
    Form g("TTest", testHandlers());
    EXPECT_THROW(g.loadFromFile(c.path("bad.dfm")), FileError);
    EXPECT_THROW(g.loadFromFile(c.path("missing.dfm")), FileError);
    // Differs from the saved window in its class name alone; the handlers are the same, so the
    // class must be what is refused.
    Form other("TOther", testHandlers());
    auto f = makeForm();
    f->saveToFile(c.path("t.dfm"));
    EXPECT_THROW(other.loadFromFile(c.path("t.dfm")), FileError);
}

// Closing a box makes the window below active again. That activation has to run before
// messageBox() returns to the handler, so the second "activate Main" stands before "after box".
TEST_F(UiLayer, ActivationRunsAgainWhenABoxClosesBeforeTheCallReturns) {
    auto f = makeForm("Main");
    app().showMain(*f);
    EXPECT_EQ(log.events, QStringList({"activate Main"}));
    f->findAs<Button>("Ask")->Click();
    EXPECT_EQ(log.events, QStringList({"activate Main", "activate Main", "after box"}));
}

// The log shows the whole sequence: the dialog activates before the callback closes it, its close
// handler runs, and the main window activates again by the time ShowModal() has returned.
TEST_F(UiLayer, ModalFormActivatesAndTheFormBelowActivatesAgainAfterIt) {
    auto main = makeForm("Main");
    app().showMain(*main);
    auto dlg = makeForm("Dlg");
    // Queued before ShowModal(), since that call does not return until the callback has ended the
    // dialog.
    run.onModal([&](Form& shown) {
        EXPECT_EQ(&shown, dlg.get());
        EXPECT_EQ(app().activeForm(), dlg.get());
        shown.Close();
    });
    const int r = dlg->ShowModal();
    // Close() with no result chosen counts as a cancel.
    EXPECT_EQ(r, mrCancel);
    EXPECT_EQ(log.events, QStringList({"activate Main", "activate Dlg", "close Dlg", "activate Main"}));
    EXPECT_FALSE(dlg->Visible());
}

TEST_F(UiLayer, ModalResultOfAButtonEndsTheModalForm) {
    auto dlg = makeForm("Dlg");
    // The result is set on the button, not on the form: a click on it passes the value on and ends
    // the loop without a call to Close().
    dlg->findAs<Button>("Button1")->set("ModalResult", mrOk);
    run.onModal([&](Form&) { dlg->findAs<Button>("Button1")->Click(); });
    EXPECT_EQ(dlg->ShowModal(), mrOk);
}

// Terminating must unwind both modal calls in the normal way, while the close handlers of the
// windows stay silent.
TEST_F(UiLayer, TerminateEndsEveryNestedModalLoopWithoutClosing) {
    auto main = makeForm("Main");
    app().showMain(*main);
    auto a = makeForm("A");
    auto b = makeForm("B");
    run.onModal([&](Form&) {
        // Queued inside the outer callback, so it serves the ShowModal() of b, which is called
        // next, one level deeper.
        run.onModal([&](Form&) { app().terminate(); });
        b->ShowModal();
        // Reached only if the inner ShowModal() returns to its caller after terminate().
        log.events << "b returned";
    });
    a->ShowModal();
    EXPECT_TRUE(app().terminated());
    EXPECT_FALSE(log.events.contains("close A"));
    EXPECT_FALSE(log.events.contains("close B"));
    EXPECT_TRUE(log.events.contains("b returned"));
}

TEST_F(UiLayer, ErrorsEndTheActionWithTheApplicationsErrorBox) {
    auto f = makeForm();
    app().showMain(*f);
    f->findAs<Button>("Fail")->Click();
    // An ASSERT, because the lines below index the first box.
    ASSERT_EQ(run.boxes().shown.size(), 1u);
    EXPECT_EQ(run.boxes().shown[0].kind, BoxKind::Error);
    EXPECT_EQ(run.boxes().shown[0].title, "Tarnok");
    // The exception's text is "Cannot open file x.txt"; the box adds the full stop.
    EXPECT_EQ(run.boxes().shown[0].text, "Cannot open file x.txt.");

    // Binding again replaces the button's handler, so the same button now raises the other kind of
    // error.
    f->findAs<Button>("Fail")->bindEvent("OnClick", "NumberFails");
    f->findAs<Button>("Fail")->Click();
    EXPECT_EQ(run.boxes().shown.back().text, "'ab' is not a valid integer value.");
    // The program goes on.
    f->findAs<Button>("Button1")->Click();
    EXPECT_TRUE(log.events.contains("click Button1"));
}

TEST_F(UiLayer, ScaleByChangesPositionsSizesAndFonts) {
    auto f = makeForm();
    auto* b = f->findAs<Button>("Button1");
    // The factor is 96/120 = 0.8: left 10 becomes 8, top 40 becomes 32 and width 75 becomes 60.
    f->ScaleBy(96, 120);
    EXPECT_EQ(b->Left(), 8);
    EXPECT_EQ(b->Top(), 32);
    EXPECT_EQ(b->Width(), 60);
    // 16 * 0.8 = 12.8, which is rounded to 13 and not cut to 12.
    EXPECT_EQ(f->findAs<Label>("Label1")->font().Height, 13);
    // A factor of one must leave the already scaled values alone; it does not go back to the
    // layout's.
    f->ScaleBy(96, 96);
    EXPECT_EQ(b->Left(), 8);
}

TEST_F(UiLayer, RunTimeControlsAreCreatedAndDestroyed) {
    auto f = makeForm();
    // The form owns what create() returns. The name given here is what find() looks up and what
    // the handler logs.
    auto* b = f->create<Button>("Buttonx11");
    b->setBounds(5, 5, 50, 20);
    b->bindEvent("OnClick", "ButtonClick");
    EXPECT_EQ(f->find("Buttonx11"), b);
    b->Click();
    EXPECT_EQ(log.events, QStringList({"click Buttonx11"}));
    // The pointer b must not be used after this; the check below goes by name.
    f->destroy(b);
    EXPECT_EQ(f->find("Buttonx11"), nullptr);
}

TEST_F(UiLayer, RichEditLoadsAndSavesRichAndPlainText) {
    auto f = makeForm();
    auto* memo = f->findAs<RichEdit>("Memo1");
    test::Course c;
    // Under code page 1250 the escapes e8 and fd are "č" and "ý". After \b0 stand two spaces: the
    // first ends the control word and the second is text, which gives "Tučne a".
    c.raw("a.rtf", "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 \\b Tu\\'e8ne\\b0  a oby\\'e8ajne\\par druh\\'fd}");
    memo->LoadFromFile(c.path("A.RTF"));
    EXPECT_EQ(memo->Lines(), QStringList({"Tučne a obyčajne", "druhý"}));
    // The five letters of "Tučne", the bold run.
    memo->setSelection(0, 5);
    EXPECT_TRUE(memo->SelAttributes().Bold);
    // RTF counts font sizes in half points, so \fs24 is 12 points.
    EXPECT_EQ(memo->SelAttributes().Size(), 12);

    // New attributes on a selection survive a save and a reload.
    memo->setSelection(6, 1);
    // The selection is the single letter "a" at position 6. Starting from its present attributes
    // changes colour and slant and leaves font and size as they were.
    ui::FontSpec red = memo->SelAttributes();
    red.FontColor = ui::toColor(255, 0, 0);
    red.Italic = true;
    memo->setSelAttributes(red);
    memo->SaveToFile(c.path("b.rtf"));
    auto g = makeForm();
    auto* back = g->findAs<RichEdit>("Memo1");
    back->LoadFromFile(c.path("b.rtf"));
    EXPECT_EQ(back->Lines(), memo->Lines());
    back->setSelection(6, 1);
    EXPECT_EQ(back->SelAttributes().FontColor, ui::toColor(255, 0, 0));
    EXPECT_TRUE(back->SelAttributes().Italic);
    // The first letter lies outside the changed selection and must still be bold after the round
    // trip.
    back->setSelection(0, 1);
    EXPECT_TRUE(back->SelAttributes().Bold);

    // Plain-text mode reads and writes lines by the file rules.
    back->set("PlainText", true);
    // The second line looks like RTF, but in plain-text mode its braces and backslash are ordinary
    // characters.
    c.file("p.txt", {"prvý", "{\\b nie rtf}"});
    back->LoadFromFile(c.path("p.txt"));
    EXPECT_EQ(back->Lines(), QStringList({"prvý", "{\\b nie rtf}"}));
    back->SaveToFile(c.path("q.txt"));
    // Compared byte for byte, so encoding and line ends must match too, not just the text.
    EXPECT_EQ(test::readRaw(c.path("q.txt")), test::readRaw(c.path("p.txt")));
    EXPECT_THROW(back->LoadFromFile(c.path("missing.rtf")), FileError);
}

// Qt's layout never finishes a text laid out taller than about 8.4 million pixels: a pane
// refuses such a text before the layout sees it, with the file's error, and stays empty.
TEST_F(UiLayer, RichEditRefusesATextTooTallToLayOut) {
    // Makes n empty paragraphs of one size. The size is in half points, as RTF has it: "3276" is
    // 1638 points.
    const auto paragraphs = [](int n, const char* size) {
        QByteArray r = "{\\rtf1\\ansi ";
        for (int i = 0; i < n; ++i) r += QByteArray("\\fs") + size + "\\par ";
        return r + "}";
    };
    QByteArray lines;
    for (int i = 0; i < 300000; ++i) lines += "riadok\r\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        // Wrapping is part of the case, as the same letters make many lines when wrapped and one
        // very wide line when not.
        bool wrap;
        bool taken;
        // At 96 pixels an inch 1638 points are 1638 * 96 / 72 = 2184 pixels, so 1,400 paragraphs
        // need at least 3,057,600. Refused cases leave it at 0, as they are never laid out.
        double laidOut = 0; // pixels at least
    } cases[] = {
        {"1,400 empty paragraphs at 1638 pt", paragraphs(1400, "3276"), true, true, 1400 * 2184},
        {"sizes past 1638 pt count as 1638 pt", paragraphs(1400, "99999"), true, true, 1400 * 2184},
        {"1,500 empty paragraphs at 1638 pt", paragraphs(1500, "3276"), true, false},
        {"4,000 empty paragraphs at 1638 pt", paragraphs(4000, "3276"), true, false},
        {"210,000 paragraphs at 12 pt", paragraphs(210000, "24"), true, false},
        {"one paragraph wrapped into a line per letter", "{\\rtf1\\fs3276 " + QByteArray(3000, 'W') + "}", true, false},
        {"the same letters unwrapped in one line", "{\\rtf1\\fs3276 " + QByteArray(3000, 'W') + "}", false, false},
        {"a short unwrapped line", "{\\rtf1\\fs3276 " + QByteArray(100, 'W') + "}", false, true},
        {"300,000 plain lines", lines, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Course course;
        course.raw("t.rtf", c.bytes);
        auto f = makeForm();
        auto* memo = f->findAs<RichEdit>("Memo1");
        // Set before the file is loaded, so that the load already meets the wrapping the case is
        // about.
        memo->set("WordWrap", c.wrap);
        // Marks the old content: a load that succeeds must replace it and a refused one must not
        // leave it behind.
        memo->setLines({"pred"});
        if (c.taken) {
            memo->LoadFromFile(course.path("t.rtf"));
            EXPECT_NE(memo->Lines(), QStringList({"pred"}));
            // The layout hides Memo1. It and the window are shown so that the text is laid out at
            // the pane's real width.
            memo->Show();
            f->window()->show();
            QCoreApplication::processEvents();
            const double height = memo->document()->documentLayout()->documentSize().height();
            EXPECT_GE(height, c.laidOut) << "laid out whole, the sizes as the file gives them";
            // Well under the 8.4 million pixels at which the layout breaks down.
            EXPECT_LT(height, 4.0e6);
        } else {
            // A try block and not EXPECT_THROW, because the message is checked as well. It must be
            // the ordinary one for a file that cannot be opened.
            try {
                memo->LoadFromFile(course.path("t.rtf"));
                ADD_FAILURE() << "taken";
            } catch (const FileError& e) {
                EXPECT_EQ(e.message(), "Cannot open file " + course.path("t.rtf"));
            }
            EXPECT_EQ(memo->Lines(), QStringList()) << "nothing of the old or the refused text stays";
        }
    }
}

// A rich edit box reads a file without "{\rtf" at its start as plain lines.
TEST_F(UiLayer, RichEditReadsAFileThatIsNotRtfAsPlainLines) {
    auto f = makeForm();
    auto* memo = f->findAs<RichEdit>("Memo1");
    test::Course c;
    // The name ends in .rtf, but the text does not begin with "{\rtf", and the content decides.
    // The group in the third line must come through as typed, and the empty line must be kept.
    c.file("Ulohy.rtf", {"1. Koľko je 2 + 2? 1 bod", "", "2. {\\b Prečo}? 2 body"});
    memo->LoadFromFile(c.path("Ulohy.rtf"));
    EXPECT_EQ(memo->Lines(), QStringList({"1. Koľko je 2 + 2? 1 bod", "", "2. {\\b Prečo}? 2 body"}));
    // Raw bytes in code page 1250, where fd is "ý". The 1a byte is Ctrl-Z: reading stops there, so
    // " zvyňok" never reaches the pane. A C++ hex escape takes in all hex digits after it, so the
    // letter that follows one here must not be a hex digit.
    c.raw("dos.rtf", "prv\xfd\r\ndruh\xfd\x1a zvy\xf2ok");
    memo->LoadFromFile(c.path("dos.rtf"));
    EXPECT_EQ(memo->Lines(), QStringList({"prvý", "druhý"})) << "the text file rules: CR LF, an end at Ctrl-Z";
    // The counterpart: a true RTF start, so \b and \par act as formatting and do not show as text.
    c.raw("rtf.rtf", "{\\rtf1\\ansi \\b tu\\b0 \\par ten}");
    memo->LoadFromFile(c.path("rtf.rtf"));
    EXPECT_EQ(memo->Lines(), QStringList({"tu", "ten"}));
}

// Runs of many fonts keep their families, and a family picked later still wins.
TEST_F(UiLayer, RichEditKeepsEveryFontAndAFamilyPickedLater) {
    auto f = makeForm();
    auto* memo = f->findAs<RichEdit>("Memo1");
    test::Course c;
    // The text is just "ab", one letter in each font; the space after \f1 ends the control word.
    c.raw("f.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}{\\f1 Liberation Mono;}}\\f0 a\\f1 b}");
    memo->LoadFromFile(c.path("f.rtf"));
    memo->setSelection(0, 1);
    EXPECT_EQ(memo->SelAttributes().Name, "Liberation Serif");
    memo->setSelection(1, 1);
    EXPECT_EQ(memo->SelAttributes().Name, "Liberation Mono");
    ui::FontSpec sans = memo->SelAttributes();
    sans.Name = "Liberation Sans";
    memo->setSelAttributes(sans);
    // An empty selection after the last letter: the attributes read at the caret are those of the
    // letter before it, the "b" just changed.
    memo->setSelection(2, 0);
    EXPECT_EQ(memo->SelAttributes().Name, "Liberation Sans");
    memo->SaveToFile(c.path("g.rtf"));
    // Reloaded into the same pane, so the new family has to come out of the saved file's font
    // table.
    memo->LoadFromFile(c.path("g.rtf"));
    memo->setSelection(2, 0);
    EXPECT_EQ(memo->SelAttributes().Name, "Liberation Sans");
}


// Runs each way of filling a pane twice, once in an untouched pane and once in a pane where bold
// 20 point was chosen at the caret, and expects the same document from both.
TEST_F(UiLayer, EveryFillOfARichEditStartsFromThePanesOwnFont) {
    // A choice made at the caret must not carry over into the text filled in after it.
    test::Course c;
    c.raw("a.rtf", "{\\rtf1\\ansi prv\\'fd\\par druh\\'fd}");
    c.file("a.txt", {"prvý", "druhý"});
    struct Case {
        const char* name;
        // Takes the pane as an argument so that one and the same fill can be run on both panes.
        std::function<void(RichEdit&)> fill;
    } cases[] = {
        {"lines", [](RichEdit& m) { m.setLines({"prvý", "druhý"}); }},
        {"cleared, then lines added", [](RichEdit& m) { m.Clear(); m.Add("prvý"); m.Add("druhý"); }},
        {"rich text file", [&](RichEdit& m) { m.Clear(); m.LoadFromFile(c.path("a.rtf")); }},
        {"plain text file", [&](RichEdit& m) { m.set("PlainText", true); m.LoadFromFile(c.path("a.txt")); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The same fill into a pane that never had a choice made in it.
        auto cista = makeForm();
        auto* ocakavany = cista->findAs<RichEdit>("Memo1");
        k.fill(*ocakavany);
        auto f = makeForm();
        auto* memo = f->findAs<RichEdit>("Memo1");
        // A caret inside the first line, with nothing selected: the choice made here changes no
        // text, it waits for what is typed next.
        memo->setSelection(3, 0);
        ui::FontSpec v;
        v.setSize(20);
        v.Bold = true;
        memo->setSelAttributes(v);
        // Without this the test would prove nothing: there must be a choice that could carry over.
        ASSERT_TRUE(memo->SelAttributes().Bold);
        k.fill(*memo);
        EXPECT_EQ(memo->Lines(), QStringList({"prvý", "druhý"}));
        // Counts bold formats. The blocks' own formats are looked at beside the text fragments,
        // because a block can hold a format that no letter in it shows.
        int tucne = 0;
        for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
            tucne += b.charFormat().font().bold();
            for (auto it = b.begin(); !it.atEnd(); ++it) tucne += it.fragment().charFormat().font().bold();
        }
        EXPECT_EQ(tucne, 0);
        // The written RTF also gives away differences the bold count misses, such as the size of
        // 20 points.
        EXPECT_EQ(rtf::write(*memo->document()), rtf::write(*ocakavany->document()));
        EXPECT_FALSE(memo->SelAttributes().Bold) << "nor for what is typed next";
    }
}

TEST_F(UiLayer, TerminateEndsRealNestedLoopsAndTheMainLoopWithoutClosing) {
    app().setModalScript(nullptr); // real event loops in this test
    auto main = makeForm("Main");
    app().showMain(*main);
    auto level = makeForm("Level");
    bool returned = false;
    // Fires once app().run() has started the main loop, so ShowModal() runs a second loop inside
    // it. The 20 ms timer then goes off in that inner loop, and terminate() has two loops to end.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(20, [] { app().terminate(); });
        level->ShowModal();
        returned = true;
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If terminate() fails to end a loop, the test would hang. After five seconds this ends it
    // with code 1, which the check on run() reports.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    EXPECT_EQ(app().run(), 0) << "the watchdog had to end the loop";
    // Shows that ShowModal() came back to its caller and was not merely abandoned.
    EXPECT_TRUE(returned);
    EXPECT_FALSE(log.events.contains("close Level"));
    EXPECT_FALSE(log.events.contains("close Main"));
}

TEST_F(UiLayer, AFormReleasedByItsOwnCloseHandlerOutlivesItsModalLoop) {
    app().setModalScript(nullptr); // real event loops in this test
    auto main = makeForm("Main");
    app().showMain(*main);
    // The unique_ptr gives up ownership, because the form's close handler calls Release() and the
    // form is then deleted without its help. Keeping both would delete it twice.
    auto* level = makeForm("Level").release();
    level->bindEvent("OnClose", "ReleaseSelf");
    bool returned = false, destroyedEarly = false, destroyed = false;
    // Runs at the moment of destruction and compares it with the modal call: if that has not
    // returned yet, the form died while its own ShowModal() was still on the stack.
    QObject::connect(level, &QObject::destroyed, [&] {
        destroyed = true;
        destroyedEarly = !returned;
    });
    QTimer::singleShot(0, [&] {
        // Closes the form from within its own modal loop, which runs the handler that releases it.
        QTimer::singleShot(10, [&] { level->Close(); });
        level->ShowModal();
        returned = true;
        // Leaves the main loop 10 ms more before it ends, so that a deletion put off until after
        // the modal call can take place.
        QTimer::singleShot(10, [] { QCoreApplication::exit(0); });
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    EXPECT_EQ(app().run(), 0);
    EXPECT_TRUE(returned);
    EXPECT_FALSE(destroyedEarly) << "the window was deleted inside its own modal loop";
    EXPECT_TRUE(destroyed) << "and it is deleted once the loop has returned";
}

TEST_F(UiLayer, ControlsPlacedOnAPanelAreFreedOnceWithTheirWindow) {
    // The panel's widget takes its children along when it goes first; their controls must not
    // free them again.
    const QJsonArray controls{
        QJsonObject{{"Kind", "Panel"}, {"Name", "Panel1"}, {"Width", 100}, {"Height", 100}},
        QJsonObject{{"Kind", "Label"}, {"Name", "Label1"}, {"Parent", "Panel1"}, {"Caption", "x"}},
        QJsonObject{{"Kind", "Button"}, {"Name", "Button1"}, {"Parent", "Panel1"}}};
    auto f = std::make_unique<Form>("TTest", testHandlers());
    f->load(QJsonObject{{"Class", "TTest"}, {"Properties", QJsonObject{{"Name", "P"}}}, {"Controls", controls}});
    ASSERT_NE(f->findAs<Label>("Label1"), nullptr);
    // Makes sure the label really sits inside the panel's widget; otherwise the release below
    // would not test shared ownership at all.
    EXPECT_EQ(f->findAs<Label>("Label1")->widget()->parentWidget(), f->find("Panel1")->widget());
    f.reset(); // a double free would end the test program here
}

// Left and Top are the window's outer corner, frame included, whether the program sets them or
// the user moves the window; handing a place from one window to another moves nothing.
TEST_F(UiLayer, AWindowsPlaceIsItsOuterCornerReadAndWrittenAlike) {
    auto a = makeForm("A");
    auto b = makeForm("B");
    a->setLeft(40);
    a->setTop(30);
    a->Show();
    QCoreApplication::processEvents();
    QWidget* wa = a->window();
    // pos() counts the frame and geometry() does not. If the two agree there is no frame, and the
    // checks below could not tell the outer corner from the inner one.
    ASSERT_NE(wa->geometry().topLeft(), wa->pos()) << "the platform gives the window no frame to test with";
    EXPECT_EQ(wa->pos(), QPoint(40, 30));

    // Dragged by the user: the place reads back as where the window stands.
    wa->move(150, 90);
    QCoreApplication::processEvents();
    EXPECT_EQ(QPoint(a->Left(), a->Top()), QPoint(150, 90));

    // Handed over back and forth, shown and hidden in turn, as level windows are.
    for (int i = 0; i < 10; ++i) {
        // The direction alternates: a to b when i is even, b to a when it is odd. Each window
        // takes its place from the other, so an error of one frame's width would add up over the
        // ten rounds.
        Form& from = i % 2 ? *b : *a;
        Form& to = i % 2 ? *a : *b;
        to.setTop(from.Top());
        to.setLeft(from.Left());
        from.Hide();
        to.Show();
        QCoreApplication::processEvents();
        EXPECT_EQ(to.window()->pos(), QPoint(150, 90)) << "hand-over " << i;
        // The place is read back through the form as well, since the next round hands on exactly
        // these values.
        EXPECT_EQ(QPoint(to.Left(), to.Top()), QPoint(150, 90)) << "hand-over " << i;
    }
    // A place set while hidden is where the outer corner shows.
    b->Hide();
    b->setLeft(7);
    b->setTop(5);
    b->Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(b->window()->pos(), QPoint(7, 5));
    // The snapshot carries the same place.
    EXPECT_EQ(b->save().value("Properties").toObject().value("Left").toInt(), 7);
    EXPECT_EQ(b->save().value("Properties").toObject().value("Top").toInt(), 5);
}
namespace {

// Enter presses a focused push button as Space does; elsewhere it presses nothing.
TEST_F(UiLayer, EnterOrSpacePressesTheFocusedPushButton) {
    auto f = makeForm();
    f->Show();
    // Events are sent straight to the button's widget, so the test does not depend on which window
    // the platform gives the focus.
    QWidget* b = f->need<Control>("Button1")->widget();
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
    } cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Space", Qt::Key_Space, Qt::NoModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.events.clear();
        // Space carries its character, as a real key event does; Return and Enter are sent without
        // text.
        QKeyEvent down(QEvent::KeyPress, c.key, c.mods, c.key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QKeyEvent up(QEvent::KeyRelease, c.key, c.mods, c.key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QCoreApplication::sendEvent(b, &down);
        // Qt clicks a button on the release of Space, so both events are sent. Exactly one entry
        // means that press and release together count as one click.
        QCoreApplication::sendEvent(b, &up);
        EXPECT_EQ(log.events, QStringList{"click Button1"});
    }
    // Held down: one press, not one per repeat.
    log.events.clear();
    // The last argument marks the event as an auto-repeat, as the keyboard sends while a key is
    // held.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(b, &repeat);
    EXPECT_TRUE(log.events.isEmpty());
    // Ctrl+Enter is not a press.
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::sendEvent(b, &ctrl);
    EXPECT_TRUE(log.events.isEmpty());
}

// A box with a short text is still wide enough for its whole title beside the frame's
// icon and buttons, which the window manager draws in a bold font.
TEST_F(UiLayer, AMessageBoxIsAsWideAsItsTitle) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // A short title and a long one, both over a short text: with the long one the width has to
    // come from the title.
    for (const QString& title : {QStringLiteral("Tarnok"), QStringLiteral("Tarnok – Vyučovací program pre 5. ročník")}) {
        SCOPED_TRACE(title.toStdString());
        std::unique_ptr<QMessageBox> box = makeBox({BoxKind::Warning, title, QStringLiteral("Nenašlo "), Buttons::Ok});
        box->show();
        QCoreApplication::processEvents();
        const int screen = box->screen()->availableGeometry().width();
        // The title's width in bold plus five line heights for the icon and buttons. On a narrow
        // screen that may be more than fits, so the demand stops at 40 pixels less than the
        // screen.
        EXPECT_GE(box->width(), std::min(fm.horizontalAdvance(title) + 5 * fm.height(), screen - 40));
        EXPECT_LE(box->width(), screen);
        // The space at the end of the text must be kept.
        EXPECT_EQ(box->text(), "Nenašlo ");
        box->hide();
    }
    // A text wider than the title keeps the box as wide as the text needs.
    const QString dlhy(60, u'x');
    // The title is a single letter here, so the width can come from the text alone.
    std::unique_ptr<QMessageBox> box = makeBox({BoxKind::Error, QStringLiteral("T"), dlhy, Buttons::YesNo});
    box->show();
    QCoreApplication::processEvents();
    EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(dlhy));
    // The button carries a Slovak caption, not Qt's own "Yes".
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "Áno");
}

} // namespace
