#pragma once

#include "common/FormulariosAbertos.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace common {
class Sessao;
}
namespace ui {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
class LinkLabel;
}  // namespace ui

namespace care {

// One procedure of an attendance (the main window's TbExameAso, positioned by the caller): its result, date,
// validity, referral, who performed it and how it is billed. Under the attendance form the row belongs to the
// attendance's transaction and the dialog only posts or cancels the exam row; opened elsewhere (the reception
// desk, where the exam table is not the attendance's detail) the dialog owns the employee row's transaction:
// "&Confirma" commits it, any other end rolls it back.
class TFrmExameSolic : public ui::Form, public common::ExameSolicitadoAberto {
    Q_OBJECT
public:
    TFrmExameSolic(ui::Context& context, common::Sessao& sessao);
    ~TFrmExameSolic() override;

    QString DescricaoEspecialista() const override;

    ui::DBEdit* DBEdCodRamo = nullptr;
    QLineEdit* EdDscExame = nullptr;
    ui::DBEdit* DBEdDtaExame = nullptr;
    QPushButton* BtnDtaExame = nullptr;
    ui::DBEdit* DBEdValidade = nullptr;
    ui::DBRadioGroup* DBRadioGResultExame = nullptr;
    ui::DBRadioGroup* DBRadioGAgravamento = nullptr;
    ui::DBRadioGroup* DBRadioGVovezedezir = nullptr;
    ui::DBEdit* DBEdCodEspecialista = nullptr;
    QPushButton* BtnBuscaEspecialista = nullptr;
    QLineEdit* EdDscEspecialista = nullptr;
    ui::DBCheckBox* DBCheckBDeveLaudo = nullptr;
    ui::LinkLabel* LbImprEncEsp = nullptr;
    ui::DBCheckBox* DBCheckBPPP = nullptr;
    ui::DBCheckBox* DBCheckBRelAnual = nullptr;
    QPushButton* BtnFuncAudio = nullptr;
    QLineEdit* EdUsuario = nullptr;
    QComboBox* ComboBRealizacao = nullptr;
    QLabel* LbLaboratorio = nullptr;
    ui::DBEdit* DBEdCodLaboratorio = nullptr;
    QPushButton* BtnBuscaLaboratorio = nullptr;
    QLineEdit* EdDscLaboratorio = nullptr;
    ui::DBRadioGroup* DBRadioGRealizadoInterno = nullptr;
    ui::DBCheckBox* DBCheckBExCoberto = nullptr;
    QLabel* LbCobertura = nullptr;
    ui::DBEdit* DBEdVlrExame = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    // The dialog's own view of the attendance, for the clinic's name and the audiometry.
    db::Table TbExameCliAux;

    void DBRadioGResultExameChange();
    void DBEdCodEspecialistaExit();
    void BtnBuscaEspecialistaClick();
    void ComboBRealizacaoChange(bool doUsuario);
    void DBCheckBExCobertoClick();
    void DBEdCodLaboratorioExit();
    void BtnBuscaLaboratorioClick();
    void BtnDtaExameClick();
    void BtnFuncAudioClick();
    void LbImprEncEspClick();
    void BtnOkClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    db::Table& exame() const;
    int codExame() const;
    bool podeContrato() const;
    QString nomeCredenciada(int* codigo) const;
    bool balcao() const;
    QString sqlLaboratorio() const;
    void mostraCodigosGravados();

    common::Sessao& sessao_;
    bool confirmado_ = false;
    bool abrindo_ = false;
};

}  // namespace care
