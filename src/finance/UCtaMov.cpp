/*
 * Drives the form for a received financial movement: a main movement row, with item and note
 * tables and a bank-occurrence query on the DBVesk2 connection. MontaControles lays out the
 * counterparty, title, dates, values, retentions, bank account, billing, cost centre, account,
 * payment form, note and items. FormShow numbers and zeroes a new row, opens the detail tables and
 * refreshes the occurrence list and the IR edit. Validation checks the required fields, bank
 * account, items and payment form, then saves the note. BtnBaixarClick reverses the movement into
 * TbCtaRec. FormClose cancels pending details, closes every table and clears the table's Tag.
 */
#include "finance/UCtaMov.h"

#include <QLineEdit>
#include <QPushButton>

#include "common/BuscaCampos.h"
#include "common/CampoBusca.h"
#include "common/EngineHelpers.h"
#include "common/FaixaDetalhe.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Sessao.h"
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

// The item, note and occurrence datasets use the DBVesk2 connection.
TFrmCtaMov::TFrmCtaMov(ui::Context& context, common::Sessao& sessao)
    : FormCadastro(context, sessao, QStringLiteral("FrmCtaMov"), sessao.Financeiro().TbCtaMov,
                   u("Movimento Financeiro - Conta Recebida")),
      TbCtaMovMv(&sessao.DBConecDBVesk2), TbCtaMovOb(&sessao.DBConecDBVesk2), DtsCtaMovMv(&TbCtaMovMv),
      DtsCtaMovOb(&TbCtaMovOb), QryOcorrencia(&sessao.DBConecDBVesk2), DtsOcorrencia(&QryOcorrencia) {
    // TipoOrigem "3" marks a manually entered movement: FormShow leaves it editable and disables
    // the reversal button.
    Padroes = {.valores = {{"TipoOrigem", "3"}, {"BoletoImpressao", "0"}, {"Status", "0"}},
               .dtaCad = true,
               .usuario = true};
    // The bank's own occurrence codes only: the list follows the movement's account.
    QryOcorrencia.Name = QStringLiteral("QryOcorrencia");
    // :CODBANCO is set and the query opened only in ContaBancoCloseUp.
    QryOcorrencia.SQL << QStringLiteral(
        "select CodOcorrencia, Descricao from AROCORRE where CodBanco = :CODBANCO order by Descricao");
    // Items and note are the movement's: on its connection, inside its transaction.
    MontaDetalhesDocumento(sessao, DtsTabela, QStringLiteral("CodDoctoInt"), TbCtaMovMv, QStringLiteral("CtaMovMv"),
                           TbCtaMovOb, QStringLiteral("CtaMovOb"), [this] { TabelaEmEdicao(); });
}

TFrmCtaMov::~TFrmCtaMov() = default;

