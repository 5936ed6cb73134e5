// Workplaces an earlier version stored under their provisional (negative) code, as its date dialog left them: the
// folder's next start gives each its number with every row that names it (planning, responsibles, notes, an
// employee's occupation, sub-location and exposure, an attendance), company by company; a workplace whose code a
// running workstation still holds is left to that workstation's form and numbered at a later start.
#include <gtest/gtest.h>

#include <memory>

#include "../common/PrincFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "programa/ProgramSchema.h"
#include "registers/regras/NumeracaoPosto.h"

namespace {

const int Provisorio = -100000001;
const int Segurado = -200000001;

class NumeracaoPosto : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        auto& b = sessao->Banco();
        b.exec("UPDATE NroSeq SET Codigo = 5 WHERE Campo = 'CodPosto'");
        for (const auto& [cli, nome] : {std::pair{7, "BETA"}, {8, "GAMA"}})
            b.insertRow("CLIENTES", {"CodCli", "Nome", "Status"}, {cli, nome, "0"});
        // Company 7's FILIAL and company 8's OBRA carry the same provisional code; 8's ALMOXARIFADO another one.
        for (const auto& [cli, posto, nome] :
             {std::tuple{7, Provisorio, "FILIAL"}, {8, Provisorio, "OBRA"}, {8, Segurado, "ALMOXARIFADO"}})
            b.insertRow("PostoTra", {"CodCli", "CodPosto", "Nome", "PlanejOcup", "DtaVisPCMSO", "DtaPCMSO"},
                        {cli, posto, nome, "2", QDate(2026, 1, 10), QDate(2026, 1, 20)});
        b.insertRow("PostoTra", {"CodCli", "CodPosto", "Nome"}, {7, 3, "SEDE"});
        // What was written about FILIAL under its code.
        b.insertRow("PostoObs", {"CodCli", "CodPosto", "Obs"}, {7, Provisorio, "PORTARIA 2"});
        b.insertRow("PosEngRe", {"CodCli", "CodPosto", "CodFor", "CodEngenh", "DtaInicio"},
                    {7, Provisorio, 3, 4, QDate(2026, 1, 10)});
        b.insertRow("SETORTRA", {"CodCli", "CodPosto", "CodSetor", "Status"}, {7, Provisorio, 7, "0"});
        b.insertRow("FUNCAOST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "Status"}, {7, Provisorio, 7, 9, "0"});
        b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio"},
                    {7, Provisorio, 7, 9, 1, 1, QDate(2026, 1, 20)});
        b.insertRow("PlanPPRA", {"CodCli", "CodPosto", "DtaPPRA", "DtaPCMSO", "PlanejOcup"},
                    {7, Provisorio, QDate(2025, 1, 5), QDate(2025, 1, 10), "2"});
        b.insertRow("FuncSTFC", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio"},
                    {7, 100, Provisorio, 7, 9, QDate(2026, 2, 1)});
        b.insertRow("FuncPos", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub",
                                "CodSetorSub", "CodFuncaoSub", "DtaInicioSub"},
                    {7, 101, 0, 7, 9, QDate(2025, 1, 1), Provisorio, 7, 9, QDate(2026, 2, 1)});
        b.insertRow("HFUNSTFC", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodRisco",
                                 "CodAgRisco", "DtaInicioAg"},
                    {7, 100, Provisorio, 7, 9, QDate(2026, 2, 1), 1, 1, QDate(2026, 2, 1)});
        b.insertRow("ExameCli", {"CodCli", "CodFunc", "CodAtend", "CodPosto"}, {7, 100, 900, Provisorio});
        b.insertRow("ExClinAd", {"CodAtend", "CodPostoSub", "CodPostoFin"}, {900, Provisorio, Provisorio});
        // Company 8's OBRA has its own agent; its attendance names a sub-location of the same code elsewhere.
        b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco"},
                    {8, Provisorio, 1, 1, 1, 1});
        b.insertRow("ExameCli", {"CodCli", "CodFunc", "CodAtend", "CodPosto"}, {8, 200, 901, 0});
        b.insertRow("ExClinAd", {"CodAtend", "CodPostoSub"}, {901, Provisorio});
        outra = db::Database::open({temp.data(), &esquema, "outra@estacao"});
    }
    void TearDown() override {
        PrincFixture::TearDown();
        outra.reset();
    }
    // A start of the program on the folder: its own session, the mend, closed again.
    QList<registers::PostoNumerado> inicia() {
        const auto inicio = db::Database::open({temp.data(), &esquema, "inicio@estacao"});
        return registers::NumeraPostosProvisorios(*inicio);
    }
    int conta(const QString& sql) { return outra->select("SELECT count(*) FROM " + sql).rows.first().first().toInt(); }
    int contador() { return outra->select("SELECT Codigo FROM NroSeq WHERE Campo = 'CodPosto'").rows.first().first().toInt(); }

    const db::Schema esquema = programa::ProgramSchema();
    std::unique_ptr<db::Database> outra;
};

