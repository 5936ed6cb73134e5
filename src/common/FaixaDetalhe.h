#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

#include "platform/ui/DataSetModel.h"

class QHBoxLayout;
class QPushButton;
class QWidget;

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

// The prefixes of a detail's control names, before the detail's name.
struct NomesDetalhe {
    QString grade = QStringLiteral("DBGrid");
    QString novo = QStringLiteral("BtnNo");
    QString editar = QStringLiteral("BtnEd");
    QString excluir = QStringLiteral("BtnEx");
};
// BtnNovo<nome>, BtnEdita<nome>, BtnExclui<nome>: the employee's and the occupation's strips.
inline NomesDetalhe NomesLongos() {
    return {QStringLiteral("DBGrid"), QStringLiteral("BtnNovo"), QStringLiteral("BtnEdita"), QStringLiteral("BtnExclui")};
}

inline QString PerguntaExclusao() {
    return QStringLiteral("deseja realmente excluir ( Deletar ) este registro ?");
}

// A detail shown under its master: its name gives the controls' names (DBGrid<nome>, BtnNo<nome>,
// BtnEd<nome>, BtnEx<nome>, or the prefixes of `nomes`).
struct Detalhe {
    QString nome;                    // "Engenh"
    QList<ui::GridColumn> colunas = {};  // field, title, width
    QString direito = {};            // the rights column of the master's register ("CForneced"); empty: none
    bool editar = true;              // has an "&Editar" button
    NomesDetalhe nomes = {};
    QString grade = {};              // the grid's whole name, when it is not the prefix + name
    QString pergunta = PerguntaExclusao();  // asked before a delete; empty: none (the handler asks)
    // The rights check of a mode, in place of `direito`'s (which checks new at level 3, delete at level 4).
    std::function<void(ModoDetalhe)> confere = {};
    bool gradeEditavel = false;      // rows typed in the grid
};

// A handler per mode; a mode without one has no button ("&Editar" for a grid typed in).
struct AcoesDetalhe {
    std::function<void()> novo = {};
    std::function<void()> editar = {};
    std::function<void()> excluir = {};
};

// A detail's grid with "&Novo", "&Editar" and "E&xcluir" beside it, laid on the builder's row (to its end,
// taking the spare height), over `fonte`:
//     Profissionais = std::make_unique<common::FaixaDetalhe>(sessao(), b, &DtsEngenh,
//         common::Detalhe{"Engenh", {{"Nome", u("Nome"), 320}}, "CForneced"},
//         [this](common::ModoDetalhe modo) { BtnNoEngenhClick(modo); });
// "&Editar" and "E&xcluir" are enabled only while the grid shows a row, and a double click on a row edits
// (not in a grid typed in, nor without an edit handler).
// A button runs, through the form's guard: `Antes` (the master saved or put in edit), the right of the
// master's register (new: level 3, delete: level 4, the message and the silent abort otherwise) or the
// detail's own `confere`, for a delete its `pergunta` ("deseja realmente excluir ( Deletar ) este registro ?"
// unless it says otherwise), then the form's handler of the mode. The buttons follow the grid again whatever
// the handler did.
// A strip whose grid and buttons a form places itself (a page's grid over a row of buttons) is made on the
// page with a handler per mode; the form adds `Grade` and the `Botoes` row (Novo, Editar, Excluir and a
// stretch, to which it may add its own buttons) to its layout:
//     Laudos = std::make_unique<common::FaixaDetalhe>(sessao(), pagina, &DtsCliLaudo, common::Detalhe{...},
//         common::AcoesDetalhe{.novo = ..., .editar = ..., .excluir = ...});
//     l->addWidget(Laudos->Grade, 1);
//     l->addLayout(Laudos->Botoes);
class FaixaDetalhe : public QObject {
public:
    FaixaDetalhe(Sessao& sessao, ui::ControlBuilder& b, db::DataSource* fonte, const Detalhe& detalhe,
                 std::function<void(ModoDetalhe)> acao);
    FaixaDetalhe(Sessao& sessao, QWidget* pai, db::DataSource* fonte, const Detalhe& detalhe, AcoesDetalhe acoes);

    ui::DBGrid* Grade = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnEditar = nullptr;  // null without "&Editar"
    QPushButton* BtnExcluir = nullptr;
    QHBoxLayout* Botoes = nullptr;     // the row of a strip the form places; null on a builder's row
    std::function<void()> Antes;

    void Executa(ModoDetalhe modo);
    void AtualizaBotoes();
    bool TemLinha() const;

private:
    FaixaDetalhe(Sessao& sessao, db::DataSource* fonte, const Detalhe& detalhe, std::function<void(ModoDetalhe)> acao);
    void monta(QWidget* pai, const Detalhe& detalhe, std::array<bool, 3> modos,
               const std::function<void(QPushButton*)>& coloca);

    Sessao& sessao_;
    db::DataSource* fonte_;
    QString direito_;
    QString pergunta_;
    std::function<void(ModoDetalhe)> confere_;
    std::function<void(ModoDetalhe)> acao_;
    bool editaNoDuploClique_ = true;
};

}  // namespace common
