// A second process on the same data folder, driven by the engine tests:
//   lock <folder> <table> <rowid> <ready>    lock a row, signal, wait to be killed
//   txkill <folder> <ready>                  change rows inside a transaction, signal, wait to be killed
//   counter <folder> <count> <out>           draw numbers from the counter row as an edit does (lock, read,
//                                            write), retrying while it is locked
//   advance <folder> <count> <out>           draw numbers with the engine's one-statement counter, retrying
//                                            while the row is held
//   worktable <folder> <name> <ready>        make this run's work table from the "ct_" declaration, write its
//                                            name to <ready>, wait to be killed
//   keyaway <folder> <cod> <delete|rekey> <ready> <go>
//                                            in a transaction, delete the client <cod> (or give it the key
//                                            <cod>+1000), signal, wait for <go> (then roll back and end) or a kill
//   holdrows <folder> <ready> <go>           in a transaction, rename client 1, edit and post the row with the
//                                            highest number ("CANCELADO") and Delete it (lock, delete), insert
//                                            client 77, insert client 78 and Delete it; write the numbers of 77 and
//                                            78 to <ready>.rows, signal, wait for <go> (it says "commit" or
//                                            "rollback": do it and end) or a kill
//   undomark <folder> <insert|update> <ready> <go>
//                                            in a transaction, insert client 40 (insert) or rename the row with the
//                                            highest number "CANCELADO" (update); set a mark; Delete that row;
//                                            signal; wait for <go>.mark, undo to the mark, signal <ready>.marked;
//                                            wait for <go> ("commit" or "rollback") or a kill
//   upgradekill <folder>                     open the folder, dying (SIGKILL) while its first table is made again
//   upgradepause <folder> <ready> <go>       open the folder, signal once its first table is being made again (inside
//                                            the write that makes them all), wait for <go>, finish the open, write
//                                            "upgraded" to <ready>.done and end
//   upgraderace <folder> <go> <out>          wait for <go>, open the folder (waiting as long as it takes), write to
//                                            <out> "upgraded" or "opened" and how many tables still reuse numbers
//                                            once it is open ("upgraded 0"), and end
//   upgradefull <folder> <bytes> <out>       no file of this process may grow past <bytes> (a full disk, where a
//                                            small file system cannot be made): open the folder, write the refusal's
//                                            message to <out> and end (status 3), or "opened" (status 0)
//   openas <folder> <out> [<uid> <gid>]      (as that account, another user of the machine sharing the folder) open
//                                            the folder, giving up at once where it would wait for other programs,
//                                            and write to <out> "upgraded", "opened" or the refusal's message
//   insertown <folder> <ready> <go>          in a transaction, insert client 60 "NOVO" and rename it "NOVO2";
//                                            write "ok" or the refusal to <ready>.outcome, signal, wait for <go>
//                                            (roll back and end) or a kill
//   commitloop <folder> <ready> <stop>       commit short transactions that rename client 1 until <stop> exists
//                                            (a change refused by another's lock is rolled back and tried again),
//                                            then write the number committed to <stop>.count
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <memory>

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

#include "EngineTestSchema.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace {

void signalReady(const QString& path) {
    QFile f(path + ".tmp");
    f.open(QIODevice::WriteOnly);
    f.write("ready");
    f.close();
    QFile::rename(path + ".tmp", path);
}

void writeText(const QString& path, const QByteArray& text) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
}

// Waits for the file the test writes (whole: it renames it into place) and gives its text.
QByteArray waitForText(const QString& path) {
    while (!QFile::exists(path))
        QThread::msleep(5);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll().trimmed();
}

