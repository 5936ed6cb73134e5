#include "registers/UCliente.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/ConfirmaSeguranca.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "common/USearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/PageControl.h"
#include "registers/ClientesNumeracao.h"

namespace registers {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

bool pendente(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

// The document kinds: number caption, registration caption, mask, all-zero placeholder.
struct TipoDocto {
    const char* numero;
    const char* registro;
    const char* mascara;
    const char* zeros;
    const char* nome;
};
constexpr TipoDocto kTipos[] = {
    {"Nº do CPF", "Nº do RG", "999.999.999-99;0; ", "00000000000", "CPF"},
    {"Nº do CNPJ", "Nº  Insc. Estadual", "99.999.999/9999-99;0; ", "00000000000000", "CNPJ"},
    {"Nº do CEI", "Nº do RG", "99.999.99999/9-9;0; ", "000000000000", "CEI"},
};

const TipoDocto& tipoDe(int indice) { return kTipos[indice >= 0 && indice <= 2 ? indice : 1]; }

// A day of the month as typed: empty and 0 pass, 1 to 31 pass.
bool diaValido(const QString& digitado) {
    const QString texto = digitado.trimmed();
    if (texto.isEmpty())
        return true;
    bool ok = false;
    const int dia = texto.toInt(&ok);
    return ok && dia >= 0 && dia <= 31;
}

QPushButton* botao(const QString& texto, const QString& nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* mostrador(const QString& nome, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}  // namespace

TFrmClientes::TFrmClientes(ui::Context& context, common::Sessao& sessao)
    : FormCadastro(context, sessao, QStringLiteral("FrmClientes"), sessao.TbClientes, QStringLiteral("Empresa")),
      TbCliAdAdm(&sessao.DBConecDBVesk2), TbCliAd(&sessao.DBConecDBVesk2), TbCliObs(&sessao.DBConecDBVesk2),
      TbCliObsC(&sessao.DBConecDBVesk2), TbTContCli(&sessao.DBConecDBVesk2), TbCliDesco(&sessao.DBConecDBVesk2),
      TbCliPPRAP(&sessao.DBConecDBVesk2), DtsCliAdAdm(&TbCliAdAdm), DtsCliAd(&TbCliAd), DtsCliObs(&TbCliObs),
      DtsTContCli(&TbTContCli), DtsTcontato(&sessao.TbTcontato) {
    const std::pair<db::Table*, const char*> tabelas[] = {
        {&TbCliAdAdm, "CliAdAdm"}, {&TbCliAd, "CliAd"},         {&TbCliObs, "CliObs"},     {&TbCliObsC, "CliObsC"},
        {&TbTContCli, "TCONTCLI"}, {&TbCliDesco, "CliDesco"}, {&TbCliPPRAP, "CliPPRAP"},
    };
    for (const auto& [t, nome] : tabelas)
        t->SetTableName(QString::fromLatin1(nome));
    // The contact grid shows the type's name beside its code.
    TbTContCli.AddField(QStringLiteral("CodCli"), db::FieldType::Integer);
    TbTContCli.AddField(QStringLiteral("TContato"), db::FieldType::SmallInt);
    TbTContCli.AddField(QStringLiteral("Numero"), db::FieldType::Text, 10);
    TbTContCli.AddField(QStringLiteral("Complemento"), db::FieldType::Text, 10);
    TbTContCli.AddLookupField(QStringLiteral("Descricao"), db::FieldType::Text, 15, sessao.TbTcontato,
                              QStringLiteral("TContato"), QStringLiteral("Tcontato"), QStringLiteral("Descricao"));
    ligaDetalhes();
}

TFrmClientes::~TFrmClientes() {
    for (db::Table* t : TabelasDaEmpresa()) {
        try {
            if (pendente(*t))
                t->Cancel();
            t->Close();
        } catch (...) {
        }
    }
    if (provisorio_ < 0) {
        try {
            LiberaCodigoProvisorio(sessao().Banco(), provisorio_);
        } catch (...) {
        }
    }
}

QList<db::Table*> TFrmClientes::TabelasDaEmpresa() {
    return {&TbCliAdAdm, &TbCliAd, &TbCliObs, &TbCliObsC, &TbTContCli, &TbCliDesco, &TbCliPPRAP};
}

// A change in a detail table first puts the company in edit (its rights, lock and transaction); a detail post
// only flushes, the commit comes with the company's own post.
void TFrmClientes::ligaDetalhes() {
    for (db::Table* t : TabelasDaEmpresa()) {
        const auto emEdicao = [this](db::DataSet&) {
            if (tabela().State() == db::dsBrowse)
                tabela().Edit();
        };
        t->BeforeEdit = t->BeforeInsert = t->BeforeDelete = emEdicao;
        t->AfterPost = t->AfterDelete = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
        t->AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
    }
    // Contacts come only from "Novo": moving past the last grid row adds nothing.
    TbTContCli.BeforeInsert = [this](db::DataSet&) {
        if (!inserindoContato_)
            throw ui::Abort();
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
    };
    TbTContCli.BeforePost = [this](db::DataSet& ds) {
        if (ds[QStringLiteral("TContato")].AsInteger() <= 0) {
            DBGridCliTFone->setFocus();
            sessao().Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do tipo telefone"));
        }
        // The grid posts on its own when the row changes: the repeated type is caught before the engine's key.
        const QVariant tipo = ds[QStringLiteral("TContato")].Value();
        const bool mudou = ds.State() == db::dsInsert || ds[QStringLiteral("TContato")].OldValue() != tipo;
        if (mudou && !sessao()
                           .Banco()
                           .select(QStringLiteral("SELECT 1 FROM TCONTCLI WHERE CodCli = ? AND TContato = ?"),
                                   {ds[QStringLiteral("CodCli")].Value(), tipo})
                           .rows.isEmpty())
            sessao().Msg().MsgAbortaUsuario(u("este telefone já existe, selecione outro."));
    };
    // A new detail row belongs to the company shown, whatever its code is now.
    TbTContCli.AfterInsert = [this](db::DataSet& ds) {
        ds[QStringLiteral("CodCli")].SetAsInteger(tabela()[QStringLiteral("CodCli")].AsInteger());
    };
}

void TFrmClientes::abreDetalhes(int codigo) {
    for (db::Table* t : TabelasDaEmpresa()) {
        if (pendente(*t))
            continue;
        if (!t->Active())
            t->Open();
        t->SetRange({codigo}, {codigo});
    }
}

void TFrmClientes::MontaControles() {
    // The controls are made from the fields: the tables are open (the details on no company yet).
    if (!tabela().Active())
        tabela().Open();
    if (!sessao().TbTcontato.Active())
        sessao().TbTcontato.Open();
    abreDetalhes(0);
    auto* layout = new QVBoxLayout(Painel());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u("Código"), Painel()));
    EdCodCli = mostrador(QStringLiteral("EdCodCli"), Painel());
    EdCodCli->setMaximumWidth(90);
    topo->addWidget(EdCodCli);
    topo->addStretch(1);
    layout->addLayout(topo);
    PageCCliente = new ui::PageControl(Painel());
    PageCCliente->setObjectName(QStringLiteral("PageCCliente"));
    layout->addWidget(PageCCliente, 1);
    const char* paginas[] = {"Geral",     "Detalhe",     "Contrato", "Financeiro", "Laudos", "Complemento",
                             "Planejamento Vovezedezir", "Funcionários", "&Relatórios"};
    for (const char* p : paginas)
        PageCCliente->AddPage(u(p));
    montaGeral(PageCCliente->Page(0));
    montaDetalhe(PageCCliente->Page(1));
    for (int i = 2; i < PageCCliente->PageCount(); ++i) {
        auto* l = new QVBoxLayout(PageCCliente->Page(i));
        auto* aviso = new QLabel(u("Em construção"), PageCCliente->Page(i));
        aviso->setAlignment(Qt::AlignCenter);
        l->addWidget(aviso);
    }
    on(PageCCliente, &QTabWidget::currentChanged, &TFrmClientes::PageCClienteChange);
    resize(820, 600);
}

void TFrmClientes::montaGeral(QWidget* pagina) {
    auto* grade = new QGridLayout(pagina);
    ui::ControlBuilder b(grade, &DtsTabela);
    DBEdNome = b.field("Nome", "DBEdNome").label(u("Razão Social")).span(5).as<ui::DBEdit>();
    b.row();
    DBEdFantasia = b.field("Fantasia", "DBEdFantasia").label(u("Nome Fantasia")).as<ui::DBEdit>();
    BtDesprotegeRazao = botao(u("Desproteger Razão"), QStringLiteral("BtDesprotegeRazao"), pagina);
    grade->addWidget(BtDesprotegeRazao, grade->rowCount() - 1, 3);
    b.row();
    RadioGTipoDocto = new ui::DBRadioGroup(u("Tipo Documento"), pagina);
    RadioGTipoDocto->setObjectName(QStringLiteral("RadioGTipoDocto"));
    RadioGTipoDocto->SetItems({QStringLiteral("CPF"), QStringLiteral("CNPJ"), QStringLiteral("CEI")},
                              {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    RadioGTipoDocto->SetDataSource(&DtsTabela);
    RadioGTipoDocto->SetDataField(QStringLiteral("TipoDocto"));
    grade->addWidget(RadioGTipoDocto, grade->rowCount(), 0, 2, 1);
    {
        ui::ControlBuilder d(grade, &DtsTabela, grade->rowCount() - 1);
        d.row();
        auto& numero = d.field("NroDocto", "DBEdNroDocto").label(u("Nº do CNPJ"), "LbNroDocto").width(20);
        DBEdNroDocto = numero.as<ui::DBEdit>();
        LbNroDocto = numero.labelWidget();
        auto& ie = d.field("NroIE", "DBEdNroIE").label(u("Nº  Insc. Estadual"), "LbNroIE");
        LbNroIE = ie.labelWidget();
        d.row();
        d.field("NroCCM", "DBEdNroCCM").label(u("Nº CCM"));
    }
    ui::ControlBuilder c(grade, &DtsTabela, grade->rowCount());
    ComboBStatus = new ui::DBComboBox(pagina);
    ComboBStatus->setObjectName(QStringLiteral("ComboBStatus"));
    ComboBStatus->SetItems({u("Com contrato"), u("Cancelada"), u("Atend. Avulso"), u("Bloqueada")});
    ComboBStatus->SetDataSource(&DtsTabela);
    ComboBStatus->SetDataField(QStringLiteral("Status"));
    ComboBTipoEmpresa = new ui::DBComboBox(pagina);
    ComboBTipoEmpresa->setObjectName(QStringLiteral("ComboBTipoEmpresa"));
    ComboBTipoEmpresa->SetItems({u("Não Aplicável"), u("Matriz"), u("Filial normal"),
                                 u("Filial vinculada - cobrança na matriz")});
    ComboBTipoEmpresa->SetDataSource(&DtsTabela);
    ComboBTipoEmpresa->SetDataField(QStringLiteral("TipoEmpresa"));
    const int linhaCombos = grade->rowCount();
    grade->addWidget(new QLabel(u("Status"), pagina), linhaCombos, 0);
    grade->addWidget(ComboBStatus, linhaCombos, 1);
    grade->addWidget(new QLabel(u("Tipo Empresa"), pagina), linhaCombos, 2);
    grade->addWidget(ComboBTipoEmpresa, linhaCombos, 3, 1, 2);

    ui::ControlBuilder p(grade, &DtsTabela, grade->rowCount());
    DBEdCodPrestadora = p.field("CodPrestadora", "DBEdCodPrestadora").label(u("Prestadora")).width(6).as<ui::DBEdit>();
    const int linhaPrest = grade->rowCount() - 1;
    EdNomePrestadora = mostrador(QStringLiteral("EdNomePrestadora"), pagina);
    grade->addWidget(EdNomePrestadora, linhaPrest, 2, 1, 2);
    BtnBuscaPrestadora = botao(u("Busca"), QStringLiteral("BtnBuscaPrestadora"), pagina);
    grade->addWidget(BtnBuscaPrestadora, linhaPrest, 4);
    p.row();
    DBEdCodCNAE = p.field("CodCNAE", "DBEdCodCNAE").label(u("CNAE")).mask(QStringLiteral("9999-9;0; ")).width(7)
                      .as<ui::DBEdit>();
    const int linhaCnae = grade->rowCount() - 1;
    EdDescCNAE = mostrador(QStringLiteral("EdDescCNAE"), pagina);
    grade->addWidget(EdDescCNAE, linhaCnae, 2, 1, 2);
    BtnBuscaCNAE = botao(u("Busca"), QStringLiteral("BtnBuscaCNAE"), pagina);
    grade->addWidget(BtnBuscaCNAE, linhaCnae, 4);
    const int linhaSat = grade->rowCount();
    grade->addWidget(new QLabel(u("% SAT"), pagina), linhaSat, 0);
    EdPctSAT = mostrador(QStringLiteral("EdPctSAT"), pagina);
    grade->addWidget(EdPctSAT, linhaSat, 1);
    grade->addWidget(new QLabel(u("Grau de Risco"), pagina), linhaSat, 2);
    EdGrauRisco = mostrador(QStringLiteral("EdGrauRisco"), pagina);
    grade->addWidget(EdGrauRisco, linhaSat, 3);

    const int linhaEnd = grade->rowCount();
    RadioBtnEndereco_F = new QRadioButton(u("Faturamento"), pagina);
    RadioBtnEndereco_F->setObjectName(QStringLiteral("RadioBtnEndereco_F"));
    RadioBtnEndereco_F->setChecked(true);
    RadioBtnEndereco_C = new QRadioButton(u("Cobrança"), pagina);
    RadioBtnEndereco_C->setObjectName(QStringLiteral("RadioBtnEndereco_C"));
    grade->addWidget(RadioBtnEndereco_F, linhaEnd, 1);
    grade->addWidget(RadioBtnEndereco_C, linhaEnd, 2);
    ui::ControlBuilder e(grade, &DtsTabela, grade->rowCount());
    DBEdEndereco = e.field("Endereco_F", "DBEdEndereco").label(u("Endereço")).span(3).as<ui::DBEdit>();
    e.row();
    DBEdBairro = e.field("Bairro_F", "DBEdBairro").label(u("Bairro")).as<ui::DBEdit>();
    DBEdCidade = e.field("Cidade_F", "DBEdCidade").label(u("Cidade")).as<ui::DBEdit>();
    e.row();
    DBEdUF = e.field("UF_F", "DBEdUF").label(u("UF")).width(3).as<ui::DBEdit>();
    DBEdCep = e.field("Cep_F", "DBEdCep").label(u("CEP")).mask(QStringLiteral("99999-999;0; ")).as<ui::DBEdit>();
    e.row();
    DBEdFone = e.field("Fone", "DBEdFone").label(u("Telefone")).as<ui::DBEdit>();
    e.field("FoneRamal", "DBEdFoneRamal").label(u("Ramal")).width(6);
    e.row();
    DBEdFax = e.field("Fax", "DBEdFax").label(u("Fax")).as<ui::DBEdit>();
    e.field("FaxRamal", "DBEdFaxRamal").label(u("Ramal")).width(6);
    e.row();
    DBEdDiaVencimento = e.field("DiaVencimento", "DBEdDiaVencimento").label(u("Dia vencimento")).width(4)
                            .as<ui::DBEdit>();
    DBEdDiaFechamento = e.field("DiaFechamento", "DBEdit1").label(u("Dia do fechamento")).width(4).as<ui::DBEdit>();
    grade->setRowStretch(grade->rowCount(), 1);

    on(BtDesprotegeRazao, &QPushButton::clicked, &TFrmClientes::BtDesprotegeRazaoClick);
    on(RadioGTipoDocto, &ui::DBRadioGroup::userChanged, &TFrmClientes::RadioGTipoDoctoClick);
    on(DBEdCodPrestadora, &ui::DBEdit::editingFinished, &TFrmClientes::DBEdCodPrestadoraExit);
    on(BtnBuscaPrestadora, &QPushButton::clicked, &TFrmClientes::BtnBuscaPrestadoraClick);
    on(DBEdCodCNAE, &ui::DBEdit::editingFinished, &TFrmClientes::DBEdCodCNAEExit);
    on(BtnBuscaCNAE, &QPushButton::clicked, &TFrmClientes::BtnBuscaCNAEClick);
    on(RadioBtnEndereco_F, &QRadioButton::toggled, &TFrmClientes::RadioBtnEndereco_FClick);
    on(DBEdDiaVencimento, &ui::DBEdit::editingFinished, &TFrmClientes::DBEdDiaVencimentoExit);
    on(DBEdDiaFechamento, &ui::DBEdit::editingFinished, &TFrmClientes::DBEdDiaVencimentoExit);
}

void TFrmClientes::montaDetalhe(QWidget* pagina) {
    auto* grade = new QGridLayout(pagina);
    ui::ControlBuilder b(grade, &DtsCliAdAdm);
    b.field("Contato", "DBEdContato").label(u("Contato")).span(3);
    b.row();
    b.field("HomePage", "DBEdHomePage").label(u("Home Page")).span(3);
    b.row();
    b.field("Email", "DBEdEmail").label(u("e-mail")).span(3);
    b.row();
    b.field("RespPPRA", "DBEdRespPPRA").label(u("Responsável PPRA")).span(3);
    b.row();
    b.field("RespPPRANroRG", "DBEdRespPPRANroRG").label(u("RG"));
    const int linhaGrid = grade->rowCount();
    grade->addWidget(new QLabel(u("Outros telefones"), pagina), linhaGrid, 0);
    DBGridCliTFone = new ui::DBGrid(&DtsTContCli, pagina);
    DBGridCliTFone->setObjectName(QStringLiteral("DBGridCliTFone"));
    DBGridCliTFone->SetColumns({{QStringLiteral("TContato"), u("Tipo"), 50},
                                {QStringLiteral("Descricao"), u("Descrição"), 140, true},
                                {QStringLiteral("Numero"), u("Número"), 120},
                                {QStringLiteral("Complemento"), u("Complemento"), 120}});
    DBGridCliTFone->SetReadOnly(true);
    grade->addWidget(DBGridCliTFone, linhaGrid + 1, 0, 1, 4);
    auto* botoes = new QHBoxLayout;
    BtnNovoFone = botao(u("Novo"), QStringLiteral("BtnNovoFone"), pagina);
    BtnExcluiFone = botao(u("Exclui"), QStringLiteral("BtnExcluiFone"), pagina);
    botoes->addWidget(BtnNovoFone);
    botoes->addWidget(BtnExcluiFone);
    botoes->addStretch(1);
    grade->addLayout(botoes, linhaGrid + 3, 0, 1, 4);
    grade->setRowStretch(linhaGrid + 1, 1);
    // The contact being entered or changed.
    ui::ControlBuilder c(grade, &DtsTContCli, linhaGrid + 2);
    DBLkCBTContato = c.lookup("TContato", "DBLkCBTContato", &DtsTcontato, "Tcontato", "Descricao")
                         .label(u("Tipo"))
                         .widget();
    c.field("Numero", "DBEdNumeroFone").label(u("Número"));
    c.field("Complemento", "DBEdComplementoFone").label(u("Complemento"));
    on(BtnNovoFone, &QPushButton::clicked, &TFrmClientes::BtnNovoFoneClick);
    on(BtnExcluiFone, &QPushButton::clicked, &TFrmClientes::BtnExcluiFoneClick);
}

void TFrmClientes::FormShow() {
    common::Sessao& s = sessao();
    s.TipoConfigPrestadora = 0;
    db::Table& cli = tabela();
    if (cli.State() != db::dsInsert) {
        Tag = 1;
        EdCodCli->setText(cli[QStringLiteral("CodCli")].AsString());
        abreDetalhes(cli[QStringLiteral("CodCli")].AsInteger());
        protegeRazao(true);
    } else {
        Tag = 0;
        provisorio_ = ReservaCodigoProvisorio(s.Banco(), s.Relogio().now().time());
        cli[QStringLiteral("CodCli")].SetAsInteger(provisorio_);
        EdCodCli->setText(QString::number(common::NroSeqAtual(s, QStringLiteral("CodCli"), false)));
        const std::pair<const char*, const char*> padroes[] = {
            {"TipoEmpresa", "0"},  {"AssMedCoord", "1"},   {"AssMedExam", "1"},      {"AssEngenh", "1"},
            {"DtaInicioPPP", "0"}, {"ResultExPPP", "1"},   {"DscFuncaoPPP", "0"},    {"DiasUteis", "0"},
            {"TipoVencimento", "0"}, {"NMensalExOcup", "0"}, {"NMensalExComp", "0"}, {"NMensalAdCobr", "0"},
            {"CobrExInclui", "3"}, {"CobrExSemResult", "0"}, {"Status", "0"},        {"TipoContrato", "0"},
            {"ExAd", "1"},         {"ExDe", "1"},          {"ExMF", "1"},            {"ExPe", "1"},
            {"ExRT", "1"},         {"CobrExAd", "1"},      {"CobrExDe", "1"},        {"CobrExMF", "1"},
            {"CobrExPe", "1"},     {"CobrExRT", "1"},      {"PPRA", "0"},            {"CobrPPRA", "0"},
            {"PPP", "1"},          {"CobrPPP", "0"},       {"TipoCobrFunc", "1"},    {"TipoTabDesc", "0"},
            {"AdExcedDesc", "1"},  {"TipoImpresso", "0"},  {"BoletoImpressao", "0"}, {"TaxaBanco", "1"},
            {"RetemContrib", "1"}, {"RetemISS", "1"},      {"RetemIR", "1"},
        };
        for (const auto& [campo, valor] : padroes)
            cli[QString::fromLatin1(campo)].SetAsString(QString::fromLatin1(valor));
        for (const char* zero : {"VlrExAd", "VlrExDe", "VlrExMF", "VlrExPe", "VlrExRT", "VlrPPRA", "ParcelaPPRA",
                                 "VlrPPP", "VlrCobrado", "VlrAvaliacao", "QtdeFContrato"})
            cli[QString::fromLatin1(zero)].SetAsInteger(0);
        cli[QStringLiteral("DiaVencimento")].SetAsInteger(1);
        cli[QStringLiteral("DtaCad")].SetAsDate(s.Relogio().today());
        abreDetalhes(provisorio_);
        TbCliAdAdm.Insert();
        const std::pair<const char*, const char*> padroesAdm[] = {
            {"CustoPPRA", "1"}, {"Reajuste", "0"}, {"PlanejOcup", "0"}, {"PlanejOcupBloq", "1"}};
        for (const auto& [campo, valor] : padroesAdm)
            TbCliAdAdm[QString::fromLatin1(campo)].SetAsString(QString::fromLatin1(valor));
        for (const char* zero : {"QtdeFLPPRA", "QtdeFCPPRA", "VlrCustoPPRA", "PctReajuste"})
            TbCliAdAdm[QString::fromLatin1(zero)].SetAsInteger(0);
        TbCliAdAdm[QStringLiteral("CodCli")].SetAsInteger(provisorio_);
        TbCliAdAdm[QStringLiteral("CodAtendente")].SetAsInteger(
            s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
        if (s.DoctoNovo) {
            if (!s.DoctoNovo->numero.isEmpty())
                cli[QStringLiteral("NroDocto")].SetAsString(s.DoctoNovo->numero);
            cli[QStringLiteral("TipoDocto")].SetAsString(QString::number(s.DoctoNovo->tipo));
            s.DoctoNovo.reset();
        }
        protegeRazao(false);
        BtDesprotegeRazao->setEnabled(false);
    }
    FormCadastro::FormShow();
    aplicaTipoDocto(cli[QStringLiteral("TipoDocto")].AsString().toInt());
    doctoAbertura_ = cli[QStringLiteral("NroDocto")].AsString();
    tipoLembrado_ = cli[QStringLiteral("TipoDocto")].AsString().toInt();
    doctoLembrado_ = doctoAbertura_;
    if (!cli[QStringLiteral("CodPrestadora")].IsNull()) {
        try {
            DBEdCodPrestadoraExit();
        } catch (const ui::Abort&) {
        }
    }
    cnaeAbertura_ = cli[QStringLiteral("CodCNAE")].AsString();
    MostraCNAE();
    PageCCliente->SetActivePageIndex(0);
}

void TFrmClientes::FormClose() {
    db::Table& cli = tabela();
    if (pendente(cli)) {
        // The company's transaction is rolled back by its after-cancel: the detail rows go with it.
        for (db::Table* t : TabelasDaEmpresa()) {
            if (pendente(*t)) {
                try {
                    t->Cancel();
                } catch (...) {
                }
            }
        }
    }
    FormCadastro::FormClose();
    for (db::Table* t : TabelasDaEmpresa()) {
        try {
            t->Close();
        } catch (...) {
        }
    }
    if (provisorio_ < 0) {
        try {
            LiberaCodigoProvisorio(sessao().Banco(), provisorio_);
        } catch (...) {
        }
        provisorio_ = 0;
    }
}

void TFrmClientes::PageCClienteChange(int pagina) {
    common::Sessao& s = sessao();
    if (pagina == 2 && tabela()[QStringLiteral("CodPrestadora")].AsString().trimmed().isEmpty()) {
        PageCCliente->SetActivePageIndex(0);
        s.Msg().MsgAbortaUsuario(u("para efetuar alterações no Contrato é necessário informar a prestadora"));
    }
    const char* direito = pagina == 2                 ? "CContratoClientes"
                          : pagina == 4 || pagina == 5 ? "CLaudosClientes"
                          : pagina == 6                ? "CPCMSOClientes"
                          : pagina == 7                ? "CFunciona"
                                                       : nullptr;
    if (direito) {
        const bool pode = common::VerificaPermissao(s.Msg(), s.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                                    s.TbUsuarioConect[QString::fromLatin1(direito)],
                                                    common::SomenteLer, false, false);
        if (!pode) {
            PageCCliente->SetTabVisible(pagina, false);
            PageCCliente->SetActivePageIndex(0);
            s.Msg().MsgAbortaUsuario(u("você não está habilitado(a) para executar esta opcão."));
        }
    }
}

void TFrmClientes::verificaDias(const QString& vencimento, const QString& fechamento) {
    if (!diaValido(vencimento)) {
        DBEdDiaVencimento->setFocus();
        DBEdDiaVencimento->selectAll();
        sessao().Msg().MsgAbortaUsuario(u("dia do vencimento inválido. Favor verificar !"));
    }
    if (!diaValido(fechamento)) {
        DBEdDiaFechamento->setFocus();
        DBEdDiaFechamento->selectAll();
        sessao().Msg().MsgAbortaUsuario(u("dia do fechamento inválido. Favor verificar !"));
    }
}

// The edits hand their text to the field after this runs: the check reads what they show.
void TFrmClientes::DBEdDiaVencimentoExit() { verificaDias(DBEdDiaVencimento->text(), DBEdDiaFechamento->text()); }

void TFrmClientes::ValidaCliente() {
    common::Sessao& s = sessao();
    db::Table& cli = tabela();
    const auto vazio = [](const db::Field& f) { return f.AsString().trimmed().isEmpty(); };
    const auto obriga = [&](const db::Field& f, QWidget* controle, const char* palavras) {
        if (!vazio(f))
            return;
        if (controle)
            controle->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento ") + u(palavras));
    };
    obriga(cli[QStringLiteral("Nome")], DBEdNome, "do Nome da Empresa.");
    if (cli[QStringLiteral("Status")].AsString() != QLatin1String("0")) {
        if (vazio(cli[QStringLiteral("CodPrestadora")]))
            PageCCliente->SetActivePageIndex(0);
        obriga(cli[QStringLiteral("CodPrestadora")], DBEdCodPrestadora, "da Prestadora");
    } else {
        // The address fields checked are the ones the address edits show.
        db::DataSet& endereco = sufixoEndereco_ == QLatin1String("_C") ? static_cast<db::DataSet&>(TbCliAdAdm) : cli;
        const auto campo = [&](const char* nome) -> db::Field& {
            return endereco[QString::fromLatin1(nome) + sufixoEndereco_];
        };
        const bool falta = vazio(campo("Endereco")) || vazio(campo("Bairro")) || vazio(campo("Cidade")) ||
                           vazio(campo("Cep")) || vazio(cli[QStringLiteral("CodPrestadora")]) ||
                           vazio(cli[QStringLiteral("CodCNAE")]);
        if (falta)
            PageCCliente->SetActivePageIndex(0);
        obriga(campo("Endereco"), DBEdEndereco, "do Endereço.");
        obriga(campo("Bairro"), DBEdBairro, "do Bairro.");
        obriga(campo("Cidade"), DBEdCidade, "da Cidade.");
        obriga(campo("Cep"), DBEdCep, "do CEP.");
        obriga(cli[QStringLiteral("CodPrestadora")], DBEdCodPrestadora, "da Prestadora.");
        obriga(cli[QStringLiteral("CodCNAE")], DBEdCodCNAE, "do CNAE.");
    }
    // Enter confirms without leaving the day edits: their checks run here too.
    verificaDias(cli[QStringLiteral("DiaVencimento")].AsString(), cli[QStringLiteral("DiaFechamento")].AsString());
    if (cli[QStringLiteral("CodPrestadora")].AsInteger() != 1 && pendente(cli)) {
        cli[QStringLiteral("DiaVencimento")].Clear();
        cli[QStringLiteral("CodCtaInt")].Clear();
        cli[QStringLiteral("QtdeFContrato")].SetAsInteger(0);
        cli[QStringLiteral("VlrCobrado")].SetAsInteger(0);
    }
}

void TFrmClientes::verificaDocumento() {
    common::Sessao& s = sessao();
    db::Table& cli = tabela();
    const int tipo = cli[QStringLiteral("TipoDocto")].AsString().toInt();
    const TipoDocto& t = tipoDe(tipo);
    const QString numero = common::SoNumeros(cli[QStringLiteral("NroDocto")].AsString());
    if (numero.isEmpty() || numero == QLatin1String(t.zeros) || cli[QStringLiteral("NroDocto")].AsString() == doctoAbertura_)
        return;
    if (tipo == 0 && !s.Msg().ValidaCPF(numero))
        throw ui::Abort();
    if (tipo == 1 && !s.Msg().ValidaCNPJ(numero))
        throw ui::Abort();
    // Another company with the number (the digits are bound, never written into a statement).
    const bool existe = !s.Banco()
                             .select(QStringLiteral("SELECT 1 FROM CLIENTES WHERE NroDocto = ? AND CodCli <> ?"),
                                     {numero, cli[QStringLiteral("CodCli")].AsInteger()})
                             .rows.isEmpty();
    if (existe && !s.Msg().PerguntaUsuario(u("Informamos que este ") + QString::fromLatin1(t.nome) + u(" : ") + numero +
                                           u(" já consta no Sistema. Deseja realmente alterar?")))
        throw ui::Abort();
}

void TFrmClientes::GravaCliente(bool postaEmpresa) {
    common::Sessao& s = sessao();
    db::Table& cli = tabela();
    ValidaCliente();
    if (Tag == 0) {
        const int numero = common::NroSeqAtual(s, QStringLiteral("CodCli"), true);
        RenumeraDetalhes(s, TabelasDaEmpresa(), provisorio_, numero);
        cli[QStringLiteral("CodCli")].SetAsInteger(numero);
        EdCodCli->setText(QString::number(numero));
        Tag = 1;
    }
    verificaDocumento();
    const int tipoEmpresa = cli[QStringLiteral("TipoEmpresa")].AsString().toInt();
    if (tipoEmpresa > 1) {
        if (tipoEmpresa == 3)
            cli[QStringLiteral("CodCtaInt")].Clear();
        if (cli[QStringLiteral("CodMatriz")].AsInteger() <= 0) {
            PageCCliente->SetActivePageIndex(3);
            s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Empresa Matriz"));
        }
    } else if (!cli[QStringLiteral("CodMatriz")].IsNull()) {
        cli[QStringLiteral("CodMatriz")].Clear();
    }
    cli[QStringLiteral("DtaAlt")].SetAsDateTime(s.Relogio().now());
    cli[QStringLiteral("CodUsuario")].SetAsInteger(s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
    if (pendente(TbTContCli))
        PostaContato();
    for (db::Table* t : {&TbCliDesco, &TbCliPPRAP, &TbCliAdAdm, &TbCliAd})
        if (t->Active() && pendente(*t))
            t->Post();
    for (db::Table* t : {&TbCliObs, &TbCliObsC}) {
        if (!t->Active() || !pendente(*t))
            continue;
        if ((*t)[QStringLiteral("Obs")].AsString().trimmed().isEmpty()) {
            if (t->State() == db::dsInsert)
                t->Cancel();
            else {
                t->Cancel();
                t->Delete();
            }
        } else {
            t->Post();
        }
    }
    // The details now show the rows under the company's number.
    abreDetalhes(cli[QStringLiteral("CodCli")].AsInteger());
    if (postaEmpresa)
        cli.Post();
}

void TFrmClientes::VerificaGravacao() {
    db::Table& cli = tabela();
    ValidaCliente();
    // The invoicing address doubles as the billing one when none was given.
    if (!cli[QStringLiteral("Endereco_F")].AsString().trimmed().isEmpty()) {
        bool semCobranca = true;
        for (const char* c : {"Endereco_C", "Bairro_C", "Cidade_C", "Cep_C"})
            semCobranca = semCobranca && TbCliAdAdm[QString::fromLatin1(c)].AsString().trimmed().isEmpty();
        if (semCobranca) {
            if (TbCliAdAdm.State() == db::dsBrowse)
                TbCliAdAdm.Edit();
            for (const char* c : {"Endereco", "Bairro", "Cidade", "Cep", "UF"})
                TbCliAdAdm[QString::fromLatin1(c) + "_C"].SetValue(cli[QString::fromLatin1(c) + "_F"].Value());
        }
    }
    // The base posts the company right after.
    GravaCliente(false);
}

void TFrmClientes::aplicaTipoDocto(int tipo) {
    const TipoDocto& t = tipoDe(tipo);
    LbNroDocto->setText(u(t.numero));
    LbNroIE->setText(u(t.registro));
    DBEdNroDocto->SetControlMask(QString::fromLatin1(t.mascara));
}

void TFrmClientes::RadioGTipoDoctoClick(int indice) {
    db::Table& cli = tabela();
    if (cli.State() == db::dsBrowse)
        cli.Edit();
    cli[QStringLiteral("TipoDocto")].SetAsString(QString::number(indice));
    cli[QStringLiteral("NroDocto")].SetAsString(indice == tipoLembrado_ ? doctoLembrado_
                                                                        : QString::fromLatin1(tipoDe(indice).zeros));
    aplicaTipoDocto(indice);
}

void TFrmClientes::protegeRazao(bool protege) {
    for (QLineEdit* e : {static_cast<QLineEdit*>(DBEdNome), static_cast<QLineEdit*>(DBEdFantasia),
                         static_cast<QLineEdit*>(DBEdNroDocto)})
        common::HabilitaDBEdit(e, !protege);
    RadioGTipoDocto->setEnabled(!protege);
    BtDesprotegeRazao->setText(protege ? u("Desproteger Razão") : u("Proteger Razão"));
}

void TFrmClientes::BtDesprotegeRazaoClick() {
    if (BtDesprotegeRazao->text() == u("Proteger Razão")) {
        protegeRazao(true);
        return;
    }
    common::ConfirmDados dados;
    dados.TbClientes = &tabela();
    dados.TbCliAdAdm = &TbCliAdAdm;
    common::ConfirmaSeguranca(sessao(), 0, dados);
    protegeRazao(false);
    DBEdNome->setFocus();
}

void TFrmClientes::DBEdCodPrestadoraExit() {
    common::Sessao& s = sessao();
    // Leaving the edit runs this before the edit writes its text: it reads what the edit shows.
    const QString codigo = DBEdCodPrestadora->text().trimmed();
    if (!s.TbPrestadoras.Active())
        s.TbPrestadoras.Open();
    if (codigo.isEmpty()) {
        EdNomePrestadora->clear();
        return;
    }
    if (!s.TbPrestadoras.Locate(QStringLiteral("CodPrestadora"), {codigo.toInt()})) {
        DBEdCodPrestadora->setFocus();
        s.Msg().MsgAbortaUsuario(u("código não encontrado. Favor digitar novamente!"));
    }
    EdNomePrestadora->setText(s.TbPrestadoras[QStringLiteral("Nome")].AsString());
    s.TipoConfigPrestadora = s.TbPrestadoras[QStringLiteral("TipoConfig")].AsString().toInt();
}

void TFrmClientes::BtnBuscaPrestadoraClick() {
    common::Sessao& s = sessao();
    if (!s.TbPrestadoras.Active())
        s.TbPrestadoras.Open();
    if (common::PesquisaTabela(s, s.TbPrestadoras, 0, u("Prestadora"), QStringLiteral("Nome"),
                               QStringLiteral("CodPrestadora")) == 1) {
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
        tabela()[QStringLiteral("CodPrestadora")].SetAsInteger(s.TbPrestadoras[QStringLiteral("CodPrestadora")].AsInteger());
    }
    DBEdCodPrestadoraExit();
}

void TFrmClientes::MostraCNAE() { mostraCNAE(tabela()[QStringLiteral("CodCNAE")].AsString()); }

void TFrmClientes::mostraCNAE(const QString& codigo) {
    common::Sessao& s = sessao();
    if (codigo.isEmpty())
        return;
    if (!s.TbCNAE.Active())
        s.TbCNAE.Open();
    if (!s.TbCNAE.Locate(QStringLiteral("CodCNAE"), {codigo}))
        return;
    EdDescCNAE->setText(s.TbCNAE[QStringLiteral("Descricao")].AsString());
    EdPctSAT->setText(s.TbCNAE[QStringLiteral("PctSAT")].DisplayText());
    EdGrauRisco->setText(s.TbCNAE[QStringLiteral("GrauRisco")].AsString());
}

void TFrmClientes::DBEdCodCNAEExit() {
    common::Sessao& s = sessao();
    db::Table& cli = tabela();
    const QString codigo = common::SoNumeros(DBEdCodCNAE->text());
    const auto limpa = [this] {
        EdDescCNAE->clear();
        EdPctSAT->clear();
        EdGrauRisco->clear();
    };
    if (codigo.isEmpty()) {
        if (!cli[QStringLiteral("CodCNAESub")].IsNull() && pendente(cli))
            cli[QStringLiteral("CodCNAESub")].Clear();
        limpa();
        return;
    }
    if (!s.TbCNAE.Active())
        s.TbCNAE.Open();
    if (!s.TbCNAE.Locate(QStringLiteral("CodCNAE"), {codigo})) {
        DBEdCodCNAE->setFocus();
        limpa();
        s.Msg().MsgAbortaUsuario(u("código não encontrado. Favor digitar novamente."));
    }
    if (codigo != cnaeAbertura_) {
        if (cli.State() == db::dsBrowse)
            cli.Edit();
        cli[QStringLiteral("CodCNAESub")].Clear();
        cnaeAbertura_ = codigo;
    }
    mostraCNAE(codigo);
}

void TFrmClientes::BtnBuscaCNAEClick() {
    common::Sessao& s = sessao();
    if (!s.TbCNAE.Active())
        s.TbCNAE.Open();
    if (common::PesquisaTabela(s, s.TbCNAE, 4, u("CNAE 2.0"), QStringLiteral("Descricao"), QStringLiteral("CodCNAE")) != 1)
        return;
    db::Table& cli = tabela();
    if (cli.State() == db::dsBrowse)
        cli.Edit();
    cli[QStringLiteral("CodCNAE")].SetAsString(s.TbCNAE[QStringLiteral("CodCNAE")].AsString());
    cli[QStringLiteral("CodCNAESub")].Clear();
    cnaeAbertura_ = cli[QStringLiteral("CodCNAE")].AsString();
    MostraCNAE();
}

void TFrmClientes::ligaEndereco(const QString& sufixo) {
    sufixoEndereco_ = sufixo;
    db::DataSource* fonte = sufixo == QLatin1String("_C") ? &DtsCliAdAdm : &DtsTabela;
    const std::pair<ui::DBEdit*, const char*> edits[] = {
        {DBEdEndereco, "Endereco"}, {DBEdBairro, "Bairro"}, {DBEdCidade, "Cidade"}, {DBEdUF, "UF"}, {DBEdCep, "Cep"}};
    for (const auto& [edit, campo] : edits) {
        edit->SetDataSource(fonte);
        edit->SetDataField(QString::fromLatin1(campo) + sufixo);
    }
}

void TFrmClientes::RadioBtnEndereco_FClick() {
    ligaEndereco(RadioBtnEndereco_F->isChecked() ? QStringLiteral("_F") : QStringLiteral("_C"));
}

void TFrmClientes::BtnNovoFoneClick() {
    inserindoContato_ = true;
    const auto fim = qScopeGuard([this] { inserindoContato_ = false; });
    if (pendente(TbTContCli))
        PostaContato();
    TbTContCli.Append();
    DBLkCBTContato->setFocus();
}

// A second number of one type is refused by the table's key: said in the user's words.
void TFrmClientes::PostaContato() {
    try {
        TbTContCli.Post();
    } catch (const db::EngineError& e) {
        if (e.kind() != db::EngineError::Kind::KeyViolation)
            throw;
        sessao().Msg().MsgAbortaUsuario(u("este telefone já existe, selecione outro."));
    }
}

void TFrmClientes::BtnExcluiFoneClick() {
    if (!TbTContCli.IsEmpty() || pendente(TbTContCli)) {
        if (!sessao().Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este telefone?")))
            throw ui::Abort();
        if (TbTContCli.State() == db::dsInsert)
            TbTContCli.Cancel();
        else
            TbTContCli.Delete();
    }
}

}  // namespace registers
