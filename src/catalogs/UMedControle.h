#pragma once

#include "common/MedidaControle.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace common {
class Sessao;
}

namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
}  // namespace ui

namespace catalogs {

// The control-measure dialog, bound to its caller's measure table: the priority and the particular goal or
// method; in the planning modes also the execution date and the place in the annual schedule, with the
// notes kept in the planning's notes table (a notes row only while it holds text).
class TFrmMedControle : public ui::Form, public common::DialogoMedidaControle {
    Q_OBJECT
public:
    TFrmMedControle(ui::Context& context, common::Sessao& sessao);

    void Configura(const common::MedidaControle& medida) override;

    db::DataSource DtsAgRMedCo;
    db::DataSource DtsCliAcObs;
    db::Query QryAcoesEmp;
    db::DataSource DtsAcoesEmp;
    QLineEdit* EditDscAcoesMet = nullptr;
    ui::DBComboBox* ComboBPrioridade = nullptr;
    ui::DBEdit* DBEdDtaExecucao = nullptr;
    QPushButton* BtnDtaExecusao = nullptr;
    ui::DBComboBox* ComboBCronograma = nullptr;
    ui::DBLookupComboBox* DBLookupCBAcoesEmp = nullptr;
    QGroupBox* PanelGrauRisco = nullptr;
    ui::DBCheckBox* DBCheckBGrauRiscoT = nullptr;
    QList<ui::DBCheckBox*> GrausRisco;  // "Baixo", "Médio", "Alto", "Iminente"
    QPlainTextEdit* DBMemoObs = nullptr;
    QPushButton* BtnCopiarMetodologia = nullptr;
    QPushButton* BtnLimparMetodologia = nullptr;
    QLineEdit* EditUsuario = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void ComboBCronogramaChange();
    void BtnDtaExecusaoClick();
    void DBCheckBGrauRiscoClick();
    void BtnCopiarMetodologiaClick();
    void BtnLimparMetodologiaClick();
    void BtnOkClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    bool planejamento() const { return medida_.modo != common::ModoMedida::Catalogo; }
    db::Table& medidas() const { return *medida_.medidas; }
    // The table the notes text is kept in, and its field.
    db::DataSet& tabelaNotas() const;
    void editaNotas();
    void montaControles();

    common::Sessao& sessao_;
    common::MedidaControle medida_;
    db::Table TbAcoesMetLk;
    QWidget* painel_ = nullptr;
};

}  // namespace catalogs
