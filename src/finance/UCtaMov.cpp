#include "finance/ItensDocumento.h"
#include "finance/UCtaMov.h"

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
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "finance/ContaTitulo.h"
#include "finance/FormaPagamentoTitulo.h"
#include "finance/RetencoesTitulo.h"
#include "finance/UCtaMv.h"
#include "finance/UnidadeTitulo.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/Retencoes.h"
#include "finance/regras/Transferencias.h"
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

bool pendenteCtaMov(const db::DataSet& ds) {
    return ds.Active() && (ds.State() == db::dsInsert || ds.State() == db::dsEdit);
}

const QString kMascaraData = QStringLiteral("!99/99/9999;1;_");

}  // namespace

TFrmCtaMov::TFrmCtaMov(ui::Context& context, common::Sessao& sessao)
    : FormCadastro(context, sessao, QStringLiteral("FrmCtaMov"), sessao.Financeiro().TbCtaMov,
                   u("Movimento Financeiro - Conta Recebida")),
      TbCtaMovMv(&sessao.DBConecDBVesk2), TbCtaMovOb(&sessao.DBConecDBVesk2), DtsCtaMovMv(&TbCtaMovMv),
      DtsCtaMovOb(&TbCtaMovOb), QryOcorrencia(&sessao.DBConecDBVesk2), DtsOcorrencia(&QryOcorrencia) {
    // The bank's own occurrence codes only: the list follows the movement's account.
    QryOcorrencia.Name = QStringLiteral("QryOcorrencia");
    QryOcorrencia.SQL << QStringLiteral(
        "select CodOcorrencia, Descricao from AROCORRE where CodBanco = :CODBANCO order by Descricao");
    for (auto [tabela, nome] : {std::pair{&TbCtaMovMv, "CtaMovMv"}, std::pair{&TbCtaMovOb, "CtaMovOb"}}) {
        tabela->Name = QStringLiteral("Tb") + QString::fromLatin1(nome);
        tabela->SetTableName(QString::fromLatin1(nome));
        tabela->SetMasterSource(&DtsTabela);
        tabela->SetMasterFields(QStringLiteral("CodDoctoInt"));
        tabela->BeforeInsert = tabela->BeforeEdit = tabela->BeforeDelete = [this](db::DataSet&) {
            TabelaEmEdicao();
        };
        tabela->AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    }
    TbCtaMovMv.AddLookupField(QStringLiteral("DscExame"), db::FieldType::Text, 60, sessao.Compartilhada(QStringLiteral("TbExames")),
                              QStringLiteral("CodExame"), QStringLiteral("CodExame"), QStringLiteral("Descricao"));
    TbCtaMovMv.AddCalcField(QStringLiteral("VlrItem"), db::FieldType::Money, 2);
    TbCtaMovMv.OnCalcFields = [](db::DataSet& ds) {
        ds[QStringLiteral("VlrItem")].SetAsCurrency(ValorDoItem(ds[QStringLiteral("Qtde")].AsInteger(),
                                                                ds[QStringLiteral("VlrUnitario")].AsCurrency(),
                                                                ds[QStringLiteral("Calcula")].AsString()));
    };
}

TFrmCtaMov::~TFrmCtaMov() = default;