void TFrmCtaMov::MontaControles() {
    common::Sessao& s = sessao();
    BlocoFinanceiro& fin = s.Financeiro();
    // The controls are laid over the fields of the register's table.
    AbreFechadas({&tabela(), &fin.TbCtaBancoAux});
    ui::ControlBuilder b(GradeTitulo(Painel()), &DtsTabela);
    // The counterparty's name, document and phone edits are kept for mostraContraparte to fill.
    const DevedorTitulo contraparte = MontaDevedorTitulo(b, QStringLiteral("CodCliFor"));
    EdRazaoSocial = contraparte.EdRazaoSocial;
    EdNroDocto = contraparte.EdNroDocto;
    EdFone = contraparte.EdFone;
    b.row();
    DBEdCodDocto = b.field("CodDocto", "DBEdCodDocto").label(u("Número Título")).width(10).as<ui::DBEdit>();
    b.field("Parcela", "DBEdParcela").label(u("Parc.")).width(4);
    b.field("CodNF", "DBEdCodNF").label(u("Nota Fiscal")).width(8);
    b.row();
    MontaDataTitulo(*this, b, QStringLiteral("DtaEmissao"), u("Dt. Emissão"), u(" da Emissão"));
    DBEdDtaVencimento =
        MontaDataTitulo(*this, b, QStringLiteral("DtaVencimento"), u("Dt.Vencimento"), u(" do Vencimento")).Edit;
    DBEdDtaEfetiva =
        MontaDataTitulo(*this, b, QStringLiteral("DtaEfetiva"), u("Dt.Recebimento"), u(" do Recebimento")).Edit;
    b.row();
    auto* efetivo = b.field("VlrEfetivo", "DBEdVlrEfetivo").label(u("Valor Recebido")).as<ui::DBEdit>();
    b.field("VlrTotal", "DBEdVlrTotal").label(u("Valor Total")).readOnly();
    b.field("VlrLiquido", "DBEdVlrLiquido").label(u("Valor Líquido")).readOnly();
    b.row();
    const RetencoesTitulo retencoes = MontaRetencoes(b);
    auto* contrib = retencoes.DBCheckBRetemContrib;
    auto* iss = retencoes.DBCheckBRetemISS;
    ComboBRetemIR = retencoes.ComboBRetemIR;
    DBEdVlrIR = retencoes.DBEdVlrIR;
    b.row();
    const AjustesTitulo ajustes = MontaAjustes(b);
    // Discount, bank fee and interest recalculate the totals when left, and Enter moves to the
    // next control.
    RecalculaAoSair(*this, s, {ajustes.DBEdVlrDesconto, ajustes.DBEdVlrTxBanco, ajustes.DBEdVlrJuros},
                    ui::EnterRule::MovesOn);
    FormataValores({efetivo, ajustes.DBEdVlrDesconto, ajustes.DBEdVlrTxBanco, ajustes.DBEdVlrJuros});
    b.row();
    DBLookupCBContaBanco = MontaContaBancaria(b, fin, this, 2);
    b.field("Carteira", "DBEdCarteira").label(u("Carteira")).width(4);
    b.row();
    b.combo("BoletoImpressao", "ComboBBoletoImpressao", {u("Pelo banco"), u("Pela empresa")}, 0)
        .label(u("Impressão boleto"));
    b.field("DtaRemessa", "DBEdDtaRemessa").label(u("Remessa")).mask(QStringLiteral("!99/99/9999;1;_"));
    b.field("NossoNumero", "DBEdNossoNumero").label(u("Nosso número"));
    b.row();
    // The list comes from QryOcorrencia, so it offers only the occurrences of the current
    // account's bank.
    DBLookupCBOcorrencia = b.lookup("CodOcorrencia", "DBLookupCBOcorrencia", &DtsOcorrencia,
                                    QStringLiteral("CodOcorrencia"), QStringLiteral("Descricao"))
                               .label(u("Ocorrência bancária")).span(3).as<ui::DBLookupComboBox>();
    b.row();
    CentroCusto = MontaCentroCusto(s, b);
    ui::enterMovesOn({CentroCusto->DBEdCodigo});
    b.row();
    // The cost centre is built first because ContaTitulo takes a pointer to it.
    Conta = std::make_unique<ContaTitulo>(s, b, &DtsTabela, QStringLiteral("0"), CentroCusto.get());
    b.row();
    FormaPgto = std::make_unique<FormaPagamentoTitulo>(s, b, &DtsTabela);
    b.row();
    b.field("Historico", "DBEdHistorico").label(u("Histórico")).span(3);
    b.row();
    // The note's controls are bound to its table, opened as the form shows.
    DBMemoObs = MontaNotaBoleto(b, &DtsCtaMovOb, Painel());
    b.row();
    Itens = MontaFaixaItens(s, b, &DtsCtaMovMv, QStringLiteral("CtaMovMv"),
                            [this](common::ModoDetalhe modo) { BtnNoCtaMovMvClick(modo); });
    b.row();
    EdUsuario = MontaCadastro(b);
    BtnBaixar = b.button(u("&Estornar"), "BtnBaixar");

    // Ticking contribution or ISS recalculates the retentions at once; IR goes through
    // ComboBRetemIRChange.
    for (ui::DBCheckBox* caixa : {contrib, iss})
        on(caixa, &ui::DBCheckBox::clicked, [this] { CalculaRetencoes(sessao(), tabela()); });
    on(BtnBaixar, &QPushButton::clicked, &TFrmCtaMov::BtnBaixarClick);
    on(DBLookupCBContaBanco, &ui::DBLookupComboBox::userChanged, &TFrmCtaMov::ContaBancoCloseUp);
    on(ComboBRetemIR, &ui::DBComboBox::userChanged, &TFrmCtaMov::ComboBRetemIRChange);
}

