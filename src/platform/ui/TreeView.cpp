/*
 * Wraps QTreeWidget as a single-column, headerless tree whose nodes also carry an absolute index:
 * their position in a pre-order walk over every top-level item and its descendants. Count, Item,
 * AbsoluteIndex and Select each rerun that walk, and a click is reported as nodeClicked with the
 * clicked node's index.
 */
#include "platform/ui/TreeView.h"

#include <QHeaderView>

namespace ui {

namespace {

// Visits the nodes in pre-order; stops when `visit` returns true.
template <class Visit>
bool preorder(QTreeWidgetItem* item, Visit& visit) {
    if (visit(item))
        return true;
    for (int i = 0; i < item->childCount(); ++i) {
        // A true result from the visitor passes up through every level of recursion, so the whole
        // walk stops at once.
        if (preorder(item->child(i), visit))
            return true;
    }
    return false;
}

template <class Visit>
void preorder(const QTreeWidget* tree, Visit visit) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (preorder(tree->topLevelItem(i), visit))
            return;
    }
}

}  // namespace

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { emit nodeClicked(AbsoluteIndex(item)); });
}

QTreeWidgetItem* TreeView::AddNode(QTreeWidgetItem* parent, const QString& caption) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, caption);
    return item;
}

int TreeView::Count() const {
    int n = 0;
    preorder(this, [&](QTreeWidgetItem*) { ++n; return false; });
    return n;
}

QTreeWidgetItem* TreeView::Item(int absoluteIndex) const {
    QTreeWidgetItem* found = nullptr;
    int n = 0;
    preorder(this, [&](QTreeWidgetItem* item) {
        // The comparison happens before the count moves. With nodes A, A1, B, index 2 finds B; a
        // negative or too-large index matches nothing and yields null.
        if (n++ == absoluteIndex)
            found = item;
        return found != nullptr;
    });
    return found;
}

int TreeView::AbsoluteIndex(const QTreeWidgetItem* item) const {
    if (!item)
        return -1;
    int n = 0;
    int index = -1;
    preorder(this, [&](QTreeWidgetItem* i) {
        if (i == item)
            index = n;
        ++n;
        return index >= 0;
    });
    // An item not in this tree gives -1.
    return index;
}

int TreeView::Level(const QTreeWidgetItem* item) {
    int level = 0;
    // Counts ancestors, so a top-level item and null are both level 0.
    for (const QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent())
        ++level;
    return level;
}

void TreeView::Select(int absoluteIndex) {
    if (QTreeWidgetItem* item = Item(absoluteIndex))
        setCurrentItem(item);
}

}  // namespace ui
