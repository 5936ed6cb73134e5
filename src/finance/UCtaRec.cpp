#include "finance/UCtaRec.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/BuscaCampos.h"
#include "common/CampoBusca.h"
#include "common/EngineHelpers.h"
#include "common/FaixaDetalhe.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "finance/ContaTitulo.h"
#include "finance/DevedorDocumento.h"
#include "finance/FormaPagamentoTitulo.h"
#include "finance/RetencoesTitulo.h"
#include "finance/UBxDocto.h"
#include "finance/ItensDocumento.h"
#include "finance/UnidadeTitulo.h"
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

namespace {

using common::u;

bool pendenteCtaRec(const db::DataSet& ds) {
    return ds.Active() && (ds.State() == db::dsInsert || ds.State() == db::dsEdit);
}

const QString kMascaraDataCtaRec = QStringLiteral("!99/99/9999;1;_");

}  // namespace

TFrmCtaRec::TFrmCtaRec(ui::Context& context, common::Sessao& sessao, report::Printing* impressao)
    : FormCadastro(context, sessao, QStringLiteral("FrmCtaRec"), sessao.Financeiro().TbCtaRec, u("Contas a Receber")),
      TbCtaRecMv(&sessao.DBConecDBVesk2), TbCtaRecOb(&sessao.DBConecDBVesk2), DtsCtaRecMv(&TbCtaRecMv),
      DtsCtaRecOb(&TbCtaRecOb), impressao_(impressao) {
    // Items and note are the title's: on its connection, inside its transaction, saved or undone with it.
    MontaDetalhesDocumento(sessao, DtsTabela, QStringLiteral("CodDoctoInt"), TbCtaRecMv, QStringLiteral("CtaRecMv"),
                           TbCtaRecOb, QStringLiteral("CtaRecOb"), [this] { TabelaEmEdicao(); });
}

TFrmCtaRec::~TFrmCtaRec() = default;

