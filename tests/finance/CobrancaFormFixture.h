#pragma once

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "CobrancaFixture.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "finance/UCobr.h"
#include "finance/UGerCobr.h"
#include "finance/UItCobr.h"
#include "platform/report/PreviewForm.h"
#include "platform/ui/ModalDriver.h"

// The billing form opened on account 1 for March 2026, driven as a user does: generate, accept, preview.
class CobrancaFormFixture : public CobrancaFixture {
protected:
    // `impressao`: the printing the form prints through, the fixture's when none is given.
    std::unique_ptr<finance::TFrmGerCobr> abre(report::Printing* impressao = nullptr) {
        return abreEm(context, impressao);
    }
    // The same on `contexto`: boxes and dialogs answered through a test's own.
    std::unique_ptr<finance::TFrmGerCobr> abreEm(ui::Context& contexto, report::Printing* impressao = nullptr) {
        auto f = ui::Form::create<finance::TFrmGerCobr>(contexto, *sessao, impressao ? impressao : &printing);
        f->Show();
        f->EdCodCtaInt->setText("1");
        f->EdCodCtaIntExit();
        f->EdMes->setText("3");
        f->EdAno->setText("2026");
        f->EdAnoExit();
        return f;
    }
    void gera(finance::TFrmGerCobr& f, int empresas, const QString& usuario = "SUPER") {
        messages.expectQuestion(true, usuario + common::u(", foram selecionadas %1 Empresas. Deseja realmente prosseguir ?").arg(empresas));
        ui::press(f.BtnGerCobranca);
    }
    void aceita(finance::TFrmGerCobr& f) {
        messages.expectQuestion(true, common::u("SUPER, esta operação irá gravar os Lançamentos no contas a receber. Aceita "
                                        "realmente essa cobrança ?"));
        ui::press(f.BtnAceita);
    }
    // The generated run given up with "&Cancelar", Yes to its question: the month to be generated again.
    void cancelaCobranca(finance::TFrmGerCobr& f) {
        messages.expectQuestion(true, common::u("SUPER, esta operação irá cancelar a Cobrança. Deseja realmente "
                                                "prosseguir ?"));
        ui::press(f.BtnGerCobranca);
    }
    // The accepted run's invoices issued through "Impressão", confirmed, their preview closed.
    void emiteNotas(finance::TFrmGerCobr& f) {
        messages.expectQuestion(true, common::u("SUPER, esta operação irá gerar as notas fiscais. Após essa operação "
                                                "você não poderá mais fazer nenhuma alteração, deseja realmente "
                                                "prosseguir?"));
        previa(common::u("Nota Fiscal"));
        ui::press(f.BtnImpressao);
    }
    // The company the review's "&Novo" asks for, chosen in the search window.
    void escolheEmpresa(int codCli) {
        modal.expect("FrmSearch", [this, codCli](ui::Form& busca) {
            ASSERT_TRUE(sessao->Compartilhada("TbClientes").Locate("CodCli", {codCli}));
            ui::press(static_cast<common::TFrmSearch&>(busca).BtnOk);
        });
    }
    // A new document on the review page, as the clerk adds one: the company, one item of the exam, confirmed.
    void novoDocumento(finance::TFrmGerCobr& f, int codCli, int codExame) {
        escolheEmpresa(codCli);
        modal.expect("FrmCobr", [&](ui::Form& d) {
            auto& e = static_cast<finance::TFrmCobr&>(d);
            modal.expect("FrmSearch", [&](ui::Form& busca) {
                ASSERT_TRUE(sessao->Catalogos().TbExames.Locate("CodExame", {codExame}));
                ui::press(static_cast<common::TFrmSearch&>(busca).BtnOk);
            });
            modal.expect("FrmItCobr", [](ui::Form& i) { ui::press(static_cast<finance::TFrmItCobr&>(i).BtnOk); });
            ui::press(e.BtnNovoItCobr);
            ui::press(e.BtnOk);
        });
        ui::press(f.BtnNovoCobr);
    }
    void previa(const QString& titulo) {
        modal.expect("FrmPreview", [titulo](ui::Form& p) {
            EXPECT_TRUE(p.Caption().contains(titulo)) << p.Caption().toStdString();
            ui::press(static_cast<report::PreviewForm&>(p).BtnClose);
        });
    }
};

// Typed over what the field shows, then left: the field takes it as it does from a user.
inline void digitaNoCampo(QLineEdit* e, const QString& texto) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(e, &sai);
}

// The review's question before a generated document's delete: the usual words, and which days and value of which
// company only that month generated again bills.
inline QString perguntaExclusao(const QString& empresa, const QString& de, const QString& ate,
                                const QString& mesAno = QStringLiteral("03/2026")) {
    return common::u("SUPER, deseja realmente excluir ( Deletar ) este registro ? Os dias de %1 a %2 e o valor desta "
                     "cobrança da empresa %3 só serão cobrados se a cobrança de %4 for gerada de novo para ela: nenhum "
                     "outro mês os cobra.")
        .arg(de, ate, empresa, mesAno);
}
