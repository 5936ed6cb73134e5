/*
 * A register form for a supplier's title: a payable in TbCtaPag, or with paga a paid movement in
 * TbCtaMov, both reached through tituloDe. A note table is master-linked to the title by
 * CodDoctoInt on the same connection, and a cheque query lists the cheques tied to the title
 * through CHEQTITU with status '1' or '4'. FormShow fills a new row or locates its supplier, then
 * opens the note, the account and the cheque list for the title shown. Saving checks the fields,
 * bank account, payment form, changed values against a settling cheque and the note. BtnBaixar
 * settles a payable or reverses a paid movement back into TbCtaPag.
 */
#include "finance/UCtaPag.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/BuscaCampos.h"
#include "common/CampoBusca.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/UCalend.h"
#include "common/Utf8.h"
#include "finance/CamposTitulo.h"
#include "finance/ConferenciaTitulo.h"
#include "finance/ContaTitulo.h"
#include "finance/DetalhesTitulo.h"
#include "finance/DevedorDocumento.h"
#include "finance/FormaPagamentoTitulo.h"
#include "finance/QuitacaoTitulo.h"
#include "finance/TotaisTitulo.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/TitulosCheque.h"
#include "finance/regras/Transferencias.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/EnterMovesOn.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

namespace {

using common::u;

// The %1 is filled with the cheque number; shared by the save check and the refusal to settle.
const char* const kMsgChequeDoTitulo = "operação abortada. Este Título está relacionado ao Cheque Número %1.";

db::Table& tituloDe(common::Sessao& s, bool paga) {
    return paga ? s.Financeiro().TbCtaMov : s.Financeiro().TbCtaPag;
}

}  // namespace

TFrmCtaPag::TFrmCtaPag(ui::Context& context, common::Sessao& sessao, bool paga)
    : FormCadastro(context, sessao, QStringLiteral("FrmCtaPag"), tituloDe(sessao, paga),
                   paga ? u("Movimento Financeiro - Conta Paga") : u("Contas a Pagar")),
      TbCtaPagOb(&sessao.DBConecDBVesk2), DtsCtaPagOb(&TbCtaPagOb), QryCheque(&sessao.DBConecDBVesk2),
      DtsCheque(&QryCheque), paga_(paga) {
    // A new row is always a payable (a paid title is only opened from the movements).
    Padroes = {.valores = {{"Status", "0"}}, .dtaCad = true, .usuario = true};
    // The note is the title's: on its connection, inside its transaction, saved or undone with it.
    TbCtaPagOb.Name = QStringLiteral("TbCtaPagOb");
    // The note table follows the title table: CtaMovOb for a paid movement, CtaPagOb for a
    // payable.
    TbCtaPagOb.SetTableName(paga ? QStringLiteral("CtaMovOb") : QStringLiteral("CtaPagOb"));
    TbCtaPagOb.SetMasterSource(&DtsTabela);
    TbCtaPagOb.SetMasterFields(QStringLiteral("CodDoctoInt"));
    // Any insert, edit or delete of the note first runs TabelaEmEdicao on the register, so a note
    // change is tied to the title's own edit.
    TbCtaPagOb.BeforeInsert = TbCtaPagOb.BeforeEdit = TbCtaPagOb.BeforeDelete = [this](db::DataSet&) {
        TabelaEmEdicao();
    };
    TbCtaPagOb.AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    QryCheque.Name = QStringLiteral("QryCheque");
    // The CODDOCTOINT parameter is set from the shown title each time FormShow opens the query.
    QryCheque.SQL << QStringLiteral(
        "select CHEQTITU.CODCHEQUEINT, CHEQTITU.CODDOCTOINT, CHEQUES.NROCHEQUE, CHEQUES.DTAEMISSAO, "
        "CHEQUES.DTAVENCIMENTO from CHEQTITU join CHEQUES on CHEQUES.CODCHEQUEINT = CHEQTITU.CODCHEQUEINT "
        "where CHEQTITU.CODDOCTOINT = :CODDOCTOINT and CHEQUES.STATUS in ('1', '4') order by CHEQTITU.CODCHEQUEINT");
}

TFrmCtaPag::~TFrmCtaPag() = default;

