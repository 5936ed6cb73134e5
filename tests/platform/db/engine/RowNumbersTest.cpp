// A row number names one row for its whole life, on either engine: a grid left on a row another workstation
// deleted, an undo to a mark, the end of a transaction and another session's rollback or recovery each act only on
// the row they meant, never on a row another workstation added since under the number of a deleted newest row.
// Three sessions stand for three workstations; a worker process stands for one that is killed.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include <functional>

#include "EngineFixture.h"
#include "WorkerProcess.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"

namespace {

class RowNumbers : public EngineFixture {
protected:
    void SetUp() override {
        database = db::Database::open({folders.data(), &schema, "ana@recepcao"});
        bia = db::Database::open({folders.data(), &schema, "bia@caixa"});
        caio = db::Database::open({folders.data(), &schema, "caio@balcao"});
        for (int i = 1; i <= 5; ++i)
            addClient(i, QString("C%1").arg(i));
    }
    template <class F>
    static void expectRefused(F&& f, db::EngineError::Kind kind, const QString& message, bool whole = false) {
        try {
            f();
            ADD_FAILURE() << "not refused";
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.kind(), kind) << e.message().toStdString();
            if (whole)
                EXPECT_EQ(e.message(), message);
            else
                EXPECT_TRUE(e.message().startsWith(message)) << e.message().toStdString();
        }
    }
    std::unique_ptr<db::Database> bia, caio;
};

// Caio's grid stands on C5, the newest row. Ana deletes C5; Bia adds NOVO. Caio, without refreshing, presses
// Delete, then Edit: both are refused as for a row another user deleted, and NOVO stays as Bia saved it.
TEST_F(RowNumbers, AGridLeftOnADeletedRowNeverTouchesTheRowAddedAfterIt) {
    const struct {
        const char* nome;
        bool emTransacao;
    } casos[] = {{"deleted outside a transaction", false}, {"deleted by a committed transaction", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db::Table grade(&caio->connection("ConecDBVesk"));
        grade.SetTableName("CLIENTES");
        grade.Open();
        ASSERT_TRUE(grade.FindKey({5}));

        const qint64 c5 = rowOf(5);
        db::Connection& v = database->connection("ConecDBVesk");
        if (caso.emTransacao)
            v.StartTransaction();
        database->lockRow("CLIENTES", c5, v.transaction());
        database->deleteRow("CLIENTES", c5, v.transaction());
        if (caso.emTransacao)
            v.Commit();
        const qint64 novo = addClient(6, "NOVO", 0, bia.get());
        EXPECT_NE(novo, c5);

        // The grid's dataset has no name of its own: the refusals name the table.
        const QString gone = QString::fromUtf8("Registro não encontrado na tabela CLIENTES: foi excluído por outro usuário.");
        expectRefused([&] { grade.Delete(); }, db::EngineError::Kind::NotFound, gone, true);
        expectRefused([&] { grade.Edit(); }, db::EngineError::Kind::NotFound, gone, true);
        EXPECT_EQ(nameOf(6), "NOVO");
        EXPECT_EQ(count("_locks"), 0);
        grade.Close();

        bia->exec("DELETE FROM CLIENTES WHERE CodCli = 6");
        addClient(5, "C5");
    }
}

// Ana's transaction deletes a row after a mark (a row it inserted, or C5 after renaming it); Bia adds NOVO; Ana undoes
// to the mark, which puts the row back; then Ana confirms, cancels, or dies and is recovered. NOVO is never touched,
// Bia can still change it, and nothing is set aside.
TEST_F(RowNumbers, AnUndoToAMarkAndTheTransactionsEndActOnlyOnTheTransactionsOwnRow) {
    enum class Fim { Commit, Rollback, Killed };
    const struct {
        const char* nome;
        const char* variante;
        Fim fim;
    } casos[] = {
        {"inserted, confirmed", "insert", Fim::Commit},   {"inserted, cancelled", "insert", Fim::Rollback},
        {"inserted, killed", "insert", Fim::Killed},      {"renamed, confirmed", "update", Fim::Commit},
        {"renamed, cancelled", "update", Fim::Rollback},  {"renamed, killed", "update", Fim::Killed},
    };
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const bool inserting = QByteArray(caso.variante) == "insert";
        const QString ready = path(QString("ready-%1").arg(n)), go = path(QString("go-%1").arg(n));
        ++n;
        const qint64 c5 = rowOf(5);
        Worker ana({"undomark", folders.data(), caso.variante, ready, go});
        ASSERT_TRUE(ana.waitFor(ready));
        const qint64 novo = addClient(6, "NOVO", 0, bia.get());
        writeFile(go + ".mark", "go");
        ASSERT_TRUE(ana.waitFor(ready + ".marked"));
        if (caso.fim == Fim::Killed) {
            ana.killHard();
            EXPECT_EQ(caio->recoverDeadSessions(), 1);
        } else {
            writeFile(go, caso.fim == Fim::Commit ? "commit" : "rollback");
            ASSERT_TRUE(ana.finish());
        }

        EXPECT_EQ(nameOf(6), "NOVO");
        EXPECT_EQ(bia->select("SELECT rowid FROM CLIENTES WHERE CodCli = 6").rows.value(0).value(0).toLongLong(), novo);
        EXPECT_EQ(count("_recovery"), 0);
        const bool kept = caso.fim == Fim::Commit;
        if (inserting) {
            EXPECT_EQ(nameOf(40), kept ? "DA MARCA" : "<none>");
            EXPECT_EQ(nameOf(5), "C5");
        } else {
            EXPECT_EQ(nameOf(5), kept ? "CANCELADO" : "C5");
            EXPECT_EQ(rowOf(5), c5);
        }
        bia->exec("UPDATE CLIENTES SET Nome = 'NOVO2' WHERE CodCli = 6");
        EXPECT_EQ(nameOf(6), "NOVO2");
        EXPECT_EQ(count("_locks") + count("_journal") + count("_tx"), 0);

        bia->exec("DELETE FROM CLIENTES WHERE CodCli IN (6, 40)");
        database->exec("UPDATE CLIENTES SET Nome = 'C5' WHERE CodCli = 5");
    }
}

