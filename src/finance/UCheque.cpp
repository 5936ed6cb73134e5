#include "finance/UCheque.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/CampoBusca.h"
#include "common/EngineHelpers.h"
#include "common/DateHelpers.h"
#include "common/Mensagens.h"
#include "common/NovDtaPlanej.h"
#include "common/NroSeq.h"
#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "common/UCalend.h"
#include "common/Utf8.h"
#include "finance/CamposTitulo.h"
#include "finance/DetalhesTitulo.h"
#include "finance/USelec_Titulos_Cheque.h"
#include "finance/UnidadeTitulo.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/Extenso.h"
#include "finance/regras/Transferencias.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/EnterMovesOn.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

namespace {

using common::u;

const QString kMascaraDataCheque = QStringLiteral("!99/99/9999;1;_");

const char* const kMsgTitulos =
    "A T E N Ç Ã O. O sistema não conseguiu atualizar os Títulos do Contas a Pagar, provavelmente existe outro "
    "usuário alterando algum registro. Aguarde um momento e tente novamente.";
const char* const kMsgConta =
    "A T E N Ç Ã O. O sistema não conseguiu atualizar a Conta Bancária (Nro. Cheque), provavelmente existe outro "
    "usuário alterando esta conta. Aguarde um momento e tente novamente.";

}  // namespace

TFrmCheque::TFrmCheque(ui::Context& context, common::Sessao& sessao)
    : FormCadastro(context, sessao, QStringLiteral("FrmCheque"), sessao.Financeiro().TbCheques, u("Cheque")),
      TbCheqTitu(&sessao.DBConecDBVesk), TbCheqObs(&sessao.DBConecDBVesk), DtsCheqTitu(&TbCheqTitu),
      DtsCheqObs(&TbCheqObs), QryCheqTitu(&sessao.DBConecDBVesk), DtsQryCheqTitu(&QryCheqTitu) {
    Padroes = {.valores = {{"OrigemPgto", "0"}, {"TipoNominal", "1"}, {"Impresso", "1"}, {"Baixa", "0"}, {"Status", "0"}},
               .dtaCad = true,
               .usuario = true};
    // The links and the note are the cheque's: on its connection, inside its transaction.
    for (auto [tabela, nome] : {std::pair{&TbCheqTitu, "CheqTitu"}, std::pair{&TbCheqObs, "CheqObs"}}) {
        tabela->Name = QStringLiteral("Tb") + QString::fromLatin1(nome);
        tabela->SetTableName(QString::fromLatin1(nome));
        tabela->SetMasterSource(&DtsTabela);
        tabela->SetMasterFields(QStringLiteral("CodChequeInt"));
        tabela->BeforeInsert = tabela->BeforeEdit = tabela->BeforeDelete = [this](db::DataSet&) { TabelaEmEdicao(); };
        tabela->AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    }
    QryCheqTitu.Name = QStringLiteral("QryCheqTitu");
}

TFrmCheque::~TFrmCheque() = default;

