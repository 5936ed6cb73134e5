/*
 * Builds and drives the bank account register form. The account fields, a billing group and a
 * footer are laid over the account table, beside a second table of per-bank slip parameters
 * (Bancopar). FormShow numbers a new account, puts a whole-number counter on NossoNumero, opens
 * Bancopar and calls DBEdBancoCodigoExit. That call ranges Bancopar on the bank code, then binds
 * or unbinds every slip control gathered in boleto_. Pendente, VerificaGravacao and Grava make a
 * pending Bancopar row part of the save: it is posted during validation, before the account row.
 * FormClose cancels a pending Bancopar edit before the base close and closes the table after it.
 */
#include "finance/UCtaBanco.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/LeImagem.h"
#include "common/BuscaCampos.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Sessao.h"
#include "common/UCalend.h"
#include "common/Utf8.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Field.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Image.h"

namespace finance {

namespace {

using common::u;

// The account's key column: it backs the read-only code control, the numbering in FormShow and the
// numbered post in Grava.
const QString kCodigo = QStringLiteral("CodCtaInt");

// A counter kept in a floating column: shown as the whole number the next slip takes, and only a whole number
// typed (a fraction would number slips out of step with what the form showed).
void contadorInteiro(db::Field& campo, const common::Mensagens& msg) {
    // The cast to qint64 drops any fraction, so a stored 1234.0 shows as "1234"; a null field
    // shows as empty text.
    campo.OnGetText = [](db::Field& f, QString& texto, bool) {
        texto = f.IsNull() ? QString() : QString::number(static_cast<qint64>(f.AsFloat()));
    };
    // The handler keeps msg by reference, so the Mensagens passed in (s.Msg() in FormShow) must
    // outlive the field's handler. Blank text nulls the field. "  0042 " is trimmed and stored as
    // 42.0. Text that is not a whole number, such as "12.5", and negatives such as "-3" go to
    // MsgAbortaUsuario.
    campo.OnSetText = [&msg](db::Field& f, const QString& texto) {
        const QString limpo = texto.trimmed();
        if (limpo.isEmpty()) {
            f.Clear();
            return;
        }
        bool ok = false;
        const qint64 n = limpo.toLongLong(&ok);
        if (!ok || n < 0)
            msg.MsgAbortaUsuario(u("operação abortada. O Próximo Nosso Número é um número inteiro. Verifique !"));
        f.SetAsFloat(double(n));
    };
}

// True only for an open dataset in insert or edit; it decides when the Bancopar row is cancelled,
// posted or reported as unsaved.
bool bancoPendente(const db::DataSet& ds) { return ds.Active() && (ds.State() == db::dsInsert || ds.State() == db::dsEdit); }

// Only DBEdit and DBImage controls are rebound; any other widget in the list keeps its source.
// ligaBoleto passes a null source when the slip controls are switched off.
void ligaControle(QWidget* w, db::DataSource* fonte) {
    if (auto* e = qobject_cast<ui::DBEdit*>(w))
        e->SetDataSource(fonte);
    else if (auto* i = qobject_cast<ui::DBImage*>(w))
        i->SetDataSource(fonte);
}

}  // namespace

// Bancopar uses the DBVesk connection. EscolheLogo starts as the common image-file chooser and can
// be replaced before "Capturar" is clicked.
TFrmCtaBanco::TFrmCtaBanco(ui::Context& context, common::Sessao& sessao)
    : FormCadastro(context, sessao, QStringLiteral("FrmCtaBanco"), sessao.Financeiro().TbCtaBanco,
                   u("Conta Bancária")),
      TbBancopar(&sessao.DBConecDBVesk), DtsBancopar(&TbBancopar), EscolheLogo(&common::EscolheArquivoImagem) {
    // New accounts start with TipoBoleto, Cnab and Status set to "0", with the dtaCad and usuario
    // defaults switched on.
    Padroes = {.valores = {{"TipoBoleto", "0"}, {"Cnab", "0"}, {"Status", "0"}}, .dtaCad = true, .usuario = true};
    TbBancopar.SetTableName(QStringLiteral("Bancopar"));
    // The bank's parameters change with the account: its right, lock and transaction govern them.
    TbBancopar.BeforeInsert = TbBancopar.BeforeEdit = TbBancopar.BeforeDelete = [this](db::DataSet&) { TabelaEmEdicao(); };
    // Each post of a Bancopar row is followed by common::SalvaAlteracoes on that dataset.
    TbBancopar.AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
}

TFrmCtaBanco::~TFrmCtaBanco() = default;

void TFrmCtaBanco::MontaControles() {
    // The controls below are bound to the account table's fields, so the table is opened first.
    if (!tabela().Active())
        tabela().Open();
    // The 27 state codes serve as both the shown and the stored values of the UF combo.
    static const char* const ufs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                      "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    QStringList listaUF;
    for (const char* uf : ufs)
        listaUF << QString::fromLatin1(uf);
    // There are three stacked sections: the account grid, the billing group box and the footer
    // grid.
    auto* layout = new QVBoxLayout(Painel());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* conta = new QGridLayout;
    layout->addLayout(conta);
    ui::ControlBuilder b(conta, &DtsTabela);
    b.field(kCodigo, "DBEdCodCtaInt").label(u("Código")).width(6).readOnly();
    DBEdBancoCodigo = b.field("BancoCodigo", "DBEdBancoCodigo").label(u("Banco")).width(6).as<ui::DBEdit>();
    DBEdBancoNome = b.field("BancoNome", "DBEdBancoNome").label(u("Nome")).span(3).as<ui::DBEdit>();
    b.row();
    DBEdAgenciaCodigo = b.field("AgenciaCodigo", "DBEdAgenciaCodigo").label(u("Agência / Digito")).width(8).as<ui::DBEdit>();
    b.field("AgenciaDigito", "DBEdAgenciaDigito").label(QString()).beside().packed().width(2);
    b.field("AgenciaNome", "DBEdAgenciaNome").label(u("Nome Agência")).span(3);
    b.row();
    DBEdContaNumero = b.field("ContaNumero", "DBEdContaNumero").label(u("Nº Conta / Digito")).width(12).as<ui::DBEdit>();
    b.field("ContaDigito", "DBEdContaDigito").label(QString()).beside().packed().width(3);
    b.field("Contato", "DBEdContato").label(u("Contato")).span(3);
    b.row();
    b.field("DtaAbertura", "DBEdDtaAbertura").label(u("Dt. Abertura")).mask(QStringLiteral("!99/99/9999;1;_"));
    BtnDtaAbertura = b.button(u("Calend"), "BtnDtaAbertura").packed();
    DBEdNroCheque = b.field("NroCheque", "DBEdNroCheque").label(u("Nro.Último Cheque")).width(10).as<ui::DBEdit>();
    DBEdNroCheque->DecimalComma = true;
    b.row();
    b.field("Endereco", "DBEdEndereco").label(u("Endereço")).span(3);
    b.field("Bairro", "DBEdBairro").label(u("Bairro"));
    b.row();
    b.field("Cidade", "DBEdCidade").label(u("Cidade")).span(3);
    b.field("CEP", "DBEdCep").label(u("Cep")).mask(QStringLiteral("99999-999;0; "));
    b.combo("UF", "DBComboBoxUF", listaUF, listaUF).label(u("UF")).beside();
    b.row();
    b.phone("Fone", "DBEdFone").label(u("Fone"));
    b.phone("Fax", "DBEdFax").label(u("Fax"));
    b.row();

    auto* caixa = new QGroupBox(u("Dados para cobrança"), Painel());
    caixa->setObjectName(QStringLiteral("GroupBCobranca"));
    layout->addWidget(caixa);
    // This builder still binds to the account table. Only the edits made by doBanco and the logo
    // image bind to Bancopar.
    ui::ControlBuilder c(caixa, &DtsTabela);
    // The edit is bound to Bancopar and recorded in boleto_, so it follows whether the bank has a
    // parameter row.
    const auto doBanco = [&](const char* campo, const char* nome) {
        auto* e = new ui::DBEdit(&DtsBancopar, QString::fromLatin1(campo), caixa);
        e->setObjectName(QString::fromLatin1(nome));
        boleto_.append({e, &DtsBancopar});
        return e;
    };
    // Account-table controls are also recorded in boleto_. Although their fields belong to the
    // account, they are disabled and unbound when the bank has no Bancopar row.
    const auto daConta = [&](ui::ControlBuilder::Item& item) {
        boleto_.append({item.widget(), &DtsTabela});
        return item.widget();
    };
    daConta(c.field("CedenteCodigo", "DBEdCedenteCodigo").label(u("Código Cedente / Digito")).width(12));
    daConta(c.field("CedenteDigito", "DBEdCedenteDigito").label(QString()).beside().packed().width(2));
    daConta(c.field("Carteira", "DBEdCarteira").label(u("Carteira")).width(4));
    c.row();
    daConta(c.field("NossoNumero", "DBEdNossoNumero").label(u("Próximo Nosso Número")).width(12));
    ComboBTipoBoleto = c.combo("TipoBoleto", "ComboBTipoBoleto", {u("Formulário contínuo"), u("A4 - código de barras")}, 0)
                           .label(u("Tipo boleto"));
    c.row();
    // The bank-fee edit is both a slip control in boleto_ and a member, so the decimal comma can
    // be set on it.
    DBEdVlrTxBanco = qobject_cast<ui::DBEdit*>(daConta(c.field("VlrTxBanco", "DBEdVlrTxBanco").label(u("Taxas Bancárias"))));
    DBEdVlrTxBanco->DecimalComma = true;
    c.row();
    c.add(doBanco("LocalPagamento", "DBEdLocalPagamento"), u("Local de Pagamento")).span(4);
    c.row();
    c.add(doBanco("Instrucao1", "DBEdInstrucao1"), u("Instruções do Boleto")).span(4);
    c.row();
    c.add(doBanco("Instrucao2", "DBEdInstrucao2")).span(4);
    c.row();
    c.add(doBanco("Instrucao3", "DBEdInstrucao3")).span(4);
    c.row();
    daConta(c.field("RemessaNumero", "DBEdRemessaNumero").label(u("Próximo Número de Remessa")).width(6));
    // Remessa date and day are read-only and not in boleto_, so they stay bound whatever the bank.
    c.field("RemessaData", "DBEdRemessaData").label(u("Última Remessa / Número")).readOnly();
    c.field("RemessaDia", "DBEdRemessaDia").label(QString()).beside().packed().width(4).readOnly();
    c.row();
    // The check stores "0" or "1". It is not in boleto_, but ligaBoleto enables and disables it
    // directly.
    DBCheckBCnab = c.check("Cnab", "DBCheckBCnab", u("Gerar arquivo Cnab"), "0", "1");
    DBImageBancoLogo = new ui::DBImage(&DtsBancopar, QStringLiteral("BancoLogo"), caixa);
    DBImageBancoLogo->setObjectName(QStringLiteral("DBImageBancoLogo"));
    DBImageBancoLogo->setMinimumSize(160, 50);
    boleto_.append({DBImageBancoLogo, &DtsBancopar});
    c.add(DBImageBancoLogo);
    BtnBancoLogo = c.button(u("Capturar"), "BtnBancoLogo").beside().hint(u("Capturar imagem"));

    auto* rodape = new QGridLayout;
    layout->addLayout(rodape);
    ui::ControlBuilder r(rodape, &DtsTabela);
    EdUsuario = r.display("EdUsuario", u("Usuário")).width(20);
    r.field("DtaCad", "DBEdDtaCad").label(u("Cadastro")).readOnly();

    // Leaving the bank code moves the Bancopar range to the new bank and rebinds the slip
    // controls.
    on(DBEdBancoCodigo, &QLineEdit::editingFinished, &TFrmCtaBanco::DBEdBancoCodigoExit);
    on(BtnBancoLogo, &QPushButton::clicked, &TFrmCtaBanco::BtnBancoLogoClick);
    on(BtnDtaAbertura, &QPushButton::clicked, &TFrmCtaBanco::BtnDtaAberturaClick);
    on(ComboBTipoBoleto, &ui::DBComboBox::userChanged, &TFrmCtaBanco::ComboBTipoBoletoChange);
}

void TFrmCtaBanco::FormShow() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    if (t.State() == db::dsInsert)
        t[kCodigo].SetAsInteger(common::ProximoCodigo(s, t, QString(), kCodigo));
    // The counter handlers are installed on each show, with the session's Mensagens.
    contadorInteiro(t[QStringLiteral("NossoNumero")], s.Msg());
    FormCadastro::FormShow();
    EdUsuario->setText(common::NomeUsuarioCod(s, t[QStringLiteral("CodUsuario")].AsInteger()));
    // Bancopar must be open before DBEdBancoCodigoExit, which ranges it and tests whether it is
    // empty.
    if (!TbBancopar.Active())
        TbBancopar.Open();
    DBEdBancoCodigoExit();
}