void TFrmCtaMov::MontaControles() {
    common::Sessao& s = sessao();
    BlocoFinanceiro& fin = s.Financeiro();
    // The controls are laid over the fields of the register's table.
    if (!tabela().Active())
        tabela().Open();
    if (!fin.TbCtaBancoAux.Active())
        fin.TbCtaBancoAux.Open();
    auto* layout = new QVBoxLayout(Painel());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grade = new QGridLayout;
    layout->addLayout(grade);
    ui::ControlBuilder b(grade, &DtsTabela);
    b.field("CodCliFor", "DBEdCodCliFor").label(u("Cliente")).width(8).readOnly();
    EdRazaoSocial = b.display("EdRazaoSocial", u("Razão social")).span(2);
    b.row();
    EdNroDocto = b.display("EdNroDocto", u("Nº do C.N.P.J"));
    EdFone = b.display("EdFone", u("Telefone"));
    b.row();
    DBEdCodDocto = b.field("CodDocto", "DBEdCodDocto").label(u("Número Título")).width(10).as<ui::DBEdit>();
    b.field("Parcela", "DBEdParcela").label(u("Parc.")).width(4);
    b.field("CodNF", "DBEdCodNF").label(u("Nota Fiscal")).width(8);
    b.row();
    b.field("DtaEmissao", "DBEdDtaEmissao").label(u("Dt. Emissão")).mask(kMascaraData);
    auto* calendEmissao = b.button(u("Calend"), "BtnDtaEmissao").packed().as<QPushButton>();
    DBEdDtaVencimento = b.field("DtaVencimento", "DBEdDtaVencimento").label(u("Dt.Vencimento")).mask(kMascaraData)
                            .as<ui::DBEdit>();
    auto* calendVencimento = b.button(u("Calend"), "BtnDtaVencimento").packed().as<QPushButton>();
    DBEdDtaEfetiva = b.field("DtaEfetiva", "DBEdDtaEfetiva").label(u("Dt.Recebimento")).mask(kMascaraData)
                         .as<ui::DBEdit>();
    auto* calendEfetiva = b.button(u("Calend"), "BtnDtaEfetiva").packed().as<QPushButton>();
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
    QList<ui::DBEdit*> valores{efetivo};
    for (const auto& [campo, nome, rotulo] : {std::tuple{"VlrDesconto", "DBEdVlrDesconto", "Valor Desconto"},
                                              std::tuple{"VlrTxBanco", "DBEdVlrTxBanco", "Taxas Bancárias"},
                                              std::tuple{"VlrJuros", "DBEdVlrJuros", "Juros Cobrado"}}) {
        auto* e = b.field(campo, nome).label(u(rotulo)).as<ui::DBEdit>();
        valores << e;
        ui::enterMovesOn({e});
        on(e, &QLineEdit::editingFinished, [this] {
            emit DtsTabela.updateData();
            CalculaRetencoes(sessao(), tabela());
        });
    }
    for (ui::DBEdit* e : valores) {
        e->DecimalComma = true;
        e->SetShowDisplayText(true);
    }
    b.row();
    DBLookupCBContaBanco = b.lookup("CodCtaInt", "DBLookupCBContaBanco", new db::DataSource(&fin.TbCtaBancoAux, this),
                                    QStringLiteral("CodCtaInt"), QStringLiteral("DscContaBanco"))
                               .label(u("Conta Bancária")).span(2).as<ui::DBLookupComboBox>();
    b.field("Carteira", "DBEdCarteira").label(u("Carteira")).width(4);
    b.row();
    b.combo("BoletoImpressao", "ComboBBoletoImpressao", {u("Pelo banco"), u("Pela empresa")}, 0)
        .label(u("Impressão boleto"));
    b.field("DtaRemessa", "DBEdDtaRemessa").label(u("Remessa")).mask(kMascaraData);
    b.field("NossoNumero", "DBEdNossoNumero").label(u("Nosso número"));
    b.row();
    DBLookupCBOcorrencia = b.lookup("CodOcorrencia", "DBLookupCBOcorrencia", &DtsOcorrencia,
                                    QStringLiteral("CodOcorrencia"), QStringLiteral("Descricao"))
                               .label(u("Ocorrência bancária")).span(3).as<ui::DBLookupComboBox>();
    b.row();
    CentroCusto = std::make_unique<common::CampoBusca>(
        s, b, QStringLiteral("CodCentroCusto"), u("Centro de Custo"),
        common::NomesBusca{QStringLiteral("DBEdCodCentroCusto"), QStringLiteral("EdDscCentroCusto"),
                           QStringLiteral("BtnBuscaCentroCusto")},
        common::TabelaBusca{fin.TbCentCust, QStringLiteral("CodCentroCusto"), QStringLiteral("Descricao"),
                            u("Centro de Custo"), 19});
    ui::enterMovesOn({CentroCusto->DBEdCodigo});
    b.row();
    Conta = std::make_unique<ContaTitulo>(s, b, &DtsTabela, QStringLiteral("0"), CentroCusto.get());
    b.row();
    FormaPgto = std::make_unique<FormaPagamentoTitulo>(s, b, &DtsTabela);
    b.row();
    b.field("Historico", "DBEdHistorico").label(u("Histórico")).span(3);
    b.row();
    // The note's controls are bound to its table, opened as the form shows.
    auto* instrucao = new ui::DBEdit(&DtsCtaMovOb, QStringLiteral("Instrucao4"), Painel());
    instrucao->setObjectName(QStringLiteral("DBEdInstrucao4"));
    b.add(instrucao, u("Instrução do boleto")).span(3);
    b.row();
    DBMemoObs = new ui::DBMemo(&DtsCtaMovOb, QStringLiteral("Obs"), Painel());
    DBMemoObs->setObjectName(QStringLiteral("DBMemoObs"));
    b.add(DBMemoObs, u("Observação - também aplicada na Nota Fiscal  (Livre)")).span(4);
    b.row();
    Itens = std::make_unique<common::FaixaDetalhe>(
        s, b, &DtsCtaMovMv,
        common::Detalhe{.nome = QStringLiteral("CtaMovMv"),
                        .colunas = {{QStringLiteral("DscExame"), u("Descrição"), 260},
                                    {QStringLiteral("Qtde"), u("Qtde"), 50},
                                    {QStringLiteral("VlrUnitario"), u("Valor Unitário"), 90},
                                    {QStringLiteral("VlrItem"), u("Valor Total"), 90}}},
        [this](common::ModoDetalhe modo) { BtnNoCtaMovMvClick(modo); });
    b.row();
    EdUsuario = b.display("EdUsuario", u("Usuário")).width(20);
    b.field("DtaCad", "DBEdDtaCad").label(u("Cadastro")).readOnly();
    BtnBaixar = b.button(u("&Estornar"), "BtnBaixar");

    for (ui::DBCheckBox* caixa : {contrib, iss})
        on(caixa, &ui::DBCheckBox::clicked, [this] { CalculaRetencoes(sessao(), tabela()); });
    on(BtnBaixar, &QPushButton::clicked, &TFrmCtaMov::BtnBaixarClick);
    on(DBLookupCBContaBanco, &ui::DBLookupComboBox::userChanged, &TFrmCtaMov::ContaBancoCloseUp);
    on(ComboBRetemIR, &ui::DBComboBox::userChanged, &TFrmCtaMov::ComboBRetemIRChange);
    on(calendEmissao, &QPushButton::clicked,
       [this] { PedeDataTabela(QStringLiteral("DtaEmissao"), u(" da Emissão")); });
    on(calendVencimento, &QPushButton::clicked,
       [this] { PedeDataTabela(QStringLiteral("DtaVencimento"), u(" do Vencimento")); });
    on(calendEfetiva, &QPushButton::clicked,
       [this] { PedeDataTabela(QStringLiteral("DtaEfetiva"), u(" do Recebimento")); });
}