void TFrmCheque::MontaControles() {
    common::Sessao& s = sessao();
    BlocoFinanceiro& fin = s.Financeiro();
    // The controls are laid over the fields of the register's table.
    AbreFechadas({&tabela(), &fin.TbCtaBancoAux});
    ui::ControlBuilder b(GradeTitulo(Painel()), &DtsTabela);
    DBLookupCBContaBanco = MontaContaBancaria(b, fin, this, 2);
    DBLookupCBContaBanco->ReadOnlyUntilDropDown = true;
    LbAgencia = b.text("LbAgencia", QStringLiteral("0000-0"));
    LbConta = b.text("LbConta", QStringLiteral("00000-0"));
    DBEdNroCheque = b.field("NroCheque", "DBEdNroCheque").label(u("Número do cheque")).width(10).as<ui::DBEdit>();
    DBEdVlrCheque = b.field("VlrCheque", "DBEdVlrCheque").label(u("R$")).readOnly().as<ui::DBEdit>();
    DBEdVlrCheque->SetShowDisplayText(true);
    b.row();
    b.text("LbPague", u("Paque por este Cheque a quantia de"));
    b.row();
    LbExtenso1 = b.text("LbExtenso1").span(6);
    b.row();
    LbExtenso2 = b.text("LbExtenso2").span(5);
    b.text("LbCentavos", u("e centavos acima"));
    b.row();
    ComboBTipoNominal = b.combo("TipoNominal", "ComboBTipoNominal",
                                {u("Não Aplicável"), u("Ao Fornecedor"), u("Ao Banco"), u("Terceiro")}, 0)
                            .label(u("Nominal a")).as<ui::DBComboBox>();
    DBEdNominal = b.field("Nominal", "DBEdNominal").span(3).as<ui::DBEdit>();
    b.text("LbOrdem", u("ou à sua ordem"));
    b.row();
    LbCidade = b.text("LbCidade");
    LbDia = b.text("LbDia");
    LbMes = b.text("LbMes");
    LbAno = b.text("LbAno");
    b.row();
    DBEdDtaEmissao = b.field("DtaEmissao", "DBEdDtaEmissao").label(u("Dt.Emissão")).mask(kMascaraDataCheque)
                         .as<ui::DBEdit>();
    BtnDtaEmissao = b.button(u("Calend"), "BtnDtaEmissao").packed();
    DBEdDtaVencimento = b.field("DtaVencimento", "DBEdDtaVencimento").label(u("Dt.Vencimento"))
                            .mask(kMascaraDataCheque).as<ui::DBEdit>();
    auto* calendVencimento = b.button(u("Calend"), "BtnDtaVencimento").packed().as<QPushButton>();
    LbDtaStatus = b.text("LbDtaStatus", u("Dt.Compensação"));
    DBEdDtaStatus = b.field("DtaStatus", "DBEdDtaStatus").label(QString()).readOnly().as<ui::DBEdit>();
    b.row();
    // Shown, never chosen here: the form writes these itself.
    const QList<ui::DBRadioGroup*> escolhas{
        b.radio("OrigemPgto", "RadioGroupOrigemPgto", u("Origem do Pagamento"),
                {u("Contas a Pagar"), u("Folha de Pagamento"), u("Cheque Avulso")}, {"0", "1", "2"})
            .as<ui::DBRadioGroup>(),
        b.radio("Impresso", "RadioGroupImpresso", u("Impresso"), {u("Sim"), u("Nâo")}, {"0", "1"})
            .as<ui::DBRadioGroup>(),
        b.radio("Status", "RadioGroupStatus", u("Situação"),
                {u("Não Emitido"), u("Emitido"), u("Cancelado"), u("Sustado"), u("Compensado")},
                {"0", "1", "2", "3", "4"})
            .as<ui::DBRadioGroup>()};
    for (ui::DBRadioGroup* r : escolhas)
        r->setEnabled(false);
    b.check("Baixa", "DBCheckBBaixa", u("Sem Baixas"), "1", "0");
    b.row();
    Historico = std::make_unique<common::CampoBusca>(
        s, b, QStringLiteral("CodHistCheq"), u("Histórico"),
        common::NomesBusca{QStringLiteral("DBEdCodHistCheq"), QStringLiteral("EdDscHistCheq"),
                           QStringLiteral("BtnBuscaHistCheq")},
        common::TabelaBusca{fin.TbHistCheq, QStringLiteral("CodHistCheq"), QStringLiteral("Descricao"),
                            u("Histórico de Cheque"), 89});
    b.row();
    b.field("Historico", "DBEdHistorico").label(u("Complemento")).span(3);
    b.row();
    DBMemoObs = new ui::DBMemo(&DtsCheqObs, QStringLiteral("Obs"), Painel());
    DBMemoObs->setObjectName(QStringLiteral("DBMemoObs"));
    b.add(DBMemoObs, u("Observação")).span(4);
    b.row();
    DBGridTitulos = b.dataGrid("DBGridTitulos", &DtsQryCheqTitu,
                               {{QStringLiteral("CODDOCTO"), u("Número Título"), 90},
                                {QStringLiteral("PARCELA"), u("Parc."), 40},
                                {QStringLiteral("NOME"), u("Fornecedor"), 220},
                                {QStringLiteral("DTAVENCIMENTO"), u("Dt.Vencimento"), 90},
                                {QStringLiteral("VLRLIQUIDO"), u("Valor Líquido"), 90}})
                        .label(u("Títulos Relacionados")).span(6)
                        .as<ui::DBGrid>();
    b.row();
    LbQtdeTitulos = b.text("LbQtdeTitulos", u("Qtde. Títulos: 0"));
    LbVlrTotal = b.text("LbVlrTotal", u("Valor Total: 0,00"));
    LbSelecionarTitulos = new ui::LinkLabel(u("Selecionar Títulos"), Painel());
    LbSelecionarTitulos->setObjectName(QStringLiteral("LbSelecionarTitulos"));
    b.add(LbSelecionarTitulos);
    b.row();
    BtnEmitir_Cancela = b.button(u("Cheque Emitido"), "BtnEmitir_Cancela");
    BtnSustado = b.button(u("Cheque Sustado"), "BtnSustado");
    BtnCompensado = b.button(u("Cheque Compensado"), "BtnCompensado");
    b.row();
    EdUsuario = b.display("EdUsuario", u("Usuário")).width(20);
    b.field("DtaCad", "DBEdDtaCad").label(u("Cadastro")).readOnly();

    on(BtnEmitir_Cancela, &QPushButton::clicked, [this] { BtnEmitir_CancelaClick(Botao::EmitidoOuCancela); });
    on(BtnSustado, &QPushButton::clicked, [this] { BtnEmitir_CancelaClick(Botao::Sustado); });
    on(BtnCompensado, &QPushButton::clicked, [this] { BtnEmitir_CancelaClick(Botao::Compensado); });
    on(LbSelecionarTitulos, &ui::LinkLabel::clicked, &TFrmCheque::LbSelecionarTitulosClick);
    on(DBLookupCBContaBanco, &ui::DBLookupComboBox::userChanged, &TFrmCheque::ContaBancoCloseUp);
    on(ComboBTipoNominal, &ui::DBComboBox::userChanged,
       [this](int indice) { DBEdNominal->setVisible(indice == 3); });
    ui::enterMovesOn({DBEdVlrCheque, DBEdDtaEmissao, DBEdDtaVencimento, Historico->DBEdCodigo});
    on(DBEdVlrCheque, &QLineEdit::editingFinished, &TFrmCheque::MostraExtenso);
    on(DBEdDtaVencimento, &QLineEdit::editingFinished, &TFrmCheque::MostraData);
    on(DBEdDtaEmissao, &QLineEdit::editingFinished, &TFrmCheque::MostraData);
    on(BtnDtaEmissao, &QPushButton::clicked,
       [this] { PedeDataTabela(QStringLiteral("DtaEmissao"), u(" da Emissão")); });
    on(calendVencimento, &QPushButton::clicked, [this] {
        PedeDataTabela(QStringLiteral("DtaVencimento"), u(" do Vencimento"));
        MostraData();
    });
}

