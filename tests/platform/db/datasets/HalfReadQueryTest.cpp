// A query walked part of the way while the session writes (a planning loop reading one statement and writing
// rows as it goes): the session's other reads see each write at once, the query still gives the rows it had
// when it was opened, and the engine's log is checkpointed behind it instead of growing with every write.
#include <QFileInfo>

#include <functional>

#include "DataSetFixture.h"
#include "platform/db/Query.h"

using namespace db;

namespace {

bool onServer() { return !qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"); }

class HalfReadQueryTest : public DataSetFixture {
protected:
    void SetUp() override {
        DataSetFixture::SetUp();
        for (int i = 1; i <= 120; ++i)
            insert("CLIENTES", {"CodCli", "Nome"}, {i, QString("NOME %1").arg(i, 3, 10, QChar('0'))});
    }

    // Every company as "code name", in code order, read on the writing connection.
    QStringList companies() {
        QStringList out;
        for (const QVariantList& r : database->select("SELECT CodCli, Nome FROM CLIENTES ORDER BY CodCli").rows)
            out << r[0].toString() + ' ' + r[1].toString();
        return out;
    }

    // The rest of a query's rows from where it stands, as companies() gives them.
    static QStringList rest(DataSet& q) {
        QStringList out;
        for (; !q.Eof(); q.Next())
            out << q["CodCli"].AsString() + ' ' + q["Nome"].AsString();
        return out;
    }

    // The company's name as a table opened now reads it; empty when it has no row.
    QString nameInTable(int code) {
        Table tb(conn);
        tb.SetTableName("CLIENTES");
        tb.Open();
        return tb.FindKey({code}) ? tb["Nome"].AsString() : QString();
    }
};

struct Write {
    const char* what;
    int code;              // the company the write changes
    const char* expected;  // its name afterwards; empty: no row
    std::function<void(Database&, Connection&)> run;
};

TEST_F(HalfReadQueryTest, OtherReadsSeeTheSessionsWritesAndTheQueryKeepsItsRows) {
    const Write writes[] = {
        {"a row inserted", 500, "NOVA", [](Database& db, Connection&) {
             db.insertRow("CLIENTES", {"CodCli", "Nome"}, {500, "NOVA"});
         }},
        {"a statement", 60, "MUDOU", [](Database& db, Connection&) {
             db.exec("UPDATE CLIENTES SET Nome = ? WHERE CodCli = ?", {"MUDOU", 60});
         }},
        {"a post committed in a transaction", 90, "EDITADA", [](Database&, Connection& c) {
             Table tb(&c);
             tb.SetTableName("CLIENTES");
             tb.Open();
             ASSERT_TRUE(tb.FindKey({90}));
             c.StartTransaction();
             tb.Edit();
             tb["Nome"].SetAsString("EDITADA");
             tb.Post();
             c.Commit();
         }},
        {"a row deleted", 100, "", [](Database& db, Connection&) {
             db.exec("DELETE FROM CLIENTES WHERE CodCli = ?", {100});
         }},
        {"a rollback", 110, "NOME 110", [](Database& db, Connection& c) {
             c.StartTransaction();
             db.exec("UPDATE CLIENTES SET Nome = ? WHERE CodCli = ?", {"DESFEITA", 110}, c.transaction());
             c.Rollback();
         }},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.what);
        const QStringList atOpen = companies();
        Query q(conn);
        q.SQL << "select CodCli, Nome from CLIENTES order by CodCli";
        q.Open();
        q.MoveBy(4);
        ASSERT_EQ(q["CodCli"].AsInteger(), 5);
        // A table read while the query stands half-way, before the write.
        const ResultSet before = database->select("SELECT Nome FROM CLIENTES WHERE CodCli = ?", {w.code});
        EXPECT_EQ(nameInTable(w.code), before.rows.isEmpty() ? QString() : before.rows[0][0].toString());

        w.run(*database, *conn);

        EXPECT_EQ(nameInTable(w.code), QString(w.expected));
        Query fresh(conn);
        fresh.SQL << "select CodCli, Nome from CLIENTES order by CodCli";
        fresh.Open();
        EXPECT_EQ(rest(fresh), companies());
        // The half-read query goes on with the rows of its open, and back over them.
        EXPECT_EQ(rest(q), atOpen.mid(4));
        q.First();
        EXPECT_EQ(rest(q), atOpen);
        EXPECT_EQ(q.RecordCount(), atOpen.size());
        // Refresh runs it again, now with the write.
        q.Refresh();
        q.First();
        EXPECT_EQ(rest(q), companies());
    }
}

// While a query stands half-read and the session writes nothing, what another workstation commits is seen
// at once by the session's table reads and new queries: they do not read as of the query's start.
TEST_F(HalfReadQueryTest, AnotherWorkstationsCommitsAreSeenWhileAQueryStandsHalfRead) {
    const QStringList atOpen = companies();
    Query q(conn);
    q.SQL << "select CodCli, Nome from CLIENTES order by CodCli";
    q.Open();
    q.MoveBy(4);
    EXPECT_EQ(nameInTable(60), QString("NOME 060"));
    auto other = Database::open({folders.data(), &schema, "outra estação"});
    other->exec("UPDATE CLIENTES SET Nome = ? WHERE CodCli = ?", {"MUDOU", 60});
    other->insertRow("CLIENTES", {"CodCli", "Nome"}, {500, "NOVA"});
    EXPECT_EQ(nameInTable(60), QString("MUDOU"));
    EXPECT_EQ(nameInTable(500), QString("NOVA"));
    Query fresh(conn);
    fresh.SQL << "select CodCli, Nome from CLIENTES order by CodCli";
    fresh.Open();
    EXPECT_EQ(rest(fresh), companies());
    EXPECT_EQ(rest(q), atOpen.mid(4));
}

// A reader of the layer taken directly (not through a query) keeps its rows the same way.
TEST_F(HalfReadQueryTest, AReaderWalkedWhileTheSessionWritesGivesItsRowsAsOfItsStart) {
    const QStringList atOpen = companies();
    auto reader = database->read("SELECT CodCli, Nome FROM CLIENTES ORDER BY CodCli");
    QStringList seen;
    while (seen.size() < 3 && reader->next())
        seen << reader->value(0).toString() + ' ' + reader->value(1).toString();
    for (int i = 0; i < 5; ++i)
        database->insertRow("CLIENTES", {"CodCli", "Nome"}, {1000 + i, "LOTE"});
    auto count = database->read("SELECT count(*) FROM CLIENTES");
    ASSERT_TRUE(count->next());
    EXPECT_EQ(count->value(0).toInt(), 125);
    EXPECT_EQ(reader->columnCount(), 2);
    EXPECT_EQ(reader->columnName(1), QString("Nome"));
    while (reader->next())
        seen << reader->value(0).toString() + ' ' + reader->value(1).toString();
    EXPECT_EQ(seen, atOpen);
    EXPECT_FALSE(reader->next());
}

// A rest too large to keep in memory goes to a temporary file and comes back as it was, the failure further on
// included (the same rows on a server, read a page at a time).
TEST_F(HalfReadQueryTest, ARestLargerThanMemoryKeepsComesBackAsItWas) {
    const QString wide(200 * 1024, QChar('x'));  // 120 rows of it: past what is kept in memory
    const QString failing = onServer() ? QString("NULL") : QString("CASE WHEN CodCli > 110 THEN abs(-9223372036854775807 - 1) END");
    auto reader = database->read("SELECT CodCli, ? || Nome, CASE WHEN CodCli % 2 = 0 THEN CodCli * 1.5 END, " + failing +
                                     " FROM CLIENTES ORDER BY CodCli",
                                 {wide});
    ASSERT_TRUE(reader->next());
    database->insertRow("CLIENTES", {"CodCli", "Nome"}, {900, "DEPOIS"});
    int seen = 0;
    bool asTheyWere = true;
    try {
        do {
            ++seen;
            asTheyWere = asTheyWere && reader->value(0).toInt() == seen &&
                         reader->value(1).toString() == wide + QString("NOME %1").arg(seen, 3, 10, QChar('0')) &&
                         (seen % 2 == 0 ? reader->value(2).toDouble() == seen * 1.5 : reader->value(2).isNull());
        } while (reader->next());
        EXPECT_TRUE(onServer()) << "the failure further on was lost";
    } catch (const EngineError&) {
        EXPECT_FALSE(onServer());
    }
    EXPECT_TRUE(asTheyWere);
    EXPECT_EQ(seen, onServer() ? 120 : 110);
}

// A failure the statement meets further on, while the rows are kept at a write, still reaches the walk where
// it lies: the rows before it, then the error, never a result that just ends early.
TEST_F(HalfReadQueryTest, AFailureFurtherOnReachesTheWalkAfterTheRowsBeforeIt) {
    if (onServer())
        GTEST_SKIP() << "the server fails a page of rows whole: the rows before the failure never arrive";
    // abs() of the smallest integer overflows: an engine error at the 51st row.
    auto reader = database->read("SELECT CodCli, CASE WHEN CodCli > 50 THEN abs(-9223372036854775807 - 1) END "
                                 "FROM CLIENTES ORDER BY CodCli");
    ASSERT_TRUE(reader->next());
    database->insertRow("CLIENTES", {"CodCli", "Nome"}, {900, "DEPOIS"});
    QList<int> seen{reader->value(0).toInt()};
    EXPECT_THROW(
        {
            while (reader->next())
                seen << reader->value(0).toInt();
        },
        EngineError);
    EXPECT_EQ(seen.size(), 50);
    EXPECT_EQ(seen.last(), 50);
    EXPECT_FALSE(reader->next());
    EXPECT_EQ(database->select("SELECT count(*) FROM CLIENTES").rows[0][0].toInt(), 121);  // the write stands
}

// The same through a query walked while the session writes: the rows the statement gave before its failure,
// the last one included, then the failure, once; moving back still finds every row walked.
TEST_F(HalfReadQueryTest, AQuerysFailureFurtherOnReachesItsWalkAfterEveryRowBeforeIt) {
    if (onServer())
        GTEST_SKIP() << "the server fails a page of rows whole: the rows before the failure never arrive";
    Query q(conn);
    q.SQL << "select CodCli, CASE WHEN CodCli > 50 THEN abs(-9223372036854775807 - 1) END as x "
             "from CLIENTES order by CodCli";
    q.Open();
    q.Next();
    database->insertRow("CLIENTES", {"CodCli", "Nome"}, {900, "DEPOIS"});
    QList<int> seen{1, 2};
    EXPECT_THROW(
        {
            for (q.Next(); !q.Eof(); q.Next())
                seen << q["CodCli"].AsInteger();
        },
        EngineError);
    EXPECT_EQ(seen.size(), 50);
    EXPECT_EQ(seen.last(), 50);
    q.Next();
    EXPECT_TRUE(q.Eof());
    q.First();
    EXPECT_EQ(q["CodCli"].AsInteger(), 1);
    EXPECT_EQ(q.RecordCount(), 50);
}

// The engine's log stays bounded while a loop writes, each step committed, and walks a query it opened
// before: its checkpoints reach the end of the log. A snapshot kept by the query would stop them at its
// start, and the log would grow with every step.
TEST_F(HalfReadQueryTest, TheLogIsCheckpointedWhileALoopWritesDuringAHalfReadQuery) {
    if (onServer())
        GTEST_SKIP() << "the write-ahead log and its checkpoints belong to the embedded engine";
    database->createTable(TableDef("LOTE").integer("Cod").memo("Texto").key({"Cod"}));
    const qint64 pageSize = database->select("PRAGMA page_size").rows[0][0].toLongLong();
    const QStringList atOpen = companies();
    Query q(conn);
    q.SQL << "select CodCli, Nome from CLIENTES order by CodCli";
    q.Open();
    QStringList walked;
    const QString text(2000, QChar('x'));
    int cod = 0;
    for (int step = 0; step < 150; ++step) {
        if (step % 2 == 0) {  // a row every other step: the query is still half-read after the loop
            walked << q["CodCli"].AsString() + ' ' + q["Nome"].AsString();
            q.Next();
        }
        conn->StartTransaction();
        for (int i = 0; i < 20; ++i)
            database->insertRow("LOTE", {"Cod", "Texto"}, {++cod, text}, conn->transaction());
        conn->Commit();
    }
    ASSERT_FALSE(q.Eof());
    // 3,000 rows of 2 kB passed through the log; a commit checkpoints it from 1,000 pages on, so it never
    // holds much more than that.
    const qint64 logBytes = QFileInfo(database->databaseFile() + "-wal").size();
    EXPECT_GT(logBytes, 0);
    EXPECT_LT(logBytes, 1400 * pageSize) << logBytes / pageSize << " pages";
    const QVariantList checkpoint = database->select("PRAGMA wal_checkpoint(PASSIVE)").rows.value(0);
    ASSERT_EQ(checkpoint.size(), 3);
    EXPECT_EQ(checkpoint[0].toInt(), 0);                          // not blocked
    EXPECT_EQ(checkpoint[2].toInt(), checkpoint[1].toInt());      // every frame of the log copied back
    walked << rest(q);
    EXPECT_EQ(walked, atOpen);
}

}  // namespace
