// The financial reports: the payables list's filters, groupings and totals, the first paying cheque, and the
// form (period check, the choices that print nothing, the name code by its label).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "FinanceiroFixture.h"
#include "../support/GoldenFiles.h"
#include "common/FormularioPorNome.h"
#include "finance/UPTitulos.h"
#include "finance/URelat_Financeiro.h"
#include "platform/db/Query.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "platform/report/PreviewForm.h"
#include "platform/ui/MaskEdit.h"

namespace {

using common::u;
using finance::FiltroTitulos;
using finance::TQRListFrmTitulos;

class RelatFinanceiro : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        auto& b = sessao->Banco();
        criaFornecedor(b, {{"CodFor", 1}, {"Nome", "PAPELARIA CENTRAL"}});
        criaFornecedor(b, {{"CodFor", 2}, {"Nome", "AGUA E LUZ"}});
        criaContaBancaria(b, {{"CodCtaInt", 1}, {"BancoNome", "BANCO ITAU"}});
        criaContaBancaria(b, {{"CodCtaInt", 2}, {"BancoNome", "BRADESCO"}, {"BancoCodigo", "237"}});
        criaGrupoConta(b, "01", "0101");
        insere("CentCust", {{"CodCentroCusto", 3}, {"Descricao", "ADMINISTRATIVO"}});
        hoje = criaPagar(b, {{"CodFor", 1}, {"DtaVencimento", QDate(2026, 3, 10)}, {"VlrTotal", 100.0},
                             {"VlrDesconto", 10.0}, {"VlrJuros", 7.0}, {"CodContaGrupo", "01"}, {"CodContaSub", "0101"},
                             {"CodCentroCusto", 3}, {"Parcela", "1"}});
        atrasado = criaPagar(b, {{"CodFor", 2}, {"DtaVencimento", QDate(2024, 5, 2)}, {"VlrTotal", 50.0}, {"CodCtaInt", 2}});
        futuro = criaPagar(b, {{"CodFor", 2}, {"DtaVencimento", QDate(2026, 4, 15)}, {"VlrTotal", 20.0}});
        // The title due today is paid by a cancelled cheque (lower code) and an issued one.
        const int cancelado = criaCheque(b, 1, {{"NroCheque", "900"}, {"Status", "3"}});
        const int emitido = criaCheque(b, 1, {{"NroCheque", "901"}, {"Status", "1"}});
        insere("CheqTitu", {{"CodChequeInt", cancelado}, {"CodDoctoInt", hoje}});
        insere("CheqTitu", {{"CodChequeInt", emitido}, {"CodDoctoInt", hoje}});
    }
    QList<int> titulos(const FiltroTitulos& f) {
        TQRListFrmTitulos r(*sessao, f);
        QList<int> cods;
        for (r.QryTitulo.First(); !r.QryTitulo.Eof(); r.QryTitulo.Next())
            cods << r.QryTitulo["CODDOCTOINT"].AsInteger();
        return cods;
    }
    int hoje = 0;
    int atrasado = 0;
    int futuro = 0;
};

TEST_F(RelatFinanceiro, TheFiltersConditions) {
    const QDate d(2026, 3, 10);
    struct Caso {
        const char* nome;
        FiltroTitulos filtro;
        QList<int> esperados;
    };
    FiltroTitulos padrao;
    padrao.inicial = padrao.final = d;
    FiltroTitulos atrasados = padrao;
    atrasados.atrasados = true;
    FiltroTitulos fornecedor;
    fornecedor.fornecedor = 2;
    FiltroTitulos grupo;
    grupo.grupo = "01";
    grupo.subconta = "0101";
    FiltroTitulos centro;
    centro.centroCusto = 3;
    FiltroTitulos conta;
    conta.contaBancaria = 2;
    const Caso casos[] = {{"today", padrao, {hoje}},
                          {"no filter", {}, {atrasado, hoje, futuro}},
                          {"overdue included", atrasados, {atrasado, hoje}},
                          {"supplier", fornecedor, {atrasado, futuro}},
                          {"group and sub-account", grupo, {hoje}},
                          {"cost centre", centro, {hoje}},
                          {"bank account", conta, {atrasado}}};
    for (const Caso& c : casos)
        EXPECT_EQ(titulos(c.filtro), c.esperados) << c.nome;
}

// Grouped by supplier: each group's count and total, the grand total, the first cheque that pays (not the
// cancelled one) and the period line of the overdue choice.
TEST_F(RelatFinanceiro, GroupedBySupplier) {
    FiltroTitulos f;
    f.inicial = QDate(2026, 3, 1);
    f.final = QDate(2026, 4, 30);
    f.atrasados = true;
    f.agrupado = finance::AgrupaFornecedor;
    TQRListFrmTitulos r(*sessao, f);
    const QString dump = report::dumpPages(r.Prepare());
    EXPECT_TRUE(dump.contains(u("Até 30/04/2026")));
    ASSERT_TRUE(r.QryTitulo.Locate("CODDOCTOINT", {hoje}));
    EXPECT_EQ(r.QryTitulo["NROCHEQUE"].AsString(), "901");
    checkGoldenFile(FINANCE_GOLDEN_DIR, "titulos_pagar_fornecedor.txt", dump);
}

TEST_F(RelatFinanceiro, GroupedByCostCentrePrintsItsDescription) {
    FiltroTitulos f;
    f.agrupado = finance::AgrupaCentroCusto;
    TQRListFrmTitulos r(*sessao, f);
    const QString dump = report::dumpPages(r.Prepare());
    EXPECT_TRUE(dump.contains("ADMINISTRATIVO"));
    EXPECT_TRUE(dump.contains("Total Geral:"));
}

