// A data folder written by the program before row numbers were kept (fixtures/pasta-anterior.sqlite: clients 1 to 10
// with 9 and 10 deleted, so the next new row would have taken number 9; six workplaces with the sixth deleted; and a
// transaction of bia@caixa, who died with it open, that renamed client 2, deleted client 8 and added client 20 under
// the number 8 it had just freed). Its first open makes every table again so that no number is handed out twice,
// keeping every row, number, value, index and trigger, in one write: a process killed meanwhile, or a disk that
// fills, leaves the folder as it was, and the next open goes on. Tables of the old layout are never served: while a
// program of an earlier version holds the folder open, the open waits for it (naming it) or ends; a program started
// while another makes the tables again waits for it and opens the folder up to date; of two started together one
// makes them, the other waits. The SQLite file's own matter: a server's tables never change.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "PreviousLayout.h"
#include "QStringPrinter.h"
#include "WorkerProcess.h"
#include "platform/db/Connection.h"
#include "platform/db/SessionLock.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/Table.h"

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
    // A write on the file as another program makes it (its triggers run, outside any transaction).
    void rawWrite(const char* sql) const {
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(file()).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        db::SqliteFunctionState state;
        db::registerSqliteFunctions(h, &state);
        ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        sqlite3_close(h);
    }
    // Whether a table has its own number column, read off the file.
    bool keepsNumbersOnFile(const QString& table) const { return columns(table).contains("rowid INTEGER"); }
    // bia@caixa, whose session the folder names, alive after all: her program holds the folder open.
    std::unique_ptr<db::SessionLock> biaAlive() {
        QDir().mkpath(folders.data() + "/sessions");
        return std::make_unique<db::SessionLock>(db::SessionLock::acquire(folders.data() + "/sessions/" + DeadSession + ".LCK"));
    }
    // An open that waits for bia's program, which quits without a word (its lock file freed) at the wait `quitsAt`.
    std::unique_ptr<db::Database> openWhileBiaQuits(std::unique_ptr<db::SessionLock> bia, int quitsAt,
                                                    QList<QStringList>* waits = nullptr) {
        db::Database::Options options{folders.data(), &schema, "ana@recepcao"};
        options.onWaiting = [&](const QStringList& others) {
            if (waits)
                *waits << others;
            if (--quitsAt == 0)
                bia.reset();
            return true;
        };
        return db::Database::open(options);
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

// A user's selection an earlier run left (a work table kept to the next run) is made again too, its rows kept.
TEST_F(OlderFolder, AWorkTableAnEarlierRunLeftIsMadeAgainToo) {
    rawWrite("CREATE TABLE \"ct_7\"(\"CodCli\" INTEGER, \"Nome\" TEXT); INSERT INTO ct_7 VALUES(1, 'C1'), (3, 'C3'), (2, 'C2'); "
             "DELETE FROM ct_7 WHERE CodCli = 2");
    database = openSession();
    EXPECT_TRUE(keepsNumbers("ct_7"));
    QStringList rows;
    for (const auto& r : database->select("SELECT rowid, CodCli, Nome FROM ct_7 ORDER BY rowid").rows)
        rows << QString("%1:%2:%3").arg(r.at(0).toString(), r.at(1).toString(), r.at(2).toString());
    EXPECT_EQ(rows, (QStringList{"1:1:C1", "2:3:C3"}));
    EXPECT_EQ(database->insertRow("ct_7", {"CodCli", "Nome"}, {4, "C4"}), 3);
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

// bia@caixa's program, of an earlier version, still holds the folder open: no table is made again under her, and none
// is served in the old layout. Told nothing, the open ends naming her workstation, the folder as it was; told to give
// up, the same; told to wait, it waits until she quits and then makes every table again, showing its progress from
// before the first table to the last, the large one chunk by chunk.
TEST_F(OlderFolder, AnEarlierProgramHoldingTheFolderIsNamedAndNoTableIsServedInTheOldLayout) {
    rawWrite("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 45000) "
             "INSERT INTO Lancto(CodLanc, Valor) SELECT i, i FROM n");
    auto bia = biaAlive();
    const QString refusal = QString::fromUtf8("A pasta de dados %1 precisa ser atualizada para esta versão do sistema, mas "
                                              "está aberta por uma versão anterior em: bia@caixa. Feche o sistema nessas "
                                              "estações e abra-o de novo aqui.")
                                .arg(QDir::toNativeSeparators(QDir::cleanPath(folders.data())));
    const auto expectRefused = [&](const db::Database::Options& options) {
        try {
            db::Database::open(options);
            ADD_FAILURE() << "opened with bia's program on the folder";
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.kind(), db::EngineError::Kind::Busy);
            EXPECT_EQ(e.message(), refusal);
        }
        EXPECT_FALSE(keepsNumbersOnFile("CLIENTES"));
        EXPECT_FALSE(keepsNumbersOnFile("Lancto"));
        EXPECT_EQ(raw("SELECT count(*) FROM _journal", {}), QStringList{"3"});  // her transaction stays hers
        EXPECT_EQ(raw("SELECT value FROM _meta WHERE key = ?", "schema_signature"),
                  QStringList{"900fa5523ea800dcbe9fdeedd9f59c2dee9e5cc0"});
    };
    expectRefused({folders.data(), &schema, "ana@recepcao"});
    db::Database::Options givesUp{folders.data(), &schema, "ana@recepcao"};
    QList<QStringList> asked;
    givesUp.onWaiting = [&](const QStringList& others) {
        asked << others;
        return false;
    };
    expectRefused(givesUp);
    EXPECT_EQ(asked, QList<QStringList>{QStringList{"bia@caixa"}});

    std::vector<db::UpgradeProgress> steps;
    std::vector<std::pair<qint64, qint64>> lancto;
    db::Database::Options waits{folders.data(), &schema, "ana@recepcao"};
    int waited = 0;
    waits.onWaiting = [&](const QStringList& others) {
        EXPECT_EQ(others, QStringList{"bia@caixa"});
        EXPECT_TRUE(steps.empty()) << "nothing is made again while she is there";
        if (++waited == 3)
            bia.reset();  // she quits without a word: her transaction is undone first
        return true;
    };
    waits.onUpgrade = [&](const db::UpgradeProgress& p) { steps.push_back(p); };
    waits.onUpgradeProgress = [&](const QString& table, qint64 copied, qint64 rows) {
        if (table == "Lancto")
            lancto.emplace_back(copied, rows);
    };
    database = db::Database::open(waits);
    EXPECT_EQ(waited, 3);
    EXPECT_EQ(clients(), recovered());
    for (const char* t : {"CLIENTES", "PostoTra", "NroSeq", "Lancto"})
        EXPECT_TRUE(keepsNumbers(t)) << t;
    const QVariantList sums = database->select("SELECT count(*), sum(Valor) FROM Lancto").rows.first();
    EXPECT_EQ(sums.value(0).toLongLong(), 45000);
    EXPECT_EQ(sums.value(1).toLongLong(), 45000LL * 45001 / 2);
    const std::vector<std::pair<qint64, qint64>> chunks{{0, 45000}, {20000, 45000}, {40000, 45000}, {45000, 45000}};
    EXPECT_EQ(lancto, chunks);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps.front().tablesDone, 0);
    EXPECT_TRUE(steps.front().table.isEmpty());
    EXPECT_EQ(steps.back().tablesDone, steps.back().tables);
    EXPECT_EQ(steps.back().tables, 4);
    EXPECT_EQ(meta("rownumbers_pending"), "");
}

