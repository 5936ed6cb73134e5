#include "finance/UCheque.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/CampoBusca.h"
#include "common/EngineHelpers.h"
#include "common/DateHelpers.h"
#include "common/Mensagens.h"
#include "common/NovDtaPlanej.h"
#include "common/NroSeq.h"
#include "common/SqlHelpers.h"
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
#include "finance/regras/NumeroCheque.h"
#include "finance/regras/TitulosCheque.h"
#include "finance/regras/Transferencias.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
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
    DBCheckBBaixa = b.check("Baixa", "DBCheckBBaixa", u("Sem Baixas"), "1", "0").as<ui::DBCheckBox>();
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
    const auto titulosEm = [](const char* tabela, const char* contraparte) {
        return QStringLiteral(
                   "select C.CODCHEQUEINT, T.CODDOCTOINT, T.CODDOCTO, T.PARCELA, %2 as CODCLIFOR, T.CODNF, "
                   "T.CODCTAINT, T.CODCENTROCUSTO, T.CODCONTAGRUPO, T.CODCONTASUB, T.CODPGTO, T.DTAVENCIMENTO, "
                   "T.VLRTOTAL, T.VLRDESCONTO, T.VLRJUROS, T.DTAEMISSAO, T.HISTORICO, "
                   "T.VLRTOTAL + coalesce(T.VLRJUROS, 0) - coalesce(T.VLRDESCONTO, 0) as VLRLIQUIDO, F.NOME "
                   "from CHEQTITU C join %1 T on T.CODDOCTOINT = C.CODDOCTOINT "
                   "left join FORNECED F on F.CODFOR = %2 where C.CODCHEQUEINT = :CODCHEQUEINT")
            .arg(QLatin1String(tabela), QLatin1String(contraparte));
    };
    // A draft lists what it may still pay; an issued cheque each title it paid or pays, wherever it now is (its
    // settlement, at the issue or the compensation, moved it to the movements).
    const bool rascunho = tabela()[QStringLiteral("Status")].AsString() == QLatin1String("0");
    QryCheqTitu.Close();
    QryCheqTitu.SQL.clear();
    QryCheqTitu.SQL << titulosEm("CTAPAG", "T.CODFOR");
    if (!rascunho)
        QryCheqTitu.SQL << QStringLiteral("union all") << titulosEm("CTAMOV", "T.CODCLIFOR");
    QryCheqTitu.SQL << QStringLiteral("order by DTAVENCIMENTO");
    QryCheqTitu.ParamByName(QStringLiteral("CODCHEQUEINT"))
        .SetAsInteger(tabela()[QStringLiteral("CodChequeInt")].AsInteger());
    QryCheqTitu.Open();
    // The sum comes back as a plain number (as text on one engine): shown as money like the picker's.
    QryCheqTitu[QStringLiteral("VLRLIQUIDO")].OnGetText = [](db::Field& f, QString& texto, bool) {
        texto = f.IsNull() ? QString() : f.AsCurrency().toString(2);
    };
    LbQtdeTitulos->setText(u("Qtde. Títulos: %1").arg(QryCheqTitu.RecordCount()));
    LbVlrTotal->setText(u("Valor Total: ") + tabela()[QStringLiteral("VlrCheque")].AsCurrency().toString(2));
    titulosMostrados_ = TitulosDoCheque(sessao().DBConecDBVesk, tabela()[QStringLiteral("CodChequeInt")].AsInteger());
}

