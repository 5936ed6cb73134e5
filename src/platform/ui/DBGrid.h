#pragma once

#include <QColor>
#include <QList>
#include <QTableView>

#include <functional>

#include "platform/db/DataSet.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridCellDelegate.h"

namespace ui {

// Grid over a dataset. Columns come from the visible fields with their display labels, or are
// given; the grid's current row and the dataset's cursor follow each other both ways; scrolling
// the current row out of sight moves the cursor along, as the old grids did. Read-only by default;
// with ReadOnly false cells are edited in place (the dataset goes to edit, the value to the field).
// OnDrawDataCell gives the font colour of a cell, OnDrawRow a row's background and bold face, with the
// dataset's fields holding its row.
// With MultiSelect, SelectedRows() lists the chosen rows in the order the user chose them.
// On a large table (DataSetModel::WindowFrom rows on) the view holds only the rows on screen: the grid owns
// the vertical scroll bar (its range is the dataset's rows) and moves that window, and the keys that move a
// row or a page move the dataset, the window following it. The rows below count from the dataset's first.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    DBGrid(db::DataSource* source, QWidget* parent = nullptr);

    void SetDataSource(db::DataSource* source);
    db::DataSource* DataSource() const { return source_; }
    void SetColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& Columns() const { return model_.Columns(); }
    QString ColumnTitle(int column) const { return model_.Title(column); }
    // The column titled so becomes the first one; false when there is none.
    bool MoveColumnToFront(const QString& title);

    bool ReadOnly() const { return model_.readOnly; }
    void SetReadOnly(bool readOnly);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool on);
    void SetOnDrawDataCell(std::function<QColor(db::Field* column)> handler);
    // The background and bold face of each row, asked with the dataset's fields holding the row.
    void SetOnDrawRow(std::function<DataSetModel::RowStyle()> handler);

    QList<db::Bookmark> SelectedRows() const;
    int SelectedCount() const { return static_cast<int>(selected_.size()); }
    void ClearSelection();

    // Applies a pending change of the dataset now (it is otherwise applied once the event is over).
    void Sync();

    // The dataset's rows, its current row (-1: none) and the row at the top of the grid.
    int RowCount() const { return model_.total(); }
    int CurrentRow() const { return model_.currentRow(); }
    int FirstShownRow() const;

    QRect visualRect(const QModelIndex& index) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void schedule();
    void datasetChanged();
    void viewRowChanged(const QModelIndex& current, const QModelIndex& previous);
    void scrolled();
    void moveDataSetTo(int row);
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void sizeColumns();
    int fullRows() const;
    int shownRows() const;
    void showCurrentRow();
    void placeWindow(int top);
    void setScrollBar();
    void showCurrentAndSelection();
    bool moveByKey(const QKeyEvent* event);

    DataSetModel model_;
    GridCellDelegate cells_;
    QPointer<db::DataSource> source_;
    QList<QMetaObject::Connection> connections_;
    bool multiSelect_ = false;
    bool pending_ = false;
    bool syncing_ = false;
    bool wasActive_ = false;
    bool placingBar_ = false;
    bool placingWindow_ = false;
    bool pressing_ = false;
    bool settingColumns_ = false;  // the grid sets the scroll bar itself: not a user's scroll
    QList<QPair<int, db::Bookmark>> selected_;
};

}  // namespace ui
