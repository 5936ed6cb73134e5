// The sector and function assistant opened by the wizard: each layout's page, lists and options (the CBO rule
// by the source's place and the current one, the company's own row with a quote in its name), the copy of a
// sector into a workplace (its new row, the tie, the saved message), a refusal mid-copy leaving nothing, the
// import's refusals, and a function imported from the catalog with "Riscos" unticked.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

#include "PlanejamentoFixture.h"
#include "RecusaEscrita.h"
#include "planning/UAssist_Planej.h"
#include "platform/db/Field.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmAssist_Planej;

const QString AssistSalvo = u("SUPER, Para sua tranqüilidade e segurança o Vesk® salvou o seu trabalho realizado até momento.");

class AssistPlanej : public PlanejamentoFixture {
protected:
    // The assistant of `modo` and `subModo` from the wizard at `posto`'s sector 1 (function 1), handed to `passo`.
    void abre(int posto, int modo, int subModo, const std::function<void(TFrmAssist_Planej&)>& passo, int codigoNovo = 0) {
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiPara(w, posto, Setor1);
            ui::press(w.BtnProximo);
            modal.expect("FrmAssist_Planej", [&](ui::Form& f) { passo(static_cast<TFrmAssist_Planej&>(f)); });
            planning::AbreAssistPlanej(*sessao, w.Contexto(), modo, subModo, codigoNovo, w.RadioBtnMatriz->text());
            cancela(w, sessao->Cadastros().TbClientes.State() != db::dsBrowse);
        });
    }
    static QStringList lista(const db::DataSet& ds, const char* campo) {
        QStringList r;
        auto& d = const_cast<db::DataSet&>(ds);
        for (d.First(); !d.Eof(); d.Next())
            r << d[campo].AsString();
        d.First();
        return r;
    }
};

TEST_F(AssistPlanej, EachLayoutShowsItsPageListsAndOptions) {
    sessao->Banco().exec("UPDATE CLIENTES SET Fantasia = 'ACME D''OURO' WHERE CodCli = 1");
    // Sector copy at the company itself: every workplace's sectors; no CBO for sectors.
    abre(0, 0, 1, [&](TFrmAssist_Planej& f) {
        EXPECT_EQ(f.windowTitle(), "Vesk - Assistente - Copiar Setor");
        EXPECT_EQ(f.PageControl->currentIndex(), 0);
        EXPECT_EQ(lista(f.QrySetorTraCopia, "NOME"), (QStringList{"FILIAL ABERTA", "FILIAL FECHADA"}));
        EXPECT_TRUE(f.BtnOk->isEnabled());
        EXPECT_FALSE(f.CheckBSTFC_CBO->isEnabled());
        EXPECT_FALSE(f.CheckBCadGeral->isVisible());
        ui::press(f.BtnCancelar);
    });
    // At a workplace the company's own sectors come under its caption, the quote as typed.
    abre(PostoAberto, 0, 1, [&](TFrmAssist_Planej& f) {
        QStringList l = lista(f.QrySetorTraCopia, "NOME");
        l.sort();
        EXPECT_EQ(l, (QStringList{"FILIAL FECHADA", "Matriz (ACME D'OURO)", "Matriz (ACME D'OURO)"}));
        ui::press(f.BtnCancelar);
    });
    // Function copy at the company's sector 1: every other function; the CBO only from the company itself.
    abre(0, 1, 1, [&](TFrmAssist_Planej& f) {
        EXPECT_EQ(f.windowTitle(), u("Vesk - Assistente - Copiar Função"));
        EXPECT_FALSE(f.CheckBFuncaoST->isVisible());
        QStringList postos = lista(f.QryFuncaoSTCopia, "CODPOSTO");
        postos.sort();
        EXPECT_EQ(postos, (QStringList{"0", "1", "2"}));
        EXPECT_TRUE(f.CheckBSTFC_CBO->isEnabled());
        EXPECT_TRUE(f.CheckBSTFC_DscCBO->isEnabled());
        f.QryFuncaoSTCopia.Next();
        EXPECT_FALSE(f.CheckBSTFC_CBO->isEnabled());
        EXPECT_FALSE(f.CheckBSTFC_DscCBO->isEnabled());
        f.CheckBRiscos->click();
        EXPECT_FALSE(f.CheckBAgRisco->isEnabled());
        EXPECT_FALSE(f.CheckBCliFontG->isEnabled());
        ui::press(f.BtnCancelar);
    });
    // Imports start on the current company, place, sector and function.
    abre(0, 0, 2, [&](TFrmAssist_Planej& f) {
        EXPECT_EQ(f.windowTitle(), "Vesk - Assistente - Importar Setor");
        EXPECT_EQ(f.PageControl->currentIndex(), 1);
        EXPECT_EQ(f.EdCodCli->text(), "1");
        EXPECT_EQ(f.EdNroDocto->text(), "11.222.333/0001-81");
        EXPECT_EQ(f.DBLookupCBPostoTraOrig->currentText(), "Matriz (ACME D'OURO)");
        EXPECT_FALSE(f.DBLookupCBFuncaoSTOrig->isEnabled());
        EXPECT_EQ(f.DBLookupCBDestino->currentText(), "PRODUCAO");
        f.CheckBIncluirCadGeral->click();
        EXPECT_EQ(f.LbDestino->text(), "Informe o Novo Setor");
        EXPECT_EQ(f.DBLookupCBDestino->currentIndex(), -1);
        ui::press(f.BtnCancelar);
    });
    abre(PostoAberto, 1, 2, [&](TFrmAssist_Planej& f) {
        EXPECT_EQ(f.DBLookupCBPostoTraOrig->currentText(), "FILIAL ABERTA");
        EXPECT_EQ(f.DBLookupCBSetorTraOrig->currentText(), "PRODUCAO");
        EXPECT_TRUE(f.DBLookupCBFuncaoSTOrig->isEnabled());
        EXPECT_EQ(f.DBLookupCBDestino->currentText(), "OPERADOR");
        EXPECT_FALSE(f.CheckBSTFC_CBO->isEnabled());
        ui::press(f.BtnCancelar);
    });
}

