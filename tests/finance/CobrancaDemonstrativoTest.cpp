// The billing statement over a run's work tables, both layouts, against golden page dumps: a head office whose
// branch's name sorts apart from it, two documents of one client, an instalment line and a whole amount.
#include "CobrancaFixture.h"
#include "../support/GoldenFiles.h"
#include "finance/UPDem_Cobr.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"

namespace {

using namespace construtores;

// Adds a head office with its branch, and a client BETA carrying an instalment charge, then runs
// the billing once; dump() prints either layout of the statement over the resulting work tables.
class CobrancaDemonstrativo : public CobrancaFixture {
protected:
    void SetUp() override {
        CobrancaFixture::SetUp();
        // The provider's name, address, city, state and phone are set before the run so the page
        // headers have them to print.
        sessao->Banco().exec("UPDATE PRESTADO SET Nome = 'CLINICA VESK', Endereco = 'RUA A, 10', Cidade = 'CAMPINAS', "
                             "UF = 'SP', Fone = '1932320000' WHERE CodPrestadora = 1");
        const int matriz = cria({{"Nome", "ZETA MATRIZ"}, {"TipoEmpresa", "1"}, {"NroDocto", "11222333000181"}});
        cria({{"Nome", "ALFA FILIAL"}, {"TipoEmpresa", "3"}, {"CodMatriz", matriz}, {"VlrCobrado", 30.0},
              {"NroDocto", "11222333000262"}});
        // RetemIR "0" applies to this client, while the psystem update below sets PctIR and VlrIR
        // before gera() reads them.
        beta_ = cria({{"Nome", "BETA"}, {"NroDocto", "44555666000199"}, {"RetemIR", "0"}});
        insere("CobrAd", {{"CodCli", beta_}, {"CodPosto", 0}, {"CodExame", -20}, {"Qtde", 4}, {"VlrUnitario", 25.0},
                          {"Calcula", "1"}, {"TipoCobrAd", "1"}, {"QtdeParcelas", 3}, {"QtdeFatura", 1}});
        sessao->Banco().exec("UPDATE psystem SET PctIR = 1.5, VlrIR = 1");
        gera();
        // A second document of the same client, added by hand.
        db::Table& d = tabelas->TbCobr;
        d.Append();
        d["CodDoctoInt"].SetAsInteger(10);
        d["CodDocto"].SetAsInteger(beta_);
        d["CodCli"].SetAsInteger(beta_);
        d["Parcela"].SetAsString("AD");
        d["DtaVencimento"].SetAsDate(QDate(2026, 3, 20));
        d["DtaEmissao"].SetAsDate(QDate(2026, 3, 10));
        d["VlrTotal"].SetAsCurrency(db::Currency(15));
        d["TipoCliente"].SetAsString("1");
        d.Post();
        db::Table& i = tabelas->TbItCobr;
        i.Append();
        i["CodDoctoInt"].SetAsInteger(10);
        i["CodCli"].SetAsInteger(beta_);
        i["CodPosto"].SetAsInteger(0);
        i["CodExame"].SetAsInteger(-30);
        i["Qtde"].SetAsInteger(3);
        i["VlrUnitario"].SetAsCurrency(db::Currency(5));
        i["Calcula"].SetAsString("0");
        i.Post();
    }
    // faturamento picks the layout: false gives the financial statement, true the billing
    // statement.
    QString dump(bool faturamento) {
        finance::TQRListFrmDem_Cobr r(*sessao, *tabelas, "BANCO ITAU - Ano:2026 Mês:3 Entre 1 até 31", faturamento);
        return report::dumpPages(r.Prepare());
    }
    int beta_ = 0;
};

// Compares against a stored page dump, so any change to the layout text means updating
// demonstrativo_financeiro.txt.
TEST_F(CobrancaDemonstrativo, FinancialStatementKeepsEachDocumentTogether) {
    const QString d = dump(false);
    EXPECT_EQ(d.count("Subtotal"), 3) << "one footer per document";
    EXPECT_TRUE(d.contains(QString::fromUtf8("Qtde. Títulos: 3")));
    EXPECT_TRUE(d.contains("(11.222.333/0002-62)")) << "the branch's line carries its CNPJ";
    EXPECT_TRUE(d.contains(QString::fromUtf8(" - 2º Parc.")));
    checkGoldenFile(FINANCE_GOLDEN_DIR, "demonstrativo_financeiro.txt", d);
}

// The billing layout drops the title count and repeats its heading once per document.
TEST_F(CobrancaDemonstrativo, BillingStatementOnePagePerDocument) {
    const QString d = dump(true);
    EXPECT_FALSE(d.contains(QString::fromUtf8("Qtde. Títulos")));
    EXPECT_EQ(d.count("Demonstrativo de Faturamento"), 3);
    checkGoldenFile(FINANCE_GOLDEN_DIR, "demonstrativo_faturamento.txt", d);
}

}  // namespace
