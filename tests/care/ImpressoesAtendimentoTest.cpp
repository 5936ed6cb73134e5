// The attendance form's own prints, each previewed from the form as the doctor does: the clinical exam, the
// prescription and the ASO, one golden page each.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QTest>

#include "AtendimentoFixture.h"
#include "care/UAtendim.h"
#include "common/FabricasFormularios.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "platform/ui/DBText.h"
#include "platform/ui/PageControl.h"
#include "reports/RegistraFormularios.h"
#include "GoldenFiles.h"

namespace {

using care::TFrmAtend;

class ImpressoesAtendimento : public AtendimentoFixture {
protected:
    void SetUp() override {
        AtendimentoFixture::SetUp();
        // The clinical exam and the ASO are the reports subsystem's.
        reports::RegistraFormularios(sessao->Fabricas(), printing);
        auto& b = sessao->Banco();
        b.exec("UPDATE CLIENTES SET CodPrestadora = 1");
        b.exec("UPDATE psystem SET LiberaASOExFalt = '2', LiberaASOExAlt = '2'");
        sessao->Cadastros().TbClientes.Refresh();
        b.insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "Tratamento", "TipoUsuario", "MedExam", "RCC", "Status"},
                    {10, "ANA", "ANA", "Dra.", "M", "S", "1234", "N"});
    }
    // The pages "&Visualizar" shows for the print item `item` of the open attendance form: the report is
    // prepared with the options the form passes.
    report::Pages visualiza(TFrmAtend& f, int item) {
        std::optional<report::Pages> paginas;
        const QString nome = nomes_[item];
        sessao->Fabricas().RegistraDocumento(nome, [&paginas, nome](common::Sessao& s, const common::OpcoesRelatorio& o) {
            paginas = s.Fabricas().PreparaRelatorio(nome, s, o);
        });
        f.ComboBImprimir->setFocus();
        f.ComboBImprimir->setCurrentIndex(item);
        ui::press(f.BtnVisualizar);
        EXPECT_TRUE(paginas.has_value()) << nome.toStdString();
        return paginas ? std::move(*paginas) : report::Pages();
    }
    const QStringList nomes_{"TQRListFormExamCli", "TQRListFormReceitu", "TQRListFormAso"};
};

TEST_F(ImpressoesAtendimento, EachPrintOfTheAttendance) {
    assistente(100, [](care::TFrmNovAtend& f) { ui::press(f.BtnOk); });
    ASSERT_EQ(atend().TbExameCli.Tag, 1);
    modal.expect("FrmAtend", [&](ui::Form& w) {
        auto& f = static_cast<TFrmAtend&>(w);
        escolhe(f.DBLookupCBMedico, f.DBLookupCBMedico->findData(10));
        f.CheckExam[1]->click();
        f.PageCAtend->SetActivePageIndex(1);
        f.DBMemoObsMedica->setFocus();
        QTest::keyClicks(f.DBMemoObsMedica, "DOR LOMBAR");
        f.PageCAtend->SetActivePageIndex(2);
        f.DBMemoReceituario->setFocus();
        QTest::keyClicks(f.DBMemoReceituario, "DIPIRONA 500MG");
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f.DBMemoReceituario, &sai);
        f.PageCAtend->SetActivePageIndex(0);
        const char* const golden[] = {"atendimento_exame_clinico.txt", "atendimento_receituario.txt",
                                      "atendimento_aso.txt"};
        for (int item = 0; item < 3; ++item) {
            SCOPED_TRACE(item);
            const report::Pages paginas = visualiza(f, item);
            EXPECT_GE(paginas.count(), 1);
            checkGoldenFile(QStringLiteral(CARE_GOLDEN_DIR), QString::fromLatin1(golden[item]),
                            report::dumpPages(paginas));
        }
        ui::press(f.BtnOk);
    });
    sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

}  // namespace
