/*
 * Registers a supplier: header fields, a detail page, and pages for professionals, services and
 * exams. Professionals are the Engenh table ranged on the supplier's code. The two price lists are
 * cached query/dataset pairs configured alike, and their changes are applied during the supplier's
 * save. Any change to a detail row first puts the supplier into edit through TabelaEmEdicao. A new
 * supplier is numbered and stored early by gravaCedo, so that detail rows can carry its CodFor.
 * FormShow loads the state that VerificaGravacao later compares against: the document number at
 * opening and whether engineering was on.
 */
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
#include "common/CampoBusca.h"
#include "common/CampoEndereco.h"
#include "common/FaixaDetalhe.h"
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
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"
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

// Shown when companies still reference a professional, either one being deleted or all of them
// when engineering is switched off.
const QString kReferenciado = QString::fromUtf8("operação abortada. Ainda existem Empresas com este Engenheiro.");

}  // namespace

TFrmForneced::TFrmForneced(ui::Context& context, common::Sessao& sessao)
    : FormCadastro(context, sessao, QStringLiteral("FrmForneced"), sessao.Cadastros().TbForneced, QStringLiteral("Fornecedor")),
      TbEngenh(&sessao.DBConecDBVesk), DtsEngenh(&TbEngenh) {
    // New suppliers start with Eng "1" and Labor "0". Since DBCheckBEngClick shows a page for "0",
    // only the exams page is visible at first.
    Padroes = {.valores = {{"Status", "0"}, {"Eng", "1"}, {"Labor", "0"}, {"CustoPPRA", "0"}},
               .dtaCad = true,
               .usuario = true};
    TbEngenh.SetTableName(QStringLiteral("Engenh"));
    // A professional added, changed or deleted puts the supplier in edit (rights, transaction) first.
    TbEngenh.BeforeInsert = TbEngenh.BeforeEdit = TbEngenh.BeforeDelete = [this](db::DataSet&) { TabelaEmEdicao(); };
    // Each post or delete of a professional is saved at once; a cancel rereads the rows.
    TbEngenh.AfterPost = TbEngenh.AfterDelete = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    TbEngenh.AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
    // The new professional takes the supplier's current code, already drawn because the strip runs
    // gravaCedo first.
    TbEngenh.AfterInsert = [this](db::DataSet& ds) { ds[QStringLiteral("CodFor")].SetAsInteger(codigo()); };
    // Both price lists are set up here, differing only in table and column names. UpdateKeyFields
    // (supplier;service) identifies the rows when the cached changes are applied.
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
        // Inserts are allowed only while BtnNoPrecoClick holds incluindo; any other append, such
        // as one from the grid, is aborted.
        t.Cds.BeforeInsert = [this, &t](db::DataSet&) {
            if (!t.incluindo)
                throw ui::Abort();
            TabelaEmEdicao();
        };
        t.Cds.BeforeEdit = t.Cds.BeforeDelete = [this](db::DataSet&) { TabelaEmEdicao(); };
    };
    configura(ForServ, "FORSERV", "CODFOR", "CODEXAME", "VLRSERVICO", "DTACAD", "DESCRICAO");
    configura(ExamLab, "ExamLab", "CodFor", "CodExame", "VlrCusto", "DtaCad", "Descricao");
}

TFrmForneced::~TFrmForneced() = default;

int TFrmForneced::codigo() const { return tabela()[QStringLiteral("CodFor")].AsInteger(); }

