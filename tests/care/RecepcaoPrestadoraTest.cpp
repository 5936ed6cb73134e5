// The reception desk's result dialog and the audiometry print it leads to name the provider of the attendance's
// company, whatever provider an attendance form opened before them left selected.
#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QImage>
#include <QPushButton>

#include <optional>

#include "AtendimentoFixture.h"
#include "care/UAtendim.h"
#include "care/UEmpAten.h"
#include "care/UExamSol.h"
#include "care/UFuncAudio.h"
#include "common/FabricasFormularios.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "platform/ui/PageControl.h"
#include "reports/RegistraFormularios.h"

namespace {

using care::TFrmEmpAtend;

// Encodes a solid-colour PNG of the given size in memory; the providers' logos get different sizes
// (10x10 and 20x12), so the preview's text dump shows whose logo was drawn.
QByteArray logoDe(int largura, int altura) {
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer b(&bytes);
    // The buffer must be open before QImage::save writes through it; the encoded bytes end up in
    // `bytes`.
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// Two companies bound to two providers, and one company-2 attendance whose audiometry is stored,
// so the desk's result page has a row to open.
class RecepcaoPrestadora : public AtendimentoFixture {
protected:
    void SetUp() override {
        AtendimentoFixture::SetUp();
        // Registers the report forms with the session's factories before the test asks for the
        // audiometry's preview.
        reports::RegistraFormularios(sessao->Fabricas(), printing);
        auto& b = sessao->Banco();
        // Company 1 follows the parameters' provider (1); company 2 has its own, provider 2.
        b.exec("UPDATE PRESTADO SET Nome = 'PRESTADORA UM', TipoConfig = '0', Logo2 = ? WHERE CodPrestadora = 1",
               {logoDe(10, 10)});
        criaPrestadora(b, {{"CodPrestadora", 2}, {"Nome", "PRESTADORA DOIS"}, {"TipoConfig", "1"}});
        b.exec("UPDATE PRESTADO SET Logo2 = ? WHERE CodPrestadora = 2", {logoDe(20, 12)});
        b.exec("UPDATE CLIENTES SET CodPrestadora = 1 WHERE CodCli = 1");
        b.exec("UPDATE CLIENTES SET CodPrestadora = 2 WHERE CodCli = 2");
        // Reloads the cached companies so they carry the providers just written by SQL.
        sessao->Cadastros().TbClientes.Refresh();
        // User 11 is the one the stored audiometry names as CodFonoaudiologo, and equipment 1
        // below is its CodAudiomentro.
        b.insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "MedExam", "MedFono", "Status"},
                    {11, "BIA", "BIA", "M", "N", "S", "N"});
        b.insertRow("Equipame", {"CodEquipamento", "Descricao", "Modelo", "DtaAfericao", "TipoEquipamento"},
                    {1, "AUDIO X", "AX-1", QDate(2026, 1, 15), "0"});
        // Company 2's employee with an attendance holding a stored audiometry performed by the provider itself.
        criaFuncionario(b, 2, {{"CodFunc", 201}, {"Nome", "BIA DOIS"}, {"CodSetor", 7}, {"CodFuncao", 9}});
        b.insertRow("EXAMECLI", {"CodCli", "CodFunc", "CodAtend", "DtaCad", "TipoExVovezedezir", "CodSetor",
                                 "CodFuncao", "Status"},
                    {2, 201, 901, QDate(2026, 3, 1), "4", 7, 9, "A"});
        // ResultExame "N" keeps exam 1 in the list that the "no result" filter returns.
        b.insertRow("EXAMEASO", {"CodCli", "CodFunc", "CodAtend", "CodExame", "ResultExame", "DtaExame",
                                 "Realizacao", "CodLaboratorio", "DeveLaudo", "ExCoberto", "CodPosto"},
                    {2, 201, 901, 1, "N", QDate(2026, 3, 2), "0", 11, "1", "0", 0});
        b.insertRow("FuncAudi", {"CodCli", "CodFunc", "CodAtend", "CodExame", "CodFonoaudiologo", "CodAudiomentro",
                                 "ODResultado", "OEResultado", "ODGrauPerda", "OEGrauPerda", "Status", "DtaCad",
                                 "CodUsuario"},
                    {2, 201, 901, 1, 11, 1, "0", "0", "0", "0", "0", QDate(2026, 3, 2), 1});
    }
    // An attendance of company 1 opened in the attendance form and left: the form selects company 1's provider.
    void abreEFechaAtendimentoDaEmpresa1() {
        // The wizard must start on company 1 so that the attendance form selects provider 1.
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {1}));
        assistente(100, [](care::TFrmNovAtend& f) { ui::press(f.BtnOk); });
        ASSERT_EQ(atend().TbExameCli.Tag, 1);
        // Cancelling an attendance still being inserted asks for confirmation; answering yes
        // leaves the form without saving.
        modal.expect("FrmAtend", [&](ui::Form& w) {
            messages.expectQuestion(true, u("SUPER, exitem informações sendo inseridas ou alteradas, caso saia "
                                            "agora perderá as mesmas. Deseja realmente sair ?"));
            ui::press(static_cast<care::TFrmAtend&>(w).BtnCancelar);
        });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
        // Leaving the form unsaved must close the transaction it opened.
        ASSERT_FALSE(sessao->DBConecDBVesk.InTransaction());
    }
};

