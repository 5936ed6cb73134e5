// The invoice of a billed month after its receivable's fate changed, through the invoice form as the clerk uses
// it: its "Boleto" once the receivable was deleted in Contas a Receber writes no second title; its cancellation,
// which deletes the receivable, is refused whole while another single charge of the same exam waits, one another
// workstation adds as the cancellation begins included; two months cancelled bill their own days again.
#include <QComboBox>
#include <QPushButton>

#include <functional>

#include "CobrancaFormFixture.h"
#include "common/CadastroAcao.h"
#include "finance/UNF.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Database.h"
#include "platform/ui/Abort.h"

namespace {

using common::u;
using finance::TFrmNF;

constexpr int kUnicaNota = 11;

// The refusal of the receivable's delete, which the cancellation deletes: the single charge of 70,00 added on
// 02/04/2026 waits where March's would come back.
const QString kEsperando =
    u("SUPER, operação abortada. Este Título cobrou uma Cobrança Adicional que voltaria à empresa, onde outra do mesmo "
      "serviço e local aguarda a próxima cobrança: \"LAUDO ERGONÔMICO\" (Matriz), cadastrada em 02/04/2026. Essa "
      "precisa ser cobrada ou excluída antes que este Título seja excluído.");

// A contract of 100,00 a month, due on the 10th, billed by invoice, with a single charge of exam 11 (50,00).
class CobrancaNota : public CobrancaFormFixture {
protected:
    void SetUp() override {
        CobrancaFormFixture::SetUp();
        c = cria({{"Nome", "PADARIA ALFA"}});
        construtores::criaExame(sessao->Banco(), {{"CodExame", kUnicaNota}, {"Descricao", u("LAUDO ERGONÔMICO")}});
        unica(50.0, QDate(2026, 2, 1));
    }
    void unica(double valor, const QDate& cadastro) {
        insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", kUnicaNota}, {"Qtde", 1}, {"VlrUnitario", valor},
                          {"Calcula", "0"}, {"TipoCobrAd", "0"}, {"CodUsuario", 1}, {"DtaCad", cadastro}});
    }
    // The month generated and accepted through the billing form on `hoje`, its invoice issued there.
    void cobra(int mes, const QDate& hoje) {
        clock.setWorkingDate(hoje);
        auto f = abre();
        f->EdMes->setText(QString::number(mes));
        f->EdAnoExit();
        gera(*f, 1);
        aceita(*f);
        emiteNotas(*f);
        f->Close();
    }
    int titulo(int anoMes) {
        return valor(QString("CodDoctoInt FROM CTAREC WHERE CodCli = %1 AND AnoMesCobranca = %2").arg(c).arg(anoMes))
            .toInt();
    }
    // The invoice of the title the month's acceptance wrote, opened in its register, `passo` run on it and then
    // closed.
    void naNota(int codNF, const std::function<void(TFrmNF&)>& passo) {
        db::Table& t = sessao->Financeiro().TbNF;
        t.Close();
        t.Open();
        ASSERT_TRUE(t.Locate("CodNF", {codNF}));
        modal.expect("FrmNF", [&](ui::Form& f) {
            auto& nf = static_cast<TFrmNF&>(f);
            passo(nf);
            ui::press(nf.BtnOk);
        });
        common::CadastroAcao(*sessao, 32, common::CadastroEditar);
    }
    static void saida(TFrmNF& f, int indice) {
        f.ComboBTipoImpressao->setCurrentIndex(indice);
        ui::press(f.BtnImpressao);
    }
    QString cobrancas() {
        QStringList r;
        for (const QVariantList& l :
             sessao->Banco()
                 .select("SELECT VlrUnitario, coalesce(QtdeFatura, 0), DtaCad FROM CobrAd WHERE CodCli = ?", {c})
                 .rows)
            r << QString::number(l[0].toDouble()) + "|" + l[1].toString() + "|" + l[2].toDate().toString(Qt::ISODate);
        return r.join(' ');
    }

    int c = 0;
};