void TFrmForneced::MontaControles() {
    // The supplier table must be open before the controls bind to it.
    if (!tabela().Active())
        tabela().Open();
    auto* layout = new QVBoxLayout(Painel());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* topo = new QGridLayout;
    layout->addLayout(topo);
    ui::ControlBuilder h(topo, &DtsTabela);
    EdCodFor = h.display("EdCodFor", u("Código")).width(8);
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
    common::Sessao& s = sessao();
    auto* colunas = new QHBoxLayout(pagina);
    auto* grade = new QGridLayout;
    colunas->addLayout(grade, 1);
    auto* direita = new QVBoxLayout;
    colunas->addLayout(direita);
    ui::ControlBuilder k(new QGridLayout, &DtsTabela);
    direita->addLayout(k.grid());
    // Values "0", "1" and "2" are the indexes that tipoDe and RadioGTipoDoctoClick use.
    RadioGTipoDocto = k.radio("TipoDocto", "RadioGTipoDocto", u("Tipo de documento"), {"CPF", "CNPJ", "CEI"},
                              {"0", "1", "2"});
    k.row();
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
    b.add(ComboUF(pagina, &DtsTabela), u("UF"));
    b.row();
    b.phone("Fone", "DBEdFone").label(u("Telefone"));
    b.phone("Fax", "DBEdFax").label(u("Fax"));
    b.row();
    Email = std::make_unique<common::CampoEndereco>(s, b, common::TipoEndereco::Email, "Email", "DBEdEmail",
                                                    "BtnEmail", u("e-mail"));
    b.row();
    HomePage = std::make_unique<common::CampoEndereco>(s, b, common::TipoEndereco::Web, "HomePage", "DBEdHomePage",
                                                       "BtnHomePage", u("Web site"));
    b.row();
    b.field("Contato", "DBEdContato").label(u("Contato")).span(3);
    b.row();
    RamoAtiv = std::make_unique<common::CampoBusca>(
        s, b, "CodRamoAtiv", u("Ramo de Atividade"),
        common::NomesBusca{"DBEdCodRamoAtiv", "EdRamoAtiv", "BtnBuscaRamoAtiv"},
        common::TabelaBusca{s.Catalogos().TbRamoAtiv, "CodRamoAtiv", "Descricao", u("Ramo de Atividade"), 83,
                            "CodRamoAtiv"});
    b.row();
    b.field("Obs", "DBEdObs").label(u("Observação")).span(3);
    b.row();
    EdUsuario = b.display("EdUsuario", u("Usuário"));
    EdUsuario->setMaximumWidth(160);
    grade->setRowStretch(grade->rowCount(), 1);
    grade->setColumnStretch(4, 1);
    DBEdCodRamoAtiv = RamoAtiv->DBEdCodigo;
    EdRamoAtiv = RamoAtiv->EdDescricao;
    BtnBuscaRamoAtiv = RamoAtiv->BtnBusca;
    on(RadioGTipoDocto, &ui::DBRadioGroup::userChanged, &TFrmForneced::RadioGTipoDoctoClick);
    // Entering the group records the type and number before any click changes them.
    AoEntrarNoGrupo(RadioGTipoDocto, [this] { run([this] { RadioGTipoDoctoEnter(); }); });
    on(DBCheckBEng, &QCheckBox::clicked, &TFrmForneced::DBCheckBEngClick);
    on(DBCheckBLabor, &QCheckBox::clicked, &TFrmForneced::DBCheckBEngClick);
}

void TFrmForneced::montaProfissionais(QWidget* pagina) {
    ui::ControlBuilder b(pagina);
    Profissionais = std::make_unique<common::FaixaDetalhe>(
        sessao(), b, &DtsEngenh,
        common::Detalhe{"Engenh", {{"Nome", u("Nome"), 320}, {"RCC", u("Registro Conselho de Classe"), 210}},
                        "CForneced"},
        [this](common::ModoDetalhe modo) { BtnNoEngenhClick(modo); });
    // Every strip action first stores a new supplier, so its professionals get a real code.
    Profissionais->Antes = [this] { gravaCedo(); };
    DBGridEngenh = Profissionais->Grade;
    BtnNoEngenh = Profissionais->BtnNovo;
    BtnEdEngenh = Profissionais->BtnEditar;
    BtnExEngenh = Profissionais->BtnExcluir;
}

