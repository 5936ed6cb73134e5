// Rows written in bulk to a work table of this run: stored as a statement stores them, all or none, and only
// into a work table of this run.
#include <gtest/gtest.h>

#include <QDate>

#include "EngineFixture.h"
#include "platform/db/Errors.h"
#include "platform/db/WorkTableRows.h"

namespace {

class WorkTableRowsTest : public EngineFixture {
protected:
    static db::TableDef declaration() {
        return db::TableDef("wr_").integer("Cod").text("Nome", 20).date("Dia").smallint("Qtd").key({"Cod"}).workTable();
    }
    QString made(const QString& prefix) {
        const QString name = database->runTableName(prefix);
        database->createTable(declaration().renamed(name));
        return name;
    }
    static QVariantList row(int i) {
        return {i, i % 3 == 0 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("NOME %1").arg(i)),
                i % 4 == 0 ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(QDate(2025, 1, 1).addDays(i)), i % 7};
    }
    QList<QVariantList> rows(const QString& table) {
        return database
            ->select("SELECT Cod, Nome, Dia, Qtd, " + QString(onServer() ? "NULL" : "typeof(Dia)") + " FROM \"" + table +
                     "\" ORDER BY Cod")
            .rows;
    }
};

TEST_F(WorkTableRowsTest, RowsAreStoredAsAStatementStoresThem) {
    // More rows than one statement takes, and a shorter last one; nulls, texts and dates.
    for (const int quantas : {1, 125, 126, 301}) {
        const QString bulk = made("wr_");
        const QString plain = made("wp_");
        db::WorkTableRows writer(*database, bulk, {"Cod", "Nome", "Dia", "Qtd"});
        for (int i = 1; i <= quantas; ++i) {
            writer.add(row(i));
            database->exec("INSERT INTO \"" + plain + "\" (Cod, Nome, Dia, Qtd) VALUES (?, ?, ?, ?)", row(i));
        }
        EXPECT_EQ(writer.kept(), quantas);
        EXPECT_EQ(writer.write(), quantas);
        EXPECT_EQ(writer.kept(), 0);
        EXPECT_EQ(rows(bulk), rows(plain)) << quantas;
        EXPECT_EQ(writer.write(), 0);  // nothing kept: nothing written again
        EXPECT_EQ(count("\"" + bulk + "\""), quantas);
        database->dropTable(bulk);
        database->dropTable(plain);
    }
}

TEST_F(WorkTableRowsTest, RowsKeptOverSeveralPagesAreEachWrittenOnce) {
    // A run keeps thousands of rows: exactly a page of them (64 statements of 125), one more, and two pages with a
    // few whole statements and a shorter last one.
    for (const int quantas : {8000, 8001, 16128}) {
        const QString bulk = made("wr_");
        const QString plain = made("wp_");
        db::WorkTableRows writer(*database, bulk, {"Cod", "Nome", "Dia", "Qtd"});
        qlonglong qtd = 0;
        for (int i = 1; i <= quantas; ++i) {
            writer.add(row(i));
            qtd += i % 7;
        }
        // The rows at the pages' and statements' edges, written plain beside them.
        QStringList edges;
        for (const int i : {1, 125, 126, 7999, 8000, 8001, 8002, 16000, 16001, quantas})
            if (i <= quantas && !edges.contains(QString::number(i))) {
                edges << QString::number(i);
                database->exec("INSERT INTO \"" + plain + "\" (Cod, Nome, Dia, Qtd) VALUES (?, ?, ?, ?)", row(i));
            }
        EXPECT_EQ(writer.write(), quantas);
        const auto soma = database->select("SELECT count(*), count(distinct Cod), sum(Cod), sum(Qtd), count(Nome), "
                                           "count(Dia) FROM \"" + bulk + "\"").rows.value(0);
        EXPECT_EQ(soma.value(0).toLongLong(), quantas);
        EXPECT_EQ(soma.value(1).toLongLong(), quantas);
        EXPECT_EQ(soma.value(2).toLongLong(), qlonglong(quantas) * (quantas + 1) / 2);
        EXPECT_EQ(soma.value(3).toLongLong(), qtd);
        EXPECT_EQ(soma.value(4).toLongLong(), quantas - quantas / 3);
        EXPECT_EQ(soma.value(5).toLongLong(), quantas - quantas / 4);
        database->exec("DELETE FROM \"" + bulk + "\" WHERE Cod NOT IN (" + edges.join(',') + ")");
        EXPECT_EQ(rows(bulk), rows(plain)) << quantas;
        database->dropTable(bulk);
        database->dropTable(plain);
    }
}

TEST_F(WorkTableRowsTest, TheRowsOfASelectInOneStatement) {
    for (int i = 1; i <= 5; ++i)
        addClient(i, QStringLiteral("CLIENTE %1").arg(i));
    const QString t = made("wr_");
    db::WorkTableRows writer(*database, t, {"Cod", "Nome", "Qtd"});
    EXPECT_EQ(writer.insertSelect("SELECT CodCli, Nome, 1 FROM CLIENTES WHERE CodCli >= ?", {2}), 4);
    const auto rs = database->select("SELECT Cod, Nome, Qtd FROM \"" + t + "\" ORDER BY Cod");
    ASSERT_EQ(rs.rows.size(), 4);
    EXPECT_EQ(rs.rows.first(), (QVariantList{2, "CLIENTE 2", 1}));
}

TEST_F(WorkTableRowsTest, OnlyAWorkTableOfThisRun) {
    // A shared table, and a work table that outlives the run (the user's selection), keep their key triggers.
    const QString kept = db::workTableName("ct_", 7, "recepcao");
    database->createTable(schema.workTableFor("ct_")->renamed(kept));
    for (const QString& table : {QStringLiteral("CLIENTES"), kept}) {
        db::WorkTableRows writer(*database, table, {"CodCli", "Nome"});
        writer.add({1, "UM"});
        EXPECT_THROW(writer.write(), db::EngineError) << table.toStdString();
        EXPECT_THROW(writer.insertSelect("SELECT 2, 'DOIS'"), db::EngineError) << table.toStdString();
        EXPECT_EQ(count(table), 0);
    }
    db::WorkTableRows wrong(*database, made("wr_"), {"Cod", "Nome"});
    EXPECT_THROW(wrong.add({1}), db::EngineError);
}

TEST_F(WorkTableRowsTest, AFailedWriteLeavesNoRowAndOtherStatementsKeepTheKeyCheck) {
    const QString t = made("wr_");
    db::WorkTableRows writer(*database, t, {"Cod", "Nome"});
    for (int i = 1; i <= 200; ++i)
        writer.add({i, QStringLiteral("N%1").arg(i)});
    db::WorkTableRows missing(*database, t, {"Cod", "NaoExiste"});
    missing.add({1, 1});
    EXPECT_THROW(missing.write(), db::EngineError);
    EXPECT_EQ(count("\"" + t + "\""), 0);
    EXPECT_EQ(writer.write(), 200);
    // Statements after the bulk write still meet the key check.
    EXPECT_THROW(database->exec("INSERT INTO \"" + t + "\" (Cod, Nome) VALUES (?, ?)", {5, "DE NOVO"}), db::EngineError);
    EXPECT_EQ(count("\"" + t + "\""), 200);
}

}  // namespace