// March billed with its invoice; March's receivable deleted in Contas a Receber, which gives its charge back for
// March to be billed again. The invoice's "Boleto" then writes no title: it would bill March's contract and charge
// a second time beside the month run again. Run again, March bills its 150,00 once.
TEST_F(CobrancaNota, TheSlipOfAnInvoiceWhoseBillingTitleWasDeletedWritesNoSecondTitle) {
    cobra(3, QDate(2026, 4, 1));
    const int codNF = valor(QString("CodNF FROM CTAREC WHERE CodCli = %1").arg(c)).toInt();
    ASSERT_GT(codNF, 0);
    db::Table& receber = sessao->Financeiro().TbCtaRec;
    receber.Close();
    receber.Open();
    ASSERT_TRUE(receber.Locate("CodDoctoInt", {titulo(202603)}));
    common::CadastroAcao(*sessao, 30, common::CadastroExcluir);
    ASSERT_EQ(linhas("CTAREC"), 0);
    ASSERT_EQ(cobrancas(), "50|0|2026-02-01") << "the charge back for March";

    naNota(codNF, [&](TFrmNF& nf) {
        messages.expectInfo(u("SUPER, operação abortada. O Título da cobrança desta Nota Fiscal foi excluído do Contas "
                              "a Receber e o que ele cobrou volta na próxima cobrança do mês: cancele esta Nota Fiscal "
                              "em vez de gerar outro Título."));
        saida(nf, 1);
    });
    EXPECT_EQ(linhas("CTAREC"), 0);
    EXPECT_EQ(linhas("CtaRecMv"), 0);
    EXPECT_EQ(linhas("NF WHERE Status = '0'"), 1) << "the invoice stays for the clerk to cancel";

    cobra(3, QDate(2026, 4, 2));
    EXPECT_EQ(linhas("CTAREC"), 1);
    EXPECT_EQ(valor("VlrTotal FROM CTAREC").toDouble(), 150.0);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
}

// March billed with its invoice; a new single charge of the same exam (70,00) added on 02/04. Cancelling March's
// invoice, which deletes its receivable, would give March's charge back where the new one waits: refused, naming
// the waiting charge, with the invoice, its receivable and the contract as they were. Once April billed the new
// one, the cancellation gives March's back, and March run again bills 150,00.
TEST_F(CobrancaNota, AnInvoiceCancellationThatWouldGiveAChargeBackWhereAnotherWaitsIsRefusedWhole) {
    cobra(3, QDate(2026, 4, 1));
    const int codNF = valor(QString("CodNF FROM CTAREC WHERE CodCli = %1").arg(c)).toInt();
    unica(70.0, QDate(2026, 4, 2));
    const QString antes = cobrancas();
    naNota(codNF, [&](TFrmNF& nf) {
        messages.expectQuestion(true, u("SUPER, deseja realmente cancelar esta Nota Fiscal?"));
        messages.expectInfo(kEsperando);
        saida(nf, 3);
        EXPECT_TRUE(nf.BtnImpressao->isEnabled());
    });
    EXPECT_EQ(linhas("NF WHERE Status = '0'"), 1);
    EXPECT_EQ(linhas(QString("CTAREC WHERE CodDoctoInt = %1").arg(titulo(202603))), 1);
    EXPECT_EQ(linhas("CtaCobrAd"), 1);
    EXPECT_EQ(cobrancas(), antes);

    cobra(4, QDate(2026, 5, 1));
    EXPECT_EQ(valor("VlrTotal FROM CTAREC WHERE AnoMesCobranca = 202604").toDouble(), 170.0);
    naNota(codNF, [&](TFrmNF& nf) {
        messages.expectQuestion(true, u("SUPER, deseja realmente cancelar esta Nota Fiscal?"));
        saida(nf, 3);
    });
    EXPECT_EQ(linhas(QString("NF WHERE CodNF = %1 AND Status = '1'").arg(codNF)), 1);
    EXPECT_EQ(cobrancas(), "50|0|2026-02-01") << "March's own charge back";
    cobra(3, QDate(2026, 5, 2));
    EXPECT_EQ(valor("VlrTotal FROM CTAREC WHERE AnoMesCobranca = 202603").toDouble(), 150.0);
    EXPECT_EQ(linhas("CobrAd"), 0);
}