void TFrmForneced::montaPrecos(QWidget* pagina, TabelaPrecosFornecedor& t, const QString& sql) {
    t.Qry.SQL = QStringList{sql};
    auto* l = new QVBoxLayout(pagina);
    auto* topo = new QHBoxLayout;
    l->addLayout(topo);
    // Only the services page carries the PPRA cost type and value.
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
    t.BtnNovo = ui::namedButton(u("&Novo"), &t == &ForServ ? "BtnNoForServ" : "BtnNoExamLab", pagina);
    t.BtnExcluir = ui::namedButton(u("E&xcluir"), &t == &ForServ ? "BtnExForServ" : "BtnExExamLab", pagina);
    botoes->addWidget(t.BtnNovo);
    botoes->addWidget(t.BtnExcluir);
    botoes->addStretch(1);
    l->addLayout(botoes);
    on(t.BtnNovo, &QPushButton::clicked, [this, &t] { BtnNoPrecoClick(t, common::ModoDetalhe::Novo); });
    on(t.BtnExcluir, &QPushButton::clicked, [this, &t] { BtnNoPrecoClick(t, common::ModoDetalhe::Excluir); });
    // Incremental search that moves to the first partial, case-insensitive match; empty text
    // leaves the position where it is.
    on(t.EdPesquisa, &QLineEdit::textEdited, [&t](const QString& texto) {
        if (t.Cds.Active() && !texto.isEmpty())
            t.Cds.Locate(t.campoDescricao, {texto}, db::loCaseInsensitive | db::loPartialKey);
    });
}

void TFrmForneced::abreDetalhes() {
    // A professional being edited keeps its dataset; otherwise the range is reset to this
    // supplier's code.
    if (!pendente(TbEngenh)) {
        if (!TbEngenh.Active())
            TbEngenh.Open();
        TbEngenh.SetRange({codigo()}, {codigo()});
    }
    for (TabelaPrecosFornecedor* t : {&ForServ, &ExamLab}) {
        // A list holding unapplied cached changes is kept as is; reopening it would drop them.
        // Every other list is reread for the current code.
        if (t->Cds.Active() && t->Cds.ChangeCount() > 0)
            continue;
        t->Cds.Close();
        t->Qry.ParamByName(QStringLiteral("CODFOR")).SetAsInteger(codigo());
        t->Cds.Open();
    }
    atualizaBotoes();
}

void TFrmForneced::atualizaBotoes() {
    Profissionais->AtualizaBotoes();
    for (TabelaPrecosFornecedor* t : {&ForServ, &ExamLab})
        t->BtnExcluir->setEnabled(t->Cds.Active() && !t->Cds.IsEmpty());
}

void TFrmForneced::FormShow() {
    common::Sessao& s = sessao();
    db::Table& f = tabela();
    // Kept off while loading, so the radio update caused by showing the row does not rewrite the
    // document number.
    armado_ = false;
    if (f.State() == db::dsInsert) {
        Tag = 0;
        EdCodFor->setText(QString::number(common::NroSeqAtual(s, QStringLiteral("CodFor"), false)));
        // A type and number handed in by the caller seed the new supplier and are consumed once.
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
    // The number at opening; VerificaGravacao validates the document only when it differs from
    // this.
    doctoAbertura_ = f[QStringLiteral("NroDocto")].AsString();
    doctoLembrado_ = doctoAbertura_;
    aplicaTipoDocto(tipoLembrado_);
    armado_ = true;
    // Whether engineering was on at opening; switching it off deletes the professionals during
    // VerificaGravacao.
    engenhariaAbertura_ = f[QStringLiteral("Eng")].AsString() == QLatin1String("0");
    DBCheckBEngClick();
    Email->AtualizaBotao();
    HomePage->AtualizaBotao();
    EdUsuario->setText(common::NomeUsuarioCod(s, f[QStringLiteral("CodUsuario")].AsInteger()));
    if (!f[QStringLiteral("CodRamoAtiv")].IsNull()) {
        // A lookup refusal for the stored code is ignored, so the form still opens.
        try {
            RamoAtiv->DBEdCodigoExit();
        } catch (const ui::Abort&) {
        }
    }
    abreDetalhes();
    PageCForneced->SetActivePageIndex(0);
}

void TFrmForneced::DBCheckBEngClick() {
    const bool eng = tabela()[QStringLiteral("Eng")].AsString() == QLatin1String("0");
    // Page 1 is professionals, 2 services and 3 exams; each shows when its flag is "0".
    PageCForneced->SetTabVisible(1, eng);
    PageCForneced->SetTabVisible(2, eng);
    PageCForneced->SetTabVisible(3, tabela()[QStringLiteral("Labor")].AsString() == QLatin1String("0"));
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
        TabelaEmEdicao();
        tabela()[QStringLiteral("TipoDocto")].SetAsString(QString::number(indice));
        // For example, with CNPJ "123" remembered on entering the group, clicking CPF writes the
        // CPF zeros, and clicking CNPJ again writes "123" back.
        tabela()[QStringLiteral("NroDocto")].SetAsString(indice == tipoLembrado_ ? doctoLembrado_
                                                                                 : QString::fromLatin1(tipoDe(indice).zeros));
    }
    // The caption and mask follow the type even while the form is not armed.
    aplicaTipoDocto(indice);
}