// A folder left half done by a program that made each table in a write of its own and met another workstation on the
// way (the note "rownumbers_pending", some tables made again, the others not) is finished as an older one.
TEST_F(OlderFolder, AFolderLeftHalfDoneIsFinished) {
    database = openSession();
    const QString signature = meta("schema_signature");
    database.reset();
    previouslayout::makePreviousLayout(file(), {"PostoTra", "NroSeq"});
    rawWrite(QString("UPDATE _meta SET value = '%1' WHERE key = 'schema_signature'; UPDATE _meta SET value = '1' WHERE "
                     "key = 'schema_version'; INSERT INTO _meta(key, value) VALUES('rownumbers_pending', '1')")
                 .arg(signature)
                 .toUtf8()
                 .constData());
    ASSERT_FALSE(keepsNumbersOnFile("CLIENTES"));
    ASSERT_TRUE(keepsNumbersOnFile("PostoTra"));
    database = openSession();
    EXPECT_EQ(meta("rownumbers_pending"), "");
    for (const char* t : {"CLIENTES", "PostoTra", "NroSeq", "Lancto"})
        EXPECT_TRUE(keepsNumbers(t)) << t;
    EXPECT_EQ(clients(), recovered());
}

// Ana opens the folder while bia's earlier program holds it; bia quits, ana's open makes CLIENTES again. Then, as plain
// sequences: Caio's grid stands on the newest client; Ana deletes it; Bia, back with this version, adds NOVO: Caio's
// Delete and Edit are refused as for a row another user deleted, and NOVO stays. Ana's transaction adds a client, sets a
// mark and deletes it; Bia adds NOVO2; Ana undoes to the mark and cancels: her row goes, NOVO2 stays.
TEST_F(OlderFolder, AGridOnWhatWasAnOlderTableNeverTouchesTheRowAddedAfterItsDeletedRow) {
    database = openWhileBiaQuits(biaAlive(), 1);
    ASSERT_TRUE(keepsNumbers("CLIENTES"));
    auto caio = db::Database::open({folders.data(), &schema, "caio@balcao"});
    auto bia = db::Database::open({folders.data(), &schema, "bia@caixa"});

    db::Table grade(&caio->connection("ConecDBVesk"));
    grade.SetTableName("CLIENTES");
    grade.Open();
    ASSERT_TRUE(grade.FindKey({8}));
    const qint64 c8 = rowOf(8);
    db::Connection& v = database->connection("ConecDBVesk");
    v.StartTransaction();
    database->lockRow("CLIENTES", c8, v.transaction());
    database->deleteRow("CLIENTES", c8, v.transaction());
    v.Commit();
    const qint64 novo = addClient(50, "NOVO", 0, bia.get());
    EXPECT_NE(novo, c8);
    const QString gone = QString::fromUtf8("Registro não encontrado na tabela CLIENTES: foi excluído por outro usuário.");
    for (const auto& [what, act] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"Delete", [&] { grade.Delete(); }}, {"Edit", [&] { grade.Edit(); }}}) {
        try {
            act();
            ADD_FAILURE() << what << " not refused";
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.kind(), db::EngineError::Kind::NotFound) << what;
            EXPECT_EQ(e.message(), gone) << what;
        }
    }
    EXPECT_EQ(nameOf(50), "NOVO");
    grade.Close();

    v.StartTransaction();
    const qint64 mine = addClient(60, "DA MARCA", v.transaction());
    const db::Connection::Mark mark = v.SetMark();
    database->lockRow("CLIENTES", mine, v.transaction());
    database->deleteRow("CLIENTES", mine, v.transaction());
    const qint64 novo2 = addClient(61, "NOVO2", 0, bia.get());
    EXPECT_NE(novo2, mine);
    v.RollbackToMark(mark);
    v.Rollback();
    EXPECT_EQ(nameOf(60), "<none>");
    EXPECT_EQ(nameOf(61), "NOVO2");
    EXPECT_EQ(count("_recovery") + count("_journal") + count("_locks"), 0);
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

