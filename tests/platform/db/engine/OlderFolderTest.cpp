// A data folder written by the program before row numbers were kept (fixtures/pasta-anterior.sqlite: clients 1 to 10
// with 9 and 10 deleted, so the next new row would have taken number 9; six workplaces with the sixth deleted; and a
// transaction of bia@caixa, who died with it open, that renamed client 2, deleted client 8 and added client 20 under
// the number 8 it had just freed). Its first open alone makes each table again so that no number is handed out twice,
// keeping every row, number, value, index and trigger; while another workstation is open it waits, the folder opening
// as it is, and the next open tries again. The SQLite file's own matter: a server's tables never change.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <vector>

#include "EngineFixture.h"
#include "QStringPrinter.h"
#include "WorkerProcess.h"
#include "platform/db/SessionLock.h"

namespace {

const QString DeadSession = QStringLiteral("vs-1b4ead60a403438a");  // bia@caixa's, in the fixture

class OlderFolder : public EngineFixture {
protected:
    void SetUp() override {
        if (onServer())
            GTEST_SKIP() << "an older folder is a SQLite file";
        QDir().mkpath(folders.data());
        ASSERT_TRUE(QFile::copy(QStringLiteral(ENGINE_FIXTURES "/pasta-anterior.sqlite"), file()));
        QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner);
        before = objects("CLIENTES") + objects("PostoTra");
        columnsBefore = columns("CLIENTES");
    }
    QString file() const { return folders.data() + "/" + db::Database::FileName; }
    // The first column of a statement's rows, read off the file without the layer (what another program sees).
    QStringList raw(const char* sql, const QString& table) const {
        QStringList out;
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(file()).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        const QByteArray t = table.toUtf8();
        sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(h);
        return out;
    }
    // The table's indexes as made, and its triggers (which this version makes again with its own text).
    QStringList objects(const QString& table) const {
        return raw("SELECT type || ' ' || name || CASE type WHEN 'index' THEN ': ' || sql ELSE '' END FROM sqlite_master "
                   "WHERE tbl_name = ? AND type <> 'table' ORDER BY 1",
                   table);
    }
    QStringList columns(const QString& table) const {
        return raw("SELECT name || ' ' || type FROM pragma_table_info(?)", table);
    }
    void rawWrite(const char* sql) const {
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(file()).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        sqlite3_close(h);
    }
    QString meta(const QString& key) {
        return database->select("SELECT value FROM _meta WHERE key = ?", {key}).rows.value(0).value(0).toString();
    }
    bool keepsNumbers(const QString& table) {
        for (const auto& column : database->select("PRAGMA table_info(" + table + ")").rows)
            if (column.value(1).toString() == "rowid")
                return true;
        return false;
    }
    // Every client as number:code:name:city:contract:date:active, in number order.
    QStringList clients() {
        QStringList out;
        for (const auto& r : database->select("SELECT rowid, CodCli, Nome, Cidade, VlrContrato, DtaCadastro, Ativo FROM CLIENTES "
                                              "ORDER BY rowid").rows) {
            QStringList values;
            for (const QVariant& v : r)
                values << (v.isNull() ? QString("-") : v.toString());
            out << values.join(':');
        }
        return out;
    }
    // The fixture's clients once bia's transaction has been undone.
    static QStringList recovered() {
        QStringList out;
        for (int i = 1; i <= 8; ++i)
            out << QString("%1:%1:C%1:CIDADE %1:-:-:-").arg(i);
        return out;
    }
    QStringList before, columnsBefore;
};

TEST_F(OlderFolder, AloneItIsMadeAgainWholeAndNeverHandsOutANumberTwice) {
    database = openSession();
    EXPECT_EQ(clients(), recovered());  // the dead session's transaction undone under the old numbers first
    EXPECT_TRUE(keepsNumbers("CLIENTES"));
    EXPECT_TRUE(keepsNumbers("PostoTra"));
    EXPECT_EQ(objects("CLIENTES") + objects("PostoTra"), before);
    EXPECT_EQ(columns("CLIENTES"), columnsBefore + QStringList{"rowid INTEGER"});
    QStringList postos;
    for (const auto& r : database->select("SELECT rowid, CodCli, CodPosto, Nome FROM PostoTra ORDER BY rowid").rows)
        postos << QString("%1:%2:%3:%4").arg(r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString());
    EXPECT_EQ(postos, (QStringList{"1:1:1:POSTO 1", "2:1:2:POSTO 2", "3:1:3:POSTO 3", "4:1:4:POSTO 4", "5:1:5:POSTO 5"}));
    // The name index answers as before, folded.
    EXPECT_EQ(database->select("SELECT CodCli FROM CLIENTES WHERE Nome = 'c3' COLLATE PTBR").rows.value(0).value(0).toInt(), 3);
    // The key is still refused twice, by statement too.
    EXPECT_THROW(database->exec("INSERT INTO CLIENTES(CodCli, Nome) VALUES(3, 'OUTRO')"), db::EngineError);

    const qint64 first = addClient(30, "TRINTA");
    EXPECT_EQ(first, 9);
    database->exec("DELETE FROM CLIENTES WHERE CodCli = 30");
    auto bia = openSession();
    const qint64 next = addClient(31, "TRINTA E UM", 0, bia.get());
    EXPECT_GT(next, first);
    // Opened again, nothing is made again.
    bia.reset();
    database.reset();
    database = openSession();
    EXPECT_EQ(clients(), recovered() << QString("%1:31:TRINTA E UM:-:-:-:-").arg(next));
    EXPECT_EQ(meta("rownumbers_pending"), "");
}

