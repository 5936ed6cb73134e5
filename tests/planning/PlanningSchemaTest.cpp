// A fresh data folder made from the planning declarations: the tables are there, the planning copies'
// statements find every column they name, and a measure is refused twice for one owner.
#include <QStringList>

#include <gtest/gtest.h>

#include <QDate>

#include "TempFolders.h"
#include "planning/regras/PlanningTables.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Schema.h"

namespace {

class PlanningSchema : public ::testing::Test {
protected:
    void SetUp() override {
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

// Column lists of the statements that copy and seed a planning, as those statements write them.
TEST_F(PlanningSchema, CopyStatementsFindTheirColumns) {
    const QStringList statements = {
        "insert into SetorTra (CodCli,CodPosto,CodSetor,Ordem,PPRA,AnoPPRA,ImprPCMSO,ImprObs,Convocacao,Status)",
        "insert into STObs (CodCli,CodPosto,CodSetor,ObsAmbiente,ObsMedica)",
        "insert into FuncaoST (CodCli,CodPosto,CodSetor,CodFuncao,CodSetorReg,CodFuncaoReg,CodCBO,PPRA,QtdeFunc,"
        "AtividadePPRA,TempoExposicao,ImprPCMSO,Convocacao,Status)",
        "insert into STFCObs (CodCli,CodPosto,CodSetor,CodFuncao,AtividadeCBO,AtividadePPRA)",
        "insert into TRiscoP (CodCli,CodPosto,CodSetor,CodFuncao,CodRisco,PPRA,ImprPCMSO,ASO,Status)",
        "insert into AgRiscoP (CodCli,CodPosto,CodSetor,CodFuncao,CodRisco,CodAgRisco,DtaInicio,Intensidade1,"
        "Intensidade2,CodTec,CodEquipamento,TipoMedicao,TipoExposicao,TempoExposicao,GrauRisco,EficazEPC,Nocivo,"
        "PPRA,ImprPCMSO,ASO,Status)",
        "insert into CLIFONTG (CodCli,CodPosto,CodSetor,CodFuncao,CodRisco,CodAgRisco,CodFontGera)",
        "insert into CLIMEIOP (CodCli,CodPosto,CodSetor,CodFuncao,CodRisco,CodAgRisco,CodMeioProp)",
        "insert into CLIVIAPE (CodCli,CodPosto,CodSetor,CodFuncao,CodRisco,CodAgRisco,CodViaPenet)",
        "insert into PEREXAMP (CodCli,CodPosto,CodSetor,CodFuncao,CodExame,TConvocacao,LimInfIdade,RepLimInfMeses,"
        "LimInterIdade,RepInterMeses,LimSupIdade,RepSupMeses,LimTempFuncao,RepLimInfTempFuncaoM,"
        "RepLimSupTempFuncaoM,RepAposAdmissao,Admissional,Demissional,MudFuncao,Periodico,RetTrabalho,ValidExD,"
        "TipoValidadeExD,PPP,ImprPCMSO,DtaCad)",
        "insert into CLIACMET (CodCli,CodPosto,CodSetor,CodFuncao,CodRisco,CodAgRisco,CodAcoesMet,TipoAcoesMet,"
        "Prioridade,CodAcoesEmp,Cronograma,DtaCad,CodUsuario)",
        "insert into CLIACOBS (CodCli,CodPosto,CodSetor,CodFuncao,CodRisco,CodAgRisco,CodAcoesMet,Obs)",
    };
    for (const QString& head : statements) {
        const int columns = head.count(',') + 1;
        QStringList marks;
        QVariantList values;
        const QString table = head.section(' ', 2, 2);
        const QStringList names = head.section('(', 1).chopped(1).split(',');
        for (int i = 0; i < columns; ++i) {
            marks << "?";
            // Key parts set (of their column's type), the rest empty.
            const db::FieldDef* f = database->table(table) ? database->table(table)->field(names.value(i)) : nullptr;
            const bool date = f && f->type == db::FieldType::Date;
            values << (i >= 7 ? QVariant() : date ? QVariant(QDate(2024, 1, i + 1)) : QVariant(i + 1));
        }
        EXPECT_NO_THROW(database->exec(head + "values(" + marks.join(',') + ")", values)) << head.toStdString();
    }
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
