// A grid over a table past the size from which the view holds only the rows on screen: keys, clicks, the
// wheel and the scroll bar move through every row of the table, the current row always among its true
// neighbours, and a choice of rows or an edit lands on the row the user sees.
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "LargeTables.h"

// Its own namespace: the test programs are built as unity units, beside the other large-table tests.
namespace windowed_grid {

constexpr int Rows = ui::DataSetModel::WindowFrom + 20000;

using large_table::nameAt;
using large_table::onServer;

constexpr int NameColumn = 0;
constexpr int CodeColumn = 1;

// FUNCIONA in code order: row r holds code r + 1.
class WindowedGrid : public large_table::Grid {
protected:
    void SetUp() override {
        open(Rows);
        // Half a row at the bottom, as a grid mostly has.
        const int rowHeight = grid->verticalHeader()->defaultSectionSize();
        grid->resize(480, 380 + rowHeight / 2 - grid->viewport()->height() % rowHeight);
        QCoreApplication::processEvents();
        full = grid->viewport()->height() / rowHeight;
    }
    // The text of a column on the table's row `row`, as the grid shows it (names in capitals).
    QString cell(int row, int column = CodeColumn) const {
        return grid->model()->index(row - grid->FirstShownRow(), column).data().toString().toUpper();
    }
    QString name() const { return (*tb)[QStringLiteral("Nome")].AsString().toUpper(); }
    int code() const { return (*tb)[QStringLiteral("CodFunc")].AsInteger(); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(grid, k, modifiers);
        QCoreApplication::processEvents();
    }
    void wheel(int notches) {
        const QPoint at = grid->viewport()->rect().center();
        QWheelEvent event(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &event);
        QCoreApplication::processEvents();
    }
    void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QRect r = grid->visualRect(grid->model()->index(row - grid->FirstShownRow(), CodeColumn));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, r.center());
        QCoreApplication::processEvents();
    }
    void drag(int value) {
        grid->verticalScrollBar()->setValue(value);
        QCoreApplication::processEvents();
    }
    // The grid's current row is the dataset's, drawn in the view's current line among its true neighbours.
    // A server places a row reached by the scroll bar by the planner's estimate: its code may differ from the
    // line by the estimate's error.
    void expectCurrent(int row) {
        EXPECT_EQ(grid->CurrentRow(), row);
        if (onServer()) {
            EXPECT_NEAR(code(), row + 1, Rows / 20);
        } else {
            EXPECT_EQ(code(), row + 1);
        }
        EXPECT_EQ(grid->currentIndex().row(), row - grid->FirstShownRow());
        EXPECT_EQ(cell(row), QString::number(code()));
        if (row > grid->FirstShownRow()) {
            EXPECT_EQ(cell(row - 1), QString::number(code() - 1));
        }
        EXPECT_TRUE(grid->selectionModel()->isRowSelected(grid->currentIndex().row(), {}) || grid->MultiSelect());
    }

    int full = 0;  // rows wholly on screen
};

TEST_F(WindowedGrid, HoldsOnlyTheRowsOnScreenAndScrollsOverTheWholeTable) {
    ASSERT_GT(full, 5);
    EXPECT_EQ(grid->RowCount(), Rows);
    EXPECT_LE(grid->model()->rowCount(), full + 1) << "the view's rows are the window's";
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), Rows - full);
    EXPECT_EQ(grid->verticalScrollBar()->pageStep(), full);
    EXPECT_EQ(grid->FirstShownRow(), 0);
    expectCurrent(0);
    EXPECT_EQ(cell(full), QString::number(full + 1)) << "the row shown in part";
}

