/*
 * The receivables register form: it builds the title's controls, fills a new title from the
 * debtor's and bank account's defaults, shows a stored one, checks and saves it with its items and
 * note, and hands it to settlement or to one of three outputs. The items (TbCtaRecMv) and note
 * (TbCtaRecOb) tables sit on the session's DBConecDBVesk2 connection. FormShow opens them,
 * VerificaGravacao checks them, Pendente counts their edits and FormClose cancels and closes them.
 * Before printing or settling, gravaPendente stores any pending change through the same checks as
 * a confirm. The title table's Tag is the edit lock shared with the outputs, and FormClose resets
 * it to 0.
 */
#include "finance/UCtaRec.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/BuscaCampos.h"
#include "common/CampoBusca.h"
#include "common/EngineHelpers.h"
#include "common/FaixaDetalhe.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "finance/CamposTitulo.h"
#include "finance/ConferenciaTitulo.h"
#include "finance/ContaTitulo.h"
#include "finance/DetalhesTitulo.h"
#include "finance/DevedorDocumento.h"
#include "finance/FormaPagamentoTitulo.h"
#include "finance/ItensDocumento.h"
#include "finance/QuitacaoTitulo.h"
#include "finance/RetencoesTitulo.h"
#include "finance/TotaisTitulo.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/Retencoes.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/EnterMovesOn.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

using common::u;

TFrmCtaRec::TFrmCtaRec(ui::Context& context, common::Sessao& sessao, report::Printing* impressao)
    : FormCadastro(context, sessao, QStringLiteral("FrmCtaRec"), sessao.Financeiro().TbCtaRec, u("Contas a Receber")),
      TbCtaRecMv(&sessao.DBConecDBVesk2), TbCtaRecOb(&sessao.DBConecDBVesk2), DtsCtaRecMv(&TbCtaRecMv),
      DtsCtaRecOb(&TbCtaRecOb), impressao_(impressao) {
    // A new title starts with origin 2 (the value FormShow takes as typed here), slip printing and
    // status at 0, the register date and the user.
    Padroes = {.valores = {{"TipoOrigem", "2"}, {"BoletoImpressao", "0"}, {"Status", "0"}},
               .dtaCad = true,
               .usuario = true};
    // Items and note are the title's: on its connection, inside its transaction, saved or undone with it.
    MontaDetalhesDocumento(sessao, DtsTabela, QStringLiteral("CodDoctoInt"), TbCtaRecMv, QStringLiteral("CtaRecMv"),
                           TbCtaRecOb, QStringLiteral("CtaRecOb"), [this] { TabelaEmEdicao(); });
}

TFrmCtaRec::~TFrmCtaRec() = default;

