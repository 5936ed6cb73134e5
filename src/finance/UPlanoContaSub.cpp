/*
 * Edits one sub-account row of the table the group form passes in, and picks its cost centre from
 * the shared centros data source. The code is read-only because the group form has already
 * numbered the row. One link adds a cost centre through the registry action and the other clears
 * the chosen one. DBLookupCBCentroCustoExit enables the clear link only while the row has a cost
 * centre. It runs on show, on each change the user makes and after a clear.
 */
#include "finance/UPlanoContaSub.h"

#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/LinkLabel.h"

namespace finance {

using common::u;

TFrmPlanoContaSub::TFrmPlanoContaSub(ui::Context& context, common::Sessao& sessao, db::Table& subcontas,
                                     db::DataSource& centros)
    : FormCadastro(context, sessao, QStringLiteral("FrmPlanoContaSub"), subcontas, u("Plano de Conta - Subconta")),
      centros_(centros) {
    // A new sub-account starts with Status "0", so "Desativado" is unchecked.
    Padroes = {.valores = {{"Status", "0"}}};
}

void TFrmPlanoContaSub::MontaControles() {
    ui::ControlBuilder b(Painel(), &DtsTabela);
    DBEdCodigo = b.field("CodContaSub", "DBEdCodigo").label(u("Código")).mask(QStringLiteral("99.99;0; ")).readOnly().as<ui::DBEdit>();
    b.check("Status", "DBCheckBStatus", u("Desativado"), "1", "0").beside();
    b.row();
    DBEdDescricao = b.field("Descricao", "DBEdDescricao").label(u("Descrição")).span(3).as<ui::DBEdit>();
    b.row();
    DBLookupCBCentroCusto = b.lookup("CodCentroCusto", "DBLookupCBCentroCusto", &centros_, QStringLiteral("CodCentroCusto"),
                                     QStringLiteral("Descricao"))
                                .label(u("Centro de Custo"))
                                .span(2);
    LbNoCentroCusto = new ui::LinkLabel(u("Novo"), Painel());
    LbNoCentroCusto->setObjectName(QStringLiteral("LbNoCentroCusto"));
    b.add(LbNoCentroCusto).beside();
    LbExCentroCusto = new ui::LinkLabel(u("Excluir"), Painel());
    LbExCentroCusto->setObjectName(QStringLiteral("LbExCentroCusto"));
    b.add(LbExCentroCusto).beside();
    on(LbNoCentroCusto, &ui::LinkLabel::clicked, &TFrmPlanoContaSub::LbNoCentroCustoClick);
    on(LbExCentroCusto, &ui::LinkLabel::clicked, &TFrmPlanoContaSub::LbExCentroCustoClick);
    on(DBLookupCBCentroCusto, &ui::DBLookupComboBox::userChanged, [this](int) { DBLookupCBCentroCustoExit(); });
}

void TFrmPlanoContaSub::FormShow() {
    FormCadastro::FormShow();
    DBLookupCBCentroCustoExit();
}

void TFrmPlanoContaSub::DBLookupCBCentroCustoExit() {
    // A null CodCentroCusto means no cost centre is chosen, so there is nothing for the clear link
    // to remove.
    LbExCentroCusto->setEnabled(!tabela()[QStringLiteral("CodCentroCusto")].IsNull());
}

void TFrmPlanoContaSub::LbNoCentroCustoClick() {
    common::CadastroAcao(sessao(), 19, common::CadastroNovo);
    // After the registry action the centre list is read again, so a cost centre just added can be
    // picked. A data source without a dataset is skipped.
    if (db::DataSet* centros = centros_.DataSet())
        centros->Refresh();
}

void TFrmPlanoContaSub::LbExCentroCustoClick() {
    // A row in browse is put into edit first so the field can be cleared.
    if (tabela().State() == db::dsBrowse)
        tabela().Edit();
    tabela()[QStringLiteral("CodCentroCusto")].Clear();
    DBLookupCBCentroCustoExit();
}

// Only the description is required; the cost centre may stay empty.
void TFrmPlanoContaSub::VerificaGravacao() { common::ValidaCampoObrig(sessao(), DBEdDescricao, u("da Descrição.")); }

}  // namespace finance