void TFrmCheque::FormShow() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    if (t.State() == db::dsInsert) {
        if (!common::GeraNroSeq(s, t, QStringLiteral("CodChequeInt")))
            throw ui::Abort();
        t[QStringLiteral("VlrCheque")].SetAsCurrency(db::Currency(0));
    }
    FormCadastro::FormShow();
    DBEdNominal->setVisible(t[QStringLiteral("TipoNominal")].AsString() == QLatin1String("3"));
    ContaBancoCloseUp();
    MostraData();
    MostraExtenso();
    EdUsuario->setText(common::NomeUsuarioCod(s, t[QStringLiteral("CodUsuario")].AsInteger()));
    if (s.TbPrestadoraP.Active())
        LbCidade->setText(s.TbPrestadoraP[QStringLiteral("Cidade")].AsString());
    TbCheqObs.Open();
    TbCheqTitu.Open();
    AbreTitulos();
    ConfiguraBotoes();
    Historico->Mostra();
}

void TFrmCheque::ContaBancoCloseUp() {
    db::Table& t = tabela();
    db::Table& contas = sessao().Financeiro().TbCtaBancoAux;
    LbAgencia->setText(QStringLiteral("0000-0"));
    LbConta->setText(QStringLiteral("00000-0"));
    if (t[QStringLiteral("CodCtaInt")].IsNull() ||
        !contas.Locate(QStringLiteral("CodCtaInt"), {t[QStringLiteral("CodCtaInt")].AsInteger()}))
        return;
    if (EmEdicao(t)) {
        const qint64 ultimo = contas[QStringLiteral("NroCheque")].Value().toLongLong();
        if (ultimo > 0)
            t[QStringLiteral("NroCheque")].SetAsString(QString::number(ultimo + 1));
        else
            t[QStringLiteral("NroCheque")].Clear();
    }
    const auto comDigito = [&](const char* codigo, const char* digito) {
        const QString d = contas[QString::fromLatin1(digito)].AsString().trimmed();
        return contas[QString::fromLatin1(codigo)].AsString().trimmed() + (d.isEmpty() ? QString() : "-" + d);
    };
    LbAgencia->setText(comDigito("AgenciaCodigo", "AgenciaDigito"));
    LbConta->setText(comDigito("ContaNumero", "ContaDigito"));
}

