// The text pane's exit event: only the focus moving to another control of the same window
// counts, not a menu, a dialog or box over the window, or the window losing activation.
// And the font dialog with its size, style and colour.
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "tests/support/Harness.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using namespace tarnok;
using namespace tarnok::ui;

namespace {

// Counts the runs of the Memo1Exit handler. The whole file shares it, so it has to be 0 before the
// action whose exits are to be counted.
int g_exits = 0;

// The registry is built once, on first use, and then lives until the program ends, so it outlasts
// the forms made with it.
const HandlerRegistry& handlers() {
    static HandlerRegistry r = [] {
        HandlerRegistry h;
        h.add("Memo1Exit", [](Form&, Event&) { ++g_exits; });
        h.add("Nothing", [](Form&, Event&) {});
        return h;
    }();
    return r;
}

// Memo1's OnExit is the one event bound to the counting handler; the two buttons get a handler
// that does nothing. A change of g_exits therefore comes from the pane.
const char* kLayout = R"({
  "Class": "TFocus",
  "Properties": {"Name": "Focus", "Caption": "Fokus", "Width": 500, "Height": 300},
  "Controls": [
    {"Kind": "RichEdit", "Name": "Memo1", "Left": 10, "Top": 10, "Width": 200, "Height": 80,
     "Lines": ["text"], "Events": {"OnExit": "Memo1Exit"}},
    {"Kind": "Edit", "Name": "Edit1", "Left": 220, "Top": 10, "Width": 100, "Height": 21},
    {"Kind": "ComboBox", "Name": "ComboBox1", "Left": 10, "Top": 120, "Width": 150, "Height": 21, "Items": ["a", "b"]},
    {"Kind": "Button", "Name": "Button1", "Left": 10, "Top": 150, "Width": 75, "Height": 25, "Caption": "Tlačidlo",
     "Events": {"OnClick": "Nothing"}},
    {"Kind": "SpeedButton", "Name": "SpeedButton1", "Left": 100, "Top": 150, "Width": 75, "Height": 25,
     "Caption": "Späť", "Events": {"OnClick": "Nothing"}},
    {"Kind": "FontDialog", "Name": "FontDialog1", "Font": {"Name": "MS Sans Serif", "Height": 11}}
  ]
})";

std::unique_ptr<Form> makeForm() {
    auto f = std::make_unique<Form>("TFocus", handlers());
    f->load(QJsonDocument::fromJson(kLayout).object());
    return f;
}

// The window is shown first, since a hidden one cannot become active. The pending events run last,
// so the activation has been dealt with before a caller looks at the focus.
void activate(Form& f) {
    f.Show();
    QApplication::setActiveWindow(f.window());
    QCoreApplication::processEvents();
}

// Every test starts from a fresh form with an active window and the focus in the pane. Both are
// asserted: in an inactive window Qt only notes which widget should get the focus, and a count of
// 0 would then prove nothing.
class PaneFocus : public ::testing::Test {
protected:
    void SetUp() override {
        g_exits = 0;
        form = makeForm();
        activate(*form);
        ASSERT_TRUE(form->window()->isActiveWindow()) << "the offscreen platform activates windows";
        memo()->SetFocus();
        ASSERT_TRUE(memo()->edit()->hasFocus());
    }
    void TearDown() override { form.reset(); }
    RichEdit* memo() const { return form->findAs<RichEdit>("Memo1"); }
    // `name` has to be one of the names in kLayout.
    QWidget* widget(const char* name) const { return form->find(name)->widget(); }
    // Declared before the form, so it is built first and destroyed last, and the form lives wholly
    // within it.
    test::Run run;
    std::unique_ptr<Form> form;
};

// The reason passed to setFocus must make no difference: mouse, Tab, shortcut or a call from code
// each give exactly one exit. Button1 is in the table twice to show this on one and the same
// control.
TEST_F(PaneFocus, FocusMovingToAnotherControlOfTheWindowIsAnExit) {
    struct Case {
        const char* to;
        Qt::FocusReason reason;
    } cases[] = {{"ComboBox1", Qt::MouseFocusReason},
                 {"Edit1", Qt::TabFocusReason},
                 {"Button1", Qt::OtherFocusReason},
                 {"Button1", Qt::ShortcutFocusReason}};
    for (const Case& c : cases) {
        // The row before left the focus on another control, so it goes back to the pane first. The
        // count is cleared after that, which leaves only the move under test.
        memo()->SetFocus();
        g_exits = 0;
        widget(c.to)->setFocus(c.reason);
        EXPECT_EQ(g_exits, 1) << c.to << " " << int(c.reason);
    }
}