// Ana's transaction deletes the newest row (a Delete, or a statement); Bia adds NOVO; another form of Ana edits NOVO.
// When Ana's transaction ends, the edit keeps its lock: Caio's edit of NOVO is refused until Ana posts.
TEST_F(RowNumbers, TheEndOfATransactionThatDeletedARowLeavesItsSessionsEditOfANewerRowLocked) {
    const struct {
        const char* nome;
        bool statement;
        bool commit;
    } casos[] = {{"Delete, confirmed", false, true},
                 {"Delete, cancelled", false, false},
                 {"statement, confirmed", true, true},
                 {"statement, cancelled", true, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qint64 c5 = rowOf(5);
        db::Connection& v = database->connection("ConecDBVesk");
        v.StartTransaction();
        if (caso.statement) {
            database->exec("DELETE FROM CLIENTES WHERE CodCli = 5", {}, v.transaction());
        } else {
            database->lockRow("CLIENTES", c5, v.transaction());
            database->deleteRow("CLIENTES", c5, v.transaction());
        }
        const qint64 novo = addClient(6, "NOVO", 0, bia.get());
        database->lockRow("CLIENTES", novo);
        if (caso.commit)
            v.Commit();
        else
            v.Rollback();

        expectRefused([&] { caio->lockRow("CLIENTES", novo); }, db::EngineError::Kind::RecordLocked, lockedBy("ana@recepcao"));
        expectRefused([&] { caio->exec("UPDATE CLIENTES SET Nome = 'CAIO' WHERE CodCli = 6"); },
                      db::EngineError::Kind::RecordLocked, "Registro bloqueado por outro usuário");
        database->updateRow("CLIENTES", novo, {"Nome"}, {"DA ANA"});
        caio->lockRow("CLIENTES", novo);
        caio->releaseRow("CLIENTES", novo);
        EXPECT_EQ(nameOf(6), "DA ANA");
        EXPECT_EQ(nameOf(5), caso.commit ? "<none>" : "C5");
        EXPECT_EQ(count("_locks") + count("_journal") + count("_recovery"), 0);

        bia->exec("DELETE FROM CLIENTES WHERE CodCli = 6");
        if (caso.commit)
            addClient(5, "C5");
    }
}

// Ana's transaction edits and posts its newest row, then deletes it by a statement (its edit lock stays on the
// number). Bia's transaction inserts NOVO and changes it; Bia cancels, or dies and is recovered: NOVO goes, nothing is
// set aside, and no notice of an image that could not go back follows.
TEST_F(RowNumbers, AnotherSessionsCancelledInsertGoesWholeBesideALockOnADeletedRow) {
    const struct {
        const char* nome;
        bool killed;
    } casos[] = {{"cancelled", false}, {"killed and recovered", true}};
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString ready = path(QString("ready-%1").arg(n)), go = path(QString("go-%1").arg(n));
        ++n;
        const qint64 c5 = rowOf(5);
        db::Connection& v = database->connection("ConecDBVesk");
        v.StartTransaction();
        database->lockRow("CLIENTES", c5, v.transaction());
        database->updateRow("CLIENTES", c5, {"Nome"}, {"DA ANA"}, v.transaction());
        database->exec("DELETE FROM CLIENTES WHERE CodCli = 5", {}, v.transaction());

        Worker bianca({"insertown", folders.data(), ready, go});
        ASSERT_TRUE(bianca.waitFor(ready));
        QFile outcome(ready + ".outcome");
        ASSERT_TRUE(outcome.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(outcome.readAll()), "ok");
        if (caso.killed) {
            bianca.killHard();
            EXPECT_EQ(caio->recoverDeadSessions(), 1);
        } else {
            writeFile(go, "rollback");
            ASSERT_TRUE(bianca.finish());
        }
        EXPECT_EQ(nameOf(60), "<none>");
        EXPECT_EQ(count("_recovery"), 0);
        EXPECT_TRUE(caio->recoveryNotice().isEmpty());

        v.Rollback();
        EXPECT_EQ(nameOf(5), "C5");
        EXPECT_EQ(count("_locks") + count("_journal") + count("_recovery"), 0);
    }
}

