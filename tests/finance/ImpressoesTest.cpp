// The finance prints of one document against their golden page dumps: the continuous-form slip.
#include <gtest/gtest.h>

#include "FinanceiroFixture.h"
#include "../support/GoldenFiles.h"
#include "finance/UPBoleto.h"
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

}  // namespace
