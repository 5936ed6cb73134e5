#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"

// Two sessions in one test process stand for two workstations: each holds its own session lock file.
class Locks : public EngineFixture {
protected:
    void SetUp() override {
        database = db::Database::open({folders.data(), &schema, "ana@recepcao"});
        other = openSession();
        row = addClient(1, "A");
        second = addClient(2, "B");
    }
    template <class F>
    void expectLocked(F&& f) {
        try {
            f();
            ADD_FAILURE() << "not refused";
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.kind(), db::EngineError::Kind::RecordLocked);
            EXPECT_TRUE(e.message().startsWith("Registro bloqueado por outro usuário")) << e.message().toStdString();
        }
    }
    std::unique_ptr<db::Database> other;
    qint64 row = 0, second = 0;
};

TEST_F(Locks, AnotherSessionIsRefusedByEditDeleteAndStatementsAndNothingChanges) {
    database->lockRow("CLIENTES", row);
    database->lockRow("CLIENTES", row);  // a second dataset of the session: a session never blocks itself
    try {
        other->lockRow("CLIENTES", row);
        ADD_FAILURE() << "edit not refused";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.message(), "Registro bloqueado por outro usuário (ana@recepcao). Tente novamente em instantes.");
    }
    expectLocked([&] { other->updateRow("CLIENTES", row, {"Nome"}, {"X"}); });
    expectLocked([&] { other->deleteRow("CLIENTES", row); });
    expectLocked([&] { other->exec("UPDATE CLIENTES SET Nome = 'X'"); });
    expectLocked([&] { other->exec("DELETE FROM CLIENTES"); });
    EXPECT_EQ(nameOf(1), "A");
    EXPECT_EQ(nameOf(2), "B");  // the refused statement changed no row at all
    database->updateRow("CLIENTES", row, {"Nome"}, {"A2"});  // one post: the other dataset still edits the row
    expectLocked([&] { other->lockRow("CLIENTES", row); });
    database->releaseRow("CLIENTES", row);  // its Cancel, the last edit: the lock goes
    other->updateRow("CLIENTES", row, {"Nome"}, {"A3"});
    EXPECT_EQ(nameOf(1), "A3");
}

TEST_F(Locks, CancelReleasesButRowsChangedInATransactionStayLockedUntilItEnds) {
    database->lockRow("CLIENTES", row);
    database->releaseRow("CLIENTES", row);  // Cancel
    other->lockRow("CLIENTES", row);
    other->releaseRow("CLIENTES", row);

    db::Connection& v = database->connection("ConecDBVesk");
    v.StartTransaction();
    database->lockRow("CLIENTES", row, v.transaction());
    database->updateRow("CLIENTES", row, {"Nome"}, {"em transação"}, v.transaction());
    database->releaseRow("CLIENTES", row);  // no effect: changed in the open transaction
    const qint64 inserted = addClient(3, "nova", v.transaction());
    expectLocked([&] { other->lockRow("CLIENTES", row); });
    expectLocked([&] { other->lockRow("CLIENTES", inserted); });
    expectLocked([&] { other->exec("UPDATE CLIENTES SET Cidade = 'X' WHERE CodCli = 1"); });
    v.Commit();
    other->lockRow("CLIENTES", row);
    other->lockRow("CLIENTES", inserted);
}

// A row posted unchanged inside a transaction: nothing was written, so its edit lock goes with the post; a row
// the transaction changed before stays locked however often it is posted unchanged after.
TEST_F(Locks, ARowPostedUnchangedInATransactionIsReleased) {
    db::Connection& v = database->connection("ConecDBVesk");
    v.StartTransaction();
    database->lockRow("CLIENTES", row, v.transaction());
    database->updateRow("CLIENTES", row, {}, {}, v.transaction());
    other->lockRow("CLIENTES", row);
    other->releaseRow("CLIENTES", row);


    database->lockRow("CLIENTES", second, v.transaction());
    database->updateRow("CLIENTES", second, {"Nome"}, {"B2"}, v.transaction());
    database->lockRow("CLIENTES", second, v.transaction());
    database->updateRow("CLIENTES", second, {}, {}, v.transaction());
    expectLocked([&] { other->lockRow("CLIENTES", second); });
    v.Commit();
    other->lockRow("CLIENTES", second);
}

