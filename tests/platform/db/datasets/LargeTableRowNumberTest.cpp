// On a large table the grid's row number may come from the engine's statistics instead of counting the rows
// before the row (a server counts a million index entries in a quarter of a second): it stays close, it is
// exact near either end, it moves with the row, and RecNo stays the exact count whatever the grid shows.
#include "DataSetFixture.h"

#include <cstdlib>

#include "platform/db/TableCursor.h"

namespace {

constexpr int TableRows = db::TableCursor::EstimateFrom + 2000;

// The name at place k (from 0) of the case-insensitive order: "N100000", "n100001", ... in both cases, so the
// order is the folded one; CodCli runs in another order.
QString nameAt(int k) { return QStringLiteral("%1%2").arg(k % 2 ? QLatin1Char('n') : QLatin1Char('N')).arg(100000 + k); }

class LargeTableRowNumber : public DataSetFixture {
protected:
    void SetUp() override {
        DataSetFixture::SetUp();
        fill();
        // A server estimates from statistics, which its autovacuum gathers in time; here at once.
        if (onServer())
            database->exec(QStringLiteral("ANALYZE CLIENTES"));
        t = std::make_unique<db::Table>(conn);
        t->SetTableName(QStringLiteral("CLIENTES"));
        t->SetIndexName(QStringLiteral("Nome"));
        t->Open();
        ASSERT_EQ(t->RecordCount(), TableRows);
    }
    void TearDown() override {
        t.reset();
        DataSetFixture::TearDown();
    }
    void fill() {
        // 7919 is prime to the row count: CodCli x gets place (x * 7919) mod Rows, a scattered order.
        database->exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
                                      "INSERT INTO CLIENTES(CodCli, Nome) SELECT x, "
                                      "CASE (x * 7919) % %1 % 2 WHEN 0 THEN 'N' ELSE 'n' END || CAST(100000 + (x * 7919) % %1 AS TEXT) FROM c")
                           .arg(TableRows));
    }
    static bool onServer() { return !qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"); }
    void go(int k) {
        t->FindNearest({nameAt(k).toUpper()});
        ASSERT_EQ(t->FieldByName(QStringLiteral("Nome")).AsString(), nameAt(k));
    }
    // Close enough for a scroll bar: within 2% of the rows.
    static constexpr int Tolerance = TableRows / 50;

    std::unique_ptr<db::Table> t;
};

TEST_F(LargeTableRowNumber, TheViewsNumberIsCloseExactNearTheEndsAndRecNoIsTheCount) {
    struct Case {
        int place;   // from 0
        bool exact;  // within 200 rows of an end
    };
    for (const Case c : {Case{0, true}, Case{150, true}, Case{TableRows / 3, false}, Case{TableRows / 2, false},
                         Case{TableRows - 201, false}, Case{TableRows - 150, true}, Case{TableRows - 1, true}}) {
        SCOPED_TRACE(c.place);
        go(c.place);
        const int view = t->ApproxRecNo();
        if (c.exact) {
            EXPECT_EQ(view, c.place + 1);
        } else {
            EXPECT_GT(view, 200);
            EXPECT_LE(view, TableRows - 200);
            EXPECT_NEAR(view, c.place + 1, Tolerance);
        }
        EXPECT_EQ(t->RecNo(), c.place + 1);
        // Asked again after RecNo, the view gives the exact number.
        EXPECT_EQ(t->ApproxRecNo(), c.place + 1);
    }
}