void TFrmCtaRec::MontaControles() {
    common::Sessao& s = sessao();
    BlocoFinanceiro& fin = s.Financeiro();
    AbreFechadas({&tabela(), &fin.TbCtaBancoAux, &fin.TbFormPgto, &fin.TbArOcorre});
    ui::ControlBuilder b(GradeTitulo(Painel()), &DtsTabela);
    // The debtor block supplies the name, document and phone edits; they are not bound to the
    // title and are filled by MostraDevedor.
    const DevedorTitulo devedor = MontaDevedorTitulo(b, QStringLiteral("CodCli"));
    EdRazaoSocial = devedor.EdRazaoSocial;
    EdNroDocto = devedor.EdNroDocto;
    EdFone = devedor.EdFone;
    ComboBStatus = b.combo("Status", "ComboBStatus", {u("Em carteira"), u("Cobrança bancária"), u("Em cartório")}, 0)
                       .label(u("Situação")).as<ui::DBComboBox>();
    b.row();
    DBEdCodDocto = b.field("CodDocto", "DBEdCodDocto").label(u("Número Título")).width(10).as<ui::DBEdit>();
    b.field("Parcela", "DBEdParcela").label(u("Parc.")).width(4);
    DBEdCodNF = b.field("CodNF", "DBEdCodNF").label(u("Nota Fiscal")).width(8).as<ui::DBEdit>();
    b.field("CodRecibo", "DBEdCodRecibo").label(u("Recibo")).width(8).readOnly();
    b.row();
    MontaDataTitulo(*this, b, QStringLiteral("DtaEmissao"), u("Dt. Emissão"), u(" da Emissão"));
    DBEdDtaVencimento =
        MontaDataTitulo(*this, b, QStringLiteral("DtaVencimento"), u("Dt.Vencimento"), u(" do Vencimento")).Edit;
    b.row();
    b.field("VlrTotal", "DBEdVlrTotal").label(u("Valor Total")).readOnly();
    b.field("VlrLiquido", "DBEdVlrLiquido").label(u("Valor Líquido")).readOnly();
    b.row();
    const RetencoesTitulo retencoes = MontaRetencoes(b);
    DBCheckBRetemContrib = retencoes.DBCheckBRetemContrib;
    DBCheckBRetemISS = retencoes.DBCheckBRetemISS;
    ComboBRetemIR = retencoes.ComboBRetemIR;
    DBEdVlrIR = retencoes.DBEdVlrIR;
    b.row();
    const AjustesTitulo ajustes = MontaAjustes(b);
    DBEdVlrDesconto = ajustes.DBEdVlrDesconto;
    DBEdVlrTxBanco = ajustes.DBEdVlrTxBanco;
    DBEdVlrJuros = ajustes.DBEdVlrJuros;
    FormataValores({DBEdVlrIR, DBEdVlrDesconto, DBEdVlrTxBanco, DBEdVlrJuros});
    b.row();
    DBLookupCBContaBanco = MontaContaBancaria(b, fin, this, 2);
    DBEdCarteira = b.field("Carteira", "DBEdCarteira").label(u("Carteira")).width(4).as<ui::DBEdit>();
    b.row();
    ComboBBoletoImpressao = b.combo("BoletoImpressao", "ComboBBoletoImpressao", {u("Pelo banco"), u("Pela empresa")}, 0)
                                .label(u("Impressão boleto")).as<ui::DBComboBox>();
    DBEdNossoNumero = b.field("NossoNumero", "DBEdNossoNumero").label(u("Nosso número")).as<ui::DBEdit>();
    b.field("DtaRemessa", "DBEdDtaRemessa").label(u("Remessa")).readOnly();
    b.row();
    // The list starts with every occurrence; DBLookupCBContaBancoCloseUp later narrows it to the
    // bank of the chosen account.
    DBLookupCBOcorrencia = b.lookup("CodOcorrencia", "DBLookupCBOcorrencia", new db::DataSource(&fin.TbArOcorre, this),
                                    QStringLiteral("CodOcorrencia"), QStringLiteral("Descricao"))
                               .label(u("Ocorrência")).span(3).as<ui::DBLookupComboBox>();
    b.row();
    CentroCusto = MontaCentroCusto(s, b);
    b.row();
    Conta = std::make_unique<ContaTitulo>(s, b, &DtsTabela, QStringLiteral("0"), CentroCusto.get(),
                                          ui::EnterRule::Bounces);
    b.row();
    FormaPgto = std::make_unique<FormaPagamentoTitulo>(s, b, &DtsTabela, ui::EnterRule::Bounces);
    b.row();
    auto* historico = b.field("Historico", "DBEdHistorico").label(u("Histórico")).span(3).as<ui::DBEdit>();
    b.row();
    DBMemoObs = MontaNotaBoleto(b, &DtsCtaRecOb, Painel());
    b.row();
    Itens = MontaFaixaItens(s, b, &DtsCtaRecMv, QStringLiteral("CtaRecMv"),
                            [this](common::ModoDetalhe modo) { BtnNoCtaRecMvClick(modo); });
    b.row();
    EdUsuario = MontaCadastro(b);
    b.row();
    // The item order must match the switch in BtnImpressaoClick: 0 invoice, 1 slip, 2 receipt.
    ComboBTipoImpressao = b.add(new ui::ListComboBox(Painel()), u("O que deseja fazer")).as<QComboBox>();
    ComboBTipoImpressao->setObjectName(QStringLiteral("ComboBTipoImpressao"));
    ComboBTipoImpressao->addItems({u("Emitir nota fiscal"), u("Emitir boleto"), u("Emitir recibo")});
    BtnImpressao = b.button(u("&Nota Fiscal"), "BtnImpressao");
    BtnBaixar = b.button(u("&Baixar"), "BtnBaixar");

    // Enter runs the edit's exit (the recalculation, the code's check) and stays: it never confirms the title.
    RecalculaAoSair(*this, s, {DBEdVlrDesconto, DBEdVlrTxBanco, DBEdVlrJuros}, ui::EnterRule::Bounces);
    ui::enterBounces({CentroCusto->DBEdCodigo, historico});
    // A click on a box recomputes with the same base as every other recalculation of the title: the boxes'
    // new states, interest left out.
    LigaRetencoes(*this, retencoes, [this] { Recalcula(); });
    on(ComboBBoletoImpressao, &ui::DBComboBox::userChanged, &TFrmCtaRec::ComboBBoletoImpressaoChange);
    on(DBLookupCBContaBanco, &ui::DBLookupComboBox::userChanged, [this] { DBLookupCBContaBancoCloseUp(); });
    on(ComboBTipoImpressao, qOverload<int>(&QComboBox::currentIndexChanged), &TFrmCtaRec::ComboBTipoImpressaoChange);
    on(BtnImpressao, &QPushButton::clicked, &TFrmCtaRec::BtnImpressaoClick);
    on(BtnBaixar, &QPushButton::clicked, &TFrmCtaRec::BtnBaixarClick);
}

