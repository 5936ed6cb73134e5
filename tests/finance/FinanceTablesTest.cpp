/*
 * Checks the finance table declarations from finance::tables() and the seed rows from
 * finance::firstRows(). The first test runs the shared tablechecks helpers and pins which tables
 * are work tables. The second walks a list of row copies between tables and requires each field
 * present on both sides, after renaming, to match in type and size. The third indexes the seeded
 * Bancopar and AROCORRE rows by bank and checks their occurrence codes against the allowed kinds
 * and fixed expectations.
 */
#include <gtest/gtest.h>

#include "TableChecks.h"
#include "finance/regras/FinanceTables.h"

namespace {

using tablechecks::find;

TEST(FinanceTables, DeclarationsAreWellFormedAndComplete) {
    const auto tables = finance::tables();
    EXPECT_NO_PROBLEMS(tablechecks::declarationProblems(tables));

    // The finance tables as the program names them (spellings vary between forms).
    const QStringList named = {
        "CTAPAG.DB",   "CtaPagOb.DB", "CTAREC.DB",    "CtaRec.DB",   "CtaRecMv.DB", "CtaRecOb.DB",
        "CtaRecOb.db", "CTAMOV.DB",   "CtaMov.DB",    "CtaMovMv.DB", "CtaMovOb.DB", "NF.DB",
        "NFIt.DB",     "NFObs.DB",    "Cheques.DB",   "CheqTitu.db", "CheqObs.db",  "CtaBanco.DB",
        "Bancopar.DB", "AROCORRE.DB", "ContaGru.DB",  "ContaSub.DB", "cb_",         "it_",
        "ob_",         "rm_",         "rt_",
    };
    EXPECT_NO_PROBLEMS(tablechecks::missingTables(tables, named));

    // The five prefix tables must report isWorkTable(), and the five listed permanent ones must
    // not; each failure message carries the table name looked up.
    for (const char* work : {"cb_", "it_", "ob_", "rm_", "rt_"})
        EXPECT_TRUE(find(tables, work)->isWorkTable()) << work;
    for (const char* permanent : {"CTAREC", "NF", "CtaBanco", "Bancopar", "AROCORRE"})
        EXPECT_FALSE(find(tables, permanent)->isWorkTable()) << permanent;
}

// Rows move between these tables field by field (settlement, reversal, billing acceptance, remittance);
// a namesake with another type or width would lose data on the way.
TEST(FinanceTables, TablesThatCopyRowsAgreeOnFieldTypes) {
    const auto tables = finance::tables();
    struct Copy {
        const char* from;
        const char* to;
        QHash<QString, QString> renamed;  // source field -> target field
    };
    // Each entry names a source and a target table; renamed holds only fields whose names differ
    // between them, so an empty map means every shared field keeps its name.
    const QList<Copy> copies = {
        {"CTAREC", "CTAMOV", {{"CodCli", "CodCliFor"}}},
        {"CTAMOV", "CTAREC", {{"CodCliFor", "CodCli"}}},
        {"CTAPAG", "CTAMOV", {{"CodFor", "CodCliFor"}}},
        {"CtaRecMv", "CtaMovMv", {}},
        {"CtaMovMv", "CtaRecMv", {}},
        {"CtaRecOb", "CtaMovOb", {}},
        {"CtaPagOb", "CtaMovOb", {}},
        {"cb_", "CTAREC", {}},
        {"it_", "CtaRecMv", {}},
        {"ob_", "CtaRecOb", {}},
        {"CtaRecMv", "NFIt", {{"CodDoctoInt", "CodNFInt"}}},
        {"CTAREC", "rm_", {}},
    };
    for (const auto& c : copies) {
        const db::TableDef* from = find(tables, c.from);
        const db::TableDef* to = find(tables, c.to);
        // ASSERT stops this test here, because both pointers are dereferenced in the loop below.
        ASSERT_TRUE(from && to) << c.from << " -> " << c.to;
        for (const auto& f : from->fields()) {
            // value(f.name, f.name) falls back to the same name when no rename is given. For
            // example, CTAREC.CodCli is looked up as CTAMOV.CodCliFor, while a field without a
            // rename is looked up unchanged.
            const db::FieldDef* target = to->field(c.renamed.value(f.name, f.name));
            if (!target)
                continue;  // fields a copy leaves behind
            // The types are cast to int so that a mismatch prints as two numbers.
            EXPECT_EQ(int(target->type), int(f.type)) << c.from << "." << f.name.toStdString() << " -> " << c.to;
            EXPECT_EQ(target->size, f.size) << c.from << "." << f.name.toStdString() << " -> " << c.to;
        }
    }
    // Every receivable field survives settlement and reversal.
    for (const auto& f : find(tables, "CTAREC")->fields())
        EXPECT_TRUE(find(tables, "CTAMOV")->field(f.name == "CodCli" ? QStringLiteral("CodCliFor") : f.name))
            << f.name.toStdString();
}

TEST(FinanceTables, FirstRowsFitTheirTablesAndServeTheReturnFiles) {
    const auto tables = finance::tables();
    const auto rows = finance::firstRows();
    EXPECT_NO_PROBLEMS(tablechecks::seedProblems(tables, rows));

    QSet<QString> slipBanks;
    // For each bank code, this maps its occurrence codes to TipoOcorrencia; if a bank repeats a
    // code, QHash::insert keeps the kind from the later row.
    QHash<QString, QHash<QString, int>> occurrences;  // bank -> code -> kind
    for (const auto& row : rows) {
        QHash<QString, QVariant> v;
        // Copying the field/value pairs into a hash allows lookup by name; a missing field yields
        // an invalid QVariant, which reads as an empty string or 0.
        for (const auto& [field, value] : row.values)
            v.insert(field, value);
        if (row.table == "Bancopar")
            slipBanks.insert(v.value("BancoCodigo").toString());
        if (row.table == "AROCORRE")
            occurrences[v.value("CodBanco").toString()].insert(v.value("CodOcorrencia").toString(),
                                                                v.value("TipoOcorrencia").toInt());
    }
    // Only the kinds the return processing acts on.
    const QSet<int> kinds = {0, 1, 2, 5, 6, 7, 10};
    // Any bank with occurrence rows must also have a Bancopar row, and each of its kinds must be
    // one of those in kinds.
    for (auto bank = occurrences.cbegin(); bank != occurrences.cend(); ++bank) {
        EXPECT_TRUE(slipBanks.contains(bank.key())) << bank.key().toStdString();
        for (auto o = bank->cbegin(); o != bank->cend(); ++o)
            EXPECT_TRUE(kinds.contains(o.value())) << bank.key().toStdString() << " " << o.key().toStdString();
    }

    struct Expected {
        const char* bank;
        const char* code;
        int kind;
    };
    const Expected expected[] = {
        {"341", "02", 0}, {"341", "03", 1}, {"341", "06", 5}, {"341", "08", 5}, {"341", "09", 6},
        {"341", "14", 2}, {"237", "02", 0}, {"237", "03", 1}, {"237", "06", 5}, {"237", "15", 5},
        {"237", "09", 6}, {"237", "28", 10},
    };
    for (const auto& e : expected) {
        // The presence check must come first: a missing code makes value() return 0, which would
        // silently pass the expectations whose kind is 0, such as 341/02.
        ASSERT_TRUE(occurrences.value(e.bank).contains(e.code)) << e.bank << " " << e.code;
        EXPECT_EQ(occurrences.value(e.bank).value(e.code), e.kind) << e.bank << " " << e.code;
    }
    // These five banks need Bancopar rows even when they have no occurrence rows.
    for (const char* bank : {"001", "104", "237", "341", "745"})
        EXPECT_TRUE(slipBanks.contains(bank)) << bank;
}

}  // namespace
