#include <QSet>

#include <gtest/gtest.h>

#include "TableChecks.h"
#include "common/CommonTables.h"
#include "common/RightsColumns.h"

namespace {

using namespace tablechecks;

TEST(CommonTables, DeclarationsAreWholeAndFirstRowsFitThem) {
    const auto tables = common::tables();
    EXPECT_NO_PROBLEMS(declarationProblems(tables));

    // The tables the shell's descriptions name, as they spell them.
    const QStringList named = {"NroSeq.db", "Usuarios.DB", "USUARIOS.DB", "Usuarios.db", "UsuPgto.DB",
                               "psystem.DB", "Parriemp.DB", "PAREXAOC.DB"};
    EXPECT_NO_PROBLEMS(missingTables(tables, named));

    EXPECT_NO_PROBLEMS(seedProblems(tables, common::firstRows()));
}

TEST(CommonTables, FreshDataFolderHasOneParameterRowARowPerRiskGradeAndEveryCounter) {
    const auto rows = common::firstRows();

    const auto parameters = rowsOf(rows, "psystem");
    ASSERT_EQ(parameters.size(), 1);
    EXPECT_EQ(valueOf(parameters[0], "CodPrestadora").toInt(), 1);
    EXPECT_EQ(valueOf(parameters[0], "NFe").toString(), "0");

    // One annual-report row per risk grade: the report refuses a company whose grade has none.
    QStringList graus;
    for (const auto& r : rowsOf(rows, "Parriemp")) {
        graus << valueOf(r, "GrauRisco").toString();
        EXPECT_EQ(valueOf(r, "QtdeMinFuncRelAnual").toInt(), 0);
    }
    EXPECT_EQ(graus, (QStringList{"1", "2", "3", "4"}));

    // Every counter a caller draws from, once each; a missing one stops that register's saves.
    const QStringList counters = {"CodAbsenteismo", "CodAgRisco", "CodAtend",    "CodCATInt", "CodChequeInt",
                                  "CodCli",         "CodDoctoInt", "CodEngenh",  "CodExame",  "CodFClinica",
                                  "CodFor",         "CodFunc",    "CodFuncao",   "CodNF",     "CodNFInt",
                                  "CodPosto",       "CodRecibo",  "CodRisco",    "CodSetor",  "CodUsuario"};
    QStringList seeded;
    for (const auto& r : rowsOf(rows, "NroSeq")) {
        seeded << valueOf(r, common::RecordCounterKeyField).toString();
        EXPECT_GE(valueOf(r, "Codigo").toInt(), 0);
    }
    seeded.sort();
    QStringList expected = counters;
    expected.sort();
    EXPECT_EQ(seeded, expected);

    // The counter key must hold the longest counter name.
    const auto tables = common::tables();  // kept: find() points into it
    const auto* nroSeq = find(tables, "NroSeq");
    ASSERT_TRUE(nroSeq);
    for (const auto& c : counters)
        EXPECT_LE(c.size(), nroSeq->field(common::RecordCounterKeyField)->size) << c.toStdString();
}

TEST(CommonTables, UsersHoldOneRightsColumnPerModuleAndAHashedPassword) {
    const auto tables = common::tables();  // kept: find() points into it
    const auto* users = find(tables, "Usuarios");
    ASSERT_TRUE(users);
    const auto& modules = common::rightsModules();
    EXPECT_EQ(modules.size(), 53);
    QSet<QString> columns;
    for (const auto& m : modules) {
        columns.insert(m.column);
        const db::FieldDef* f = users->field(m.column);
        ASSERT_TRUE(f) << m.column.toStdString();
        EXPECT_EQ(f->type, db::FieldType::Text);
        EXPECT_EQ(f->size, 1);
        EXPECT_FALSE(m.caption.isEmpty());
    }
    EXPECT_EQ(columns.size(), modules.size()) << "a rights column listed twice";

    // A salted slow hash in its text form needs 128 characters; a six-letter column would truncate it.
    ASSERT_TRUE(users->field("Senha"));
    EXPECT_GE(users->field("Senha")->size, 128);
}

}  // namespace
