// A fresh data folder made from the medical-care declarations: the tables are there, the statements of the
// care forms find their columns, and the work tables made at run time keep their keys.
#include <QStringList>

#include <optional>

#include <gtest/gtest.h>

#include "TempFolders.h"
#include "care/regras/CareTables.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Schema.h"
#include "programa/ProgramSchema.h"

namespace {

class CareSchema : public ::testing::Test {
protected:
    void SetUp() override {
        schema.setVersion(programa::VersaoEsquema);
        schema.add(care::tables());
        schema.addRows(care::firstRows());
        db::Database::Options options;
        options.folder = folders.data();
        options.schema = &schema;
        database = db::Database::open(options);
    }

    // The kind of the engine's refusal, or nothing when the row was stored.
    std::optional<db::EngineError::Kind> insertFailure(const QString& table, const QStringList& fields,
                                                       const QVariantList& values) {
        try {
            database->insertRow(table, fields, values);
        } catch (const db::EngineError& e) {
            return e.kind();
        }
        return std::nullopt;
    }

    TempFolders folders;
    db::Schema schema;
    std::unique_ptr<db::Database> database;
};

TEST_F(CareSchema, FreshFolderHoldsEveryTableButTheWorkTables) {
    for (const db::TableDef& t : schema.tables())
        EXPECT_EQ(database->tableExists(t.name()), !t.isWorkTable()) << t.name().toStdString();
}

TEST_F(CareSchema, StatementsOfTheCareFormsFindTheirColumns) {
    // Deleting an unreleased attendance, its audiometry, a CAT and an absence with their details.
    const QStringList byAttendance = {"ExClinAd", "OBSEXAMC", "RECEITUA", "RISCOASO", "EXAMEASO",
                                      "FuncAudi", "AudioObs", "FCLINICA", "EXAMECID"};
    for (const QString& t : byAttendance)
        EXPECT_NO_THROW(database->exec("delete from " + t + " where CodAtend = ?", {1})) << t.toStdString();
    for (const QString& t : QStringList{"Antecede", "Anamnese", "FCLIObs", "AnamnOto", "OtorrObs"})
        EXPECT_NO_THROW(database->exec("delete from " + t + " where CodFClinica = ?", {1})) << t.toStdString();
    for (const QString& t : QStringList{"CATAD", "CATAtMed"})
        EXPECT_NO_THROW(database->exec("delete from " + t + " where CodCATInt = ?", {1})) << t.toStdString();
    for (const QString& t : QStringList{"AbsentAd", "AbsenCID"})
        EXPECT_NO_THROW(database->exec("delete from " + t + " where CodAbsenteismo = ?", {1})) << t.toStdString();

    // Performed exams of the annual report, through the attendance's sector.
    database->insertRow("ExameCli", {"CodCli", "CodFunc", "CodAtend", "CodSetor", "TipoExVovezedezir"},
                        {3, 4, 5, 6, "4"});
    database->insertRow("EXAMEASO", {"CodCli", "CodFunc", "CodAtend", "CodExame", "TipoExVovezedezir", "ResultExame"},
                        {3, 4, 5, 0, "4", "A"});
    const db::ResultSet performed = database->select(
        "select ExameCli.CodSetor,Exameaso.TipoExVovezedezir,Exameaso.CodExame,Exameaso.ResultExame,'0' as Origem "
        "from Exameaso inner join ExameCli on ExameAso.CodAtend = ExameCli.CodAtend where Exameaso.CodCli = ?",
        {3});
    ASSERT_EQ(performed.rows.size(), 1);
    EXPECT_EQ(performed.rows.first().at(0).toInt(), 6);

    // The NTEP ranges compare CID-10 categories as text: CAT1 <= category <= CAT2.
    database->insertRow("CIDCNAE", {"CNAE", "CAT1", "CAT2"}, {"4711", "M40", "M54"});
    const QString ntep = "SELECT CAT1,CAT2 FROM CIDCNAE WHERE CNAE = ? AND (CAT2 >= ? AND CAT1 <= ?)";
    EXPECT_EQ(database->select(ntep, {"4711", "M51", "M51"}).rows.size(), 1);
    EXPECT_EQ(database->select(ntep, {"4711", "M60", "M60"}).rows.size(), 0);
}

TEST_F(CareSchema, WorkTablesMadeAtRunTimeKeepTheirKeys) {
    // The convocation holds one row per employee and exam.
    database->createTable(schema.table("cf_")->renamed("cf_7"));
    const QStringList convocation = {"CodFunc", "CodExame", "CodCli", "Tipo"};
    database->insertRow("cf_7", convocation, {10, 0, 3, "1"});
    EXPECT_EQ(insertFailure("cf_7", convocation, {10, 0, 3, "1"}), db::EngineError::Kind::KeyViolation);
    EXPECT_EQ(insertFailure("cf_7", convocation, {10, 1, 3, "1"}), std::nullopt);

    // The annual report keeps repeated results apart by its sequence.
    database->createTable(schema.table("ra_")->renamed("ra_7"));
    const QStringList line = {"CodSetor", "TipoExVovezedezir", "CodExame", "ResultExame", "Origem"};
    database->insertRow("ra_7", line, {6, "4", 0, "A", "0"});
    database->insertRow("ra_7", line, {6, "4", 0, "A", "0"});
    EXPECT_EQ(database->select("select count(*) from ra_7").rows.first().first().toInt(), 2);
}

}  // namespace
