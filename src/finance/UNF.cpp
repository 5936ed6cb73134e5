/*
 * Registers an invoice on the session's shared invoice table, with its items and its note held in
 * two detail tables keyed by CodNFInt. FormShow either fills a new record through preparaNova or
 * re-reads an existing one, then sets the action list, the debtor display and the detail tables.
 * Every action runs through BtnImpressaoClick: pending edits are validated first, or an invoice in
 * browse is re-read and checked, and mostraSaidas then enables only the actions the invoice's
 * state allows. Closing cancels unsaved item and note edits before the base form closes.
 */
#include "finance/UNF.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>

#include "common/BuscaCampos.h"
#include "common/EngineHelpers.h"
#include "common/FaixaDetalhe.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/CamposTitulo.h"
#include "finance/ConferenciaTitulo.h"
#include "finance/DetalhesTitulo.h"
#include "finance/DevedorDocumento.h"
#include "finance/ItensDocumento.h"
#include "finance/RetencoesTitulo.h"
#include "finance/TotaisTitulo.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/Retencoes.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/EnterMovesOn.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

using common::u;

TFrmNF::TFrmNF(ui::Context& context, common::Sessao& sessao, report::Printing* impressao)
    : FormCadastro(context, sessao, QStringLiteral("FrmNF"), sessao.Financeiro().TbNF, u("Nota Fiscal")),
      TbNFIt(&sessao.DBConecDBVesk), TbNFObs(&sessao.DBConecDBVesk), DtsNFIt(&TbNFIt), DtsNFObs(&TbNFObs),
      impressao_(impressao) {
    // Status "0" is the one mostraSaidas treats as normal, so a new invoice starts as a normal one
    // of origin "3".
    Padroes = {.valores = {{"TipoOrigem", "3"}, {"Status", "0"}}, .dtaCad = true, .usuario = true};
    // Items and note are the invoice's: on its connection, inside its transaction.
    MontaDetalhesDocumento(sessao, DtsTabela, QStringLiteral("CodNFInt"), TbNFIt, QStringLiteral("NFIt"), TbNFObs,
                           QStringLiteral("NFObs"), [this] { TabelaEmEdicao(); });
}

TFrmNF::~TFrmNF() = default;

void TFrmNF::MontaControles() {
    // Opened here if needed, before any control is bound to it.
    if (!tabela().Active())
        tabela().Open();
    ui::ControlBuilder b(GradeTitulo(Painel()), &DtsTabela);
    const DevedorTitulo devedor = MontaDevedorTitulo(b, QStringLiteral("CodCli"));
    EdRazaoSocial = devedor.EdRazaoSocial;
    EdNroDocto = devedor.EdNroDocto;
    EdFone = devedor.EdFone;
    ComboBStatus = b.combo("Status", "ComboBStatus", {u("Normal"), u("Cancelada")}, 0).label(u("Situação"))
                       .as<ui::DBComboBox>();
    // The status is shown, not edited; this form offers no control that changes it directly.
    ComboBStatus->setEnabled(false);
    b.row();
    b.field("CodNF", "DBEdCodNF").label(u("Nota Fiscal")).width(8).readOnly();
    b.field("CodRecibo", "DBEdCodRecibo").label(u("Nº Recibo")).width(8).readOnly();
    b.row();
    DBEdDtaEmissao = MontaDataTitulo(*this, b, QStringLiteral("DtaEmissao"), u("Emissão"), u(" da Emissão")).Edit;
    DBEdDtaVencimento =
        MontaDataTitulo(*this, b, QStringLiteral("DtaVencimento"), u("Vencimento"), u(" do Vencimento")).Edit;
    b.row();
    b.field("VlrTotal", "DBEdVlrDocto").label(u("Valor Total")).readOnly();
    b.field("VlrLiquido", "DBEdVlrLiquido").label(u("Valor liquido")).readOnly();
    b.row();
    const RetencoesTitulo retencoes = MontaRetencoes(b);
    DBCheckBRetemContrib = retencoes.DBCheckBRetemContrib;
    DBCheckBRetemISS = retencoes.DBCheckBRetemISS;
    ComboBRetemIR = retencoes.ComboBRetemIR;
    DBEdVlrIR = retencoes.DBEdVlrIR;
    b.row();
    auto* desconto = b.field("VlrDesconto", "DBEdVlrDesconto").label(u("Valor desconto")).as<ui::DBEdit>();
    auto* taxa = b.field("VlrTxBanco", "DBEdVlrTxBanco").label(u("Taxas bancárias")).as<ui::DBEdit>();
    FormataValores({DBEdVlrIR, desconto, taxa});
    b.row();
    DBMemoNFObs = new ui::DBMemo(&DtsNFObs, QStringLiteral("Obs"), Painel());
    DBMemoNFObs->setObjectName(QStringLiteral("DBMemoNFObs"));
    b.add(DBMemoNFObs, u("Observação")).span(4);
    b.row();
    Itens = MontaFaixaItens(sessao(), b, &DtsNFIt, QStringLiteral("NFIt"),
                            [this](common::ModoDetalhe modo) { BtnNoNFItClick(modo); });
    b.row();
    EdUsuario = MontaCadastro(b);
    b.row();
    // The order of these four entries is the order BtnImpressaoClick switches on (0 issue, 1 slip,
    // 2 receipt, 3 cancel), and their count is what LegendaSaida receives.
    ComboBTipoImpressao = b.add(new ui::ListComboBox(Painel()), u("O que deseja fazer")).as<QComboBox>();
    ComboBTipoImpressao->setObjectName(QStringLiteral("ComboBTipoImpressao"));
    ComboBTipoImpressao->addItems(
        {u("Emitir nota fiscal"), u("Emitir boleto"), u("Emitir recibo"), u("Cancelar nota fiscal")});
    BtnImpressao = b.button(u("&Nota Fiscal"), "BtnImpressao");

    // Enter recalculates and stays: it never confirms the invoice.
    RecalculaAoSair(*this, sessao(), {desconto, taxa}, ui::EnterRule::Bounces);
    LigaRetencoes(*this, retencoes, [this] { Recalcula(); });
    on(ComboBTipoImpressao, qOverload<int>(&QComboBox::currentIndexChanged), &TFrmNF::ComboBTipoImpressaoChange);
    on(BtnImpressao, &QPushButton::clicked, &TFrmNF::BtnImpressaoClick);
}

