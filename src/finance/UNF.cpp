#include "finance/UNF.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/BuscaCampos.h"
#include "common/EngineHelpers.h"
#include "common/FaixaDetalhe.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/DevedorDocumento.h"
#include "finance/ItensDocumento.h"
#include "finance/RetencoesTitulo.h"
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
#include "platform/ui/EnterMovesOn.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

namespace {

using common::u;

bool pendenteNF(const db::DataSet& ds) {
    return ds.Active() && (ds.State() == db::dsInsert || ds.State() == db::dsEdit);
}

const QString kMascaraDataNF = QStringLiteral("!99/99/9999;1;_");

}  // namespace

TFrmNF::TFrmNF(ui::Context& context, common::Sessao& sessao, report::Printing* impressao)
    : FormCadastro(context, sessao, QStringLiteral("FrmNF"), sessao.Financeiro().TbNF, u("Nota Fiscal")),
      TbNFIt(&sessao.DBConecDBVesk), TbNFObs(&sessao.DBConecDBVesk), DtsNFIt(&TbNFIt), DtsNFObs(&TbNFObs),
      impressao_(impressao) {
    // Items and note are the invoice's: on its connection, inside its transaction.
    MontaDetalhesDocumento(sessao, DtsTabela, QStringLiteral("CodNFInt"), TbNFIt, QStringLiteral("NFIt"), TbNFObs,
                           QStringLiteral("NFObs"), [this] { TabelaEmEdicao(); });
}

TFrmNF::~TFrmNF() = default;

void TFrmNF::MontaControles() {
    if (!tabela().Active())
        tabela().Open();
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
    ComboBStatus = b.combo("Status", "ComboBStatus", {u("Normal"), u("Cancelada")}, 0).label(u("Situação"))
                       .as<ui::DBComboBox>();
    ComboBStatus->setEnabled(false);
    b.row();
    b.field("CodNF", "DBEdCodNF").label(u("Nota Fiscal")).width(8).readOnly();
    b.field("CodRecibo", "DBEdCodRecibo").label(u("Nº Recibo")).width(8).readOnly();
    b.row();
    DBEdDtaEmissao = b.field("DtaEmissao", "DBEdDtaEmissao").label(u("Emissão")).mask(kMascaraDataNF).as<ui::DBEdit>();
    auto* calendEmissao = b.button(u("Calend"), "BtnDtaEmissao").packed().as<QPushButton>();
    DBEdDtaVencimento = b.field("DtaVencimento", "DBEdDtaVencimento").label(u("Vencimento")).mask(kMascaraDataNF)
                            .as<ui::DBEdit>();
    auto* calendVencimento = b.button(u("Calend"), "BtnDtaVencimento").packed().as<QPushButton>();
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
    for (ui::DBEdit* e : {DBEdVlrIR, desconto, taxa}) {
        e->DecimalComma = true;
        e->SetShowDisplayText(true);
    }
    b.row();
    DBMemoNFObs = new ui::DBMemo(&DtsNFObs, QStringLiteral("Obs"), Painel());
    DBMemoNFObs->setObjectName(QStringLiteral("DBMemoNFObs"));
    b.add(DBMemoNFObs, u("Observação")).span(4);
    b.row();
    Itens = std::make_unique<common::FaixaDetalhe>(
        sessao(), b, &DtsNFIt,
        common::Detalhe{.nome = QStringLiteral("NFIt"),
                        .colunas = {{QStringLiteral("DscExame"), u("Descrição"), 260},
                                    {QStringLiteral("Qtde"), u("Qtde"), 50},
                                    {QStringLiteral("VlrUnitario"), u("Valor Unitário"), 90},
                                    {QStringLiteral("VlrItem"), u("Valor Total"), 90}}},
        [this](common::ModoDetalhe modo) { BtnNoNFItClick(modo); });
    b.row();
    EdUsuario = b.display("EdUsuario", u("Usuário")).width(20);
    b.field("DtaCad", "DBEdDtaCad").label(u("Cadastro")).readOnly();
    b.row();
    ComboBTipoImpressao = b.add(new ui::ListComboBox(Painel()), u("O que deseja fazer")).as<QComboBox>();
    ComboBTipoImpressao->setObjectName(QStringLiteral("ComboBTipoImpressao"));
    ComboBTipoImpressao->addItems(
        {u("Emitir nota fiscal"), u("Emitir boleto"), u("Emitir recibo"), u("Cancelar nota fiscal")});
    BtnImpressao = b.button(u("&Nota Fiscal"), "BtnImpressao");

    for (ui::DBEdit* e : {desconto, taxa})
        on(e, &QLineEdit::editingFinished, [this] { Recalcula(); });
    // Enter recalculates and stays: it never confirms the invoice.
    ui::enterBounces({desconto, taxa});
    for (ui::DBCheckBox* caixa : {DBCheckBRetemContrib, DBCheckBRetemISS})
        on(caixa, &ui::DBCheckBox::clicked, [this] { Recalcula(); });
    on(ComboBRetemIR, &ui::DBComboBox::userChanged, [this](int indice) {
        if (indice == 0)
            Recalcula();
        common::HabilitaDBEdit(DBEdVlrIR, indice == 1);
    });
    on(ComboBTipoImpressao, qOverload<int>(&QComboBox::currentIndexChanged), &TFrmNF::ComboBTipoImpressaoChange);
    on(BtnImpressao, &QPushButton::clicked, &TFrmNF::BtnImpressaoClick);
    on(calendEmissao, &QPushButton::clicked,
       [this] { PedeDataTabela(QStringLiteral("DtaEmissao"), u(" da Emissão")); });
    on(calendVencimento, &QPushButton::clicked,
       [this] { PedeDataTabela(QStringLiteral("DtaVencimento"), u(" do Vencimento")); });
}