void TFrmCtaMov::FormShow() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    ui::WaitCursor espera;
    if (t.State() == db::dsInsert) {
        // If no sequence number is obtained, ui::Abort is thrown and the form goes no further.
        if (!common::GeraNroSeq(s, t, QStringLiteral("CodDoctoInt")))
            throw ui::Abort();
        PreencheDevedorNovo(s, t, QStringLiteral("CodCliFor"));
        // The eight value fields start at 0 instead of null, so totals computed from them are
        // defined.
        for (const char* f : {"VlrTotal", "VlrContrib", "VlrISS", "VlrIR", "VlrDesconto", "VlrJuros", "VlrTxBanco",
                              "VlrEfetivo"})
            t[QString::fromLatin1(f)].SetAsCurrency(db::Currency(0));
        t[QStringLiteral("DtaEmissao")].SetAsDate(s.Relogio().today());
        db::Table& contas = s.Financeiro().TbCtaBancoAux;
        // The wallet is copied only when the account is set, is found and has a non-blank
        // Carteira. A blank account wallet leaves the movement's value as it is.
        if (!t[QStringLiteral("CodCtaInt")].IsNull() &&
            contas.Locate(QStringLiteral("CodCtaInt"), {t[QStringLiteral("CodCtaInt")].AsInteger()}) &&
            !contas[QStringLiteral("Carteira")].AsString().trimmed().isEmpty())
            t[QStringLiteral("Carteira")].SetAsString(contas[QStringLiteral("Carteira")].AsString());
    }
    FormCadastro::FormShow();
    EdUsuario->setText(common::NomeUsuarioCod(s, t[QStringLiteral("CodUsuario")].AsInteger()));
    mostraContraparte();
    AbreCatalogoItens(s);
    // The detail tables open after the base FormShow.
    TbCtaMovMv.Open();
    TbCtaMovOb.Open();
    Itens->AtualizaBotoes();
    // A settled receivable is only looked at and reversed; the mark goes when the form closes.
    const bool manual = t[QStringLiteral("TipoOrigem")].AsString() == QLatin1String("3");
    if (!manual)
        t.Tag = 1;
    // A movement that did not come from manual entry can be reversed.
    BtnBaixar->setEnabled(!manual);
    // The occurrence list is loaded for the current account's bank.
    ContaBancoCloseUp();
    HabilitaIR();
    Conta->Abre();
    CentroCusto->Mostra();
}

void TFrmCtaMov::ContaBancoCloseUp() {
    const db::Table& t = tabela();
    db::Table& contas = sessao().Financeiro().TbCtaBancoAux;
    // With no account, or an account not found, the bank code stays empty and the query opens on
    // an empty code.
    QString banco;
    if (!t[QStringLiteral("CodCtaInt")].IsNull() &&
        contas.Locate(QStringLiteral("CodCtaInt"), {t[QStringLiteral("CodCtaInt")].AsInteger()}))
        banco = contas[QStringLiteral("BancoCodigo")].AsString();
    // Switching between two accounts of the same bank, say "237", keeps the open query instead of
    // reopening it.
    if (QryOcorrencia.Active() && QryOcorrencia.ParamByName(QStringLiteral("CODBANCO")).AsString() == banco)
        return;
    QryOcorrencia.Close();
    QryOcorrencia.ParamByName(QStringLiteral("CODBANCO")).SetAsString(banco);
    QryOcorrencia.Open();
}

