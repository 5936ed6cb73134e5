// A query over many rows, walked while the session writes: it gives the rows as of its open, in order, whatever
// the session writes meanwhile (on a server read a page at a time from a cursor of its own, on the file kept
// when the session writes); the rows walked are kept for moving back, the older ones on disk past a size; and
// on a server a connection lost during the walk ends the run as every lost connection does.
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <libpq-fe.h>

#include <iterator>
#include <vector>

#include "DataSetFixture.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/db/QueryRows.h"

using namespace db;

namespace {

bool largeQueryOnServer() { return !qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"); }

constexpr int Rows = 25000;  // many pages of a server's walk

class LargeQueryTest : public DataSetFixture {
protected:
    void SetUp() override {
        DataSetFixture::SetUp();
        database->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                      "INSERT INTO CLIENTES (CodCli, Nome) SELECT i, 'NOME ' || CAST(i AS TEXT) FROM n")
                           .arg(Rows));
    }
};

TEST_F(LargeQueryTest, AQueryWalkedWhileTheSessionWritesGivesItsRowsAsOfItsOpen) {
    Query q(conn);
    q.SQL << "select CodCli, Nome from CLIENTES order by CodCli";
    q.Open();
    int walked = 0;
    bool inOrder = true;
    for (; !q.Eof(); q.Next()) {
        ++walked;
        inOrder = inOrder && q["CodCli"].AsInteger() == walked && q["Nome"].AsString() == QStringLiteral("NOME %1").arg(walked);
        // A write every few hundred rows: rows added at the end, and rows not yet walked changed and deleted.
        if (walked % 700 == 0) {
            database->insertRow("CLIENTES", {"CodCli", "Nome"}, {Rows + walked, "DEPOIS"});
            database->exec("UPDATE CLIENTES SET Nome = 'MUDOU' WHERE CodCli = ?", {walked + 500});
            database->exec("DELETE FROM CLIENTES WHERE CodCli = ?", {walked + 600});
        }
    }
    EXPECT_EQ(walked, Rows);
    EXPECT_TRUE(inOrder);
    // Back over the rows walked, and what a new query reads now.
    q.First();
    EXPECT_EQ(q["Nome"].AsString(), QString("NOME 1"));
    q.MoveBy(Rows / 2);
    EXPECT_EQ(q["CodCli"].AsInteger(), Rows / 2 + 1);
    Query now(conn);
    now.SQL << "select count(*) as n from CLIENTES where Nome = 'MUDOU'";
    now.Open();
    EXPECT_EQ(now["n"].AsInteger(), Rows / 700);
}

// Values come out of a walk as they went in, on either engine: money to its fourth decimal and past ten
// digits (never through a double on the way), dates, times, logicals, integers, texts and nulls.
TEST_F(LargeQueryTest, AWalkGivesEachValueExactly) {
    database->createTable(TableDef("PRECOS")
                              .integer("Cod")
                              .money("Vlr", 4)
                              .money("Taxa")
                              .date("Dia")
                              .time("Hora")
                              .logical("Pago")
                              .text("Nome", 20)
                              .key({"Cod"}));
    struct Case {
        qint64 units;  // Vlr in 1/10000
        qint64 cents;  // Taxa in 1/10000 (two decimals)
        QDate day;
        QTime time;
        bool paid;
        QString name;
    };
    const Case cases[] = {
        {12345, 1200, QDate(2024, 2, 29), QTime(23, 59, 58, 765), true, QStringLiteral("Ação")},
        {123456789012345LL, -99999900, QDate(1900, 1, 1), QTime(0, 0), false, QStringLiteral("x")},
        {-1, 0, QDate(2099, 12, 31), QTime(12, 0, 0, 1), true, QString()},
        {99999999999999LL, 500, QDate(), QTime(), false, QStringLiteral("ÇÃO ü")},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        database->insertRow("PRECOS", {"Cod", "Vlr", "Taxa", "Dia", "Hora", "Pago", "Nome"},
                            {i, QVariant::fromValue(Currency::fromUnits(c.units)),
                             QVariant::fromValue(Currency::fromUnits(c.cents)), c.day, c.time, c.paid, c.name});
    }
    Query q(conn);
    q.SQL << "select Cod, Vlr, Taxa, Dia, Hora, Pago, Nome from PRECOS order by Cod";
    q.Open();
    for (int i = 0; i < int(std::size(cases)); ++i, q.Next()) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(q.Eof());
        const Case& c = cases[i];
        EXPECT_EQ(q["Cod"].AsInteger(), i);
        EXPECT_EQ(q["Vlr"].AsCurrency().units(), c.units);
        EXPECT_EQ(q["Vlr"].Value().value<Currency>().units(), c.units);
        EXPECT_EQ(q["Taxa"].AsCurrency().units(), c.cents);
        EXPECT_EQ(q["Dia"].AsDate(), c.day);
        EXPECT_EQ(q["Dia"].IsNull(), !c.day.isValid());
        EXPECT_EQ(q["Hora"].Value().toTime(), c.time);
        EXPECT_EQ(q["Pago"].AsBoolean(), c.paid);
        EXPECT_EQ(q["Nome"].AsString(), c.name);
        EXPECT_EQ(q["Nome"].IsNull(), c.name.isEmpty());
    }
    EXPECT_TRUE(q.Eof());
}

