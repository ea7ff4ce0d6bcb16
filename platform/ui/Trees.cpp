/*
 * Wraps a QTreeWidget and keeps a node count and a lazily built depth-first index beside it. Roots
 * added between BeginUpdate and EndUpdate wait in pending_, which this class owns; the last
 * EndUpdate hands them to the widget, which owns them from then on. Adding or clearing nodes only
 * marks the index stale, and the next NodeAt or PositionOf rebuilds it over both groups. User
 * actions come back as events through fire, with OnChange held back during loading and updates.
 */
#include "platform/ui/Trees.h"
#include "platform/ui/ControlSupport.h"
#include "platform/ui/Form.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeWidget>

namespace tarnok::ui {

namespace {

// Hints name the row under the mouse, so a caption cut off by the tree's width can be read.
class TreeWidget : public QTreeWidget {
public:
    TreeWidget(QWidget* parent, const TreeView* owner) : QTreeWidget(parent), owner_(owner) {}
protected:
    // The event comes from the viewport, so its position already suits itemAt. Returning true ends
    // the tooltip handling here, and empty space below the rows hides a hint left over from the
    // last row.
    bool viewportEvent(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* he = static_cast<QHelpEvent*>(e);
            const QTreeWidgetItem* it = itemAt(he->pos());
            if (owner_->ShowHint() && it) QToolTip::showText(he->globalPos(), detail::plainToolTip(it->text(0)), viewport());
            else QToolTip::hideText();
            return true;
        }
        return QTreeWidget::viewportEvent(e);
    }
private:
    const TreeView* owner_;
};

} // namespace

TreeView::TreeView(Form& owner) : Control(owner, QStringLiteral("TreeView")) {
    tree_ = new TreeWidget(owner.canvas(), this);
    tree_->setColumnCount(1);
    tree_->setHeaderHidden(true);
    tree_->header()->setStretchLastSection(true);
    // Lets the view take one row's height for all of them instead of measuring each, which matters
    // in a long tree.
    tree_->setUniformRowHeights(true);
    // Read-only captions, the whole row selected, one node at a time.
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setAllColumnsShowFocus(true);
    // Hot tracking: the row under the mouse is highlighted.
    tree_->setMouseTracking(true);
    tree_->viewport()->setAttribute(Qt::WA_Hover, true);
    // The selection stays as visible when the tree loses the focus.
    QPalette pal = tree_->palette();
    // Copies the active colours over the inactive ones.
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    tree_->setPalette(pal);
    setWidget(tree_);
    QObject::connect(tree_, &QTreeWidget::itemClicked, [this](QTreeWidgetItem*, int) { fire(QStringLiteral("OnClick")); });
    QObject::connect(tree_, &QTreeWidget::itemDoubleClicked,
                     [this](QTreeWidgetItem*, int) { fire(QStringLiteral("OnDblClick")); });
    // Unlike the two click signals, this one also comes from code that moves the current row,
    // hence the guard against loading and open updates.
    QObject::connect(tree_, &QTreeWidget::currentItemChanged, [this](QTreeWidgetItem*, QTreeWidgetItem*) {
        if (!loading_ && updates_ == 0) fire(QStringLiteral("OnChange"));
    });
}

// Deleting a root deletes its children too. Nodes already in the view belong to the widget and
// must not be deleted here.
TreeView::~TreeView() {
    for (Node* n : pending_) delete n;
}

TreeView::Node* TreeView::AddRoot(const QString& text) {
    // A node added below a root that is in the view costs the model's notifications; one
    // filled apart costs nothing until it joins.
    Node* n = nullptr;
    // The pointer stays valid when the root later joins the view, so callers may keep it and add
    // children to it meanwhile.
    if (updates_ > 0) pending_.push_back(n = new QTreeWidgetItem(QStringList{text}));
    else n = new QTreeWidgetItem(tree_, QStringList{text});
    ++count_;
    indexed_ = false;
    return n;
}