// Ana's program starts while another of this version is making the tables again (its write holds the file longer than
// a write waits for another): she waits, told of it, past that wait, and opens the folder as the other left it.
TEST_F(OlderFolder, AProgramStartedWhileAnotherMakesTheTablesAgainWaitsAndOpensTheFolderUpToDate) {
    const QString ready = path("ready"), go = path("go");
    Worker upgrading({"upgradepause", folders.data(), ready, go});
    ASSERT_TRUE(upgrading.waitFor(ready));
    db::Database::Options options{folders.data(), &schema, "ana@recepcao"};
    QElapsedTimer waiting;
    int waits = 0;
    options.onWaiting = [&](const QStringList& others) {
        EXPECT_TRUE(others.isEmpty()) << "no program of an earlier version is on the folder";
        if (waits++ == 0)
            waiting.start();
        // Past the time a write waits for another's: the other finishes its tables then.
        if (waiting.elapsed() > 5500 && !QFile::exists(go))
            writeFile(go, "go");
        return true;
    };
    database = db::Database::open(options);
    EXPECT_GT(waits, 0);
    EXPECT_TRUE(QFile::exists(go));
    ASSERT_TRUE(upgrading.finish());
    QFile done(ready + ".done");
    ASSERT_TRUE(done.open(QIODevice::ReadOnly));
    EXPECT_EQ(done.readAll(), "upgraded");
    EXPECT_EQ(clients(), recovered());
    for (const char* t : {"CLIENTES", "PostoTra", "NroSeq", "Lancto"})
        EXPECT_TRUE(keepsNumbers(t)) << t;
}