// Every table that names a workplace reaches its company (its own code or its attendance's): the mend and the
// first save can move its rows with the workplace's.
TEST(ColunasDePosto, EveryTableNamingAWorkplaceReachesItsCompany) {
    const db::Schema schema = programa::ProgramSchema();
    const QList<registers::ColunaPosto> colunas = registers::ColunasDePosto(schema);
    for (const db::TableDef& t : schema.tables()) {
        if (t.isWorkTable())
            continue;
        for (const db::FieldDef& f : t.fields()) {
            if (!f.name.startsWith("CodPosto", Qt::CaseInsensitive))
                continue;
            bool listada = false;
            for (const registers::ColunaPosto& c : colunas)
                listada = listada || (c.tabela == t.name() && c.campo == f.name);
            EXPECT_TRUE(listada) << t.name().toStdString() << "." << f.name.toStdString()
                                 << " names a workplace but reaches no company";
        }
    }
}

TEST_F(NumeracaoPosto, AStartNumbersEveryWorkplaceLeftUnderItsProvisionalCode) {
    // ALMOXARIFADO's form is open on another workstation: its code is held.
    const auto aberta = db::Database::open({temp.data(), &esquema, "aberta@estacao"});
    aberta->lockRow("CLIENTES", Segurado);

    const QList<registers::PostoNumerado> numerados = inicia();
    ASSERT_EQ(numerados.size(), 2);
    EXPECT_EQ(numerados.at(0).codCli, 7);
    EXPECT_EQ(numerados.at(0).numero, 6);
    EXPECT_EQ(numerados.at(0).nome, "FILIAL");
    EXPECT_EQ(numerados.at(1).codCli, 8);
    EXPECT_EQ(numerados.at(1).numero, 7);
    EXPECT_EQ(contador(), 7);

    // FILIAL as 6 with everything written about it; OBRA as 7 with its own; SEDE and the other attendance as they were.
    EXPECT_EQ(conta("PostoTra WHERE CodCli = 7 AND CodPosto = 6 AND Nome = 'FILIAL' AND DtaPCMSO = '2026-01-20'"), 1);
    EXPECT_EQ(conta("PostoTra WHERE CodCli = 8 AND CodPosto = 7 AND Nome = 'OBRA'"), 1);
    EXPECT_EQ(conta("PostoTra WHERE CodCli = 7 AND CodPosto = 3 AND Nome = 'SEDE'"), 1);
    for (const char* t : {"PostoObs", "PosEngRe", "SETORTRA", "FUNCAOST", "AGRISCOP", "PlanPPRA", "FuncSTFC", "HFUNSTFC",
                          "ExameCli"})
        EXPECT_EQ(conta(QStringLiteral("%1 WHERE CodCli = 7 AND CodPosto = 6").arg(QString::fromLatin1(t))), 1) << t;
    EXPECT_EQ(conta("FuncPos WHERE CodCli = 7 AND CodPosto = 0 AND CodPostoSub = 6"), 1);
    EXPECT_EQ(conta("ExClinAd WHERE CodAtend = 900 AND CodPostoSub = 6 AND CodPostoFin = 6"), 1);
    EXPECT_EQ(conta("AGRISCOP WHERE CodCli = 8 AND CodPosto = 7"), 1);
    EXPECT_EQ(conta("ExClinAd WHERE CodAtend = 901 AND CodPostoSub = 7"), 1);
    // Nothing left under the code no list shows, but the workplace still held and its rows.
    EXPECT_EQ(conta(QStringLiteral("PostoTra WHERE CodPosto < 0")), 1);
    EXPECT_EQ(conta(QStringLiteral("PostoTra WHERE CodCli = 8 AND CodPosto = %1 AND Nome = 'ALMOXARIFADO'").arg(Segurado)), 1);
    for (const char* t : {"PostoObs", "PosEngRe", "SETORTRA", "FUNCAOST", "AGRISCOP", "PlanPPRA", "FuncSTFC", "HFUNSTFC",
                          "ExameCli"})
        EXPECT_EQ(conta(QStringLiteral("%1 WHERE CodPosto < 0").arg(QString::fromLatin1(t))), 0) << t;
    EXPECT_EQ(conta("FuncPos WHERE CodPostoSub < 0"), 0);
    EXPECT_EQ(conta("ExClinAd WHERE CodPostoSub < 0 OR CodPostoFin < 0"), 0);
    EXPECT_EQ(conta("_tx"), 0);
    EXPECT_EQ(conta("_journal"), 0);
    EXPECT_EQ(conta(QStringLiteral("_locks WHERE rid <> %1").arg(Segurado)), 0);

    // Nothing more to do while it is held; once that workstation is gone, the next start numbers it.
    EXPECT_TRUE(inicia().isEmpty());
    EXPECT_EQ(contador(), 7);
    aberta->releaseRow("CLIENTES", Segurado);
    const QList<registers::PostoNumerado> depois = inicia();
    ASSERT_EQ(depois.size(), 1);
    EXPECT_EQ(depois.first().numero, 8);
    EXPECT_EQ(conta("PostoTra WHERE CodCli = 8 AND CodPosto = 8 AND Nome = 'ALMOXARIFADO'"), 1);
    EXPECT_EQ(conta("PostoTra WHERE CodPosto < 0"), 0);
    EXPECT_TRUE(inicia().isEmpty());
    EXPECT_EQ(contador(), 8);
}

// A number the counter gives that a workplace already has (a workplace imported with its own code) is passed
// over.
TEST_F(NumeracaoPosto, ANumberAWorkplaceAlreadyHasIsPassedOver) {
    sessao->Banco().exec("DELETE FROM PostoTra WHERE CodPosto = ?", {Segurado});
    sessao->Banco().insertRow("PostoTra", {"CodCli", "CodPosto", "Nome"}, {7, 6, "IMPORTADO"});
    const QList<registers::PostoNumerado> numerados = inicia();
    ASSERT_EQ(numerados.size(), 2);
    EXPECT_EQ(numerados.at(0).numero, 7);
    EXPECT_EQ(conta("PostoTra WHERE CodCli = 7 AND CodPosto = 7 AND Nome = 'FILIAL'"), 1);
    EXPECT_EQ(conta("PostoTra WHERE CodCli = 7 AND CodPosto = 6 AND Nome = 'IMPORTADO'"), 1);
    EXPECT_EQ(conta("AGRISCOP WHERE CodCli = 7 AND CodPosto = 7"), 1);
    EXPECT_EQ(conta("PostoTra WHERE CodPosto < 0"), 0);
}

}  // namespace