void TFrmCtaBanco::DBEdBancoCodigoExit() {
    const QString banco = tabela()[QStringLiteral("BancoCodigo")].AsString().trimmed();
    // Any unposted change to the previous bank's row is discarded before the range moves, so it
    // cannot be posted under another bank.
    if (bancoPendente(TbBancopar))
        TbBancopar.Cancel();
    // Ranged on the code, the view holds the bank's one row or none.
    TbBancopar.SetRange({banco}, {banco});
    // A blank code counts as having no row. For example, code "001" with a Bancopar row enables
    // the slip controls, and a blank code disables them.
    const bool temLinha = !banco.isEmpty() && !TbBancopar.IsEmpty();
    BtnBancoLogo->setEnabled(temLinha);
    ligaBoleto(temLinha);
}

void TFrmCtaBanco::ligaBoleto(bool ligado) {
    for (const ControleBoleto& c : boleto_) {
        ligaControle(c.controle, ligado ? c.fonte : nullptr);
        c.controle->setEnabled(ligado);
        // Disabled, a control is greyed and out of the tab order.
        c.controle->setFocusPolicy(ligado ? Qt::StrongFocus : Qt::NoFocus);
    }
    // The combo and the Cnab check are not in boleto_: they are enabled here but stay bound to the
    // account table.
    ComboBTipoBoleto->setEnabled(ligado);
    DBCheckBCnab->setEnabled(ligado);
}