// Two programs of this version started at the same moment on the older folder: one makes the tables again, the
// other waits for it; both end on the folder with every table keeping its numbers.
TEST_F(OlderFolder, OfTwoProgramsStartedTogetherOneMakesTheTablesAgainAndTheOtherWaits) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        if (round > 0) {
            QDir(folders.data()).removeRecursively();
            QDir().mkpath(folders.data());
            ASSERT_TRUE(QFile::copy(QStringLiteral(ENGINE_FIXTURES "/pasta-anterior.sqlite"), file()));
            QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner);
        }
        const QString go = path(QString("go-%1").arg(round));
        const QString a = path(QString("a-%1").arg(round)), b = path(QString("b-%1").arg(round));
        Worker first({"upgraderace", folders.data(), go, a});
        Worker second({"upgraderace", folders.data(), go, b});
        writeFile(go, "go");
        ASSERT_TRUE(first.finish());
        ASSERT_TRUE(second.finish());
        QStringList outcomes;
        for (const QString& out : {a, b}) {
            QFile f(out);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            outcomes << QString::fromUtf8(f.readAll());
        }
        outcomes.sort();
        EXPECT_EQ(outcomes, (QStringList{"opened 0", "upgraded 0"}));
    }
}

// Two users of the machine share the folder, as a folder every one of them may write: a lock file the other user made
// (its own, readable by all, writable by it alone) neither ends this one's start nor keeps it waiting. Taking its turn
// at the upgrade, or taking over the file of the other user's dead session, needs only to read the file. As root, the
// files are left to root and the folder opened as the account "nobody"; as any other user, the files are the user's
// own but read-only, as another's would be.
TEST_F(OlderFolder, LockFilesAnotherUserMadeLetTheUpgradeRun) {
    QStringList account;
    mode_t othersFile = 0444;
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody)
            GTEST_SKIP() << "running as root without the account nobody: root writes any file";
        account = {QString::number(nobody->pw_uid), QString::number(nobody->pw_gid)};
        othersFile = 0644;
    }
    const QString sessions = folders.data() + "/sessions";
    const QString out = folders.root() + "/saida";
    const auto mode = [](const QString& path, mode_t m) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), m), 0); };
    mode(folders.root(), 0755);
    QDir().mkpath(out);
    mode(out, 0777);
    for (const QString& left : {QString("upgrade.lock"), DeadSession + ".LCK"}) {
        SCOPED_TRACE(left.toStdString());
        QDir(folders.data()).removeRecursively();
        QDir().mkpath(sessions);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ENGINE_FIXTURES "/pasta-anterior.sqlite"), file()));
        mode(folders.data(), 0777);
        mode(sessions, 0777);
        mode(file(), 0666);
        // The other user's file, as its program left it: the upgrade's, or that of bia@caixa's session, which died.
        writeFile(sessions + "/" + left, "");
        mode(sessions + "/" + left, othersFile);

        Worker other(QStringList{"openas", folders.data(), out + "/resultado"} + account);
        other.finish();
        QFile result(out + "/resultado");
        ASSERT_TRUE(result.open(QIODevice::ReadOnly));
        EXPECT_EQ(result.readAll().toStdString(), "upgraded");
        for (const char* t : {"CLIENTES", "PostoTra", "NroSeq", "Lancto"})
            EXPECT_TRUE(keepsNumbersOnFile(t)) << t;
        EXPECT_EQ(raw("SELECT count(*) FROM _sessions WHERE session = ?", DeadSession), QStringList{"0"});
        EXPECT_EQ(raw("SELECT Nome FROM CLIENTES WHERE CodCli = ?", "2"), QStringList{"C2"}) << "her transaction undone";
        EXPECT_FALSE(QFile::exists(sessions + "/" + DeadSession + ".LCK"));
        result.remove();
    }
}

