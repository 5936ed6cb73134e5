// A key that an open transaction deleted or keyed away stays reserved to it: nobody else takes it, so the
// rollback (live, or the recovery of a session killed meanwhile) always puts the row back. A before-image
// that still cannot go back is kept aside and the folder keeps opening.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "EngineFixture.h"
#include "WorkerProcess.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"

namespace {

class ReservedKeys : public EngineFixture {
protected:
    void SetUp() override {
        database = db::Database::open({folders.data(), &schema, "ana@recepcao"});
        other = db::Database::open({folders.data(), &schema, "bia@caixa"});
        for (int i = 1; i <= 7; ++i)
            addClient(i, QString("C%1").arg(i));
    }
    qint64 rowOf(int cod, db::Database* on = nullptr) {
        const auto rs = (on ? on : database.get())->select("SELECT rowid FROM CLIENTES WHERE CodCli = ?", {cod});
        return rs.rows.isEmpty() ? -1 : rs.rows.first().first().toLongLong();
    }
    template <class F>
    void expectRefused(F&& f, db::EngineError::Kind kind, const char* what) {
        try {
            f();
            ADD_FAILURE() << "not refused: " << what;
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.kind(), kind) << what << ": " << e.message().toStdString();
        }
    }
    QString ready(const QString& name) const { return folders.root() + "/" + name; }
    std::unique_ptr<db::Database> other;
};

TEST_F(ReservedKeys, AKeyDeletedOrKeyedAwayInATransactionIsRefusedToEveryoneElseUntilItEnds) {
    for (const bool rekey : {false, true}) {
        SCOPED_TRACE(rekey ? "keyed away" : "deleted");
        db::Connection& a = database->connection("ConecDBVesk");
        a.StartTransaction();
        if (rekey)
            database->updateRow("CLIENTES", rowOf(7), {"CodCli"}, {1007}, a.transaction());
        else
            database->deleteRow("CLIENTES", rowOf(7), a.transaction());
        ASSERT_EQ(rowOf(7), -1);

        // Another session: Post, statements, and keying another row to 7.
        try {
            addClient(7, "de outro", 0, other.get());
            ADD_FAILURE() << "insert not refused";
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.kind(), db::EngineError::Kind::RecordLocked);
            EXPECT_EQ(e.message(), lockedBy("ana@recepcao"));
        }
        expectRefused([&] { other->exec("INSERT INTO CLIENTES(CodCli, Nome) VALUES(7, 'x')"); },
                      db::EngineError::Kind::RecordLocked, "statement insert");
        expectRefused([&] { other->updateRow("CLIENTES", rowOf(6), {"CodCli"}, {7}); }, db::EngineError::Kind::RecordLocked,
                      "key change");
        expectRefused([&] { other->exec("UPDATE CLIENTES SET CodCli = 7 WHERE CodCli = 5"); },
                      db::EngineError::Kind::RecordLocked, "statement key change");
        // The same session's other connection, in a transaction of its own.
        db::Connection& b = database->connection("ConecDBVesk2");
        b.StartTransaction();
        expectRefused([&] { addClient(7, "outra conexão", b.transaction()); }, db::EngineError::Kind::RecordLocked,
                      "other connection");
        b.Rollback();
        // Other keys stay free, and a key that exists is still a duplicate, not a lock.
        addClient(8, "C8", 0, other.get());
        expectRefused([&] { addClient(6, "dup", 0, other.get()); }, db::EngineError::Kind::KeyViolation, "duplicate");

        a.Rollback();
        EXPECT_EQ(nameOf(7), "C7");
        EXPECT_EQ(count("CLIENTES WHERE CodCli = 1007"), 0);
        expectRefused([&] { addClient(7, "de outro", 0, other.get()); }, db::EngineError::Kind::KeyViolation, "after");
        other->deleteRow("CLIENTES", rowOf(8));
    }
    EXPECT_EQ(count("_journal"), 0);
}