void TFrmCheque::ConfiguraBotoes() {
    const QString status = tabela()[QStringLiteral("Status")].AsString();
    statusMostrado_ = status;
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
    // Settled or not as it was issued: ticked afterwards it would leave a title's changed value to a settlement
    // the cheque no longer makes, unticked it would settle what was changed meanwhile.
    DBCheckBBaixa->setEnabled(!emitido);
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

bool TFrmCheque::numeroAlterado() {
    const db::Table& t = tabela();
    return NumeroChequeAlterado(sessao().DBConecDBVesk, t[QStringLiteral("CodChequeInt")].AsInteger(),
                                t[QStringLiteral("CodCtaInt")].AsInteger(), t[QStringLiteral("NroCheque")].AsString());
}

void TFrmCheque::confereNumero() {
    const db::Table& t = tabela();
    if (!NumeroChequeUsado(sessao().DBConecDBVesk, t[QStringLiteral("CodChequeInt")].AsInteger(),
                           t[QStringLiteral("CodCtaInt")].AsInteger(), t[QStringLiteral("NroCheque")].AsString()))
        return;
    DBEdNroCheque->setFocus();
    sessao().Msg().MsgAbortaUsuario(u("operação abortada. O Número do Cheque ") + t[QStringLiteral("NroCheque")].AsString() +
                                    u(" já foi usado nesta Conta Bancária."));
}

void TFrmCheque::prendeContaEConfere(ContaDoCheque& conta, bool confere) {
    const int codigo = tabela()[QStringLiteral("CodCtaInt")].AsInteger();
    comRetentativa(u(kMsgConta), [&] { conta.Prende(codigo); });
    // Read under the lock: a cheque another workstation saved while this one waited is seen.
    if (confere)
        confereNumero();
}

void TFrmCheque::VerificaGravacao() { verificaConta(); }

void TFrmCheque::Grava() {
    // Held since its edit began: a cheque issued or cancelled on another workstation before that is not rewritten
    // from a form that showed it as it was.
    confereMostrado(premissaDoCheque({}));
    // Declared first, let go last: the account's row is held until the post below has committed.
    ContaDoCheque conta(sessao().DBConecDBVesk);
    if (numeroAlterado())
        prendeContaEConfere(conta, true);
    gravaDetalhes();
    FormCadastro::Grava();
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
        const std::optional<db::Connection::Mark> marca =
            conexao.InTransaction() ? std::optional(conexao.SetMark()) : std::nullopt;
        try {
            escrita();
            return;
        } catch (const db::EngineError& e) {
            if (marca && conexao.InTransaction())
                conexao.RollbackToMark(*marca);
            // Only a row another workstation holds is worth waiting for; the question blames one, so any other
            // refusal (a key, the disk) ends the button with the engine's own message instead of asking forever.
            if (e.kind() != db::EngineError::Kind::RecordLocked && e.kind() != db::EngineError::Kind::Busy) {
                qWarning("Cheque: gravação recusada: %s %s", qPrintable(e.message()), qPrintable(e.detail()));
                throw;
            }
        }
        if (!sessao().Msg().PerguntaUsuario(mensagem + u(" Tenta novamente ?")))
            throw ui::Abort();
    }
}

void TFrmCheque::cadaTitulo(const std::function<void(int cod, const QString& motivo)>& fora,
                            const std::function<void(db::Table& pagar)>& acao) {
    common::Sessao& s = sessao();
    const int cheque = tabela()[QStringLiteral("CodChequeInt")].AsInteger();
    db::Table pagar(&s.DBConecDBVesk);
    pagar.SetTableName(QStringLiteral("CTAPAG"));
    pagar.Open();
    // Every link, listed or not: a title that left the payables meanwhile is not passed over in silence.
    for (const int cod : TitulosDoCheque(s.DBConecDBVesk, cheque)) {
        comRetentativa(u(kMsgTitulos), [&] {
            pagar.Refresh();
            if (!pagar.Locate(QStringLiteral("CodDoctoInt"), {cod})) {
                if (const QString motivo = fora ? TituloNaoPagavel(s.DBConecDBVesk, cheque, cod) : QString();
                    !motivo.isEmpty())
                    fora(cod, motivo);
                return;
            }
            // Held first: a payable another workstation is changing stops the work before it writes.
            pagar.Edit();
            try {
                // Under the row's lock: another workstation's cheque cannot pay it between this check and the write.
                if (fora) {
                    const QString motivo = TituloNaoPagavel(s.DBConecDBVesk, cheque, cod);
                    if (!motivo.isEmpty()) {
                        pagar.Cancel();
                        fora(cod, motivo);
                        return;
                    }
                }
                acao(pagar);
            } catch (...) {
                if (EmEdicao(pagar))
                    pagar.Cancel();
                throw;
            }
        });
    }
}

void TFrmCheque::liquida(db::Table& pagar, const QDate& data) {
    common::Sessao& s = sessao();
    EscreveDestino(s.DBConecDBVesk, Transferencia::PagarParaMovimentoCheque,
                   pagar[QStringLiteral("CodDoctoInt")].AsInteger(),
                   s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger(), {data, {}});
    pagar.Delete();
}