void TFrmCtaPag::MontaControles() {
    common::Sessao& s = sessao();
    BlocoFinanceiro& fin = s.Financeiro();
    // The controls are laid over the fields of the register's table.
    AbreFechadas({&tabela(), &fin.TbCtaBancoAux});
    ui::ControlBuilder b(GradeTitulo(Painel()), &DtsTabela);
    // The supplier code lives in CodCliFor on a movement and in CodFor on a payable; the same
    // split recurs in FormShow.
    DBEdCodFor = b.field(paga_ ? QStringLiteral("CodCliFor") : QStringLiteral("CodFor"), "DBEdCodFor")
                     .label(u("Fornecedor")).width(8).readOnly().as<ui::DBEdit>();
    EdNomeFornecedor = b.display("EdNomeFornecedor", u("Razão social")).span(2);
    LbModo = b.text("LbModo", paga_ ? u("Conta Paga") : u("Conta a Pagar"));
    b.row();
    EdNroDocto = b.display("EdNroDocto", u("Nº do CNPJ"));
    EdFone = b.display("EdFone", u("Telefone"));
    b.row();
    DBEdCodDocto = b.field("CodDocto", "DBEdCodDocto").label(u("Número Título")).width(10).as<ui::DBEdit>();
    b.field("Parcela", "DBEdParcela").label(u("Parc.")).width(4);
    b.row();
    BtnDtaEmissao = MontaDataTitulo(*this, b, QStringLiteral("DtaEmissao"), u("Dt. Emissão"), u(" da Emissão")).Calend;
    const DataTitulo vencimento =
        MontaDataTitulo(*this, b, QStringLiteral("DtaVencimento"), u("Dt.Vencimento"), u(" do Vencimento"));
    DBEdDtaVencimento = vencimento.Edit;
    BtnDtaVencimento = vencimento.Calend;
    b.field("CodNF", "DBEdCodNF").label(u("Nota Fiscal")).width(8);
    b.row();
    DBEdVlrTotal = b.field("VlrTotal", "DBEdVlrTotal").label(u("Valor Total")).as<ui::DBEdit>();
    auto* juros = b.field("VlrJuros", "DBEdVlrJuros").label(u("Juros Cobrado")).as<ui::DBEdit>();
    auto* desconto = b.field("VlrDesconto", "DBEdVlrDesconto").label(u("Valor Desconto")).as<ui::DBEdit>();
    b.field("VlrLiquido", "DBEdVlrLiquido").label(u("Valor Líquido")).readOnly();
    // Total, interest and discount are formatted as values; the net value is read-only and not
    // among them.
    FormataValores({DBEdVlrTotal, juros, desconto});
    ui::enterMovesOn({DBEdVlrTotal, juros, desconto});
    b.row();
    // Only a paid movement binds the payment date and paid value, with a date mask and bold font
    // to set them apart.
    if (paga_) {
        DBEdDtaEfetiva = b.field("DtaEfetiva", "DBEdDtaEfetiva").label(u("Dt.Pagamento"))
                             .mask(QStringLiteral("!99/99/9999;1;_")).as<QLineEdit>();
        BtnDtaEfetiva = b.button(u("Calend"), "BtnDtaEfetiva").packed();
        DBEdVlrEfetivo = b.field("VlrEfetivo", "DBEdVlrEfetivo").label(u("Valor Pago")).as<QLineEdit>();
        QFont negrito = DBEdDtaEfetiva->font();
        negrito.setBold(true);
        DBEdDtaEfetiva->setFont(negrito);
        DBEdVlrEfetivo->setFont(negrito);
    } else {
        // A payable has no payment yet: the boxes stay unbound and closed.
        DBEdDtaEfetiva = b.edit("DBEdDtaEfetiva", u("Dt.Pagamento")).as<QLineEdit>();
        BtnDtaEfetiva = b.button(u("Calend"), "BtnDtaEfetiva").packed();
        DBEdVlrEfetivo = b.edit("DBEdVlrEfetivo", u("Valor Pago")).as<QLineEdit>();
        common::HabilitaDBEdit(DBEdDtaEfetiva, false);
        common::HabilitaDBEdit(DBEdVlrEfetivo, false);
        BtnDtaEfetiva->setEnabled(false);
    }
    b.row();
    CentroCusto = MontaCentroCusto(s, b);
    ui::enterMovesOn({CentroCusto->DBEdCodigo});
    b.row();
    // The account part is bound to the title and given the cost centre built just above, so that
    // must exist first.
    Conta = std::make_unique<ContaTitulo>(s, b, &DtsTabela, QStringLiteral("1"), CentroCusto.get());
    b.row();
    FormaPgto = std::make_unique<FormaPagamentoTitulo>(s, b, &DtsTabela);
    DBLookupCBFormPgto = FormaPgto->DBLookupCBFormPgto;
    b.row();
    b.field("Historico", "DBEdHistorico").label(u("Histórico")).span(3);
    b.row();
    DBLookupCBContaBanco = MontaContaBancaria(b, fin, this, 3);
    b.row();
    LbDadosCheque = new ui::LinkLabel(u("Dados do Cheque"), Painel());
    LbDadosCheque->setObjectName(QStringLiteral("LbDadosCheque"));
    b.add(LbDadosCheque);
    b.row();
    // The cheque's boxes and the note are bound to datasets opened as the form shows.
    for (const char* campo : {"NROCHEQUE", "DTAEMISSAO", "DTAVENCIMENTO"}) {
        auto* e = new ui::DBEdit(&DtsCheque, QString::fromLatin1(campo), Painel());
        e->setObjectName(QStringLiteral("DBEd") + QString::fromLatin1(campo) +
                         (qstrcmp(campo, "NROCHEQUE") == 0 ? QString() : QStringLiteral("_CHEQUE")));
        e->SetReadOnly(true);
        b.add(e);
    }
    b.row();
    DBMemoObs = new ui::DBMemo(&DtsCtaPagOb, QStringLiteral("Obs"), Painel());
    DBMemoObs->setObjectName(QStringLiteral("DBMemoObs"));
    b.add(DBMemoObs, u("Observação")).span(4);
    b.row();
    EdUsuario = MontaCadastro(b);
    // One button serves both modes; BtnBaixarClick routes by paga_ to reverse or settle.
    BtnBaixar = b.button(paga_ ? u("&Estornar") : u("&Baixar"), "BtnBaixar");

    on(BtnBaixar, &QPushButton::clicked, &TFrmCtaPag::BtnBaixarClick);
    on(LbDadosCheque, &ui::LinkLabel::clicked, &TFrmCtaPag::LbDadosChequeClick);
    // The payment-date calendar is wired only for a paid movement; on a payable it stays disabled.
    if (paga_)
        on(BtnDtaEfetiva, &QPushButton::clicked,
           [this] { PedeDataTabela(QStringLiteral("DtaEfetiva"), u(" do Pagamento")); });
}

