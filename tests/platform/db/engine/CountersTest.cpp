// The counter rows of the record numbers advanced in one statement: outside every transaction, refused while
// another live session holds the row (naming it), never by this session's own hold, and free again once the
// holder posts, cancels or dies.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "WorkerProcess.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"

class Counters : public EngineFixture {
protected:
    void SetUp() override {
        database = db::Database::open({folders.data(), &schema, "ana@recepcao"});
        other = openSession();
        addClient(1, "A");
    }
    std::optional<qint64> advance(db::Database& on, const QString& campo = QStringLiteral("CodCli")) {
        return on.advanceCounter(QStringLiteral("NroSeq.db"), QStringLiteral("Campo"), campo, QStringLiteral("Codigo"));
    }
    int stored(const QString& campo = QStringLiteral("CodCli")) {
        return database->select("SELECT Codigo FROM NroSeq WHERE Campo = ?", {campo}).rows.first().first().toInt();
    }
    qint64 counterRow() {
        return database->select("SELECT rowid FROM NroSeq WHERE Campo = 'CodCli'").rows.first().first().toLongLong();
    }
    std::unique_ptr<db::Database> other;
};

TEST_F(Counters, EachCallTakesTheNextValueOutsideTheTransactionsAndAMissingRowGivesNone) {
    EXPECT_EQ(advance(*database), 1);
    EXPECT_EQ(advance(*other), 2);
    EXPECT_EQ(advance(*database, QStringLiteral("CodFunc")), 1);
    EXPECT_FALSE(advance(*database, QStringLiteral("CodNada")));
    EXPECT_FALSE(advance(*database, QStringLiteral("codcli")));  // the key is the field's name as spelt

    // Taken inside a transaction that rolls back, the value stays taken; the transaction's own change goes.
    db::Connection& v = database->connection("ConecDBVesk");
    v.StartTransaction();
    database->updateRow("CLIENTES", database->select("SELECT rowid FROM CLIENTES").rows.first().first().toLongLong(),
                        {"Nome"}, {"B"}, v.transaction());
    EXPECT_EQ(advance(*database), 3);
    v.Rollback();
    EXPECT_EQ(nameOf(1), "A");
    EXPECT_EQ(stored(), 3);
    EXPECT_EQ(advance(*other), 4);
}

TEST_F(Counters, ARowHeldByAnotherSessionIsRefusedNamingItUntilItsPostOrCancel) {
    const qint64 row = counterRow();
    for (const bool post : {true, false}) {
        SCOPED_TRACE(post ? "post" : "cancel");
        const int before = stored();
        database->lockRow("NroSeq", row);  // the parameters form editing the counter
        EXPECT_EQ(advance(*database), before + 1);  // a session never blocks itself
        try {
            advance(*other);
            ADD_FAILURE() << "not refused";
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.kind(), db::EngineError::Kind::RecordLocked);
            EXPECT_EQ(e.message(), "Registro bloqueado por outro usuário (ana@recepcao). Tente novamente em instantes.");
        }
        EXPECT_EQ(stored(), before + 1);
        if (post)
            database->updateRow("NroSeq", row, {"Codigo"}, {500});
        else
            database->releaseRow("NroSeq", row);
        EXPECT_EQ(advance(*other), (post ? 500 : before + 1) + 1);
    }
}

TEST_F(Counters, ARowHeldByASessionThatDiedIsFreedByTheNextDraw) {
    const QString ready = folders.root() + "/locked";
    Worker w({"lock", folders.data(), "NroSeq", QString::number(counterRow()), ready});
    ASSERT_TRUE(w.waitFor(ready));
    EXPECT_THROW(advance(*other), db::EngineError);
    w.killHard();
    EXPECT_EQ(advance(*other), 1);
    EXPECT_EQ(advance(*database), 2);
}
