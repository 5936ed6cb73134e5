#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"

class Transactions : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (int i = 1; i <= 5; ++i)
            addClient(i, QString("C%1").arg(i));
    }
    qint64 rowOf(int cod) {
        return database->select("SELECT rowid FROM CLIENTES WHERE CodCli = ?", {cod}).rows.first().first().toLongLong();
    }
    QStringList all() {
        QStringList out;
        for (const auto& r : database->select("SELECT CodCli, Nome, Cidade FROM CLIENTES ORDER BY CodCli").rows)
            out << r.at(0).toString() + ":" + r.at(1).toString() + ":" + r.at(2).toString();
        return out;
    }
};

TEST_F(Transactions, InterleavedOnBothConnectionsRollbackOfOneKeepsTheOther) {
    const QStringList before = all();
    db::Connection& v = database->connection("ConecDBVesk");
    db::Connection& v2 = database->connection("ConecDBVesk2");
    v.StartTransaction();
    v2.StartTransaction();
    EXPECT_THROW(v.StartTransaction(), db::EngineError);
    database->updateRow("CLIENTES", rowOf(1), {"Nome"}, {"V1"}, v.transaction());
    database->updateRow("CLIENTES", rowOf(2), {"Nome"}, {"V2"}, v2.transaction());
    database->insertRow("CLIENTES", {"CodCli", "Nome"}, {10, "novo V"}, v.transaction());
    database->deleteRow("CLIENTES", rowOf(3), v.transaction());
    database->exec("UPDATE CLIENTES SET Cidade = 'Bulk' WHERE CodCli IN (4, 5)", {}, v.transaction());
    database->exec("DELETE FROM CLIENTES WHERE CodCli = 5", {}, v.transaction());
    database->updateRow("CLIENTES", rowOf(1), {"Nome"}, {"V1 de novo"}, v.transaction());
    database->insertRow("CLIENTES", {"CodCli", "Nome"}, {20, "novo V2"}, v2.transaction());

    v.Rollback();
    v2.Commit();
    EXPECT_FALSE(v.InTransaction());
    QStringList expected = before;
    expected[1] = "2:V2:";
    expected << "20:novo V2:";
    EXPECT_EQ(all(), expected);
    EXPECT_EQ(count("_journal"), 0);
    EXPECT_EQ(count("_locks"), 0);
}

TEST_F(Transactions, BothConnectionsOfAProcessSeeUncommittedChanges) {
    db::Connection& v = database->connection("ConecDBVesk");
    v.StartTransaction();
    database->updateRow("CLIENTES", rowOf(1), {"Nome"}, {"sujo"}, v.transaction());
    // The other connection (and the alias) read the same engine: the change is visible at once.
    EXPECT_EQ(nameOf(1), "sujo");
    db::Connection& v2 = database->connection("ConecDBVesk2");
    v2.StartTransaction();
    database->updateRow("CLIENTES", rowOf(1), {"Cidade"}, {"Outra"}, v2.transaction());  // no self-block
    v2.Commit();
    v.Rollback();
    EXPECT_EQ(nameOf(1), "C1");
}

TEST_F(Transactions, RecordNumbersDrawnOnTheAliasStayTaken) {
    db::Connection& v = database->connection("ConecDBVesk");
    v.StartTransaction();
    const qint64 counter =
        database->select("SELECT rowid FROM NroSeq WHERE Campo = 'CodCli'").rows.first().first().toLongLong();
    database->lockRow("NroSeq", counter);
    database->updateRow("NroSeq", counter, {"Codigo"}, {1});  // on the alias: no transaction
    database->insertRow("CLIENTES", {"CodCli", "Nome"}, {1000, "numerado"}, v.transaction());
    v.Rollback();
    EXPECT_EQ(database->select("SELECT Codigo FROM NroSeq WHERE rowid = ?", {counter}).rows.first().first().toInt(), 1);
    EXPECT_EQ(nameOf(1000), "<none>");
    EXPECT_THROW(database->connection("DBVesk2008").StartTransaction(), db::EngineError);
}

TEST_F(Transactions, DeletedRowComesBackUnderItsOwnNumberBesideAnotherSessionsNewRow) {
    auto other = openSession();
    db::Connection& v = database->connection("ConecDBVesk");
    v.StartTransaction();
    const qint64 last = rowOf(5);
    database->deleteRow("CLIENTES", last, v.transaction());
    const qint64 theirs = addClient(6, "de outro", 0, other.get());
    EXPECT_GT(theirs, last);  // the deleted newest row's number is given to no other row, on either engine
    v.Rollback();
    EXPECT_EQ(nameOf(5), "C5");
    EXPECT_EQ(rowOf(5), last);
    EXPECT_EQ(nameOf(6), "de outro");
}

