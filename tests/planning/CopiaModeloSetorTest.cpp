// The sector assistant's copy of a template into the planning: a new sector of the company takes what the
// user kept included, a second run adds nothing, rows already planned stay as they are, a workplace's rows follow
// its ASO flag and the company's functions, and a failing write leaves nothing.
#include <QCheckBox>

#include <gtest/gtest.h>

#include "PlanejamentoFixture.h"
#include "PlanejamentoFontesCopia.h"
#include "RecusaEscrita.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "planning/UPlanejSTTra.h"
#include "planning/UPlanejSetor.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCheckBox.h"
#include "programa/ProgramSchema.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmPlanejSetor;

class CopiaModeloSetor : public PlanejamentoFixture {
protected:
    void SetUp() override {
        PlanejamentoFixture::SetUp();
        PreencheModeloSolda(sessao->Banco());
    }
    // "&Novo" on the sectors page choosing the template's sector; `assistente` runs on the assistant.
    void novoSetor(TFrmPlanejPCMSO& w, int posto, const std::function<void(TFrmPlanejSetor&)>& noAssistente, bool dialogo = true,
                   bool navega = true) {
        if (navega)
            vaiSetores(w, posto);
        modal.expect("FrmSearch", [this](ui::Form& s) {
            EXPECT_TRUE(sessao->Catalogos().TbSetores.Locate("CodSetor", {SetorModelo}));
            s.SetModalResult(ui::Form::mrOk);
        });
        modal.expect("FrmPlanejSetor", [&](ui::Form& f) { noAssistente(static_cast<TFrmPlanejSetor&>(f)); });
        if (dialogo)
            modal.expect("FrmPlanejSTTra", [](ui::Form& f) { ui::press(static_cast<planning::TFrmPlanejSTTra&>(f).BtnOk); });
        ui::press(w.BtnNovo[TFrmPlanejPCMSO::PgSetores]);
    }
    int rastro(int posto) { return linhasPlanejamento(posto, SetorModelo) + conta("CLIACMET", "TipoAcoesMet = '4'") + conta("CliCobEx"); }
};