void TFrmNF::FormShow() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    ui::WaitCursor espera;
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
    ComboBTipoImpressaoChange(0);
    // A new invoice can only be issued or abandoned; a cancelled one offers nothing.
    const bool normal = t[QStringLiteral("Status")].AsString() == QLatin1String("0");
    ComboBTipoImpressao->setEnabled(!nova && normal);
    BtnImpressao->setEnabled(nova || normal);
    BtnOk->setEnabled(!nova);
    EdUsuario->setText(common::NomeUsuarioCod(s, t[QStringLiteral("CodUsuario")].AsInteger()));
    if (EdRazaoSocial->text().isEmpty())
        mostraDevedor();
    common::HabilitaDBEdit(DBEdVlrIR, t[QStringLiteral("RetemIR")].AsString() == QLatin1String("1"));
    AbreCatalogoItens(s);
    TbNFIt.Open();
    TbNFObs.Open();
    Itens->AtualizaBotoes();
}

void TFrmNF::preparaNova() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    if (!common::GeraNroSeq(s, t, QStringLiteral("CodNFInt")))
        throw ui::Abort();
    // Only a preview: the number is drawn when the invoice is issued.
    t[QStringLiteral("CodNF")].SetAsInteger(common::NroSeqAtual(s, QStringLiteral("CodNF"), false));
    const bool prestadora = s.TipoClienteDocto != 1;
    t[QStringLiteral("TipoCliente")].SetAsString(QString::number(s.TipoClienteDocto));
    t[QStringLiteral("TipoOrigem")].SetAsString(QStringLiteral("3"));
    t[QStringLiteral("Status")].SetAsString(QStringLiteral("0"));
    const db::Table& devedor = prestadora ? s.TbPrestadoras : s.Compartilhada(QStringLiteral("TbClientes"));
    t[QStringLiteral("CodCli")].SetAsInteger(
        devedor[prestadora ? QStringLiteral("CodPrestadora") : QStringLiteral("CodCli")].AsInteger());
    for (const char* f : {"RetemContrib", "RetemISS", "RetemIR"})
        t[QString::fromLatin1(f)].SetAsString(prestadora ? QStringLiteral("1")
                                                         : devedor[QString::fromLatin1(f)].AsString());
    if (!prestadora)
        tipoEmpresa_ = devedor[QStringLiteral("TipoEmpresa")].AsInteger();
    contaDevedor_ = devedor[QStringLiteral("CodCtaInt")].AsInteger();
    MostraDevedor(devedor, EdRazaoSocial, EdNroDocto, EdFone);
    for (const char* f : {"VlrTotal", "VlrContrib", "VlrISS", "VlrIR", "VlrDesconto", "VlrTxBanco"})
        t[QString::fromLatin1(f)].SetAsCurrency(db::Currency(0));
    t[QStringLiteral("DtaEmissao")].SetAsDate(s.Relogio().today());
    t[QStringLiteral("DtaCad")].SetAsDate(s.Relogio().today());
    t[QStringLiteral("CodUsuario")].SetAsInteger(s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
    db::Table& contas = s.Financeiro().TbCtaBancoAux;
    if (!contas.Active())
        contas.Open();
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

void TFrmNF::mostraDevedor() {
    const db::Table* devedor = LocalizaDevedor(sessao(), tabela());
    if (!devedor)
        return;
    MostraDevedor(*devedor, EdRazaoSocial, EdNroDocto, EdFone);
    contaDevedor_ = (*devedor)[QStringLiteral("CodCtaInt")].AsInteger();
    if (tabela()[QStringLiteral("TipoCliente")].AsString() == QLatin1String("1"))
        tipoEmpresa_ = (*devedor)[QStringLiteral("TipoEmpresa")].AsInteger();
}

void TFrmNF::Recalcula() {
    emit DtsTabela.updateData();
    CalculaRetencoes(sessao(), tabela());
}

void TFrmNF::ComboBTipoImpressaoChange(int indice) {
    static const char* const kBotoesNF[] = {"&Nota Fiscal", "&Boleto Bancário", "&Emitir Recibo", "&Cancelar Nota"};
    if (indice >= 0 && indice < 4)
        BtnImpressao->setText(u(kBotoesNF[indice]));
}

void TFrmNF::BtnNoNFItClick(common::ModoDetalhe modo) {
    ItemDocumentoClick(sessao(), context(), tabela(), TbNFIt, modo, u("Itens do Documento"), tipoEmpresa_,
                       [this] { TabelaEmEdicao(); });
}

void TFrmNF::VerificaGravacao() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    common::ValidaCampoObrig(s, DBEdDtaVencimento, u("da Data de Vencimento."));
    common::ValidaCampoObrig(s, DBEdDtaEmissao, u("da Data de Emissão."));
    if (TbNFIt.IsEmpty() || t[QStringLiteral("VlrTotal")].AsCurrency() <= db::Currency(0)) {
        Itens->Grade->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento dos Itens da Nota."));
    }
    gravaNota();
}