[[noreturn]] void waitForKill() {
    for (;;)
        QThread::sleep(1);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString mode = args.at(1);
    const db::Schema schema = enginetest::schema();
    try {
        if (mode == "upgradekill") {
            db::Database::Options options{args.at(2), &schema, "worker"};
            options.onUpgradeProgress = [](const QString&, qint64 copied, qint64) {
                if (copied > 0)
                    ::raise(SIGKILL);
            };
            db::Database::open(options);
            return 0;
        }
        if (mode == "upgradepause") {
            db::Database::Options options{args.at(2), &schema, "worker"};
            bool paused = false;
            options.onUpgradeProgress = [&](const QString&, qint64, qint64) {
                if (paused)
                    return;
                paused = true;
                signalReady(args.at(3));
                waitForText(args.at(4));
            };
            db::Database::open(options);
            writeText(args.at(3) + ".done", paused ? "upgraded" : "opened");
            return 0;
        }
        if (mode == "openas") {
            if (args.size() < 4)
                return 2;
            if (args.size() >= 6 && (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(args.at(5).toUInt())) != 0 ||
                                     ::setuid(uid_t(args.at(4).toUInt())) != 0)) {
                std::fprintf(stderr, "worker: cannot run as %s\n", qPrintable(args.at(4)));
                return 2;
            }
            db::Database::Options options{args.at(2), &schema, "outro@usuario"};
            bool upgraded = false;
            options.onUpgrade = [&](const db::UpgradeProgress&) { upgraded = true; };
            options.onWaiting = [](const QStringList&) { return false; };
            try {
                db::Database::open(options);
            } catch (const db::EngineError& e) {
                writeText(args.at(3), e.message().toUtf8());
                return 3;
            }
            writeText(args.at(3), upgraded ? "upgraded" : "opened");
            return 0;
        }
        if (mode == "upgraderace" || mode == "upgradefull") {
            if (mode == "upgradefull") {
                // A write past the bound fails as on a full disk (short, then refused) instead of killing the process.
                ::signal(SIGXFSZ, SIG_IGN);
                const rlim_t bound = args.at(3).toULongLong();
                const rlimit limit{bound, bound};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            } else {
                waitForText(args.at(3));
            }
            db::Database::Options options{args.at(2), &schema, "worker"};
            bool upgraded = false;
            options.onUpgrade = [&](const db::UpgradeProgress&) { upgraded = true; };
            options.onWaiting = [](const QStringList&) { return true; };
            std::unique_ptr<db::Database> database;
            try {
                database = db::Database::open(options);
            } catch (const db::EngineError& e) {
                if (mode != "upgradefull")
                    throw;
                writeText(args.at(4), e.message().toUtf8());
                return 3;
            }
            int reusing = 0;
            for (const db::TableDef& t : schema.tables()) {
                bool numbered = t.isWorkTable();
                for (const auto& column : database->select("PRAGMA table_info(\"" + t.name() + "\")").rows)
                    numbered = numbered || column.value(1).toString() == "rowid";
                reusing += numbered ? 0 : 1;
            }
            writeText(args.at(4), QByteArray(upgraded ? "upgraded " : "opened ") + QByteArray::number(reusing));
            return 0;
        }
        auto database = db::Database::open({args.at(2), &schema, "worker"});
        if (mode == "lock") {
            database->lockRow(args.at(3), args.at(4).toLongLong());
            signalReady(args.at(5));
            waitForKill();
        }
        if (mode == "txkill") {
            database->insertRow("CLIENTES", {"CodCli", "Nome"}, {50, "gravado fora da transação"});
            db::Connection& c = database->connection("ConecDBVesk");
            c.StartTransaction();
            database->updateRow("CLIENTES", 1, {"Nome"}, {"ALTERADO"}, c.transaction());
            database->deleteRow("CLIENTES", 2, c.transaction());
            database->insertRow("CLIENTES", {"CodCli", "Nome"}, {99, "NOVO"}, c.transaction());
            database->exec("UPDATE CLIENTES SET Cidade = 'X' WHERE CodCli >= 3", {}, c.transaction());
            database->lockRow("CLIENTES", 4);
            signalReady(args.at(3));
            waitForKill();
        }
        if (mode == "worktable") {
            const QString name = database->runTableName(args.at(3));
            database->createTable(schema.workTableFor("ct_")->renamed(name));
            QFile f(args.at(4) + ".name");
            f.open(QIODevice::WriteOnly);
            f.write(name.toUtf8());
            f.close();
            signalReady(args.at(4));
            waitForKill();
        }
        if (mode == "keyaway") {
            const int cod = args.at(3).toInt();
            const qint64 rid =
                database->select("SELECT rowid FROM CLIENTES WHERE CodCli = ?", {cod}).rows.first().first().toLongLong();
            db::Connection& c = database->connection("ConecDBVesk");
            c.StartTransaction();
            if (args.at(4) == "delete")
                database->deleteRow("CLIENTES", rid, c.transaction());
            else
                database->updateRow("CLIENTES", rid, {"CodCli"}, {cod + 1000}, c.transaction());
            signalReady(args.at(5));
            while (!QFile::exists(args.at(6)))
                QThread::msleep(5);
            c.Rollback();
            return 0;
        }
        if (mode == "holdrows") {
            const qint64 first =
                database->select("SELECT rowid FROM CLIENTES WHERE CodCli = 1").rows.first().first().toLongLong();
            const qint64 highest = database->select("SELECT max(rowid) FROM CLIENTES").rows.first().first().toLongLong();
            db::Connection& c = database->connection("ConecDBVesk");
            c.StartTransaction();
            const db::TxId tx = c.transaction();
            database->updateRow("CLIENTES", first, {"Nome"}, {"ALTERADO"}, tx);
            database->lockRow("CLIENTES", highest, tx);
            database->updateRow("CLIENTES", highest, {"Nome"}, {"CANCELADO"}, tx);
            database->lockRow("CLIENTES", highest, tx);
            database->deleteRow("CLIENTES", highest, tx);
            const qint64 inserted = database->insertRow("CLIENTES", {"CodCli", "Nome"}, {77, "INSERIDO"}, tx);
            const qint64 gone = database->insertRow("CLIENTES", {"CodCli", "Nome"}, {78, "EFEMERO"}, tx);
            database->lockRow("CLIENTES", gone, tx);
            database->deleteRow("CLIENTES", gone, tx);
            writeText(args.at(3) + ".rows", QByteArray::number(inserted) + ' ' + QByteArray::number(gone));
            signalReady(args.at(3));
            if (waitForText(args.at(4)) == "commit")
                c.Commit();
            else
                c.Rollback();
            return 0;
        }
        if (mode == "undomark") {
            const bool inserting = args.at(3) == "insert";
            db::Connection& c = database->connection("ConecDBVesk");
            c.StartTransaction();
            const db::TxId tx = c.transaction();
            qint64 row = 0;
            if (inserting) {
                row = database->insertRow("CLIENTES", {"CodCli", "Nome"}, {40, "DA MARCA"}, tx);
            } else {
                row = database->select("SELECT max(rowid) FROM CLIENTES").rows.first().first().toLongLong();
                database->lockRow("CLIENTES", row, tx);
                database->updateRow("CLIENTES", row, {"Nome"}, {"CANCELADO"}, tx);
            }
            const db::Connection::Mark mark = c.SetMark();
            database->lockRow("CLIENTES", row, tx);
            database->deleteRow("CLIENTES", row, tx);
            signalReady(args.at(4));
            waitForText(args.at(5) + ".mark");
            c.RollbackToMark(mark);
            signalReady(args.at(4) + ".marked");
            if (waitForText(args.at(5)) == "commit")
                c.Commit();
            else
                c.Rollback();
            return 0;
        }
        if (mode == "insertown") {
            db::Connection& c = database->connection("ConecDBVesk");
            c.StartTransaction();
            const qint64 row = database->insertRow("CLIENTES", {"CodCli", "Nome"}, {60, "NOVO"}, c.transaction());
            QByteArray outcome = "ok";
            try {
                database->exec("UPDATE CLIENTES SET Nome = 'NOVO2' WHERE rowid = ?", {row}, c.transaction());
            } catch (const db::EngineError& e) {
                outcome = e.message().toUtf8();
            }
            writeText(args.at(3) + ".outcome", outcome);
            signalReady(args.at(3));
            waitForText(args.at(4));
            c.Rollback();
            return 0;
        }
        if (mode == "commitloop") {
            const qint64 first =
                database->select("SELECT rowid FROM CLIENTES WHERE CodCli = 1").rows.first().first().toLongLong();
            db::Connection& c = database->connection("ConecDBVesk");
            signalReady(args.at(3));
            int committed = 0;
            while (!QFile::exists(args.at(4))) {
                c.StartTransaction();
                try {
                    database->updateRow("CLIENTES", first, {"Nome"}, {QString("VOLTA %1").arg(committed)}, c.transaction());
                } catch (const db::EngineError& e) {
                    if (e.kind() != db::EngineError::Kind::RecordLocked && e.kind() != db::EngineError::Kind::Busy)
                        throw;
                    c.Rollback();
                    continue;
                }
                c.Commit();
                ++committed;
            }
            QFile out(args.at(4) + ".count");
            out.open(QIODevice::WriteOnly);
            out.write(QByteArray::number(committed));
            return 0;
        }
        if (mode == "advance") {
            const int count = args.at(3).toInt();
            QFile out(args.at(4));
            out.open(QIODevice::WriteOnly | QIODevice::Text);
            QTextStream s(&out);
            for (int i = 0; i < count; ++i) {
                for (;;) {
                    try {
                        s << *database->advanceCounter("NroSeq", "Campo", "CodCli", "Codigo") << '\n';
                        break;
                    } catch (const db::EngineError& e) {
                        if (e.kind() != db::EngineError::Kind::RecordLocked && e.kind() != db::EngineError::Kind::Busy)
                            throw;
                        QThread::usleep(50);
                    }
                }
            }
            return 0;
        }
        if (mode == "counter") {
            const int count = args.at(3).toInt();
            const qint64 rid =
                database->select("SELECT rowid FROM NroSeq WHERE Campo = 'CodCli'").rows.first().first().toLongLong();
            QFile out(args.at(4));
            out.open(QIODevice::WriteOnly | QIODevice::Text);
            QTextStream s(&out);
            for (int i = 0; i < count; ++i) {
                for (;;) {
                    try {
                        database->lockRow("NroSeq", rid);
                        const int next =
                            database->select("SELECT Codigo FROM NroSeq WHERE rowid = ?", {rid}).rows.first().first().toInt() + 1;
                        database->updateRow("NroSeq", rid, {"Codigo"}, {next});
                        s << next << '\n';
                        break;
                    } catch (const db::EngineError& e) {
                        if (e.kind() != db::EngineError::Kind::RecordLocked && e.kind() != db::EngineError::Kind::Busy)
                            throw;
                        QThread::usleep(50);
                    }
                }
            }
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "worker: %s\n", e.what());
        return 1;
    }
    return 2;
}
