#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "planning/regras/ExclusaoPlanejamento.h"

class QPushButton;

namespace db {
class DataSource;
}
namespace ui {
class DBGrid;
class Form;
}  // namespace ui

namespace planning {

class ContextoPlanejamento;

// What one level's measures page works on: the measure level ("3" sector, "2" function, "1" risk, "0" agent),
// the level's row and the key fields that link the shared measures to it, and the captions of its search and
// dialog.
struct NivelMedidas {
    QString tipo;
    db::DataSource* mestre = nullptr;
    QString campos;
    QString tituloBusca;
    QString tituloDialogo;
    // The level's key as it stands now (codes below the level 0).
    std::function<ChavePlanejamento()> chave;
};

// The "Medidas de Controle Propostas" page of the sector, function, risk and agent dialogs: the level's measures
// in the wizard's shared table, with "&Editar", "&Novo", "E&xcluir" and "&Detalhes". Every change first passes
// the lock of the place planned; a measure is added through the control-measure dialog; a delete takes the
// measure's methodology with it, as one unit.
class MedidasNivel : public QWidget {
    Q_OBJECT
public:
    MedidasNivel(ui::Form& dono, ContextoPlanejamento& contexto, NivelMedidas nivel, QWidget* parent);

    ui::DBGrid* DBGridCliAcMet = nullptr;
    QPushButton* BtnEditar = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnExcluir = nullptr;
    QPushButton* BtnDetalhes = nullptr;

    // Links the shared table to the level (unless it is so linked already), filters it and the catalog.
    void Mostra();
    void BtnNovoClick();
    void BtnEditarClick();
    void BtnExcluirClick();
    void BtnDetalhesClick();
    void AjustaBotoes();

private:
    void filtraCatalogo();
    void editaMedida();

    ui::Form& dono_;
    ContextoPlanejamento& contexto_;
    NivelMedidas nivel_;
};

}  // namespace planning