void TFrmCheque::MostraData() {
    emit DtsTabela.updateData();
    const QDate data = tabela()[QStringLiteral("DtaVencimento")].AsDate();
    LbDia->setText(data.isValid() ? data.toString(QStringLiteral("dd")) : QString());
    LbMes->setText(data.isValid() ? common::NomeMes(data.toString(QStringLiteral("dd/MM/yyyy"))) : QString());
    LbAno->setText(data.isValid() ? data.toString(QStringLiteral("yyyy")) : QString());
}

void TFrmCheque::MostraExtenso() {
    const db::Currency valor = tabela()[QStringLiteral("VlrCheque")].AsCurrency();
    if (valor <= db::Currency(0)) {
        LbExtenso1->clear();
        LbExtenso2->clear();
        return;
    }
    const QStringList linhas = ValorPorExtenso(valor, 2, 75, QLatin1Char('*'));
    LbExtenso1->setText(linhas.value(0));
    LbExtenso2->setText(linhas.value(1));
}

void TFrmCheque::AbreTitulos() {
    const bool compensado = tabela()[QStringLiteral("Status")].AsString() == QLatin1String("4");
    const QString titulos = compensado ? QStringLiteral("CTAMOV") : QStringLiteral("CTAPAG");
    const QString contraparte = compensado ? QStringLiteral("T.CODCLIFOR") : QStringLiteral("T.CODFOR");
    QryCheqTitu.Close();
    QryCheqTitu.SQL.clear();
    QryCheqTitu.SQL << QStringLiteral(
                           "select C.CODCHEQUEINT, T.CODDOCTOINT, T.CODDOCTO, T.PARCELA, %2 as CODCLIFOR, T.CODNF, "
                           "T.CODCTAINT, T.CODCENTROCUSTO, T.CODCONTAGRUPO, T.CODCONTASUB, T.CODPGTO, T.DTAVENCIMENTO, "
                           "T.VLRTOTAL, T.VLRDESCONTO, T.VLRJUROS, T.DTAEMISSAO, T.HISTORICO, "
                           "T.VLRTOTAL + coalesce(T.VLRJUROS, 0) - coalesce(T.VLRDESCONTO, 0) as VLRLIQUIDO, F.NOME "
                           "from CHEQTITU C join %1 T on T.CODDOCTOINT = C.CODDOCTOINT "
                           "left join FORNECED F on F.CODFOR = %2 "
                           "where C.CODCHEQUEINT = :CODCHEQUEINT order by T.DTAVENCIMENTO")
                           .arg(titulos, contraparte);
    QryCheqTitu.ParamByName(QStringLiteral("CODCHEQUEINT"))
        .SetAsInteger(tabela()[QStringLiteral("CodChequeInt")].AsInteger());
    QryCheqTitu.Open();
    // The sum comes back as a plain number (as text on one engine): shown as money like the picker's.
    QryCheqTitu[QStringLiteral("VLRLIQUIDO")].OnGetText = [](db::Field& f, QString& texto, bool) {
        texto = f.IsNull() ? QString() : f.AsCurrency().toString(2);
    };
    LbQtdeTitulos->setText(u("Qtde. Títulos: %1").arg(QryCheqTitu.RecordCount()));
    LbVlrTotal->setText(u("Valor Total: ") + tabela()[QStringLiteral("VlrCheque")].AsCurrency().toString(2));
}

