#pragma once
// The cheque register on a fresh folder: an account numbering cheques (last 120), a supplier and two open
// payables (105,00 net with a note, and 40,00), the register opened as the user opens it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <functional>

#include "FinanceiroFixture.h"
#include "catalogs/UPersona.h"
#include "common/CadastroAcao.h"
#include "common/NovDtaPlanej.h"
#include "finance/UBxDocto.h"
#include "finance/UCheque.h"
#include "finance/UCtaPag.h"
#include "finance/USelec_Titulos_Cheque.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/PageControl.h"

namespace cheques {

using common::u;
using finance::TFrmCheque;
using finance::TFrmCtaPag;
using finance::TFrmSelec_Titulos_Cheque;

// Stands in for the planning's date dialog in the cheque mode: writes DtaStatus and confirms, or gives up.
class DataCompensacao : public ui::Form, public common::DialogoNovDtaPlanej {
public:
    explicit DataCompensacao(ui::Context& c) : ui::Form(c, QStringLiteral("FrmNovDtaPlanej")) {}
    void Configura(const common::NovDtaPlanej& dados) override { dados_ = dados; }
    bool Confirmado() const override { return confirmado_; }
    void Responde(const QDate& data) {
        ASSERT_EQ(dados_.modo, common::ModoNovDtaPlanej::Cheque);
        ASSERT_NE(dados_.TbCheques, nullptr);
        if (data.isValid()) {
            (*dados_.TbCheques)["DtaStatus"].SetAsDate(data);
            confirmado_ = true;
        }
        SetModalResult(mrOk);
    }

private:
    common::NovDtaPlanej dados_;
    bool confirmado_ = false;
};

const QString kEmitido = u("SUPER, Cheque realmente Emitido?");
const QString kCancela = u("SUPER, deseja realmente Cancelar o Cheque?");
const QString kSusta = u("SUPER, deseja realmente Sustar o Cheque?");
// The cancel's ("Cancelar") or the stop's ("Sustar") question on a cheque some of whose titles are settled.
inline QString perguntaBaixados(const char* acao) {
    return u("SUPER, os Títulos deste cheque já baixados continuam pagos: para reabri-los, estorne um a um com "
             "\"Estornar\" em Movimento Financeiro. Deseja realmente %1 o Cheque?")
        .arg(QLatin1String(acao));
}
// The issue refused over titles whose net total is no longer the cheque's value.
inline QString valorChequeDiferente(const char* cheque, const char* titulos) {
    return u("SUPER, operação abortada. O valor do cheque (%1) difere do total dos títulos (%2): selecione os títulos "
             "novamente.")
        .arg(QLatin1String(cheque), QLatin1String(titulos));
}
const QString kTitulosPresos =
    u("SUPER, A T E N Ç Ã O. O sistema não conseguiu atualizar os Títulos do Contas a Pagar, provavelmente existe "
      "outro usuário alterando algum registro. Aguarde um momento e tente novamente. Tenta novamente ?");

// The settlement dialog of a workstation (its modal forms and boxes), paying `valor` on 21/03.
inline void pagaNoDialogoDe(ui::ScriptedModal& modal, ui::ScriptedMessages& messages, int valor) {
    modal.expect("FrmBxDocto", [&messages, valor](ui::Form& d) {
        auto& b = static_cast<finance::TFrmBxDocto&>(d);
        db::DataSet& m = *b.DtsCtaMov.DataSet();
        m["DtaEfetiva"].SetAsDate(QDate(2026, 3, 21));
        m["VlrEfetivo"].SetAsCurrency(db::Currency(valor));
        messages.expectQuestion(true, u("SUPER, deseja realmente baixar este Título ?"));
        ui::press(b.BtnOk);
    });
}

class Cheques : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 1}, {"NroCheque", 120.0}});
        criaFornecedor(sessao->Banco(), {{"CodFor", 6}, {"Nome", "LUZ E FORCA"}});
        criaTitulos();
    }
    // The two open payables, the first with its note.
    void criaTitulos() {
        pagar1 = criaPagar(sessao->Banco(), {{"CodFor", 6}, {"CodDocto", 11}, {"VlrTotal", 100.0}, {"VlrJuros", 5.0},
                                             {"CodPgto", 1}, {"CodCtaInt", 0}});
        pagar2 = criaPagar(sessao->Banco(), {{"CodFor", 6}, {"CodDocto", 12}, {"VlrTotal", 50.0}, {"VlrDesconto", 10.0},
                                             {"DtaVencimento", QDate(2026, 3, 25)}});
        insere("CtaPagOb", {{"CodDoctoInt", pagar1}, {"Obs", u("luz 'março'")}});
    }
    // "Cheque - Baixa de Títulos" chosen in "Personalização do Sistema" and confirmed, as the clerk changes it:
    // 0 "Não Aplicável", 1 "Na Emissão do Cheque", 2 "Na Compensação".
    void escolheBaixaNaPersonalizacao(int item) {
        // The form's required values, as a folder in use has them.
        sessao->Banco().exec("UPDATE psystem SET PctIR = 1.5, VlrIR = 10, PctISS = 2, PrxMaxAltAtend = 30");
        if (sessao->TbPSystem.Active())
            sessao->TbPSystem.Refresh();
        else
            sessao->TbPSystem.Open();
        modal.expect("FrmPersonaliza", [item](ui::Form& f) {
            auto& p = static_cast<catalogs::TFrmPersonaliza&>(f);
            p.PageControl1->SetActivePageIndex(catalogs::TFrmPersonaliza::PagFinanceiro);
            p.ComboBChequeBaixa->setCurrentIndex(item);
            emit p.ComboBChequeBaixa->activated(item);
            ui::press(p.BtnConfirma);
        });
        auto form = ui::Form::create<catalogs::TFrmPersonaliza>(context, *sessao);
        form->ShowModal();
        ASSERT_EQ(valor("ChequeBaixa FROM psystem").toString(), QString::number(item));
    }
    void chequeBaixa(const char* quando) {
        sessao->Banco().exec(QString("UPDATE psystem SET ChequeBaixa = '%1'").arg(quando));
        if (sessao->TbPSystem.Active())
            sessao->TbPSystem.Refresh();
    }
    void novo(const std::function<void(TFrmCheque&)>& passo) {
        modal.expect("FrmCheque", [&](ui::Form& f) { passo(static_cast<TFrmCheque&>(f)); });
        common::CadastroAcao(*sessao, 33, common::CadastroNovo);
    }
    void edita(int cheque, const std::function<void(TFrmCheque&)>& passo) {
        abreRegistroEm(*sessao, modal, 33, "FrmCheque", sessao->Financeiro().TbCheques, "CodChequeInt", cheque, passo);
    }
    // The picker: every open payable listed and added, confirmed.
    void escolheTodos(TFrmCheque& f) {
        modal.expect("FrmSelec_Titulos_Cheque", [](ui::Form& p) {
            auto& s = static_cast<TFrmSelec_Titulos_Cheque&>(p);
            s.FiltraTitulos();
            s.AdicionaTodos();
            ui::press(s.BtnOk);
        });
        f.LbSelecionarTitulosClick();
    }
    // A saved cheque "0" on account 1 paying both payables.
    int chequePronto(const construtores::Campos& campos = {}) {
        construtores::Campos c{{"NroCheque", "121"}, {"VlrCheque", 145.0}, {"TipoNominal", "2"}, {"Impresso", "1"},
                 {"DtaVencimento", QDate(2026, 3, 30)}};
        c.insert(campos);
        const int cheque = criaCheque(sessao->Banco(), 1, c);
        for (int cod : {pagar1, pagar2})
            insere("CheqTitu", {{"CodChequeInt", cheque}, {"CodDoctoInt", cod}});
        return cheque;
    }
    // The compensation's date dialog, answered with `data` (invalid: given up).
    void compensacao(QDate data) {
        sessao->Fabricas().Registra("FrmNovDtaPlanej", [this](common::Sessao&) -> std::unique_ptr<ui::Form> {
            return ui::Form::create<DataCompensacao>(context);
        });
        modal.expect("FrmNovDtaPlanej", [data](ui::Form& d) { static_cast<DataCompensacao&>(d).Responde(data); });
    }
    // The payable opened from Contas a Pagar on a workstation (its session and modal driver), as the user opens it.
    static void abrePagarEm(common::Sessao& estacao, ui::ScriptedModal& modais, int cod,
                            const std::function<void(TFrmCtaPag&)>& passo) {
        abreRegistroEm(estacao, modais, 29, "FrmCtaPag", estacao.Financeiro().TbCtaPag, "CodDoctoInt", cod, passo);
    }
    void abrePagar(int cod, const std::function<void(TFrmCtaPag&)>& passo) { abrePagarEm(*sessao, modal, cod, passo); }
    // The settlement dialog of Contas a Pagar, paying `valor` on 21/03.
    void pagaNoDialogo(int valor) { pagaNoDialogoDe(modal, messages, valor); }
    // What a user types over the whole text of a form's edit `nome`; leaving it stores the value.
    static void digitaEm(common::FormCadastro& f, const char* nome, const QString& texto) {
        auto* e = f.findChild<QLineEdit*>(QString::fromLatin1(nome));
        ASSERT_NE(e, nullptr) << nome;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        emit f.DtsTabela.updateData();
    }
    // The cheque compensated on 15/04 from its register.
    void compensa(int cheque) {
        edita(cheque, [&](TFrmCheque& f) {
            compensacao(QDate(2026, 4, 15));
            ui::press(f.BtnCompensado);
            ui::press(f.BtnOk);
        });
        ASSERT_EQ(status(cheque), "4");
    }
    // A paid title opened from Movimento Financeiro and reversed ("&Estornar"): open again in Contas a Pagar.
    void estornaNoMovimento(int cod) {
        db::Table& movimentos = sessao->Financeiro().TbCtaMov;
        movimentos.Close();
        movimentos.Open();
        ASSERT_TRUE(movimentos.Locate("CodDoctoInt", {cod}));
        modal.expect("FrmCtaPag", [&](ui::Form& form) {
            auto& f = static_cast<TFrmCtaPag&>(form);
            EXPECT_EQ(f.BtnBaixar->text(), u("&Estornar"));
            messages.expectQuestion(true, u("SUPER, deseja realmente estornar este Título?"));
            ui::press(f.BtnBaixar);
        });
        common::CadastroAcao(*sessao, 31, common::CadastroEditar);
        ASSERT_EQ(linhas(QString("CTAPAG WHERE CodDoctoInt = %1").arg(cod)), 1);
    }
    QString status(int cheque) { return valor(QString("Status FROM Cheques WHERE CodChequeInt = %1").arg(cheque)).toString(); }

    int pagar1 = 0, pagar2 = 0;
};

}  // namespace cheques
