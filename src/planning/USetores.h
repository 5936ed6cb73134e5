#pragma once

#include <memory>

#include "common/FormCadastro.h"
#include "planning/ModeloSetor.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace common {
class FaixaDetalhe;
class TabelaEmprestada;
enum class ModoDetalhe;
}  // namespace common
namespace ui {
class PageControl;
}

namespace planning {

// A sector of the general register ("FrmSetores", entry 16) and its template: the environment and medical
// notes, the functions usually found in it, its risks and its proposed measures. A new sector carries a
// negative provisional code until its first save draws its number; every template row is written after that
// save, under the final code. Template changes put the sector row in edit, so its right, lock and
// transaction govern them.
class TFrmSetores : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmSetores(ui::Context& context, common::Sessao& sessao);
    ~TFrmSetores() override;

    enum Pagina { PgAmbiente = 0, PgFuncoes = 1, PgRiscos = 2, PgMedidas = 3, PgMedica = 4 };

    ModeloSetor Modelo;
    QLineEdit* EdNroSeq = nullptr;
    QLineEdit* EditUsuario = nullptr;
    ui::PageControl* PageCSetor = nullptr;
    std::unique_ptr<common::FaixaDetalhe> SetorSet, SetorRi, SetMedCo;
    QPushButton* BtnDeAcoesMet = nullptr;

    void PageCSetorChange();
    void BtnNoSetorSetClick(common::ModoDetalhe modo);
    void BtnNoSetorRiClick(common::ModoDetalhe modo);
    void BtnNoSetMedCoClick(common::ModoDetalhe modo);
    void BtnDeAcoesMetClick();
    // Draws the number of a new sector, saves its notes and posts the row.
    void SalvaSetor();
    bool Salvo() const { return salvo_; }

protected:
    void MontaControles() override;
    void FormShow() override;
    void Grava() override;
    const db::DataSet* Pendente() override;
    void FormClose() override;

private:
    void salvaAntesDoDetalhe();
    void restringeMedidas();

    bool salvo_ = true;
    std::unique_ptr<common::TabelaEmprestada> acoes_, agentes_;
};

}  // namespace planning
