#pragma once

#include <QList>
#include <QString>

#include "platform/ui/Form.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace common {
class Sessao;
}

namespace db {
class DataSource;
class Table;
}  // namespace db

namespace ui {
class DBCheckBox;
class DBGrid;
}  // namespace ui

namespace registers {

// Which clinical-record and physical-exam items a provider's attendances use, and their wording. Works on the
// provider form's configuration rows and provider row: what it changes is stored by that form's confirmation.
class TFrmCfg_aten : public ui::Form {
    Q_OBJECT
public:
    TFrmCfg_aten(ui::Context& context, common::Sessao& sessao, db::Table& cfg, db::DataSource& prestadora);
    ~TFrmCfg_aten() override;

    QGroupBox* RadioGAtendimento = nullptr;
    QList<QRadioButton*> ItensAtendimento;  // "Ficha Clínica", "Exame Físico"
    QGroupBox* RadioGTipoUso = nullptr;
    QList<QRadioButton*> ItensTipoUso;
    QGroupBox* RadioGExame = nullptr;
    QList<QRadioButton*> ItensExame;  // "Referencial", "Seqüencial"
    ui::DBCheckBox* DBCheckBCfgAnam = nullptr;
    ui::DBGrid* DBGridCfg_Aten = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void RadioGAtendimentoClick();
    void RadioGExameClick();
    void DBCheckBCfgAnamClick();
    void BtnOkClick();
    // The block and sequence shown: "TIPOUSO" code and "R"/"S".
    QString TipoUso() const;
    QString Exame() const;

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    bool fichaClinica() const;
    bool blocoDesligado() const;

    common::Sessao& sessao_;
    db::Table& cfg_;
    db::DataSource& prestadora_;
};

}  // namespace registers