void TFrmNF::FormShow() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    ui::WaitCursor espera;
    // An existing invoice is re-read so edits from other workstations show, and emitida_ is set;
    // the Tag of 1 set here goes back to 0 in FormClose.
    const bool nova = t.State() == db::dsInsert;
    if (nova) {
        preparaNova();
    } else {
        t.Refresh();
        emitida_ = true;
        t.Tag = 1;
    }
    FormCadastro::FormShow();
    ComboBTipoImpressao->setCurrentIndex(0);
    // Called directly because setCurrentIndex emits no change signal when the index is already 0,
    // which would leave the button with its built caption.
    ComboBTipoImpressaoChange(0);
    mostraSaidas();
    // Ok stays off for a new invoice, in line with the rule that one can only be issued or
    // abandoned.
    BtnOk->setEnabled(!nova);
    EdUsuario->setText(common::NomeUsuarioCod(s, t[QStringLiteral("CodUsuario")].AsInteger()));
    // A new invoice already shows its debtor from preparaNova; an existing one is looked up.
    if (EdRazaoSocial->text().isEmpty())
        mostraDevedor();
    // The IR amount is editable only while RetemIR is "1".
    common::HabilitaDBEdit(DBEdVlrIR, t[QStringLiteral("RetemIR")].AsString() == QLatin1String("1"));
    AbreCatalogoItens(s);
    TbNFIt.Open();
    TbNFObs.Open();
    Itens->AtualizaBotoes();
}

void TFrmNF::preparaNova() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    // Without an internal number the form cannot open: the throw ends the show.
    if (!common::GeraNroSeq(s, t, QStringLiteral("CodNFInt")))
        throw ui::Abort();
    // Only a preview: the number is drawn when the invoice is issued.
    t[QStringLiteral("CodNF")].SetAsInteger(common::NroSeqAtual(s, QStringLiteral("CodNF"), false));
    // Any TipoClienteDocto other than 1 is a provider, read from TbPrestadoras by CodPrestadora,
    // with all three retentions set to "1"; a client is read from the shared client table by
    // CodCli and brings its own retention flags and company type.
    const bool prestadora = s.TipoClienteDocto != 1;
    t[QStringLiteral("TipoCliente")].SetAsString(QString::number(s.TipoClienteDocto));
    const db::Table& devedor = prestadora ? s.TbPrestadoras : s.Compartilhada(QStringLiteral("TbClientes"));
    t[QStringLiteral("CodCli")].SetAsInteger(
        devedor[prestadora ? QStringLiteral("CodPrestadora") : QStringLiteral("CodCli")].AsInteger());
    for (const char* f : {"RetemContrib", "RetemISS", "RetemIR"})
        t[QString::fromLatin1(f)].SetAsString(prestadora ? QStringLiteral("1")
                                                         : devedor[QString::fromLatin1(f)].AsString());
    if (!prestadora)
        tipoEmpresa_ = devedor[QStringLiteral("TipoEmpresa")].AsInteger();
    // Zero when the debtor has no account, which skips the bank fee below.
    contaDevedor_ = devedor[QStringLiteral("CodCtaInt")].AsInteger();
    MostraDevedor(devedor, EdRazaoSocial, EdNroDocto, EdFone);
    for (const char* f : {"VlrTotal", "VlrContrib", "VlrISS", "VlrIR", "VlrDesconto", "VlrTxBanco"})
        t[QString::fromLatin1(f)].SetAsCurrency(db::Currency(0));
    t[QStringLiteral("DtaEmissao")].SetAsDate(s.Relogio().today());
    db::Table& contas = s.Financeiro().TbCtaBancoAux;
    if (!contas.Active())
        contas.Open();
    // Example: a client whose TaxaBanco is "0" takes the account's fee, even 0.00, without a
    // question; a provider with a fee of 5.00 is asked, and a fee of 0.00 asks nothing. An account
    // not found leaves the zero set above.
    if (contaDevedor_ > 0 && contas.Locate(QStringLiteral("CodCtaInt"), {contaDevedor_})) {
        const db::Currency taxa = contas[QStringLiteral("VlrTxBanco")].AsCurrency();
        // A client whose contract charges the fee pays it without a question; anyone else when asked.
        if (!prestadora && devedor[QStringLiteral("TaxaBanco")].AsString() == QLatin1String("0"))
            t[QStringLiteral("VlrTxBanco")].SetAsCurrency(taxa);
        else if (taxa > db::Currency(0) &&
                 s.Msg().PerguntaUsuario(u("Deseja adicionar Taxas Bancárias nessa Nota Fiscal ?")))
            t[QStringLiteral("VlrTxBanco")].SetAsCurrency(taxa);
    }
}