// A new supplier is numbered and stored before its first professional or price, and the form stays open.
void TFrmForneced::gravaCedo() {
    // Acts only for a supplier not yet numbered (Tag 0) with changes pending; any other case goes
    // straight on.
    if (Tag != 0 || !pendente(tabela()))
        return;
    // Pushes the text still in an editor into its field before saving.
    emit DtsTabela.updateData();
    try {
        grava();
    } catch (const common::ErroDescarte&) {
        // The disk refused the supplier's commit: nothing of it was saved and the form no longer shows it. Told
        // once, the form closes as cancelled, never as confirmed.
        SetModalResult(mrCancel);
        throw;
    }
    // The supplier goes back into edit, so later changes still belong to the open form.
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
    // Every save stamps the change time.
    tabela()[QStringLiteral("DtaAlt")].SetAsDateTime(s.Relogio().now());
    // The supplier's post commits its transaction; the price rows applied meanwhile go with it.
    const int codigoFornecedor = codigo();
    tabela().Post();
    if (!tabela().Locate(QStringLiteral("CodFor"), {codigoFornecedor}))
        throw ui::Abort();
    abreDetalhes();
}

// The strip saved a new supplier first and checked the right (and the delete's question).
void TFrmForneced::BtnNoEngenhClick(common::ModoDetalhe modo) {
    common::Sessao& s = sessao();
    const auto fim = qScopeGuard([this] { atualizaBotoes(); });
    if (modo == common::ModoDetalhe::Excluir) {
        // Deleting is refused while companies reference this professional; otherwise the row is
        // deleted and AfterDelete saves it.
        if (ProfissionalReferenciado(s, codigo(), TbEngenh[QStringLiteral("CodEngenh")].AsInteger()))
            s.Msg().MsgAbortaUsuario(kReferenciado);
        TbEngenh.Delete();
        return;
    }
    // "Novo" appends (AfterInsert sets CodFor) and then opens the dialog; "Editar" opens it on the
    // current row.
    if (modo == common::ModoDetalhe::Novo)
        TbEngenh.Append();
    auto dialogo = ui::Form::create<TFrmEngenh>(context(), s, TbEngenh);
    dialogo->ShowModal();
}

