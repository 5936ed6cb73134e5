/*
 * Builds the adjustment edits, formats money edits and wires edits, retention boxes and the IR
 * mode to a recalculation of the title. RecalculaTitulo is the common step, and RecalculaAoSair
 * applies it to the form's DtsTabela each time one of its edits finishes editing.
 */
#include "finance/TotaisTitulo.h"

#include <QLineEdit>

#include "common/BuscaCampos.h"
#include "common/FormCadastro.h"
#include "common/Utf8.h"
#include "finance/RetencoesTitulo.h"
#include "finance/regras/Retencoes.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

namespace finance {

AjustesTitulo MontaAjustes(ui::ControlBuilder& b) {
    using common::u;
    AjustesTitulo a;
    a.DBEdVlrDesconto = b.field("VlrDesconto", "DBEdVlrDesconto").label(u("Valor Desconto")).as<ui::DBEdit>();
    a.DBEdVlrTxBanco = b.field("VlrTxBanco", "DBEdVlrTxBanco").label(u("Taxas Bancárias")).as<ui::DBEdit>();
    a.DBEdVlrJuros = b.field("VlrJuros", "DBEdVlrJuros").label(u("Juros Cobrado")).as<ui::DBEdit>();
    return a;
}

void FormataValores(std::initializer_list<ui::DBEdit*> valores) {
    for (ui::DBEdit* e : valores) {
        e->DecimalComma = true;
        e->SetShowDisplayText(true);
    }
}

void RecalculaTitulo(common::Sessao& sessao, db::DataSource& titulo) {
    emit titulo.updateData();
    CalculaRetencoes(sessao, *titulo.DataSet());
}

void RecalculaAoSair(common::FormCadastro& form, common::Sessao& sessao, std::initializer_list<ui::DBEdit*> valores,
                     ui::EnterRule enter) {
    for (ui::DBEdit* e : valores) {
        // The lambda holds references to form and sessao, so both must outlive this connection.
        form.on(e, &QLineEdit::editingFinished, [&form, &sessao] { RecalculaTitulo(sessao, form.DtsTabela); });
        ui::enterRule(enter, {e});
    }
}

void MudaModoIR(int indice, ui::DBEdit* vlrIR, const std::function<void()>& recalcula) {
    // For example, index 0 recomputes and leaves the IR edit disabled, while index 1 enables it
    // without recomputing. Any other index disables it without recomputing.
    if (indice == 0)
        recalcula();
    common::HabilitaDBEdit(vlrIR, indice == 1);
}

void LigaRetencoes(common::FormCadastro& form, const RetencoesTitulo& retencoes, std::function<void()> recalcula) {
    for (ui::DBCheckBox* caixa : {retencoes.DBCheckBRetemContrib, retencoes.DBCheckBRetemISS})
        form.on(caixa, &ui::DBCheckBox::clicked, [recalcula] { recalcula(); });
    form.on(retencoes.ComboBRetemIR, &ui::DBComboBox::userChanged,
            [vlrIR = retencoes.DBEdVlrIR, recalcula](int indice) { MudaModoIR(indice, vlrIR, recalcula); });
}

}  // namespace finance