// Two datasets of Ana stand on row 1: one edits it outside any transaction while a form's transaction changes it and
// ends (confirmed, cancelled, or undone to a mark and confirmed). The first edit keeps the row locked to its own
// post: Bia's edit meanwhile is refused and cannot overwrite it.
TEST_F(RowNumbers, ARowAnotherDatasetOfTheSessionStillEditsStaysLockedPastTheTransactionsEnd) {
    enum class Fim { Commit, Rollback, Mark };
    const struct {
        const char* nome;
        Fim fim;
    } casos[] = {{"confirmed", Fim::Commit}, {"cancelled", Fim::Rollback}, {"undone to a mark", Fim::Mark}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qint64 row = rowOf(1);
        database->lockRow("CLIENTES", row);  // the first dataset's Edit
        db::Connection& v = database->connection("ConecDBVesk");
        v.StartTransaction();
        const db::Connection::Mark mark = v.SetMark();
        database->lockRow("CLIENTES", row, v.transaction());  // the form's Edit and Post
        database->updateRow("CLIENTES", row, {"Cidade"}, {"DO FORM"}, v.transaction());
        if (caso.fim == Fim::Mark) {
            v.RollbackToMark(mark);
            expectRefused([&] { bia->lockRow("CLIENTES", row); }, db::EngineError::Kind::RecordLocked, lockedBy("ana@recepcao"));
        }
        if (caso.fim == Fim::Rollback)
            v.Rollback();
        else
            v.Commit();

        expectRefused([&] { bia->lockRow("CLIENTES", row); }, db::EngineError::Kind::RecordLocked, lockedBy("ana@recepcao"));
        database->updateRow("CLIENTES", row, {"Nome"}, {"PRIMEIRO"});  // the first dataset's Post
        bia->lockRow("CLIENTES", row);
        bia->updateRow("CLIENTES", row, {"Nome"}, {"C1"});
        EXPECT_EQ(count("_locks") + count("_journal"), 0);
        database->exec("UPDATE CLIENTES SET Cidade = NULL");
    }
}

