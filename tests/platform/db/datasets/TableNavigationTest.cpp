// A table read page by page on its index: every row once, in order, both ways, with nulls first.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "DataSetFixture.h"
#include "platform/db/Query.h"
#include "platform/db/TableCursor.h"

using namespace db;

// Each fill() call appends to expected in insertion order, so a test that fills once can compare
// the table against expected sorted its own way.
class TableNavigationTest : public DataSetFixture {
protected:
    // 237 employees (more than four pages) whose names repeat, some blank, in three companies.
    void fill() {
        // Nine names, two of them blank and some differing only in case or accent, so the 237 rows
        // repeat each name many times within a company.
        const QStringList names = {"", "ana", "Ávila", "BETO", "beto", "Carlos", "", "Ção", "davi"};
        for (int i = 0; i < 237; ++i) {
            // Companies cycle 1, 2, 3 with i, so each of the three gets 79 rows; with i % 9 on the
            // names, a name's rows are spread across companies.
            const int cli = 1 + i % 3;
            const QString nome = names[i % names.size()];
            insert("FUNCIONA", {"CodCli", "CodFunc", "Nome"}, {cli, i + 1, nome});
            // func is i + 1, the CodFunc inserted, so expected's order is also the rowid order the
            // index falls back on.
            expected.push_back({cli, nome, i + 1});
        }
    }
    struct Emp {
        int cli;
        QString nome;
        int func;
    };
    std::vector<Emp> expected;
};

TEST_F(TableNavigationTest, WalksEveryRowInIndexOrderBothWays) {
    fill();
    Table tb(conn);
    tb.SetTableName("FUNCIONA");
    tb.SetIndexFieldNames("CodCli;Nome");
    tb.Open();
    // Expected order: company, then name folded (blank first), then insertion (rowid).
    std::vector<Emp> order = expected;
    // A stable sort keeps insertion order among rows the comparison calls equal, which stands in
    // for the rowid tiebreak.
    std::stable_sort(order.begin(), order.end(), [](const Emp& a, const Emp& b) {
        if (a.cli != b.cli)
            return a.cli < b.cli;
        // Blank names go first, matching blank key parts that are null in storage.
        if (a.nome.isEmpty() != b.nome.isEmpty())
            return a.nome.isEmpty();
        return comparePtBrForTest(a.nome, b.nome) < 0;
    });
    QList<int> want;
    for (const Emp& e : order)
        want << e.func;

    QList<int> forward;
    for (tb.First(); !tb.Eof(); tb.Next())
        forward << tb["CodFunc"].AsInteger();
    EXPECT_EQ(forward, want);

    QList<int> backward;
    tb.Last();
    // Prior from the first row sets Bof, so the loop reads every row once; reversing then gives
    // the forward order back.
    while (!tb.Bof()) {
        backward << tb["CodFunc"].AsInteger();
        tb.Prior();
    }
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, want);

    EXPECT_EQ(tb.RecordCount(), 237);
    tb.First();
    // From the first row, 120 steps reach want[120]; RecNo counts from 1, so it reads 121.
    EXPECT_EQ(tb.MoveBy(120), 120);
    EXPECT_EQ(tb["CodFunc"].AsInteger(), want[120]);
    EXPECT_EQ(tb.RecNo(), 121);
    tb.SetRecNo(200);
    EXPECT_EQ(tb["CodFunc"].AsInteger(), want[199]);
    // A one-value key matches on CodCli alone and lands on company 2's first row, which comes
    // after company 1's rows.
    ASSERT_TRUE(tb.FindKey({2}));
    EXPECT_EQ(tb.RecNo(), 80);  // company 1 has 79 rows
    ASSERT_TRUE(tb.FindKey({1}));
    EXPECT_EQ(tb.RecNo(), 1);
    // Company 1's first row is i = 0, whose name is blank.
    EXPECT_TRUE(tb["Nome"].IsNull());  // nulls first within the company
}

