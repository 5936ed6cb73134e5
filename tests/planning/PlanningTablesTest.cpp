// Declarations of the planning tables: every key and index names declared fields, codes have one type,
// and every table the planning works with is declared under the name it is written with.
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include "TableChecks.h"

#include "planning/regras/PlanningTables.h"

namespace {

using db::FieldType;
using db::TableDef;

using tablechecks::declarationProblems;

const TableDef* findExact(const QList<TableDef>& tables, const QString& name) {
    for (const TableDef& t : tables)
        if (t.name() == name)
            return &t;
    return nullptr;
}

const TableDef* findAnyCase(const QList<TableDef>& tables, const QString& name) {
    for (const TableDef& t : tables)
        if (t.name().compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

TEST(PlanningTables, DeclarationsAreConsistent) {
    const QList<TableDef> tables = planning::tables();
    QStringList problems = declarationProblems(tables);
    for (const db::SeedRow& row : planning::firstRows()) {
        const TableDef* t = findAnyCase(tables, row.table);
        if (!t || t->isWorkTable()) {
            problems << "first row of " + row.table + ": no such table made at start";
            continue;
        }
        for (const auto& value : row.values)
            if (!t->field(value.first))
                problems << "first row of " + row.table + ": no field " + value.first;
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

TEST(PlanningTables, EveryTableOfThePlanningIsDeclaredAsItsDataModelSpellsIt) {
    const QList<TableDef> tables = planning::tables();
    // Names as the tables' own descriptions spell them.
    const QStringList dataModelNames = {
        "AGRISCOS", "AgRFontG", "AgRMeioP", "AGRVIAPE", "AgRisCID", "AGRMEDCO", "EXAMAGRI",
        "SETORTRA", "STObs",    "SetorTNo", "FUNCAOST", "FuncaoNo", "STFCObs",  "LtcaSTFC",
        "TRISCOP",  "AGRISCOP", "CLIFONTG", "CLIMEIOP", "CLIVIAPE", "EPIAG",    "AgConclu",
        "PEREXAMP", "CLIACMET", "CliAcObs", "SETORES",  "SetorObs", "SetorSet", "SetorRi",
        "FuncoSet", "SETMEDCO", "FUNMEDCO", "gr_",
    };
    for (const QString& name : dataModelNames)
        EXPECT_NE(findExact(tables, name), nullptr) << name.toStdString();
    EXPECT_EQ(tables.size(), dataModelNames.size()) << "a table beyond the list was declared";

    // Other spellings the statements use for the same tables; the engine matches names in any case.
    const QStringList statementNames = {"AgRiscoP", "TRiscoP", "FuncaoST", "SetorTra", "CLIACOBS",
                                        "EPIAg",    "STOBS",   "STFCOBS",  "ExamAgRi", "AgRiscos"};
    for (const QString& name : statementNames)
        EXPECT_NE(findAnyCase(tables, name), nullptr) << name.toStdString();
}

// Fields that the copies, cascades and dialogs write by statement, per table: a missing or mistyped one would
// only show up as an engine error in the middle of a planning copy.
struct FieldCase {
    const char* table;
    const char* field;
    FieldType type;
    int size;  // width of texts, 0 otherwise
};

class PlanningField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(PlanningField, HasTheTypeTheWritersUse) {
    const FieldCase c = GetParam();
    const QList<TableDef> tables = planning::tables();
    const TableDef* t = findExact(tables, c.table);
    ASSERT_NE(t, nullptr) << c.table;
    const db::FieldDef* f = t->field(c.field);
    ASSERT_NE(f, nullptr) << c.table << "." << c.field;
    EXPECT_EQ(f->type, c.type) << c.table << "." << c.field;
    if (c.type == FieldType::Text) {
        EXPECT_EQ(f->size, c.size) << c.table << "." << c.field;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, PlanningField,
    ::testing::Values(
        // codes declared small in some tables are integers everywhere
        FieldCase{"AGRISCOP", "CodAgRisco", FieldType::Integer, 0},
        FieldCase{"CliAcObs", "CodPosto", FieldType::Integer, 0},
        FieldCase{"FuncaoNo", "CodPosto", FieldType::Integer, 0},
        FieldCase{"CLIACMET", "CodAcoesMet", FieldType::Integer, 0},
        FieldCase{"PEREXAMP", "CodUsuario", FieldType::Integer, 0},
        // the function row of the SQL copies
        FieldCase{"FUNCAOST", "CodCBO", FieldType::Text, 6},
        FieldCase{"FUNCAOST", "QtdeFunc", FieldType::SmallInt, 0},
        FieldCase{"FUNCAOST", "AtividadePPRA", FieldType::Text, 1},
        FieldCase{"FUNCAOST", "TempoExposicao", FieldType::Text, 4},
        FieldCase{"STFCObs", "AtividadePPRA", FieldType::Memo, 0},
        FieldCase{"SETORTRA", "AnoPPRA", FieldType::Text, 4},
        // the agent start date moved by the planning dates, and the measured values
        FieldCase{"AGRISCOP", "DtaInicio", FieldType::Date, 0},
        FieldCase{"AGRISCOP", "Intensidade2", FieldType::Float, 0},
        FieldCase{"CLIACMET", "Prioridade", FieldType::Text, 2},
        FieldCase{"CLIACMET", "DtaExecucao", FieldType::Date, 0},
        FieldCase{"PEREXAMP", "DtaAlt", FieldType::DateTime, 0},
        FieldCase{"PEREXAMP", "RepLimSupTempFuncaoM", FieldType::SmallInt, 0},
        FieldCase{"EXAMAGRI", "RepAposAdmissao", FieldType::SmallInt, 0},
        FieldCase{"SetorSet", "AtividadePPRA", FieldType::Memo, 0},
        FieldCase{"gr_", "Mes", FieldType::SmallInt, 0}));

}  // namespace
