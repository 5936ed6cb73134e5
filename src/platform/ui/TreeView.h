#pragma once

#include <QTreeWidget>

namespace ui {

// A tree whose nodes are known by their absolute index: the pre-order position, root first.
// Handlers dispatch on that number, so it must not depend on which nodes are expanded.
class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);

    // Adds a node under `parent` (nullptr: a root node) and returns it.
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& caption);
    int Count() const;
    QTreeWidgetItem* Item(int absoluteIndex) const;
    int AbsoluteIndex(const QTreeWidgetItem* item) const;
    // Level of a node: 0 for roots.
    static int Level(const QTreeWidgetItem* item);

    QTreeWidgetItem* Selected() const { return currentItem(); }
    int SelectedIndex() const { return AbsoluteIndex(currentItem()); }
    void Select(int absoluteIndex);

signals:
    // A node chosen with the mouse (the keyboard only moves the highlight).
    void nodeClicked(int absoluteIndex);
};

}  // namespace ui