void TFrmCtaRec::MontaControles() {
    common::Sessao& s = sessao();
    BlocoFinanceiro& fin = s.Financeiro();
    if (!tabela().Active())
        tabela().Open();
    for (db::Table* t : {&fin.TbCtaBancoAux, &fin.TbFormPgto, &fin.TbArOcorre})
        if (!t->Active())
            t->Open();
    auto* layout = new QVBoxLayout(Painel());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grade = new QGridLayout;
    layout->addLayout(grade);
    ui::ControlBuilder b(grade, &DtsTabela);
    b.field("CodCli", "DBEdCodCli").label(u("Cliente")).width(8).readOnly();
    EdRazaoSocial = b.display("EdRazaoSocial", u("Razão social")).span(2);
    b.row();
    EdNroDocto = b.display("EdNroDocto", u("Nº do C.N.P.J"));
    EdFone = b.display("EdFone", u("Telefone"));
    ComboBStatus = b.combo("Status", "ComboBStatus", {u("Em carteira"), u("Cobrança bancária"), u("Em cartório")}, 0)
                       .label(u("Situação")).as<ui::DBComboBox>();
    b.row();
    DBEdCodDocto = b.field("CodDocto", "DBEdCodDocto").label(u("Número Título")).width(10).as<ui::DBEdit>();
    b.field("Parcela", "DBEdParcela").label(u("Parc.")).width(4);
    DBEdCodNF = b.field("CodNF", "DBEdCodNF").label(u("Nota Fiscal")).width(8).as<ui::DBEdit>();
    b.field("CodRecibo", "DBEdCodRecibo").label(u("Recibo")).width(8).readOnly();
    b.row();
    b.field("DtaEmissao", "DBEdDtaEmissao").label(u("Dt. Emissão")).mask(kMascaraDataCtaRec);
    auto* calendEmissao = b.button(u("Calend"), "BtnDtaEmissao").packed().as<QPushButton>();
    DBEdDtaVencimento = b.field("DtaVencimento", "DBEdDtaVencimento").label(u("Dt.Vencimento"))
                            .mask(kMascaraDataCtaRec).as<ui::DBEdit>();
    auto* calendVencimento = b.button(u("Calend"), "BtnDtaVencimento").packed().as<QPushButton>();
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
    DBEdVlrDesconto = b.field("VlrDesconto", "DBEdVlrDesconto").label(u("Valor Desconto")).as<ui::DBEdit>();
    DBEdVlrTxBanco = b.field("VlrTxBanco", "DBEdVlrTxBanco").label(u("Taxas Bancárias")).as<ui::DBEdit>();
    DBEdVlrJuros = b.field("VlrJuros", "DBEdVlrJuros").label(u("Juros Cobrado")).as<ui::DBEdit>();
    for (ui::DBEdit* e : {DBEdVlrIR, DBEdVlrDesconto, DBEdVlrTxBanco, DBEdVlrJuros}) {
        e->DecimalComma = true;
        e->SetShowDisplayText(true);
    }
    b.row();
    DBLookupCBContaBanco = b.lookup("CodCtaInt", "DBLookupCBContaBanco", new db::DataSource(&fin.TbCtaBancoAux, this),
                                    QStringLiteral("CodCtaInt"), QStringLiteral("DscContaBanco"))
                               .label(u("Conta Bancária")).span(2).as<ui::DBLookupComboBox>();
    DBEdCarteira = b.field("Carteira", "DBEdCarteira").label(u("Carteira")).width(4).as<ui::DBEdit>();
    b.row();
    ComboBBoletoImpressao = b.combo("BoletoImpressao", "ComboBBoletoImpressao", {u("Pelo banco"), u("Pela empresa")}, 0)
                                .label(u("Impressão boleto")).as<ui::DBComboBox>();
    DBEdNossoNumero = b.field("NossoNumero", "DBEdNossoNumero").label(u("Nosso número")).as<ui::DBEdit>();
    b.field("DtaRemessa", "DBEdDtaRemessa").label(u("Remessa")).readOnly();
    b.row();
    DBLookupCBOcorrencia = b.lookup("CodOcorrencia", "DBLookupCBOcorrencia", new db::DataSource(&fin.TbArOcorre, this),
                                    QStringLiteral("CodOcorrencia"), QStringLiteral("Descricao"))
                               .label(u("Ocorrência")).span(3).as<ui::DBLookupComboBox>();
    b.row();
    CentroCusto = std::make_unique<common::CampoBusca>(
        s, b, QStringLiteral("CodCentroCusto"), u("Centro de Custo"),
        common::NomesBusca{QStringLiteral("DBEdCodCentroCusto"), QStringLiteral("EdDscCentroCusto"),
                           QStringLiteral("BtnBuscaCentroCusto")},
        common::TabelaBusca{fin.TbCentCust, QStringLiteral("CodCentroCusto"), QStringLiteral("Descricao"),
                            u("Centro de Custo"), 19});
    b.row();
    Conta = std::make_unique<ContaTitulo>(s, b, &DtsTabela, QStringLiteral("0"), CentroCusto.get(),
                                          ui::EnterRule::Bounces);
    b.row();
    FormaPgto = std::make_unique<FormaPagamentoTitulo>(s, b, &DtsTabela, ui::EnterRule::Bounces);
    b.row();
    auto* historico = b.field("Historico", "DBEdHistorico").label(u("Histórico")).span(3).as<ui::DBEdit>();
    b.row();
    auto* instrucao = new ui::DBEdit(&DtsCtaRecOb, QStringLiteral("Instrucao4"), Painel());
    instrucao->setObjectName(QStringLiteral("DBEdInstrucao4"));
    b.add(instrucao, u("Instrução do boleto")).span(3);
    b.row();
    DBMemoObs = new ui::DBMemo(&DtsCtaRecOb, QStringLiteral("Obs"), Painel());
    DBMemoObs->setObjectName(QStringLiteral("DBMemoObs"));
    b.add(DBMemoObs, u("Observação - também aplicada na Nota Fiscal  (Livre)")).span(4);
    b.row();
    Itens = std::make_unique<common::FaixaDetalhe>(
        s, b, &DtsCtaRecMv,
        common::Detalhe{.nome = QStringLiteral("CtaRecMv"),
                        .colunas = {{QStringLiteral("DscExame"), u("Descrição"), 260},
                                    {QStringLiteral("Qtde"), u("Qtde"), 50},
                                    {QStringLiteral("VlrUnitario"), u("Valor Unitário"), 90},
                                    {QStringLiteral("VlrItem"), u("Valor Total"), 90}}},
        [this](common::ModoDetalhe modo) { BtnNoCtaRecMvClick(modo); });
    b.row();
    EdUsuario = b.display("EdUsuario", u("Usuário")).width(20);
    b.field("DtaCad", "DBEdDtaCad").label(u("Cadastro")).readOnly();
    b.row();
    ComboBTipoImpressao = b.add(new ui::ListComboBox(Painel()), u("O que deseja fazer")).as<QComboBox>();
    ComboBTipoImpressao->setObjectName(QStringLiteral("ComboBTipoImpressao"));
    ComboBTipoImpressao->addItems({u("Emitir nota fiscal"), u("Emitir boleto"), u("Emitir recibo")});
    BtnImpressao = b.button(u("&Nota Fiscal"), "BtnImpressao");
    BtnBaixar = b.button(u("&Baixar"), "BtnBaixar");

    for (ui::DBEdit* e : {DBEdVlrDesconto, DBEdVlrTxBanco, DBEdVlrJuros})
        on(e, &QLineEdit::editingFinished, [this] { Recalcula(); });
    // Enter runs the edit's exit (the recalculation, the code's check) and stays: it never confirms the title.
    ui::enterBounces({DBEdVlrDesconto, DBEdVlrTxBanco, DBEdVlrJuros, CentroCusto->DBEdCodigo, historico});
    // A click on a box recomputes with the same base as every other recalculation of the title: the boxes'
    // new states, interest left out.
    for (ui::DBCheckBox* caixa : {DBCheckBRetemContrib, DBCheckBRetemISS})
        on(caixa, &ui::DBCheckBox::clicked, [this] { Recalcula(); });
    on(ComboBRetemIR, &ui::DBComboBox::userChanged, &TFrmCtaRec::ComboBRetemIRChange);
    on(ComboBBoletoImpressao, &ui::DBComboBox::userChanged, &TFrmCtaRec::ComboBBoletoImpressaoChange);
    on(DBLookupCBContaBanco, &ui::DBLookupComboBox::userChanged, [this] { DBLookupCBContaBancoCloseUp(); });
    on(ComboBTipoImpressao, qOverload<int>(&QComboBox::currentIndexChanged), &TFrmCtaRec::ComboBTipoImpressaoChange);
    on(BtnImpressao, &QPushButton::clicked, &TFrmCtaRec::BtnImpressaoClick);
    on(BtnBaixar, &QPushButton::clicked, &TFrmCtaRec::BtnBaixarClick);
    on(calendEmissao, &QPushButton::clicked,
       [this] { PedeDataTabela(QStringLiteral("DtaEmissao"), u(" da Emissão")); });
    on(calendVencimento, &QPushButton::clicked,
       [this] { PedeDataTabela(QStringLiteral("DtaVencimento"), u(" do Vencimento")); });
}

