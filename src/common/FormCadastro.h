#pragma once

#include <QString>

#include "common/PadroesNovo.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Form.h"

class QPushButton;
class QShowEvent;
class QWidget;

namespace db {
class DataSet;
class Table;
}

namespace common {

class Sessao;

// Base of the register forms. The form edits the shared table the register procedure hands it (`DtsTabela`
// is bound to it), carries its form name ("FrmCBO") and lays its controls on `Painel()` with the control
// builder. It gives every register form the same life:
//  - caption "Vesk - " + register + " - Incluindo Novo Registro" on a new row, " - Visualizando Registro"
//    otherwise; the first change typed into a control puts the row in edit through the table's before-edit
//    rule (lock, right, transaction, editing caption);
//  - "&Confirma" (Enter, except in memos and where a form takes the key) writes what is being typed, runs
//    the form's checks (`VerificaGravacao`, abort to stay) and posts; a post the engine refuses keeps the
//    form, the row and the typing; the table's after-post flushes and commits; a commit it refuses undoes the
//    unit whole (`ErroDescarte`), and the form closes as cancelled after saying so;
//  - "C&ancelar", Esc and the close button ask ConfirmaSaidaEdicao's question only while the row is new or
//    changed (or a companion table the form edits, see `Pendente`): No keeps everything, Yes cancels (the
//    after-cancel rolls the register's transaction back; an undo the disk refuses is said once and the form
//    still closes);
//  - `RetornoDialogo` is 1 after a confirmed form, 2 otherwise; whatever way the form ends, no row is left
//    in insert or edit;
//  - a new row gets the form's declared defaults (`Padroes`) as the form shows, before its own FormShow;
//  - whenever the row comes back to rest while the form is open (saved by a button or another form's step, or
//    its edit given back), the caption says " - Visualizando Registro" again.
class FormCadastro : public ui::Form {
    Q_OBJECT
public:
    FormCadastro(ui::Context& context, Sessao& sessao, const QString& nomeFormulario, db::Table& tabela,
                 const QString& nomeRegistro);

    db::DataSource DtsTabela;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void BtnOkClick();

    // Puts the register's row in edit when a control outside the data-aware ones (or a detail) changes it.
    void TabelaEmEdicao();
    // "Calend" beside a date of the row: the row goes into edit and the calendar writes the chosen date.
    void PedeDataTabela(const QString& campo, const QString& sufixo);
    // The caption for the row's state (new, viewing, changing): a step that gave back an edit it began (the form's
    // own, or one of a form it opened, as the planning wizard's) calls it, as the edit rule only sets the changing one.
    void MostraModo();

protected:
    // What a new row gets, declared once in the form's constructor:
    //     Padroes = {.valores = {{"Status", "0"}, {"Eng", "1"}}, .dtaCad = true, .usuario = true};
    // Applied when the form shows on a row being inserted, before the form's FormShow (which may still
    // change them).
    PadroesNovo Padroes;

    // The area the form's own controls go on.
    QWidget* Painel() const { return painel_; }
    Sessao& sessao() const { return sessao_; }
    db::Table& tabela() const { return tabela_; }
    // The form's checks before a post; MsgAbortaUsuario keeps the form open.
    virtual void VerificaGravacao() {}
    // Posts the checked row; a form numbered at show time posts through PostComProximoCodigo.
    virtual void Grava();
    // The table holding changes "&Confirma" would save and closing would lose, or null: the form's own row
    // when new or changed; a form whose companion tables are saved with its row answers them too, so that
    // their typing is saved (with the row, put in edit for it) or asked about.
    virtual const db::DataSet* Pendente();
    // Builds the form's controls on Painel() (called by FormCreate after the frame).
    virtual void MontaControles() {}

    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void showEvent(QShowEvent* event) override;

private:
    Sessao& sessao_;
    db::Table& tabela_;
    QString nomeRegistro_;
    QWidget* painel_ = nullptr;
};

}  // namespace common
