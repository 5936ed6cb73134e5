/*
 * Edits one item of a financial document in a dialog, with the item's fields bound to the caller's
 * item dataset. FormShow records whether the item already existed and the amount it counted then,
 * shows the computed total, and either labels the item as the head office's or lists the
 * counterpart's branches. BtnOkClick checks value and quantity, posts the item and shifts the
 * document's VlrTotal by the change in the item's amount before recomputing retentions, so
 * FormShow must run before it. Closing without OK cancels any pending item edit.
 */
#include "finance/UCtaMv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/BotoesConfirma.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/regras/Retencoes.h"
#include "platform/db/Field.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

namespace finance {

namespace {

using common::u;

// Only insert and edit count as pending; browse and any other state leave nothing to check, save
// or cancel.
bool movimentoPendente(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

}  // namespace

db::Currency ValorDoItem(int qtde, db::Currency vlrUnitario, const QString& calcula) {
    return ValorItem(qtde, vlrUnitario, calcula);
}

// The datasets and session are held by reference, so they must outlive the dialog; the branch
// query runs on the session's DBConecDBVesk2 connection.
TFrmCtaMv::TFrmCtaMv(ui::Context& context, common::Sessao& sessao, db::DataSet& documento, db::DataSet& item,
                     const QString& campoContraparte, int tipoEmpresa)
    : ui::Form(context, QStringLiteral("FrmCtaMv")), QryFilial(&sessao.DBConecDBVesk2), DtsCtaMv(&documento),
      DtsItCtaMv(&item), DtsFilial(&QryFilial), sessao_(sessao), documento_(documento), item_(item),
      contraparte_(campoContraparte), tipoEmpresa_(tipoEmpresa) {}

void TFrmCtaMv::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    layout->addLayout(grade);
    // Fields built with this builder are bound to DtsItCtaMv, that is, to the caller's item.
    ui::ControlBuilder b(grade, &DtsItCtaMv);
    DBEdCodExame = b.field("CodExame", "DBEdCodExame").label(u("Código ")).width(8).readOnly().as<ui::DBEdit>();
    EdDscCobranca = b.display("EdDscCobranca", u("Descrição")).span(3);
    b.row();
    DBEdVlrUnitario = b.field("VlrUnitario", "DBEdVlrUnitario").label(u("Vlr. Unitário")).as<ui::DBEdit>();
    DBEdQtde = b.field("Qtde", "DBEdQtde").label(u("Quantidade")).width(5).as<ui::DBEdit>();
    b.row();
    DBEdParcela = b.field("Parcela", "DBEdParcela").label(u("Nº da Parcela")).width(5).as<ui::DBEdit>();
    DBEdVlrTotal = b.display("DBEdVlrTotal", u("Valor Total"));
    b.row();
    DBCheckBTipoImpresso = b.check("Calcula", "DBCheckBTipoImpresso", u("Não calcula valor"), "1", "0");
    b.row();
    auto& filial = b.lookup("CodCli", "DBLookupComboBFilial", &DtsFilial, QStringLiteral("CodCli"),
                            QStringLiteral("DscFilial"))
                       .label(u("Filial Vinculada"), QStringLiteral("LbCodCli"))
                       .span(3);
    DBLookupComboBFilial = filial;
    LbCodCli = filial.labelWidget();
    DBLookupComboBFilial->setEnabled(false);  // shown, never chosen here
    const common::BotoesConfirma botoes = common::MontaBotoesConfirma(*this, layout);
    BtnOk = botoes.BtnOk;
    BtnCancelar = botoes.BtnCancelar;
    on(BtnOk, &QPushButton::clicked, &TFrmCtaMv::BtnOkClick);
    // The shown total follows each finished edit of price or quantity and each click of the box;
    // it is recomputed only then, not on each keystroke.
    for (ui::DBEdit* e : {DBEdVlrUnitario, DBEdQtde})
        on(e, &QLineEdit::editingFinished, &TFrmCtaMv::mostraValor);
    on(DBCheckBTipoImpresso, &QCheckBox::clicked, &TFrmCtaMv::mostraValor);
}

// DBEdVlrTotal is a plain line edit, so this total is only displayed and never written to the
// item.
void TFrmCtaMv::mostraValor() {
    DBEdVlrTotal->setText(ValorDoItem(item_[QStringLiteral("Qtde")].AsInteger(),
                                      item_[QStringLiteral("VlrUnitario")].AsCurrency(),
                                      item_[QStringLiteral("Calcula")].AsString())
                              .toString());
}

void TFrmCtaMv::FormShow() {
    // A browsed item is an existing one; the caller hands a new item already appended, so any
    // other state reads as a new record.
    existente_ = item_.State() == db::dsBrowse;
    SetCaption(u("Vesk - Item") + (existente_ ? u(" - Visualizando Registro") : u(" - Incluindo Novo Registro")));
    if (const db::Field* dsc = item_.FindField(QStringLiteral("DscExame")))
        EdDscCobranca->setText(dsc->AsString());
    // The amount the document counts for this item now, taken back on confirming.
    valorAnterior_ = existente_ ? ValorDoItem(item_[QStringLiteral("Qtde")].AsInteger(),
                                              item_[QStringLiteral("VlrUnitario")].AsCurrency(),
                                              item_[QStringLiteral("Calcula")].AsString())
                                : db::Currency(0);
    // The total shown comes from the fields as they stand, after the previous amount is taken.
    mostraValor();
    // If the item is on the counterpart itself, the branch box is hidden and "Empresa Matriz"
    // shows only for a head office (tipoEmpresa_ 1); a head office's item with TipoOrigem "5"
    // still gets the branch list.
    const int contraparte = documento_[contraparte_].AsInteger();
    const bool matriz = tipoEmpresa_ == 1;
    if (item_[QStringLiteral("CodCli")].AsInteger() == contraparte &&
        !(matriz && item_[QStringLiteral("TipoOrigem")].AsString() == QLatin1String("5"))) {
        DBLookupComboBFilial->hide();
        LbCodCli->setText(u("Empresa Matriz"));
        LbCodCli->setVisible(matriz);
        return;
    }
    // Closed first so the new SQL and the counterpart code as CodMatriz take effect on reopening.
    QryFilial.Close();
    QryFilial.SQL = QStringList{QStringLiteral(
        "select CodCli, Nome || ' - ' || coalesce(NroDocto, '') as DscFilial from Clientes "
        "where CodMatriz = :CodMatriz and TipoEmpresa = '3'")};
    QryFilial.ParamByName(QStringLiteral("CodMatriz")) = contraparte;
    QryFilial.Open();
}

void TFrmCtaMv::BtnOkClick() {
    // A browsed item has nothing to confirm, so OK just closes with mrOk.
    if (movimentoPendente(item_)) {
        const common::Mensagens& msg = sessao_.Msg();
        // Pushes text still in the edits into the item's fields before they are checked.
        emit DtsItCtaMv.updateData();
        if (item_[QStringLiteral("VlrUnitario")].AsCurrency() <= db::Currency(0)) {
            DBEdVlrUnitario->setFocus();
            msg.MsgAbortaUsuario(u("é obrigatório o preenchimento do Valor"));
        }
        if (item_[QStringLiteral("Qtde")].AsInteger() < 1) {
            DBEdQtde->setFocus();
            msg.MsgAbortaUsuario(u("é obrigatório o preenchimento da Quantidade."));
        }
        // The new amount is taken before posting, from the same fields the checks just read.
        const db::Currency novo = ValorDoItem(item_[QStringLiteral("Qtde")].AsInteger(),
                                              item_[QStringLiteral("VlrUnitario")].AsCurrency(),
                                              item_[QStringLiteral("Calcula")].AsString());
        if (documento_.State() == db::dsBrowse)
            documento_.Edit();
        // The total moves once the item is written: a post the engine refuses leaves it as it was.
        item_.Post();
        db::Field& total = documento_[QStringLiteral("VlrTotal")];
        // If the document totalled 100 and the item counted 20 when shown and 30 now, the total
        // becomes 100 + 30 - 20 = 110; a new item started from 0, so its whole amount is added.
        total.SetAsCurrency(total.AsCurrency() + novo - valorAnterior_);
        // Keeps a second confirm in the same showing from counting the same change twice.
        valorAnterior_ = novo;
        // Retentions depend on the new total, so they are recomputed after it is written.
        CalculaRetencoes(sessao_, documento_);
    }
    SetModalResult(mrOk);
}

bool TFrmCtaMv::FormCloseQuery() {
    // OK or nothing pending closes at once; otherwise the user is asked whether to leave the
    // pending edit.
    if (ModalResult() == mrOk || !movimentoPendente(item_))
        return true;
    return sessao_.Msg().ConfirmaSaidaEdicao(item_);
}

void TFrmCtaMv::FormClose() {
    // Errors from the cancel are logged and swallowed so the dialog always closes; the branch
    // query is closed each time since FormShow reopens it when needed.
    try {
        if (movimentoPendente(item_))
            item_.Cancel();
    } catch (...) {
        os::logSwallowed("cancelling a document's item as its dialog closed");
    }
    QryFilial.Close();
}

}  // namespace finance