void TFrmCtaRec::FormShow() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    ui::WaitCursor espera;
    if (t.State() == db::dsInsert)
        preparaNovo();
    FormCadastro::FormShow();
    EdUsuario->setText(common::NomeUsuarioCod(s, t[QStringLiteral("CodUsuario")].AsInteger()));
    if (EdRazaoSocial->text().isEmpty())
        mostraDevedor();
    DBLookupCBContaBancoCloseUp();
    ComboBBoletoImpressaoChange(ComboBBoletoImpressao->currentIndex());
    common::HabilitaDBEdit(DBEdVlrIR, t[QStringLiteral("RetemIR")].AsString() == QLatin1String("1"));
    AbreCatalogoItens(s);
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
    if (!common::GeraNroSeq(s, t, QStringLiteral("CodDoctoInt")))
        throw ui::Abort();
    const bool prestadora = s.TipoClienteDocto != 1;
    t[QStringLiteral("TipoCliente")].SetAsString(QString::number(s.TipoClienteDocto));
    t[QStringLiteral("TipoOrigem")].SetAsString(QStringLiteral("2"));
    t[QStringLiteral("BoletoImpressao")].SetAsString(QStringLiteral("0"));
    t[QStringLiteral("Status")].SetAsString(QStringLiteral("0"));
    // The debtor the register's search left current.
    const db::Table& devedor = prestadora ? s.TbPrestadoras : s.Compartilhada(QStringLiteral("TbClientes"));
    if (prestadora) {
        t[QStringLiteral("CodCli")].SetAsInteger(devedor[QStringLiteral("CodPrestadora")].AsInteger());
        t[QStringLiteral("CodCtaInt")].SetValue(devedor[QStringLiteral("CodCtaInt")].Value());
        for (const char* f : {"RetemContrib", "RetemISS", "RetemIR"})
            t[QString::fromLatin1(f)].SetAsString(QStringLiteral("1"));
    } else {
        t[QStringLiteral("CodCli")].SetAsInteger(devedor[QStringLiteral("CodCli")].AsInteger());
        for (const char* f : {"CodCtaInt", "RetemContrib", "RetemISS", "RetemIR", "BoletoImpressao"})
            t[QString::fromLatin1(f)].SetValue(devedor[QString::fromLatin1(f)].Value());
        tipoEmpresa_ = devedor[QStringLiteral("TipoEmpresa")].AsInteger();
    }
    MostraDevedor(devedor, EdRazaoSocial, EdNroDocto, EdFone);
    for (const char* f : {"VlrTotal", "VlrContrib", "VlrISS", "VlrIR", "VlrDesconto", "VlrJuros", "VlrTxBanco"})
        t[QString::fromLatin1(f)].SetAsCurrency(db::Currency(0));
    t[QStringLiteral("DtaEmissao")].SetAsDate(s.Relogio().today());
    t[QStringLiteral("DtaCad")].SetAsDate(s.Relogio().today());
    t[QStringLiteral("CodUsuario")].SetAsInteger(s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
    db::Table& contas = s.Financeiro().TbCtaBancoAux;
    if (!t[QStringLiteral("CodCtaInt")].IsNull() &&
        contas.Locate(QStringLiteral("CodCtaInt"), {t[QStringLiteral("CodCtaInt")].AsInteger()})) {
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
    if (tabela()[QStringLiteral("TipoCliente")].AsString() == QLatin1String("1"))
        tipoEmpresa_ = (*devedor)[QStringLiteral("TipoEmpresa")].AsInteger();
}

void TFrmCtaRec::Recalcula() {
    emit DtsTabela.updateData();
    CalculaRetencoes(sessao(), tabela());
}

void TFrmCtaRec::ComboBRetemIRChange(int indice) {
    if (indice == 0)
        Recalcula();
    common::HabilitaDBEdit(DBEdVlrIR, indice == 1);
}

void TFrmCtaRec::ComboBBoletoImpressaoChange(int indice) {
    // Printed by the provider, the number comes from the account when the slip is printed.
    common::HabilitaDBEdit(DBEdNossoNumero, indice != 1);
}

void TFrmCtaRec::DBLookupCBContaBancoCloseUp() {
    BlocoFinanceiro& fin = sessao().Financeiro();
    const db::Table& t = tabela();
    if (t[QStringLiteral("CodCtaInt")].IsNull() ||
        !fin.TbCtaBancoAux.Locate(QStringLiteral("CodCtaInt"), {t[QStringLiteral("CodCtaInt")].AsInteger()}))
        return;
    const QString banco = fin.TbCtaBancoAux[QStringLiteral("BancoCodigo")].AsString();
    fin.TbArOcorre.SetRange({banco}, {banco});
    DBLookupCBOcorrencia->SetListSource(new db::DataSource(&fin.TbArOcorre, this), QStringLiteral("CodOcorrencia"),
                                        QStringLiteral("Descricao"));
}

void TFrmCtaRec::ComboBTipoImpressaoChange(int indice) {
    static const char* const kBotoes[] = {"&Nota Fiscal", "&Boleto Bancário", "&Emitir Recibo"};
    if (indice >= 0 && indice < 3)
        BtnImpressao->setText(u(kBotoes[indice]));
}

void TFrmCtaRec::BtnNoCtaRecMvClick(common::ModoDetalhe modo) {
    ItemDocumentoClick(sessao(), context(), tabela(), TbCtaRecMv, modo, u("Itens da cobrança"), tipoEmpresa_,
                       [this] { TabelaEmEdicao(); });
}

void TFrmCtaRec::VerificaGravacao() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    common::ValidaCampoObrig(s, DBEdCodDocto, u("do Número do Título."));
    common::ValidaCampoObrig(s, DBEdDtaVencimento, u("da Data de Vencimento."));
    if (t[QStringLiteral("CodCtaInt")].IsNull()) {
        DBLookupCBContaBanco->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Conta Bancária."));
    }
    if (TbCtaRecMv.IsEmpty() || t[QStringLiteral("VlrTotal")].AsCurrency() <= db::Currency(0)) {
        Itens->Grade->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento dos Itens da Cobrança."));
    }
    FormaPgto->Confere();
    if (pendenteCtaRec(TbCtaRecOb)) {
        emit DtsCtaRecOb.updateData();
        TbCtaRecOb.Post();
    }
}

