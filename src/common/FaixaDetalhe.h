#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

#include "platform/ui/DataSetModel.h"

class QPushButton;

namespace db {
class DataSource;
}
namespace ui {
class ControlBuilder;
class DBGrid;
}  // namespace ui

namespace common {

class Sessao;

enum class ModoDetalhe { Novo, Editar, Excluir };

// A detail shown under its master: its name gives the controls' names (DBGrid<nome>, BtnNo<nome>,
// BtnEd<nome>, BtnEx<nome>).
struct Detalhe {
    QString nome;                    // "Engenh"
    QList<ui::GridColumn> colunas;   // field, title, width
    QString direito = {};            // the rights column of the master's register ("CForneced"); empty: none
    bool editar = true;              // has an "&Editar" button
};

// A detail's grid with "&Novo", "&Editar" and "E&xcluir" beside it, laid on the builder's row (to its end,
// taking the spare height), over `fonte`:
//     Profissionais = std::make_unique<common::FaixaDetalhe>(sessao(), b, &DtsEngenh,
//         common::Detalhe{"Engenh", {{"Nome", u("Nome"), 320}}, "CForneced"},
//         [this](common::ModoDetalhe modo) { BtnNoEngenhClick(modo); });
// "&Editar" and "E&xcluir" are enabled only while the grid shows a row, and a double click on a row edits.
// A button runs, through the form's guard: `Antes` (the master saved or put in edit), the right of the
// master's register (new: level 3, delete: level 4, the message and the silent abort otherwise), for a
// delete the question "deseja realmente excluir ( Deletar ) este registro ?", then the form's one handler
// with the mode. The buttons follow the grid again whatever the handler did.
class FaixaDetalhe : public QObject {
public:
    FaixaDetalhe(Sessao& sessao, ui::ControlBuilder& b, db::DataSource* fonte, const Detalhe& detalhe,
                 std::function<void(ModoDetalhe)> acao);

    ui::DBGrid* Grade = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnEditar = nullptr;  // null without "&Editar"
    QPushButton* BtnExcluir = nullptr;
    std::function<void()> Antes;

    void Executa(ModoDetalhe modo);
    void AtualizaBotoes();
    bool TemLinha() const;

private:
    Sessao& sessao_;
    db::DataSource* fonte_;
    QString direito_;
    std::function<void(ModoDetalhe)> acao_;
};

}  // namespace common
