#pragma once

#include <memory>

#include "catalogs/FormCatalogo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DBComboBox;
class DBGrid;
class PageControl;
}  // namespace ui

namespace common {
class TabelaEmprestada;
}

namespace catalogs {

// A risk of one of the six types, its fill colour and flags, its agents (each edited in the agent form) and
// the control measures proposed for it. A new risk is numbered and saved before its first agent or measure;
// agent and measure changes put the risk into edit (its right and lock), and are kept when the risk's own
// changes are cancelled.
class TFrmRiscos : public FormCatalogo {
    Q_OBJECT
public:
    TFrmRiscos(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo);
    ~TFrmRiscos() override;

    db::DataSource DtsAgRiscos;
    db::Table TbRisMedCo;
    db::DataSource DtsRisMedCo;
    ui::DBComboBox* ComboBTipoRisco = nullptr;
    QLabel* LabelTipoRisco = nullptr;
    QLabel* ShapeCor = nullptr;
    QPushButton* SpBPesqCor = nullptr;
    QLineEdit* EditUsuario = nullptr;
    ui::PageControl* PageCRisco = nullptr;
    ui::DBGrid* DBGridAgRisco = nullptr;
    QPushButton* BtnNoAgRisco = nullptr;
    QPushButton* BtnEdAgRisco = nullptr;
    QPushButton* BtnExAgRisco = nullptr;
    QLineEdit* EditPesquisa = nullptr;
    ui::DBGrid* DBGridRisMedCo = nullptr;
    QPushButton* BtnNoRisMedCo = nullptr;
    QPushButton* BtnEdRisMedCo = nullptr;
    QPushButton* BtnExRisMedCo = nullptr;
    QPushButton* BtnDetRisMedCo = nullptr;

    void ComboBTipoRiscoChange();
    void SpBPesqCorClick();
    void BtnNoAgRiscoClick(QPushButton* botao);
    void PageCRiscoChange();
    void BtnNoRisMedCoClick(QPushButton* botao);

protected:
    void MontaControles() override;
    void AoMostrar() override;
    void FormClose() override;

private:
    void mostraCor();
    void filtraAgentes();
    void habilitaAgentes();
    void habilitaMedidas();
    void filtraMedidas();
    void excluiAgente();

    db::Table TbAcoesMetLk;
    std::unique_ptr<common::TabelaEmprestada> agentes_, acoes_;
};

}  // namespace catalogs