void TFrmNF::gravaNota() {
    if (!pendenteNF(TbNFObs))
        return;
    emit DtsNFObs.updateData();
    // An invoice never keeps an empty note.
    if (!TbNFObs[QStringLiteral("Obs")].AsString().trimmed().isEmpty())
        TbNFObs.Post();
    else if (TbNFObs.State() == db::dsInsert)
        TbNFObs.Cancel();
    else
        TbNFObs.Delete();
}

const db::DataSet* TFrmNF::Pendente() {
    if (const db::DataSet* nota = FormCadastro::Pendente())
        return nota;
    for (const db::DataSet* d : {&TbNFIt, &TbNFObs})
        if (pendenteNF(*d))
            return d;
    return nullptr;
}

void TFrmNF::BtnImpressaoClick() {
    db::Table& t = tabela();
    if (Pendente()) {
        emit DtsTabela.updateData();
        VerificaGravacao();
    } else if (t.State() == db::dsBrowse) {
        t.Refresh();
    }
    switch (ComboBTipoImpressao->currentIndex()) {
    case 0:
        emite();
        break;
    case 1:
        emiteBoleto();
        break;
    case 2:
        emiteRecibo();
        break;
    case 3:
        cancela();
        break;
    default:
        break;
    }
}

void TFrmNF::FormClose() {
    for (db::Table* d : {&TbNFIt, &TbNFObs}) {
        try {
            if (pendenteNF(*d))
                d->Cancel();
        } catch (...) {
            os::logSwallowed("cancelling an invoice's item or note as its form closed");
        }
    }
    FormCadastro::FormClose();
    TbNFIt.Close();
    TbNFObs.Close();
    tabela().Tag = 0;
}

}  // namespace finance
