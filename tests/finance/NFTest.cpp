// The invoice register through the register procedure: a new invoice issued, its receivable and slip (three
// routes), its receipt and its cancellation; a settled receivable refuses a second one; a failing output leaves
// the invoice as it was; a billing run's invoice cancelled gives back what its receivable's acceptance took.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include "CobrancaFormFixture.h"
#include "FinanceiroFixture.h"
#include "SegundaEstacao.h"
#include "../support/RecusaEscrita.h"
#include "common/CadastroAcao.h"
#include "common/UNovDocto.h"
#include "common/USearch.h"
#include "finance/UNF.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/report/PreviewForm.h"

namespace {

using common::u;
using construtores::Campos;
using db::Currency;
using finance::TFrmNF;

const QString kGeraReceber =
    u("SUPER, esta operação irá gerar um documento no Contas a Receber. Deseja realmente gerar o Boleto Bancário?");

class NotasFiscais : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        if (linhas("PRESTADO WHERE CodPrestadora = 1") == 0)
            criaPrestadora(sessao->Banco(), {{"CodPrestadora", 1}, {"Nome", "CLINICA"}});
        criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 1}, {"TipoBoleto", "1"}, {"Carteira", "109"},
                                            {"NossoNumero", 41.0}, {"VlrTxBanco", 2.5}});
        criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 2}, {"TipoBoleto", "0"}});
        criaEmpresa(sessao->Banco(), {{"CodCli", 7}, {"Nome", "CLIENTE"}, {"CodCtaInt", 1}, {"TaxaBanco", "0"},
                                      {"RetemContrib", "1"}, {"RetemISS", "1"}, {"RetemIR", "1"},
                                      {"BoletoImpressao", "1"}});
        insere("CliAdAdm", {{"CodCli", 7}, {"Endereco_C", "CAIXA POSTAL 99"}, {"Cidade_C", "GUARUJA"}, {"UF_C", "SP"},
                            {"Cep_C", "11410000"}});
        criaEmpresa(sessao->Banco(), {{"CodCli", 8}, {"Nome", "OUTRO"}, {"CodCtaInt", 2}, {"TaxaBanco", "1"},
                                      {"RetemContrib", "1"}, {"RetemISS", "1"}, {"RetemIR", "1"}});
        criaPrestadora(sessao->Banco(), {{"CodPrestadora", 2}, {"Nome", "PARCEIRA"}, {"CodCtaInt", 1}});
    }
    void nova(int tipo, int codigo, const std::function<void(TFrmNF&)>& passo) {
        modal.expect("FrmNovDocto", [tipo](ui::Form& f) {
            auto& d = static_cast<common::TFrmNovDocto&>(f);
            d.ComboBTipoCliente->setCurrentIndex(tipo);
            ui::press(d.BtnOk);
        });
        modal.expect("FrmSearch", [this, tipo, codigo](ui::Form& f) {
            if (tipo == 0)
                ASSERT_TRUE(sessao->TbPrestadoras.Locate("CodPrestadora", {codigo}));
            else
                ASSERT_TRUE(sessao->Compartilhada("TbClientes").Locate("CodCli", {codigo}));
            ui::press(static_cast<common::TFrmSearch&>(f).BtnOk);
        });
        modal.expect("FrmNF", [&](ui::Form& f) { passo(static_cast<TFrmNF&>(f)); });
        common::CadastroAcao(*sessao, 32, common::CadastroNovo);
    }
    // A stored, issued invoice with one item of 100.
    int guardada(int codCli, const char* tipoCliente = "1") {
        const int cod = linhas("NF") + 100;
        insere("NF", {{"CodNFInt", cod}, {"CodNF", cod + 1000}, {"CodCli", codCli}, {"TipoCliente", tipoCliente},
                      {"DtaEmissao", QDate(2026, 3, 1)}, {"DtaVencimento", QDate(2026, 3, 25)}, {"VlrTotal", 100.0},
                      {"RetemContrib", "1"}, {"RetemISS", "1"}, {"RetemIR", "1"}, {"TipoOrigem", "3"},
                      {"Status", "0"}, {"CodUsuario", 1}, {"DtaCad", QDate(2026, 3, 1)}});
        insere("NFIt", {{"CodNFInt", cod}, {"CodCli", codCli}, {"CodPosto", 0}, {"CodExame", 1},
                        {"VlrUnitario", 100.0}, {"Qtde", 1}, {"Parcela", 0}, {"TipoOrigem", "5"}, {"Calcula", "0"}});
        return cod;
    }
    void edita(int codNFInt, const std::function<void(TFrmNF&)>& passo) { editaEm(*sessao, modal, codNFInt, passo); }
    // The invoice register of a workstation on invoice `codNFInt`.
    static void editaEm(common::Sessao& estacao, ui::ScriptedModal& modais, int codNFInt,
                        const std::function<void(TFrmNF&)>& passo) {
        abreRegistroEm(estacao, modais, 32, "FrmNF", estacao.Financeiro().TbNF, "CodNFInt", codNFInt, passo);
    }
    static void saida(TFrmNF& f, int indice) {
        f.ComboBTipoImpressao->setCurrentIndex(indice);
        ui::press(f.BtnImpressao);
    }
    void previa(const QString& sacado) {
        modal.expect("FrmPreview", [sacado](ui::Form& p) {
            EXPECT_TRUE(p.Caption().endsWith(u("Sacado: ") + sacado)) << p.Caption().toStdString();
            ui::press(static_cast<report::PreviewForm&>(p).BtnClose);
        });
    }
    static void item(TFrmNF& f) {
        f.TbNFIt.Append();
        f.TbNFIt["CodCli"].SetAsInteger(7);
        f.TbNFIt["CodPosto"].SetAsInteger(0);
        f.TbNFIt["CodExame"].SetAsInteger(1);
        f.TbNFIt["VlrUnitario"].SetAsCurrency(Currency(120));
        f.TbNFIt["Qtde"].SetAsInteger(1);
        f.TbNFIt["Parcela"].SetAsInteger(0);
        f.TbNFIt["TipoOrigem"].SetAsString("5");
        f.TbNFIt["Calcula"].SetAsString("0");
        f.TbNFIt.Post();
        (*f.DtsTabela.DataSet())["VlrTotal"].SetAsCurrency(Currency(120));
    }
    db::Connection& v() { return sessao->DBConecDBVesk; }
};

