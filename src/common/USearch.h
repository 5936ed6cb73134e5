#pragma once

#include <QString>

#include "platform/db/DataSource.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace db {
class Table;
}
namespace ui {
class DBGrid;
}

namespace common {

class ComboOrdem;
class EditMaiusculo;
class Sessao;

// The search dialog over the caller's own table ("Vesk - Pesquisa - ..."): the table's visible fields in a
// read-only grid, the order chosen among its indexes, an incremental search on the typed text and, when the
// caller names the register's entry, new, edit and delete through the register procedure. The chosen row is
// the table's current row; its filter and range stay as the caller set them.
class TFrmSearch : public ui::Form {
    Q_OBJECT
public:
    TFrmSearch(ui::Context& context, Sessao& sessao);

    // Binds the dialog to the table and fills its grid and order combo (PesquisaTabela's steps 1 to 5).
    void Prepara(db::Table& tabela, int entrada, const QString& caption, const QString& campoOrdem,
                 const QString& campoChave);

    // Controls, by their form names.
    QLabel* Label2 = nullptr;
    ComboOrdem* OrdemComboBox = nullptr;
    EditMaiusculo* SearchEdit = nullptr;
    ui::DBGrid* DBGridPesq = nullptr;
    QPushButton* BtnEditar = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnExcluir = nullptr;
    QPushButton* BtnAtualizar = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;
    db::DataSource DatSearch;

    void OrdemComboBoxChange();
    void SearchEditChange(const QString& texto);
    void BtnNovoClick();
    void BtnEditarClick();
    void BtnExcluirClick();
    void BtnAtualizarClick();
    // Enter and a double click confirm only on a row.
    void Confirma();

protected:
    void FormCreate() override;
    void FormClose() override;

private:
    void atualizaConfirma();
    bool temLinha() const;
    void manutencao(int modo);

    Sessao& sessao_;
    db::Table* tabela_ = nullptr;
    QString campoChave_;
    int entrada_ = 0;
};

// The search over `tabela` (entry 0: no maintenance); 1 when the user confirmed a row (the table stands on
// it), 2 when cancelled. Every call works on a dialog of its own.
int PesquisaTabela(Sessao& sessao, db::Table& tabela, int entrada, const QString& caption, const QString& campoOrdem,
                   const QString& campoChave);

}  // namespace common