// Company: every template row comes over with its values; the first agent proposing an exam gives its period;
// risk 6 gives its function's clinical exam 24 months; the sector's measure names the company action, created.
TEST_F(CopiaModeloSetor, ANewSectorOfTheCompanyTakesItsTemplate) {
    assistente([&](TFrmPlanejPCMSO& w) {
        novoSetor(w, 0, [&](TFrmPlanejSetor& a) { ui::press(a.BtnOk); });
        EXPECT_EQ(w.Contexto().RetornoAssistSetor, 2);
        ui::press(w.BtnSalvaContinua);
        cancela(w, false);
    });
    const QString chave = "CodCli = 1 AND CodPosto = 0 AND CodSetor = 3";
    EXPECT_EQ(linhas("SELECT CodFuncao, CodSetorReg, CodCBO, PPRA, AtividadePPRA, TempoExposicao FROM FUNCAOST WHERE " + chave +
                     " ORDER BY CodFuncao"),
              (QStringList{"7:-:724315:0:1:0600", "8:-:-:0:1:0800", "9:-:-:0:1:0800"}));
    EXPECT_EQ(linhas("SELECT CodFuncao, AtividadeCBO, AtividadePPRA FROM STFCObs WHERE " + chave),
              (QStringList{"7:SOLDADORES E OXICORTADORES:SOLDA D'AGUA"}));
    EXPECT_EQ(linhas("SELECT CodFuncao, CodRisco, CodAgRisco, EficazEPC, Nocivo, GrauRisco, DtaInicio FROM AGRISCOP WHERE " + chave +
                     " ORDER BY CodFuncao, CodAgRisco"),
              (QStringList{"7:1:10:0:1:2:2026-01-10", "7:1:11:0:1:-:2026-01-10", "8:1:10:0:1:2:2026-01-10", "9:1:10:0:1:2:2026-01-10",
                           "9:6:12:0:1:-:2026-01-10"}));
    EXPECT_EQ(linhas("SELECT CodFuncao, CodExame, RepInterMeses FROM PEREXAMP WHERE " + chave + " ORDER BY CodFuncao, CodExame"),
              (QStringList{"7:0:12", "7:2:12", "7:3:6", "8:0:12", "8:2:12", "9:0:24", "9:2:12"}));
    // Risk measures once per new risk, agent measures per new agent with their notes; sources and media.
    EXPECT_EQ(linhas("SELECT TipoAcoesMet, CodFuncao, CodAgRisco, CodAcoesMet, CodAcoesEmp, Cronograma FROM CLIACMET WHERE " + chave +
                     " ORDER BY TipoAcoesMet, CodFuncao, CodAgRisco"),
              (QStringList{"0:7:10:51:-:1", "0:8:10:51:-:1", "0:9:10:51:-:1", "1:7:0:50:-:1", "1:8:0:50:-:1", "1:9:0:50:-:1",
                           "2:7:0:52:-:1", "3:0:0:53:60:2"}));
    EXPECT_EQ(conta("CLIACMET", "CodCli = 1 AND TipoAcoesMet = '4' AND CodAcoesMet = ?", {AcaoModelo}), 1);
    EXPECT_EQ(linhas("SELECT Obs FROM CliAcObs WHERE " + chave + " ORDER BY CodAcoesMet"),
              (QStringList{"PROTETOR D'OUVIDO", "PROTETOR D'OUVIDO", "PROTETOR D'OUVIDO", "VER O'NEIL"}));
    EXPECT_EQ(conta("CLIFONTG", chave + " AND CodFontGera = 4"), 3);
    EXPECT_EQ(conta("CLIMEIOP", chave + " AND CodMeioProp = 5"), 3);
    EXPECT_EQ(linhas("SELECT ObsAmbiente, ObsMedica FROM STObs WHERE " + chave), (QStringList{"GALPAO D'AGUA:AUDIOMETRIA"}));
    EXPECT_EQ(linhas("SELECT ExAd, ExPe, ExDe FROM CliCobEx WHERE CodCli = 1 ORDER BY CodExame"), (QStringList{"0:0:0", "0:0:0"}));

    // Again through "Assistente..": nothing more.
    const int antes = rastro(0);
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, SetorModelo);
        modal.expect("FrmPlanejSetor", [&](ui::Form& f) { ui::press(static_cast<TFrmPlanejSetor&>(f).BtnOk); });
        ui::press(w.BtnAssistSetor);
        cancela(w, true);
    });
    EXPECT_EQ(rastro(0), antes);
}

