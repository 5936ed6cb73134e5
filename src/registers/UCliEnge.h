#pragma once

#include <QDate>

#include <functional>

#include "common/FormCadastro.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

class QLabel;
class QPushButton;

namespace ui {
class DBEdit;
class DBLookupComboBox;
}  // namespace ui

namespace registers {

// A responsible period by a professional of an engineering supplier, with up to two survey technicians of the
// same supplier. It edits the periods table it is given: a workplace's PosEngRe rows (`dono` the workplace row)
// or a company's CliEngen rows (`dono` the main window's company row, with `InicioNovo` and `GravaDono` set by
// the company form). `dono`'s CodEngPPRA follows the open supplier period.
class TFrmCliEngen : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmCliEngen(ui::Context& context, common::Sessao& sessao, db::Table& periodos, db::Table& dono,
                 const QString& registro);
    ~TFrmCliEngen() override;

    db::Table TbFornecedEng, TbEngenhAux;
    db::DataSource DtsFornecedEng, DtsEngenhAux;

    ui::DBLookupComboBox* DBLookupCBForneced = nullptr;
    ui::DBLookupComboBox* DBLookupCBEngenh = nullptr;
    ui::DBLookupComboBox* DBLookupCBTec1PPRA = nullptr;
    ui::DBLookupComboBox* DBLookupCBTec2PPRA = nullptr;
    QPushButton* LbExTec1PPRA = nullptr;
    QPushButton* LbExTec2PPRA = nullptr;
    ui::DBEdit* DBEdDtaInicio = nullptr;
    ui::DBEdit* DBEdDtaFinal = nullptr;
    QLabel* LbDtaFinal = nullptr;
    QPushButton* BtnDtaInicio = nullptr;
    QPushButton* BtnDtaFinal = nullptr;

    // A new period starts on this date when given (the company's PPRA request, PPRA or survey date).
    QDate InicioNovo;
    // The owner's save, run by the confirmation after the period's post (the company form's save).
    std::function<void()> GravaDono;

    void BtnOkClick();
    void DBLookupCBFornecedCloseUp();
    void LbExTec1PPRAClick(const char* campo);
    void BtnDtaInicioClick(bool final);

protected:
    void MontaControles() override;
    void VerificaGravacao() override;
    void FormShow() override;
    void FormClose() override;

private:
    void rangeProfissionais();

    db::Table& dono_;
    bool tinhaFinal_ = false;
    QVariant fornecedorAnterior_;
};

}  // namespace registers
