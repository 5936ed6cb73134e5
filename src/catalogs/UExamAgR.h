#pragma once

#include "common/FormCadastro.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace ui {
class DBComboBox;
class DBEdit;
}  // namespace ui

namespace catalogs {

// The periodicity rule of an exam an agent's exposure requires (the agent form prepares the row), with the
// biological reference values and the exam kinds it is requested for. Only one rule stays stored: by age
// band or by exposure time.
class TFrmExamAgRi : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmExamAgRi(ui::Context& context, common::Sessao& sessao);

    db::Table TbUnidadesLk;
    db::DataSource DtsUnidades;
    db::Query QryTecnicas;
    db::DataSource DtsTecnicas;
    QLineEdit* EditRisco = nullptr;
    QLineEdit* EditAgente = nullptr;
    QLineEdit* EditExame = nullptr;
    QList<QCheckBox*> Solicitado;  // Admissional, Periódico, Mudança de Função, Retorno ao Trabalho, Demissão
    ui::DBComboBox* ComboBTConvocacao = nullptr;
    QGroupBox* GroupBoxFaixa = nullptr;
    QGroupBox* GroupBoxTempo = nullptr;
    ui::DBEdit* DBEdLimInfIdade = nullptr;
    ui::DBEdit* DBEdLimSupIdade = nullptr;
    ui::DBEdit* DBEdLimTempFuncao = nullptr;
    QLineEdit* EditLimSupIdade = nullptr;    // "a": the read-only copy of "Acima de"
    QLineEdit* EditLimTempFuncao = nullptr;  // "Acima de": the read-only copy of the time limit

    void ComboBTConvocacaoChange();
    void DBEdLimInfIdadeExit();
    void DBEdLimSupIdadeExit();
    void DBEdLimTempFuncaoExit();

protected:
    void MontaControles() override;
    void FormShow() override;
    void VerificaGravacao() override;
    void FormClose() override;
};

}  // namespace catalogs