void TFrmNF::mostraSaidas() {
    const db::Table& t = tabela();
    // A new invoice can only be issued or abandoned; a cancelled one offers nothing.
    const bool nova = t.State() == db::dsInsert;
    // New: only issuing, since the list stays disabled on its first entry. Existing and normal:
    // every action. Existing and cancelled: nothing at all.
    const bool normal = t[QStringLiteral("Status")].AsString() == QLatin1String("0");
    ComboBTipoImpressao->setEnabled(!nova && normal);
    BtnImpressao->setEnabled(nova || normal);
}

void TFrmNF::mostraDevedor() {
    const db::Table* devedor = LocalizaDevedor(sessao(), tabela());
    // When no debtor is found, the display and the kept account and company type stay as they
    // were.
    if (!devedor)
        return;
    MostraDevedor(*devedor, EdRazaoSocial, EdNroDocto, EdFone);
    contaDevedor_ = (*devedor)[QStringLiteral("CodCtaInt")].AsInteger();
    // TipoCliente "1" is a client, the only debtor with a company type.
    if (tabela()[QStringLiteral("TipoCliente")].AsString() == QLatin1String("1"))
        tipoEmpresa_ = (*devedor)[QStringLiteral("TipoEmpresa")].AsInteger();
}

void TFrmNF::Recalcula() { RecalculaTitulo(sessao(), DtsTabela); }

void TFrmNF::ComboBTipoImpressaoChange(int indice) { LegendaSaida(BtnImpressao, indice, 4); }

void TFrmNF::BtnNoNFItClick(common::ModoDetalhe modo) {
    ItemDocumentoClick(sessao(), context(), tabela(), TbNFIt, modo, u("Itens do Documento"), tipoEmpresa_,
                       [this] { TabelaEmEdicao(); });
}

void TFrmNF::VerificaGravacao() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    // Checked in this order, so the due date's message comes before the emission date's and the
    // items'.
    common::ValidaCampoObrig(s, DBEdDtaVencimento, u("da Data de Vencimento."));
    common::ValidaCampoObrig(s, DBEdDtaEmissao, u("da Data de Emissão."));
    ConfereItens(s, t, TbNFIt, Itens->Grade, u("é obrigatório o preenchimento dos Itens da Nota."));
    // An invoice never keeps an empty note.
    GravaNotaNaoVazia(TbNFObs, DtsNFObs);
}

// The invoice itself first, then its items, then its note.
const db::DataSet* TFrmNF::Pendente() {
    if (const db::DataSet* nota = FormCadastro::Pendente())
        return nota;
    return DetalhePendente({&TbNFIt, &TbNFObs});
}

void TFrmNF::BtnImpressaoClick() {
    db::Table& t = tabela();
    // Taken before the invoice is read again: what the form showed. Whatever the button ends in, the outputs
    // offered follow the invoice as it is then.
    const Premissa premissa = PremissaNota(t, [this] { SetModalResult(mrCancel); });
    // A scope guard, so the outputs are refreshed even when an action aborts by throwing.
    const auto saidas = qScopeGuard([this] { mostraSaidas(); });
    if (Pendente()) {
        // Pushes what the controls hold into the fields before they are checked.
        emit DtsTabela.updateData();
        VerificaGravacao();
    } else if (t.State() == db::dsBrowse) {
        // Cancelled on another workstation since it was shown: no output acts on it.
        premissa.ReleEConfere(sessao(), t);
    }
    switch (ComboBTipoImpressao->currentIndex()) {
    case 0:
        emite();
        break;
    case 1:
        emiteBoleto(premissa);
        break;
    case 2:
        emiteRecibo(premissa);
        break;
    case 3:
        cancela(premissa);
        break;
    // Any other index does nothing but the refresh.
    default:
        break;
    }
}

void TFrmNF::FormClose() {
    // Detail edits are cancelled before the base close, then both detail tables are closed.
    CancelaDetalhes({&TbNFIt, &TbNFObs}, "cancelling an invoice's item or note as its form closed");
    FormCadastro::FormClose();
    TbNFIt.Close();
    TbNFObs.Close();
    tabela().Tag = 0;
}

}  // namespace finance
