// The debtor pre-step of new receivables, movements and invoices: the kind chosen, then the search over the
// client companies or over the providers that may owe; every cancel ends the call with no row and no
// transaction, and the providers' filter comes back as it was.
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "FinanceiroFixture.h"
#include "common/CadastroAcao.h"
#include "common/UNovDocto.h"
#include "common/USearch.h"
#include "finance/UCtaRec.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/ui/Abort.h"

namespace {

using common::u;

class NovoDocumento : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        ASSERT_EQ(linhas("PRESTADO WHERE CodPrestadora = 1"), 1) << "the installation's own provider comes with the folder";
        criaPrestadora(sessao->Banco(), {{"CodPrestadora", 2}, {"Nome", "PARCEIRA"}});
        criaEmpresa(sessao->Banco(), {{"CodCli", 7}, {"Nome", "ACME"}});
    }
    bool emTransacao() { return sessao->DBConecDBVesk.InTransaction() || sessao->DBConecDBVesk2.InTransaction(); }
    // The chooser answered with `indice` (or cancelled with -1).
    void escolhe(int indice) {
        modal.expect("FrmNovDocto", [indice](ui::Form& f) {
            auto& d = static_cast<common::TFrmNovDocto&>(f);
            EXPECT_EQ(d.Caption(), u("Vesk - Conta Receber - Novo Registro"));
            EXPECT_EQ(d.ComboBTipoCliente->currentIndex(), 1) << "Empresas every time";
            if (indice < 0) {
                ui::press(d.BtnCancelar);
                return;
            }
            d.ComboBTipoCliente->setCurrentIndex(indice);
            ui::press(d.BtnOk);
        });
    }
};

// Enter at once chooses "Empresas"; typed letters and Delete change nothing.
TEST_F(NovoDocumento, EnterChoosesClientCompaniesAndTypingChangesNothing) {
    modal.expect("FrmNovDocto", [](ui::Form& f) {
        auto& d = static_cast<common::TFrmNovDocto&>(f);
        QTest::keyClick(d.ComboBTipoCliente, Qt::Key_P);
        QTest::keyClick(d.ComboBTipoCliente, Qt::Key_Delete);
        EXPECT_EQ(d.ComboBTipoCliente->currentIndex(), 1);
        QTest::keyClick(d.ComboBTipoCliente, Qt::Key_Return);
    });
    EXPECT_EQ(common::EscolheTipoDevedor(*sessao), std::optional<int>(1));
}

// Every cancel, in the chooser or in either search, of each register that asks for a debtor.
TEST_F(NovoDocumento, CancelsLeaveNoRowAndNoTransaction) {
    const QString filtroAntes = sessao->TbPrestadoras.Filter();
    const bool filtradaAntes = sessao->TbPrestadoras.Filtered();
    for (int entrada : {30, 31, 32}) {
        for (int indice : {-1, 0, 1}) {
            SCOPED_TRACE(QString("entry %1, kind %2").arg(entrada).arg(indice).toStdString());
            escolhe(indice);
            if (indice >= 0)
                modal.expect("FrmSearch", [&](ui::Form& f) {
                    EXPECT_EQ(f.Caption().contains(indice == 0 ? u("Prestadora") : u("Empresa")), true) << f.Caption().toStdString();
                    if (indice == 0) {
                        // The installation's own provider is not offered.
                        EXPECT_FALSE(sessao->TbPrestadoras.Locate("CodPrestadora", {1}));
                        EXPECT_TRUE(sessao->TbPrestadoras.Locate("CodPrestadora", {2}));
                    }
                    ui::press(static_cast<common::TFrmSearch&>(f).BtnCancelar);
                });
            EXPECT_THROW(common::CadastroAcao(*sessao, entrada, common::CadastroNovo), ui::Abort);
            EXPECT_EQ(modal.pending(), 0);
            EXPECT_FALSE(emTransacao());
            EXPECT_EQ(linhas("CTAREC") + linhas("CTAMOV") + linhas("NF"), 0);
            EXPECT_EQ(sessao->TbPrestadoras.Filter(), filtroAntes);
            EXPECT_EQ(sessao->TbPrestadoras.Filtered(), filtradaAntes);
        }
    }
}

// A debtor confirmed: the kind is kept for the form that opens next, which writes it into the receivable.
TEST_F(NovoDocumento, TheChosenKindIsKept) {
    for (int indice : {0, 1}) {
        escolhe(indice);
        modal.expect("FrmSearch", [](ui::Form& f) { ui::press(static_cast<common::TFrmSearch&>(f).BtnOk); });
        modal.expect("FrmCtaRec", [&](ui::Form& f) {
            auto& form = static_cast<finance::TFrmCtaRec&>(f);
            EXPECT_EQ((*form.DtsTabela.DataSet())["TipoCliente"].AsString(), QString::number(indice));
            messages.expectQuestion(true);
            ui::press(form.BtnCancelar);
        });
        common::CadastroAcao(*sessao, 30, common::CadastroNovo);
        EXPECT_EQ(sessao->TipoClienteDocto, indice);
        EXPECT_FALSE(emTransacao());
        EXPECT_EQ(linhas("CTAREC"), 0);
    }
}

}  // namespace
