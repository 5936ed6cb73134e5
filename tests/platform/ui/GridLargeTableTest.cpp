// A grid over a table large enough for its row number to come from the engine's statistics (on a server): a
// search puts the found row in the grid's current line with its true neighbours around it, keys move one
// row, and either end is exact.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "TempFolders.h"
#include "UiTestSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/db/TableCursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"

namespace {

constexpr int Rows = db::TableCursor::EstimateFrom + 2000;

QString nameAt(int k) { return QStringLiteral("NOME %1").arg(100000 + k); }

}  // namespace

TEST(DBGrid, LargeTableShowsTheFoundRowAmongItsTrueNeighbours) {
    TempFolders folders;
    db::Database::Options options;
    options.folder = folders.data();
    auto database = db::Database::open(options);
    db::Connection conec(*database, QStringLiteral("ConecDBVesk"), true);
    db::Table tb(&conec);
    tb.SetTableName(QStringLiteral("FUNCIONA"));
    tb.CreateTable(db::TableDef(QStringLiteral("FUNCIONA"))
                       .text(QStringLiteral("Nome"), 20)
                       .integer(QStringLiteral("CodFunc"))
                       .key({QStringLiteral("CodFunc")})
                       .index(QStringLiteral("Nome"), {QStringLiteral("Nome")}, db::TableDef::CaseInsensitive));
    // Names in another order than the codes (7919 is prime to the row count).
    database->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO FUNCIONA (CodFunc, Nome) SELECT i, 'nome ' || CAST(100000 + (i * 7919) % %1 AS TEXT) FROM n")
                       .arg(Rows));
    // A server estimates from statistics, which its autovacuum gathers in time; here at once.
    if (!qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"))
        database->exec(QStringLiteral("ANALYZE FUNCIONA"));
    tb.SetIndexName(QStringLiteral("Nome"));
    tb.Open();
    db::DataSource ds(&tb);
    ScriptedUi ui;
    ui::Form form(ui.context, QStringLiteral("FrmGrade"));
    auto* grid = new ui::DBGrid(&ds, &form);
    form.resize(500, 400);
    grid->resize(480, 380);
    form.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->model()->rowCount(), Rows);
    const auto cell = [&](int row) { return grid->model()->index(row, 0).data().toString().toUpper(); };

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
