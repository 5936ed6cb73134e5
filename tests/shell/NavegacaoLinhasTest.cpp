// The browse grid shows its register as stored when its node is clicked, after other routines added or removed
// the register's rows by statement: a billing acceptance and a CNAB return (receivables), a cheque issued with
// settlement at issue (payables). On a fresh data folder after a real login, as a finance clerk walks it.
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

#include "ConstrutoresFinanceiro.h"
#include "PrimeiroAcesso.h"
#include "TempFolders.h"
#include "banking/Cobranca.h"
#include "common/Utf8.h"
#include "finance/UCheque.h"
#include "finance/UGerCobr.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/RetornoCnab.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"
#include "platform/ui/TreeView.h"
#include "shell/Navegacao.h"
#include "shell/NavegacaoNos.h"
#include "shell/UPedSen.h"
#include "shell/UPrimeiroUsuario.h"
#include "shell/UPrinc.h"

namespace {

using common::u;
using namespace construtores;

constexpr int kNoCheques = 33;  // "Financeiro > Cheques"

struct NavegacaoLinhas : ::testing::Test {
    static void fail(const QString& what) { ADD_FAILURE() << what.toStdString(); }
    TempFolders temp;
    ui::ScriptedMessages messages{&NavegacaoLinhas::fail};
    ui::ScriptedModal modal{&NavegacaoLinhas::fail};
    ui::Context context{messages, &modal};
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    os::Folders folders{temp.root() + "/program/", temp.data() + "/", temp.documents() + "/"};
    std::unique_ptr<TFrmPrinc> w;

    void SetUp() override {
        primeiro_acesso::primeiroUsuario(modal, "SUPER", "ABC123", "CLINICA");
        primeiro_acesso::login(modal, "SUPER", "ABC123", "10/03/2026");
        w = std::make_unique<TFrmPrinc>(context, clock, folders);
        ASSERT_TRUE(w->FormShow());
    }
    void TearDown() override {
        w.reset();
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(modal.pending(), 0);
    }

