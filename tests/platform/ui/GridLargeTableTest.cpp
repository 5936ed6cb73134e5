// A grid over a table large enough for its row number to come from the engine's statistics (on a server): a
// search or a scroll bar dragged far puts the row in the grid's current line with its true neighbours around
// it, keys move one row, and either end is exact.
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "LargeTables.h"
#include "platform/db/TableCursor.h"

namespace {

constexpr int Rows = db::TableCursor::EstimateFrom + 2000;

using large_table::nameAt;
using large_table::onServer;

// A grid over FUNCIONA in name order, the names in another order than the codes.
class LargeGrid : public large_table::Grid {
protected:
    void SetUp() override { open(Rows, QStringLiteral("Nome")); }
    QString cell(int row) const { return grid->model()->index(row, 0).data().toString().toUpper(); }
    // Where a name lies in the name order.
    static int placeOf(const QString& name) { return name.section(QLatin1Char(' '), 1).toInt() - 100000; }
};

TEST_F(LargeGrid, ShowsTheFoundRowAmongItsTrueNeighbours) {
    ASSERT_EQ(grid->model()->rowCount(), Rows);
    db::Table& tb = *this->tb;
    for (const int place : {Rows / 3, Rows / 2, Rows - 300}) {
        SCOPED_TRACE(place);
        tb.FindNearest({nameAt(place)});
        grid->Sync();
        const int row = grid->currentIndex().row();
        EXPECT_EQ(row, tb.ApproxRecNo() - 1);
        EXPECT_NEAR(row, place, Rows / 50);
        EXPECT_EQ(cell(row), nameAt(place));
        EXPECT_EQ(cell(row - 1), nameAt(place - 1));
        EXPECT_EQ(cell(row + 1), nameAt(place + 1));
        QTest::keyClick(grid, Qt::Key_Down);
        EXPECT_EQ(tb[QStringLiteral("Nome")].AsString().toUpper(), nameAt(place + 1));
        EXPECT_EQ(grid->currentIndex().row(), row + 1);
        grid->setCurrentIndex(grid->model()->index(row - 2, 0));
        EXPECT_EQ(tb[QStringLiteral("Nome")].AsString().toUpper(), nameAt(place - 2));
        // The exact number is still the count of rows before it.
        EXPECT_EQ(tb.RecNo(), place - 1);
    }
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(tb[QStringLiteral("Nome")].AsString().toUpper(), nameAt(0));
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(cell(0), nameAt(0));
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(tb[QStringLiteral("Nome")].AsString().toUpper(), nameAt(Rows - 1));
    EXPECT_EQ(grid->currentIndex().row(), Rows - 1);
    EXPECT_EQ(cell(Rows - 1), nameAt(Rows - 1));
    EXPECT_EQ(cell(Rows - 2), nameAt(Rows - 2));
}

// The scroll bar dragged far: the grid shows the row the dataset moved to on the line dragged to, with its
// true neighbours around it. On a server the row is placed by the planner's estimate (reading up to it would
// walk the index), so its exact number may differ from the line by the estimate's error.
TEST_F(LargeGrid, AScrollBarDraggedFarShowsTheRowAmongItsTrueNeighbours) {
    for (const int to : {Rows / 2, Rows / 4, Rows * 3 / 4}) {
        SCOPED_TRACE(to);
        grid->verticalScrollBar()->setValue(to);
        QCoreApplication::processEvents();
        const int row = grid->currentIndex().row();
        ASSERT_GE(row, 0);
        EXPECT_EQ(row, tb->ApproxRecNo() - 1);
        const QString name = (*tb)[QStringLiteral("Nome")].AsString().toUpper();
        EXPECT_EQ(cell(row), name);
        const int place = placeOf(name);
        EXPECT_EQ(cell(row - 1), nameAt(place - 1));
        EXPECT_EQ(cell(row + 1), nameAt(place + 1));
        EXPECT_NEAR(row, to, 50) << "the line dragged to, or about it";
        if (onServer())
            EXPECT_NEAR(place, row, Rows / 20);
        else
            EXPECT_EQ(place, row);
        QTest::keyClick(grid, Qt::Key_Down);
        EXPECT_EQ((*tb)[QStringLiteral("Nome")].AsString().toUpper(), nameAt(place + 1));
        EXPECT_EQ(grid->currentIndex().row(), row + 1);
        EXPECT_EQ(tb->RecNo(), place + 2);  // the exact number is still the rows before it
    }
}

// A query's rows in a grid: the first page shows without the statement read to its end, rows come as the
// current row goes down, and the scroll bar dragged to the bottom reaches the last row.
TEST_F(LargeGrid, AQueryIsShownBeforeItIsReadToItsEnd) {
    db::Query& q = showQuery();
    const int shown = grid->model()->rowCount();
    EXPECT_GE(shown, 64);
    EXPECT_LT(shown, 1000) << "not every row counted";
    EXPECT_EQ(cell(0), QStringLiteral("1"));
    QTest::keyClick(grid, Qt::Key_PageDown);
    while (grid->currentIndex().row() < shown - 2)
        QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(q[QStringLiteral("CodFunc")].AsInteger(), shown);
    EXPECT_EQ(grid->currentIndex().row(), shown - 1);
    EXPECT_GT(grid->model()->rowCount(), shown) << "more rows once the view goes down";
    EXPECT_LT(grid->model()->rowCount(), Rows);
    EXPECT_EQ(cell(shown), QString::number(shown + 1));
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->model()->rowCount(), Rows);
    EXPECT_EQ(q[QStringLiteral("CodFunc")].AsInteger(), Rows);
    EXPECT_EQ(cell(Rows - 1), QString::number(Rows));
    EXPECT_EQ(q.RecordCount(), Rows);
    grid->SetDataSource(ds.get());
}

}  // namespace
