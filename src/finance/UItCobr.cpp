/*
 * Edits one item row of a billing run's document through the run form's item and document tables,
 * showing the row's total and the company it is linked to. FormShow keeps the stored unit value,
 * quantity and Calcula flag of a row that was already saved. BtnOkClick posts the row first, then
 * moves the document total and the run total by the new value minus that kept one, recomputes the
 * retained taxes and posts the document. Closing without confirming cancels the row's edit and any
 * document edit opened for it.
 */
#include "finance/UItCobr.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/BotoesConfirma.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/UGerCobr.h"
#include "finance/regras/ItensCobranca.h"
#include "finance/regras/Retencoes.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"

namespace finance {

namespace {

using common::u;
using db::Currency;

// Shared by the displayed total and the confirmation, so the figure the user sees is the one added
// to the totals.
Currency valorItemCobr(const db::DataSet& i) {
    return ValorItem(i[QStringLiteral("Qtde")].AsInteger(), i[QStringLiteral("VlrUnitario")].AsCurrency(),
                     i[QStringLiteral("Calcula")].AsString());
}

}  // namespace

TFrmItCobr::TFrmItCobr(ui::Context& context, common::Sessao& sessao, TFrmGerCobr& cobranca)
    : ui::Form(context, QStringLiteral("FrmItCobr")), QryFiliais(&sessao.DBConecDBVesk), sessao_(sessao),
      cobranca_(cobranca) {}

void TFrmItCobr::FormCreate() {
    SetCaption(u("Vesk - Item"));
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    layout->addLayout(grade);
    ui::ControlBuilder b(grade, &cobranca_.DtsItCobr);
    DBEdCodExame = b.field(QStringLiteral("CodExame"), QStringLiteral("DBEdCodExame")).label(u("Código ")).readOnly().as<ui::DBEdit>();
    EdDscExame = b.display("EdDscExame", u("Descrição")).span(3);
    b.row();
    DBEdVlrUnitario = b.field(QStringLiteral("VlrUnitario"), QStringLiteral("DBEdVlrUnitario")).label(u("Vlr. Unitário")).as<ui::DBEdit>();
    DBEdQtde = b.field(QStringLiteral("Qtde"), QStringLiteral("DBEdQtde")).label(u("Quantidade")).as<ui::DBEdit>();
    DBEdParcela = b.field(QStringLiteral("Parcela"), QStringLiteral("DBEdParcela")).label(u("Nº da Parcela")).as<ui::DBEdit>();
    b.row();
    DBLookupCBFilial = new QComboBox(this);
    DBLookupCBFilial->setObjectName(QStringLiteral("DBLookupCBFilial"));
    // Display only: the branch shown comes from the row's stored CodCli and is never written back
    // from this combo.
    DBLookupCBFilial->setEnabled(false);
    auto& filial = b.add(DBLookupCBFilial, u("Filial Vinculada")).span(3);
    LbFilial = filial.labelWidget();
    b.row();
    EdVlrTotal = b.display("EdVlrTotal", u("Valor Total"));
    DBCheckBCalcula = b.check(QStringLiteral("Calcula"), QStringLiteral("DBCheckBCalcula"), u("Não calcula valor"),
                              QStringLiteral("1"), QStringLiteral("0"));
    const common::BotoesConfirma botoes = common::MontaBotoesConfirma(*this, layout);
    BtnOk = botoes.BtnOk;
    BtnCancelar = botoes.BtnCancelar;
    on(BtnOk, &QPushButton::clicked, &TFrmItCobr::BtnOkClick);
    DBEdVlrUnitario->DecimalComma = true;
    on(DBEdVlrUnitario, &QLineEdit::editingFinished, &TFrmItCobr::mostraTotal);
    on(DBEdQtde, &QLineEdit::editingFinished, &TFrmItCobr::mostraTotal);
    on(DBCheckBCalcula, &QCheckBox::clicked, &TFrmItCobr::mostraTotal);
}

void TFrmItCobr::FormShow() {
    db::Table& it = cobranca_.TbItCobr;
    db::Table& doc = cobranca_.TbCobr;
    // A row in browse when shown already exists; its stored values are kept so the confirmation
    // can take out what the row counted before. A new row leaves them unset and counts as zero.
    guardado_ = it.State() == db::dsBrowse;
    if (guardado_) {
        SetCaption(Caption() + u(" - Visualizando Registro"));
        unitarioLido_ = it[QStringLiteral("VlrUnitario")].AsString();
        qtdeLida_ = it[QStringLiteral("Qtde")].AsInteger();
        calculaLido_ = it[QStringLiteral("Calcula")].AsString().toInt();
    } else {
        SetCaption(Caption() + u(" - Incluindo Novo Registro"));
    }
    EdDscExame->setText(it[QStringLiteral("DscExame")].AsString());
    const int cliente = doc[QStringLiteral("CodCli")].AsInteger();
    const bool matriz = doc[QStringLiteral("TipoEmpresa")].AsString() == QLatin1String("1");
    const bool deFilial = it[QStringLiteral("CodCli")].AsInteger() != cliente;
    // The branch list shows when the row belongs to another client than the document, or when a
    // head-office document carries a row of origin "5"; otherwise only the "Empresa Matriz" label
    // shows, and only for a head office.
    if (deFilial || (matriz && it[QStringLiteral("TipoOrigem")].AsString() == QLatin1String("5"))) {
        // The linked branches, their name and CNPJ joined as text; the head office bound.
        QryFiliais.Close();
        QryFiliais.SQL = QStringList{QStringLiteral(
            "select CodCli, coalesce(Nome, '') || ' - ' || coalesce(NroDocto, '') as DscFilial from CLIENTES "
            "where CodMatriz = :CODMATRIZ and TipoEmpresa = '3' order by Nome")};
        QryFiliais.ParamByName(QStringLiteral("CODMATRIZ")) = cliente;
        QryFiliais.Open();
        DBLookupCBFilial->clear();
        for (; !QryFiliais.Eof(); QryFiliais.Next())
            DBLookupCBFilial->addItem(QryFiliais[QStringLiteral("DscFilial")].AsString(),
                                      QryFiliais[QStringLiteral("CodCli")].AsInteger());
        // findData gives -1 when the row's client is not among the branches, which leaves the
        // combo with no selection.
        DBLookupCBFilial->setCurrentIndex(DBLookupCBFilial->findData(it[QStringLiteral("CodCli")].AsInteger()));
        DBLookupCBFilial->setVisible(true);
        LbFilial->setText(u("Filial Vinculada"));
        LbFilial->setVisible(true);
    } else {
        DBLookupCBFilial->setVisible(false);
        LbFilial->setText(u("Empresa Matriz"));
        LbFilial->setVisible(matriz);
    }
    mostraTotal();
}

void TFrmItCobr::mostraTotal() { EdVlrTotal->setText(valorItemCobr(cobranca_.TbItCobr).toString(2)); }

void TFrmItCobr::BtnOkClick() {
    db::Table& it = cobranca_.TbItCobr;
    db::Table& doc = cobranca_.TbCobr;
    const common::Mensagens& msg = sessao_.Msg();
    if (it.State() == db::dsEdit || it.State() == db::dsInsert) {
        // A zero or negative unit value and a quantity below 1 are refused, each moving the focus
        // to its field first.
        if (it[QStringLiteral("VlrUnitario")].AsCurrency() <= Currency()) {
            DBEdVlrUnitario->setFocus();
            msg.MsgAbortaUsuario(u("é obrigatório o preenchimento do Valor"));
        }
        if (it[QStringLiteral("Qtde")].AsInteger() < 1) {
            DBEdQtde->setFocus();
            msg.MsgAbortaUsuario(u("é obrigatório o preenchimento da Quantidade. No mínimo 1"));
        }
        const Currency novo = valorItemCobr(it);
        Currency anterior;
        if (guardado_) {
            const Currency unitario = Currency::fromString(unitarioLido_);
            // Rebuilt from the kept fields: with Calcula "1" the unit value alone, otherwise unit
            // times quantity. Unit 10.00, quantity 3, Calcula "0" gives 30.00; if the edited row
            // now comes to 50.00, both totals rise by 20.00.
            anterior = calculaLido_ == 1 ? unitario : unitario * qtdeLida_;
        }
        // The document goes into edit only if it is not already there, so its total can be
        // written.
        if (doc.State() == db::dsBrowse)
            doc.Edit();
        // The totals move once the item is written: a post the engine refuses leaves them as they were, so a
        // second "&Confirma" does not count the item twice and "C&ancelar" keeps nothing of it.
        it.Post();
        doc[QStringLiteral("VlrTotal")].SetAsCurrency(doc[QStringLiteral("VlrTotal")].AsCurrency() + novo - anterior);
        cobranca_.SomaVlrCobranca(novo - anterior);
        // Run after the total moves, so the retentions are computed on the new document total.
        CalculaRetencoes(sessao_, doc);
        doc.Post();
    }
    // A row shown only for viewing, not in edit or insert, writes nothing here yet still reports
    // return code 1.
    sessao_.RetornoDialogo = 1;
    SetModalResult(mrOk);
}

bool TFrmItCobr::FormCloseQuery() {
    db::Table& it = cobranca_.TbItCobr;
    // Only a close that is not a confirmation, with the row still in edit or insert, asks before
    // dropping the changes.
    if (ModalResult() != mrOk && (it.State() == db::dsEdit || it.State() == db::dsInsert))
        return sessao_.Msg().ConfirmaSaidaEdicao(it);
    return true;
}

void TFrmItCobr::FormClose() {
    db::Table& it = cobranca_.TbItCobr;
    if (it.State() == db::dsEdit || it.State() == db::dsInsert) {
        // Return code 2 tells the caller the row was dropped; after a confirmation the row is
        // already posted, so this branch is skipped.
        it.Cancel();
        sessao_.RetornoDialogo = 2;
        // The document went into edit for the item alone: it goes back as it was.
        if (cobranca_.TbCobr.State() == db::dsEdit)
            cobranca_.TbCobr.Cancel();
    }
    QryFiliais.Close();
}

}  // namespace finance