TEST_F(Locks, AnOpenReaderDoesNotStopThisSessionFromWritingAfterAnotherWrote) {
    auto reader = database->read("SELECT CodCli, Nome FROM CLIENTES ORDER BY CodCli");
    ASSERT_TRUE(reader->next());
    other->updateRow("CLIENTES", row, {"Nome"}, {"do outro"});
    database->updateRow("CLIENTES", row, {"Cidade"}, {"daqui"});
    EXPECT_EQ(reader->value(1).toString(), "A");  // the reader keeps the rows it started with
    EXPECT_EQ(nameOf(1), "do outro");
}

TEST_F(Locks, ALiveSessionIsNeverTakenForDeadNorByAStartUpCleaningLockFiles) {
    db::Connection& v = other->connection("ConecDBVesk");
    v.StartTransaction();
    other->updateRow("CLIENTES", row, {"Nome"}, {"em andamento"}, v.transaction());
    for (const QString& f : QDir(folders.data()).entryList({"*.LCK"}, QDir::Files))
        QFile::remove(folders.data() + "/" + f);  // what the old start-up did to the engine's lock files
    EXPECT_EQ(database->recoverDeadSessions(), 0);
    EXPECT_EQ(nameOf(1), "em andamento");
    expectLocked([&] { database->lockRow("CLIENTES", row); });
    v.Commit();
}

TEST_F(Locks, ClosingASessionFreesItsLocks) {
    database->lockRow("CLIENTES", row);
    database.reset();
    other->lockRow("CLIENTES", row);
    SUCCEED();
}