void TFrmCtaRec::FormShow() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    ui::WaitCursor espera;
    // On an insert the number and the defaults are filled before the base FormShow runs.
    if (t.State() == db::dsInsert)
        preparaNovo();
    FormCadastro::FormShow();
    EdUsuario->setText(common::NomeUsuarioCod(s, t[QStringLiteral("CodUsuario")].AsInteger()));
    // preparaNovo already filled the name on an insert, so the debtor is looked up only for a
    // stored title.
    if (EdRazaoSocial->text().isEmpty())
        mostraDevedor();
    // The occurrences range and the state of the Nosso Número edit are set for the title as
    // loaded, as the user's own changes would set them.
    DBLookupCBContaBancoCloseUp();
    ComboBBoletoImpressaoChange(ComboBBoletoImpressao->currentIndex());
    common::HabilitaDBEdit(DBEdVlrIR, t[QStringLiteral("RetemIR")].AsString() == QLatin1String("1"));
    AbreCatalogoItens(s);
    // The detail tables open only after the base show, once the title row is in place.
    TbCtaRecMv.Open();
    TbCtaRecOb.Open();
    Itens->AtualizaBotoes();
    ComboBTipoImpressao->setCurrentIndex(0);
    ComboBTipoImpressaoChange(0);
    // The invoice number is typed only on a title typed here; others carry their origin's.
    common::HabilitaDBEdit(DBEdCodNF, t[QStringLiteral("TipoOrigem")].AsString() == QLatin1String("2"));
    Conta->Abre();
    CentroCusto->Mostra();
}