// Every layout fits a 1366 x 768 screen with room for the title bar: the buttons stay within reach.
TEST_F(AssistPlanej, EveryLayoutFitsALaptopScreen) {
    for (const auto& [posto, modo, subModo] : {std::tuple{0, 0, 1}, std::tuple{0, 1, 1}, std::tuple{0, 0, 2}, std::tuple{PostoAberto, 1, 2}})
        abre(posto, modo, subModo, [&](TFrmAssist_Planej& f) {
            EXPECT_LE(std::max(f.height(), f.sizeHint().height()), 720) << f.windowTitle().toStdString();
            ui::press(f.BtnCancelar);
        });
}

// The company's sector 2 copied into the open workplace: a new sector row after the last, of the workplace's
// PPRA year, with the source's flags; its function tied to the company's; the company row saved.
TEST_F(AssistPlanej, ASectorCopiedIntoAWorkplace) {
    sessao->Banco().exec("UPDATE SETORTRA SET PPRA = '1' WHERE CodCli = 1 AND CodPosto = 0 AND CodSetor = 2");
    abre(PostoAberto, 0, 1, [&](TFrmAssist_Planej& f) {
        ASSERT_TRUE(f.QrySetorTraCopia.Locate("CODPOSTO;CODSETOR", {0, Setor2}));
        messages.expectQuestion(false, u("SUPER, deseja realmente copiar o Setor \"ESCRITORIO\" com essas opções do Local de Trabalho "
                                         "\"Matriz (ACME)\"?"));
        ui::press(f.BtnOk);
        EXPECT_TRUE(f.isVisible());
        messages.expectQuestion(true).expectInfo(AssistSalvo);
        ui::press(f.BtnOk);
        EXPECT_EQ(f.ModalResult(), ui::Form::mrOk);
    });
    EXPECT_EQ(valor("SELECT Ordem || ':' || AnoPPRA || ':' || PPRA FROM SETORTRA WHERE CodCli = 1 AND CodPosto = 1 AND CodSetor = 2"),
              "2:2026:1");
    EXPECT_EQ(valor("SELECT CodSetorReg * 10 + CodFuncaoReg FROM FUNCAOST WHERE CodCli = 1 AND CodPosto = 1 AND CodSetor = 2").toInt(), 22);
    EXPECT_EQ(conta("AGRISCOP", "CodCli = 1 AND CodPosto = 1 AND CodSetor = 2"), 1);
    EXPECT_EQ(conta("STObs", "CodCli = 1 AND CodPosto = 1 AND CodSetor = 2"), 1);
}