TEST_F(TableNavigationTest, PageReadsSeekOnTheIndex) {
    fill();
    Table tb(conn);
    tb.SetTableName("FUNCIONA");
    tb.SetIndexFieldNames("CodCli;Nome");
    tb.Open();
    tb.MoveBy(10);
    CursorSpec spec;
    // The spec's order names the same fields as the Table's index, so the statements checked are
    // shaped like those the Table runs.
    spec.order = {{"CodCli", true, false}, {"Nome", true, false}};
    TableCursor cursor(*conn, *database->table("FUNCIONA"), spec);
    // The first row supplies the values the page statements continue from.
    const std::optional<Row> row = cursor.first();
    ASSERT_TRUE(row);
    for (const QString& sql : cursor.pageStatements(*row)) {
        QString plan;
        // Bind dummy values: the plan depends on the shape only.
        const int n = int(sql.count('?'));
        QVariantList params;
        for (int i = 0; i < n; ++i)
            params << 1;
        // The last column of each plan row is its detail text; all of them are joined so one check
        // covers every step.
        for (const QVariantList& r : database->select("EXPLAIN QUERY PLAN " + sql, params).rows)
            plan += r.last().toString() + "; ";
        // In either engine's words: read on an index, never sorted afterwards.
        EXPECT_TRUE(plan.contains("USING INDEX") || plan.contains("USING COVERING INDEX") || plan.contains("Index Scan using") ||
                    plan.contains("Index Only Scan using"))
            << sql << " -> " << plan;
        // TEMP B-TREE (SQLite) or a Sort node (server) would mean rows were sorted after the read,
        // not taken in index order.
        EXPECT_FALSE(plan.contains("TEMP B-TREE") || plan.contains("Sort")) << sql << " -> " << plan;
    }
}

TEST_F(TableNavigationTest, OpensByNameOrPathInAnyCase) {
    insert("CLIENTES", {"CodCli", "Nome"}, {1, "ALFA"});
    // A bare name, a lowercase name with .db, and Windows and Unix paths all open CLIENTES; field
    // lookups ignore case, yet FieldName gives the schema's spelling.
    for (const char* name : {"CLIENTES", "clientes.db", "C:\\Dados\\Vesk\\Clientes.DB", "/srv/dados/CLIENTES.db"}) {
        Table tb(conn);
        tb.SetTableName(name);
        tb.Open();
        EXPECT_EQ(tb.FieldByName("nome").AsString(), "ALFA") << name;
        EXPECT_EQ(tb.FieldByName("NOME").FieldName(), "Nome");
    }
    Table missing(conn);
    missing.SetTableName("NAOEXISTE.DB");
    EXPECT_THROW(missing.Open(), EngineError);
    Table noIndex(conn);
    noIndex.SetTableName("CLIENTES");
    // Status has no index, so asking for it as the order fails at Open, not at SetIndexFieldNames.
    noIndex.SetIndexFieldNames("Status");
    EXPECT_THROW(noIndex.Open(), EngineError);
}

TEST_F(TableNavigationTest, EditLocksTheRowAgainstAnotherSession) {
    insert("CLIENTES", {"CodCli", "Nome"}, {1, "ALFA"});
    Table tb(conn);
    tb.SetTableName("CLIENTES");
    tb.Open();
    tb.Edit();
    auto other = Database::open({folders.data(), &schema, "other"});
    const qint64 rowId = database->select("SELECT rowid FROM CLIENTES").rows[0][0].toLongLong();
    // While tb is in Edit, its session holds the row, so another session's lock on it throws.
    EXPECT_THROW(other->lockRow("CLIENTES", rowId), EngineError);
    tb["Nome"] = "BETA";
    tb.Post();
    // This only succeeds if Post gave up tb's hold; the other session then releases its own lock.
    other->lockRow("CLIENTES", rowId);  // released by Post
    other->releaseRow("CLIENTES", rowId);
    EXPECT_EQ(other->select("SELECT Nome FROM CLIENTES").rows[0][0].toString(), "BETA");
}

TEST_F(TableNavigationTest, PostInsideATransactionRollsBack) {
    Table tb(conn);
    tb.SetTableName("CLIENTES");
    tb.Open();
    conn->StartTransaction();
    tb.Append();
    tb["CodCli"] = 5;
    tb["Nome"] = "TEMP";
    tb.Post();
    // Before the rollback, the posted row already counts within the transaction.
    EXPECT_EQ(tb.RecordCount(), 1);
    conn->Rollback();
    // Refresh reads the table again, so the row undone by the rollback no longer shows.
    tb.Refresh();
    EXPECT_TRUE(tb.IsEmpty());
}

