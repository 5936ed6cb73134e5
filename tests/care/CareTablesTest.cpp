// Declarations of the medical-care tables: every key and index names declared fields, codes have one type,
// and every table the care forms work with is declared under the name it is written with.
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include "TableChecks.h"

#include "care/regras/CareTables.h"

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

TEST(CareTables, DeclarationsAreConsistent) {
    const QList<TableDef> tables = care::tables();
    QStringList problems = declarationProblems(tables);
    for (const db::SeedRow& row : care::firstRows()) {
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

TEST(CareTables, EveryTableOfTheCareIsDeclaredAsItsDataModelSpellsIt) {
    const QList<TableDef> tables = care::tables();
    // Names as the tables' own descriptions spell them.
    const QStringList dataModelNames = {
        "ExameCli", "EXAMEASO", "ExClinAd", "EXAMECID", "RISCOASO", "OBSEXAMC", "RECEITUA",
        "FCLINICA", "Antecede", "Anamnese", "FCLIObs",  "AnamnOto", "OtorrObs", "FuncAudi",
        "AudioObs", "CAT",      "CATAD",    "CATAtMed", "Absentei", "AbsentAd", "AbsenCID",
        "CIDCNAE",  "CIDINTER", "cf_",      "ra_",
    };
    for (const QString& name : dataModelNames)
        EXPECT_NE(findExact(tables, name), nullptr) << name.toStdString();
    EXPECT_EQ(tables.size(), dataModelNames.size()) << "a table beyond the list was declared";

    // Other spellings the statements and neighbouring forms use; the engine matches names in any case.
    const QStringList statementNames = {"ExameAso", "Exameaso", "FClinica", "Cat", "EXAMECLI", "ABSENTEI"};
    for (const QString& name : statementNames)
        EXPECT_NE(findAnyCase(tables, name), nullptr) << name.toStdString();
}

// Fields that billing, the release, the convocation and the prints read or write, per table.
struct FieldCase {
    const char* table;
    const char* field;
    FieldType type;
    int size;  // width of texts, decimals of money, 0 otherwise
};

class CareField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CareField, HasTheTypeItsUsersRelyOn) {
    const FieldCase c = GetParam();
    const QList<TableDef> tables = care::tables();
    const TableDef* t = findExact(tables, c.table);
    ASSERT_NE(t, nullptr) << c.table;
    const db::FieldDef* f = t->field(c.field);
    ASSERT_NE(f, nullptr) << c.table << "." << c.field;
    EXPECT_EQ(f->type, c.type) << c.table << "." << c.field;
    if (c.type == FieldType::Text || c.type == FieldType::Money) {
        EXPECT_EQ(f->size, c.size) << c.table << "." << c.field;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Users, CareField,
    ::testing::Values(
        // codes declared small in some tables are integers everywhere
        FieldCase{"ExameCli", "CodMedExam", FieldType::Integer, 0},
        FieldCase{"RISCOASO", "CodRisco", FieldType::Integer, 0},
        FieldCase{"RISCOASO", "CodAgRisco", FieldType::Integer, 0},
        FieldCase{"FuncAudi", "CodAudiomentro", FieldType::Integer, 0},
        FieldCase{"CATAD", "CodEspecificAcidente", FieldType::Integer, 0},
        // codes that are texts stay texts of their width
        FieldCase{"CATAD", "CodParteCorpo", FieldType::Text, 9},
        FieldCase{"CATAtMed", "CodNaturezaLesao", FieldType::Text, 9},
        FieldCase{"CAT", "CodCBO", FieldType::Text, 6},
        // billing of performed exams
        FieldCase{"EXAMEASO", "VlrExame", FieldType::Money, 2},
        FieldCase{"EXAMEASO", "ExCoberto", FieldType::Text, 1},
        FieldCase{"EXAMEASO", "DtaExame", FieldType::Date, 0},
        FieldCase{"EXAMEASO", "Validade", FieldType::SmallInt, 0},
        FieldCase{"CATAD", "Remuneracao", FieldType::Money, 2},
        // release, physical exam and the numbered question boxes
        FieldCase{"ExameCli", "DtaAtestado", FieldType::Date, 0},
        FieldCase{"ExameCli", "Exam30", FieldType::Text, 1},
        FieldCase{"ExameCli", "Peso", FieldType::Float, 0},
        FieldCase{"ExClinAd", "DtaAlt", FieldType::DateTime, 0},
        FieldCase{"ExClinAd", "UsoEPI", FieldType::Text, 30},
        FieldCase{"Antecede", "Fam08P8", FieldType::Text, 1},
        FieldCase{"Antecede", "Ocup12", FieldType::Text, 1},
        FieldCase{"Anamnese", "Anam52", FieldType::Text, 1},
        FieldCase{"OtorrObs", "Otor16", FieldType::Memo, 0},
        FieldCase{"FuncAudi", "OEVO4k", FieldType::Float, 0},
        FieldCase{"FuncAudi", "Repouso", FieldType::Text, 2},
        FieldCase{"AudioObs", "ODMascaramento", FieldType::Text, 30},
        // times of day and the convocation and annual-report work tables
        FieldCase{"Absentei", "HoraSaida", FieldType::Time, 0},
        FieldCase{"CAT", "HoraAcidente", FieldType::Time, 0},
        FieldCase{"cf_", "DtaConvoca", FieldType::Date, 0},
        FieldCase{"ra_", "CodSeq", FieldType::AutoInc, 0}));

TEST(CareTables, NumberedBoxesHaveNoGaps) {
    // The physical exam has findings 01-10 and 21-30 and nothing between; the record pages are complete runs.
    const QList<TableDef> tables = care::tables();
    struct Run {
        const char* table;
        const char* prefix;
        int first, last;
        bool present;
    };
    const Run runs[] = {
        {"ExameCli", "Exam", 1, 10, true},   {"ExameCli", "Exam", 11, 20, false},
        {"ExameCli", "Exam", 21, 30, true},  {"Antecede", "Fam", 1, 8, true},
        {"Antecede", "Ocup", 1, 12, true},   {"Anamnese", "Anam", 1, 52, true},
        {"AnamnOto", "Otor", 1, 16, true},   {"OtorrObs", "Otor", 11, 16, true},
        {"OtorrObs", "Otor", 1, 10, false},
    };
    for (const Run& r : runs) {
        const TableDef* t = findExact(tables, r.table);
        ASSERT_NE(t, nullptr) << r.table;
        for (int n = r.first; n <= r.last; ++n) {
            const QString name = QString(r.prefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            EXPECT_EQ(t->field(name) != nullptr, r.present) << r.table << "." << name.toStdString();
        }
    }
}

}  // namespace
