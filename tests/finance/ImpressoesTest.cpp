// The finance prints of one document against their golden page dumps: the continuous-form slip, the invoice
// and the receipt; and the printer choice.
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "FinanceiroFixture.h"
#include "../support/GoldenFiles.h"
#include "finance/UPBoleto.h"
#include "finance/UPNF.h"
#include "finance/UPRecibo.h"
#include "finance/UPrintSetup.h"
#include "platform/report/TextWrap.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"

namespace {

using common::u;

class Impressoes : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        sessao->Banco().exec("DELETE FROM Bancopar WHERE BancoCodigo = '341'");
        insere("Bancopar", {{"BancoCodigo", "341"}, {"LocalPagamento", u("ATÉ O VENCIMENTO EM QUALQUER BANCO")},
                            {"Instrucao1", u("NÃO RECEBER APÓS 30 DIAS")}, {"Instrucao3", "MULTA DE 2%"}});
        criaEmpresa(sessao->Banco(), {{"CodCli", 7}, {"Nome", "CLIENTE"}, {"NroDocto", "11222333000181"}});
        insere("CliAdAdm", {{"CodCli", 7}, {"Endereco_C", "CAIXA POSTAL 99"}, {"Bairro_C", "PORTO"},
                            {"Cidade_C", "GUARUJA"}, {"UF_C", "SP"}, {"Cep_C", "11410000"}});
        criaPrestadora(sessao->Banco(), {{"CodPrestadora", 7}, {"Nome", "PARCEIRA"}, {"NroDocto", "44555666000172"},
                                         {"Endereco", "AV PARCEIRA 200"}, {"Bairro", "BELA VISTA"},
                                         {"Cidade", "CAMPINAS"}, {"UF", "SP"}, {"Cep", "13010000"}});
    }
    QString slip(int cod, const QString& banco = "341") {
        finance::TFrmPBoleto r(*sessao, banco, cod);
        return report::dumpPages(r.Prepare());
    }
};

// A client's slip: billing address, the document number alone, no deductions: total + fee.
// A provider debtor's slip (same code as the client): the provider's own name, CNPJ and address; the amount is
// the net value with the interest (100 + 2,50 + 7 - 5 ISS - 5 discount = 99,50) and the discount blank empty.
TEST_F(Impressoes, TheContinuousSlipOfAClientAndOfAProvider) {
    const int cliente = criaReceber(sessao->Banco(), {{"CodCli", 7}, {"VlrTotal", 100.0}, {"VlrTxBanco", 2.5}});
    checkGoldenFile(FINANCE_GOLDEN_DIR, "boleto_continuo_cliente.txt", slip(cliente));
    const int prestadora = criaReceber(sessao->Banco(),
                                       {{"CodCli", 7}, {"TipoCliente", "0"}, {"Parcela", "2"}, {"VlrTotal", 100.0}, {"VlrTxBanco", 2.5},
                                        {"VlrJuros", 7.0}, {"VlrISS", 5.0}, {"VlrDesconto", 5.0}});
    const QString dump = slip(prestadora);
    checkGoldenFile(FINANCE_GOLDEN_DIR, "boleto_continuo_prestadora.txt", dump);
    EXPECT_TRUE(dump.contains("PARCEIRA"));
    EXPECT_TRUE(dump.contains(u("R$ 99,50")));
    EXPECT_FALSE(dump.contains(u("R$ 5,00"))) << "the discount printed again";
    // A bank without slip parameters prints an empty place of payment and no instructions.
    EXPECT_FALSE(slip(cliente, "999").contains(u("VENCIMENTO EM QUALQUER")));
}