TEST_F(TableNavigationTest, GridsVisitNearbyRowsWithoutMoving) {
    for (int i = 1; i <= 120; ++i)
        insert("CLIENTES", {"CodCli", "Nome"}, {i, QStringLiteral("N%1").arg(i, 3, 10, QChar('0'))});
    Table tb(conn);
    tb.SetTableName("CLIENTES");
    tb.Open();
    int scrolls = 0;
    tb.AfterScroll = [&](DataSet&) { ++scrolls; };
    tb.FindKey({60});
    // The count restarts here so that only scrolls caused by VisitRows would be counted.
    scrolls = 0;
    QStringList seen;
    // Offsets -2 to 2 around the current row, five in all; the callback sees each row as current,
    // yet the cursor ends where it began.
    const int n = tb.VisitRows(-2, 5, [&](int off) { seen << QStringLiteral("%1:%2").arg(off).arg(tb["CodCli"].AsInteger()); });
    EXPECT_EQ(n, 5);
    EXPECT_EQ(seen, QStringList({"-2:58", "-1:59", "0:60", "1:61", "2:62"}));
    EXPECT_EQ(tb["CodCli"].AsInteger(), 60);
    EXPECT_EQ(scrolls, 0);
    tb.Last();
    seen.clear();
    // From the last row, offsets -1 to 2 were asked for but only -1 and 0 exist, so 2 rows are
    // visited.
    EXPECT_EQ(tb.VisitRows(-1, 4, [&](int off) { seen << QString::number(off); }), 2);  // nothing below the last
    tb.First();
    tb.Edit();
    tb["Nome"] = "EDITADO";
    seen.clear();
    tb.VisitRows(0, 2, [&](int) { seen << tb["Nome"].AsString(); });
    EXPECT_EQ(seen, QStringList({"EDITADO", "N002"}));  // the row being edited shows its new value
    tb.Cancel();
    tb.Append();
    seen.clear();
    tb.VisitRows(-2, 3, [&](int) { seen << tb["Nome"].AsString(); });
    // The appended row is offset 0, after N119 and N120, and has no name yet.
    EXPECT_EQ(seen, QStringList({"N119", "N120", ""}));  // an appended row sits after the last one
    tb.Cancel();
    // Cancelling the append returns to the row that was current before it, which was the first.
    EXPECT_EQ(tb["CodCli"].AsInteger(), 1);
}

TEST_F(TableNavigationTest, RefreshShowsAnotherSessionsChanges) {
    insert("CLIENTES", {"CodCli", "Nome"}, {1, "ALFA"});
    Table tb(conn);
    tb.SetTableName("CLIENTES");
    tb.Open();
    auto other = Database::open({folders.data(), &schema, "other"});
    other->insertRow("CLIENTES", {"CodCli", "Nome"}, {2, "BETA"});
    other->exec("UPDATE CLIENTES SET Nome = 'ALFA 2' WHERE CodCli = 1");
    tb.Refresh();
    EXPECT_EQ(tb["Nome"].AsString(), "ALFA 2");
    EXPECT_EQ(tb.RecordCount(), 2);
}

// A row another session deleted: Refresh shows the neighbour in its place (a grid's behaviour), RefreshRow says
// it is gone and stays on it as last read, so a button deciding on that record never acts on the neighbour. A row
// still there is read again by both; one another session's change put outside the range counts as gone.
TEST_F(TableNavigationTest, RefreshRowNeverLandsOnANeighbour) {
    for (int i = 1; i <= 3; ++i)
        insert("CLIENTES", {"CodCli", "Nome"}, {i, QStringLiteral("N%1").arg(i)});
    auto other = Database::open({folders.data(), &schema, "other"});
    for (const bool linha : {false, true}) {
        SCOPED_TRACE(linha ? "RefreshRow" : "Refresh");
        Table tb(conn);
        tb.SetTableName("CLIENTES");
        tb.Open();
        ASSERT_TRUE(tb.FindKey({2}));
        other->exec("UPDATE CLIENTES SET Nome = 'DOIS' WHERE CodCli = 2");
        if (linha)
            EXPECT_TRUE(tb.RefreshRow());
        else
            tb.Refresh();
        EXPECT_EQ(tb["Nome"].AsString(), "DOIS");
        other->exec("DELETE FROM CLIENTES WHERE CodCli = 2");
        if (linha) {
            EXPECT_FALSE(tb.RefreshRow());
            EXPECT_EQ(tb["CodCli"].AsInteger(), 2);
            EXPECT_EQ(tb["Nome"].AsString(), "DOIS");
        } else {
            tb.Refresh();
            // With row 2 gone, Refresh moves on to the next row in key order.
            EXPECT_EQ(tb["CodCli"].AsInteger(), 3);
        }
        other->insertRow("CLIENTES", {"CodCli", "Nome"}, {2, "N2"});
    }
    Table faixa(conn);
    faixa.SetTableName("CLIENTES");
    faixa.Open();
    faixa.SetRange({1}, {2});
    ASSERT_TRUE(faixa.FindKey({2}));
    // The row still exists, but its key now lies outside the range 1 to 2, so RefreshRow treats it
    // as gone and tb stays on 2.
    other->exec("UPDATE CLIENTES SET CodCli = 9 WHERE CodCli = 2");
    EXPECT_FALSE(faixa.RefreshRow());
    EXPECT_EQ(faixa["CodCli"].AsInteger(), 2);
    Query consulta(conn);
    consulta.SQL = {"SELECT CodCli FROM CLIENTES"};
    consulta.Open();
    // A Query is not a Table, so RefreshRow on it throws instead of reading a row again.
    EXPECT_THROW(consulta.RefreshRow(), std::logic_error);
}
