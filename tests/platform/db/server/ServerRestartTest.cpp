// The server restarted under a running session, or made to restart every session by a crashed server process
// (kill -9). Both end every session on the server for real, so this runs only where the caller names a
// command that restarts a server nobody else uses (VESK_TEST_PGRESTART; scripts/test.sh runs this program
// alone with it, after the parallel suite, on its own throw-away cluster).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <libpq-fe.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "EngineFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"

namespace {

QByteArray adminConnection() {
    return QStringLiteral("host='%1' port=%2 user='%3' dbname=postgres")
        .arg(qEnvironmentVariable("VESK_TEST_PGHOST"))
        .arg(qEnvironmentVariableIntValue("VESK_TEST_PGPORT"))
        .arg(qEnvironmentVariable("VESK_TEST_PGUSER"))
        .toUtf8();
}

// A server process of the test cluster killed as a crash kills it (kill -9): the server then ends every
// session and recovers from what its log has on disk. `afterMs` later, from a thread of its own, so the
// crash lands while the test goes on writing.
class ServerCrash {
public:
    explicit ServerCrash(int afterMs) {
        victim_ = PQconnectdb(adminConnection().constData());
        PGresult* r = PQexec(victim_, "SELECT pg_backend_pid()");
        pid_ = PQresultStatus(r) == PGRES_TUPLES_OK ? QByteArray(PQgetvalue(r, 0, 0)).toInt() : 0;
        PQclear(r);
        killer_ = std::thread([this, afterMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
            killed_ = pid_ > 0 && ::kill(pid_, SIGKILL) == 0;
        });
    }
    ~ServerCrash() {
        if (killer_.joinable())
            killer_.join();
        PQfinish(victim_);
    }
    // Waits for the kill, then for the server to take connections again.
    bool waitRecovered() {
        killer_.join();
        if (!killed_)
            return false;
        QElapsedTimer t;
        t.start();
        // The recovery ends every session first; the server answers "starting up" until it is done.
        while (t.elapsed() < 60000) {
            PGconn* c = PQconnectdb(adminConnection().constData());
            const bool up = PQstatus(c) == CONNECTION_OK;
            PQfinish(c);
            if (up)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

private:
    PGconn* victim_ = nullptr;
    int pid_ = 0;
    std::atomic<bool> killed_ = false;
    std::thread killer_;
};

class ServerRestart : public EngineFixture {
protected:
    void SetUp() override {
        if (!onServer())
            GTEST_SKIP() << "runs on the PostgreSQL server of scripts/test.sh";
        if (qEnvironmentVariableIsEmpty("VESK_TEST_PGRESTART"))
            GTEST_SKIP() << "restarts the server: set VESK_TEST_PGRESTART to a command restarting a server of its own "
                            "(scripts/test.sh does, after the parallel suite)";
        EngineFixture::SetUp();
    }
    static void restartServer() {
        ASSERT_EQ(QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), qEnvironmentVariable("VESK_TEST_PGRESTART")}), 0);
    }
};

TEST_F(ServerRestart, TheSessionEndsSayingSoNothingIsHalfWrittenAndTheNextStartWorks) {
    addClient(1, "antes");
    int avisos = 0;
    QString aviso;
    db::Database::Options options{folders.data(), &schema, "ana@recepcao"};
    options.onConnectionLost = [&](const QString& texto) {
        ++avisos;
        aviso = texto;
    };
    auto estacao = db::Database::open(options);
    db::Connection& v = estacao->connection("ConecDBVesk");
    v.StartTransaction();
    const qint64 rid = estacao->select("SELECT rowid FROM CLIENTES WHERE CodCli = 1").rows.first().first().toLongLong();
    estacao->updateRow("CLIENTES", rid, {"Nome"}, {"pendente"}, v.transaction());
    addClient(2, "novo", v.transaction(), estacao.get());
    database.reset();

    restartServer();

    // The workstation is told once, with the message that ends the program, and every statement after it
    // (the commit included) is refused without reaching the server that came back.
    EXPECT_THROW(estacao->select("SELECT Nome FROM CLIENTES"), db::ConnectionLost);
    EXPECT_THROW(v.Commit(), db::ConnectionLost);
    EXPECT_THROW(addClient(3, "depois", 0, estacao.get()), db::ConnectionLost);
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(aviso.startsWith(QString::fromUtf8("A conexão com o servidor de banco de dados"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QString::fromUtf8("As alterações pendentes foram descartadas")));
    estacao.reset();  // closing a lost session neither throws nor writes

    // The next start on the restarted server rolls the dead session's transaction back and frees its rows.
    database = openSession();
    EXPECT_EQ(nameOf(1), "antes");
    EXPECT_EQ(nameOf(2), "<none>");
    EXPECT_EQ(nameOf(3), "<none>");
    EXPECT_EQ(count("_journal"), 0);
    EXPECT_EQ(count("_locks"), 0);
    addClient(4, "segue");
    EXPECT_EQ(nameOf(4), "segue");
}

}  // namespace