// An image a rollback once set aside (its notice shown) never waits the table: its number stays its own.
TEST_F(OlderFolder, AnImageSetAsideKeepsItsNumberFromTheNextRows) {
    rawWrite("INSERT INTO _recovery(tbl, rid, op, image, message, at, shown) "
             "VALUES('CLIENTES', 12, 'U', '{}', 'Registro bloqueado', '2026-11-30T10:00:00', 1)");
    database = openSession();
    EXPECT_TRUE(keepsNumbers("CLIENTES"));
    EXPECT_EQ(clients(), recovered());
    EXPECT_EQ(addClient(30, "TRINTA"), 13);
}

TEST_F(OlderFolder, WhileAnotherWorkstationIsOpenItWaitsAndTheNextOpenAloneMakesItAgainShowingItsProgress) {
    // bia@caixa is alive after all: her transaction stays open and her session in the folder.
    QDir().mkpath(folders.data() + "/sessions");
    auto alive = std::make_unique<db::SessionLock>(db::SessionLock::acquire(folders.data() + "/sessions/" + DeadSession + ".LCK"));
    database = openSession();
    EXPECT_FALSE(keepsNumbers("CLIENTES"));
    EXPECT_FALSE(keepsNumbers("Lancto"));
    EXPECT_EQ(database->select("SELECT count(*) FROM _journal").rows.first().first().toInt(), 3);
    // The rest of the upgrade is done and kept; only the tables are left for a later open.
    EXPECT_FALSE(meta("schema_signature").isEmpty());
    EXPECT_EQ(meta("rownumbers_pending"), "1");
    // The folder works as it is meanwhile; a large table for the progress below.
    database->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 45000) "
                   "INSERT INTO Lancto(CodLanc, Valor) SELECT i, i FROM n");
    database.reset();

    alive.reset();  // she quits without a word (her lock file freed): her transaction is undone at the next open
    std::vector<std::pair<qint64, qint64>> progress;
    db::Database::Options options{folders.data(), &schema, "ana@recepcao"};
    options.onUpgradeProgress = [&](const QString& table, qint64 copied, qint64 rows) {
        if (table == "Lancto")
            progress.emplace_back(copied, rows);
    };
    database = db::Database::open(options);
    EXPECT_EQ(clients(), recovered());
    EXPECT_TRUE(keepsNumbers("CLIENTES"));
    EXPECT_TRUE(keepsNumbers("Lancto"));
    const QVariantList lancto = database->select("SELECT count(*), sum(Valor) FROM Lancto").rows.first();
    EXPECT_EQ(lancto.value(0).toLongLong(), 45000);
    EXPECT_EQ(lancto.value(1).toLongLong(), 45000LL * 45001 / 2);
    const std::vector<std::pair<qint64, qint64>> expected{{0, 45000}, {20000, 45000}, {40000, 45000}, {45000, 45000}};
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(meta("rownumbers_pending"), "");
}

TEST_F(OlderFolder, AProgramKilledWhileMakingATableAgainLeavesTheOldTableWhole) {
    Worker killed({"upgradekill", folders.data()});
    EXPECT_FALSE(killed.finish());  // it died in the middle of the first table
    EXPECT_EQ(columns("CLIENTES"), columnsBefore);
    EXPECT_EQ(columns("_rn_CLIENTES"), QStringList());
    EXPECT_EQ(objects("CLIENTES") + objects("PostoTra"), before);
    database = openSession();
    EXPECT_EQ(clients(), recovered());
    EXPECT_TRUE(keepsNumbers("CLIENTES"));
    EXPECT_EQ(objects("CLIENTES") + objects("PostoTra"), before);
    EXPECT_EQ(database->select("SELECT count(*) FROM sqlite_master WHERE name LIKE '\\_rn\\_%' ESCAPE '\\'").rows.first().first().toInt(), 0);
}

}  // namespace