// A walk reads each row into the values of the row before last, texts into their own room: whatever those
// held (a longer or shorter text, a null, a text the caller still holds), each value comes out as stored,
// walking, walking while the session writes, and moving back; a text the caller kept stays as it was.
TEST_F(LargeQueryTest, EachValueComesOutAsStoredWhateverTheRowsBeforeHeld) {
    database->createTable(TableDef("TEXTOS").integer("Cod").memo("Texto").integer("Num").money("Vlr").key({"Cod"}));
    struct Case {
        QVariant text;  // bound as given: a byte array is written as those bytes (SQLite only)
        QString want;
        QVariant num, vlr;
    };
    const QVariant none;
    const QVariant money = QVariant::fromValue(Currency::fromUnits(12345600));
    std::vector<Case> cases = {
        {QStringLiteral("CIDADE 1"), QStringLiteral("CIDADE 1"), 1, money},
        {QStringLiteral("Ação e Conceição"), QStringLiteral("Ação e Conceição"), none, none},
        {QString(300, QLatin1Char('L')), QString(300, QLatin1Char('L')), 3, money},
        {QStringLiteral("x"), QStringLiteral("x"), -4, none},
        {none, QString(), 5, money},
        {QStringLiteral("€ 10,00 ação"), QStringLiteral("€ 10,00 ação"), none, money},
        {QStringLiteral("𝄞 clave"), QStringLiteral("𝄞 clave"), 7, none},
        {QStringLiteral("\uFEFFcom marca"), QString::fromUtf8("\xEF\xBB\xBF" "com marca"), 8, money},  // as Qt reads a mark
        {QStringLiteral("Ávila ÿ"), QStringLiteral("Ávila ÿ"), 9, none},
        {QString(120, QChar(0xE7)), QString(120, QChar(0xE7)), none, money},
        {QStringLiteral("última"), QStringLiteral("última"), 11, money},
    };
    if (!largeQueryOnServer()) {
        // Bytes that are not UTF-8, written by a bare statement: read as QString::fromUtf8 reads them.
        for (const QByteArray& bytes : {QByteArray("A\xC3"), QByteArray("\xC0\xAF"), QByteArray("\x80x\xE2\x82"), QByteArray("\xC3\xA7\xFF")})
            cases.push_back({bytes, QString::fromUtf8(bytes), 1, money});
        cases.push_back({QStringLiteral("depois"), QStringLiteral("depois"), 2, none});
    }
    for (int i = 0; i < int(cases.size()); ++i) {
        const bool bytes = cases[size_t(i)].text.typeId() == QMetaType::QByteArray;
        database->exec(bytes ? QStringLiteral("INSERT INTO TEXTOS (Cod, Texto, Num, Vlr) VALUES (?, CAST(? AS TEXT), ?, ?)")
                             : QStringLiteral("INSERT INTO TEXTOS (Cod, Texto, Num, Vlr) VALUES (?, ?, ?, ?)"),
                       {i, cases[size_t(i)].text, cases[size_t(i)].num, cases[size_t(i)].vlr});
    }
    const auto sameRow = [&](Query& q, int i) {
        const Case& c = cases[size_t(i)];
        EXPECT_EQ(q["Cod"].AsInteger(), i);
        EXPECT_EQ(q["Texto"].AsString(), c.want);
        EXPECT_EQ(q["Texto"].IsNull(), c.want.isEmpty());
        EXPECT_EQ(q["Num"].IsNull(), c.num.isNull());
        EXPECT_EQ(q["Num"].AsInteger(), c.num.toInt());
        EXPECT_EQ(q["Vlr"].IsNull(), c.vlr.isNull());
        EXPECT_EQ(q["Vlr"].AsCurrency().units(), c.vlr.isNull() ? 0 : c.vlr.value<Currency>().units());
    };
    for (const bool writing : {false, true}) {
        SCOPED_TRACE(writing ? "the session writing" : "walking");
        Query q(conn);
        q.SQL << "select Cod, Texto, Num, Vlr from TEXTOS order by Cod";
        q.Open();
        QString keptText;
        QVariant keptValue;
        for (int i = 0; i < int(cases.size()); ++i, q.Next()) {
            SCOPED_TRACE(i);
            ASSERT_FALSE(q.Eof());
            sameRow(q, i);
            if (i == 1) {
                keptText = q["Texto"].AsString();
                keptValue = q["Texto"].Value();
                if (writing)  // the rest is read there and then
                    database->insertRow("CLIENTES", {"CodCli", "Nome"}, {Rows + 1, "DEPOIS"});
            }
        }
        EXPECT_TRUE(q.Eof());
        EXPECT_EQ(keptText, cases[1].want);
        EXPECT_EQ(keptValue.toString(), cases[1].want);
        q.Last();
        for (int i = int(cases.size()) - 1; i >= 0; --i, q.Prior()) {
            SCOPED_TRACE(i);
            sameRow(q, i);
        }
        EXPECT_TRUE(q.Bof());
    }
}