void TFrmCtaMov::ComboBRetemIRChange() {
    HabilitaIR();
    // Only "0" recalculates; other values just toggle the IR edit.
    if (tabela()[QStringLiteral("RetemIR")].AsString() == QLatin1String("0"))
        CalculaRetencoes(sessao(), tabela());
}

void TFrmCtaMov::HabilitaIR() {
    // Only "1" makes the IR value typed by hand.
    const bool manual = tabela()[QStringLiteral("RetemIR")].AsString() == QLatin1String("1");
    common::HabilitaDBEdit(DBEdVlrIR, manual);
    // The edit's own mark: the plain one lasts only until the field is shown again.
    DBEdVlrIR->SetReadOnly(!manual);
}

void TFrmCtaMov::mostraContraparte() {
    common::Sessao& s = sessao();
    const db::Table& t = tabela();
    const db::Table* contraparte = LocalizaDevedor(s, t, QStringLiteral("CodCliFor"));
    // If no counterparty is found, the display edits and tipoEmpresa_ keep their earlier values.
    if (!contraparte)
        return;
    MostraDevedor(*contraparte, EdRazaoSocial, EdNroDocto, EdFone);
    // For TipoCliente "1", the counterparty's TipoEmpresa is kept and passed to the item dialog.
    if (t[QStringLiteral("TipoCliente")].AsString() == QLatin1String("1"))
        tipoEmpresa_ = (*contraparte)[QStringLiteral("TipoEmpresa")].AsInteger();
}

void TFrmCtaMov::BtnNoCtaMovMvClick(common::ModoDetalhe modo) {
    ItemDocumentoClick(sessao(), context(), tabela(), TbCtaMovMv, modo, u("Itens do Documento"), tipoEmpresa_,
                       [this] { TabelaEmEdicao(); }, QStringLiteral("CodCliFor"));
}

void TFrmCtaMov::VerificaGravacao() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    common::ValidaCampoObrig(s, DBEdCodDocto, u("do Número do Título."));
    common::ValidaCampoObrig(s, DBEdDtaVencimento, u("da Data de Vencimento."));
    common::ValidaCampoObrig(s, DBEdDtaEfetiva, u("da Data do Recebimento."));
    ConfereContaBancaria(s, t, DBLookupCBContaBanco);
    ConfereItens(s, t, TbCtaMovMv, Itens->Grade, u("é obrigatório o preenchimento dos Itens do documento."));
    FormaPgto->Confere();
    // The note is saved only after every check above it has returned.
    GravaNota(TbCtaMovOb, DtsCtaMovOb);
}

const db::DataSet* TFrmCtaMov::Pendente() {
    if (const db::DataSet* mov = FormCadastro::Pendente())
        return mov;
    // The movement row is checked first, then a pending item or note.
    return DetalhePendente({&TbCtaMovMv, &TbCtaMovOb});
}

void TFrmCtaMov::BtnBaixarClick() {
    // The movement and its items and note are reversed into TbCtaRec; the form closes with mrOk
    // once EstornaMovimento returns.
    EstornaMovimento(sessao(), tabela(), {&TbCtaMovMv, &TbCtaMovOb}, Transferencia::MovimentoParaReceber,
                     sessao().Financeiro().TbCtaRec, [this] { SetModalResult(mrCancel); });
    SetModalResult(mrOk);
}

void TFrmCtaMov::FormClose() {
    CancelaDetalhes({&TbCtaMovMv, &TbCtaMovOb}, "cancelling a movement's item or note as its form closed");
    FormCadastro::FormClose();
    TbCtaMovMv.Close();
    TbCtaMovOb.Close();
    QryOcorrencia.Close();
    // Conta is null when the controls were never built, so it is closed only if it exists.
    if (Conta)
        Conta->Fecha();
    // Clears the mark FormShow sets on non-manual movements.
    tabela().Tag = 0;
}

}  // namespace finance