void TFrmCtaPag::FormShow() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    db::Table& fornecedores = s.Compartilhada(QStringLiteral("TbForneced"));
    if (!fornecedores.Active())
        fornecedores.Open();
    // A new title first gets its CodDoctoInt sequence number; if that fails, the form aborts
    // before showing.
    if (t.State() == db::dsInsert) {
        if (!common::GeraNroSeq(s, t, QStringLiteral("CodDoctoInt")))
            throw ui::Abort();
        // The supplier the register's search left current.
        t[QStringLiteral("CodFor")].SetAsInteger(fornecedores[QStringLiteral("CodFor")].AsInteger());
        for (const char* valor : {"VlrTotal", "VlrJuros", "VlrDesconto"})
            t[QString::fromLatin1(valor)].SetAsCurrency(db::Currency(0));
        t[QStringLiteral("CodPgto")].SetAsInteger(1);
    } else {
        // An existing title moves the supplier dataset to the title's supplier.
        const int codigo = t[paga_ ? QStringLiteral("CodCliFor") : QStringLiteral("CodFor")].AsInteger();
        fornecedores.Locate(QStringLiteral("CodFor"), {codigo});
    }
    FormCadastro::FormShow();
    // The supplier's name, document and phone show only if the supplier dataset really sits on the
    // title's supplier, so no other supplier's data is shown.
    if (fornecedores[QStringLiteral("CodFor")].AsInteger() ==
        t[paga_ ? QStringLiteral("CodCliFor") : QStringLiteral("CodFor")].AsInteger()) {
        MostraDevedor(fornecedores, EdNomeFornecedor, EdNroDocto, EdFone);
    }
    if (paga_) {
        // A paid title is only looked at here; the mark goes when the form closes.
        t.Tag = 1;
        common::HabilitaDBEdit(DBEdDtaEfetiva, true);
        common::HabilitaDBEdit(DBEdVlrEfetivo, true);
    }
    EdUsuario->setText(common::NomeUsuarioCod(s, t[QStringLiteral("CodUsuario")].AsInteger()));
    if (!TbCtaPagOb.Active())
        TbCtaPagOb.Open();
    Conta->Abre();
    // Reopened with the shown title's code each time; temCheque_ then drives the link's bold,
    // underlined, blue look, its hand cursor and whether a click does anything.
    QryCheque.Close();
    QryCheque.ParamByName(QStringLiteral("CODDOCTOINT")).SetAsInteger(t[QStringLiteral("CodDoctoInt")].AsInteger());
    QryCheque.Open();
    temCheque_ = !QryCheque.IsEmpty();
    QFont fonte = LbDadosCheque->font();
    fonte.setBold(temCheque_);
    fonte.setUnderline(temCheque_);
    LbDadosCheque->setFont(fonte);
    LbDadosCheque->setStyleSheet(temCheque_ ? QStringLiteral("color: blue") : QString());
    LbDadosCheque->setCursor(temCheque_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    CentroCusto->Mostra();
}