// A row a statement of an open transaction changed, without any edit lock taken first, is held by that
// session, named, for an edit or a statement of any other, until the transaction ends.
TEST_F(Locks, ARowChangedByAStatementInATransactionIsHeldNamedUntilItEnds) {
    struct Caso {
        const char* nome;
        std::function<void(db::Database&, db::TxId)> muda;
        int codigo;  // the row that goes back at the rollback
        const char* nomeDepois;
    };
    const Caso casos[] = {
        {"update", [](db::Database& b, db::TxId tx) { b.exec("UPDATE CLIENTES SET Nome = 'T' WHERE CodCli = 1", {}, tx); }, 1, "A"},
        {"insert", [](db::Database& b, db::TxId tx) { b.exec("INSERT INTO CLIENTES (CodCli, Nome) VALUES (9, 'N')", {}, tx); }, 9, "<none>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db::Connection& v = database->connection("ConecDBVesk");
        v.StartTransaction();
        c.muda(*database, v.transaction());
        const qint64 alvo = database->select("SELECT rowid FROM CLIENTES WHERE CodCli = ?", {c.codigo}).rows.first().first().toLongLong();
        const QString nomeado = "Registro bloqueado por outro usuário (ana@recepcao). Tente novamente em instantes.";
        const std::vector<std::pair<const char*, std::function<void()>>> tentativas = {
            {"edit", [&] { other->lockRow("CLIENTES", alvo); }},
            {"post", [&] { other->updateRow("CLIENTES", alvo, {"Nome"}, {"X"}); }},
            {"delete", [&] { other->deleteRow("CLIENTES", alvo); }},
            {"statement", [&] { other->exec("UPDATE CLIENTES SET Cidade = 'X'"); }},
        };
        for (const auto& [como, tenta] : tentativas) {
            SCOPED_TRACE(como);
            try {
                tenta();
                ADD_FAILURE() << "not refused";
            } catch (const db::EngineError& e) {
                EXPECT_EQ(e.kind(), db::EngineError::Kind::RecordLocked);
                EXPECT_EQ(e.message(), nomeado);
            }
        }
        EXPECT_EQ(other->select("SELECT count(*) FROM CLIENTES WHERE Cidade IS NOT NULL").rows.first().first().toInt(), 0);
        // The refused edit left no lock behind: this session still edits the row as its own.
        database->lockRow("CLIENTES", alvo, v.transaction());
        database->releaseRow("CLIENTES", alvo);
        v.Rollback();
        EXPECT_EQ(nameOf(c.codigo), c.nomeDepois);
        other->lockRow("CLIENTES", row);
        other->updateRow("CLIENTES", row, {"Nome"}, {"A"});
        EXPECT_EQ(other->select("SELECT count(*) FROM _locks").rows.first().first().toInt(), 0);
    }
}

// Both connections of a session change one row: when one transaction ends, the row stays held for the other.
TEST_F(Locks, ARowBothConnectionsChangedStaysHeldUntilTheLastOfThemEnds) {
    db::Connection& v = database->connection("ConecDBVesk");
    db::Connection& v2 = database->connection("ConecDBVesk2");
    v.StartTransaction();
    v2.StartTransaction();
    database->updateRow("CLIENTES", row, {"Nome"}, {"V1"}, v.transaction());
    database->updateRow("CLIENTES", row, {"Cidade"}, {"V2"}, v2.transaction());
    v.Commit();
    expectLocked([&] { other->lockRow("CLIENTES", row); });
    expectLocked([&] { other->exec("UPDATE CLIENTES SET Nome = 'X' WHERE CodCli = 1"); });
    v2.Rollback();
    EXPECT_EQ(nameOf(1), "V1");
    other->lockRow("CLIENTES", row);
    other->updateRow("CLIENTES", row, {"Nome"}, {"livre"});
    EXPECT_EQ(nameOf(1), "livre");
}

// SQLite gives a new row the highest number + 1, so a row another session inserts after an open transaction
// deleted the highest row takes the deleted row's number. The deleted row's journal entry (and the lock its
// Delete took) then holds no row: the new row is the inserting session's to edit, change and delete, and an
// edit of it by the deleting session ends with its cancel. A row the transaction changed stays held, and so
// does one it inserted under that number later.
TEST_F(Locks, ANumberAnOpenTransactionDeletedHoldsNoRowOfAnotherSessionThatTakesIt) {
    const struct {
        const char* nome;
        std::function<void(db::Database&, qint64, db::TxId)> apaga;
    } casos[] = {
        {"Delete of a dataset", [](db::Database& b, qint64 rid, db::TxId tx) { b.lockRow("CLIENTES", rid, tx); b.deleteRow("CLIENTES", rid, tx); }},
        {"statement", [](db::Database& b, qint64, db::TxId tx) { b.exec("DELETE FROM CLIENTES WHERE CodCli = 3", {}, tx); }},
    };
    const QString nomeado = "Registro bloqueado por outro usuário (ana@recepcao). Tente novamente em instantes.";
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qint64 maior = addClient(3, "C");
        db::Connection& v = database->connection("ConecDBVesk");
        v.StartTransaction();
        database->updateRow("CLIENTES", row, {"Nome"}, {"T"}, v.transaction());
        caso.apaga(*database, maior, v.transaction());

        const qint64 novo = addClient(10, "NOVO", 0, other.get());
        other->lockRow("CLIENTES", novo);
        other->updateRow("CLIENTES", novo, {"Nome"}, {"NOVO2"});
        other->exec("UPDATE CLIENTES SET Cidade = 'X' WHERE CodCli = 10");
        database->lockRow("CLIENTES", novo, v.transaction());  // edited and cancelled by the deleting session
        database->releaseRow("CLIENTES", novo);
        other->lockRow("CLIENTES", novo);
        other->deleteRow("CLIENTES", novo);
        EXPECT_EQ(nameOf(10), "<none>");

        try {
            other->lockRow("CLIENTES", row);
            ADD_FAILURE() << "edit of the changed row not refused";
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.message(), nomeado);
        }
        const qint64 deNovo = addClient(11, "DE NOVO", v.transaction());
        expectLocked([&] { other->lockRow("CLIENTES", deNovo); });
        expectLocked([&] { other->exec("UPDATE CLIENTES SET Cidade = 'X' WHERE CodCli = 11"); });

        v.Rollback();
        EXPECT_EQ(nameOf(1), "A");
        EXPECT_EQ(nameOf(3), "C");
        EXPECT_EQ(nameOf(11), "<none>");
        EXPECT_EQ(count("_locks") + count("_journal") + count("_recovery"), 0);
        database->exec("DELETE FROM CLIENTES WHERE CodCli = 3");
    }
}