void TFrmCtaRec::preparaNovo() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    // A number that cannot be drawn ends the show through ui::Abort, before any default is
    // written.
    if (!common::GeraNroSeq(s, t, QStringLiteral("CodDoctoInt")))
        throw ui::Abort();
    // Type 1 is a client; any other value is a provider, and only a client's company type is kept
    // for the items.
    const bool prestadora = s.TipoClienteDocto != 1;
    const db::Table& devedor = PreencheDevedorNovo(s, t, QStringLiteral("CodCli"));
    if (!prestadora)
        tipoEmpresa_ = devedor[QStringLiteral("TipoEmpresa")].AsInteger();
    MostraDevedor(devedor, EdRazaoSocial, EdNroDocto, EdFone);
    // All seven amounts start at zero rather than null, so the recalculation has a value for each.
    for (const char* f : {"VlrTotal", "VlrContrib", "VlrISS", "VlrIR", "VlrDesconto", "VlrJuros", "VlrTxBanco"})
        t[QString::fromLatin1(f)].SetAsCurrency(db::Currency(0));
    t[QStringLiteral("DtaEmissao")].SetAsDate(s.Relogio().today());
    db::Table& contas = s.Financeiro().TbCtaBancoAux;
    if (!t[QStringLiteral("CodCtaInt")].IsNull() &&
        contas.Locate(QStringLiteral("CodCtaInt"), {t[QStringLiteral("CodCtaInt")].AsInteger()})) {
        // A blank carteira on the account leaves the title's own value untouched.
        if (!contas[QStringLiteral("Carteira")].AsString().trimmed().isEmpty())
            t[QStringLiteral("Carteira")].SetAsString(contas[QStringLiteral("Carteira")].AsString());
        // A provider always pays the account's fee; a client only when its contract says so.
        if (prestadora || devedor[QStringLiteral("TaxaBanco")].AsString() == QLatin1String("0"))
            t[QStringLiteral("VlrTxBanco")].SetAsCurrency(contas[QStringLiteral("VlrTxBanco")].AsCurrency());
    }
}

void TFrmCtaRec::mostraDevedor() {
    const db::Table* devedor = LocalizaDevedor(sessao(), tabela());
    if (!devedor)
        return;
    MostraDevedor(*devedor, EdRazaoSocial, EdNroDocto, EdFone);
    // As in preparaNovo, only a client debtor (type "1") sets the company type passed to the item
    // dialog.
    if (tabela()[QStringLiteral("TipoCliente")].AsString() == QLatin1String("1"))
        tipoEmpresa_ = (*devedor)[QStringLiteral("TipoEmpresa")].AsInteger();
}

// One entry point for the retention boxes and the three value edits, so each of them recomputes
// the title the same way.
void TFrmCtaRec::Recalcula() { RecalculaTitulo(sessao(), DtsTabela); }

void TFrmCtaRec::ComboBBoletoImpressaoChange(int indice) {
    // Printed by the provider, the number comes from the account when the slip is printed.
    common::HabilitaDBEdit(DBEdNossoNumero, indice != 1);
}

// With no account or one not found, the occurrence list keeps its current range; otherwise it is
// limited to rows whose key is the account's bank code, that code being both the start and the end
// of the range.
void TFrmCtaRec::DBLookupCBContaBancoCloseUp() {
    BlocoFinanceiro& fin = sessao().Financeiro();
    const db::Table& t = tabela();
    if (t[QStringLiteral("CodCtaInt")].IsNull() ||
        !fin.TbCtaBancoAux.Locate(QStringLiteral("CodCtaInt"), {t[QStringLiteral("CodCtaInt")].AsInteger()}))
        return;
    const QString banco = fin.TbCtaBancoAux[QStringLiteral("BancoCodigo")].AsString();
    fin.TbArOcorre.SetRange({banco}, {banco});
    // The lookup gets a fresh data source parented to the form, so the narrowed table is listed
    // again.
    DBLookupCBOcorrencia->SetListSource(new db::DataSource(&fin.TbArOcorre, this), QStringLiteral("CodOcorrencia"),
                                        QStringLiteral("Descricao"));
}

// The button's caption follows the chosen output.
void TFrmCtaRec::ComboBTipoImpressaoChange(int indice) { LegendaSaida(BtnImpressao, indice, 3); }

void TFrmCtaRec::BtnNoCtaRecMvClick(common::ModoDetalhe modo) {
    // tipoEmpresa_ stays 0 unless a client debtor was read for this title.
    ItemDocumentoClick(sessao(), context(), tabela(), TbCtaRecMv, modo, u("Itens da cobrança"), tipoEmpresa_,
                       [this] { TabelaEmEdicao(); });
}

