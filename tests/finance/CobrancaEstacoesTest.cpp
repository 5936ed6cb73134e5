// Two workstations billing the same month: each generates before either accepts. The first acceptance bills
// the month; the second, whether it comes after the first one's commit or while the first is still writing,
// bills nothing and writes nothing.
#include "CobrancaFixture.h"

#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/ui/Abort.h"

namespace {

using namespace construtores;
using common::u;

class CobrancaEstacoes : public CobrancaFixture {
protected:
    // A second workstation on the same data folder: a session of its own, the same user.
    void SetUp() override {
        CobrancaFixture::SetUp();
        c = cria({{"Nome", "PADARIA ALFA"}});
        d = cria({{"Nome", "OFICINA BETA"}});
        insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", 11}, {"Qtde", 1}, {"VlrUnitario", 5.0},
                          {"Calcula", "0"}, {"TipoCobrAd", "1"}, {"QtdeParcelas", 3}, {"QtdeFatura", 0}});
        outra = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        outra->TbUsuarioConect.Open();
        ASSERT_TRUE(outra->TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")}));
        tabelasOutra = std::make_unique<finance::TabelasCobranca>(*outra);
    }
    void TearDown() override {
        tabelasOutra.reset();
        if (outra && !::testing::Test::HasFatalFailure()) {
            EXPECT_TRUE(SessaoLimpa(*outra));
        }
        outra.reset();
        CobrancaFixture::TearDown();
    }
    // March generated on the other workstation.
    void geraOutra() {
        finance::OpcoesCobranca o;
        o.CodCtaInt = 1;
        o.Mes = 3;
        o.Ano = 2026;
        tabelasOutra->Cria();
        tabelasOutra->Abre();
        finance::GeracaoCobranca g(*outra, outra->DBConecDBVesk2, o);
        ASSERT_EQ(g.Seleciona(), 2);
        ASSERT_EQ(g.Gera(tabelasOutra->TbCobr, tabelasOutra->TbItCobr).documentos, 2);
    }
    void aceitaOutra() {
        finance::AceitaCobranca(*outra, tabelasOutra->TbCobr, tabelasOutra->TbItCobr, tabelasOutra->TbCobrObs, {3, 2026, 1});
    }
    // Nothing of the other workstation's acceptance is written: the receivables, the charge and its documents
    // are the first acceptance's alone.
    void nadaDaOutra(const char* quando) {
        EXPECT_EQ(linhas("CTAREC"), 2) << quando;
        EXPECT_EQ(linhas("CtaRecMv"), 3) << quando;
        EXPECT_EQ(valor("QtdeFatura FROM CobrAd").toInt(), 1) << quando << ": the charge counted once";
        db::Table& docs = tabelasOutra->TbCobr;
        for (docs.First(); !docs.Eof(); docs.Next())
            EXPECT_TRUE(docs["CodDoctoIntF"].IsNull()) << quando;
        EXPECT_FALSE(outra->DBConecDBVesk2.InTransaction()) << quando;
    }

    int c = 0, d = 0;
    std::unique_ptr<common::Sessao> outra;
    std::unique_ptr<finance::TabelasCobranca> tabelasOutra;
};

TEST_F(CobrancaEstacoes, TheSecondAcceptanceOfAMonthIsRefusedWhole) {
    gera();
    geraOutra();
    aceita();
    ASSERT_EQ(linhas("CTAREC"), 2);
    messages.expectInfo(u("SUPER, operação abortada. A empresa PADARIA ALFA já foi cobrada neste mês."));
    EXPECT_THROW(aceitaOutra(), ui::Abort);
    nadaDaOutra("after the first one's commit");
}

// The first workstation's acceptance is still open (here inside a unit the test holds, as an owner form
// would) when the second accepts: the second meets the company the first holds and writes nothing; once the
// first is committed the second finds the month billed.
TEST_F(CobrancaEstacoes, AnAcceptanceWhileAnotherIsWritingMeetsItsCompanyAndThenItsMonth) {
    gera();
    geraOutra();
    db::Connection& conexao = sessao->DBConecDBVesk2;
    conexao.StartTransaction();
    sessao->AbreUnidade(conexao);
    aceita();
    ASSERT_TRUE(conexao.InTransaction()) << "the first acceptance is its owner's to commit";
    try {
        aceitaOutra();
        ADD_FAILURE() << "accepted beside an acceptance still writing";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.kind(), db::EngineError::Kind::RecordLocked) << e.what();
    }
    nadaDaOutra("while the first one writes");
    conexao.Commit();
    sessao->FechaUnidade(conexao);
    messages.expectInfo(u("SUPER, operação abortada. A empresa PADARIA ALFA já foi cobrada neste mês."));
    EXPECT_THROW(aceitaOutra(), ui::Abort);
    nadaDaOutra("after the first one's commit");
}

// A company billed for the month on one workstation (here alone, by code) is found by the other's acceptance
// of every company, which bills neither.
TEST_F(CobrancaEstacoes, ACompanyBilledAloneElsewhereRefusesTheWholeRun) {
    finance::OpcoesCobranca o;
    o.CodEmpresa = d;
    gera(3, 2026, o);
    geraOutra();
    aceita();
    ASSERT_EQ(linhas("CTAREC"), 1);
    messages.expectInfo(u("SUPER, operação abortada. A empresa OFICINA BETA já foi cobrada neste mês."));
    EXPECT_THROW(aceitaOutra(), ui::Abort);
    EXPECT_EQ(linhas("CTAREC"), 1);
    EXPECT_EQ(valor("QtdeFatura FROM CobrAd").toInt(), 0);
}

}  // namespace