// Eight items print seven lines (the totals are the invoice's); an instalment item says its instalment; the
// discount, IR and contributions lines print with the system's rates; a provider debtor prints its own data.
TEST_F(Impressoes, TheInvoiceOfAProviderWithEightItems) {
    sessao->Banco().exec("DELETE FROM psystem");
    insere("psystem", {{"CodPrestadora", 1}, {"PctContribSoc", 1.0}, {"PctPIS", 0.65}, {"PctCofins", 3.0},
                       {"PctIR", 1.5}, {"PctISS", 5.0}, {"VlrIR", 10.0}});
    sessao->Banco().exec("UPDATE PRESTADO SET NroIE = '123456789', Fone = '1932320000' WHERE CodPrestadora = 7");
    insere("NF", {{"CodNFInt", 50}, {"CodNF", 321}, {"CodCli", 7}, {"TipoCliente", "0"},
                  {"DtaEmissao", QDate(2026, 3, 2)}, {"DtaVencimento", QDate(2026, 3, 30)}, {"VlrTotal", 1080.0},
                  {"VlrContrib", 46.5}, {"VlrISS", 0.0}, {"VlrIR", 15.0}, {"VlrDesconto", 80.0}, {"TipoOrigem", "3"},
                  {"Status", "0"}});
    insere("NFObs", {{"CodNFInt", 50}, {"Obs", u("serviços de março")}});
    for (int i = 1; i <= 8; ++i) {
        insere("EXAMES", {{"CodExame", 900 + i}, {"Descricao", QString("SERVICO %1").arg(i)}, {"TipoCadastro", "0"}});
        insere("NFIt", {{"CodNFInt", 50}, {"CodCli", 7}, {"CodPosto", 0}, {"CodExame", 900 + i},
                        {"VlrUnitario", i == 1 ? 300.0 : 100.0}, {"Qtde", i == 2 ? 3 : 1}, {"Parcela", i == 3 ? 3 : 0},
                        {"TipoOrigem", "5"}, {"Calcula", i == 1 ? "1" : "0"}});
    }
    finance::TQRListFrmNF r(*sessao, 50);
    const QString dump = report::dumpPages(r.Prepare());
    checkGoldenFile(FINANCE_GOLDEN_DIR, "nota_fiscal_prestadora.txt", dump);
    EXPECT_TRUE(dump.contains("PARCEIRA"));
    EXPECT_TRUE(dump.contains(u("SERVICO 3 - 3º Parcela")));
    EXPECT_TRUE(dump.contains("SERVICO 7"));
    EXPECT_FALSE(dump.contains("SERVICO 8"));
    EXPECT_TRUE(dump.contains("R$ 1.000,00")) << "the invoice total less the discount";
}

// The receipt's words say the amount received (taxes and discount deducted) and its boxes follow
// ImpostoRecibo; an item not calculated prints its value alone. Before, the words left the discount in.
TEST_F(Impressoes, TheReceiptSaysTheAmountReceived) {
    sessao->Banco().exec("UPDATE PRESTADO SET NroDocto = '11222333000181', Cidade = 'CAMPINAS' WHERE CodPrestadora = 1");
    const struct {
        const char* nome;
        const char* imposto;
        double desconto;
        const char* golden;
        const char* palavras;
        int caixas;  // value boxes printed
    } casos[] = {
        {"taxes shown, discount", "0", 10.0, "recibo_impostos.txt", "NOVENTA E CINCO REAIS E CINQUENTA CENTAVOS", 6},
        {"taxes hidden, discount", "1", 10.0, "recibo_sem_impostos_desconto.txt",
         "NOVENTA E CINCO REAIS E CINQUENTA CENTAVOS", 3},
        {"taxes hidden, no discount", "1", 0.0, "recibo_sem_impostos.txt", "CENTO E CINCO REAIS E CINQUENTA CENTAVOS", 1},
    };
    for (const auto& c : casos) {
        sessao->Banco().exec(QString("UPDATE psystem SET ImpostoRecibo = '%1'").arg(c.imposto));
        sessao->TbPSystem.Close();
        sessao->Banco().exec("DELETE FROM CtaRecMv");
        sessao->Banco().exec("DELETE FROM CTAREC");
        const int cod = criaReceber(sessao->Banco(), {{"CodCli", 7}, {"CodRecibo", 12}, {"VlrTotal", 120.0},
                                                      {"VlrContrib", 4.5}, {"VlrISS", 6.0}, {"VlrIR", 4.0},
                                                      {"VlrDesconto", c.desconto}});
        insere("CtaRecMv", {{"CodDoctoInt", cod}, {"CodCli", 7}, {"CodPosto", 0}, {"CodExame", 1}, {"VlrUnitario", 40.0},
                            {"Qtde", 3}, {"Parcela", 0}, {"TipoOrigem", "5"}, {"Calcula", "1"}});
        insere("CtaRecMv", {{"CodDoctoInt", cod}, {"CodCli", 7}, {"CodPosto", 0}, {"CodExame", 2}, {"VlrUnitario", 40.0},
                            {"Qtde", 2}, {"Parcela", 0}, {"TipoOrigem", "5"}, {"Calcula", "0"}});
        finance::TFrmPRecibo r(*sessao, finance::TFrmPRecibo::Origem::Titulo, cod);
        const QString dump = report::dumpPages(r.Prepare());
        checkGoldenFile(FINANCE_GOLDEN_DIR, c.golden, dump);
        EXPECT_TRUE(dump.simplified().contains(u(c.palavras))) << c.nome;
        EXPECT_EQ(dump.count("VALOR") + dump.count("TOTAL TOTAL"), c.caixas) << c.nome;
        EXPECT_TRUE(dump.contains(u("Recibo Nº 12"))) << c.nome;
        // Two unit values and the amount of the item not calculated (3 x 40 would be 120).
        EXPECT_EQ(dump.count(u("\"R$ 40,00\"")), 3) << c.nome << ": the item not calculated prints its value alone";
    }
}