// Rows left out stay out; an agent already planned keeps its own values and gets nothing; a risk already planned
// gets no measures, while its new agent gets its details; a function's empty CBO is filled.
TEST_F(CopiaModeloSetor, MarksDecideAndRowsAlreadyPlannedStay) {
    using namespace construtores;
    auto& b = sessao->Banco();
    const Nivel s{Empresa, 0, SetorModelo};
    planejaSetor(b, s);
    planejaFuncao(b, {Empresa, 0, SetorModelo, Soldador});
    planejaRisco(b, {Empresa, 0, SetorModelo, Soldador, Risco1});
    planejaAgente(b, {Empresa, 0, SetorModelo, Soldador, Risco1, Calor}, {{"GrauRisco", "4"}});
    construtores::insere(b, "STObs", junta(chaveNivel(s, 3), {{"ObsAmbiente", "JA ESCRITO"}}));
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, SetorModelo);
        modal.expect("FrmPlanejSetor", [&](ui::Form& f) {
            auto& a = static_cast<TFrmPlanejSetor&>(f);
            ASSERT_TRUE(a.Listas.CDSFuncoes.Locate("CodFuncao", {Pintor}));
            a.DBCheckIncFuncao->click();  // left out with its agent and exams
            ASSERT_TRUE(a.Listas.CDSFuncoes.Locate("CodFuncao", {Soldador}));
            a.Listas.FiltraFuncao();
            ASSERT_TRUE(a.Listas.CDSExames.Locate("CodExame", {ExameB}));
            a.Listas.CDSExames.Edit();
            a.Listas.CDSExames["Inclui"].SetAsString("1");
            a.Listas.CDSExames.Post();
            ui::press(a.BtnOk);
        });
        ui::press(w.BtnAssistSetor);
        ui::press(w.BtnSalvaContinua);
        cancela(w, false);
    });
    const QString chave = "CodCli = 1 AND CodPosto = 0 AND CodSetor = 3";
    EXPECT_EQ(linhas("SELECT CodFuncao, CodCBO FROM FUNCAOST WHERE " + chave + " ORDER BY CodFuncao"), (QStringList{"7:724315", "9:-"}));
    EXPECT_EQ(linhas("SELECT CodAgRisco, GrauRisco FROM AGRISCOP WHERE " + chave + " AND CodFuncao = 7 ORDER BY CodAgRisco"),
              (QStringList{"10:2", "11:4"}));
    EXPECT_EQ(conta("CLIACMET", chave + " AND CodFuncao = 7 AND TipoAcoesMet = '1'"), 0);
    EXPECT_EQ(linhas("SELECT CodAgRisco, CodAcoesMet FROM CLIACMET WHERE " + chave + " AND CodFuncao = 7 AND TipoAcoesMet = '0'"), (QStringList{"10:51"}));
    EXPECT_EQ(conta("CLIFONTG", chave + " AND CodAgRisco = ?", {Calor}), 0);
    EXPECT_EQ(linhas("SELECT CodFuncao, CodExame FROM PEREXAMP WHERE " + chave + " ORDER BY CodFuncao, CodExame"),
              (QStringList{"7:0", "7:2", "9:0", "9:2"}));
    EXPECT_EQ(linhas("SELECT ObsAmbiente, ObsMedica FROM STObs WHERE " + chave), (QStringList{"JA ESCRITO:AUDIOMETRIA"}));
}

// A workplace whose ASO flag is "1": every new risk and agent is on the ASO, no CBO of its own, its functions tied
// to the company's function of the same sector and code when the company has it.
TEST_F(CopiaModeloSetor, AWorkplacesRowsFollowItsAsoFlagAndTheCompanysFunctions) {
    using namespace construtores;
    auto& b = sessao->Banco();
    b.exec("UPDATE PostoTra SET ASO = '1' WHERE CodCli = 1 AND CodPosto = ?", {PostoAberto});
    planejaSetor(b, {Empresa, 0, SetorModelo});
    planejaFuncao(b, {Empresa, 0, SetorModelo, Soldador});
    planejaSetor(b, {Empresa, PostoAberto, SetorModelo});
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, PostoAberto, SetorModelo);
        modal.expect("FrmPlanejSetor", [&](ui::Form& f) { ui::press(static_cast<TFrmPlanejSetor&>(f).BtnOk); });
        ui::press(w.BtnAssistSetor);
        ui::press(w.BtnSalvaContinua);
        cancela(w, false);
    });
    const QString chave = "CodCli = 1 AND CodPosto = 1 AND CodSetor = 3";
    EXPECT_EQ(linhas("SELECT CodFuncao, CodSetorReg, CodFuncaoReg, CodCBO FROM FUNCAOST WHERE " + chave + " ORDER BY CodFuncao"),
              (QStringList{"7:3:7:-", "8:-:-:-", "9:-:-:-"}));
    EXPECT_EQ(linhas("SELECT CodFuncao, AtividadeCBO, AtividadePPRA FROM STFCObs WHERE " + chave), (QStringList{"7:-:SOLDA D'AGUA"}));
    EXPECT_EQ(conta("TRISCOP", chave + " AND ASO <> '1'") + conta("AGRISCOP", chave + " AND ASO <> '1'"), 0);
    EXPECT_EQ(conta("AGRISCOP", chave), 5);
}

