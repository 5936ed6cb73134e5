#include "registers/UForneced.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/TextHelpers.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"
#include "registers/BotaoNomeado.h"
#include "registers/ComboUF.h"
#include "registers/EdicaoPendente.h"
#include "registers/EntradaGrupo.h"
#include "registers/TiposDocto.h"
#include "registers/UEngenh.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/FornecedorReferencias.h"

namespace registers {

namespace {

using common::u;


const QString kReferenciado = QString::fromUtf8("operação abortada. Ainda existem Empresas com este Engenheiro.");

}  // namespace

TFrmForneced::TFrmForneced(ui::Context& context, common::Sessao& sessao)
    : FormCadastro(context, sessao, QStringLiteral("FrmForneced"), sessao.Cadastros().TbForneced, QStringLiteral("Fornecedor")),
      TbEngenh(&sessao.DBConecDBVesk), DtsEngenh(&TbEngenh), AbreEndereco(os::desktopOpener()) {
    TbEngenh.SetTableName(QStringLiteral("Engenh"));
    // A professional added, changed or deleted puts the supplier in edit (rights, transaction) first.
    TbEngenh.BeforeInsert = TbEngenh.BeforeEdit = TbEngenh.BeforeDelete = [this](db::DataSet&) { emEdicao(); };
    TbEngenh.AfterPost = TbEngenh.AfterDelete = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    TbEngenh.AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
    TbEngenh.AfterInsert = [this](db::DataSet& ds) { ds[QStringLiteral("CodFor")].SetAsInteger(codigo()); };
    const auto configura = [this](TabelaPrecosFornecedor& t, const char* tabela, const char* fornecedor,
                                  const char* exame, const char* valor, const char* data, const char* descricao) {
        t.Qry.SetDatabaseName(&this->sessao().DBConecDBVesk);
        t.Cds.SetSource(&t.Qry);
        t.Cds.UpdateTable = QString::fromLatin1(tabela);
        t.Cds.UpdateKeyFields = QString::fromLatin1(fornecedor) + QLatin1Char(';') + QString::fromLatin1(exame);
        t.campoFornecedor = QString::fromLatin1(fornecedor);
        t.campoExame = QString::fromLatin1(exame);
        t.campoValor = QString::fromLatin1(valor);
        t.campoData = QString::fromLatin1(data);
        t.campoDescricao = QString::fromLatin1(descricao);
        t.Cds.BeforeInsert = [this, &t](db::DataSet&) {
            if (!t.incluindo)
                throw ui::Abort();
            emEdicao();
        };
        t.Cds.BeforeEdit = t.Cds.BeforeDelete = [this](db::DataSet&) { emEdicao(); };
    };
    configura(ForServ, "FORSERV", "CODFOR", "CODEXAME", "VLRSERVICO", "DTACAD", "DESCRICAO");
    configura(ExamLab, "ExamLab", "CodFor", "CodExame", "VlrCusto", "DtaCad", "Descricao");
}

TFrmForneced::~TFrmForneced() = default;

int TFrmForneced::codigo() const { return tabela()[QStringLiteral("CodFor")].AsInteger(); }

void TFrmForneced::emEdicao() {
    if (tabela().State() == db::dsBrowse)
        tabela().Edit();
}

void TFrmForneced::MontaControles() {
    if (!tabela().Active())
        tabela().Open();
    auto* layout = new QVBoxLayout(Painel());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* topo = new QGridLayout;
    layout->addLayout(topo);
    ui::ControlBuilder h(topo, &DtsTabela);
    EdCodFor = h.edit("EdCodFor", u("Código")).width(8).as<QLineEdit>();
    EdCodFor->setReadOnly(true);
    EdCodFor->setFocusPolicy(Qt::NoFocus);
    DBEdNome = h.field("Nome", "DBEdNome").label(u("Nome")).span(3).as<ui::DBEdit>();
    h.row();
    h.field("Fantasia", "DBEdFantasia").label(u("Nome fantasia"));
    topo->setColumnStretch(5, 1);
    PageCForneced = new ui::PageControl(Painel());
    PageCForneced->setObjectName(QStringLiteral("PageCForneced"));
    layout->addWidget(PageCForneced, 1);
    montaDetalhe(PageCForneced->AddPage(u("Detalhe")));
    montaProfissionais(PageCForneced->AddPage(u("Profissionais")));
    montaPrecos(PageCForneced->AddPage(u("Tabela de Serviços")), ForServ,
                QStringLiteral("SELECT FORSERV.CODFOR, FORSERV.CODEXAME, FORSERV.VLRSERVICO, FORSERV.DTACAD, "
                               "EXAMES.DESCRICAO FROM FORSERV INNER JOIN EXAMES ON FORSERV.CODEXAME = EXAMES.CODEXAME "
                               "WHERE FORSERV.CODFOR = :CODFOR ORDER BY DESCRICAO"));
    montaPrecos(PageCForneced->AddPage(u("Tabela de Exames")), ExamLab,
                QStringLiteral("select ExamLab.CodFor,ExamLab.CodExame,ExamLab.VlrCusto,ExamLab.DtaCad,Exames.Descricao "
                               "from ExamLab inner join Exames on ExamLab.CodExame = Exames.CodExame where "
                               "ExamLab.CodFor = :CODFOR Order by Descricao"));
    resize(860, 600);
}

void TFrmForneced::montaDetalhe(QWidget* pagina) {
    auto* colunas = new QHBoxLayout(pagina);
    auto* grade = new QGridLayout;
    colunas->addLayout(grade, 1);
    auto* direita = new QVBoxLayout;
    colunas->addLayout(direita);
    RadioGTipoDocto = new ui::DBRadioGroup(u("Tipo de documento"), pagina);
    RadioGTipoDocto->setObjectName(QStringLiteral("RadioGTipoDocto"));
    RadioGTipoDocto->SetItems({QStringLiteral("CPF"), QStringLiteral("CNPJ"), QStringLiteral("CEI")},
                              {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    RadioGTipoDocto->SetDataSource(&DtsTabela);
    RadioGTipoDocto->SetDataField(QStringLiteral("TipoDocto"));
    direita->addWidget(RadioGTipoDocto);
    ui::ControlBuilder k(new QGridLayout, &DtsTabela);
    direita->addLayout(k.grid());
    DBCheckBEng = k.check("Eng", "DBCheckBEng", u("Engenharia / Segurança"), "0", "1").as<ui::DBCheckBox>();
    k.row();
    DBCheckBLabor = k.check("Labor", "DBCheckBLabor", u("Laboratório"), "0", "1").as<ui::DBCheckBox>();
    direita->addStretch(1);

    ui::ControlBuilder b(grade, &DtsTabela);
    auto& numero = b.field("NroDocto", "DBEdNroDocto").label(u("Nº do CNPJ"), "LbNroDocto").width(20);
    DBEdNroDocto = numero.as<ui::DBEdit>();
    LbNroDocto = numero.labelWidget();
    LbNroRG_IE = b.field("NroRG_IE", "DBEdNroRG_IE").label(u("Nº  Insc. Estadual"), "LbNroRG_IE").labelWidget();
    b.row();
    b.field("NroCCM", "DBEdNroCCM").label(u("Nº CCM"));
    b.row();
    b.field("Endereco", "DBEdEndereco").label(u("Endereço")).span(3);
    b.row();
    b.field("Bairro", "DBEdBairro").label(u("Bairro"));
    b.field("Cidade", "DBEdCidade").label(u("Cidade"));
    b.row();
    b.field("Cep", "DBEdCep").label(u("CEP")).mask(QStringLiteral("99999-999;0; "));
    auto* uf = ComboUF(pagina, &DtsTabela);
    grade->addWidget(new QLabel(u("UF"), pagina), grade->rowCount() - 1, 2);
    grade->addWidget(uf, grade->rowCount() - 1, 3);
    b.row();
    b.phone("Fone", "DBEdFone").label(u("Telefone"));
    b.phone("Fax", "DBEdFax").label(u("Fax"));
    b.row();
    DBEdEmail = b.field("Email", "DBEdEmail").label(u("e-mail")).as<ui::DBEdit>();
    BtnEmail = botao(u("e-mail"), "BtnEmail", pagina);
    grade->addWidget(BtnEmail, grade->rowCount() - 1, 2);
    b.row();
    DBEdHomePage = b.field("HomePage", "DBEdHomePage").label(u("Web site")).as<ui::DBEdit>();
    BtnHomePage = botao(u("Explor"), "BtnHomePage", pagina);
    grade->addWidget(BtnHomePage, grade->rowCount() - 1, 2);
    b.row();
    b.field("Contato", "DBEdContato").label(u("Contato")).span(3);
    b.row();
    DBEdCodRamoAtiv = b.field("CodRamoAtiv", "DBEdCodRamoAtiv").label(u("Ramo de Atividade")).width(5).as<ui::DBEdit>();
    EdRamoAtiv = new QLineEdit(pagina);
    EdRamoAtiv->setObjectName(QStringLiteral("EdRamoAtiv"));
    EdRamoAtiv->setReadOnly(true);
    EdRamoAtiv->setFocusPolicy(Qt::NoFocus);
    grade->addWidget(EdRamoAtiv, grade->rowCount() - 1, 2);
    BtnBuscaRamoAtiv = botao(u("Busca"), "BtnBuscaRamoAtiv", pagina);
    grade->addWidget(BtnBuscaRamoAtiv, grade->rowCount() - 1, 3);
    b.row();
    b.field("Obs", "DBEdObs").label(u("Observação")).span(3);
    const int linha = grade->rowCount();
    grade->addWidget(new QLabel(u("Usuário"), pagina), linha, 0);
    EdUsuario = new QLineEdit(pagina);
    EdUsuario->setObjectName(QStringLiteral("EdUsuario"));
    EdUsuario->setReadOnly(true);
    EdUsuario->setFocusPolicy(Qt::NoFocus);
    EdUsuario->setMaximumWidth(160);
    grade->addWidget(EdUsuario, linha, 1);
    grade->setRowStretch(linha + 1, 1);
    grade->setColumnStretch(4, 1);
    on(RadioGTipoDocto, &ui::DBRadioGroup::userChanged, &TFrmForneced::RadioGTipoDoctoClick);
    AoEntrarNoGrupo(RadioGTipoDocto, [this] { run([this] { RadioGTipoDoctoEnter(); }); });
    on(DBCheckBEng, &QCheckBox::clicked, &TFrmForneced::DBCheckBEngClick);
    on(DBCheckBLabor, &QCheckBox::clicked, &TFrmForneced::DBCheckBEngClick);
    on(DBEdCodRamoAtiv, &ui::DBEdit::editingFinished, &TFrmForneced::DBEdCodRamoAtivExit);
    on(BtnBuscaRamoAtiv, &QPushButton::clicked, &TFrmForneced::BtnBuscaRamoAtivClick);
    on(DBEdHomePage, &QLineEdit::textChanged, &TFrmForneced::DBEdHomePageChange);
    on(DBEdEmail, &QLineEdit::textChanged, &TFrmForneced::DBEdHomePageChange);
    on(BtnHomePage, &QPushButton::clicked,
       [this] { os::openUrl(tabela()[QStringLiteral("HomePage")].AsString().trimmed(), AbreEndereco); });
    on(BtnEmail, &QPushButton::clicked, [this] {
        os::openUrl(QStringLiteral("mailto:") + tabela()[QStringLiteral("Email")].AsString().trimmed(), AbreEndereco);
    });
}

void TFrmForneced::montaProfissionais(QWidget* pagina) {
    auto* l = new QHBoxLayout(pagina);
    DBGridEngenh = new ui::DBGrid(&DtsEngenh, pagina);
    DBGridEngenh->setObjectName(QStringLiteral("DBGridEngenh"));
    DBGridEngenh->SetReadOnly(true);
    DBGridEngenh->SetColumns({{QStringLiteral("Nome"), u("Nome"), 320},
                              {QStringLiteral("RCC"), u("Registro Conselho de Classe"), 210}});
    l->addWidget(DBGridEngenh, 1);
    auto* botoes = new QVBoxLayout;
    BtnNoEngenh = botao(u("&Novo"), "BtnNoEngenh", pagina);
    BtnEdEngenh = botao(u("&Editar"), "BtnEdEngenh", pagina);
    BtnExEngenh = botao(u("E&xcluir"), "BtnExEngenh", pagina);
    for (QPushButton* b : {BtnNoEngenh, BtnEdEngenh, BtnExEngenh})
        botoes->addWidget(b);
    botoes->addStretch(1);
    l->addLayout(botoes);
    on(BtnNoEngenh, &QPushButton::clicked, [this] { BtnNoEngenhClick(Novo); });
    on(BtnEdEngenh, &QPushButton::clicked, [this] { BtnNoEngenhClick(Editar); });
    on(BtnExEngenh, &QPushButton::clicked, [this] { BtnNoEngenhClick(Excluir); });
    on(DBGridEngenh, &QAbstractItemView::doubleClicked, [this] {
        if (TbEngenh.Active() && !TbEngenh.IsEmpty())
            BtnNoEngenhClick(Editar);
    });
}

void TFrmForneced::montaPrecos(QWidget* pagina, TabelaPrecosFornecedor& t, const QString& sql) {
    t.Qry.SQL = QStringList{sql};
    auto* l = new QVBoxLayout(pagina);
    auto* topo = new QHBoxLayout;
    l->addLayout(topo);
    if (&t == &ForServ) {
        ComboBCustoPPRA = new ui::DBComboBox(&DtsTabela, QStringLiteral("CustoPPRA"),
                                             {u("Não Aplicável"), u("Valor Fechado"), u("Funcionário")}, 0, pagina);
        ComboBCustoPPRA->setObjectName(QStringLiteral("ComboBCustoPPRA"));
        topo->addWidget(new QLabel(u("Custo da Elaboração PPRA"), pagina));
        topo->addWidget(ComboBCustoPPRA);
        auto* valor = new QGridLayout;
        ui::ControlBuilder v(valor, &DtsTabela);
        v.field("VlrCustoPPRA", "DBEdVlrCustoPPRA").label(u("Valor"));
        topo->addLayout(valor);
        topo->addSpacing(20);
    }
    topo->addWidget(new QLabel(u("pesquisa"), pagina));
    t.EdPesquisa = new QLineEdit(pagina);
    t.EdPesquisa->setObjectName(&t == &ForServ ? QStringLiteral("EdPesquisaForServ") : QStringLiteral("EdPesquisaExamLab"));
    topo->addWidget(t.EdPesquisa, 1);
    t.Grid = new ui::DBGrid(&t.Dts, pagina);
    t.Grid->setObjectName(&t == &ForServ ? QStringLiteral("DBGridForServ") : QStringLiteral("DBGridExamLab"));
    t.Grid->SetColumns({{t.campoDescricao, &t == &ForServ ? u("Laudo / Serviço") : u("Exame"), 360, true},
                        {t.campoValor, u("Vlr. Custo"), 110}});
    l->addWidget(t.Grid, 1);
    auto* botoes = new QHBoxLayout;
    t.BtnNovo = botao(u("&Novo"), &t == &ForServ ? "BtnNoForServ" : "BtnNoExamLab", pagina);
    t.BtnExcluir = botao(u("E&xcluir"), &t == &ForServ ? "BtnExForServ" : "BtnExExamLab", pagina);
    botoes->addWidget(t.BtnNovo);
    botoes->addWidget(t.BtnExcluir);
    botoes->addStretch(1);
    l->addLayout(botoes);
    on(t.BtnNovo, &QPushButton::clicked, [this, &t] { BtnNoPrecoClick(t, Novo); });
    on(t.BtnExcluir, &QPushButton::clicked, [this, &t] { BtnNoPrecoClick(t, Excluir); });
    on(t.EdPesquisa, &QLineEdit::textEdited, [&t](const QString& texto) {
        if (t.Cds.Active() && !texto.isEmpty())
            t.Cds.Locate(t.campoDescricao, {texto}, db::loCaseInsensitive | db::loPartialKey);
    });
}

void TFrmForneced::abreDetalhes() {
    if (!pendente(TbEngenh)) {
        if (!TbEngenh.Active())
            TbEngenh.Open();
        TbEngenh.SetRange({codigo()}, {codigo()});
    }
    for (TabelaPrecosFornecedor* t : {&ForServ, &ExamLab}) {
        if (t->Cds.Active() && t->Cds.ChangeCount() > 0)
            continue;
        t->Cds.Close();
        t->Qry.ParamByName(QStringLiteral("CODFOR")).SetAsInteger(codigo());
        t->Cds.Open();
    }
    atualizaBotoes();
}

void TFrmForneced::atualizaBotoes() {
    const bool profissionais = TbEngenh.Active() && !TbEngenh.IsEmpty();
    BtnEdEngenh->setEnabled(profissionais);
    BtnExEngenh->setEnabled(profissionais);
    for (TabelaPrecosFornecedor* t : {&ForServ, &ExamLab})
        t->BtnExcluir->setEnabled(t->Cds.Active() && !t->Cds.IsEmpty());
}

void TFrmForneced::FormShow() {
    common::Sessao& s = sessao();
    db::Table& f = tabela();
    armado_ = false;
    if (f.State() == db::dsInsert) {
        Tag = 0;
        EdCodFor->setText(QString::number(common::NroSeqAtual(s, QStringLiteral("CodFor"), false)));
        const std::pair<const char*, const char*> padroes[] = {
            {"Status", "0"}, {"Eng", "1"}, {"Labor", "0"}, {"CustoPPRA", "0"}};
        for (const auto& [campo, valor] : padroes)
            f[QString::fromLatin1(campo)].SetAsString(QString::fromLatin1(valor));
        f[QStringLiteral("CodUsuario")].SetAsInteger(s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
        f[QStringLiteral("DtaCad")].SetAsDate(s.Relogio().today());
        if (s.DoctoNovo) {
            if (!s.DoctoNovo->numero.isEmpty())
                f[QStringLiteral("NroDocto")].SetAsString(s.DoctoNovo->numero);
            f[QStringLiteral("TipoDocto")].SetAsString(QString::number(s.DoctoNovo->tipo));
            s.DoctoNovo.reset();
        }
    } else {
        Tag = 1;
        EdCodFor->setText(f[QStringLiteral("CodFor")].AsString());
    }
    FormCadastro::FormShow();
    tipoLembrado_ = f[QStringLiteral("TipoDocto")].AsString().toInt();
    doctoAbertura_ = f[QStringLiteral("NroDocto")].AsString();
    doctoLembrado_ = doctoAbertura_;
    aplicaTipoDocto(tipoLembrado_);
    armado_ = true;
    engenhariaAbertura_ = f[QStringLiteral("Eng")].AsString() == QLatin1String("0");
    DBCheckBEngClick();
    DBEdHomePageChange();
    EdUsuario->setText(common::NomeUsuarioCod(s, f[QStringLiteral("CodUsuario")].AsInteger()));
    if (!f[QStringLiteral("CodRamoAtiv")].IsNull()) {
        try {
            DBEdCodRamoAtivExit();
        } catch (const ui::Abort&) {
        }
    }
    abreDetalhes();
    PageCForneced->SetActivePageIndex(0);
}

void TFrmForneced::DBCheckBEngClick() {
    const bool eng = tabela()[QStringLiteral("Eng")].AsString() == QLatin1String("0");
    PageCForneced->SetTabVisible(1, eng);
    PageCForneced->SetTabVisible(2, eng);
    PageCForneced->SetTabVisible(3, tabela()[QStringLiteral("Labor")].AsString() == QLatin1String("0"));
}

void TFrmForneced::DBEdHomePageChange() {
    BtnHomePage->setEnabled(!DBEdHomePage->text().trimmed().isEmpty());
    BtnEmail->setEnabled(!DBEdEmail->text().trimmed().isEmpty());
}

void TFrmForneced::aplicaTipoDocto(int tipo) {
    const TipoDocto& t = tipoDe(tipo);
    LbNroDocto->setText(u(t.numero));
    LbNroRG_IE->setText(u(t.registro));
    DBEdNroDocto->SetControlMask(QString::fromLatin1(t.mascara));
}

void TFrmForneced::RadioGTipoDoctoEnter() {
    // Coming back to the type typed before restores the number typed with it.
    tipoLembrado_ = tabela()[QStringLiteral("TipoDocto")].AsString().toInt();
    doctoLembrado_ = tabela()[QStringLiteral("NroDocto")].AsString();
}

void TFrmForneced::RadioGTipoDoctoClick(int indice) {
    if (armado_) {
        emEdicao();
        tabela()[QStringLiteral("TipoDocto")].SetAsString(QString::number(indice));
        tabela()[QStringLiteral("NroDocto")].SetAsString(indice == tipoLembrado_ ? doctoLembrado_
                                                                                 : QString::fromLatin1(tipoDe(indice).zeros));
    }
    aplicaTipoDocto(indice);
}

void TFrmForneced::DBEdCodRamoAtivExit() {
    common::Sessao& s = sessao();
    if (!s.Catalogos().TbRamoAtiv.Active())
        s.Catalogos().TbRamoAtiv.Open();
    common::BuscaCodigoDBEdit(s, s.Catalogos().TbRamoAtiv, QStringLiteral("Descricao"), QStringLiteral("CodRamoAtiv"),
                              DBEdCodRamoAtiv->text().trimmed(), EdRamoAtiv, DBEdCodRamoAtiv, false);
}

void TFrmForneced::BtnBuscaRamoAtivClick() {
    common::Sessao& s = sessao();
    if (!s.Catalogos().TbRamoAtiv.Active())
        s.Catalogos().TbRamoAtiv.Open();
    if (common::PesquisaTabela(s, s.Catalogos().TbRamoAtiv, 83, u("Ramo de Atividade"), QStringLiteral("Descricao"),
                               QStringLiteral("CodRamoAtiv")) != 1)
        return;
    emEdicao();
    tabela()[QStringLiteral("CodRamoAtiv")].SetAsInteger(s.Catalogos().TbRamoAtiv[QStringLiteral("CodRamoAtiv")].AsInteger());
    EdRamoAtiv->setText(s.Catalogos().TbRamoAtiv[QStringLiteral("Descricao")].AsString());
}

// A new supplier is numbered and stored before its first professional or price, and the form stays open.
void TFrmForneced::gravaCedo() {
    if (Tag != 0 || !pendente(tabela()))
        return;
    emit DtsTabela.updateData();
    grava();
    tabela().Edit();
}

void TFrmForneced::grava() {
    common::Sessao& s = sessao();
    common::ValidaCampoObrig(s, DBEdNome, u("do Nome."));
    if (Tag == 0) {
        if (!common::GeraNroSeq(s, tabela(), QStringLiteral("CodFor")))
            throw ui::Abort();
        Tag = 1;
        EdCodFor->setText(tabela()[QStringLiteral("CodFor")].AsString());
    }
    tabela()[QStringLiteral("DtaAlt")].SetAsDateTime(s.Relogio().now());
    // The supplier's post commits its transaction; the price rows applied meanwhile go with it.
    const int codigoFornecedor = codigo();
    tabela().Post();
    if (!tabela().Locate(QStringLiteral("CodFor"), {codigoFornecedor}))
        throw ui::Abort();
    abreDetalhes();
}

void TFrmForneced::BtnNoEngenhClick(Acao acao) {
    common::Sessao& s = sessao();
    DBGridEngenh->setFocus();
    const auto fim = qScopeGuard([this] { atualizaBotoes(); });
    gravaCedo();
    const db::Field& tipo = s.TbUsuarioConect[QStringLiteral("TipoUsuario")];
    const db::Field& direito = s.TbUsuarioConect[QStringLiteral("CForneced")];
    if (acao == Excluir) {
        common::VerificaPermissao(s.Msg(), tipo, direito, common::Completo, true, true);
        if (!s.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
            throw ui::Abort();
        if (ProfissionalReferenciado(s, codigo(), TbEngenh[QStringLiteral("CodEngenh")].AsInteger()))
            s.Msg().MsgAbortaUsuario(kReferenciado);
        TbEngenh.Delete();
        return;
    }
    if (acao == Novo) {
        common::VerificaPermissao(s.Msg(), tipo, direito, common::LerEditarIncluir, true, true);
        TbEngenh.Append();
    }
    auto dialogo = ui::Form::create<TFrmEngenh>(context(), s, TbEngenh);
    dialogo->ShowModal();
}

void TFrmForneced::BtnNoPrecoClick(TabelaPrecosFornecedor& t, Acao acao) {
    ui::WaitCursor espera;
    common::Sessao& s = sessao();
    const auto fim = qScopeGuard([this] { atualizaBotoes(); });
    gravaCedo();
    if (acao == Excluir) {
        if (!s.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
            throw ui::Abort();
        t.Cds.Delete();
        return;
    }
    db::Table& exames = s.Catalogos().TbExames;
    if (!exames.Active())
        exames.Open();
    const QString filtro = &t == &ForServ ? QStringLiteral("TipoCadastro <> '0'") : QStringLiteral("CodExame > '0'");
    if (exames.Filter() != filtro || !exames.Filtered()) {
        exames.SetFilter(filtro);
        exames.SetFiltered(true);
    }
    if (common::PesquisaTabela(s, exames, 13, &t == &ForServ ? u("Laudos e Serviços") : u("Exames"),
                               QStringLiteral("Descricao"), QStringLiteral("CodExame")) != 1)
        return;
    const int exame = exames[QStringLiteral("CodExame")].AsInteger();
    if (t.Cds.Locate(t.campoExame, {exame}))
        return;
    {
        t.incluindo = true;
        const auto fimInclusao = qScopeGuard([&t] { t.incluindo = false; });
        t.Cds.Append();
        t.Cds[t.campoFornecedor].SetAsInteger(codigo());
        t.Cds[t.campoExame].SetAsInteger(exame);
        t.Cds[t.campoValor].SetValue(exames[QStringLiteral("VlrCusto")].Value());
        t.Cds[t.campoData].SetAsDate(s.Relogio().today());
        t.Cds[t.campoDescricao].SetAsString(exames[QStringLiteral("Descricao")].AsString());
        t.Cds.Post();
    }
    aplica(t);
    t.Cds.Close();
    t.Qry.ParamByName(QStringLiteral("CODFOR")).SetAsInteger(codigo());
    t.Cds.Open();
    t.Cds.Locate(t.campoExame, {exame});
}

void TFrmForneced::aplica(TabelaPrecosFornecedor& t) {
    if (!t.Cds.Active())
        return;
    if (pendente(t.Cds))
        t.Cds.Post();
    if (t.Cds.ChangeCount() > 0)
        t.Cds.ApplyUpdates();  // a refusal keeps every cached change and reaches the user as it is
}

void TFrmForneced::VerificaGravacao() {
    common::Sessao& s = sessao();
    db::Table& f = tabela();
    const int tipo = f[QStringLiteral("TipoDocto")].AsString().toInt();
    const QString numero = common::SoNumeros(f[QStringLiteral("NroDocto")].AsString());
    if (!numero.isEmpty() && numero != QLatin1String(tipoDe(tipo).zeros) && f[QStringLiteral("NroDocto")].AsString() != doctoAbertura_) {
        if (tipo == 0 && !s.Msg().ValidaCPF(numero))
            throw ui::Abort();
        if (tipo == 1 && !s.Msg().ValidaCNPJ(numero))
            throw ui::Abort();
        // Another supplier's row: a new supplier saved early (its first professional or price) is already
        // stored under this number and must not find itself (a code not yet drawn reads 0).
        common::ExisteSQL(s, QStringLiteral("SELECT CodFor FROM FORNECED WHERE NroDocto = :NRO AND CodFor <> :COD"),
                          u("este ") + u(tipoDe(tipo).nome) + u(" ") + LbNroDocto->text() + u(" já consta no seu cadastrado."),
                          QVariantMap{{QStringLiteral("NRO"), numero}, {QStringLiteral("COD"), codigo()}});
    }
    if (engenhariaAbertura_ && f[QStringLiteral("Eng")].AsString() != QLatin1String("0")) {
        if (ProfissionalReferenciado(s, codigo()))
            s.Msg().MsgAbortaUsuario(kReferenciado);
        common::ExecutaSQL(s, QStringLiteral("DELETE FROM Engenh WHERE CodFor = :COD"), f,
                           QVariantMap{{QStringLiteral("COD"), codigo()}});
    }
    aplica(ExamLab);
    aplica(ForServ);
    common::ValidaCampoObrig(s, DBEdNome, u("do Nome."));
    if (Tag == 0) {
        if (!common::GeraNroSeq(s, f, QStringLiteral("CodFor")))
            throw ui::Abort();
        Tag = 1;
    }
    f[QStringLiteral("DtaAlt")].SetAsDateTime(s.Relogio().now());
}

void TFrmForneced::FormClose() {
    FormCadastro::FormClose();
    for (db::DataSet* t : std::initializer_list<db::DataSet*>{&TbEngenh, &ForServ.Cds, &ExamLab.Cds}) {
        try {
            if (t->Active() && pendente(*t))
                t->Cancel();
            t->Close();
        } catch (...) {
        }
    }
    db::Table& exames = sessao().Catalogos().TbExames;
    if (exames.Active() && (exames.Filter() != QLatin1String("CodExame >= '0'") || !exames.Filtered())) {
        exames.SetFilter(QStringLiteral("CodExame >= '0'"));
        exames.SetFiltered(true);
    }
}

}  // namespace registers