TEST_F(WindowedGrid, KeysMoveARowAndAPageWithTheWindowFollowingAtItsEdges) {
    for (int i = 1; i < full; ++i)
        key(Qt::Key_Down);
    expectCurrent(full - 1);
    EXPECT_EQ(grid->FirstShownRow(), 0) << "the window stays while the row is on screen";
    key(Qt::Key_Down);
    expectCurrent(full);
    EXPECT_EQ(grid->FirstShownRow(), 1) << "one row's step at the bottom edge";
    EXPECT_EQ(grid->verticalScrollBar()->value(), 1);
    key(Qt::Key_PageDown);
    expectCurrent(2 * full);
    EXPECT_EQ(grid->FirstShownRow(), full + 1);
    for (int i = 0; i < full - 1; ++i)
        key(Qt::Key_Up);
    expectCurrent(full + 1);
    EXPECT_EQ(grid->FirstShownRow(), full + 1);
    key(Qt::Key_Up);
    expectCurrent(full);
    EXPECT_EQ(grid->FirstShownRow(), full) << "one row's step at the top edge";
    key(Qt::Key_PageUp);
    expectCurrent(0);
    EXPECT_EQ(grid->FirstShownRow(), 0);
    key(Qt::Key_Up);
    expectCurrent(0);

    key(Qt::Key_End, Qt::ControlModifier);
    expectCurrent(Rows - 1);
    EXPECT_EQ(grid->FirstShownRow(), Rows - full);
    EXPECT_EQ(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
    EXPECT_EQ(cell(Rows - 2), QString::number(Rows - 1));
    key(Qt::Key_Down);
    expectCurrent(Rows - 1);
    key(Qt::Key_PageUp);
    expectCurrent(Rows - 1 - full);
    key(Qt::Key_Home, Qt::ControlModifier);
    expectCurrent(0);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
}

TEST_F(WindowedGrid, AClickMovesTheDataSetToTheRowClicked) {
    drag(60000);
    ASSERT_EQ(grid->FirstShownRow(), 60000);
    click(60003);
    expectCurrent(60003);
    EXPECT_EQ(grid->FirstShownRow(), 60000);
    click(60000 + full);  // the row shown in part comes wholly on screen
    expectCurrent(60000 + full);
    EXPECT_EQ(grid->FirstShownRow(), 60001);
}

TEST_F(WindowedGrid, TheWheelAndTheScrollBarCarryTheCurrentRowAlong) {
    wheel(1);
    const int step = grid->FirstShownRow();
    EXPECT_EQ(step, QApplication::wheelScrollLines());
    expectCurrent(step);  // carried to the first row shown
    EXPECT_EQ(cell(step), QString::number(step + 1));
    wheel(-1);
    EXPECT_EQ(grid->FirstShownRow(), 0);
    expectCurrent(step);  // still on screen: it stays

    drag(50000);
    expectCurrent(50000);
    EXPECT_EQ(cell(50001), QString::number(code() + 1));
    drag(40000);
    expectCurrent(40000 + full - 1);  // carried to the last row wholly shown
    EXPECT_EQ(grid->FirstShownRow(), 40000);
    drag(grid->verticalScrollBar()->maximum());
    expectCurrent(Rows - 1);  // dragged to the end: the last row
}

// A query is read as it is shown: its rows are counted as the user goes down, and the bar dragged to the
// bottom reaches its true last row, the grid changing to its window on the way.
TEST_F(WindowedGrid, AQueryDraggedToTheEndReachesItsLastRow) {
    db::Query& q = showQuery();
    EXPECT_LT(grid->RowCount(), 1000) << "not every row counted";
    for (int i = 0; i < 3 && grid->RowCount() < Rows; ++i)
        drag(grid->verticalScrollBar()->maximum());
    EXPECT_EQ(grid->RowCount(), Rows);
    EXPECT_EQ(q[QStringLiteral("CodFunc")].AsInteger(), Rows);
    EXPECT_EQ(grid->CurrentRow(), Rows - 1);
    EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), 0).data().toString(), QString::number(Rows));
    EXPECT_LE(grid->model()->rowCount(), full + 1);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(q[QStringLiteral("CodFunc")].AsInteger(), Rows - 1);
    grid->SetDataSource(ds.get());
}

// In name order, where a row's number is estimated: a found row is shown among its true neighbours.
TEST_F(WindowedGrid, AFoundRowIsShownAmongItsTrueNeighbours) {
    tb->SetIndexName(QStringLiteral("Nome"));
    grid->Sync();
    for (const int place : {Rows / 3, Rows / 2, Rows - 300}) {
        SCOPED_TRACE(place);
        tb->FindNearest({nameAt(place)});
        grid->Sync();
        const int row = grid->CurrentRow();
        EXPECT_EQ(row, tb->ApproxRecNo() - 1);
        EXPECT_NEAR(row, place, Rows / 50);
        EXPECT_GE(row, grid->FirstShownRow());
        EXPECT_LT(row, grid->FirstShownRow() + full);
        EXPECT_EQ(grid->currentIndex().row(), row - grid->FirstShownRow());
        EXPECT_EQ(cell(row, NameColumn), nameAt(place));
        EXPECT_EQ(cell(row - 1, NameColumn), nameAt(place - 1));
        key(Qt::Key_Down);
        EXPECT_EQ(name(), nameAt(place + 1));
        EXPECT_EQ(grid->CurrentRow(), row + 1);
        EXPECT_EQ(cell(row, NameColumn), nameAt(place));
        EXPECT_EQ(cell(row + 1, NameColumn), nameAt(place + 1));
        EXPECT_EQ(grid->currentIndex().row(), row + 1 - grid->FirstShownRow());
    }
}

TEST_F(WindowedGrid, ChosenRowsOutlastTheWindowsMoves) {
    grid->SetMultiSelect(true);
    click(2);
    click(4, Qt::ControlModifier);
    drag(70000);
    click(70005, Qt::ControlModifier);
    const int far = code();
    EXPECT_EQ(grid->SelectedCount(), 3);
    EXPECT_FALSE(grid->selectionModel()->isRowSelected(2, {})) << "view row 2 is another table row now";
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(5, {}));
    drag(0);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, {}));
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(4, {}));
    EXPECT_FALSE(grid->selectionModel()->isRowSelected(5, {}));
    click(4, Qt::ControlModifier);  // chosen again: unchosen
    QList<int> codes;
    for (const db::Bookmark& b : grid->SelectedRows()) {
        ASSERT_TRUE(tb->GotoBookmark(b));
        codes << code();
    }
    EXPECT_EQ(codes, (QList<int>{3, far}));
}

TEST_F(WindowedGrid, AnEditInPlaceLandsOnTheRowShown) {
    grid->SetReadOnly(false);
    drag(80000);
    const int edited = cell(80003).toInt();
    if (!onServer()) {
        EXPECT_EQ(edited, 80004);
    }
    const QModelIndex shown = grid->model()->index(3, NameColumn);
    ASSERT_TRUE(grid->model()->setData(shown, QStringLiteral("NOVO NOME"), Qt::EditRole));
    EXPECT_EQ(code(), edited);
    EXPECT_EQ(name(), QStringLiteral("NOVO NOME"));
    tb->Post();
    grid->Sync();
    EXPECT_EQ(cell(80003, NameColumn), QStringLiteral("NOVO NOME"));
    ASSERT_TRUE(tb->FindKey({edited}));
    EXPECT_EQ(name(), QStringLiteral("NOVO NOME"));
}

}  // namespace windowed_grid
