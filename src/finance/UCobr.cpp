/*
 * Edits one collection document of the run held by `cobranca_`, the `TFrmGerCobr` that owns the
 * document (`TbCobr`), its note (`TbCobrObs`) and its items (`TbItCobr`); the dialog only binds
 * controls to those data sources. The bank's slip lines come from its own `Bancopar` table, found
 * by the run account's bank code. `FormCreate` builds three grids: the document's fields, the
 * bank's lines and the document's note. `FormShow` then sets up the mode, the client header and
 * the edit rights. The item buttons post the document first and hand the item work to the run
 * form. On OK the document is posted, and on close anything pending is cancelled; a new document
 * that was stored but has no items is then removed.
 */
#include "finance/UCobr.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/BotoesConfirma.h"
#include "common/BuscaCampos.h"
#include "common/CampoBusca.h"
#include "common/Mensagens.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "platform/db/FieldFormat.h"
#include "common/Utf8.h"
#include "finance/CalendarioCampo.h"
#include "finance/ContaTitulo.h"
#include "finance/UGerCobr.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/Retencoes.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/PhoneNumber.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/EnterMovesOn.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

namespace {

using common::u;

// True while the dataset holds unposted changes (edit or insert); each `Post`/`Cancel` below is
// guarded by it, so one is called only on a dataset being edited.
bool emEdicaoCobr(const db::DataSet& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

}  // namespace

// `TbBancoPar` lives on the session's `DBConecDBVesk` connection. Only a reference to the run form
// is kept, so `cobranca_` must outlive this dialog.
TFrmCobr::TFrmCobr(ui::Context& context, common::Sessao& sessao, TFrmGerCobr& cobranca)
    : ui::Form(context, QStringLiteral("FrmCobr")), TbBancoPar(&sessao.DBConecDBVesk), DtsBancoPar(&TbBancoPar),
      sessao_(sessao), cobranca_(cobranca) {
    TbBancoPar.SetTableName(QStringLiteral("Bancopar"));
    TbBancoPar.Name = QStringLiteral("TbBancoPar");
}

TFrmCobr::~TFrmCobr() = default;

// The document and note grids are bound to the run form's data sources, and the bank grid to this
// form's `DtsBancoPar`.
void TFrmCobr::FormCreate() {
    SetCaption(u("Vesk - Cobrança"));
    auto* layout = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    layout->addLayout(grade);
    ui::ControlBuilder b(grade, &cobranca_.DtsCobr);
    DBEdCodExame = b.field("CodCli", "DBEdCodExame").label(u("Cliente")).readOnly().width(8).as<ui::DBEdit>();
    EdRazaoSocial = b.display("EdRazaoSocial", u("Razão social")).span(3);
    b.row();
    auto& nro = b.display("EdNroDocto", u("Nº do CNPJ"));
    EdNroDocto = nro;
    LbNroDocto = nro.labelWidget();
    EdFone = b.display("EdFone", u("Telefone"));
    b.row();
    DBEdCodDocto = b.field("CodDocto", "DBEdCodDocto").label(u("Número Título")).width(10).as<ui::DBEdit>();
    DBEdParcela = b.field("Parcela", "DBEdParcela").label(u("Parc.")).width(3).as<ui::DBEdit>();
    DBEdDtaVencimento = b.field("DtaVencimento", "DBEdDtaVencimento").label(u("Dt.Vencimento")).as<ui::DBEdit>();
    BtnDtaVencimento = b.button(u("Calend"), "BtnDtaVencimento").packed();
    b.row();
    DBEdVlrDocto = b.field("VlrTotal", "DBEdVlrDocto").label(u("Valor Total")).readOnly().as<ui::DBEdit>();
    BlocoFinanceiro& fin = sessao_.Financeiro();
    DBLookupComboBanco = b.lookup("CodCtaInt", "DBLookupComboBanco", new db::DataSource(&fin.TbCtaBancoAux, this),
                                  QStringLiteral("CodCtaInt"), QStringLiteral("DscContaBanco"))
                             .label(u("Conta Bancária")).span(2).as<ui::DBLookupComboBox>();
    // The run's account: its documents carry that account's carteira, fee and nosso número.
    DBLookupComboBanco->setEnabled(false);
    b.row();
    DBEdNossoNumero = b.field("NossoNumero", "DBEdNossoNumero").label(u("Nosso número")).as<ui::DBEdit>();
    DBEdCarteira = b.field("Carteira", "DBEdCarteira").label(u("Carteira")).width(4).as<ui::DBEdit>();
    b.row();
    ComboBBoletoImpressao = b.combo("BoletoImpressao", "ComboBBoletoImpressao", {u("Pelo banco"), u("Pela empresa")},
                                    {QStringLiteral("0"), QStringLiteral("1")})
                                .label(u("Impressão boleto"));
    DBCheckBTipoImpresso = b.check("TipoImpresso", "DBCheckBTipoImpresso", u("Cobrança com recibo"),
                                   QStringLiteral("1"), QStringLiteral("0"));
    b.row();
    // The account group and sub fields are built on the document's source. The cost centre search
    // built below is then handed to them.
    Conta = std::make_unique<ContaTitulo>(sessao_, b, &cobranca_.DtsCobr, QStringLiteral("0"), nullptr);
    DBEdCodContaGrupo = Conta->DBEdCodContaGrupo;
    DBEdCodContaSub = Conta->DBEdCodContaSub;
    DBLookupCBContaGrupo = Conta->DBLookupCBContaGrupo;
    DBLookupCBContaSub = Conta->DBLookupCBContaSub;
    b.row();
    CentroCusto = std::make_unique<common::CampoBusca>(
        sessao_, b, QStringLiteral("CodCentroCusto"), u("Centro de Custo"),
        common::NomesBusca{QStringLiteral("DBEdCodCentroCusto"), QStringLiteral("EdDscCentroCusto"),
                           QStringLiteral("BtnBuscaCentroCusto")},
        common::TabelaBusca{fin.TbCentCust, QStringLiteral("CodCentroCusto"), QStringLiteral("Descricao"),
                            u("Centro de Custo"), 19});
    DBEdCodCentroCusto = CentroCusto->DBEdCodigo;
    EdDscCentroCusto = CentroCusto->EdDescricao;
    BtnBuscaCentroCusto = CentroCusto->BtnBusca;
    Conta->SetCentroCusto(CentroCusto.get());
    ui::enterMovesOn({DBEdCodCentroCusto});
    b.row();
    // The value pair here is given as "0" then "1", the reverse of `TipoImpresso`'s. The retention
    // recalculation reads whatever the box wrote into the document.
    DBCheckBRetemContrib = b.check("RetemContrib", "DBCheckBRetemContrib", u("Cofins/PIS/CSLL"), QStringLiteral("0"),
                                   QStringLiteral("1"));
    DBEdVlrContrib = b.field("VlrContrib", "DBEdVlrContrib").label(QString()).readOnly().as<ui::DBEdit>();
    DBCheckBRetemISS = b.check("RetemISS", "DBCheckBRetemISS", u("Valor do ISS"), QStringLiteral("0"), QStringLiteral("1"));
    DBEdVlrISS = b.field("VlrISS", "DBEdVlrISS").label(QString()).readOnly().as<ui::DBEdit>();
    b.row();
    // "0" means automatic IR and "1" means manual. `FormShow` and `ComboBRetemIRChange` unlock
    // `DBEdVlrIR` only for "1".
    ComboBRetemIR = b.combo("RetemIR", "ComboBRetemIR", {u("Valor do IR Auto"), u("Valor do IR Manual")},
                            {QStringLiteral("0"), QStringLiteral("1")})
                        .label(QString());
    DBEdVlrIR = b.field("VlrIR", "DBEdVlrIR").label(QString()).as<ui::DBEdit>();
    DBEdVlrTxBanco = b.field("VlrTxBanco", "DBEdVlrTxBanco").label(u("Taxas Bancárias")).as<ui::DBEdit>();
    DBEdVlrDesconto = b.field("VlrDesconto", "DBEdVlrDesconto").label(u("Valor Desconto")).as<ui::DBEdit>();
    DBEdVlrLiquido = b.field("VlrLiquido", "DBEdVlrLiquido").label(u("Valor Liquido")).readOnly().as<ui::DBEdit>();
    b.row();
    DBGridItCobr = b.dataGrid("DBGridItCobr", &cobranca_.DtsItCobr,
                              {{QStringLiteral("DscExame"), u("Descrição"), 260},
                               {QStringLiteral("Qtde"), u("Qtde"), 50},
                               {QStringLiteral("VlrUnitario"), u("Valor Unitário"), 90},
                               {QStringLiteral("VlrTotal"), u("Valor Total"), 90}})
                       .label(u("   Itens da cobrança..."))
                       .span(6);
    b.row();
    BtnNovoItCobr = b.button(u("&Novo"), "BtnNovoItCobr");
    BtnEditaItCobr = b.button(u("&Editar"), "BtnEditaItCobr");
    BtnExcluiItCobr = b.button(u("E&xcluir"), "BtnExcluiItCobr");

    // Opened before its fields are bound. `FormClose` closes it again, which is why `FormShow`
    // reopens it when it is inactive.
    TbBancoPar.Open();
    auto* banco = new QGridLayout;
    layout->addLayout(banco);
    ui::ControlBuilder p(banco, &DtsBancoPar);
    DBEdLocalPagamento = p.field("LocalPagamento", "DBEdLocalPagamento").label(u("Local do pagamento")).span(3).as<ui::DBEdit>();
    // Builds the three slip instruction lines. For example, i = 0 binds field `Instrucao1` to
    // `DBEdInstrucao[0]`, named `DBEdInstrucao1`, and only that first line carries the label.
    for (int i = 0; i < 3; ++i) {
        p.row();
        DBEdInstrucao[i] = p.field(QStringLiteral("Instrucao%1").arg(i + 1), QStringLiteral("DBEdInstrucao%1").arg(i + 1))
                               .label(i == 0 ? u("Instrução do Boleto") : QString())
                               .span(3).as<ui::DBEdit>();
    }
    auto* notas = new QGridLayout;
    layout->addLayout(notas);
    ui::ControlBuilder n(notas, &cobranca_.DtsCobrObs);
    // `Instrucao4` sits on the document's note row, not on the bank's row, so it belongs to this
    // document alone.
    DBEdInstrucao4 = n.field("Instrucao4", "DBEdInstrucao4").label(u("Sua instrução aqui")).span(3).as<ui::DBEdit>();
    n.row();
    DBMemoCobrObs = n.field("Obs", "DBMemoCobrObs").label(u("Observação - também aplicada na Nota Fiscal  (Livre)"))
                        .as<QPlainTextEdit>();

    const common::BotoesConfirma botoes = common::MontaBotoesConfirma(*this, layout);
    BtnOk = botoes.BtnOk;
    BtnCancelar = botoes.BtnCancelar;
    on(BtnOk, &QPushButton::clicked, &TFrmCobr::BtnOkClick);
    on(BtnDtaVencimento, &QPushButton::clicked, &TFrmCobr::BtnDtaVencimentoClick);
    // Fee and discount accept a decimal comma, and leaving either box recalculates the retentions.
    for (ui::DBEdit* e : {DBEdVlrTxBanco, DBEdVlrDesconto}) {
        e->DecimalComma = true;
        on(e, &QLineEdit::editingFinished, &TFrmCobr::DBEdVlrTxBancoExit);
    }
    on(DBCheckBRetemContrib, &QCheckBox::clicked, &TFrmCobr::DBCheckBRetemContribClick);
    on(DBCheckBRetemISS, &QCheckBox::clicked, &TFrmCobr::DBCheckBRetemContribClick);
    on(ComboBRetemIR, &ui::DBComboBox::userChanged, &TFrmCobr::ComboBRetemIRChange);
    // `SalvaDocumento` runs before each item action, so the run form works on a document that has
    // already been posted. The buttons are then reset for the new item count.
    on(BtnNovoItCobr, &QPushButton::clicked, [this] {
        SalvaDocumento();
        cobranca_.BtnNovoItCobrClick();
        HabilitaItens();
    });
    on(BtnEditaItCobr, &QPushButton::clicked, [this] {
        SalvaDocumento();
        cobranca_.BtnEditaItCobrClick();
        HabilitaItens();
    });
    on(BtnExcluiItCobr, &QPushButton::clicked, [this] {
        SalvaDocumento();
        cobranca_.BtnExcluiItCobrClick();
        HabilitaItens();
    });
    // A double click opens an item only when items exist. Unlike the Editar button, it neither
    // posts the document first nor refreshes the buttons.
    on(DBGridItCobr, &QAbstractItemView::doubleClicked, [this] {
        if (!cobranca_.TbItCobr.IsEmpty())
            cobranca_.BtnEditaItCobrClick();
    });
}

// Picks the label and mask from `TipoDocto`: "0" is a CPF, "2" a CEI, and anything else a CNPJ.
// For example, type "0" with digits 12345678901 shows as 123.456.789-01.
void TFrmCobr::mostraCliente() {
    const db::Table& d = cobranca_.TbCobr;
    EdRazaoSocial->setText(d[QStringLiteral("RazaoSocial")].AsString());
    const QString tipo = d[QStringLiteral("TipoDocto")].AsString();
    const QString digitos = d[QStringLiteral("NroDoctoCli")].AsString();
    QString mascara = QStringLiteral("99.999.999/9999-99;0; ");
    if (tipo == QLatin1String("0")) {
        LbNroDocto->setText(u("Nº do CPF"));
        mascara = QStringLiteral("999.999.999-99;0; ");
    } else if (tipo == QLatin1String("2")) {
        LbNroDocto->setText(u("Nº do CEI"));
        mascara = QStringLiteral("99.999.99999/9-9;0; ");
    } else {
        LbNroDocto->setText(u("Nº do CNPJ"));
    }
    EdNroDocto->setText(db::formatMaskText(mascara, digitos));
    EdFone->setText(ui::formatPhone(d[QStringLiteral("Fone")].AsString()));
}

// `novo_` records whether the document was being inserted when the dialog opened. `FormCloseQuery`
// and `FormClose` depend on it.
void TFrmCobr::FormShow() {
    ui::WaitCursor espera;
    db::Table& d = cobranca_.TbCobr;
    novo_ = d.State() == db::dsInsert;
    SetCaption(Caption() + (novo_ ? u(" - Incluindo Novo Registro") : u(" - Visualizando Registro")));
    mostraCliente();
    if (!sessao_.Financeiro().TbCtaBancoAux.Active())
        sessao_.Financeiro().TbCtaBancoAux.Open();
    common::HabilitaDBEdit(DBEdVlrIR, d[QStringLiteral("RetemIR")].AsString() == QLatin1String("1"));
    const ContextoCobranca contexto = cobranca_.Contexto();
    if (!TbBancoPar.Active())
        TbBancoPar.Open();
    // The slip lines are looked up by the bank of the run's account, not by the account itself.
    const bool temBanco = TbBancoPar.Locate(QStringLiteral("BancoCodigo"), {contexto.conta.BancoCodigo});
    // The bank's slip lines serve every account of that bank: changed only with the bank accounts' edit right.
    const db::Table& usuario = sessao_.TbUsuarioConect;
    const bool podeAlterar = temBanco && common::VerificaPermissao(sessao_.Msg(), usuario[QStringLiteral("TipoUsuario")],
                                                                   usuario[QStringLiteral("CCtaBanco")], 2, false, false);
    // Without a row for that bank, the four edits are detached, cleared and made unfocusable. This
    // way they neither show nor change whatever row `TbBancoPar` happens to be on.
    for (ui::DBEdit* e : {DBEdLocalPagamento, DBEdInstrucao[0], DBEdInstrucao[1], DBEdInstrucao[2]}) {
        if (!temBanco) {
            e->SetDataSource(nullptr);
            e->clear();
            e->setFocusPolicy(Qt::NoFocus);
        }
        common::HabilitaDBEdit(e, podeAlterar);
    }
    HabilitaItens();
    Conta->Abre();
    CentroCusto->Mostra();
    DBEdCodDocto->setFocus();
}

// For an accepted run only the item detail stays available, and Editar is relabelled "Detalhe".
// Otherwise Editar and Excluir need at least one item, while Novo is left as it is.
void TFrmCobr::HabilitaItens() {
    const bool temItens = cobranca_.TbItCobr.Active() && !cobranca_.TbItCobr.IsEmpty();
    if (cobranca_.EstadoCobranca() == TFrmGerCobr::Estado::Aceita) {
        BtnEditaItCobr->setText(u("Detalhe"));
        BtnEditaItCobr->setEnabled(true);
        BtnNovoItCobr->setEnabled(false);
        BtnExcluiItCobr->setEnabled(false);
        return;
    }
    BtnExcluiItCobr->setEnabled(temItens);
    BtnEditaItCobr->setEnabled(temItens);
}

// Does nothing unless the document is being edited. It checks the required title number and due
// date, then posts the note, the bank row and finally the document.
void TFrmCobr::SalvaDocumento() {
    db::Table& d = cobranca_.TbCobr;
    if (!emEdicaoCobr(d))
        return;
    common::ValidaCampoObrig(sessao_, DBEdCodDocto, u("do Número do Título."));
    common::ValidaCampoObrig(sessao_, DBEdDtaVencimento, u("da Data de Vencimento."));
    if (emEdicaoCobr(cobranca_.TbCobrObs))
        cobranca_.TbCobrObs.Post();
    if (emEdicaoCobr(TbBancoPar))
        TbBancoPar.Post();
    d.Post();
}

// Retentions are recalculated only while the document is in edit, so a document that is merely
// being viewed is never changed.
void TFrmCobr::DBEdVlrTxBancoExit() {
    if (emEdicaoCobr(cobranca_.TbCobr))
        CalculaRetencoes(sessao_, cobranca_.TbCobr);
}

void TFrmCobr::DBCheckBRetemContribClick() {
    // The box wrote its flag into the document already.
    if (emEdicaoCobr(cobranca_.TbCobr))
        CalculaRetencoes(sessao_, cobranca_.TbCobr);
}

// In manual mode ("1") the IR value is left as typed and its box opens. In automatic mode the
// value is recalculated and its box is locked.
void TFrmCobr::ComboBRetemIRChange() {
    db::Table& d = cobranca_.TbCobr;
    const bool manual = d[QStringLiteral("RetemIR")].AsString() == QLatin1String("1");
    if (!manual)
        CalculaRetencoes(sessao_, d);
    common::HabilitaDBEdit(DBEdVlrIR, manual);
}

// The document is put into edit so the calendar's date can be written into it.
void TFrmCobr::BtnDtaVencimentoClick() {
    db::Table& d = cobranca_.TbCobr;
    if (!emEdicaoCobr(d))
        d.Edit();
    DBEdDtaVencimento->setFocus();
    const QString antes = DBEdDtaVencimento->text();
    CalendarioCampo(sessao_, context(), DBEdDtaVencimento, u(" do Vencimento"));
    // The date chosen counts as typed: it reaches the field now, not only when the box is left.
    if (DBEdDtaVencimento->text() != antes)
        emit DBEdDtaVencimento->textEdited(DBEdDtaVencimento->text());
    // Pushes the control's text into the document's field now, whether or not the date changed.
    emit cobranca_.DtsCobr.updateData();
}

// With no items, the grid gets focus and the clerk is told items are required. Afterwards the
// document is posted, and `RetornoDialogo` = 1 together with `mrOk` tell the caller that it was
// confirmed.
void TFrmCobr::BtnOkClick() {
    if (cobranca_.TbItCobr.IsEmpty()) {
        DBGridItCobr->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento dos Itens da Cobrança."));
    }
    SalvaDocumento();
    sessao_.RetornoDialogo = 1;
    SetModalResult(mrOk);
}

// The question is asked only for an existing document closed in edit without OK. A new document
// closes without it, and `FormClose` cancels its changes.
bool TFrmCobr::FormCloseQuery() {
    if (ModalResult() != mrOk && emEdicaoCobr(cobranca_.TbCobr) && !novo_)
        return sessao_.Msg().ConfirmaSaidaEdicao(cobranca_.TbCobr);
    return true;
}

// The note and bank row are cancelled first. Then the document's stored state and its
// `CodDoctoInt` are taken, because cancelling moves the cursor.
void TFrmCobr::FormClose() {
    db::Table& d = cobranca_.TbCobr;
    if (emEdicaoCobr(cobranca_.TbCobrObs))
        cobranca_.TbCobrObs.Cancel();
    if (emEdicaoCobr(TbBancoPar))
        TbBancoPar.Cancel();
    // Cancelling moves to another row: the new document is known by its number, and one never stored is gone.
    const bool guardado = d.State() != db::dsInsert;
    const QVariant numero = d.Active() ? d[QStringLiteral("CodDoctoInt")].Value() : QVariant();
    if (emEdicaoCobr(d))
        d.Cancel();
    // A new document left without items does not stay in the run.
    if (novo_ && guardado && d.Active() && d.Locate(QStringLiteral("CodDoctoInt"), {numero}) &&
        cobranca_.TbItCobr.IsEmpty() && d[QStringLiteral("Parcela")].AsString() == QLatin1String("AD"))
        d.Delete();
    // These close what `FormShow` and `FormCreate` opened, so the next `FormShow` opens them
    // again.
    Conta->Fecha();
    TbBancoPar.Close();
}

}  // namespace finance