// Moving back over a walked query gives each row exactly as the walk first gave it: rows kept in memory, past
// the memory budget on disk, and the rest read when the session wrote mid-walk; long texts (past a one-byte
// length) with accents, nulls, money.
TEST_F(LargeQueryTest, MovingBackGivesEachRowAsTheWalkGaveIt) {
    const QString longText = QString(150, QChar(0xE7));  // 300 bytes of UTF-8
    database->exec(QStringLiteral("UPDATE CLIENTES SET Nome = CASE WHEN CodCli %% 3 = 0 THEN Nome || ' %1' "
                                  "WHEN CodCli %% 3 = 1 THEN 'Ação ' || Nome ELSE NULL END, "
                                  "Status = CASE WHEN CodCli %% 2 = 0 THEN 'A' ELSE NULL END, "
                                  "VlrContrato = CodCli * 1.25")
                       .arg(longText)
                       .replace(QLatin1String("%%"), QLatin1String("%")));
    struct Seen {
        int cod;
        QString nome;
        bool statusNull;
        qint64 units;
    };
    const auto seen = [](Query& q) {
        return Seen{q["CodCli"].AsInteger(), q["Nome"].AsString(), q["Status"].IsNull(), q["VlrContrato"].AsCurrency().units()};
    };
    Query q(conn);
    q.SQL << "select CodCli, Nome, Status, VlrContrato from CLIENTES order by CodCli";
    q.Open();
    std::vector<Seen> forward;
    for (; !q.Eof(); q.Next()) {
        forward.push_back(seen(q));
        if (forward.size() == 5000)  // the session writes: the rest is read there and then
            database->insertRow("CLIENTES", {"CodCli", "Nome"}, {Rows + 1, "DEPOIS"});
    }
    ASSERT_EQ(int(forward.size()), Rows);
    EXPECT_EQ(forward[2].nome, QStringLiteral("NOME 3 ") + longText);
    EXPECT_EQ(forward[0].nome, QStringLiteral("Ação NOME 1"));
    EXPECT_EQ(forward[3].units, 50000);  // 4 x 1,25
    q.Last();
    int mismatches = 0;
    for (int i = Rows - 1; i >= 0; --i, q.Prior()) {
        const Seen back = seen(q);
        const Seen& was = forward[size_t(i)];
        if (back.cod != was.cod || back.nome != was.nome || back.statusNull != was.statusNull || back.units != was.units)
            ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(q.Bof());
}

// Results ending just before, at and after the end of a page give every row once, in order; a walk left
// after a screenful (before, at and past the end of the first page) leaves its connection ready for the next.
TEST_F(LargeQueryTest, WalksEndingAroundAPageGiveEveryRowOnce) {
    for (const int size : {0, 1, 64, 65, 66, 1064, 1065, 1066}) {
        Query q(conn);
        q.SQL << "select CodCli from CLIENTES where CodCli <= :N order by CodCli";
        q.ParamByName("N").SetAsInteger(size);
        q.Open();
        int walked = 0;
        bool inOrder = true;
        for (; !q.Eof(); q.Next())
            inOrder = inOrder && q["CodCli"].AsInteger() == ++walked;
        EXPECT_EQ(walked, size);
        EXPECT_TRUE(inOrder) << size;
    }
    for (const int read : {50, 64, 65, 66, 200}) {
        Query q(conn);
        q.SQL << "select CodCli from CLIENTES order by CodCli";
        q.Open();
        q.MoveBy(read - 1);
        EXPECT_EQ(q["CodCli"].AsInteger(), read);
        q.Close();
    }
    Query all(conn);
    all.SQL << "select count(*) AS n from CLIENTES";
    all.Open();
    EXPECT_EQ(all["n"].AsInteger(), Rows);
}

// Ends connections of this process on the test server as an administrator would (waiting until each is gone),
// but those whose back-end process is one of `spared`.
void largeQueryEndConnections(const QList<qint64>& spared) {
    PGconn* admin = PQconnectdb(QStringLiteral("host='%1' port=%2 user='%3' dbname=postgres")
                                    .arg(qEnvironmentVariable("VESK_TEST_PGHOST"))
                                    .arg(qEnvironmentVariableIntValue("VESK_TEST_PGPORT"))
                                    .arg(qEnvironmentVariable("VESK_TEST_PGUSER"))
                                    .toUtf8()
                                    .constData());
    QStringList kept{QStringLiteral("0")};
    for (qint64 pid : spared)
        kept << QString::number(pid);
    const QByteArray label = "vesk " + QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray sparedList = "{" + kept.join(QLatin1Char(',')).toLatin1() + "}";
    const char* values[] = {label.constData(), sparedList.constData()};
    PGresult* r = PQexecParams(admin,
                               "SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE application_name = $1 "
                               "AND pid <> ALL($2::int[])",
                               2, nullptr, values, nullptr, nullptr, 0);
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    EXPECT_GT(PQntuples(r), 0);
    PQclear(r);
    PQfinish(admin);
}

// A connection the server ends while a query is walked: the walk ends with the lost connection (never a
// failed statement, never a result that just stops early), told once.
TEST_F(LargeQueryTest, AConnectionLostMidWalkEndsTheRun) {
    if (!largeQueryOnServer())
        GTEST_SKIP() << "a server connection";
    int told = 0;
    Database::Options options{folders.data(), &schema, "ana@recepcao"};
    options.onConnectionLost = [&](const QString&) { ++told; };
    auto station = Database::open(options);
    Connection stationConn(*station, QStringLiteral("ConecDBVesk"), true);
    Query q(&stationConn);
    q.SQL << "select CodCli, Nome from CLIENTES order by CodCli";
    q.Open();
    q.MoveBy(150);  // past the first page: the walk's own connection is in use
    largeQueryEndConnections({});
    int walked = 150;
    try {
        for (; !q.Eof(); q.Next())
            ++walked;
        ADD_FAILURE() << "the walk ended without the loss, after " << walked << " rows";
    } catch (const ConnectionLost&) {
    } catch (const EngineError& e) {
        ADD_FAILURE() << "a failed statement: " << e.message().toStdString();
    }
    EXPECT_LT(walked, Rows);
    EXPECT_EQ(told, 1);
    EXPECT_THROW(station->select("SELECT 1 FROM CLIENTES"), ConnectionLost);
    q.Close();
    database.reset();  // the fixture's session was ended too
}

qint64 largeQueryServerProcess(Database& session) {
    return session.select(QStringLiteral("SELECT pg_backend_pid() AS pid")).rows.value(0).value(0).toLongLong();
}

// A connection the server ends between two reads, while the first was still open or once it was closed, every
// connection of the workstation or only the one its reads go through: closing the first read says nothing,
// and the next read ends the run with the lost connection, told once (never a failed statement, never a read
// that goes on as if nothing happened).
TEST_F(LargeQueryTest, AConnectionLostBetweenTwoReadsEndsTheRun) {
    if (!largeQueryOnServer())
        GTEST_SKIP() << "a server connection";
    const qint64 fixtureProcess = largeQueryServerProcess(*database);
    const struct {
        const char* name;
        bool readsOnly;    // the session's own connection kept
        bool beforeClose;  // ended while the first read was open
    } cases[] = {
        {"every connection, after the first read's close", false, false},
        {"every connection, before the first read's close", false, true},
        {"the reads' connection, after the first read's close", true, false},
        {"the reads' connection, before the first read's close", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int told = 0;
        Database::Options options{folders.data(), &schema, "ana@recepcao"};
        options.onConnectionLost = [&](const QString&) { ++told; };
        auto station = Database::open(options);
        Connection stationConn(*station, QStringLiteral("ConecDBVesk"), true);
        QList<qint64> spared{fixtureProcess};
        if (c.readsOnly)
            spared << largeQueryServerProcess(*station);
        {
            Query first(&stationConn);
            first.SQL << "select CodCli, Nome from CLIENTES order by CodCli";
            first.Open();
            first.MoveBy(10);  // a screenful: the rest of its first page is still to be read
            EXPECT_EQ(first["CodCli"].AsInteger(), 11);
            if (c.beforeClose)
                largeQueryEndConnections(spared);
            EXPECT_NO_THROW(first.Close());
        }
        if (!c.beforeClose)
            largeQueryEndConnections(spared);
        Query second(&stationConn);
        second.SQL << "select CodCli from CLIENTES where CodCli <= 5 order by CodCli";
        try {
            second.Open();
            ADD_FAILURE() << "the read went on after the loss";
        } catch (const ConnectionLost&) {
        } catch (const EngineError& e) {
            ADD_FAILURE() << "a failed statement: " << e.message().toStdString();
        }
        EXPECT_EQ(told, 1);
        EXPECT_THROW(station->select("SELECT 1 FROM CLIENTES"), ConnectionLost);
        EXPECT_EQ(told, 1);
    }
}

// The rows a query keeps past its memory budget go to disk and come back as they were, every kind of value.
TEST(QueryRows, RowsPastTheBudgetComeBackFromDiskAsTheyWere) {
    QueryRows rows(64 * 1024);
    const auto rowAt = [](int i) {
        Row r;
        r.id = i;
        r.values = {QString("NOME %1").arg(i), i, qlonglong(i) * 3000000000LL, i / 4.0,
                    QVariant::fromValue(Currency::fromUnits(i * 125)), i % 2 == 0, QDate(2000, 1, 1).addDays(i),
                    QTime(0, 0).addSecs(i % 86400), QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9, 10)).addSecs(i),
                    QByteArray(i % 7, char(i)), QVariant()};
        return r;
    };
    constexpr int Count = 20000;
    for (int i = 0; i < Count; ++i)
        rows.append(rowAt(i));
    ASSERT_EQ(rows.size(), Count);
    for (int i : {0, 1, 4095, 4096, 9999, Count / 2, Count - 1, 3, 17000, 2}) {
        SCOPED_TRACE(i);
        const Row& r = rows.at(i);
        const Row want = rowAt(i);
        EXPECT_EQ(r.id, want.id);
        ASSERT_EQ(r.values.size(), want.values.size());
        for (int c = 0; c < want.values.size(); ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(r.values[c].metaType(), want.values[c].metaType());
            EXPECT_EQ(r.values[c].isNull(), want.values[c].isNull());
            if (want.values[c].metaType() == QMetaType::fromType<Currency>())
                EXPECT_EQ(r.values[c].value<Currency>(), want.values[c].value<Currency>());
            else
                EXPECT_EQ(r.values[c], want.values[c]);
        }
    }
    rows.clear();
    EXPECT_TRUE(rows.empty());
}

}  // namespace