TreeView::Node* TreeView::AddChild(Node* parent, const QString& text) {
    if (!parent) return AddRoot(text);
    auto* n = new QTreeWidgetItem(parent, QStringList{text});
    ++count_;
    indexed_ = false;
    return n;
}

void TreeView::Clear() {
    for (Node* n : pending_) delete n;
    pending_.clear();
    tree_->clear();
    count_ = 0;
    indexed_ = false;
    order_.clear();
}

int TreeView::Count() const { return count_; }

// Pushes everything in reverse, so the stack gives it back in order. With roots A (children a1,
// a2) and B in the view and C pending, the stack starts as C, B, A; A gets 0, a1 1, a2 2, B 3 and
// C 4.
void TreeView::index() const {
    if (indexed_) return;
    order_.clear();
    order_.reserve(size_t(count_));
    positions_.clear();
    positions_.reserve(count_);
    // Iterative, so a deep tree cannot exhaust the call stack.
    std::vector<Node*> stack;
    const int roots = tree_->topLevelItemCount();
    for (auto i = pending_.rbegin(); i != pending_.rend(); ++i) stack.push_back(*i);
    for (int i = roots - 1; i >= 0; --i) stack.push_back(tree_->topLevelItem(i));
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        positions_.insert(n, int(order_.size()));
        order_.push_back(n);
        for (int i = n->childCount() - 1; i >= 0; --i) stack.push_back(n->child(i));
    }
    indexed_ = true;
}

TreeView::Node* TreeView::NodeAt(int position) const {
    index();
    if (position < 0 || size_t(position) >= order_.size()) return nullptr;
    return order_[size_t(position)];
}

int TreeView::PositionOf(const Node* node) const {
    if (!node) return -1;
    index();
    return positions_.value(node, -1);
}

QString TreeView::TextOf(const Node* node) { return node ? node->text(0) : QString(); }
TreeView::Node* TreeView::ParentOf(const Node* node) { return node ? node->parent() : nullptr; }

// Counts the node itself and its ancestors: a root has no parent and gives 1, its grandchild 3,
// null 0.
int TreeView::LevelOf(const Node* node) {
    int l = 0;
    for (const Node* n = node; n; n = n->parent()) ++l;
    return l;
}

TreeView::Node* TreeView::Selected() const { return tree_->currentItem(); }

void TreeView::Select(Node* node) {
    tree_->setCurrentItem(node);
    if (node) tree_->scrollToItem(node);
}

// Inside a caller's own update the inner EndUpdate only lowers the counter, so repainting waits
// for the caller.
void TreeView::FullExpand() {
    BeginUpdate();
    tree_->expandAll();
    EndUpdate();
}

void TreeView::BeginUpdate() {
    if (updates_++ == 0) tree_->setUpdatesEnabled(false);
}

void TreeView::EndUpdate() {
    // A surplus EndUpdate is ignored, and a nested one only counts down (2 to 1).
    if (updates_ == 0 || --updates_ > 0) return;
    if (!pending_.empty()) {
        // The index stays valid here: pending roots were numbered after those in the view, and
        // they are appended in that same order.
        tree_->addTopLevelItems(QList<Node*>(pending_.begin(), pending_.end()));
        pending_.clear();
    }
    tree_->setUpdatesEnabled(true);
}

// Select may move the current row, so OnChange can fire before OnClick. A disabled tree changes
// nothing.
void TreeView::ClickNode(Node* node) {
    if (!Enabled() || !node) return;
    Select(node);
    fire(QStringLiteral("OnClick"));
}

void TreeView::DblClickNode(Node* node) {
    if (!Enabled() || !node) return;
    Select(node);
    fire(QStringLiteral("OnDblClick"));
}

void TreeView::apply(const QString& key, const QJsonValue& v) {
    if (key == u"HotTrack") {
        // A value that is not a boolean counts as on.
        tree_->viewport()->setAttribute(Qt::WA_Hover, v.toBool(true));
    } else if (key == u"Name") {
        Control::apply(key, v);
        tree_->setAccessibleName(v.toString());
    } else {
        Control::apply(key, v);
    }
}

} // namespace tarnok::ui