void TFrmCtaPag::LbDadosChequeClick() {
    // Without a linked cheque the link is inert.
    if (!temCheque_)
        return;
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    // The cheque's buttons save at once and may settle this very title: what this form has pending is saved
    // first, so that nothing of it is held while the cheque works.
    if (Pendente()) {
        if (!s.Msg().PerguntaUsuario(u("antes de abrir o Cheque é necessário salvar (Gravar) as informações até o "
                                       "momento. Deseja realmente prosseguir?")))
            throw ui::Abort();
        TabelaEmEdicao();
        emit DtsTabela.updateData();
        VerificaGravacao();
        Grava();
    }
    // The code is read before the cheque is edited, so the payable can be looked up afterwards
    // even if the cheque changed it.
    const int codigo = t[QStringLiteral("CodDoctoInt")].AsInteger();
    // Only the first listed cheque, the lowest CODCHEQUEINT, is opened.
    QryCheque.First();
    common::EditaPorChave(s, s.Financeiro().TbCheques, QStringLiteral("CodChequeInt"),
                          QryCheque[QStringLiteral("CODCHEQUEINT")].AsString(), 33);
    // A compensation there may have settled the title: this form has nothing left to show.
    if (!paga_ && !common::ExisteSQL(s, QStringLiteral("select CodDoctoInt from CtaPag where CodDoctoInt = :COD"),
                                     QString(), {{QStringLiteral("COD"), codigo}})) {
        t.Refresh();
        SetModalResult(mrOk);
    }
}

// Checks run in order: number, due date, positive total, bank account, payment form, changed
// values against a cheque, then the note, which is saved only if not empty.
void TFrmCtaPag::VerificaGravacao() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    common::ValidaCampoObrig(s, DBEdCodDocto, u("do Número Documento."));
    common::ValidaCampoObrig(s, DBEdDtaVencimento, u("da Data de Vencimento."));
    if (t[QStringLiteral("VlrTotal")].AsCurrency() <= db::Currency(0)) {
        DBEdVlrTotal->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Valor Documento."));
    }
    ConfereContaBancaria(s, t, DBLookupCBContaBanco);
    FormaPgto->Confere();
    confereValoresDoCheque();
    GravaNotaNaoVazia(TbCtaPagOb, DtsCtaPagOb);
}

