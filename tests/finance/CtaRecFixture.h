/*
 * A base fixture for receivables tests. SetUp replaces the system rates and seeds the accounts and
 * payers. The helpers then drive the register through scripted modal forms. Each helper must queue
 * its expected forms on `modal` before the action that opens them. `novo` queues the new-document,
 * search and register forms in that order and then runs entry 30, while `edita` reopens an
 * existing title through `abreRegistroEm`.
 */
#pragma once
// The receivables register on a fresh folder: system rates, an A4 account and a continuous-form one, two client
// companies (7 a head office retaining Cofins/PIS/CSLL, 8 retaining nothing) and provider 2, the register opened as
// the user opens it.
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include "FinanceiroFixture.h"
#include "common/CadastroAcao.h"
#include "common/UNovDocto.h"
#include "common/USearch.h"
#include "finance/UCtaRec.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/report/PreviewForm.h"

namespace receber {

using common::u;
using construtores::Campos;
using finance::TFrmCtaRec;

class ContasReceber : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        // psystem is emptied first so the rates inserted below are its only row, whatever the base
        // fixture left there.
        sessao->Banco().exec("DELETE FROM psystem");
        insere("psystem", {{"CodPrestadora", 1}, {"PctContribSoc", 1.0}, {"PctPIS", 0.65}, {"PctCofins", 3.0},
                           {"PctIR", 1.5}, {"PctISS", 5.0}, {"VlrIR", 10.0}});
        // Provider 1 is created only when the base fixture has not already made it, so it exists
        // once.
        if (linhas("PRESTADO WHERE CodPrestadora = 1") == 0)
            criaPrestadora(sessao->Banco(), {{"CodPrestadora", 1}, {"Nome", "CLINICA"}});
        // An A4 account (its own wallet and next nosso número) and a continuous-form one.
        criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 1}, {"TipoBoleto", "1"}, {"Carteira", "109"},
                                            {"NossoNumero", 41.0}, {"VlrTxBanco", 2.5}});
        criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 2}, {"TipoBoleto", "0"}, {"VlrTxBanco", 3.0}});
        criaEmpresa(sessao->Banco(), {{"CodCli", 7}, {"Nome", "CLIENTE"}, {"NroDocto", "11222333000181"},
                                      {"CodCtaInt", 1}, {"TaxaBanco", "0"}, {"RetemContrib", "0"}, {"RetemISS", "1"},
                                      {"RetemIR", "0"}, {"BoletoImpressao", "1"}, {"TipoEmpresa", "1"},
                                      {"Endereco_F", "RUA DA NOTA 5"}, {"Cidade_F", "SANTOS"}});
        // Company 7's billing address lives in CliAdAdm, apart from the invoicing fields on its
        // company row.
        insere("CliAdAdm", {{"CodCli", 7}, {"Endereco_C", "CAIXA POSTAL 99"}, {"Cidade_C", "GUARUJA"}, {"UF_C", "SP"},
                            {"Cep_C", "11410000"}});
        criaEmpresa(sessao->Banco(), {{"CodCli", 8}, {"Nome", "OUTRO"}, {"CodCtaInt", 2}, {"TaxaBanco", "1"},
                                      {"RetemContrib", "1"}, {"RetemISS", "1"}, {"RetemIR", "1"},
                                      {"BoletoImpressao", "0"}});
        criaPrestadora(sessao->Banco(), {{"CodPrestadora", 2}, {"Nome", "PARCEIRA"}, {"NroDocto", "44555666000172"},
                                         {"CodCtaInt", 1}, {"Endereco", "AV PARCEIRA 200"}, {"Cidade", "CAMPINAS"},
                                         {"UF", "SP"}, {"Cep", "13010000"}});
    }
    void novo(int tipo, int codigo, const std::function<void(TFrmCtaRec&)>& passo) {
        // `tipo` is the payer-kind combo index, and the same value decides which table the search
        // step locates in.
        modal.expect("FrmNovDocto", [tipo](ui::Form& f) {
            auto& d = static_cast<common::TFrmNovDocto&>(f);
            d.ComboBTipoCliente->setCurrentIndex(tipo);
            ui::press(d.BtnOk);
        });
        modal.expect("FrmSearch", [this, tipo, codigo](ui::Form& f) {
            // Index 0 is a provider, located by CodPrestadora; any other index locates a client by
            // CodCli.
            if (tipo == 0)
                ASSERT_TRUE(sessao->TbPrestadoras.Locate("CodPrestadora", {codigo}));
            else
                ASSERT_TRUE(sessao->Compartilhada("TbClientes").Locate("CodCli", {codigo}));
            ui::press(static_cast<common::TFrmSearch&>(f).BtnOk);
        });
        modal.expect("FrmCtaRec", [&](ui::Form& f) { passo(static_cast<TFrmCtaRec&>(f)); });
        // The action runs only after all three expectations are queued, because each form opens
        // modally inside it.
        common::CadastroAcao(*sessao, 30, common::CadastroNovo);
    }
    void edita(int cod, const std::function<void(TFrmCtaRec&)>& passo) { editaEm(*sessao, modal, cod, passo); }
    // The receivables register of a workstation on title `cod`.
    static void editaEm(common::Sessao& estacao, ui::ScriptedModal& modais, int cod,
                        const std::function<void(TFrmCtaRec&)>& passo) {
        // Entry 30 is the receivables register, the same entry `novo` opens with CadastroNovo.
        abreRegistroEm(estacao, modais, 30, "FrmCtaRec", estacao.Financeiro().TbCtaRec, "CodDoctoInt", cod, passo);
    }
    // A title of client 7 on the A4 account with two items of 50 (the same service at two workplaces) and
    // a note.
    int titulo(const Campos& campos = {}) {
        // These defaults come first and the caller's fields are merged over them, so `{{"CodCli",
        // 9}}` gives a title of company 9 on account 1.
        Campos c{{"CodCli", 7}, {"CodCtaInt", 1}, {"Carteira", "109"}, {"BoletoImpressao", "1"}};
        c.insert(campos);
        const int cod = criaReceber(sessao->Banco(), c, 1, u("nota 'da' conta"));
        // The item's CodCli follows the merged fields, so it matches the title's payer.
        insere("CtaRecMv", {{"CodDoctoInt", cod}, {"CodCli", c.value("CodCli")}, {"CodPosto", 2}, {"CodExame", 1},
                            {"VlrUnitario", 50.0}, {"Qtde", 1}, {"Parcela", 0}, {"TipoOrigem", "5"}, {"Calcula", "0"}});
        // VlrTotal is forced to 100 directly in SQL, so the total does not come from the items
        // inserted above.
        sessao->Banco().exec(QString("UPDATE CTAREC SET VlrTotal = 100 WHERE CodDoctoInt = %1").arg(cod));
        return cod;
    }
    static void saida(TFrmCtaRec& f, int indice) {
        // `indice` is the output combo position: the tests use 0 for the invoice, 1 for the slip
        // and 2 for the receipt.
        f.ComboBTipoImpressao->setCurrentIndex(indice);
        ui::press(f.BtnImpressao);
    }
    // Tests check that this connection is not left inside a transaction after a save or a refusal.
    db::Connection& v2() { return sessao->DBConecDBVesk2; }
    // A print's preview, closed.
    void previa(const QString& titulo = u("Vesk - Nota Fiscal")) {
        // The expectation is met only when a later print opens its preview, so callers queue it
        // before `saida`.
        modal.expect("FrmPreview", [titulo](ui::Form& p) {
            EXPECT_TRUE(p.Caption().contains(titulo)) << p.Caption().toStdString();
            ui::press(static_cast<report::PreviewForm&>(p).BtnClose);
        });
    }
};

}  // namespace receber