// The form: the default period is today; a start after the end is refused; the receivable choices read
// "Cliente" and look clients up; the choices other than the payables print nothing.
TEST_F(RelatFinanceiro, TheForm) {
    criaEmpresa(sessao->Banco(), {{"CodCli", 2}, {"Nome", "CLIENTE DOIS"}});
    auto form = common::CriaFormulario(*sessao, "FrmRelat_Financeiro");
    auto& f = static_cast<finance::TFrmRelat_Financeiro&>(*form);
    modal.expect("FrmRelat_Financeiro", [&](ui::Form&) {
        EXPECT_EQ(f.MaskEdDtaIni->text(), "10/03/2026");
        EXPECT_EQ(f.LbCliFor->text(), "Fornecedor");
        f.EdCodCliFor->setText("2");
        f.EdCodCliForExit();
        EXPECT_EQ(f.EdNomeCliFor->text(), "AGUA E LUZ");
        f.RadioGroupRelat_Financeiro[1]->setChecked(true);
        f.RadioGroupRelat_FinanceiroClick();
        EXPECT_EQ(f.LbCliFor->text(), "Cliente");
        f.EdCodCliFor->setText("2");
        f.EdCodCliForExit();
        EXPECT_EQ(f.EdNomeCliFor->text(), "CLIENTE DOIS");
        ui::press(f.BtnVisualizar);  // nothing for the receivables
        f.RadioGroupRelat_Financeiro[0]->setChecked(true);
        f.RadioGroupRelat_FinanceiroClick();
        f.MaskEdDtaIni->setText("11/03/2026");
        messages.expectInfo(u("SUPER, operação abortada. Data inicial não pode ser maior que a Data Final. Verifique !"));
        ui::press(f.BtnVisualizar);
        f.MaskEdDtaIni->setText("10/03/2026");
        f.ComboBAgrupado->setCurrentIndex(finance::AgrupaFornecedor);
        modal.expect("FrmPreview", [](ui::Form& p) {
            EXPECT_TRUE(p.Caption().contains(u("Vesk - Financeiro - Títulos"))) << p.Caption().toStdString();
            ui::press(static_cast<report::PreviewForm&>(p).BtnClose);
        });
        ui::press(f.BtnVisualizar);
        f.Close();
    });
    form->ShowModal();
}


// Enter in the supplier, cost-centre and bank codes moves the focus on and straight back, so the code's leave
// check runs (its name shows beside it) and the caret stays in the code: nothing is previewed, the form stays open.
TEST_F(RelatFinanceiro, EnterInACodeRunsItsCheckAndStays) {
    auto form = common::CriaFormulario(*sessao, "FrmRelat_Financeiro");
    auto& f = static_cast<finance::TFrmRelat_Financeiro&>(*form);
    modal.expect("FrmRelat_Financeiro", [&](ui::Form&) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QList<QWidget*> deixados;  // each control the focus left
        const auto rastro = QObject::connect(qApp, &QApplication::focusChanged,
                                             [&deixados](QWidget* de, QWidget*) { deixados << de; });
        const struct {
            QLineEdit* codigo;
            const char* texto;
            QLineEdit* nome;
            const char* esperado;
        } casos[] = {{f.EdCodCliFor, "2", f.EdNomeCliFor, "AGUA E LUZ"},
                     {f.EdCodCentroCusto, "3", f.EdDscCentroCusto, "ADMINISTRATIVO"},
                     {f.EdCodCtaBanco, "1", f.EdBancoNome, "BANCO ITAU"}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.codigo->objectName().toStdString());
            c.codigo->setFocus();
            QTest::keyClicks(c.codigo, c.texto);
            deixados.clear();
            QTest::keyClick(c.codigo, Qt::Key_Return);
            EXPECT_EQ(c.nome->text(), c.esperado);
            EXPECT_TRUE(c.codigo->hasFocus());
            EXPECT_EQ(deixados.size(), 2) << "on to the next control and back";
            EXPECT_EQ(deixados.value(0), c.codigo);
            EXPECT_TRUE(f.isVisible());
        }
        QObject::disconnect(rastro);
        f.Close();
    });
    form->ShowModal();
}

// Entering the group code by a click selects it, so what is typed replaces it, and a new group clears the
// sub-account chosen under the old one.
TEST_F(RelatFinanceiro, EnteringTheGroupCodeSelectsIt) {
    insere("ContaGru", {{"CodContaGrupo", "02"}, {"Descricao", "IMPOSTOS"}, {"TipoConta", "1"}, {"Status", "0"}});
    auto form = common::CriaFormulario(*sessao, "FrmRelat_Financeiro");
    auto& f = static_cast<finance::TFrmRelat_Financeiro&>(*form);
    modal.expect("FrmRelat_Financeiro", [&](ui::Form&) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.MaskEdCodContaGrupo->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(f.MaskEdCodContaGrupo, "01");
        f.MaskEdCodContaSub->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(f.MaskEdCodContaSub, "0101");
        f.ComboBAgrupado->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(f.DBLookupCBContaSub->currentData().toString(), "0101");
        f.MaskEdCodContaGrupo->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(f.MaskEdCodContaGrupo->selectedText(), "01");
        QTest::keyClicks(f.MaskEdCodContaGrupo, "02");
        f.ComboBAgrupado->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(f.MaskEdCodContaGrupo->text(), "02");
        EXPECT_EQ(f.DBLookupCBContaGrupo->currentText(), "IMPOSTOS");
        EXPECT_EQ(f.DBLookupCBContaSub->currentIndex(), -1);
        EXPECT_FALSE(f.MaskEdCodContaSub->text().contains(QRegularExpression("[0-9]")));
        f.Close();
    });
    form->ShowModal();
}

}  // namespace