void TFrmCheque::liquidaTitulos(const QDate& data) {
    cadaTitulo(nullptr, [&](db::Table& pagar) { liquida(pagar, data); });
}

bool TFrmCheque::liquidaNaCompensacao() {
    const db::Table& t = tabela();
    return LiquidaNaCompensacao(sessao().DBConecDBVesk, t[QStringLiteral("CodChequeInt")].AsInteger(),
                                t[QStringLiteral("Baixa")].AsString());
}

void TFrmCheque::compensaTitulos(const QDate& data) {
    db::Connection& conexao = sessao().DBConecDBVesk;
    const int cheque = tabela()[QStringLiteral("CodChequeInt")].AsInteger();
    QList<TituloAberto> abertos;
    QStringList fora;
    bool outroCheque = false;
    cadaTitulo([&](int cod, const QString& motivo) {
                   fora << motivo;
                   outroCheque = outroCheque || !OutroChequeDoTitulo(conexao, cheque, cod).isEmpty();
               },
               [&](db::Table& pagar) {
                   // Read under the row's lock, as the issue does: what is settled is what was compared.
                   abertos << TituloAberto{
                       TituloCitado(pagar), LiquidoPagar(pagar),
                       LiquidoContado(conexao, cheque, pagar[QStringLiteral("CodDoctoInt")].AsInteger())};
                   liquida(pagar, data);
               });
    // Refused, the button's unit puts back every settlement above.
    recusaTitulos(RecusaCompensacao(tabela()[QStringLiteral("VlrCheque")].AsCurrency(), abertos, fora, outroCheque));
}

void TFrmCheque::emite(UnidadeTitulo& unidade, ContaDoCheque& conta) {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    // The number check and the save are one step for the account: its row is held from here to the commit.
    prendeContaEConfere(conta, numeroAlterado());
    // The titles the form listed are the ones the cheque links: picked again on another workstation, the paper
    // cheque would pay others.
    if (TitulosDoCheque(s.DBConecDBVesk, t[QStringLiteral("CodChequeInt")].AsInteger()) != titulosMostrados_)
        recusaTitulos(u("operação abortada. Os Títulos do Cheque %1 foram alterados em outra estação: confira-os como "
                        "estão agora.")
                          .arg(t[QStringLiteral("NroCheque")].AsString().trimmed()));
    unidade.Atribui(t[QStringLiteral("Status")], QStringLiteral("1"));
    db::Currency titulos(0);
    cadaTitulo([&s](int, const QString& motivo) { s.Msg().MsgAbortaUsuario(motivo); }, [&](db::Table& pagar) {
        // Read under the row's lock (the edit read it again): what the cheque settles is what it was compared with.
        const db::Currency liquido = LiquidoPagar(pagar);
        titulos += liquido;
        const int cod = pagar[QStringLiteral("CodDoctoInt")].AsInteger();
        // Written by statement, which binds the row's lock to the cheque's transaction even when the account and
        // the payment form were already these (a post that changes nothing would let the row go): no other
        // workstation changes the value of a title between this comparison and the commit.
        common::ExecutaSQL(
            s, QStringLiteral("update CTAPAG set CodCtaInt = :CTA, CodPgto = 2 where CodDoctoInt = :COD"), pagar,
            {{QStringLiteral("CTA"), t[QStringLiteral("CodCtaInt")].AsInteger()}, {QStringLiteral("COD"), cod}});
        // What the cheque counts for the title, kept with the link: its compensation and Contas a Pagar compare
        // each title with it.
        common::ExecutaSQL(s,
                           QStringLiteral("update CHEQTITU set VlrLiquido = :VLR where CodChequeInt = :CHEQUE and "
                                          "CodDoctoInt = :COD"),
                           pagar,
                           {{QStringLiteral("VLR"), QVariant::fromValue(liquido)},
                            {QStringLiteral("CHEQUE"), t[QStringLiteral("CodChequeInt")].AsInteger()},
                            {QStringLiteral("COD"), cod}});
        pagar.Cancel();
    });
    recusaTitulos(DiferencaValorCheque(t[QStringLiteral("VlrCheque")].AsCurrency(), titulos));
    // "Cheque - Baixa de Títulos" as stored at the issue.
    const QString pasta = s.ParametrosSistema()[QStringLiteral("ChequeBaixa")].AsString().trimmed();
    const QString baixa = t[QStringLiteral("Baixa")].AsString();
    if (pasta == QLatin1String("1") && baixa == QLatin1String("0"))
        liquidaTitulos(t[QStringLiteral("DtaVencimento")].AsDate());
    // The moment in force now stays the cheque's: a setting changed later makes it settle nothing more.
    const QString mantida = BaixaDoChequeEmitido(baixa, pasta);
    if (mantida != baixa)
        unidade.Atribui(t[QStringLiteral("Baixa")], mantida);
    if (conta.Presa() && conta.UltimoNumero() > 0) {
        const qint64 numero = common::SoNumeros(t[QStringLiteral("NroCheque")].AsString()).toLongLong();
        comRetentativa(u(kMsgConta), [&] { conta.GravaUltimoNumero(numero); });
    }
}

