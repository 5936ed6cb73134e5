#pragma once

#include <memory>

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

namespace common {
class CampoBusca;
class FaixaDetalhe;
class Sessao;
class TabelaEmprestada;
enum class ModoDetalhe;
}  // namespace common
namespace ui {
class DBEdit;
class PageControl;
}  // namespace ui

namespace planning {

class ModeloSetor;

// A function of a sector template ("FrmSetorSet"), on the sector form's current template function (just
// inserted or existing): its CBO, exposure time and PPRA activity, its additional risks and its proposed
// measures. The row is posted or cancelled before the dialog closes.
class TFrmSetorSet : public ui::Form {
    Q_OBJECT
public:
    TFrmSetorSet(ui::Context& context, common::Sessao& sessao, ModeloSetor& modelo);
    ~TFrmSetorSet() override;

    enum Pagina { PgAtividade = 0, PgRiscos = 1, PgMedidas = 2 };

    QLineEdit* EdCodSetor = nullptr;
    QLineEdit* EdDscSetor = nullptr;
    QLineEdit* EdCodFuncao = nullptr;
    QLineEdit* EdDscFuncao = nullptr;
    ui::DBEdit* DBEdCodCBO = nullptr;
    QLineEdit* EdDscCBO = nullptr;
    QPushButton* BtnBuscaCBO = nullptr;
    QPushButton* BtnDetalhe = nullptr;
    ui::DBEdit* DBEdTempoExposicao = nullptr;
    ui::PageControl* PageCFuncoSet = nullptr;
    std::unique_ptr<common::FaixaDetalhe> FuncoSet, FunMedCo;
    QPushButton* BtnDeAcoesMet = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void BtnOkClick();
    void BtnDetalheClick();
    void PageCFuncoSetChange();
    void BtnNoFuncoSetClick(common::ModoDetalhe modo);
    void BtnNoFunMedCoClick(common::ModoDetalhe modo);
    void BtnDeAcoesMetClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void gravaFuncaoAntesDoDetalhe();
    void restringeMedidas();

    common::Sessao& sessao_;
    ModeloSetor& modelo_;
    std::unique_ptr<common::TabelaEmprestada> acoes_;
    std::unique_ptr<common::CampoBusca> cbo_;
};

}  // namespace planning