// Desk > company 2 > the result page > its audiometry: the first "Realizado pelo(a)" item and the audiometry's
// preview (footer and logo) are provider 2's, after an attendance of a provider-1 company as right after start.
TEST_F(RecepcaoPrestadora, ResultDialogAndAudiometryPrintNameTheCompanysProvider) {
    // The same fixture runs both passes: first with no attendance opened, then after a company-1
    // attendance.
    for (const bool depoisDeAtendimento : {false, true}) {
        SCOPED_TRACE(depoisDeAtendimento ? "after an attendance of company 1" : "right after start");
        if (depoisDeAtendimento)
            abreEFechaAtendimentoDaEmpresa1();
        std::optional<report::Pages> paginas;
        // Capturing the document keeps the pages prepared for the audiometry's preview instead of
        // showing them, so the footer and logo can be checked after the desk closes.
        sessao->Fabricas().RegistraDocumento(
            "TQRListFrmAudio", [&paginas](common::Sessao& s, const common::OpcoesRelatorio& o) {
                paginas = s.Fabricas().PreparaRelatorio(QStringLiteral("TQRListFrmAudio"), s, o);
            });
        QString realizado;
        modal.expect("FrmEmpAtend", [&](ui::Form& f) {
            auto& d = static_cast<TFrmEmpAtend&>(f);
            d.EdCodCli->setText("2");
            // setText alone does not emit editingFinished, so the test emits it to make the desk
            // look up company 2.
            emit d.EdCodCli->editingFinished();
            d.PageCAtend->SetActivePageIndex(1);
            // "No result" matches the stored exam, whose ResultExame is "N".
            d.RadioGResultado->button(int(care::EscolhaResultado::SemResultado))->setChecked(true);
            ui::press(d.BtnFiltra);
            ASSERT_TRUE(d.QryExameResult.Locate("CODEXAME", {1}));
            modal.expect("FrmExameSolic", [&](ui::Form& e) {
                auto& dialogo = static_cast<care::TFrmExameSolic&>(e);
                // The first item of the realization combo is where the dialog names the provider
                // that performs the exam.
                realizado = dialogo.ComboBRealizacao->itemText(0);
                // Expected before BtnFuncAudio is pressed, since the audiometry form opens modally
                // inside the press.
                modal.expect("FrmFuncAudio", [&](ui::Form& a) {
                    auto& audio = static_cast<care::TFrmFuncAudio&>(a);
                    ui::press(audio.BtnVisualizar);
                    ui::press(audio.BtnCancelar);
                });
                ui::press(dialogo.BtnFuncAudio);
                ui::press(dialogo.BtnCancelar);
            });
            // Double-clicking the located result row opens the exam dialog, which then runs the
            // nested expectations above.
            d.DBGridFuncionaDblClick();
            ui::press(d.BtnOk);
        });
        // Every expectation is registered before ShowModal, because the chain of dialogs runs
        // inside this call.
        sessao->Fabricas().Cria("FrmEmpAtend", *sessao)->ShowModal();
        EXPECT_EQ(realizado, "PRESTADORA DOIS");
        ASSERT_TRUE(paginas.has_value());
        const QString texto = report::dumpPages(*paginas);
        EXPECT_TRUE(texto.contains("PRESTADORA DOIS")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("PRESTADORA UM")) << texto.toStdString();
        // The dump gives image sizes after a space, so 20x12 marks provider 2's logo.
        EXPECT_TRUE(texto.contains(" 20x12")) << "provider 2's logo";
        EXPECT_FALSE(texto.contains(" 10x10")) << "not provider 1's";
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    }
}

}  // namespace