void TFrmCtaPag::confereValoresDoCheque() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    // Only an existing payable being edited is checked; paid movements and new rows skip it.
    if (paga_ || t.State() != db::dsEdit)
        return;
    // The stored values: the row is held since its edit began, so they are what the cheque counted.
    db::Query gravado(&s.DBConecDBVesk2);
    common::AbreSQL(gravado,
                    QStringLiteral("select VlrTotal, VlrJuros, VlrDesconto from CTAPAG where CodDoctoInt = :COD"),
                    {{QStringLiteral("COD"), t[QStringLiteral("CodDoctoInt")].AsInteger()}});
    // If the row is no longer in CTAPAG there is nothing to compare against.
    if (gravado.IsEmpty())
        return;
    bool alterado = false;
    // A difference in any of total, interest or discount marks the title as changed; once found,
    // the rest are not compared.
    for (const char* campo : {"VlrTotal", "VlrJuros", "VlrDesconto"}) {
        const QString nome = QString::fromLatin1(campo);
        alterado = alterado || gravado[nome].AsCurrency() != t[nome].AsCurrency();
    }
    if (!alterado)
        return;
    const std::optional<ChequeDoTitulo> cheque =
        ChequeQueLiquidaNaCompensacao(s.DBConecDBVesk2, t[QStringLiteral("CodDoctoInt")].AsInteger());
    // With no cheque that settles this title at its compensation, any change of values is allowed.
    if (!cheque)
        return;
    // Only the title's value put back to what the cheque counted for it is taken (its compensation refuses until
    // then); a cheque of an earlier version kept only its total, so a change bringing its titles nearer it is.
    const bool devolve = cheque->contado
                             ? VoltaAoContado(*cheque->contado, LiquidoPagar(gravado), LiquidoPagar(t))
                             : AproximaDoCheque(cheque->valor,
                                                TotalTitulosAbertosDoCheque(s.DBConecDBVesk2, cheque->codigo),
                                                LiquidoPagar(gravado), LiquidoPagar(t));
    if (devolve)
        return;
    // A refused change puts focus on the total and names the cheque's number.
    DBEdVlrTotal->setFocus();
    s.Msg().MsgAbortaUsuario(u(kMsgChequeDoTitulo).arg(cheque->numero));
}

const db::DataSet* TFrmCtaPag::Pendente() {
    // The title's own pending state wins; otherwise the note is checked for pending changes.
    if (const db::DataSet* titulo = FormCadastro::Pendente())
        return titulo;
    return DetalhePendente({&TbCtaPagOb});
}

void TFrmCtaPag::BtnBaixarClick() {
    if (paga_)
        estorna();
    else
        baixa();
}

void TFrmCtaPag::baixa() {
    // Pending changes are validated and saved first, as the cheque link does, so settling works on
    // the stored title.
    if (Pendente()) {
        TabelaEmEdicao();
        emit DtsTabela.updateData();
        VerificaGravacao();
        Grava();
    }
    common::Sessao& s = sessao();
    const int codigo = tabela()[QStringLiteral("CodDoctoInt")].AsInteger();
    // A cheque that will settle the title itself (at its issue or its compensation) would pay it twice: refused as
    // its delete is, naming the cheque. A cheque that never settles its titles leaves them to be settled here.
    const auto semChequeQueLiquida = [&s, codigo] {
        const QString cheque = ChequeQueImpedeBaixaManual(s.DBConecDBVesk2, codigo);
        if (!cheque.isEmpty())
            s.Msg().MsgAbortaUsuario(u(kMsgChequeDoTitulo).arg(cheque));
    };
    // Settling with tipo 1 closes the form with mrOk on success; the callback passed as aoSumir
    // sets mrCancel instead.
    if (BaixaTitulo(s, context(), tabela(), TbCtaPagOb,
                    {.tipo = 1, .confere = semChequeQueLiquida, .aoSumir = [this] { SetModalResult(mrCancel); }}))
        SetModalResult(mrOk);
}

void TFrmCtaPag::estorna() {
    // The movement and its note go back into TbCtaPag as a payable; the callback sets mrCancel
    // when called.
    EstornaMovimento(sessao(), tabela(), {&TbCtaPagOb}, Transferencia::MovimentoParaPagar,
                     sessao().Financeiro().TbCtaPag, [this] { SetModalResult(mrCancel); });
    SetModalResult(mrOk);
}

void TFrmCtaPag::FormClose() {
    // Pending note changes are cancelled before the base close; then the note, cheque list and
    // account are closed and the paid mark set in FormShow is cleared.
    CancelaDetalhes({&TbCtaPagOb}, "cancelling a title's note as the payable form closed");
    FormCadastro::FormClose();
    TbCtaPagOb.Close();
    QryCheque.Close();
    if (Conta)
        Conta->Fecha();
    tabela().Tag = 0;
}

}  // namespace finance
