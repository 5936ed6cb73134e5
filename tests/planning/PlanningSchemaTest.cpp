// A fresh data folder made from the planning declarations: the tables are there and a measure is refused twice
// for one owner.
#include <QStringList>

#include <gtest/gtest.h>

#include <QDate>

#include "TempFolders.h"
#include "planning/regras/PlanningTables.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Schema.h"
#include "programa/ProgramSchema.h"

namespace {

class PlanningSchema : public ::testing::Test {
protected:
    void SetUp() override {
        schema.setVersion(programa::VersaoEsquema);
        schema.add(planning::tables());
        schema.addRows(planning::firstRows());
        db::Database::Options options;
        options.folder = folders.data();
        options.schema = &schema;
        database = db::Database::open(options);
    }

    TempFolders folders;
    db::Schema schema;
    std::unique_ptr<db::Database> database;
};

TEST_F(PlanningSchema, FreshFolderHoldsEveryTableButTheWorkTables) {
    for (const db::TableDef& t : schema.tables())
        EXPECT_EQ(database->tableExists(t.name()), !t.isWorkTable()) << t.name().toStdString();
}

TEST_F(PlanningSchema, MeasureOfTheCompanyIsRefusedTwiceForOneOwner) {
    // A company action leaves sector to agent blank: blank key parts still make one owner.
    const QStringList fields = {"CodCli", "CodPosto", "CodAcoesMet", "TipoAcoesMet", "Cronograma"};
    const QVariantList values = {7, 0, 12, "4", "0"};
    database->insertRow("CLIACMET", fields, values);
    try {
        database->insertRow("CLIACMET", fields, values);
        FAIL() << "a second company action with the same code was stored";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.kind(), db::EngineError::Kind::KeyViolation) << e.message().toStdString();
    }
    // The same measure at the sector level of the same company is another owner.
    EXPECT_NO_THROW(database->insertRow("CLIACMET", {"CodCli", "CodPosto", "CodSetor", "CodAcoesMet", "TipoAcoesMet"},
                                        {7, 0, 3, 12, "3"}));
}

TEST_F(PlanningSchema, ScheduleTableMadeAtRunTimeHoldsAMeasureOncePerMonth) {
    database->createTable(schema.table("gr_")->renamed("gr_7"));
    const QStringList fields = {"Mes", "CodAcoesMet", "Concluido"};
    database->insertRow("gr_7", fields, {3, 12, "1"});
    database->insertRow("gr_7", fields, {4, 12, "0"});
    try {
        database->insertRow("gr_7", fields, {3, 12, "0"});
        FAIL() << "a measure was scheduled twice in one month";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.kind(), db::EngineError::Kind::KeyViolation) << e.message().toStdString();
    }
}

}  // namespace