TEST_F(ReservedKeys, ACommittedDeleteFreesTheKey) {
    db::Connection& a = database->connection("ConecDBVesk");
    a.StartTransaction();
    database->deleteRow("CLIENTES", rowOf(7), a.transaction());
    a.Commit();
    addClient(7, "novo", 0, other.get());
    EXPECT_EQ(nameOf(7), "novo");
}

// Two processes: the key is reserved across them, through a live rollback and through a kill and recovery.
TEST_F(ReservedKeys, AcrossProcessesTheRowAlwaysComesBack) {
    other.reset();
    struct Case {
        const char* how;
        bool kill;
    };
    for (const Case c : {Case{"delete", false}, Case{"rekey", false}, Case{"delete", true}, Case{"rekey", true}}) {
        SCOPED_TRACE(std::string(c.how) + (c.kill ? " killed" : " rolled back"));
        const QString tag = QString(c.how) + (c.kill ? "k" : "r");
        Worker w({"keyaway", folders.data(), "7", c.how, ready(tag), ready(tag + ".go")});
        ASSERT_TRUE(w.waitFor(ready(tag)));
        expectRefused([&] { addClient(7, "tomada"); }, db::EngineError::Kind::RecordLocked, "insert while held");
        expectRefused([&] { database->exec("UPDATE CLIENTES SET CodCli = 7 WHERE CodCli = 6"); },
                      db::EngineError::Kind::RecordLocked, "statement while held");
        if (c.kill) {
            w.killHard();
            // The next change that meets the reservation clears the dead session first: the row is back.
            expectRefused([&] { addClient(7, "tomada"); }, db::EngineError::Kind::KeyViolation, "after the recovery");
        } else {
            QFile go(ready(tag + ".go"));
            go.open(QIODevice::WriteOnly);
            go.close();
            ASSERT_TRUE(w.finish());
        }
        EXPECT_EQ(nameOf(7), "C7");
        EXPECT_EQ(count("CLIENTES WHERE CodCli = 1007"), 0);
        EXPECT_EQ(count("_journal"), 0);
        auto next = openSession();  // the folder opens
        EXPECT_TRUE(next->recoveryNotice().isEmpty());
    }
}

// A before-image whose key was taken behind the layer's back (here: the reservation trigger removed, as an
// older program would not have it) is kept in _recovery; the rest is undone, the folder opens, and the next
// start is told once.
TEST_F(ReservedKeys, ABeforeImageThatCannotGoBackIsKeptAndReportedOnce) {
    other.reset();
    Worker w({"keyaway", folders.data(), "7", "delete", ready("k"), ready("k.go")});
    ASSERT_TRUE(w.waitFor(ready("k")));
    database->exec("DROP TRIGGER _pkri_CLIENTES");
    database->exec("INSERT INTO CLIENTES(CodCli, Nome) VALUES(7, 'intrusa')");
    w.killHard();
    database.reset();

    database = openSession();  // the recovery runs here and does not fail
    EXPECT_EQ(nameOf(7), "intrusa");
    EXPECT_EQ(count("_journal"), 0);
    EXPECT_EQ(count("_tx"), 0);
    const auto kept = database->select("SELECT tbl, op, image, message FROM _recovery").rows;
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().at(0).toString(), "CLIENTES");
    EXPECT_EQ(kept.first().at(1).toString(), "D");
    EXPECT_TRUE(kept.first().at(2).toString().contains("\"Nome\":\"C7\"")) << kept.first().at(2).toString().toStdString();
    EXPECT_TRUE(kept.first().at(3).toString().contains("Chave duplicada"));
    const QString notice = database->recoveryNotice();
    EXPECT_TRUE(notice.contains("1 registro(s)")) << notice.toStdString();
    EXPECT_TRUE(notice.contains(" na pasta " + QDir::toNativeSeparators(QDir::cleanPath(folders.data())) + " não pôde"))
        << "the folder as the user names it: " << notice.toStdString();
    EXPECT_TRUE(database->recoveryNotice().isEmpty()) << "said once";
    auto later = openSession();
    EXPECT_TRUE(later->recoveryNotice().isEmpty());
}

}  // namespace
