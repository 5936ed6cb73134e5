// "Excluir" on a cheque through the register procedure: a cheque never issued goes with its note and title links;
// an issued one is money that left and ends by its own buttons, and a cancelled, stopped or compensated one stays as
// the record of what it paid. Each status is reached through the cheque's buttons; a refusal changes nothing.
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include "ChequeFixture.h"
#include "common/CadastroAcao.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/ui/Abort.h"

namespace {

using namespace cheques;

class ChequeExclusao : public Cheques {
protected:
    // The cheque's rows and what it paid, as another workstation reads them.
    QString guardado(int cheque) {
        return QString("cheque %1, links %2, note %3, payables %4, movements %5")
            .arg(linhas(QString("Cheques WHERE CodChequeInt = %1").arg(cheque)))
            .arg(linhas(QString("CheqTitu WHERE CodChequeInt = %1").arg(cheque)))
            .arg(linhas(QString("CheqObs WHERE CodChequeInt = %1").arg(cheque)))
            .arg(linhas("CTAPAG"))
            .arg(linhas("CTAMOV"));
    }
};

// Cheque 121 over both payables, with a note, settling at its compensation, taken to each status by its buttons and
// then deleted from Cheques. Before, every status was deleted with its links: an issued cheque's titles looked
// unpaid again (another cheque could pay them), a compensated one's were left paid by a cheque no longer there.
TEST_F(ChequeExclusao, OnlyAChequeNeverIssuedIsDeleted) {
    const auto emite = [this](TFrmCheque& f) {
        messages.expectQuestion(true, kEmitido);
        ui::press(f.BtnEmitir_Cancela);
    };
    struct Caso {
        const char* status;
        std::function<void(TFrmCheque&)> ate;  // from issued ("1") to the status
        const char* recusa;                    // empty: deleted
        const char* resto;                     // what is stored afterwards
    };
    const Caso casos[] = {
        {"0", nullptr, "", "cheque 0, links 0, note 0, payables 2, movements 0"},
        {"1", [](TFrmCheque&) {},
         "operação abortada. Este Cheque já foi emitido: para desfazê-lo use \"Cancelar Cheque\" ou \"Cheque "
         "Sustado\".",
         "cheque 1, links 2, note 1, payables 2, movements 0"},
        {"2",
         [this](TFrmCheque& f) {
             messages.expectQuestion(true, kCancela);
             ui::press(f.BtnEmitir_Cancela);
         },
         "operação abortada. Este Cheque está cancelado e fica como registro do pagamento: não pode ser excluído.",
         "cheque 1, links 2, note 1, payables 2, movements 0"},
        {"3",
         [this](TFrmCheque& f) {
             messages.expectQuestion(true, kSusta);
             ui::press(f.BtnSustado);
         },
         "operação abortada. Este Cheque está sustado e fica como registro do pagamento: não pode ser excluído.",
         "cheque 1, links 2, note 1, payables 2, movements 0"},
        {"4",
         [this](TFrmCheque& f) {
             compensacao(QDate(2026, 4, 15));
             ui::press(f.BtnCompensado);
         },
         "operação abortada. Este Cheque está compensado e fica como registro do pagamento: não pode ser excluído.",
         "cheque 1, links 2, note 1, payables 0, movements 2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        for (const char* t : {"CheqTitu", "CheqObs", "Cheques", "CTAMOV", "CtaMovOb", "CTAPAG", "CtaPagOb"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
        sessao->Banco().exec("UPDATE CtaBanco SET NroCheque = 120 WHERE CodCtaInt = 1");
        criaTitulos();
        chequeBaixa("2");
        const int cheque = chequePronto({{"DtaEmissao", QDate(2026, 3, 28)}});
        insere("CheqObs", {{"CodChequeInt", cheque}, {"Obs", u("entregue na portaria")}});
        if (c.ate) {
            edita(cheque, [&](TFrmCheque& f) {
                emite(f);
                c.ate(f);
                ui::press(f.BtnOk);
            });
        }
        ASSERT_EQ(status(cheque), c.status);
        db::Table& t = sessao->Financeiro().TbCheques;
        t.Close();
        t.Open();
        ASSERT_TRUE(t.Locate("CodChequeInt", {cheque}));
        if (*c.recusa) {
            messages.expectInfo(u("SUPER, ") + u(c.recusa));
            EXPECT_THROW(common::CadastroAcao(*sessao, 33, common::CadastroExcluir), ui::Abort);
            EXPECT_EQ(status(cheque), c.status);
        } else {
            common::CadastroAcao(*sessao, 33, common::CadastroExcluir);
        }
        EXPECT_EQ(guardado(cheque), c.resto);
        EXPECT_EQ(t.State(), db::dsBrowse);
        EXPECT_TRUE(SessaoLimpa(*sessao));
    }
}

}  // namespace