// Runs of changes and inserts go back a statement at a time; a run holding an image that cannot go back
// goes back row by row, so only that image is kept.
TEST_F(Transactions, ALargeRollbackRestoresEveryRowAndKeepsOnlyWhatCannotGoBack) {
    for (int i = 6; i <= 40; ++i)
        addClient(i, QString("C%1").arg(i));
    QStringList before = all();
    auto other = openSession();
    db::Connection& v = database->connection("ConecDBVesk");
    v.StartTransaction();
    database->exec("UPDATE CLIENTES SET CodCli = CodCli + 1000 WHERE CodCli <= 40", {}, v.transaction());
    database->exec("UPDATE CLIENTES SET Nome = Nome || ' x'", {}, v.transaction());
    database->exec("UPDATE CLIENTES SET Cidade = 'Y', Nome = Nome || ' y'", {}, v.transaction());
    for (int i = 100; i < 120; ++i)
        database->insertRow("CLIENTES", {"CodCli", "Nome"}, {i, "novo"}, v.transaction());
    // Key 7 taken meanwhile by a program that ignores the reservation: its row cannot go back.
    database->exec("DROP TRIGGER _pkri_CLIENTES");
    other->exec("INSERT INTO CLIENTES(CodCli, Nome) VALUES(7, 'intrusa')");
    v.Rollback();

    QStringList after = all();
    ASSERT_EQ(after.size(), before.size() + 1) << after.join(' ').toStdString();
    EXPECT_EQ(after.takeAt(6), "7:intrusa:");
    EXPECT_EQ(after.takeLast(), "1007:C7:");  // its other images went back
    before.removeAt(6);
    EXPECT_EQ(after, before);
    EXPECT_EQ(count("_journal"), 0);
    EXPECT_EQ(count("_locks"), 0);
    EXPECT_EQ(count("_recovery"), 1);
}

// A write that opens with a common table expression is a write like any other: it counts its rows and a
// rollback takes it back.
TEST_F(Transactions, WriteOpeningWithACommonTableExpressionCountsAndRollsBack) {
    const QStringList before = all();
    db::Connection& v = database->connection("ConecDBVesk");
    v.StartTransaction();
    EXPECT_EQ(database->exec("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 102) "
                             "INSERT INTO CLIENTES(CodCli, Nome) SELECT i, 'serie' FROM n",
                             {}, v.transaction()),
              3);
    EXPECT_EQ(all().size(), before.size() + 3);
    v.Rollback();
    EXPECT_EQ(all(), before);
    EXPECT_EQ(count("_journal"), 0);
}

// Another session's transaction open on the same table when one ends: its entries and before-images stay, and
// its rollback still puts back every row. The last to end leaves no entry nor image behind.
TEST_F(Transactions, TheEndOfOneSessionsTransactionKeepsTheImagesOfAnotherStillOpen) {
    for (const bool primeiroConfirma : {true, false}) {
        SCOPED_TRACE(primeiroConfirma ? "first commits" : "first rolls back");
        const QStringList before = all();
        auto other = openSession();
        db::Connection& v = database->connection("ConecDBVesk");
        db::Connection& o = other->connection("ConecDBVesk");
        v.StartTransaction();
        o.StartTransaction();
        database->exec("UPDATE CLIENTES SET Nome = 'daqui' WHERE CodCli IN (1, 2)", {}, v.transaction());
        other->exec("UPDATE CLIENTES SET Cidade = 'de lá' WHERE CodCli IN (3, 4)", {}, o.transaction());
        other->exec("DELETE FROM CLIENTES WHERE CodCli = 5", {}, o.transaction());
        if (primeiroConfirma)
            v.Commit();
        else
            v.Rollback();
        EXPECT_EQ(count("_journal"), 3);
        EXPECT_EQ(count("_bi_CLIENTES"), 3);
        o.Rollback();
        QStringList expected = before;
        if (primeiroConfirma) {
            expected[0] = "1:daqui:";
            expected[1] = "2:daqui:";
        }
        EXPECT_EQ(all(), expected);
        EXPECT_EQ(count("_journal"), 0);
        EXPECT_EQ(count("_bi_CLIENTES"), 0);
        database->exec("UPDATE CLIENTES SET Nome = 'C' || CodCli");
    }
}