namespace {

// Every kind of write the program reports as done, repeated until a server process crashes under it: each
// one confirmed before the crash is on the server after its recovery. Committed asynchronously, the last
// fraction of a second of them were lost, and record numbers were handed out twice.
TEST_F(ServerRestart, EveryWriteConfirmedBeforeAServerProcessCrashedIsKept) {
    struct Kind {
        const char* name;
        // Writes number `i`; returns what must be kept (a record number drawn, or `i`).
        std::function<qint64(db::Database&, int)> write;
        // After the recovery: how many of the confirmed writes are not there.
        std::function<int(db::Database&, const QList<qint64>&)> missing;
    };
    const auto rowsMissing = [](db::Database& on, const QList<qint64>& confirmed) {
        int missing = 0;
        for (qint64 i : confirmed)
            missing += on.select("SELECT 1 FROM CLIENTES WHERE CodCli = ?", {i}).rows.isEmpty() ? 1 : 0;
        return missing;
    };
    const QList<Kind> kinds = {
        {"a row posted outside a transaction",
         [](db::Database& on, int i) {
             on.insertRow("CLIENTES", {"CodCli", "Nome"}, {i, "posted"});
             return qint64(i);
         },
         rowsMissing},
        {"a statement outside a transaction",
         [](db::Database& on, int i) {
             on.exec("INSERT INTO CLIENTES(CodCli, Nome) VALUES(?, ?)", {i, "statement"});
             return qint64(i);
         },
         rowsMissing},
        {"a record number",
         [](db::Database& on, int) { return *on.advanceCounter("NroSeq", "Campo", "CodCli", "Codigo"); },
         [](db::Database& on, const QList<qint64>& drawn) {
             // The numbers the next draw would hand out again.
             const qint64 next = *on.advanceCounter("NroSeq", "Campo", "CodCli", "Codigo");
             return int(std::count_if(drawn.begin(), drawn.end(), [&](qint64 n) { return n >= next; }));
         }},
        {"a committed transaction",
         [](db::Database& on, int i) {
             db::Connection& c = on.connection("ConecDBVesk");
             c.StartTransaction();
             on.insertRow("CLIENTES", {"CodCli", "Nome"}, {i, "committed"}, c.transaction());
             on.insertRow("PostoTra", {"CodCli", "CodPosto", "Nome"}, {i, 1, "posto"}, c.transaction());
             c.Commit();
             return qint64(i);
         },
         rowsMissing},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        int lost = 0;
        db::Database::Options options{folders.data(), &schema, "ana@recepcao"};
        options.onConnectionLost = [&](const QString&) { ++lost; };
        auto station = db::Database::open(options);
        database.reset();
        QList<qint64> confirmed;
        {
            ServerCrash crash(300);
            try {
                for (int i = 1;; ++i) {
                    confirmed << kind.write(*station, i);
                    ASSERT_LT(confirmed.size(), 1000000) << "no crash came";
                }
            } catch (const db::ConnectionLost&) {
            } catch (const db::EngineError& e) {
                ADD_FAILURE() << "the crash reached the workstation as a failed statement: " << e.message().toStdString();
            }
            ASSERT_TRUE(crash.waitRecovered()) << "could not crash the server (kill -9 of a server process)";
        }
        EXPECT_EQ(lost, 1);
        EXPECT_THROW(station->select("SELECT 1 FROM CLIENTES"), db::ConnectionLost);
        station.reset();
        ASSERT_FALSE(confirmed.isEmpty());
        database = openSession();
        EXPECT_EQ(kind.missing(*database, confirmed), 0) << "of " << confirmed.size() << " confirmed";
        database->exec("DELETE FROM CLIENTES");
        database->exec("DELETE FROM PostoTra");
    }
}

// After the server restarted every session, the client library still calls the connection good and the
// first statement fails without the server's code: that statement ends the run as a lost connection does
// (before, it showed "Erro no banco de dados" and only the next action ended the run).
TEST_F(ServerRestart, TheFirstStatementAfterAServerProcessCrashedEndsTheRun) {
    for (const bool writes : {false, true}) {
        SCOPED_TRACE(writes ? "a write" : "a read");
        int lost = 0;
        db::Database::Options options{folders.data(), &schema, "ana@recepcao"};
        options.onConnectionLost = [&](const QString&) { ++lost; };
        auto station = db::Database::open(options);
        database.reset();
        {
            ServerCrash crash(0);
            ASSERT_TRUE(crash.waitRecovered()) << "could not crash the server (kill -9 of a server process)";
        }
        if (writes)
            EXPECT_THROW(addClient(7, "depois", 0, station.get()), db::ConnectionLost);
        else
            EXPECT_THROW(station->select("SELECT Nome FROM CLIENTES"), db::ConnectionLost);
        EXPECT_EQ(lost, 1);
        station.reset();
        database = openSession();
        EXPECT_EQ(nameOf(7), "<none>");
    }
}

}  // namespace