void TFrmCheque::ConfiguraBotoes() {
    const QString status = tabela()[QStringLiteral("Status")].AsString();
    BtnEmitir_Cancela->setEnabled(status == QLatin1String("0") || status == QLatin1String("1"));
    BtnEmitir_Cancela->setText(status == QLatin1String("0") ? u("Cheque Emitido") : u("Cancelar Cheque"));
    BtnSustado->setEnabled(status == QLatin1String("1"));
    BtnCompensado->setEnabled(status == QLatin1String("1"));
    LbSelecionarTitulos->setEnabled(status == QLatin1String("0"));
    const bool emitido = status >= QLatin1String("1");
    for (ui::DBEdit* e : {DBEdNroCheque, DBEdDtaEmissao}) {
        e->SetReadOnly(emitido);
        e->setStyleSheet(emitido ? QStringLiteral("background-color: #CBDDF5") : QString());
        e->setFocusPolicy(emitido ? Qt::NoFocus : Qt::StrongFocus);
    }
    DBLookupCBContaBanco->setEnabled(!emitido);
    BtnDtaEmissao->setEnabled(!emitido);
    DBEdDtaStatus->setVisible(status > QLatin1String("1"));
    LbDtaStatus->setVisible(status > QLatin1String("1"));
    LbDtaStatus->setText(status == QLatin1String("4")   ? u("Dt.Compensação")
                         : status == QLatin1String("3") ? u("Dt.Sustado")
                                                        : u("Dt.Cancelado"));
}

void TFrmCheque::verificaConta() {
    common::Sessao& s = sessao();
    if (tabela()[QStringLiteral("CodCtaInt")].IsNull()) {
        DBLookupCBContaBanco->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Conta Bancária."));
    }
    common::ValidaCampoObrig(s, DBEdNroCheque, u(" o Número do Cheque."));
}

void TFrmCheque::verificaNumero() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    const QString digitos = common::SoNumeros(t[QStringLiteral("NroCheque")].AsString());
    if (digitos.isEmpty())
        return;
    // Numbers compare as the account's counter reads them: "000.121" is 121.
    const qint64 numero = digitos.toLongLong();
    const int conta = t[QStringLiteral("CodCtaInt")].AsInteger();
    const int codigo = t[QStringLiteral("CodChequeInt")].AsInteger();
    db::Query q(&s.DBConecDBVesk);
    q.SQL << QStringLiteral("select CodCtaInt, NroCheque from Cheques where CodChequeInt = :COD");
    q.ParamByName(QStringLiteral("COD")).SetAsInteger(codigo);
    q.Open();
    // A stored cheque keeps its account and number: a repeat saved before is not asked about again.
    if (!q.IsEmpty() && q[QStringLiteral("CodCtaInt")].AsInteger() == conta &&
        common::SoNumeros(q[QStringLiteral("NroCheque")].AsString()).toLongLong() == numero)
        return;
    q.Close();
    q.SQL.clear();
    // Every status counts: a cancelled leaf's number was written on paper too.
    q.SQL << QStringLiteral("select NroCheque from Cheques where CodCtaInt = :CONTA and CodChequeInt <> :COD");
    q.ParamByName(QStringLiteral("CONTA")).SetAsInteger(conta);
    q.ParamByName(QStringLiteral("COD")).SetAsInteger(codigo);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString outro = common::SoNumeros(q[QStringLiteral("NroCheque")].AsString());
        if (outro.isEmpty() || outro.toLongLong() != numero)
            continue;
        DBEdNroCheque->setFocus();
        s.Msg().MsgAbortaUsuario(u("operação abortada. O Número do Cheque ") + t[QStringLiteral("NroCheque")].AsString() +
                                 u(" já foi usado nesta Conta Bancária."));
    }
}

void TFrmCheque::VerificaGravacao() {
    verificaConta();
    verificaNumero();
    gravaDetalhes();
}

void TFrmCheque::gravaDetalhes() {
    GravaNotaNaoVazia(TbCheqObs, DtsCheqObs);
    if (EmEdicao(TbCheqTitu))
        TbCheqTitu.Post();
}

const db::DataSet* TFrmCheque::Pendente() {
    if (const db::DataSet* cheque = FormCadastro::Pendente())
        return cheque;
    return DetalhePendente({&TbCheqObs, &TbCheqTitu});
}

void TFrmCheque::comRetentativa(const QString& mensagem, const std::function<void()>& escrita) {
    db::Connection& conexao = sessao().DBConecDBVesk;
    for (;;) {
        const db::Connection::Mark marca = conexao.SetMark();
        try {
            escrita();
            return;
        } catch (const db::EngineError&) {
            conexao.RollbackToMark(marca);
        }
        if (!sessao().Msg().PerguntaUsuario(mensagem + u(" Tenta novamente ?")))
            throw ui::Abort();
    }
}