void TFrmCtaBanco::ComboBTipoBoletoChange(int indice) {
    // The account row is put in edit first, then the index is stored as text: choosing "A4 -
    // código de barras" (index 1) stores "1".
    TabelaEmEdicao();
    tabela()[QStringLiteral("TipoBoleto")].SetAsString(QString::number(indice));
}

void TFrmCtaBanco::BtnBancoLogoClick() {
    if (TbBancopar.IsEmpty())
        return;
    // The row goes into edit before the dialog. If the dialog is cancelled, the row stays pending
    // until a save posts it, or a bank change or close cancels it.
    if (TbBancopar.State() == db::dsBrowse)
        TbBancopar.Edit();
    const QString arquivo = EscolheLogo ? EscolheLogo(this) : QString();
    if (arquivo.isEmpty())
        return;
    const QByteArray bytes = common::LeImagem(sessao(), arquivo);
    TbBancopar[QStringLiteral("BancoLogo")].SetAsBytes(bytes);
}

void TFrmCtaBanco::BtnDtaAberturaClick() {
    PedeDataTabela(QStringLiteral("DtaAbertura"), u(" da Abertura"));
}

// The account row is checked first. A pending Bancopar edit (instructions, logo) also counts as
// unsaved, so closing does not pass over it unnoticed.
const db::DataSet* TFrmCtaBanco::Pendente() {
    if (const db::DataSet* conta = FormCadastro::Pendente())
        return conta;
    return bancoPendente(TbBancopar) ? &TbBancopar : nullptr;
}