    db::Database& banco() { return w->Sessao().Banco(); }
    shell::Navegacao& nav() { return *w->Navegacao; }
    void clica(int indice) {
        w->wTreeSys->Select(indice);
        emit w->wTreeSys->nodeClicked(indice);
    }
    // The title numbers of `tabela` as another workstation reads them, in the browse's order.
    QStringList guardados(const QString& tabela) {
        auto outra = db::Database::open({folders.dataFolder, banco().schema(), "outra"});
        QStringList out;
        for (const QVariantList& l : outra->select("SELECT CodDocto FROM " + tabela + " ORDER BY CodDocto").rows)
            out << l.first().toString();
        return out;
    }
    // The title numbers the grid shows, row by row: an empty row shows an empty number.
    QStringList mostrados() {
        ui::DBGrid* g = nav().DBGridSysBrow;
        int coluna = -1;
        for (int c = 0; c < g->Columns().size(); ++c)
            if (g->Columns()[c].field == QLatin1String("CodDocto"))
                coluna = c;
        EXPECT_GE(coluna, 0);
        QStringList out;
        for (int r = 0; r < g->RowCount(); ++r)
            out << g->model()->index(r, coluna).data().toString();
        return out;
    }
};

// Contas a Receber shows one receivable; "Gerar Cobrança" generates and accepts four companies' month. A click
// on Contas a Receber shows the five.
TEST_F(NavegacaoLinhas, ReceivablesAfterABillingAcceptance) {
    criaContaBancaria(banco(), {{"CodCtaInt", 1}, {"Carteira", "109"}, {"VlrTxBanco", 2.5}, {"NossoNumero", 1500.0}});
    // Numbered past what the record counter gives the acceptance.
    criaReceber(banco(), {{"CodDoctoInt", 900}, {"CodCli", 1}, {"CodDocto", 1}});
    for (const char* nome : {"ALFA", "BETA", "GAMA", "DELTA"})
        criaEmpresa(banco(), {{"Nome", nome}, {"TipoEmpresa", "0"}, {"CodCtaInt", 1}, {"DiaVencimento", 10},
                              {"DiasUteis", "0"}, {"DiaFechamento", 0}, {"TipoVencimento", "0"}, {"TipoContrato", "2"},
                              {"VlrCobrado", 100.0}, {"CobrExInclui", "0"}, {"CobrExSemResult", "0"}, {"PPRA", "1"},
                              {"CobrPPRA", "0"}, {"PPP", "1"}, {"CobrPPP", "0"}, {"NMensalExOcup", "1"},
                              {"NMensalExComp", "1"}, {"NMensalAdCobr", "1"}, {"RetemContrib", "1"}, {"RetemISS", "1"},
                              {"RetemIR", "1"}, {"TaxaBanco", "1"}, {"TipoImpresso", "0"}, {"BoletoImpressao", "1"},
                              {"CobrExAd", "1"}, {"CobrExDe", "1"}, {"CobrExMF", "1"}, {"CobrExPe", "1"},
                              {"CobrExRT", "1"}, {"TipoTabDesc", "1"}, {"AdExcedDesc", "1"}, {"TipoCobrFunc", "0"}});
    clica(shell::NoContasReceber);
    ASSERT_EQ(mostrados(), QStringList{"1"});

    modal.expect("FrmGerCobr", [this](ui::Form& form) {
        auto& f = static_cast<finance::TFrmGerCobr&>(form);
        f.EdCodCtaInt->setText("1");
        f.EdCodCtaIntExit();
        f.EdMes->setText("3");
        f.EdAno->setText("2026");
        f.EdAnoExit();
        messages.expectQuestion(true, u("SUPER, foram selecionadas 4 Empresas. Deseja realmente prosseguir ?"));
        ui::press(f.BtnGerCobranca);
        messages.expectQuestion(true, u("SUPER, esta operação irá gravar os Lançamentos no contas a receber. Aceita "
                                        "realmente essa cobrança ?"));
        ui::press(f.BtnAceita);
        f.Close();
    });
    clica(shell::NoGerarCobranca);
    clica(shell::NoContasReceber);
    const QStringList guardadas = guardados("CTAREC");
    ASSERT_EQ(guardadas.size(), 5);
    EXPECT_EQ(mostrados(), guardadas);
    EXPECT_EQ(w->Sessao().Financeiro().TbCtaRec.RecordCount(), 5);
}

// Contas a Receber shows three receivables; a return settles the second. A click shows the two still open.
TEST_F(NavegacaoLinhas, ReceivablesAfterAReturn) {
    criaContaBancaria(banco(), {{"CodCtaInt", 1}, {"BancoCodigo", "341"}, {"AgenciaCodigo", "0057"},
                                {"ContaNumero", "12345"}, {"ContaDigito", "7"}, {"Cnab", "0"}});
    const int cliente = criaEmpresa(banco(), {{"Nome", "ALFA"}});
    QList<int> titulos;
    for (int doc : {11, 12, 13})
        titulos << criaReceber(banco(), {{"CodCli", cliente}, {"CodDocto", doc}, {"VlrTotal", 150.0}}, 1, "NOTA");
    clica(shell::NoContasReceber);
    ASSERT_EQ(mostrados(), (QStringList{"11", "12", "13"}));

    // The bank reports the second paid ("06": settled).
    banking::TcbCobranca retorno;
    retorno.CodigoBanco = "341";
    banking::TcbTitulo lido;
    lido.SeuNumero = QString::number(titulos[1]);
    lido.NumeroDocumento = "12";
    lido.OcorrenciaOriginal = "06";
    lido.ValorDocumento = db::Currency(150);
    lido.ValorPago = db::Currency(150);
    lido.DataVencimento = QDate(2026, 3, 25);
    lido.DataCredito = QDate(2026, 3, 12);
    lido.Cedente.ContaBancaria.CodigoAgencia = "0057";
    lido.Cedente.ContaBancaria.NumeroConta = "12345";
    lido.Cedente.ContaBancaria.DigitoConta = "7";
    retorno.Titulos.Adicionar(lido);
    db::Table trabalho(&w->Sessao().DBVesk2008);
    QString nome;
    finance::ProcessaRetornoCnab(w->Sessao(), 1, retorno, trabalho, nome);
    ASSERT_EQ(guardados("CTAMOV"), QStringList{"12"});

    clica(shell::NoContasReceber);
    EXPECT_EQ(mostrados(), (QStringList{"11", "13"}));
    EXPECT_EQ(mostrados(), guardados("CTAREC"));
}

// Contas a Pagar shows two payables; a cheque paying the first is issued from Cheques with settlement at issue.
// A click on Contas a Pagar shows the one still open, without an empty row.
TEST_F(NavegacaoLinhas, PayablesAfterAChequeIssue) {
    banco().exec("UPDATE psystem SET ChequeBaixa = '1'");
    if (w->Sessao().TbPSystem.Active())
        w->Sessao().TbPSystem.Refresh();
    criaContaBancaria(banco(), {{"CodCtaInt", 1}, {"NroCheque", 120.0}});
    criaFornecedor(banco(), {{"CodFor", 6}, {"Nome", "LUZ E FORCA"}});
    const int luz = criaPagar(banco(), {{"CodFor", 6}, {"CodDocto", 11}, {"VlrTotal", 100.0}});
    criaPagar(banco(), {{"CodFor", 6}, {"CodDocto", 12}, {"VlrTotal", 50.0}});
    const int cheque = criaCheque(banco(), 1, {{"NroCheque", "121"}, {"VlrCheque", 100.0}, {"TipoNominal", "2"},
                                               {"Impresso", "1"}, {"DtaVencimento", QDate(2026, 3, 30)}});
    banco().insertRow("CheqTitu", {"CodChequeInt", "CodDoctoInt"}, {cheque, luz});
    clica(shell::NoContasPagar);
    ASSERT_EQ(mostrados(), (QStringList{"11", "12"}));

    clica(kNoCheques);
    ASSERT_TRUE(w->Sessao().Financeiro().TbCheques.Locate("CodChequeInt", {cheque}));
    modal.expect("FrmCheque", [this](ui::Form& form) {
        auto& f = static_cast<finance::TFrmCheque&>(form);
        messages.expectQuestion(true, u("SUPER, Cheque realmente Emitido?"));
        ui::press(f.BtnEmitir_Cancela);
        f.Close();
    });
    ui::press(nav().BtnEditar);
    ASSERT_EQ(guardados("CTAPAG"), QStringList{"12"});

    clica(shell::NoContasPagar);
    EXPECT_EQ(mostrados(), QStringList{"12"});
    EXPECT_EQ(nav().DBGridSysBrow->RowCount(), 1);
}

}  // namespace