void TFrmCheque::cadaTitulo(const std::function<void(db::Table& pagar)>& acao) {
    common::Sessao& s = sessao();
    QList<int> titulos;
    for (QryCheqTitu.First(); !QryCheqTitu.Eof(); QryCheqTitu.Next())
        titulos << QryCheqTitu[QStringLiteral("CODDOCTOINT")].AsInteger();
    db::Table pagar(&s.DBConecDBVesk);
    pagar.SetTableName(QStringLiteral("CTAPAG"));
    pagar.Open();
    for (const int cod : titulos) {
        comRetentativa(u(kMsgTitulos), [&] {
            pagar.Refresh();
            if (!pagar.Locate(QStringLiteral("CodDoctoInt"), {cod}))
                return;
            // Held first: a payable another workstation is changing stops the work before it writes.
            pagar.Edit();
            try {
                acao(pagar);
            } catch (...) {
                if (EmEdicao(pagar))
                    pagar.Cancel();
                throw;
            }
        });
    }
}

void TFrmCheque::liquidaTitulos(const QDate& data) {
    common::Sessao& s = sessao();
    const int usuario = s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger();
    cadaTitulo([&](db::Table& pagar) {
        EscreveDestino(s.DBConecDBVesk, Transferencia::PagarParaMovimentoCheque,
                       pagar[QStringLiteral("CodDoctoInt")].AsInteger(), usuario, {data, {}});
        pagar.Delete();
    });
}

void TFrmCheque::emite() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    t[QStringLiteral("Status")].SetAsString(QStringLiteral("1"));
    cadaTitulo([&](db::Table& pagar) {
        pagar[QStringLiteral("CodCtaInt")].SetAsInteger(t[QStringLiteral("CodCtaInt")].AsInteger());
        pagar[QStringLiteral("CodPgto")].SetAsInteger(2);
        pagar.Post();
    });
    if (s.TbPSystem[QStringLiteral("ChequeBaixa")].AsString() == QLatin1String("1") &&
        t[QStringLiteral("Baixa")].AsString() == QLatin1String("0"))
        liquidaTitulos(t[QStringLiteral("DtaVencimento")].AsDate());
    db::Table conta(&s.DBConecDBVesk);
    conta.SetTableName(QStringLiteral("CtaBanco"));
    conta.Open();
    if (conta.Locate(QStringLiteral("CodCtaInt"), {t[QStringLiteral("CodCtaInt")].AsInteger()}) &&
        conta[QStringLiteral("NroCheque")].Value().toLongLong() > 0) {
        const qint64 numero = common::SoNumeros(t[QStringLiteral("NroCheque")].AsString()).toLongLong();
        comRetentativa(u(kMsgConta), [&] {
            conta.Refresh();
            conta.Locate(QStringLiteral("CodCtaInt"), {t[QStringLiteral("CodCtaInt")].AsInteger()});
            conta.Edit();
            try {
                conta[QStringLiteral("NroCheque")].SetValue(numero);
                conta.Post();
            } catch (...) {
                if (EmEdicao(conta))
                    conta.Cancel();
                throw;
            }
        });
    }
}

