#pragma once

#include <QString>

#include <array>

#include "platform/db/DataSource.h"
#include "common/FormulariosAbertos.h"
#include "platform/ui/Form.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace common {
class Sessao;
}
namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
}  // namespace ui

namespace planning {

class ContextoPlanejamento;

// One exam a planned function requires ("FrmPerExamp"): the company form's current exam row (inserted by the
// caller or existing), the exam kinds it is asked for, its repetition by age band or by exposure time, how
// long a previous exam serves a dismissal, and the PPP and PCMSO marks. Confirming saves the row and keeps the
// company's covered exams in step, both as one unit inside the company's transaction.
class TFrmPerExamp : public ui::Form, public common::LinhaPlanejamentoAberta {
    Q_OBJECT
public:
    TFrmPerExamp(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto);

    void MostraAlterandoRegistro() override;

    QLineEdit* EdCodExame = nullptr;
    QLineEdit* EdDscExame = nullptr;
    // "Admissional", "Mudança de Função", "Periódico", "Retorno ao Trabalho", "Demissional".
    ui::DBCheckBox* DBCheckBExAd = nullptr;
    ui::DBCheckBox* DBCheckBExMF = nullptr;
    ui::DBCheckBox* DBCheckBExPe = nullptr;
    ui::DBCheckBox* DBCheckBExRT = nullptr;
    ui::DBCheckBox* DBCheckBExDe = nullptr;
    QGroupBox* PanelValidExD = nullptr;
    ui::DBComboBox* ComboBValidExD = nullptr;
    ui::DBEdit* DBEdValidadeExD = nullptr;
    ui::DBComboBox* ComboBTipoValidadeExD = nullptr;
    ui::DBComboBox* ComboBTConvocacao = nullptr;
    QGroupBox* PanelFaixaEtaria = nullptr;
    QGroupBox* PanelTempoExposicao = nullptr;
    ui::DBEdit* DBEdLimInfIdade = nullptr;
    ui::DBEdit* DBEdLimSupIdade = nullptr;
    ui::DBEdit* DBEdLimTempFuncao = nullptr;
    QLineEdit* EdAcimaIdade = nullptr;  // read-only mirrors of the upper limits
    QLineEdit* EdAcimaTempo = nullptr;
    QLineEdit* EdUsuario = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    // 0 a new row, 1 an existing one.
    int Modo() const { return modo_; }

    void DBCheckBExDeClick();
    void ComboBValidExDChange();
    void ComboBTConvocacaoChange();
    void DBEdLimInfIdadeExit();
    void DBEdLimSupIdadeExit();
    void DBEdLimTempFuncaoExit();
    void BtnOkClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void mostraPaineis();
    void atualizaCobertura();

    common::Sessao& sessao_;
    ContextoPlanejamento& contexto_;
    db::DataSource DtsPerExamP;
    int modo_ = 0;
    std::array<QString, 5> tiposAbertura_;  // the five kinds as the row had them when it opened
};

}  // namespace planning
