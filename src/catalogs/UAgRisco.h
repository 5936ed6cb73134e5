#pragma once

#include <array>
#include <memory>

#include "catalogs/FormCatalogo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

class QBoxLayout;
class QLineEdit;
class QPushButton;

namespace ui {
class DBComboBox;
class DBEdit;
class DBGrid;
class PageControl;
}  // namespace ui

namespace common {
class TabelaEmprestada;
}

namespace catalogs {

// An agent of a risk with its limit and evaluation data and, on six pages, its generating sources,
// propagation media, penetration routes, possible health damages, proposed control measures and the exams
// its exposure requires. A new agent (its description first) is numbered and saved before its first row on
// any page; a page change puts the agent into edit (its right and lock), and is kept when the agent's own
// changes are cancelled.
class TFrmAgRisco : public FormCatalogo {
    Q_OBJECT
public:
    TFrmAgRisco(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo);
    ~TFrmAgRisco() override;

    // Pages 0 to 4: one grid over the page's table.
    enum Pagina { Fontes = 0, Meios = 1, Vias = 2, Danos = 3, Medidas = 4, Exames = 5 };
    db::Table TbAgRFontG, TbAgRMeioP, TbAgRViaPe, TbAgRisCID, TbAgRMedCo;
    db::DataSource DtsAgRisco;  // the shared grid's source
    db::DataSource DtsAgRisCID, DtsAgRMedCo;
    db::Query QryExamAgRi;
    db::DataSource DtsExamAgRi;
    db::Table TbEquipamentos;
    db::DataSource DtsEquipamentos, DtsUnidades, DtsTecnicas;

    ui::DBComboBox* ComboBTipoLimite = nullptr;
    QList<ui::DBEdit*> EditsLimite;  // Limite, LimiteMgM3, Intensidade1, Intensidade2
    QLineEdit* EditUsuario = nullptr;
    ui::PageControl* PageCAgRisco = nullptr;
    ui::DBGrid* DBGridAgRisco = nullptr;
    ui::DBGrid* DBGridExamAgRi = nullptr;
    // Per page: "&Novo", "&Editar" or "&Detalhes", "E&xcluir".
    std::array<QPushButton*, 6> BtnNovo{}, BtnEditar{}, BtnExcluir{};
    QPushButton* BtnDetAgRMedCo = nullptr;

    void ComboBTipoLimiteChange();
    void PageCAgRiscoChange();
    void BtnNoDetalheClick(int pagina, QPushButton* botao);
    void BtnNoExamAgRiClick(QPushButton* botao);

protected:
    void MontaControles() override;
    void AoIncluir() override;
    void AoMostrar() override;
    void FormClose() override;

private:
    db::Table& tabelaDaPagina(int pagina);
    void habilitaPagina(int pagina);
    void excluiDetalhe(db::Table& tabela);
    void catalogoDaPagina(int pagina, QPushButton* botao);
    void danos(QPushButton* botao);
    void medidas(QPushButton* botao);
    void filtraMedidas();
    void reabreExames(int exame);
    void exigeDescricao();
    QBoxLayout* grades_[5] = {};

    db::Table TbFontGeraLk, TbMeioPropLk, TbViaPenetLk, TbCID10Lk, TbAcoesMetLk;
    std::unique_ptr<common::TabelaEmprestada> acoes_, exames_;
};

}  // namespace catalogs