void TFrmCheque::BtnEmitir_CancelaClick(Botao botao) {
    common::Sessao& s = sessao();
    const common::Mensagens& msg = s.Msg();
    db::Table& t = tabela();
    if (t.State() == db::dsBrowse) {
        t.Refresh();
        ConfiguraBotoes();
    }
    verificaConta();
    verificaNumero();
    if (!s.TbPSystem.Active())
        s.TbPSystem.Open();
    const QString status = t[QStringLiteral("Status")].AsString();
    if (botao == Botao::EmitidoOuCancela && status == QLatin1String("0")) {
        common::ValidaCampoObrig(s, DBEdDtaEmissao, u("da Data de Emissão."));
        common::ValidaCampoObrig(s, DBEdDtaVencimento, u("da Data de Vencimento."));
        if (QryCheqTitu.IsEmpty() || t[QStringLiteral("VlrCheque")].AsCurrency() <= db::Currency(0)) {
            DBGridTitulos->setFocus();
            msg.MsgAbortaUsuario(u("é obrigatório o preenchimento do Valor Cheque."));
        }
        // Titles another issued or compensated cheque already pays: all reported, then the issue refused.
        db::Query pagos(&s.DBConecDBVesk);
        pagos.SQL << QStringLiteral(
            "select CHEQUES.NROCHEQUE from CHEQTITU join CHEQUES on CHEQUES.CODCHEQUEINT = CHEQTITU.CODCHEQUEINT "
            "where CHEQTITU.CODDOCTOINT = :CODDOCTOINT and CHEQUES.STATUS in ('1', '4') "
            "and CHEQUES.CODCHEQUEINT <> :CODCHEQUEINT");
        bool algum = false;
        for (QryCheqTitu.First(); !QryCheqTitu.Eof(); QryCheqTitu.Next()) {
            pagos.Close();
            pagos.ParamByName(QStringLiteral("CODDOCTOINT")).SetAsInteger(QryCheqTitu[QStringLiteral("CODDOCTOINT")].AsInteger());
            pagos.ParamByName(QStringLiteral("CODCHEQUEINT")).SetAsInteger(t[QStringLiteral("CodChequeInt")].AsInteger());
            pagos.Open();
            if (pagos.IsEmpty())
                continue;
            algum = true;
            msg.MsgUsuario(u("o Título \"") + QryCheqTitu[QStringLiteral("CODDOCTO")].AsString() + u(" Venc.") +
                           QryCheqTitu[QStringLiteral("DTAVENCIMENTO")].AsDate().toString(QStringLiteral("dd/MM/yyyy")) +
                           u("\" já foi pago com o Cheque Número ") + pagos[QStringLiteral("NROCHEQUE")].AsString());
        }
        if (algum)
            throw ui::Abort();
        if (!msg.PerguntaUsuario(u("Cheque realmente Emitido?")))
            throw ui::Abort();
    } else if (botao == Botao::EmitidoOuCancela) {
        if (!msg.PerguntaUsuario(u("deseja realmente Cancelar o Cheque?")))
            throw ui::Abort();
    } else if (botao == Botao::Sustado) {
        if (!msg.PerguntaUsuario(u("deseja realmente Sustar o Cheque?")))
            throw ui::Abort();
    }
    ui::WaitCursor espera;
    UnidadeTitulo unidade(s, t);
    unidade.Acompanha({&TbCheqTitu, &TbCheqObs});
    unidade.Executa([&] {
        if (botao == Botao::EmitidoOuCancela && status == QLatin1String("0")) {
            emite();
        } else if (botao == Botao::EmitidoOuCancela) {
            t[QStringLiteral("Status")].SetAsString(QStringLiteral("2"));
        } else if (botao == Botao::Sustado) {
            t[QStringLiteral("Status")].SetAsString(QStringLiteral("3"));
        } else {
            common::NovDtaPlanej dados;
            dados.modo = common::ModoNovDtaPlanej::Cheque;
            dados.usuarioConfirmado = s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger();
            dados.TbCheques = &t;
            // Not confirmed: the button ends silently and the unit puts everything back.
            if (!common::MostraNovDtaPlanej(s, dados))
                throw ui::Abort();
            t[QStringLiteral("Status")].SetAsString(QStringLiteral("4"));
            if (s.TbPSystem[QStringLiteral("ChequeBaixa")].AsString() == QLatin1String("2") &&
                t[QStringLiteral("Baixa")].AsString() == QLatin1String("0"))
                liquidaTitulos(t[QStringLiteral("DtaStatus")].AsDate());
            verificaConta();
        }
        gravaDetalhes();
        t.Post();
    });
    AbreTitulos();
    ConfiguraBotoes();
}

void TFrmCheque::LbSelecionarTitulosClick() {
    if (tabela()[QStringLiteral("Status")].AsString() != QLatin1String("0"))
        return;
    auto picker = ui::Form::create<TFrmSelec_Titulos_Cheque>(context(), sessao(), *this);
    picker->ShowModal();
}

void TFrmCheque::FormClose() {
    CancelaDetalhes({&TbCheqTitu, &TbCheqObs}, "cancelling a cheque's link or note as its form closed");
    FormCadastro::FormClose();
    TbCheqTitu.Close();
    TbCheqObs.Close();
    QryCheqTitu.Close();
}

}  // namespace finance