TEST_F(LargeTableRowNumber, TheViewsNumberMovesWithTheRowAndBecomesExactNearAnEnd) {
    go(TableRows / 2);
    const int view = t->ApproxRecNo();
    EXPECT_NEAR(view, TableRows / 2 + 1, Tolerance);
    t->Next();
    EXPECT_EQ(t->FieldByName(QStringLiteral("Nome")).AsString(), nameAt(TableRows / 2 + 1));
    EXPECT_EQ(t->ApproxRecNo(), view + 1);
    t->MoveBy(-3);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Nome")).AsString(), nameAt(TableRows / 2 - 2));
    EXPECT_EQ(t->ApproxRecNo(), view - 2);

    // Scrolled to within reach of the last row, the number is the row's own: no blank rows below the last.
    const int target = TableRows - 100;
    t->MoveBy(target - (TableRows / 2 - 2));
    ASSERT_EQ(t->FieldByName(QStringLiteral("Nome")).AsString(), nameAt(target));
    EXPECT_EQ(t->ApproxRecNo(), target + 1);
    t->Last();
    EXPECT_EQ(t->ApproxRecNo(), TableRows);
    EXPECT_EQ(t->RecNo(), TableRows);

    // And from the middle up to the first rows.
    go(TableRows / 2);
    t->ApproxRecNo();
    t->MoveBy(50 - TableRows / 2);
    ASSERT_EQ(t->FieldByName(QStringLiteral("Nome")).AsString(), nameAt(50));
    EXPECT_EQ(t->ApproxRecNo(), 51);
    t->First();
    EXPECT_EQ(t->ApproxRecNo(), 1);
}

TEST_F(LargeTableRowNumber, AfterWritesTheNumbersFollowTheRows) {
    // Rows before every other one, by this session and by another workstation.
    database->exec(QStringLiteral("INSERT INTO CLIENTES(CodCli, Nome) VALUES(?, ?)"), {TableRows + 1, QStringLiteral("A primeiro")});
    auto other = db::Database::open({folders.data(), &schema, "outra"});
    other->exec(QStringLiteral("INSERT INTO CLIENTES(CodCli, Nome) VALUES(?, ?)"), {TableRows + 2, QStringLiteral("A segundo")});
    t->Refresh();
    EXPECT_EQ(t->RecordCount(), TableRows + 2);
    go(TableRows / 2);
    EXPECT_NEAR(t->ApproxRecNo(), TableRows / 2 + 3, Tolerance);
    EXPECT_EQ(t->RecNo(), TableRows / 2 + 3);
    t->First();
    EXPECT_EQ(t->FieldByName(QStringLiteral("Nome")).AsString(), QStringLiteral("A primeiro"));
    EXPECT_EQ(t->ApproxRecNo(), 1);
    t->Last();
    EXPECT_EQ(t->ApproxRecNo(), TableRows + 2);
}

// A table made again has no statistics until they are gathered: its rows are counted meanwhile, never placed
// by the planner's fixed guesses (a third of the rows before any name).
TEST_F(LargeTableRowNumber, ATableMadeAgainIsCountedUntilItHasStatistics) {
    go(TableRows / 2);
    EXPECT_NEAR(t->ApproxRecNo(), TableRows / 2 + 1, Tolerance);
    t->Close();
    t->CreateTable(*schema.table(QStringLiteral("CLIENTES")));
    fill();
    t->SetIndexName(QStringLiteral("Nome"));
    t->Open();
    ASSERT_EQ(t->RecordCount(), TableRows);
    go(TableRows / 2);
    EXPECT_NEAR(t->ApproxRecNo(), TableRows / 2 + 1, Tolerance);
    EXPECT_EQ(t->RecNo(), TableRows / 2 + 1);
}

// What the server's planner gives for the rows before a name, beside the count; the embedded file counts.
TEST_F(LargeTableRowNumber, TheServerEstimatesFromStatisticsAndTheFileCounts) {
    const QString before = QStringLiteral("SELECT 1 FROM CLIENTES WHERE Nome COLLATE PTBR < ?");
    const std::optional<qint64> estimate = database->estimateRows(QStringLiteral("CLIENTES"), before, {nameAt(TableRows / 4)});
    if (!onServer()) {
        EXPECT_FALSE(estimate);
        return;
    }
    ASSERT_TRUE(estimate);
    EXPECT_NEAR(*estimate, TableRows / 4, Tolerance);
    // Only reads are estimated.
    EXPECT_FALSE(database->estimateRows(QStringLiteral("CLIENTES"), QStringLiteral("DELETE FROM CLIENTES"), {}));
}

}  // namespace