void TFrmCtaMov::FormShow() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    ui::WaitCursor espera;
    if (t.State() == db::dsInsert) {
        if (!common::GeraNroSeq(s, t, QStringLiteral("CodDoctoInt")))
            throw ui::Abort();
        const bool prestadora = s.TipoClienteDocto != 1;
        t[QStringLiteral("TipoCliente")].SetAsString(QString::number(s.TipoClienteDocto));
        t[QStringLiteral("TipoOrigem")].SetAsString(QStringLiteral("3"));
        t[QStringLiteral("BoletoImpressao")].SetAsString(QStringLiteral("0"));
        t[QStringLiteral("Status")].SetAsString(QStringLiteral("0"));
        // The debtor the pre-step's search left current.
        if (prestadora) {
            db::Table& p = s.TbPrestadoras;
            t[QStringLiteral("CodCliFor")].SetAsInteger(p[QStringLiteral("CodPrestadora")].AsInteger());
            t[QStringLiteral("CodCtaInt")].SetValue(p[QStringLiteral("CodCtaInt")].Value());
            for (const char* f : {"RetemContrib", "RetemISS", "RetemIR"})
                t[QString::fromLatin1(f)].SetAsString(QStringLiteral("1"));
        } else {
            db::Table& c = s.Compartilhada(QStringLiteral("TbClientes"));
            t[QStringLiteral("CodCliFor")].SetAsInteger(c[QStringLiteral("CodCli")].AsInteger());
            for (const char* f : {"CodCtaInt", "RetemContrib", "RetemISS", "RetemIR", "BoletoImpressao"})
                t[QString::fromLatin1(f)].SetValue(c[QString::fromLatin1(f)].Value());
        }
        for (const char* f : {"VlrTotal", "VlrContrib", "VlrISS", "VlrIR", "VlrDesconto", "VlrJuros", "VlrTxBanco",
                              "VlrEfetivo"})
            t[QString::fromLatin1(f)].SetAsCurrency(db::Currency(0));
        t[QStringLiteral("DtaEmissao")].SetAsDate(s.Relogio().today());
        t[QStringLiteral("DtaCad")].SetAsDate(s.Relogio().today());
        t[QStringLiteral("CodUsuario")].SetAsInteger(s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
        db::Table& contas = s.Financeiro().TbCtaBancoAux;
        if (!t[QStringLiteral("CodCtaInt")].IsNull() &&
            contas.Locate(QStringLiteral("CodCtaInt"), {t[QStringLiteral("CodCtaInt")].AsInteger()}) &&
            !contas[QStringLiteral("Carteira")].AsString().trimmed().isEmpty())
            t[QStringLiteral("Carteira")].SetAsString(contas[QStringLiteral("Carteira")].AsString());
    }
    FormCadastro::FormShow();
    EdUsuario->setText(common::NomeUsuarioCod(s, t[QStringLiteral("CodUsuario")].AsInteger()));
    mostraContraparte();
    AbreCatalogoItens(s);
    TbCtaMovMv.Open();
    TbCtaMovOb.Open();
    Itens->AtualizaBotoes();
    // A settled receivable is only looked at and reversed; the mark goes when the form closes.
    const bool manual = t[QStringLiteral("TipoOrigem")].AsString() == QLatin1String("3");
    if (!manual)
        t.Tag = 1;
    BtnBaixar->setEnabled(!manual);
    ContaBancoCloseUp();
    HabilitaIR();
    Conta->Abre();
    CentroCusto->Mostra();
}