const db::DataSet* TFrmCtaRec::Pendente() {
    if (const db::DataSet* titulo = FormCadastro::Pendente())
        return titulo;
    for (const db::DataSet* d : {&TbCtaRecMv, &TbCtaRecOb})
        if (pendenteCtaRec(*d))
            return d;
    return nullptr;
}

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
    db::Table& mov = s.Financeiro().TbCtaMov;
    gravaPendente();
    ui::WaitCursor espera;
    const bool travado = titulo.Tag == 1;
    if (travado)
        titulo.Tag = 2;
    // The movement, the note's and items' deletes and the title's delete are one unit, committed once at its
    // end: a failure leaves the title open, never in both families.
    UnidadeTitulo unidade(s, titulo, [&titulo, travado] { titulo.Tag = travado ? 1 : titulo.Tag; });
    unidade.Acompanha({&mov, &TbCtaRecOb, &TbCtaRecMv});
    auto dialogo = ui::Form::create<TFrmBxDocto>(context(), s);
    dialogo->Tag = 0;
    if (dialogo->ShowModal() != mrOk) {
        unidade.Desfaz();
        return;
    }
    const int codigo = titulo[QStringLiteral("CodDoctoInt")].AsInteger();
    unidade.Executa([&] {
        mov.Post();
        TbCtaRecOb.Refresh();
        if (!TbCtaRecOb.IsEmpty())
            TbCtaRecOb.Delete();
        common::ExecutaSQL(s, QStringLiteral("delete from CtaRecMv where CodDoctoInt = :COD"), titulo,
                           {{QStringLiteral("COD"), codigo}});
        titulo.Delete();
    });
    mov.Close();
    SetModalResult(mrOk);
}

void TFrmCtaRec::BtnImpressaoClick() {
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
    for (db::Table* d : {&TbCtaRecMv, &TbCtaRecOb}) {
        try {
            if (pendenteCtaRec(*d))
                d->Cancel();
        } catch (...) {
            os::logSwallowed("cancelling a receivable's item or note as its form closed");
        }
    }
    FormCadastro::FormClose();
    TbCtaRecMv.Close();
    TbCtaRecOb.Close();
    if (Conta)
        Conta->Fecha();
    try {
        sessao().Financeiro().TbArOcorre.CancelRange();
    } catch (...) {
        os::logSwallowed("clearing the occurrences' range as the receivable form closed");
    }
    tabela().Tag = 0;
}

}  // namespace finance