// The count is not reset between the cases, so each check for 0 also covers the steps before it,
// and the message names the first step at which an exit showed.
TEST_F(PaneFocus, MenusOtherWindowsAndNowhereAreNoExit) {
    // A menu opening.
    QMenu menu(form->window());
    menu.addAction(QStringLiteral("Editácia textu"));
    // popup() returns at once, so the events run next are what let the menu open while the pane
    // had the focus.
    menu.popup(QPoint(20, 20));
    QCoreApplication::processEvents();
    menu.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(g_exits, 0) << "menu";

    // Another window (a dialog, a message box, another form) becoming active.
    memo()->SetFocus();
    QDialog box(form->window());
    auto* e = new QLineEdit(&box);
    box.show();
    QApplication::setActiveWindow(&box);
    // The same focus reason counts as an exit when Button1 gets the focus; here the target lies in
    // another window, and that alone makes the difference.
    e->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(g_exits, 0) << "dialog";
    box.hide();
    // No SetFocus follows: the pane has to get the focus back just from its window becoming active
    // again.
    QApplication::setActiveWindow(form->window());
    QCoreApplication::processEvents();
    EXPECT_TRUE(memo()->edit()->hasFocus()) << "the focus comes back to the pane";

    // The window losing activation.
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(g_exits, 0) << "deactivation";
    // The window must be active again for the last case, or there would be no focus for clearFocus
    // to take away.
    activate(*form);

    // The focus taken away to nowhere.
    memo()->SetFocus();
    memo()->edit()->clearFocus();
    EXPECT_EQ(g_exits, 0) << "nowhere";
}

TEST_F(PaneFocus, ASpeedButtonIsPressedWithoutTakingTheFocus) {
    static_cast<QToolButton*>(widget("SpeedButton1"))->click();
    EXPECT_EQ(g_exits, 0);
    EXPECT_TRUE(memo()->edit()->hasFocus());
    static_cast<QPushButton*>(widget("Button1"))->click();
    EXPECT_EQ(g_exits, 1) << "a push button takes the focus as the click lands";
}

// The font dialog on screen: found among the windows while its own loop runs.
QDialog* fontDialogWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"FontDialog" && w->isVisible()) return qobject_cast<QDialog*>(w);
    return nullptr;
}

// Acts on the dialog once it is up, then closes it with OK (accept) or Cancel.
void whenShown(std::function<void(QDialog&)> step, bool accept) {
    // The timer fires once an event loop runs, and that is the loop inside Execute, so whenShown
    // has to be called before Execute. `step` and `accept` are copied because whenShown has
    // returned by then.
    QTimer::singleShot(0, [step, accept] {
        QDialog* d = fontDialogWindow();
        if (!d) {
            ADD_FAILURE() << "no font dialog on screen";
            return;
        }
        // An ASSERT failing inside the step leaves only the step; the dialog is still closed
        // below, so Execute can return.
        step(*d);
        if (accept) d->accept();
        else d->reject();
    });
}

// One dialog object is opened three times, and each opening starts from the font the one before
// left behind, so the order of the parts matters.
TEST(FontDialogWindow, OffersSizeStyleAndColourAndKeepsTheLastChoice) {
    test::Run run;
    auto form = makeForm();
    auto* dialog = form->findAs<FontDialog>("FontDialog1");
    const Color red = toColor(255, 0, 0);
    whenShown(
        [&](QDialog& d) {
            auto* size = d.findChild<QComboBox*>("Velkost");
            auto* color = d.findChild<QComboBox*>("Farba");
            ASSERT_TRUE(size && color);
            EXPECT_EQ(size->currentText(), "8") << "the layout's font: 8 points";
            EXPECT_EQ(color->currentData().toInt(), kDefaultColor) << "the window-text colour";
            size->setCurrentText("14");
            d.findChild<QCheckBox*>("Tucne")->setChecked(true);
            d.findChild<QCheckBox*>("Preciarknute")->setChecked(true);
            // The entry is found by the colour value it carries, so the test does not depend on
            // its caption.
            color->setCurrentIndex(color->findData(red));
        },
        true);
    EXPECT_TRUE(dialog->Execute());
    // Kept as a separate object, to be compared with the dialog's font after the cancelled
    // opening.
    FontSpec f = dialog->font();
    EXPECT_EQ(f.Size(), 14);
    EXPECT_TRUE(f.Bold);
    EXPECT_FALSE(f.Italic);
    EXPECT_FALSE(f.Underline);
    EXPECT_TRUE(f.StrikeOut);
    EXPECT_EQ(f.FontColor, red);
    EXPECT_EQ(f.Name, "MS Sans Serif") << "the dialog offers no font name and keeps the one it has";

    // Opened again it shows the last choice; Cancel drops what was changed.
    whenShown(
        [&](QDialog& d) {
            EXPECT_EQ(d.findChild<QComboBox*>("Velkost")->currentText(), "14");
            EXPECT_TRUE(d.findChild<QCheckBox*>("Tucne")->isChecked());
            EXPECT_EQ(d.findChild<QComboBox*>("Farba")->currentData().toInt(), red);
            d.findChild<QComboBox*>("Velkost")->setCurrentText("30");
            d.findChild<QCheckBox*>("Kurziva")->setChecked(true);
        },
        false);
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(dialog->font().toJson(), f.toJson());

    // A size typed out of range is not taken.
    whenShown([&](QDialog& d) { d.findChild<QComboBox*>("Velkost")->setCurrentText("0"); }, true);
    // OK still answers true with a size of 0 typed in; the 14 from the first opening stays.
    EXPECT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->font().Size(), 14);
}

} // namespace