void TFrmCtaMov::ContaBancoCloseUp() {
    const db::Table& t = tabela();
    db::Table& contas = sessao().Financeiro().TbCtaBancoAux;
    QString banco;
    if (!t[QStringLiteral("CodCtaInt")].IsNull() &&
        contas.Locate(QStringLiteral("CodCtaInt"), {t[QStringLiteral("CodCtaInt")].AsInteger()}))
        banco = contas[QStringLiteral("BancoCodigo")].AsString();
    if (QryOcorrencia.Active() && QryOcorrencia.ParamByName(QStringLiteral("CODBANCO")).AsString() == banco)
        return;
    QryOcorrencia.Close();
    QryOcorrencia.ParamByName(QStringLiteral("CODBANCO")).SetAsString(banco);
    QryOcorrencia.Open();
}

void TFrmCtaMov::ComboBRetemIRChange() {
    HabilitaIR();
    if (tabela()[QStringLiteral("RetemIR")].AsString() == QLatin1String("0"))
        CalculaRetencoes(sessao(), tabela());
}

void TFrmCtaMov::HabilitaIR() {
    const bool manual = tabela()[QStringLiteral("RetemIR")].AsString() == QLatin1String("1");
    common::HabilitaDBEdit(DBEdVlrIR, manual);
    // The edit's own mark: the plain one lasts only until the field is shown again.
    DBEdVlrIR->SetReadOnly(!manual);
}

void TFrmCtaMov::mostraContraparte() {
    common::Sessao& s = sessao();
    const db::Table& t = tabela();
    const int codigo = t[QStringLiteral("CodCliFor")].AsInteger();
    const bool prestadora = t[QStringLiteral("TipoCliente")].AsString() != QLatin1String("1");
    db::Table& tabelaContraparte =
        prestadora ? s.TbPrestadoras : s.Compartilhada(QStringLiteral("TbClientes"));
    if (!tabelaContraparte.Active())
        tabelaContraparte.Open();
    if (!tabelaContraparte.Locate(prestadora ? QStringLiteral("CodPrestadora") : QStringLiteral("CodCli"), {codigo}))
        return;
    EdRazaoSocial->setText(tabelaContraparte[QStringLiteral("Nome")].AsString());
    EdNroDocto->setText(tabelaContraparte[QStringLiteral("NroDocto")].DisplayText());
    EdFone->setText(tabelaContraparte[QStringLiteral("Fone")].DisplayText());
    if (!prestadora)
        tipoEmpresa_ = tabelaContraparte[QStringLiteral("TipoEmpresa")].AsInteger();
}