void TFrmCheque::recusaTitulos(const QString& motivo) {
    if (motivo.isEmpty())
        return;
    // The list as the titles now are, beside the value the cheque says.
    AbreTitulos();
    DBGridTitulos->setFocus();
    sessao().Msg().MsgAbortaUsuario(motivo);
}

QString TFrmCheque::perguntaBaixados(const QString& acao) {
    const QString pergunta = u("realmente %1 o Cheque?").arg(acao);
    if (TitulosBaixadosDoCheque(sessao().DBConecDBVesk, tabela()[QStringLiteral("CodChequeInt")].AsInteger()) == 0)
        return u("deseja ") + pergunta;
    return u("os Títulos deste cheque já baixados continuam pagos: para reabri-los, estorne um a um com "
             "\"Estornar\" em Movimento Financeiro. Deseja ") +
           pergunta;
}

Premissa TFrmCheque::premissaDoCheque(const QStringList& campos) {
    Premissa premissa = PremissaCheque(tabela(), QStringList{QStringLiteral("Status")} + campos,
                                       [this] { SetModalResult(mrCancel); });
    // The status the buttons were set for: an edit begun since may have read another one.
    premissa.Mostrado(QStringLiteral("Status"), statusMostrado_);
    return premissa;
}

void TFrmCheque::confereMostrado(const Premissa& premissa) {
    db::Table& t = tabela();
    try {
        if (t.State() == db::dsBrowse)
            premissa.ReleEConfere(sessao(), t);
        else
            premissa.Confere(sessao(), t);
    } catch (const ui::Abort&) {
        // Changed on another workstation: what was typed over the old cheque goes, and the cheque shows as it is.
        if (ModalResult() == mrNone) {
            CancelaDetalhes({&TbCheqTitu, &TbCheqObs}, "cancelling a cheque's link or note another workstation changed");
            if (EmEdicao(t))
                t.Cancel();
            MostraModo();
            MostraExtenso();
            MostraData();
            AbreTitulos();
            ConfiguraBotoes();
        }
        throw;
    }
}

void TFrmCheque::ConfereRascunho() { confereMostrado(premissaDoCheque({})); }