// A refusal on a late insert: the engine's message, nothing of the copy written, the assistant still open.
TEST_F(AssistPlanej, ARefusalMidCopyLeavesNothing) {
    teste::RecusaEscrita(sessao->Banco(), "recusa_viape", "BEFORE INSERT", "CLIVIAPE", "disco cheio");
    abre(PostoAberto, 0, 1, [&](TFrmAssist_Planej& f) {
        ASSERT_TRUE(f.QrySetorTraCopia.Locate("CODPOSTO;CODSETOR", {0, Setor2}));
        messages.expectQuestion(true).expectError();
        ui::press(f.BtnOk);
        EXPECT_TRUE(f.isVisible());
        ui::press(f.BtnCancelar);
    });
    teste::RemoveRecusa(sessao->Banco(), "recusa_viape");
    EXPECT_EQ(linhasPlanejamento(PostoAberto, Setor2), 0);
}

// The import's checks in order, and the import of a sector onto itself refused.
TEST_F(AssistPlanej, TheImportsRefusals) {
    abre(0, 0, 2, [&](TFrmAssist_Planej& f) {
        const auto recusa = [&](const QString& texto) {
            messages.expectInfo(u("SUPER, ") + texto);
            ui::press(f.BtnOk);
            EXPECT_TRUE(f.isVisible());
        };
        recusa(u("é obrigatório informar o Setor do qual deseja importar."));
        f.DBLookupCBSetorTraOrig->setCurrentIndex(f.DBLookupCBSetorTraOrig->findText("PRODUCAO"));
        recusa(u("operação abortada. Deve-se selecionar um Setor diferente para onde deseja importar. Caso tenha dúvidas consulte o "
                 "administrador operacional ou o suporte do sistema."));
        f.CheckBIncluirCadGeral->click();
        recusa(u("é obrigatório informar para onde você deseja importar."));
        f.DBLookupCBDestino->setCurrentIndex(f.DBLookupCBDestino->findText("PRODUCAO"));
        recusa(u("operação abortada. Este Setor \"PRODUCAO\" já existe dentro do Local de Trabalho \"Matriz (ACME)\". Deve-se selecionar "
                 "um Setor diferente. Caso tenha dúvidas consulte o administrador operacional ou o suporte do sistema."));
        f.EdCodCli->clear();
        f.EdCodCliExit();
        recusa(u("é obrigatório informar a Empresa da qual deseja importar."));
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(conta("SETORTRA"), 4);
}

// A function new to the workplace's sector, from the catalog, importing the company's function 2 without risks.
TEST_F(AssistPlanej, AFunctionImportedFromTheCatalogWithoutRisks) {
    abre(PostoAberto, 1, 2, [&](TFrmAssist_Planej& f) {
        f.DBLookupCBPostoTraOrig->setCurrentIndex(f.DBLookupCBPostoTraOrig->findText("Matriz (ACME)"));
        f.DBLookupCBPostoTraOrigCloseUp();
        f.DBLookupCBSetorTraOrig->setCurrentIndex(f.DBLookupCBSetorTraOrig->findText("ESCRITORIO"));
        f.DBLookupCBSetorTraOrigCloseUp();
        f.DBLookupCBFuncaoSTOrig->setCurrentIndex(f.DBLookupCBFuncaoSTOrig->findText("AUXILIAR"));
        f.CheckBIncluirCadGeral->click();
        f.DBLookupCBDestino->setCurrentIndex(f.DBLookupCBDestino->findText("AUXILIAR"));
        f.CheckBRiscos->click();
        messages.expectQuestion(true, u("SUPER, deseja realmente incluir a Função \"AUXILIAR\" e importar os dados da \"AUXILIAR\"?"))
            .expectInfo(AssistSalvo);
        ui::press(f.BtnOk);
    });
    const QString chave = "CodCli = 1 AND CodPosto = 1 AND CodSetor = 1 AND CodFuncao = 2";
    EXPECT_EQ(conta("FUNCAOST", chave), 1);
    EXPECT_EQ(conta("TRISCOP", chave), 0);
    EXPECT_EQ(conta("PEREXAMP", chave), 3);
}

}  // namespace