// The largest amount prints its words whole in the same box, the font reduced until they fit; a provider
// debtor is the payer with its own data.
TEST_F(Impressoes, ALongAmountPrintsWholeInItsBox) {
    const int cod = criaReceber(sessao->Banco(), {{"CodCli", 7}, {"TipoCliente", "0"}, {"CodRecibo", 13},
                                                  {"VlrTotal", 999999999.99}});
    finance::TFrmPRecibo r(*sessao, finance::TFrmPRecibo::Origem::Titulo, cod);
    const report::Pages pages = r.Prepare();
    const QString dump = report::dumpPages(pages);
    checkGoldenFile(FINANCE_GOLDEN_DIR, "recibo_valor_longo.txt", dump);
    EXPECT_TRUE(dump.contains("PARCEIRA"));
    EXPECT_TRUE(dump.simplified().contains(u("NOVECENTOS E NOVENTA E NOVE MILHOES")));
    EXPECT_TRUE(dump.simplified().contains(u("NOVENTA E NOVE CENTAVOS")));
    const auto& extenso = r.control<report::Label>("QRLbVlrExtenso");
    EXPECT_LT(extenso.Font.pointSize, 9.0);
    EXPECT_LE(report::textWidthMm(extenso.Caption, extenso.Font), extenso.Box.width());
}

// The printer choice: "&Confirma" makes the chosen printer current, "C&ancelar" keeps the current one.
TEST_F(Impressoes, ThePrinterChoice) {
    report::FakePrinters duas{temp.documents(), {QStringLiteral("Laser"), QStringLiteral("Matricial")},
                              QStringLiteral("Laser")};
    report::Printing impressao{duas, setup};
    for (const bool confirma : {false, true}) {  // Cancel first, then confirm
        modal.expect("FrmPrintSetup", [confirma](ui::Form& f) {
            auto& d = static_cast<finance::TFrmPrintSetup&>(f);
            EXPECT_EQ(d.Caption(), u("Vesk - Impressora"));
            EXPECT_EQ(d.ComboBImpressoras->currentText(), "Laser");
            d.ComboBImpressoras->setCurrentIndex(1);
            ui::press(confirma ? d.BtnOk : d.BtnCancelar);
        });
        ui::Form::create<finance::TFrmPrintSetup>(sessao->Contexto(), impressao)->ShowModal();
        EXPECT_EQ(impressao.currentPrinter(), confirma ? "Matricial" : "Laser");
    }
}

}  // namespace