void TFrmCheque::BtnEmitir_CancelaClick(Botao botao) {
    common::Sessao& s = sessao();
    const common::Mensagens& msg = s.Msg();
    db::Table& t = tabela();
    // The press acts on the cheque its buttons show: issued, cancelled or compensated on another workstation since,
    // it is refused and shown as it is (a press meant to issue would otherwise cancel, one meant to compensate
    // settle with a cheque already final).
    const bool emissao = botao == Botao::EmitidoOuCancela && statusMostrado_ == QLatin1String("0");
    const Premissa premissa =
        premissaDoCheque(emissao ? QStringList{QStringLiteral("VlrCheque"), QStringLiteral("NroCheque"),
                                               QStringLiteral("CodCtaInt"), QStringLiteral("DtaVencimento"),
                                               QStringLiteral("Baixa")}
                                 : QStringList{});
    confereMostrado(premissa);
    verificaConta();
    // Told before any question; checked again under the account's lock as the issue saves.
    if (numeroAlterado())
        confereNumero();
    if (emissao) {
        common::ValidaCampoObrig(s, DBEdDtaEmissao, u("da Data de Emissão."));
        common::ValidaCampoObrig(s, DBEdDtaVencimento, u("da Data de Vencimento."));
        if (TbCheqTitu.IsEmpty() || t[QStringLiteral("VlrCheque")].AsCurrency() <= db::Currency(0)) {
            DBGridTitulos->setFocus();
            msg.MsgAbortaUsuario(u("é obrigatório o preenchimento do Valor Cheque."));
        }
        // Every title the cheque links, listed or not: one another issued or compensated cheque paid, or no longer
        // open, is reported; all reported, the issue is refused.
        const int cheque = t[QStringLiteral("CodChequeInt")].AsInteger();
        const QStringList recusados = TitulosNaoPagaveis(s.DBConecDBVesk, cheque);
        for (const QString& motivo : recusados)
            msg.MsgUsuario(motivo);
        if (!recusados.isEmpty())
            throw ui::Abort();
        // Told before the question; compared again under the titles' locks as the issue writes.
        recusaTitulos(DiferencaValorCheque(t[QStringLiteral("VlrCheque")].AsCurrency(),
                                           TotalTitulosAbertosDoCheque(s.DBConecDBVesk, cheque)));
        if (!msg.PerguntaUsuario(u("Cheque realmente Emitido?")))
            throw ui::Abort();
    } else if (botao == Botao::EmitidoOuCancela) {
        if (!msg.PerguntaUsuario(perguntaBaixados(u("Cancelar"))))
            throw ui::Abort();
    } else if (botao == Botao::Sustado) {
        if (!msg.PerguntaUsuario(perguntaBaixados(u("Sustar"))))
            throw ui::Abort();
    } else if (liquidaNaCompensacao()) {
        // Told before the date is asked; compared again under the titles' locks as the compensation settles them.
        recusaTitulos(RecusaCompensacaoDoCheque(s.DBConecDBVesk, t[QStringLiteral("CodChequeInt")].AsInteger(),
                                                t[QStringLiteral("VlrCheque")].AsCurrency()));
    }
    ui::WaitCursor espera;
    // Declared before the unit: the account's row is let go only after the unit committed or was undone.
    ContaDoCheque conta(s.DBConecDBVesk);
    // Undone, the button leaves the cheque as it found it: the list and the buttons shown again.
    UnidadeTitulo unidade(s, t, premissa, [this] {
        AbreTitulos();
        ConfiguraBotoes();
    });
    unidade.Acompanha({&TbCheqTitu, &TbCheqObs});
    unidade.Executa([&] {
        if (emissao) {
            emite(unidade, conta);
        } else if (botao == Botao::EmitidoOuCancela) {
            unidade.Atribui(t[QStringLiteral("Status")], QStringLiteral("2"));
        } else if (botao == Botao::Sustado) {
            unidade.Atribui(t[QStringLiteral("Status")], QStringLiteral("3"));
        } else {
            // The date dialog writes the date on the cheque: it goes back with the rest when the button is undone.
            unidade.Atribui(t[QStringLiteral("DtaStatus")], t[QStringLiteral("DtaStatus")].Value());
            common::NovDtaPlanej dados;
            dados.modo = common::ModoNovDtaPlanej::Cheque;
            dados.usuarioConfirmado = s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger();
            dados.TbCheques = &t;
            // Not confirmed: the button ends silently and the unit puts back what it did.
            if (!common::MostraNovDtaPlanej(s, dados))
                throw ui::Abort();
            unidade.Atribui(t[QStringLiteral("Status")], QStringLiteral("4"));
            if (liquidaNaCompensacao())
                compensaTitulos(t[QStringLiteral("DtaStatus")].AsDate());
            verificaConta();
        }
        gravaDetalhes();
        t.Post();
    });
    AbreTitulos();
    ConfiguraBotoes();
}

void TFrmCheque::LbSelecionarTitulosClick() {
    if (statusMostrado_ != QLatin1String("0"))
        return;
    // Issued on another workstation since it was shown: told now, not after the titles were picked.
    confereMostrado(premissaDoCheque({}));
    // The picker starts from the linked titles as they now are: picked again, the cheque takes their value.
    AbreTitulos();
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