// The life of an invoice of a client whose slips the provider prints on an A4 account: new (cannot be
// confirmed, nor issued without items), issued, its receivable made with the account's nosso número, its slip
// again without a question (route 1), its receipt, cancelled (receivable gone).
TEST_F(NotasFiscais, TheLifeOfAnInvoice) {
    nova(1, 7, [&](TFrmNF& f) {
        db::DataSet& t = *f.DtsTabela.DataSet();
        EXPECT_EQ(f.Caption(), u("Vesk - Nota Fiscal - Incluindo Novo Registro"));
        EXPECT_FALSE(f.BtnOk->isEnabled());
        EXPECT_FALSE(f.ComboBTipoImpressao->isEnabled());
        EXPECT_EQ(t["TipoOrigem"].AsString(), "3");
        EXPECT_EQ(t["Status"].AsString(), "0");
        EXPECT_EQ(t["VlrTxBanco"].AsCurrency(), Currency::fromString("2,50"));
        EXPECT_EQ(f.findChild<QLineEdit*>("DBEdDtaCad")->text(), "10/03/2026");
        EXPECT_EQ(f.EdUsuario->text(), "SUPER");
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Data de Vencimento."));
        saida(f, 0);
        t["DtaVencimento"].SetAsDate(QDate(2026, 4, 10));
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento dos Itens da Nota."));
        saida(f, 0);
        EXPECT_FALSE(f.Emitida());
        item(f);
        messages.expectQuestion(true);
        modal.expect("FrmPreview", [](ui::Form& p) {
            EXPECT_TRUE(p.Caption().contains(u("Vesk - Nota Fiscal"))) << p.Caption().toStdString();
            ui::press(static_cast<report::PreviewForm&>(p).BtnClose);
        });
        saida(f, 0);
        EXPECT_TRUE(f.Emitida());
        EXPECT_TRUE(f.BtnOk->isEnabled());
        EXPECT_GT(t["CodNF"].AsInteger(), 0);
        EXPECT_EQ(sessao->Financeiro().TbNF.Tag, 1);

        messages.expectQuestion(true, kGeraReceber);
        previa("CLIENTE");
        saida(f, 1);
        EXPECT_EQ(linhas("CTAREC WHERE CodCli = 7 AND NossoNumero = '41' AND BoletoImpressao = '1' "
                         "AND Carteira = '109' AND TipoOrigem = '3'"), 1);
        EXPECT_EQ(linhas("CtaRecMv"), 1);
        EXPECT_EQ(valor("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble(), 42.0);
        previa("CLIENTE");
        saida(f, 1);
        EXPECT_EQ(linhas("CTAREC"), 1);

        messages.expectQuestion(true, u("SUPER, esta operação irá gerar o Recibo. Deseja realmente prosseguir?"));
        modal.expect("FrmPreview", [](ui::Form& p) {
            EXPECT_TRUE(p.Caption().contains(u("Vesk - Recibo"))) << p.Caption().toStdString();
            ui::press(static_cast<report::PreviewForm&>(p).BtnClose);
        });
        saida(f, 2);
        EXPECT_GT(t["CodRecibo"].AsInteger(), 0);
        EXPECT_EQ(valor("CodRecibo FROM CTAREC").toInt(), t["CodRecibo"].AsInteger());

        messages.expectQuestion(true, u("SUPER, deseja realmente cancelar esta Nota Fiscal?"));
        saida(f, 3);
        EXPECT_EQ(t["Status"].AsString(), "1");
        EXPECT_FALSE(f.BtnImpressao->isEnabled());
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("NF WHERE Status = '1' AND CodRecibo > 0"), 1);
    EXPECT_EQ(linhas("CTAREC"), 0);
    EXPECT_EQ(linhas("CtaRecMv"), 0);
    EXPECT_FALSE(v().InTransaction());
}

// A provider's invoice on an A4 account: its receivable is printed by the bank ("0"), the route ends with the
// bank's message and no nosso número is taken.
TEST_F(NotasFiscais, AProvidersReceivableIsPrintedByTheBank) {
    const int cod = guardada(2, "0");
    edita(cod, [&](TFrmNF& f) {
        messages.expectQuestion(true, kGeraReceber);
        messages.expectInfo(u("SUPER, Boleto gerado com sucesso. A impressão será feita pelo próprio Banco. Favor "
                              "verificar no Contas a Receber."));
        saida(f, 1);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(linhas("CTAREC WHERE CodCli = 2 AND TipoCliente = '0' AND BoletoImpressao = '0' "
                     "AND NossoNumero IS NULL"), 1);
    EXPECT_EQ(valor("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble(), 41.0);
}

// A continuous-form account makes the receivable and goes to that slip.
TEST_F(NotasFiscais, AContinuousAccountGoesToItsSlip) {
    // The payer's address a slip must carry.
    insere("CliAdAdm", {{"CodCli", 8}, {"Endereco_C", "RUA DO OUTRO 8"}, {"Cep_C", "01008000"}});
    const int cod = guardada(8);
    edita(cod, [&](TFrmNF& f) {
        messages.expectQuestion(true, kGeraReceber);
        bool mostrado = false;
        modal.expect("FrmPreview", [&](ui::Form& p) {
            mostrado = true;
            EXPECT_TRUE(p.Caption().contains(u("Vesk - Boleto Bancário"))) << p.Caption().toStdString();
            ui::press(static_cast<report::PreviewForm&>(p).BtnClose);
        });
        saida(f, 1);
        EXPECT_TRUE(mostrado);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(linhas("CTAREC WHERE CodCli = 8 AND CodCtaInt = 2 AND BoletoImpressao = '0'"), 1);
}

// The slip of a payer without the address a slip carries: refused after the question, before the receivable is made
// or a nosso número taken; on the continuous-form account likewise.
TEST_F(NotasFiscais, ASlipWithoutThePayersAddressMakesNoReceivable) {
    sessao->Banco().exec("UPDATE CliAdAdm SET Endereco_C = NULL WHERE CodCli = 7");
    for (int codCli : {7, 8}) {
        const int cod = guardada(codCli);
        edita(cod, [&](TFrmNF& f) {
            messages.expectQuestion(true, kGeraReceber);
            messages.expectInfo(u("SUPER, operação abortada. Endereço do sacado incompleto:\nTítulo %1 - Empresa %2 %3: "
                                  "%4\nComplete o endereço no cadastro do sacado. O boleto não foi emitido.")
                                    .arg(cod + 1000)
                                    .arg(codCli)
                                    .arg(codCli == 7 ? "CLIENTE" : "OUTRO", codCli == 7 ? u("sem Endereço")
                                                                                       : u("sem Endereço e sem CEP")));
            saida(f, 1);
            ui::press(f.BtnCancelar);
        });
    }
    EXPECT_EQ(linhas("CTAREC"), 0);
    EXPECT_EQ(valor("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble(), 41.0);
}

// The invoice's receivable was settled: no second receivable is made, and cancelling leaves the settled one.
TEST_F(NotasFiscais, ASettledReceivableIsNeitherRepeatedNorTouched) {
    const int cod = guardada(7);
    criaMovimento(sessao->Banco(), {{"CodCliFor", 7}, {"CodNF", cod + 1000}, {"TipoCliente", "1"}, {"Status", "0"}});
    edita(cod, [&](TFrmNF& f) {
        messages.expectInfo(u("SUPER, operação abortada. O Título desta Nota Fiscal já foi baixado."));
        saida(f, 1);
        messages.expectQuestion(true);
        saida(f, 3);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("CTAREC"), 0);
    EXPECT_EQ(linhas("CTAMOV"), 1);
    EXPECT_EQ(linhas("NF WHERE Status = '1'"), 1);
}

// The cancellation cannot remove the receivable's note: the invoice stays normal with its receivable, and
// nothing is left pending. Before, the invoice stayed in edit with half the rows gone.
TEST_F(NotasFiscais, ACancellationFailingHalfWayLeavesTheInvoice) {
    const int cod = guardada(7);
    const int receber = criaReceber(sessao->Banco(), {{"CodCli", 7}, {"CodNF", cod + 1000}}, 1, "nota");
    teste::RecusaEscrita(sessao->Banco(), "recusa_ctarecob", "BEFORE DELETE", "CtaRecOb", "recusado");
    edita(cod, [&](TFrmNF& f) {
        messages.expectQuestion(true);
        messages.expectError();
        saida(f, 3);
        EXPECT_EQ(sessao->Financeiro().TbNF.State(), db::dsBrowse);
        EXPECT_EQ(sessao->Financeiro().TbNF.Tag, 1);
        EXPECT_TRUE(f.BtnImpressao->isEnabled());
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("NF WHERE Status = '0'"), 1);
    EXPECT_EQ(linhas(QString("CTAREC WHERE CodDoctoInt = %1").arg(receber)), 1);
    EXPECT_EQ(linhas("CtaRecMv"), 1);
    EXPECT_FALSE(v().InTransaction());
}


// A quarterly contract due on the 10th whose March is a cycle, with a PPRA instalment (30,00 due 10/03), a single
// additional charge (50,00) and one in three instalments (20,00), and a complementary exam a day (10,00), billed
// for March through the billing form, its invoices issued there.
class NotaDaCobranca : public CobrancaFormFixture {
protected:
    static constexpr int kExameNota = 7;
    static constexpr int kUnicaNota = 11;
    static constexpr int kParceladaNota = 12;

    int empresaComParcelas() {
        const int c = cria({{"Nome", "PADARIA ALFA"}, {"CobrExInclui", "2"}, {"TipoVencimento", "2"},
                            {"DtaIniContrato", QDate(2025, 12, 10)}, {"PPRA", "0"}, {"CobrPPRA", "2"}});
        for (int m = 3; m <= 6; ++m)
            insere("CliPPRAP", {{"CodCli", c}, {"DtaVencimento", QDate(2026, m, 10)}, {"VlrDocto", 30.0}, {"Status", "0"}});
        insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", kUnicaNota}, {"Qtde", 1}, {"VlrUnitario", 50.0},
                          {"Calcula", "0"}, {"TipoCobrAd", "0"}});
        insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", kParceladaNota}, {"Qtde", 1},
                          {"VlrUnitario", 20.0}, {"Calcula", "0"}, {"TipoCobrAd", "1"}, {"QtdeParcelas", 3},
                          {"QtdeFatura", 0}});
        for (QDate d(2025, 12, 10); d <= QDate(2026, 3, 31); d = d.addDays(1))
            construtores::criaExameAso(sessao->Banco(), c, kExameNota, d, {{"ExCoberto", "1"}, {"VlrExame", 10.0}});
        return c;
    }
    // March generated and accepted through the billing form, its invoices issued: the run's total as the form
    // shows it. `aviso`: what the run says of it on the review page (none: nothing).
    QString cobraMarco(const QString& aviso = {}) {
        auto f = abre();
        if (aviso.isEmpty()) {
            gera(*f, 1);
        } else {
            messages.expectQuestion(true, u("SUPER, foram selecionadas 1 Empresas. Deseja realmente prosseguir ?"));
            messages.expectInfo(aviso);
            ui::press(f->BtnGerCobranca);
        }
        const QString total = f->LbVlrCobr->text();
        aceita(*f);
        emiteNotas(*f);
        f->Close();
        return total;
    }
    // The company's invoice cancelled through its form, as the clerk does.
    void cancelaNota(int codCli) {
        db::Table& t = sessao->Financeiro().TbNF;
        t.Close();
        t.Open();
        ASSERT_TRUE(t.Locate("CodCli", {codCli}));
        ASSERT_EQ(t["Status"].AsString(), "0");
        modal.expect("FrmNF", [&](ui::Form& f) {
            auto& nf = static_cast<TFrmNF&>(f);
            nf.ComboBTipoImpressao->setCurrentIndex(3);
            EXPECT_EQ(nf.BtnImpressao->text(), u("&Cancelar Nota"));
            messages.expectQuestion(true, u("SUPER, deseja realmente cancelar esta Nota Fiscal?"));
            ui::press(nf.BtnImpressao);
            EXPECT_FALSE(nf.BtnImpressao->isEnabled());
            ui::press(nf.BtnOk);
        });
        common::CadastroAcao(*sessao, 32, common::CadastroEditar);
    }

    // What the company's billing stands at, read through `banco`: its receivables' lines and periods, its
    // contract cycles, its PPRA instalments and its additional charges, each as one sorted text.
    struct Situacao {
        QStringList titulos, ciclos, parcelas, adicionais;
    };
    static QStringList textos(db::Database& banco, const QString& sql, int codCli) {
        QStringList r;
        for (const QVariantList& l : banco.select(sql, {codCli}).rows) {
            QStringList campos;
            for (const QVariant& v : l)
                campos << v.toString();
            r << campos.join('|');
        }
        r.sort();
        return r;
    }
    static Situacao situacao(db::Database& banco, int codCli) {
        return {textos(banco,
                       "SELECT r.AnoMesCobranca, r.DtaIniPeriodo, r.DtaFimPeriodo, r.DtaVencimento, m.CodCli, m.CodPosto, "
                       "m.CodExame, m.Qtde, m.VlrUnitario, m.Parcela FROM CTAREC r JOIN CtaRecMv m ON m.CodDoctoInt = "
                       "r.CodDoctoInt WHERE r.CodCli = ?",
                       codCli),
                textos(banco, "SELECT DtaCicloCobranca, DtaIniCiclo FROM CtaCiclo WHERE CodCli = ?", codCli),
                textos(banco, "SELECT DtaVencimento, Status FROM CliPPRAP WHERE CodCli = ?", codCli),
                textos(banco,
                       "SELECT CodExame, Qtde, VlrUnitario, TipoCobrAd, QtdeParcelas, coalesce(QtdeFatura, 0) FROM CobrAd "
                       "WHERE CodCli = ?",
                       codCli)};
    }
};

// The invoice of a billed month cancelled, the month run and accepted again: the same contract cycle, exams,
// PPRA instalment and charges as the first time. Before, the cancel deleted only the receivable's rows: the
// instalment stayed closed, the single charge gone, the instalment charge counted and the cycle billed, so the
// second run billed the exams alone.
TEST_F(NotaDaCobranca, ACancelledBillingInvoiceGivesBackWhatItsAcceptanceTook) {
    clock.setWorkingDate(QDate(2026, 4, 1));
    const int c = empresaComParcelas();
    const Situacao antes = situacao(sessao->Banco(), c);
    // Its first bill, from the contract's start (its first cycle); billed again, the days it gave back.
    const QString total =
        cobraMarco(u("SUPER, A empresa PADARIA ALFA tem a sua primeira cobrança desde 10/12/2025 (Início do contrato)."));
    const Situacao cobrada = situacao(sessao->Banco(), c);
    ASSERT_EQ(linhas(QString("NF WHERE CodCli = %1 AND Status = '0'").arg(c)), 1);
    ASSERT_EQ(linhas(QString("CTAREC WHERE CodCli = %1 AND CodNF IS NOT NULL").arg(c)), 1);
    for (const int codigo : {-10, -20, kUnicaNota, kParceladaNota, kExameNota})
        ASSERT_EQ(linhas(QString("CtaRecMv WHERE CodCli = %1 AND CodExame = %2").arg(c).arg(codigo)), 1)
            << "March bills the cycle, the instalment, both charges and the exams: " << codigo;
    ASSERT_EQ(cobrada.ciclos.size(), 1);
    ASSERT_NE(cobrada.parcelas, antes.parcelas);
    ASSERT_NE(cobrada.adicionais, antes.adicionais);

    clock.setWorkingDate(QDate(2026, 4, 2));
    cancelaNota(c);
    EXPECT_EQ(linhas(QString("NF WHERE CodCli = %1 AND Status = '1'").arg(c)), 1);
    EXPECT_EQ(linhas(QString("CTAREC WHERE CodCli = %1").arg(c)), 0);
    const Situacao cancelada = situacao(sessao->Banco(), c);
    EXPECT_EQ(cancelada.ciclos, QStringList()) << "the cycle no longer counts as billed";
    EXPECT_EQ(cancelada.parcelas, antes.parcelas) << "the instalment open again";
    EXPECT_EQ(cancelada.adicionais, antes.adicionais) << "the single charge back, the other's count down";
    EXPECT_EQ(linhas("CtaPPRAP") + linhas("CtaCobrAd"), 0);

    EXPECT_EQ(cobraMarco(), total);
    auto outroBanco = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    const Situacao denovo = situacao(*outroBanco, c);
    EXPECT_EQ(denovo.titulos, cobrada.titulos);
    EXPECT_EQ(denovo.ciclos, cobrada.ciclos);
    EXPECT_EQ(denovo.parcelas, cobrada.parcelas);
    EXPECT_EQ(denovo.adicionais, cobrada.adicionais);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
}

// November's invoice of a title an earlier version billed (no period kept), while its December title is also without
// one, this program having read both: cancelling the invoice deletes its receivable and gives November back the days
// it billed, up to its due date after October's, which December's title leaves; November billed again takes them.
TEST_F(NotaDaCobranca, TheCancellationOfAnEarlierVersionsTitleGivesBackTheDaysItBilled) {
    clock.setWorkingDate(QDate(2026, 12, 20));
    const int c = cria({{"Nome", "PADARIA ALFA"}, {"CobrExInclui", "2"}});
    construtores::criaTituloCobrado(sessao->Banco(), c, 202610, QDate(2026, 10, 10), {}, {});
    const int novembro =
        construtores::criaTituloCobrado(sessao->Banco(), c, 202611, QDate(2026, 11, 10), {}, {}, {{-10, 1}, {kExameNota, 31}});
    construtores::criaTituloCobrado(sessao->Banco(), c, 202612, QDate(2026, 12, 10), {}, {});
    sessao->Banco().exec(QString("UPDATE CTAREC SET CodNF = 900 WHERE CodDoctoInt = %1").arg(novembro));
    insere("NF", {{"CodNFInt", 900}, {"CodNF", 900}, {"CodCli", c}, {"TipoCliente", "1"}, {"TipoOrigem", "0"},
                  {"DtaEmissao", QDate(2026, 11, 1)}, {"DtaVencimento", QDate(2026, 11, 10)}, {"VlrTotal", 410.0},
                  {"Status", "0"}, {"CodUsuario", 1}, {"DtaCad", QDate(2026, 11, 1)}});
    for (QDate d(2026, 10, 11); d <= QDate(2026, 11, 10); d = d.addDays(1))
        construtores::criaExameAso(sessao->Banco(), c, kExameNota, d, {{"ExCoberto", "1"}, {"VlrExame", 10.0}});
    primeiraAbertura();
    db::Table& t = sessao->Financeiro().TbNF;
    t.Close();
    t.Open();
    ASSERT_TRUE(t.Locate("CodNFInt", {900}));
    modal.expect("FrmNF", [&](ui::Form& f) {
        auto& nf = static_cast<TFrmNF&>(f);
        nf.ComboBTipoImpressao->setCurrentIndex(3);
        messages.expectQuestion(true, u("SUPER, deseja realmente cancelar esta Nota Fiscal?"));
        ui::press(nf.BtnImpressao);
        EXPECT_FALSE(nf.BtnImpressao->isEnabled());
        ui::press(nf.BtnOk);
    });
    common::CadastroAcao(*sessao, 32, common::CadastroEditar);
    EXPECT_EQ(linhas("NF WHERE CodNFInt = 900 AND Status = '1'"), 1);
    EXPECT_EQ(linhas(QString("CTAREC WHERE CodDoctoInt = %1").arg(novembro)), 0);
    QList<QDate> devolvidos;
    for (const QVariant& v : sessao->Banco()
                                 .select("SELECT DtaIniPeriodo, DtaFimPeriodo, DtaIniExComp, DtaFimExComp FROM "
                                         "CtaPeriodoDevolvido WHERE CodCli = ? AND AnoMesCobranca = 202611",
                                         {c})
                                 .rows.value(0))
        devolvidos << v.toDate();
    EXPECT_EQ(devolvidos, (QList<QDate>{QDate(2026, 10, 11), QDate(2026, 11, 10), QDate(2026, 10, 11), QDate(2026, 11, 10)}))
        << "its period and its exams' days, after October's title";
    finance::OpcoesCobranca o;
    o.CodEmpresa = c;
    CobrancaFixture::gera(11, 2026, o);
    EXPECT_EQ(totalDe(c), 100 + 310.0) << "its contract and its 31 exams, once more";
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

class NotaEstacoes : public ComSegundaEstacao<NotasFiscais> {
protected:
    void editaB(int cod, const std::function<void(TFrmNF&)>& passo) { editaEm(*b, modalB, cod, passo); }
};

// Invoice 1100 shown on workstation B while A, through its own invoice register, cancels it or makes its receivable
// ("Boleto"): before B presses, or while B's question is open. B's output acts on the invoice as it is now: one
// cancelled is refused, saying so, with every output then disabled; a receivable A made is B's to print again, with
// A's nosso número. Before, B's "Boleto" wrote a receivable of 100,00 for the cancelled invoice, and both
// workstations' "Boleto" wrote one each. With nothing done by A, B's output goes through.
TEST_F(NotaEstacoes, AnOutputActsOnTheInvoiceAsItIsNow) {
    enum class Acao { Nada, Cancela, Boleto };
    enum class Quando { Antes, NaPergunta };
    struct Caso {
        const char* nome;
        Acao a;
        Quando quando;
        int saida;  // 1 slip, 2 receipt, 3 cancel
        bool recusada;
    };
    const Caso casos[] = {
        {"A cancels; B's slip", Acao::Cancela, Quando::Antes, 1, true},
        {"A cancels while B's slip question is open", Acao::Cancela, Quando::NaPergunta, 1, true},
        {"A cancels; B's receipt", Acao::Cancela, Quando::Antes, 2, true},
        {"A cancels while B's cancel question is open", Acao::Cancela, Quando::NaPergunta, 3, true},
        {"A's slip before B's", Acao::Boleto, Quando::Antes, 1, false},
        {"A's slip while B's slip question is open", Acao::Boleto, Quando::NaPergunta, 1, false},
        {"B's slip alone", Acao::Nada, Quando::Antes, 1, false},
        {"B's cancel alone", Acao::Nada, Quando::Antes, 3, false},
    };
    const QString kPerguntas[] = {QString(), kGeraReceber,
                                  u("SUPER, esta operação irá gerar o Recibo. Deseja realmente prosseguir?"),
                                  u("SUPER, deseja realmente cancelar esta Nota Fiscal?")};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"NF", "NFIt", "NFObs", "CtaRecMv", "CtaRecOb", "CTAREC"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
        sessao->Banco().exec("UPDATE CtaBanco SET NossoNumero = 41 WHERE CodCtaInt = 1");
        const int cod = guardada(7);
        const auto acaoA = [&] {
            edita(cod, [&](TFrmNF& fa) {
                if (c.a == Acao::Cancela) {
                    messages.expectQuestion(true, kPerguntas[3]);
                    saida(fa, 3);
                } else {
                    messages.expectQuestion(true, kGeraReceber);
                    previa("CLIENTE");
                    saida(fa, 1);
                }
                ui::press(fa.BtnOk);
            });
        };
        editaB(cod, [&](TFrmNF& fb) {
            if (c.a != Acao::Nada && c.quando == Quando::Antes)
                acaoA();
            if (c.quando == Quando::NaPergunta)
                mensagensB.antesDe(kPerguntas[c.saida], acaoA);
            // Asked only while the invoice, read again as B presses, is still as shown.
            if (c.quando == Quando::NaPergunta || c.a == Acao::Nada)
                mensagensB.expectQuestion(true, kPerguntas[c.saida]);
            if (c.recusada)
                mensagensB.expectInfo(u("SUPER, operação abortada. A Nota Fiscal 1100 foi cancelada em outra estação."));
            else if (c.saida == 1)
                modalB.expect("FrmPreview", [](ui::Form& p) {
                    EXPECT_TRUE(p.Caption().endsWith(u("Sacado: CLIENTE"))) << p.Caption().toStdString();
                    ui::press(static_cast<report::PreviewForm&>(p).BtnClose);
                });
            saida(fb, c.saida);
            const bool cancelada = c.recusada || c.saida == 3;
            EXPECT_EQ(b->Financeiro().TbNF["Status"].AsString(), cancelada ? "1" : "0");
            EXPECT_EQ(fb.BtnImpressao->isEnabled(), !cancelada);
            EXPECT_EQ(fb.ComboBTipoImpressao->isEnabled(), !cancelada);
            ui::press(fb.BtnOk);
        });
        EXPECT_EQ(linhas("NF WHERE Status = '1'"), c.a == Acao::Cancela || c.saida == 3 ? 1 : 0);
        EXPECT_EQ(linhas("NF WHERE CodRecibo IS NOT NULL"), 0);
        EXPECT_EQ(linhas("CTAREC"), c.a == Acao::Cancela || c.saida == 3 ? 0 : 1);
        if (c.saida == 1 && !c.recusada) {
            EXPECT_EQ(linhas("CTAREC WHERE NossoNumero = '41'"), 1);
            EXPECT_EQ(valor("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble(), 42.0);
        }
        EXPECT_FALSE(b->DBConecDBVesk.InTransaction());
        EXPECT_FALSE(v().InTransaction());
    }
}

}  // namespace