// March billed with its invoice; as its cancellation begins (the question answered, the invoice taken into edit),
// another workstation adds a new single charge of the same exam (70,00). The cancellation checks for it inside its
// unit and is refused whole, naming it, as the receivable's delete is; before, it was checked before the unit
// began, so the cancellation went on, gave March's charge nothing back (the key was taken) and lost it.
TEST_F(CobrancaNota, AChargeAddedElsewhereAsTheCancellationBeginsRefusesIt) {
    cobra(3, QDate(2026, 4, 1));
    const int codNF = valor(QString("CodNF FROM CTAREC WHERE CodCli = %1").arg(c)).toInt();
    db::Table& notas = sessao->Financeiro().TbNF;
    const db::DataSet::Event antesDeEditar = notas.BeforeEdit;
    bool adicionada = false;
    notas.BeforeEdit = [&](db::DataSet& ds) {
        if (!adicionada) {
            adicionada = true;
            auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
            construtores::insere(*outra, "CobrAd",
                                 {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", kUnicaNota}, {"Qtde", 1},
                                  {"VlrUnitario", 70.0}, {"Calcula", "0"}, {"TipoCobrAd", "0"}, {"CodUsuario", 1},
                                  {"DtaCad", QDate(2026, 4, 2)}});
        }
        if (antesDeEditar)
            antesDeEditar(ds);
    };
    naNota(codNF, [&](TFrmNF& nf) {
        messages.expectQuestion(true, u("SUPER, deseja realmente cancelar esta Nota Fiscal?"));
        messages.expectInfo(kEsperando);
        saida(nf, 3);
        EXPECT_TRUE(nf.BtnImpressao->isEnabled());
    });
    notas.BeforeEdit = antesDeEditar;
    EXPECT_TRUE(adicionada);
    EXPECT_EQ(linhas("NF WHERE Status = '0'"), 1);
    EXPECT_EQ(linhas(QString("CTAREC WHERE CodDoctoInt = %1").arg(titulo(202603))), 1);
    EXPECT_EQ(linhas("CtaCobrAd"), 1);
    EXPECT_EQ(cobrancas(), "70|0|2026-04-02") << "the new charge waits; March's stays billed by March";
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
}

// February, March and April billed with their invoices, an exam of 10,00 charged apart every day. March's invoice
// cancelled, then February's: each cancellation deletes its receivable, whose month keeps its days; February billed
// again first takes its own (11/01 to 10/02: 31 exams, with its charge back, 460,00), not March's too, and March
// its own (11/02 to 10/03: 28 exams, 380,00).
TEST_F(CobrancaNota, TwoMonthsWhoseInvoicesWereCancelledBillTheirOwnDaysAgain) {
    sessao->Banco().exec("UPDATE CLIENTES SET CobrExInclui = '2' WHERE CodCli = ?", {c});
    for (QDate d(2026, 1, 11); d <= QDate(2026, 4, 30); d = d.addDays(1))
        construtores::criaExameAso(sessao->Banco(), c, 7, d, {{"ExCoberto", "1"}, {"VlrExame", 10.0}});
    for (int mes = 2; mes <= 4; ++mes)
        cobra(mes, QDate(2026, mes + 1, 1));
    for (const int anoMes : {202603, 202602}) {
        const int codNF = valor(QString("CodNF FROM CTAREC WHERE CodDoctoInt = %1").arg(titulo(anoMes))).toInt();
        naNota(codNF, [&](TFrmNF& nf) {
            messages.expectQuestion(true, u("SUPER, deseja realmente cancelar esta Nota Fiscal?"));
            saida(nf, 3);
        });
        ASSERT_EQ(titulo(anoMes), 0) << anoMes;
    }
    cobra(2, QDate(2026, 5, 2));
    cobra(3, QDate(2026, 5, 2));
    auto outroBanco = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    const auto total = [&](int anoMes) {
        return outroBanco->select("SELECT VlrTotal FROM CTAREC WHERE CodCli = ? AND AnoMesCobranca = ?", {c, anoMes})
            .rows.value(0)
            .value(0)
            .toDouble();
    };
    EXPECT_EQ(total(202602), 100 + 50 + 310.0);
    EXPECT_EQ(total(202603), 100 + 280.0);
    EXPECT_EQ(total(202604), 100 + 310.0);
}

}  // namespace