// Cancelling the assistant drops the new sector; a refusal on the last write (the sector's measure) undoes the
// whole copy and the company action, keeps the assistant open with the engine's message, and cancelling then
// drops the sector too.
TEST_F(CopiaModeloSetor, CancellingOrAFailedCopyLeavesNothing) {
    const int antes = rastro(0);
    assistente([&](TFrmPlanejPCMSO& w) {
        novoSetor(w, 0, [&](TFrmPlanejSetor& a) { ui::press(a.BtnCancelar); }, false);
        EXPECT_EQ(w.Contexto().RetornoAssistSetor, 1);
        EXPECT_FALSE(planejamento(w).TbSetorTra.Locate("CodSetor", {SetorModelo}));
        teste::RecusaEscrita(sessao->Banco(), "recusa_medida", "BEFORE INSERT", "CLIACMET", "disco cheio", "NEW.TipoAcoesMet = '3'");
        novoSetor(w, 0, [&](TFrmPlanejSetor& a) {
            messages.expectError();
            ui::press(a.BtnOk);
            EXPECT_TRUE(a.isVisible());
            EXPECT_EQ(w.Contexto().RetornoAssistSetor, 1);
            EXPECT_EQ(rastro(0), antes);
            ui::press(a.BtnCancelar);
        }, false, false);
        teste::RemoveRecusa(sessao->Banco(), "recusa_medida");
        cancela(w, false);
    });
    EXPECT_EQ(rastro(0), antes);
}

// The sector posted after its template's copy is the company's work, not the sector dialog's: "C&ancelar" in the
// dialog keeps it with every copied row, and the wizard's save or cancel decides, as another workstation reads.
TEST_F(CopiaModeloSetor, ASectorCopiedFromItsTemplateStaysWhenItsDialogIsCancelled) {
    const int antes = rastro(0);
    for (const bool salva : {false, true}) {
        SCOPED_TRACE(salva ? "saved" : "cancelled");
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiSetores(w, 0);
            modal.expect("FrmSearch", [this](ui::Form& s) {
                EXPECT_TRUE(sessao->Catalogos().TbSetores.Locate("CodSetor", {SetorModelo}));
                s.SetModalResult(ui::Form::mrOk);
            });
            modal.expect("FrmPlanejSetor", [](ui::Form& f) { ui::press(static_cast<TFrmPlanejSetor&>(f).BtnOk); });
            modal.expect("FrmPlanejSTTra", [](ui::Form& f) { ui::press(static_cast<planning::TFrmPlanejSTTra&>(f).BtnCancelar); });
            ui::press(w.BtnNovo[TFrmPlanejPCMSO::PgSetores]);
            EXPECT_TRUE(planejamento(w).TbSetorTra.Locate("CodSetor", {SetorModelo}));
            EXPECT_GT(rastro(0), antes);
            if (salva)
                ui::press(w.BtnSalvaFecha);
            else
                cancela(w, true);
        });
        const db::Schema schema = programa::ProgramSchema();
        auto outra = db::Database::open({folders.dataFolder, &schema, "OUTRA ESTACAO"});
        const int setores =
            outra->select("SELECT count(*) FROM SETORTRA WHERE CodCli = 1 AND CodPosto = 0 AND CodSetor = ?", {SetorModelo})
                .rows.first()
                .first()
                .toInt();
        const int funcoes =
            outra->select("SELECT count(*) FROM FUNCAOST WHERE CodCli = 1 AND CodPosto = 0 AND CodSetor = ?", {SetorModelo})
                .rows.first()
                .first()
                .toInt();
        EXPECT_EQ(setores, salva ? 1 : 0);
        EXPECT_EQ(funcoes, salva ? 3 : 0);
    }
}

}  // namespace