void TFrmForneced::BtnNoPrecoClick(TabelaPrecosFornecedor& t, common::ModoDetalhe modo) {
    ui::WaitCursor espera;
    common::Sessao& s = sessao();
    const auto fim = qScopeGuard([this] { atualizaBotoes(); });
    // Stores a new supplier first, so the price rows get its code.
    gravaCedo();
    if (modo == common::ModoDetalhe::Excluir) {
        if (!s.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
            throw ui::Abort();
        t.Cds.Delete();
        return;
    }
    db::Table& exames = s.Catalogos().TbExames;
    if (!exames.Active())
        exames.Open();
    // Services list catalogue entries with TipoCadastro other than '0', and exams list codes above
    // '0'. The filter is set only when it differs.
    const QString filtro = &t == &ForServ ? QStringLiteral("TipoCadastro <> '0'") : QStringLiteral("CodExame > '0'");
    if (exames.Filter() != filtro || !exames.Filtered()) {
        exames.SetFilter(filtro);
        exames.SetFiltered(true);
    }
    // Only a confirmed choice (result 1) goes on.
    if (common::PesquisaTabela(s, exames, 13, &t == &ForServ ? u("Laudos e Serviços") : u("Exames"),
                               QStringLiteral("Descricao"), QStringLiteral("CodExame")) != 1)
        return;
    const int exame = exames[QStringLiteral("CodExame")].AsInteger();
    // A service already listed is just selected, never added twice.
    if (t.Cds.Locate(t.campoExame, {exame}))
        return;
    {
        t.incluindo = true;
        // The guard closes the insert gate again even if a step below throws.
        const auto fimInclusao = qScopeGuard([&t] { t.incluindo = false; });
        t.Cds.Append();
        t.Cds[t.campoFornecedor].SetAsInteger(codigo());
        t.Cds[t.campoExame].SetAsInteger(exame);
        t.Cds[t.campoValor].SetValue(exames[QStringLiteral("VlrCusto")].Value());
        t.Cds[t.campoData].SetAsDate(s.Relogio().today());
        t.Cds[t.campoDescricao].SetAsString(exames[QStringLiteral("Descricao")].AsString());
        t.Cds.Post();
    }
    // Applied at once, then reread to get the joined, sorted list, positioned on the new service.
    aplica(t);
    t.Cds.Close();
    t.Qry.ParamByName(QStringLiteral("CODFOR")).SetAsInteger(codigo());
    t.Cds.Open();
    t.Cds.Locate(t.campoExame, {exame});
}

void TFrmForneced::aplica(TabelaPrecosFornecedor& t) {
    if (!t.Cds.Active())
        return;
    // A pending row is posted into the cache before the changes are applied.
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
    // Checked only when the digits are non-empty, are not the type's all-zero placeholder, and the
    // number changed since opening. CPF (0) and CNPJ (1) are validated; CEI is not.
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
    // Engineering was on at opening and is now off: refused while any professional is referenced,
    // otherwise every professional of the supplier is deleted.
    if (engenhariaAbertura_ && f[QStringLiteral("Eng")].AsString() != QLatin1String("0")) {
        if (ProfissionalReferenciado(s, codigo()))
            s.Msg().MsgAbortaUsuario(kReferenciado);
        common::ExecutaSQL(s, QStringLiteral("DELETE FROM Engenh WHERE CodFor = :COD"), f,
                           QVariantMap{{QStringLiteral("COD"), codigo()}});
    }
    // Exams first, then services, both before the name check and the code draw.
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
    // Each detail table cancels its pending row and closes. An error is logged and swallowed, so
    // the remaining tables still close.
    for (db::DataSet* t : std::initializer_list<db::DataSet*>{&TbEngenh, &ForServ.Cds, &ExamLab.Cds}) {
        try {
            if (t->Active() && pendente(*t))
                t->Cancel();
            t->Close();
        } catch (...) {
            os::logSwallowed("closing the supplier's detail tables");
        }
    }
    db::Table& exames = sessao().Catalogos().TbExames;
    // Leaves the shared catalogue filtered to CodExame >= '0', changing it only when it differs.
    if (exames.Active() && (exames.Filter() != QLatin1String("CodExame >= '0'") || !exames.Filtered())) {
        exames.SetFilter(QStringLiteral("CodExame >= '0'"));
        exames.SetFiltered(true);
    }
}

}  // namespace registers
