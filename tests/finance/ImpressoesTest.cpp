// The finance prints of one document against their golden page dumps: the continuous-form slip and the
// invoice.
#include <gtest/gtest.h>

#include "FinanceiroFixture.h"
#include "../support/GoldenFiles.h"
#include "finance/UPBoleto.h"
#include "finance/UPNF.h"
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

}  // namespace
