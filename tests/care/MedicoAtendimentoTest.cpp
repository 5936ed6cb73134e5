// The attendance form's examining-doctor list: names with their title while closed, plain names while dropped
// down, and a doctor chosen from the dropped-down list still recorded on the clinical exam; from the employee
// form, the attendance saved there can be edited and deleted at once.
#include <QComboBox>

#include "AtendimentoFixture.h"
#include "care/UAtendim.h"
#include "registers/UFunciona.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/DBComboBox.h"

namespace {

using care::TFrmAtend;
using care::TFrmNovAtend;

class MedicoAtendimento : public AtendimentoFixture {
protected:
    void SetUp() override {
        AtendimentoFixture::SetUp();
        const QStringList campos{"CodUsuario", "Usuario", "Nome", "Tratamento", "TipoUsuario", "MedExam", "MedCoord",
                                 "UsuarioC", "Status"};
        auto& b = sessao->Banco();
        b.exec("UPDATE CLIENTES SET CodPrestadora = 1");
        sessao->Cadastros().TbClientes.Refresh();
        b.insertRow("Usuarios", campos, {10, "ANA", "ANA", "Dra.", "M", "S", "N", "1", "N"});
        b.insertRow("Usuarios", campos, {11, "BRUNO", "BRUNO", "", "M", "N", "S", "1", "N"});
        b.insertRow("Usuarios", campos, {12, "CARLOS", "CARLOS", QVariant(), "M", "S", "N", "1", "N"});
        b.insertRow("Usuarios", campos, {14, "EVA", "EVA", "Dr.", "M", "S", "S", "1", "N"});
    }
    static QStringList itens(const QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
};

TEST_F(MedicoAtendimento, PlainNamesWhileDroppedDown) {
    assistente(100, [](TFrmNovAtend& f) { ui::press(f.BtnOk); });
    ASSERT_EQ(atend().TbExameCli.Tag, 1);
    modal.expect("FrmAtend", [&](ui::Form& form) {
        auto& f = static_cast<TFrmAtend&>(form);
        const QStringList comTitulo{"Dra. ANA", "BRUNO", "CARLOS", "Dr. EVA"};
        const QStringList simples{"ANA", "BRUNO", "CARLOS", "EVA"};
        EXPECT_EQ(itens(f.DBLookupCBMedico), comTitulo);
        for (int vez = 0; vez < 2; ++vez) {
            f.DBLookupCBMedico->showPopup();
            EXPECT_EQ(itens(f.DBLookupCBMedico), simples);
            escolhe(f.DBLookupCBMedico, f.DBLookupCBMedico->findData(vez == 0 ? 14 : 10));
            f.DBLookupCBMedico->hidePopup();
            EXPECT_EQ(itens(f.DBLookupCBMedico), comTitulo);
        }
        EXPECT_EQ(f.DBLookupCBMedico->currentText(), "Dra. ANA");
        EXPECT_EQ(atend().TbExameCli["CodMedExam"].AsInteger(), 10);
        ASSERT_TRUE(atend().TbExameAso.Locate("CodExame", {0}));
        EXPECT_EQ(atend().TbExameAso["CodLaboratorio"].AsInteger(), 10);
        ui::press(f.BtnOk);
    });
    sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
    EXPECT_EQ(valores("SELECT CodMedExam FROM ExameCli"), QStringList{"10"});
}

// A new attendance saved from the employee form's "&Novo" is listed with "&Editar" and "E&xcluir" enabled.
TEST_F(MedicoAtendimento, EmployeeFormsButtonsFollowTheSavedAttendance) {
    edita(100, [&](registers::TFrmFunciona& f) {
        f.PageCFunc->SetActivePageIndex(2);
        EXPECT_FALSE(f.BtnEditaExameCli->isEnabled());
        modal.expect("FrmNovAtend", [&](ui::Form& w) { ui::press(static_cast<TFrmNovAtend&>(w).BtnOk); });
        modal.expect("FrmAtend", [&](ui::Form& a) {
            auto& at = static_cast<TFrmAtend&>(a);
            escolhe(at.DBLookupCBMedico, at.DBLookupCBMedico->findData(10));
            ui::press(at.BtnOk);
        });
        ui::press(f.BtnNovoExameCli);
        EXPECT_TRUE(f.BtnEditaExameCli->isEnabled());
        EXPECT_TRUE(f.BtnExcluiExameCli->isEnabled());
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valores("SELECT count(*) FROM ExameCli"), QStringList{"1"});
}

// A release that moves the employee to another function (as a change of function does) shows in the employee
// form's header when the attendance form closes, not only at the form's next opening.
TEST_F(MedicoAtendimento, EmployeeHeaderFollowsTheFunctionTheAttendanceSet) {
    sessao->Banco().insertRow("FUNCOES", {"CodFuncao", "Descricao", "Status"}, {12, "SOLDADOR", "0"});
    edita(100, [&](registers::TFrmFunciona& f) {
        f.PageCFunc->SetActivePageIndex(2);
        EXPECT_EQ(f.EdDscFuncao->text(), "OPERADOR");
        modal.expect("FrmNovAtend", [&](ui::Form& w) { ui::press(static_cast<TFrmNovAtend&>(w).BtnOk); });
        modal.expect("FrmAtend", [&](ui::Form& a) {
            auto& at = static_cast<TFrmAtend&>(a);
            escolhe(at.DBLookupCBMedico, at.DBLookupCBMedico->findData(10));
            fun()["CodFuncao"].SetAsInteger(12);
            ui::press(at.BtnOk);
        });
        ui::press(f.BtnNovoExameCli);
        EXPECT_EQ(f.EdDscFuncao->text(), "SOLDADOR");
        ui::press(f.BtnOk);
    });
}

}  // namespace
