#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include <memory>

#include "TempFolders.h"
#include "finance/regras/FinanceTables.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "programa/ProgramSchema.h"

namespace {

// A fresh data folder made from the finance declarations alone.
class FinanceDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        schema.add(finance::tables());
        schema.addRows(finance::firstRows());
        // A test run's folder may start as a copy of one the whole program made, with its schema version: these
        // declarations are this program's.
        schema.setVersion(programa::ProgramSchema().version());
        database = db::Database::open({folders.data(), &schema, "test"});
    }
    int count(const QString& sql, const QVariantList& params = {}) {
        return database->select(sql, params).rows.first().first().toInt();
    }

    TempFolders folders;
    db::Schema schema;
    std::unique_ptr<db::Database> database;
};

TEST_F(FinanceDataFolder, StartsWithEveryTableAndTheBankRowsButNoWorkTable) {
    for (const auto& t : schema.tables())
        EXPECT_EQ(database->tableExists(t.name()), !t.isWorkTable()) << t.name().toStdString();

    EXPECT_EQ(count("SELECT count(*) FROM Bancopar"), 21);
    EXPECT_EQ(count("SELECT count(*) FROM Bancopar WHERE BancoCodigo = ?", {"341"}), 1);
    // What the return processing asks for each title: the kind of the bank's occurrence code.
    const auto kind = [&](const char* bank, const char* code) {
        const auto rs = database->select(
            "SELECT TipoOcorrencia FROM AROCORRE WHERE CodBanco = ? AND CodOcorrencia = ?", {bank, code});
        return rs.rows.isEmpty() ? -1 : rs.rows.first().first().toInt();
    };
    EXPECT_EQ(kind("341", "06"), 5);
    EXPECT_EQ(kind("237", "06"), 5);
    EXPECT_EQ(kind("237", "02"), 0);
    EXPECT_EQ(kind("341", "99"), -1);  // unknown codes stay unknown ("Ocorência não encontrada")
}

// Every occurrence that settles a receivable, bank by bank, with its text: only codes that mean the whole title
// was paid; Caixa's codes mean different things in its two layouts, so none of them settles.
TEST_F(FinanceDataFolder, TheSettlingOccurrencesOfEveryBank) {
    QStringList liquidacoes;
    for (const QVariantList& l :
         database->select("SELECT CodBanco, CodOcorrencia, Descricao FROM AROCORRE WHERE TipoOcorrencia = 5 "
                          "ORDER BY CodBanco, CodOcorrencia").rows)
        liquidacoes << l[0].toString() + " " + l[1].toString() + " " + l[2].toString();
    const QStringList esperadas{
        QString::fromUtf8("001 05 05-Liquidado sem registro"),
        QString::fromUtf8("001 06 06-Liquidação Normal"),
        QString::fromUtf8("001 15 15-Liquidação em Cartório"),
        QString::fromUtf8("237 06 Liquidação normal"),
        QString::fromUtf8("237 15 Liquidação em Cartório"),
        QString::fromUtf8("237 17 Liquidação após baixa ou Título não registrado"),
        QString::fromUtf8("291 06 06-Liquidação Normal"),
        QString::fromUtf8("291 08 08-Liquidação em Cartório"),
        QString::fromUtf8("320 06 06-LIQUIDAÇÃO NORMAL"),
        QString::fromUtf8("320 15 15-LIQUIDAÇÃO EM CARTÓRIO"),
        QString::fromUtf8("341 06 LIQUIDAÇÃO NORMAL"),
        QString::fromUtf8("341 08 LIQUIDAÇÃO EM CARTÓRIO"),
        QString::fromUtf8("353 06 06-LIQUIDAÇÃO"),
        QString::fromUtf8("353 17 17-LIQUIDADO EM CARTÓRIO"),
        QString::fromUtf8("394 06 06-Liquidação normal"),
        QString::fromUtf8("394 15 15-Liquidação em cartório"),
        QString::fromUtf8("394 16 16-Liquidação por compensação"),
        QString::fromUtf8("409 06 06-LIQUIDAÇÃO NORMAL"),
        QString::fromUtf8("409 99 99-PAGAMENTO EM CARTÓRIO"),
        QString::fromUtf8("422 06 06-LIQUIDAÇÃO NORMAL"),
        QString::fromUtf8("422 15 15-LIQUIDAÇÃO EM CARTÓRIO"),
        QString::fromUtf8("745 06 06-LIQUIDAÇÃO/PAGAMENTO"),
        QString::fromUtf8("745 15 15-PAGO EM CARTÓRIO"),
    };
    EXPECT_EQ(liquidacoes, esperadas);
    EXPECT_EQ(count("SELECT count(*) FROM AROCORRE WHERE CodBanco = ?", {"104"}), 36);
    EXPECT_EQ(count("SELECT count(*) FROM AROCORRE WHERE CodBanco = ? AND CodOcorrencia = ?", {"001", "21"}), 1);
}