// A table that cannot be made again, on a disk that fills meanwhile, ends the open with the reason and leaves the
// folder as it was, whole in the old layout; once there is room, the next open makes every table again. A small file
// system of its own where this process may make one (root); elsewhere a worker whose files may not grow past the
// room left, as the disk's end would have them.
TEST_F(OlderFolder, ATableThatCannotBeMadeAgainEndsTheOpenAndLeavesTheFolderAsItWas) {
    rawWrite("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
             "INSERT INTO Lancto(CodLanc, Valor, Taxa, Peso) SELECT i, i, i * 3, i * 7 FROM n");
    const qint64 size = QFileInfo(file()).size();
    const QString small = folders.root() + "/pequeno";
    QDir().mkpath(small);
    const QByteArray room = "size=" + QByteArray::number((size + size / 4) / 4096 * 4096 + 65536);
    const bool mounted = ::geteuid() == 0 && ::mount("tmpfs", QFile::encodeName(small).constData(), "tmpfs", 0, room.constData()) == 0;
    const std::shared_ptr<void> unmount(nullptr, [&](void*) {
        if (mounted)
            ::umount2(QFile::encodeName(small).constData(), MNT_DETACH);
    });
    QString data = folders.data();
    if (mounted) {
        data = small + "/dados";
        QDir().mkpath(data);
        ASSERT_TRUE(QFile::copy(file(), data + "/" + db::Database::FileName));
    }
    const auto on = [&](const QString& table) {
        QStringList out;
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(data + "/" + db::Database::FileName).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, QString("SELECT count(*) || ':' || sum(rowid) || ':' || (SELECT count(*) FROM pragma_table_info('%1') "
                                      "WHERE name = 'rowid') FROM %1").arg(table).toUtf8().constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(h);
        return out.join(',');
    };
    const QString lanctoBefore = on("Lancto"), clientesBefore = on("CLIENTES");
    EXPECT_TRUE(lanctoBefore.endsWith(":0"));

    QString message;
    if (mounted) {
        try {
            db::Database::open({data, &schema, "ana@recepcao"});
            ADD_FAILURE() << "opened with no room to make its tables again";
        } catch (const db::EngineError& e) {
            message = e.message();
        }
    } else {
        Worker full({"upgradefull", data, QString::number(size + size / 4), path("full")});
        EXPECT_FALSE(full.finish());
        QFile out(path("full"));
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        message = QString::fromUtf8(out.readAll());
    }
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(data));
    // Past the room, a file system answers that it is full; a file that may not grow, that it cannot write.
    const QString why = mounted ? QString::fromUtf8("Disco cheio na pasta de dados %1. Libere espaço e tente novamente.").arg(shown)
                                : QString::fromUtf8("Erro de leitura ou gravação no banco de dados da pasta %1. Verifique o disco "
                                                    "e a pasta e tente novamente.").arg(shown);
    EXPECT_EQ(message, QString::fromUtf8("A pasta de dados %1 não pôde ser atualizada para esta versão do sistema e ficou "
                                         "como estava: %2 A próxima abertura do sistema continua a atualização.")
                           .arg(shown, why));
    EXPECT_EQ(on("Lancto"), lanctoBefore);
    EXPECT_EQ(on("CLIENTES"), clientesBefore);

    if (mounted) {
        ASSERT_EQ(::mount("tmpfs", QFile::encodeName(small).constData(), "tmpfs", MS_REMOUNT,
                          ("size=" + QByteArray::number(size * 4)).constData()), 0);
    }
    {
        auto next = db::Database::open({data, &schema, "ana@recepcao"});
        EXPECT_EQ(next->select("SELECT count(*), sum(rowid) FROM Lancto").rows.first().value(0).toLongLong(), 200000);
    }
    EXPECT_TRUE(on("Lancto").endsWith(":1"));
    EXPECT_EQ(on("Lancto").section(':', 0, 1), lanctoBefore.section(':', 0, 1));
}

}  // namespace