void TFrmCtaMov::BtnNoCtaMovMvClick(common::ModoDetalhe modo) {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    if (modo == common::ModoDetalhe::Excluir) {
        TabelaEmEdicao();
        const db::Currency item = TbCtaMovMv[QStringLiteral("VlrItem")].AsCurrency();
        // Lowered once the row is gone: a delete the engine refuses leaves the total as it was.
        TbCtaMovMv.Delete();
        t[QStringLiteral("VlrTotal")].SetAsCurrency(t[QStringLiteral("VlrTotal")].AsCurrency() - item);
        CalculaRetencoes(s, t);
        return;
    }
    if (modo == common::ModoDetalhe::Novo) {
        db::Table& exames = s.Compartilhada(QStringLiteral("TbExames"));
        exames.SetFiltered(false);
        if (common::PesquisaTabela(s, exames, 0, u("Itens do Documento"), QStringLiteral("CodExame"),
                                   QStringLiteral("Descricao")) != 1)
            throw ui::Abort();
        const int exame = exames[QStringLiteral("CodExame")].AsInteger();
        if (!TbCtaMovMv.Locate(QStringLiteral("CodExame"), {exame})) {
            TbCtaMovMv.Append();
            TbCtaMovMv[QStringLiteral("CodExame")].SetAsInteger(exame);
            TbCtaMovMv[QStringLiteral("CodCli")].SetAsInteger(t[QStringLiteral("CodCliFor")].AsInteger());
            TbCtaMovMv[QStringLiteral("CodPosto")].SetAsInteger(0);
            TbCtaMovMv[QStringLiteral("Parcela")].SetAsInteger(0);
            TbCtaMovMv[QStringLiteral("VlrUnitario")].SetAsCurrency(exames[QStringLiteral("VlrExame")].AsCurrency());
            TbCtaMovMv[QStringLiteral("Qtde")].SetAsInteger(1);
            TbCtaMovMv[QStringLiteral("TipoOrigem")].SetAsString(QStringLiteral("5"));
            TbCtaMovMv[QStringLiteral("Calcula")].SetAsString(QStringLiteral("0"));
        }
    }
    auto dialogo = ui::Form::create<TFrmCtaMv>(context(), s, t, TbCtaMovMv, QStringLiteral("CodCliFor"), tipoEmpresa_);
    dialogo->ShowModal();
}

void TFrmCtaMov::VerificaGravacao() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    common::ValidaCampoObrig(s, DBEdCodDocto, u("do Número do Título."));
    common::ValidaCampoObrig(s, DBEdDtaVencimento, u("da Data de Vencimento."));
    common::ValidaCampoObrig(s, DBEdDtaEfetiva, u("da Data do Recebimento."));
    if (t[QStringLiteral("CodCtaInt")].IsNull()) {
        DBLookupCBContaBanco->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Conta Bancária."));
    }
    if (TbCtaMovMv.IsEmpty() || t[QStringLiteral("VlrTotal")].AsCurrency() <= db::Currency(0)) {
        Itens->Grade->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento dos Itens do documento."));
    }
    FormaPgto->Confere();
    if (pendenteCtaMov(TbCtaMovOb)) {
        emit DtsCtaMovOb.updateData();
        TbCtaMovOb.Post();
    }
}

const db::DataSet* TFrmCtaMov::Pendente() {
    if (const db::DataSet* mov = FormCadastro::Pendente())
        return mov;
    for (const db::DataSet* d : {&TbCtaMovMv, &TbCtaMovOb})
        if (pendenteCtaMov(*d))
            return d;
    return nullptr;
}

void TFrmCtaMov::BtnBaixarClick() {
    common::Sessao& s = sessao();
    db::Table& mov = tabela();
    if (!s.Msg().PerguntaUsuario(u("deseja realmente estornar este Título?")))
        throw ui::Abort();
    ui::WaitCursor espera;
    mov.Tag = 0;
    UnidadeTitulo unidade(s, mov, [&mov] { mov.Tag = 1; });
    unidade.Acompanha({&TbCtaMovMv, &TbCtaMovOb});
    const int codigo = mov[QStringLiteral("CodDoctoInt")].AsInteger();
    unidade.Executa([&] {
        EscreveDestino(*mov.DatabaseName(), Transferencia::MovimentoParaReceber, codigo,
                       s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
        mov.Delete();
    });
    if (s.Financeiro().TbCtaRec.Active())
        s.Financeiro().TbCtaRec.Refresh();
    SetModalResult(mrOk);
}

void TFrmCtaMov::FormClose() {
    for (db::Table* d : {&TbCtaMovMv, &TbCtaMovOb}) {
        try {
            if (pendenteCtaMov(*d))
                d->Cancel();
        } catch (...) {
            os::logSwallowed("cancelling a movement's item or note as its form closed");
        }
    }
    FormCadastro::FormClose();
    TbCtaMovMv.Close();
    TbCtaMovOb.Close();
    QryOcorrencia.Close();
    if (Conta)
        Conta->Fecha();
    tabela().Tag = 0;
}

}  // namespace finance