void TFrmCtaBanco::VerificaGravacao() {
    common::Sessao& s = sessao();
    common::ValidaCampoObrig(s, DBEdBancoCodigo, u("do Número do Banco."));
    common::ValidaCampoObrig(s, DBEdBancoNome, u("do Nome do Banco."));
    common::ValidaCampoObrig(s, DBEdAgenciaCodigo, u("da Agência."));
    common::ValidaCampoObrig(s, DBEdContaNumero, u("do Número da Conta."));
    // updateData is emitted before Post so that edits still held by the bound controls reach the
    // row. The post happens in validation, ahead of the account post in Grava.
    if (bancoPendente(TbBancopar)) {
        emit DtsBancopar.updateData();
        TbBancopar.Post();
    }
}

void TFrmCtaBanco::Grava() {
    // Inserts go through PostComProximoCodigo with kCodigo and an empty filter string; edits are
    // posted as they are.
    if (tabela().State() == db::dsInsert)
        common::PostComProximoCodigo(sessao(), tabela(), QString(), kCodigo);
    else
        tabela().Post();
}

void TFrmCtaBanco::FormClose() {
    // The cancel is wrapped so that a failure is logged and still lets the base close run and
    // Bancopar close.
    try {
        if (bancoPendente(TbBancopar))
            TbBancopar.Cancel();
    } catch (...) {
        os::logSwallowed("cancelling the bank's slip parameters as the account form closed");
    }
    FormCadastro::FormClose();
    TbBancopar.Close();
}

}  // namespace finance
