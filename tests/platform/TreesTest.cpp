// The tree view control: depth-first positions however the nodes were added, roots filled
// apart from the view, the user's clicks, a control placed inside a panel, accessibility.
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "tests/support/Harness.h"

#include <QAccessible>
#include <QJsonDocument>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tarnok;
using namespace tarnok::ui;

namespace {

// Outlives a single test, so a test that compares it has to clear it first.
QStringList g_udalosti;

// The registry is built once, by the lambda called on the spot, and the same one serves every
// window okno() makes.
const HandlerRegistry& handlery() {
    static HandlerRegistry r = [] {
        HandlerRegistry h;
        h.add("Klik", [](Form&, Event& e) {
            // The cast is unchecked: these handler names may be bound to nothing but a TreeView.
            auto* t = static_cast<TreeView*>(e.Sender);
            // Logs the selection as it stands inside the handler, so the entry shows whether the
            // node was selected before the event fired.
            g_udalosti << "klik " + TreeView::TextOf(t->Selected());
        });
        h.add("Dvojklik", [](Form&, Event& e) {
            auto* t = static_cast<TreeView*>(e.Sender);
            g_udalosti << "dvojklik " + TreeView::TextOf(t->Selected());
        });
        return h;
    }();
    return r;
}

// The panel stands before the tree that names it as Parent. A syntax error in the JSON would not
// stop here: fromJson() gives a null document, whose object() is empty.
std::unique_ptr<Form> okno() {
    auto f = std::make_unique<Form>("TTest", handlery());
    f->load(QJsonDocument::fromJson(R"({"Class": "TTest", "Properties": {"Width": 300, "Height": 200},
      "Controls": [
        {"Kind": "Panel", "Name": "Panel1", "Left": 0, "Top": 0, "Width": 300, "Height": 200},
        {"Kind": "TreeView", "Name": "TreeView1", "Parent": "Panel1", "Left": 4, "Top": 4, "Width": 200,
         "Height": 150, "ShowHint": true, "Events": {"OnClick": "Klik", "OnDblClick": "Dvojklik"}}]})")
                .object());
    return f;
}

// Lists the texts by position and checks on the way that PositionOf() undoes NodeAt(). The checks
// are EXPECT because ASSERT cannot be used in a function that returns a value.
QStringList poradie(const TreeView& t) {
    QStringList l;
    for (int i = 0; i < t.Count(); ++i) {
        EXPECT_EQ(t.PositionOf(t.NodeAt(i)), i);
        l << TreeView::TextOf(t.NodeAt(i));
    }
    return l;
}

TEST(TreeView, PositionsAreDepthFirstWhateverTheOrderOfAdding) {
    test::Run run;
    auto f = okno();
    auto* t = f->need<TreeView>("TreeView1");
    for (bool naraz : {false, true}) {
        SCOPED_TRACE(naraz ? "filled apart" : "filled in the view");
        // Both passes share one window; without this the second would count 12 nodes.
        t->Clear();
        if (naraz) t->BeginUpdate();
        auto* a = t->AddRoot("a");
        auto* b = t->AddChild(a, "b");
        auto* c = t->AddChild(a, "c");
        t->AddChild(b, "b1"); // added after c, still before it in depth-first order
        t->AddChild(c, "c1");
        t->AddRoot("z");
        EXPECT_EQ(t->Count(), 6);
        EXPECT_EQ(poradie(*t), (QStringList{"a", "b", "b1", "c", "c1", "z"}));
        if (naraz) {
            // Until EndUpdate() the widget holds no roots, though Count() and the positions
            // already answer in full.
            EXPECT_EQ(t->tree()->topLevelItemCount(), 0);
            t->EndUpdate();
        }
        EXPECT_EQ(t->tree()->topLevelItemCount(), 2);
        EXPECT_EQ(poradie(*t), (QStringList{"a", "b", "b1", "c", "c1", "z"}));
        // Position 2 is "b1", under "b" under "a": levels count from 1.
        EXPECT_EQ(TreeView::LevelOf(t->NodeAt(2)), 3);
        EXPECT_EQ(TreeView::ParentOf(t->NodeAt(2)), b);
        // Six nodes take positions 0 to 5, so 6 is the first one past the end.
        EXPECT_EQ(t->NodeAt(6), nullptr);
        EXPECT_EQ(t->NodeAt(-1), nullptr);
        EXPECT_EQ(t->PositionOf(nullptr), -1);
    }
}

TEST(TreeView, UserClicksSelectThenFireAndAReadOnlyAccessibleTree) {
    test::Run run;
    g_udalosti.clear();
    auto f = okno();
    auto* t = f->need<TreeView>("TreeView1");
    auto* a = t->AddRoot("koreň");
    auto* b = t->AddChild(a, "list");
    t->ClickNode(b);
    t->DblClickNode(a);
    // The click that follows must leave no entry in the list.
    t->setEnabled(false);
    t->ClickNode(b);
    EXPECT_EQ(g_udalosti, (QStringList{"klik list", "dvojklik koreň"}));
    EXPECT_EQ(t->tree()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(t->tree()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(t->tree()->viewport()->testAttribute(Qt::WA_Hover));
    EXPECT_EQ(t->tree()->parentWidget(), f->need<Panel>("Panel1")->widget());
    QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(t->tree());
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->role(), QAccessible::Tree);
    // The layout gives the tree no caption, so its component name is what a screen reader gets.
    EXPECT_EQ(ai->text(QAccessible::Name), "TreeView1");
    // The window goes with the panel and the tree inside it, in either order of release.
    f.reset();
}

} // namespace