// Required number and due date, bank account, items and payment form are checked in that order;
// the note is staged last, after every check above.
void TFrmCtaRec::VerificaGravacao() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    common::ValidaCampoObrig(s, DBEdCodDocto, u("do Número do Título."));
    common::ValidaCampoObrig(s, DBEdDtaVencimento, u("da Data de Vencimento."));
    ConfereContaBancaria(s, t, DBLookupCBContaBanco);
    ConfereItens(s, t, TbCtaRecMv, Itens->Grade, u("é obrigatório o preenchimento dos Itens da Cobrança."));
    FormaPgto->Confere();
    GravaNota(TbCtaRecOb, DtsCtaRecOb);
}

// The title's own pending edit comes first; otherwise the first detail table with one is reported.
const db::DataSet* TFrmCtaRec::Pendente() {
    if (const db::DataSet* titulo = FormCadastro::Pendente())
        return titulo;
    return DetalhePendente({&TbCtaRecMv, &TbCtaRecOb});
}

// A pending item or note alone still saves the title: it is put into edit, the controls push their
// values, and the checks of a confirm run before Grava.
void TFrmCtaRec::gravaPendente() {
    if (!Pendente())
        return;
    TabelaEmEdicao();
    emit DtsTabela.updateData();
    VerificaGravacao();
    Grava();
}

void TFrmCtaRec::BtnBaixarClick() {
    common::Sessao& s = sessao();
    db::Table& titulo = tabela();
    // Settlement works on a stored title, so pending edits are saved first and a failed check
    // stops here.
    gravaPendente();
    // Tag 1 (invoice already issued) is lifted to 2 for the settlement; aoDesfazer puts 1 back
    // when the settlement is undone, and leaves an unlocked title's Tag as it was.
    const bool travado = titulo.Tag == 1;
    if (travado)
        titulo.Tag = 2;
    // The items go with the title: a failure leaves it open, never in both families.
    const bool baixado = BaixaTitulo(
        s, context(), titulo, TbCtaRecOb,
        {.tipo = 0,
         .itens = &TbCtaRecMv,
         .apagaItens =
             [&s, &titulo] {
                 // The items are deleted by the title's internal code inside the settlement's
                 // unit, so they go only if the settlement commits.
                 common::ExecutaSQL(s, QStringLiteral("delete from CtaRecMv where CodDoctoInt = :COD"), titulo,
                                    {{QStringLiteral("COD"), titulo[QStringLiteral("CodDoctoInt")].AsInteger()}});
             },
         .aoDesfazer = [&titulo, travado] { titulo.Tag = travado ? 1 : titulo.Tag; },
         .aoSumir = [this] { SetModalResult(mrCancel); }});
    // A completed settlement closes the form with mrOk; a refusal leaves it open on the title.
    if (baixado)
        SetModalResult(mrOk);
}

void TFrmCtaRec::BtnImpressaoClick() {
    // Each output works on a stored title; gravaPendente's checks stop the click before any output
    // starts.
    gravaPendente();
    switch (ComboBTipoImpressao->currentIndex()) {
    case 0:
        emiteNotaFiscal();
        break;
    case 1:
        emiteBoleto();
        break;
    case 2:
        emiteRecibo();
        break;
    default:
        break;
    }
}

void TFrmCtaRec::FormClose() {
    // Detail edits are cancelled before the base close so they cannot be saved or left pending,
    // and only then are the tables closed.
    CancelaDetalhes({&TbCtaRecMv, &TbCtaRecOb}, "cancelling a receivable's item or note as its form closed");
    FormCadastro::FormClose();
    TbCtaRecMv.Close();
    TbCtaRecOb.Close();
    if (Conta)
        Conta->Fecha();
    // An error while clearing the occurrences' range is logged and swallowed, so the close still
    // reaches the lock reset below.
    try {
        sessao().Financeiro().TbArOcorre.CancelRange();
    } catch (...) {
        os::logSwallowed("clearing the occurrences' range as the receivable form closed");
    }
    // The edit lock lasts only while the form is open.
    tabela().Tag = 0;
}

}  // namespace finance
