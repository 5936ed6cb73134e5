/*
 * Lays a code edit bound to a field of the builder's dataset on the builder's row, with a
 * read-only description beside it and a "Busca" button. The edit's editing-finished and the
 * button's click run through the guard of the form that holds them. The row that is read and
 * written is the dataset of the edit's bound field. Mostra and the exit handler look the code up
 * in the lookup table. The search copies the chosen key into that row.
 */
#include "common/CampoBusca.h"

#include <QLineEdit>
#include <QPushButton>

#include "common/BuscaCampos.h"
#include "common/USearch.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Form.h"

namespace common {

CampoBusca::CampoBusca(Sessao& sessao, ui::ControlBuilder& b, const QString& campo, const QString& rotulo,
                       const NomesBusca& nomes, const TabelaBusca& tabela)
    : sessao_(sessao), campo_(campo), tabela_(tabela) {
    auto& codigo = b.field(campo, nomes.codigo).label(rotulo);
    if (!nomes.mascara.isEmpty())
        codigo.mask(nomes.mascara);
    if (nomes.largura > 0)
        codigo.width(nomes.largura);
    DBEdCodigo = codigo.as<ui::DBEdit>();
    EdDescricao = b.display(nomes.descricao).beside();
    BtnBusca = b.button(QStringLiteral("Busca"), nomes.botao).beside();
    connect(DBEdCodigo, &QLineEdit::editingFinished, this,
            [this] { ui::runInForm(DBEdCodigo, [this] { DBEdCodigoExit(); }); });
    connect(BtnBusca, &QPushButton::clicked, this, [this] { ui::runInForm(BtnBusca, [this] { BtnBuscaClick(); }); });
}

// With no field bound to the code edit this is null: Mostra then shows an empty description, and
// BtnBuscaClick stops after the search without writing anything.
db::DataSet* CampoBusca::linha() const {
    const db::Field* f = DBEdCodigo->Field();
    return f ? f->DataSet() : nullptr;
}

void CampoBusca::Mostra() {
    const db::DataSet* ds = linha();
    // A blank or whitespace-only code clears the description without a lookup, so showing the form
    // never raises a not-found message.
    const QString codigo = ds ? ds->FieldByName(campo_).AsString().trimmed() : QString();
    EdDescricao->setText(codigo.isEmpty() ? QString()
                                          : BuscaCampo(sessao_, tabela_.tabela, tabela_.descricao, tabela_.indices, codigo));
}

void CampoBusca::DBEdCodigoExit() {
    BuscaCodigoDBEdit(sessao_, tabela_.tabela, tabela_.descricao, tabela_.indices, DBEdCodigo->Text().trimmed(),
                      EdDescricao, DBEdCodigo, Obrigatorio);
}

void CampoBusca::BtnBuscaClick() {
    db::Table& t = tabela_.tabela;
    if (!t.Active())
        t.Open();
    // Only a search that returns 1 goes on. Any other result leaves the form's row and the
    // description untouched.
    if (PesquisaTabela(sessao_, t, tabela_.entrada, tabela_.titulo, tabela_.descricao, tabela_.chave) != 1)
        return;
    db::DataSet* ds = linha();
    if (!ds)
        return;
    // The row is put in edit only from browse, so a row already inserting or editing keeps its
    // state and pending values.
    if (ds->State() == db::dsBrowse)
        ds->Edit();
    // Both values come from the lookup table's current row as the search left it.
    ds->FieldByName(campo_).SetValue(t.FieldByName(tabela_.chave).Value());
    EdDescricao->setText(t.FieldByName(tabela_.descricao).AsString());
}

}  // namespace common