TEST_F(FinanceDataFolder, ReturnTableIsMadeAtRunTimeAndNumbersItsRowsInReadingOrder) {
    const db::TableDef* declared = schema.workTableFor("rt_7");
    ASSERT_TRUE(declared);
    database->createTable(declared->renamed("rt_7"));
    database->insertRow("rt_7", {"CodDocto", "Status"}, {"00123", 4});
    database->insertRow("rt_7", {"CodDocto", "Status"}, {"00124", 8});
    const auto rs = database->select("SELECT CodInt, CodDocto FROM rt_7 ORDER BY CodInt");
    ASSERT_EQ(rs.rows.size(), 2);
    EXPECT_EQ(rs.rows.at(0).at(0).toInt(), 1);
    EXPECT_EQ(rs.rows.at(1).at(0).toInt(), 2);
    EXPECT_EQ(rs.rows.at(0).at(1).toString(), "00123");  // the document number stays text, zeros kept
    database->dropTable("rt_7");
    EXPECT_FALSE(database->tableExists("rt_7"));
}

// The settlement of a bank return copies a receivable into the movements with one statement naming these
// columns; the movement table must take every one of them and keep the values.
TEST_F(FinanceDataFolder, SettledReceivableCopiesIntoTheMovementsColumnForColumn) {
    const QStringList fields = {"CodDoctoInt", "CodDocto",   "Parcela",       "CodCli",         "CodNF",
                                "CodRecibo",   "CodCtaInt",  "CodCentroCusto", "CodContaGrupo", "CodContaSub",
                                "CodPgto",     "DtaVencimento", "VlrTotal",    "RetemContrib",   "VlrContrib",
                                "RetemISS",    "VlrISS",     "RetemIR",       "VlrIR",          "VlrDesconto",
                                "VlrTxBanco",  "VlrJuros",   "Carteira",      "BoletoImpressao", "DtaRemessa",
                                "NossoNumero", "CodOcorrencia", "DtaEmissao", "Historico",      "TipoCliente",
                                "TipoOrigem",  "Status",     "CodUsuario",    "DtaCad"};
    const QVariantList values = {501, 77,  "03", 12,   900,  40,   2,     3,   "01", "0102", 3,
                                 QDate(2026, 1, 10), 1234.56, "0", 56.79, "1", 0.0, "0", 18.52, 10.0,
                                 2.5, 0.0, "109", "1", QDate(2025, 12, 20), "000012345", "06",
                                 QDate(2025, 12, 15), "Janeiro", "1", "0", "1", 7, QDate(2025, 12, 15)};
    database->insertRow("CTAREC", fields, values);

    QStringList target = fields;
    target.replace(fields.indexOf("CodCli"), "CodCliFor");
    database->exec("INSERT INTO CTAMOV (" + target.join(',') + ",DtaEfetiva,VlrEfetivo) SELECT " + fields.join(',') +
                       ",?,? FROM CTAREC WHERE CodDoctoInt = ?",
                   {"2026-01-12", 1169.75, 501});

    QStringList same;
    for (int i = 0; i < fields.size(); ++i)
        same << "m." + target.at(i) + " IS r." + fields.at(i);
    EXPECT_EQ(count("SELECT count(*) FROM CTAREC r JOIN CTAMOV m ON " + same.join(" AND ")), 1);
    EXPECT_EQ(count("SELECT count(*) FROM CTAMOV WHERE VlrEfetivo = 1169.75 AND DtaEfetiva = '2026-01-12'"), 1);
}

}  // namespace
