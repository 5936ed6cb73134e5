#pragma once

#include <exception>

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

#include "platform/db/DataSource.h"

namespace ui {

// One grid column: the field shown and its title (the field's display label when empty). A
// check-box column shows and writes ValueChecked / ValueUnchecked.
struct GridColumn {
    QString field;
    QString title;
    int width = 0;  // pixels; 0: from the field's size
    bool readOnly = false;
    bool checkBox = false;
    QString valueChecked = QStringLiteral("0");
    QString valueUnchecked = QStringLiteral("1");
};

// Rows of a dataset for a view. Only the rows the view asks for are read, a page at a time, with
// DataSet::VisitRows: the dataset's cursor and events are left alone, so a million rows cost no
// more than a page. Model row r is the dataset's RecNo r + 1.
// From WindowFrom rows on the model is windowed: it holds only the rows on screen, from row top(), and
// model row r is the dataset's RecNo top() + r + 1. A view keeps one header section per model row, and on
// a large table building them is what opening the grid costs; below that the view has every row, as always.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);

    void SetDataSource(db::DataSource* source);
    db::DataSet* DataSet() const;
    // Given columns, or (empty) one per visible field of the dataset when it opens.
    void SetColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& Columns() const { return columns_; }
    bool MoveColumnToFront(const QString& title);
    // Columns again from the fields (when none were given), e.g. after the dataset reopened.
    void rebuildColumns();
    QString Title(int column) const;

    // Font colour of a cell: called with the dataset's fields holding that row's values.
    std::function<QColor(db::Field* column)> fontColor;
    // Background and bold face of a whole row, called the same way; an invalid colour keeps the grid's own.
    struct RowStyle {
        QColor background;
        bool bold = false;
    };
    std::function<RowStyle()> rowStyle;
    // Runs a change of the dataset through the owner's guard.
    std::function<bool(const std::function<void()>&)> run;
    bool readOnly = true;

    static constexpr int WindowFrom = 100000;

    // Re-reads count, current row and pages (the dataset changed).
    void refresh();
    // The dataset's current row, counted from its first (not from the window's).
    int currentRow() const { return current_; }
    // Every row of the dataset, whether windowed or not.
    int total() const { return count_; }
    bool windowed() const { return windowed_; }
    // The dataset's row shown in model row 0 (always 0 when not windowed).
    int top() const { return top_; }
    // Windowed: the rows shown are `rows` from `top` on (fewer at the end).
    void setWindow(int top, int rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // After a refresh: the dataset's current row (-1: none).
    void currentRowChanged(int row);
    // Reading rows for the view failed (an engine error, a colour handler's error). Painting cannot stop to
    // report it, so the rows stay blank and the error comes here afterwards, from the event loop, once.
    void readFailed(std::exception_ptr error);
    // Windowed: the dataset's row count moved (a query read further) without a reset.
    void totalChanged();

private:
    struct Cell {
        QString text;
        QColor color;
        QColor background;
        bool bold = false;
        bool right = false;  // numbers and money sit at the right, as data grids show them
    };
    static constexpr int PageSize = 64;
    const std::vector<Cell>* row(int r) const;
    const Cell* cellAt(const QModelIndex& index) const;
    static QVariant value(const Cell& cell, const GridColumn& column, int role);
    // Reads `size` rows from the dataset's row `first`, kept under that row.
    void loadPage(int first, int size) const;
    QList<db::Field*> columnFields() const;
    // The dataset's current row and row count as the view shows them.
    std::pair<int, int> position() const;
    void setTotal(int count);
    void showRows(int rows);

    QPointer<db::DataSource> source_;
    QList<GridColumn> given_;
    QList<GridColumn> columns_;
    int count_ = 0;
    int current_ = -1;
    bool windowed_ = false;
    int top_ = 0;
    int window_ = 40;  // until the view says how many rows it has room for
    int shown_ = 0;    // windowed: the model's rows
    mutable QHash<int, std::vector<std::vector<Cell>>> pages_;
    mutable std::exception_ptr readError_;  // waiting to be reported
};

}  // namespace ui
