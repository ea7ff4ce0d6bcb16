#pragma once
// The tree view: a real QTreeWidget (so screen readers and automation see its rows), one
// column, read-only captions, whole-row selection, hot tracking and hints. Nodes are
// addressed by their position: the index of a node in the depth-first order of all nodes
// of its tree (root = 0, then its first child, that child's descendants, and so on).
#include "platform/ui/ControlBase.h"

#include <QHash>
#include <vector>

namespace tarnok::ui {

class TreeView : public Control {
public:
    using Node = QTreeWidgetItem;

    explicit TreeView(Form& owner);
    ~TreeView() override;

    // A new root (after the existing ones) or a new last child of `parent`.
    Node* AddRoot(const QString& text);
    Node* AddChild(Node* parent, const QString& text);
    void Clear();

    // Every node of the tree.
    int Count() const;
    // The node at a depth-first position; null outside 0..Count()-1.
    Node* NodeAt(int position) const;
    // A node's depth-first position; -1 for null or a node of another tree.
    int PositionOf(const Node* node) const;

    static QString TextOf(const Node* node);
    static Node* ParentOf(const Node* node);
    // 1 for a root, 2 for its children, ...
    static int LevelOf(const Node* node);

    // The selected node (the current row), or null.
    Node* Selected() const;
    // Selects the node and scrolls it into view; null clears the selection.
    void Select(Node* node);
    void FullExpand();

    // Filling many nodes: roots added meanwhile are filled apart from the view and join it,
    // with all their nodes, when the last EndUpdate comes (nesting allowed).
    void BeginUpdate();
    void EndUpdate();

    // A user's click and double-click on a node: it becomes the selection, then the
    // event ("OnClick" / "OnDblClick") fires.
    void ClickNode(Node* node);
    void DblClickNode(Node* node);

    QTreeWidget* tree() const { return tree_; }

protected:
    void apply(const QString& key, const QJsonValue& v) override;

private:
    // Depth-first order, rebuilt on demand after a change.
    void index() const;
    QTreeWidget* tree_;
    int count_ = 0;
    int updates_ = 0;
    mutable bool indexed_ = false;
    mutable std::vector<Node*> order_;
    mutable QHash<const Node*, int> positions_;
    std::vector<Node*> pending_; // roots not yet in the view
};

} // namespace tarnok::ui
