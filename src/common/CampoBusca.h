#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
class Table;
}  // namespace db
namespace ui {
class ControlBuilder;
class DBEdit;
}  // namespace ui

namespace common {

class Sessao;

// The table a code names: what the exit lookup reads and the "Busca" search shows.
struct TabelaBusca {
    db::Table& tabela;      // a dataset of the session (sessao.Catalogos().TbRamoAtiv)
    QString chave;          // its code ("CodRamoAtiv")
    QString descricao;      // the text shown beside the code ("Descricao")
    QString titulo;         // the search's caption ("Ramo de Atividade")
    int entrada = 0;        // the register's tree entry, for the search's new, edit and delete; 0: none
    QString indices = {};   // the index the typed code is sought on; empty: the table's key
};

// The controls' names: the code edit, the description beside it, the "Busca" button; a code shown through a
// mask gets it here with its width.
struct NomesBusca {
    QString codigo;         // "DBEdCodRamoAtiv"
    QString descricao;      // "EdRamoAtiv"
    QString botao;          // "BtnBuscaRamoAtiv"
    QString mascara = {};   // the code's edit mask in the old notation ("9999-99;0; "); empty: none
    int largura = 0;        // the code edit's width in characters; 0: the builder's
};

// A code field with its description and "Busca", laid on the builder's row over a field of the builder's
// dataset (the form's row):
//     RamoAtiv = std::make_unique<common::CampoBusca>(sessao(), b, "CodRamoAtiv", u("Ramo de Atividade"),
//         common::NomesBusca{"DBEdCodRamoAtiv", "EdRamoAtiv", "BtnBuscaRamoAtiv"},
//         common::TabelaBusca{s.Catalogos().TbRamoAtiv, "CodRamoAtiv", "Descricao", u("Ramo de Atividade"), 83});
// Leaving the code edit looks the code up as stored, without the mask's literals (BuscaCodigoDBEdit): the description shows, or the edit keeps
// the focus with "código não encontrado. Favor digitar novamente!". "Busca" opens the search
// (PesquisaTabela); the row chosen there puts the form's row in edit and gives it its code and description.
// Handlers run through the guard of the form holding the controls.
class CampoBusca : public QObject {
public:
    CampoBusca(Sessao& sessao, ui::ControlBuilder& b, const QString& campo, const QString& rotulo,
               const NomesBusca& nomes, const TabelaBusca& tabela);

    ui::DBEdit* DBEdCodigo = nullptr;
    QLineEdit* EdDescricao = nullptr;
    QPushButton* BtnBusca = nullptr;
    // An empty code is refused with the required-field message.
    bool Obrigatorio = false;

    // The description of the code the row holds, without a message (the form's show).
    void Mostra();
    void DBEdCodigoExit();
    void BtnBuscaClick();

private:
    db::DataSet* linha() const;

    Sessao& sessao_;
    QString campo_;
    TabelaBusca tabela_;
};

}  // namespace common