// A rollback or a recovery is the transaction's own undo: a lock row of another session on a row the transaction
// changed or inserted (a stale grid's edit, met in the moment the lock went in) never refuses it, so nothing of the
// cancelled work stays and nothing is set aside.
TEST_F(RowNumbers, AnotherSessionsLockRowNeverRefusesARollback) {
    const qint64 row = rowOf(1);
    db::Connection& v = database->connection("ConecDBVesk");
    v.StartTransaction();
    database->updateRow("CLIENTES", row, {"Nome"}, {"CANCELADO"}, v.transaction());
    const qint64 inserted = addClient(70, "CANCELADA", v.transaction());
    // Bia's lock rows, in place of the transaction's own where a server keeps them.
    database->exec("DELETE FROM _locks WHERE tbl = 'CLIENTES'");
    for (const qint64 stale : {row, inserted})
        database->exec("INSERT INTO _locks(tbl,rid,session,txid) VALUES('CLIENTES',?,?,0)", {stale, bia->sessionId()});
    v.Rollback();
    EXPECT_EQ(nameOf(1), "C1");
    EXPECT_EQ(nameOf(70), "<none>");
    EXPECT_EQ(count("_recovery"), 0);
    bia->releaseRow("CLIENTES", row);
    bia->releaseRow("CLIENTES", inserted);
    EXPECT_EQ(count("_locks"), 0);
}

// Ana's transaction deletes C5 (by a Delete, or by a statement) while another grid of hers still shows it: that grid's
// Edit and Delete are refused naming the table and telling the delete as her own, not another user's. Once she
// confirms, a grid of Caio's meets another user's delete.
TEST_F(RowNumbers, ARowTheSessionsOwnTransactionDeletedIsToldAsItsOwnDelete) {
    const QString own = QString::fromUtf8("Registro não encontrado na tabela CLIENTES: foi excluído nesta estação, numa "
                                          "operação ainda não confirmada.");
    const QString other = QString::fromUtf8("Registro não encontrado na tabela CLIENTES: foi excluído por outro usuário.");
    for (const bool statement : {false, true}) {
        SCOPED_TRACE(statement ? "statement" : "Delete");
        db::Table dela(&database->connection("ConecDBVesk2"));
        dela.SetTableName("CLIENTES");
        dela.Open();
        ASSERT_TRUE(dela.FindKey({5}));
        db::Table doCaio(&caio->connection("ConecDBVesk"));
        doCaio.SetTableName("CLIENTES");
        doCaio.Open();
        ASSERT_TRUE(doCaio.FindKey({5}));

        db::Connection& v = database->connection("ConecDBVesk");
        v.StartTransaction();
        if (statement) {
            database->exec("DELETE FROM CLIENTES WHERE CodCli = 5", {}, v.transaction());
        } else {
            database->lockRow("CLIENTES", rowOf(5), v.transaction());
            database->deleteRow("CLIENTES", rowOf(5), v.transaction());
        }
        expectRefused([&] { dela.Edit(); }, db::EngineError::Kind::NotFound, own, true);
        expectRefused([&] { dela.Delete(); }, db::EngineError::Kind::NotFound, own, true);
        v.Commit();
        expectRefused([&] { doCaio.Delete(); }, db::EngineError::Kind::NotFound, other, true);
        EXPECT_EQ(count("_locks") + count("_journal"), 0);
        dela.Close();
        doCaio.Close();
        addClient(5, "C5");
    }
}

}  // namespace
