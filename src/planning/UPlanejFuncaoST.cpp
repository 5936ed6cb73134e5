/*
 * Edits one function row of the company's planning (TbFuncaoST, reached through the planning
 * context) on a tabbed form. The top of the form holds the function's marks, its CBO and its
 * exposure. The pages below hold the PPRA and CBO activity texts (TbSTFCObs), the control
 * measures, the requested exams (TbPerExamP, each edited in TFrmPerExamp), the alternative names
 * (TbFuncaoNo, a detail of the function), the company-level sector and function that a workplace
 * function registers under, and a deactivation page. Each page's datasets open the first time that
 * page is shown. Confirma posts the names, texts and function under one undoable step on the
 * company row; for a workplace function being deactivated, it first ends or moves the employees
 * sublocated in it. Closing cancels whatever is still pending and closes the form's own datasets.
 */
#include "planning/UPlanejFuncaoST.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/DateHelpers.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "planning/MedidasNivel.h"
#include "planning/UPerExamp.h"
#include "planning/regras/BlocoPlanejamento.h"
#include "planning/regras/CoberturaExames.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "planning/regras/ExclusaoPlanejamento.h"
#include "planning/regras/HistoricoPPP.h"
#include "planning/regras/NomeDigitado.h"
#include "planning/regras/PlanejamentoBloqueio.h"
#include "planning/regras/PremissasPlanejamento.h"
#include "registers/regras/BlocoCadastros.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"

namespace planning {

namespace {

using common::u;

const QString TituloFuncao = QStringLiteral("Vesk - Planejamento Vovezedezir - Função");
// Key of a function row. The same four fields link names to the function, index the auxiliary
// function table and are copied into each new child row.
const QString ChaveFuncao = QStringLiteral("CodCli;CodPosto;CodSetor;CodFuncao");
// Asked before deleting either an exam or a name.
const QString PerguntaExcluirFuncao = QStringLiteral("deseja realmente excluir ( Deletar ) este registro ?");

// The same test as on the exam form: open and in edit or insert.
bool pendenteFuncao(const db::DataSet& ds) { return ds.Active() && (ds.State() == db::dsEdit || ds.State() == db::dsInsert); }

}  // namespace

// TbFuncaoNo and TbFuncaoSTAux use the connection DBConecDBVesk2; the CBO table and the lookup
// queries use DBConecDBVesk.
TFrmPlanejFuncaoST::TFrmPlanejFuncaoST(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto)
    : ui::Form(context, QStringLiteral("FrmPlanejFuncaoST")), TbFuncaoNo(&sessao.DBConecDBVesk2), DtsFuncaoNo(&TbFuncaoNo),
      DtsSTFCObs(&contexto.Empresa().PlanejamentoEmpresa().TbSTFCObs),
      DtsPerExamP(&contexto.Empresa().PlanejamentoEmpresa().TbPerExamP), TbCBOObs(&sessao.DBConecDBVesk),
      QrySetorTra(&sessao.DBConecDBVesk), DtsSetorTra(&QrySetorTra), QryFuncaoST(&sessao.DBConecDBVesk),
      DtsFuncaoSTReg(&QryFuncaoST), TbFuncaoSTAux(&sessao.DBConecDBVesk2), DtsFuncaoSTAux(&TbFuncaoSTAux),
      sessao_(sessao), contexto_(contexto), acoes_(sessao.Catalogos().TbAcoesMet) {
    common::FormularioEmpresa::DadosPlanejamento pl = contexto.Empresa().PlanejamentoEmpresa();
    TbFuncaoNo.Name = QStringLiteral("TbFuncaoNo");
    TbFuncaoNo.SetTableName(QStringLiteral("FuncaoNo"));
    // A detail of the function source by the four key fields, so the names grid shows and adds
    // only the current function's names.
    TbFuncaoNo.SetMasterSource(&pl.DtsFuncaoST);
    TbFuncaoNo.SetMasterFields(ChaveFuncao);
    // A name is a change of the function: the function row (and with it the company) goes into edit first.
    TbFuncaoNo.BeforeInsert = TbFuncaoNo.BeforeEdit = TbFuncaoNo.BeforeDelete = [this](db::DataSet&) {
        db::Table& funcao = contexto_.Empresa().PlanejamentoEmpresa().TbFuncaoST;
        if (funcao.State() == db::dsBrowse)
            funcao.Edit();
    };
    // Each new name takes the key of the current function row, so the grid supplies only the text.
    TbFuncaoNo.OnNewRecord = [this](db::DataSet& ds) {
        db::Table& funcao = contexto_.Empresa().PlanejamentoEmpresa().TbFuncaoST;
        for (const QString& campo : ChaveFuncao.split(QLatin1Char(';')))
            ds[campo].SetValue(funcao[campo].Value());
    };
    // SalvaAlteracoes runs after each post, and a cancelled name reloads so the grid matches what
    // is stored.
    TbFuncaoNo.AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    TbFuncaoNo.AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
    // Moving through the names keeps the delete button in step with the table.
    TbFuncaoNo.AfterScroll = [this](db::DataSet&) { ajustaBotoes(); };
    TbCBOObs.SetTableName(QStringLiteral("CBOObs"));
    TbFuncaoSTAux.SetTableName(QStringLiteral("FUNCAOST"));
    // Company-level sectors (CODPOSTO 0) of the client with status '0', for the registration
    // sector lookup. CODCLI is bound when the registration page first opens.
    QrySetorTra.SQL = QStringList{QStringLiteral(
        "SELECT SETORTRA.CODSETOR, SETORES.DESCRICAO FROM SETORTRA INNER JOIN SETORES ON SETORTRA.CODSETOR = "
        "SETORES.CODSETOR WHERE SETORTRA.CODCLI = :CODCLI AND SETORTRA.CODPOSTO = 0 AND SETORTRA.STATUS = '0' "
        "ORDER BY SETORES.DESCRICAO")};
    // Functions of the chosen company-level sector with status '0'. CODSETOR is bound from
    // CodSetorReg and rebound by DBLookupSetorRegChange.
    QryFuncaoST.SQL = QStringList{QStringLiteral(
        "SELECT FUNCAOST.CODFUNCAO, FUNCOES.DESCRICAO FROM FUNCAOST INNER JOIN FUNCOES ON FUNCAOST.CODFUNCAO = "
        "FUNCOES.CODFUNCAO WHERE FUNCAOST.CODCLI = :CODCLI AND FUNCAOST.CODPOSTO = 0 AND FUNCAOST.CODSETOR = :CODSETOR "
        "AND FUNCAOST.STATUS = '0' ORDER BY FUNCOES.DESCRICAO")};
}

TFrmPlanejFuncaoST::~TFrmPlanejFuncaoST() = default;

void TFrmPlanejFuncaoST::FormCreate() {
    SetCaption(TituloFuncao);
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    // The activity memos built below bind to TbSTFCObs.
    if (!pl.TbSTFCObs.Active())
        pl.TbSTFCObs.Open();
    auto* coluna = new QVBoxLayout(this);
    // The exposure's row on a grid of its own: lined up under the rows above, its long labels pushed the status
    // box and the CBO's "Busca" past a 1024-pixel screen.
    auto* cabecalho = new QWidget(this);
    auto* linhas = new QVBoxLayout(cabecalho);
    linhas->setContentsMargins(0, 0, 0, 0);
    // Each call adds a new line widget under the header, and each line gets its own builder.
    const auto linha = [cabecalho, linhas] {
        auto* w = new QWidget(cabecalho);
        linhas->addWidget(w);
        return w;
    };
    ui::ControlBuilder b(linha(), &pl.DtsFuncaoST);
    EdCodFuncao = b.display(QStringLiteral("EdCodFuncao"), u("Código ")).width(6);
    EdDscFuncao = b.display(QStringLiteral("EdDscFuncao"), u("Descrição")).span(-1);
    b.row();
    // These marks store "0" when checked. Status is the reverse: "1" means the function is
    // deactivated, which BtnOkClick uses to detect a deactivation.
    b.check(QStringLiteral("PPRA"), QStringLiteral("DBCheckBPPRA"), QStringLiteral("Faz parte do PPRA"),
            QStringLiteral("0"), QStringLiteral("1"));
    b.check(QStringLiteral("ImprPCMSO"), QStringLiteral("DBCheckBImprPCMSO"), QStringLiteral("Imprime no PCMSO"),
            QStringLiteral("0"), QStringLiteral("1"));
    b.check(QStringLiteral("Convocacao"), QStringLiteral("DBCheckBConvocacao"), u("Faz parte da convocação"),
            QStringLiteral("0"), QStringLiteral("1"));
    DBCheckBStatus = b.check(QStringLiteral("Status"), QStringLiteral("DBCheckBStatus"), u("Função desativada"),
                             QStringLiteral("1"), QStringLiteral("0"));
    on(DBCheckBStatus, &QAbstractButton::clicked, &TFrmPlanejFuncaoST::DBCheckBStatusClick);
    b.row();
    DBEdCodCBO = b.field(QStringLiteral("CodCBO"), QStringLiteral("DBEdCodCBO")).label(QStringLiteral("CBO")).mask(QStringLiteral("9999-99;0; ")).width(8).as<ui::DBEdit>();
    EdDscCBO = b.display(QStringLiteral("EdDscCBO")).span(2);
    BtnBuscaCBO = b.button(QStringLiteral("Busca"), QStringLiteral("BtnBuscaCBO"));
    LbCBODetalhe = b.button(QStringLiteral("CBO detalhe"), QStringLiteral("LbCBODetalhe"));
    LbCBODetalhe->setFlat(true);
    ui::ControlBuilder exposicao(linha(), &pl.DtsFuncaoST);
    exposicao.field(QStringLiteral("QtdeFunc"), QStringLiteral("DBEdQtdeFunc")).label(u("N.º funcionários expostos")).width(5);
    exposicao.combo(QStringLiteral("AtividadePPRA"), QStringLiteral("DBComboBAtividadePPRA"), {QStringLiteral("CBO"), QStringLiteral("PPRA")}, 0)
        .label(u("Descrição da atividade impresso no PPRA"));
    DBEdTempoExposicao = exposicao.field(QStringLiteral("TempoExposicao"), QStringLiteral("DBEdTempoExposicao"))
                             .label(u("Tempo de exposição"))
                             .mask(QStringLiteral("99:99;0; "))
                             .width(6)
                             .as<ui::DBEdit>();
    exposicao.text(QStringLiteral("LbHoras"), QStringLiteral("hh:mm"));
    coluna->addWidget(cabecalho);
    // Leaving either the CBO or the exposure time runs DBEdCodCBOExit, which pushes the typed
    // values and refreshes the CBO name and activity text.
    on(DBEdCodCBO, &QLineEdit::editingFinished, &TFrmPlanejFuncaoST::DBEdCodCBOExit);
    on(DBEdTempoExposicao, &QLineEdit::editingFinished, &TFrmPlanejFuncaoST::DBEdCodCBOExit);
    on(BtnBuscaCBO, &QPushButton::clicked, &TFrmPlanejFuncaoST::BtnBuscaCBOClick);
    on(LbCBODetalhe, &QPushButton::clicked, &TFrmPlanejFuncaoST::LbCBODetalheClick);

    // Pages are shown, hidden and switched by index (the Pg values), so the order of the AddPage
    // calls below matters.
    PageCFuncaoST = new ui::PageControl(this);
    PageCFuncaoST->setObjectName(QStringLiteral("PageCFuncaoST"));
    ui::ControlBuilder ppra(PageCFuncaoST->AddPage(u("Descrição da Atividade no PPRA ")), &DtsSTFCObs);
    ppra.field(QStringLiteral("AtividadePPRA"), QStringLiteral("DBMemoAtividadePPRA")).label(QString()).stretch();
    ui::ControlBuilder cbo(PageCFuncaoST->AddPage(u("Descrição da Atividade do CBO")), &DtsSTFCObs);
    cbo.field(QStringLiteral("AtividadeCBO"), QStringLiteral("DBMemoAtividadeCBO")).label(QString()).stretch();

    // Builds a page with a grid filling it and returns the page together with an empty button row
    // under the grid.
    const auto paginaGrade = [this](const QString& titulo, ui::DBGrid*& grade, const QString& nome, db::DataSource* fonte,
                                     const QList<ui::GridColumn>& colunas) {
        QWidget* pagina = PageCFuncaoST->AddPage(titulo);
        auto* v = new QVBoxLayout(pagina);
        grade = new ui::DBGrid(fonte, pagina);
        grade->setObjectName(nome);
        grade->SetColumns(colunas);
        v->addWidget(grade, 1);
        auto* h = new QHBoxLayout;
        v->addLayout(h);
        return std::pair{pagina, h};
    };
    const auto botao = [this](std::pair<QWidget*, QHBoxLayout*> pagina, const char* legenda, const char* nome) {
        QPushButton* p = ui::namedButton(u(legenda), QString::fromLatin1(nome), pagina.first);
        pagina.second->addWidget(p);
        return p;
    };
    // Describes the measures of this level to MedidasNivel: type, master source and key fields tie
    // the measures to the current function. chave reads the key from the function row on each
    // call, so it follows the row currently shown.
    NivelMedidas nivel;
    nivel.tipo = QStringLiteral("2");
    nivel.mestre = &pl.DtsFuncaoST;
    nivel.campos = ChaveFuncao;
    nivel.tituloBusca = QStringLiteral("Medida de Controle Proposta para Função");
    nivel.tituloDialogo = u("Vesk - Medida de Controle Proposta para a Função (Empresa: Setor:)");
    nivel.chave = [this] {
        db::Table& f = contexto_.Empresa().PlanejamentoEmpresa().TbFuncaoST;
        return ChavePlanejamento{f[QStringLiteral("CodCli")].AsInteger(), f[QStringLiteral("CodPosto")].AsInteger(),
                                 f[QStringLiteral("CodSetor")].AsInteger(), f[QStringLiteral("CodFuncao")].AsInteger()};
    };
    QWidget* medidas = PageCFuncaoST->AddPage(QStringLiteral("Medidas de Controle Propostas"));
    Medidas = new MedidasNivel(*this, contexto_, nivel, medidas);
    (new QVBoxLayout(medidas))->addWidget(Medidas);
    // On the exams page, Editar and Excluir act on the grid's current row, and Novo picks an exam
    // from the catalogue.
    auto exames = paginaGrade(QStringLiteral("Procedimentos Solicitados"), DBGridPerExamP, QStringLiteral("DBGridPerExamP"),
                              &DtsPerExamP,
                              {{QStringLiteral("CodExame"), u("Código"), 60}, {QStringLiteral("DscExame"), QStringLiteral("Exame"), 300}});
    BtnEdPerExamP = botao(exames, "&Editar", "BtnEdPerExamP");
    BtnNoPerExamP = botao(exames, "&Novo", "BtnNoPerExamP");
    BtnExPerExamP = botao(exames, "E&xcluir", "BtnExPerExamP");
    exames.second->addStretch();
    auto nomes = paginaGrade(u("Denominações"), DBGridFuncaoNo, QStringLiteral("DBGridFuncaoNo"), &DtsFuncaoNo,
                             {{QStringLiteral("Descricao"), QStringLiteral("Nome"), 320}});
    // Names are typed directly in the grid.
    DBGridFuncaoNo->SetReadOnly(false);
    BtnNoFuncaoNo = botao(nomes, "&Novo", "BtnNoFuncaoNo");
    BtnExFuncaoNo = botao(nomes, "E&xcluir", "BtnExFuncaoNo");
    nomes.second->addStretch();
    // Editar and Novo share BtnExameClick; only Novo searches the catalogue and may insert.
    on(BtnEdPerExamP, &QPushButton::clicked, [this] { BtnExameClick(false); });
    on(BtnNoPerExamP, &QPushButton::clicked, [this] { BtnExameClick(true); });
    on(BtnExPerExamP, &QPushButton::clicked, &TFrmPlanejFuncaoST::BtnExPerExamPClick);
    on(BtnNoFuncaoNo, &QPushButton::clicked, &TFrmPlanejFuncaoST::BtnNoFuncaoNoClick);
    on(BtnExFuncaoNo, &QPushButton::clicked, &TFrmPlanejFuncaoST::BtnExFuncaoNoClick);

    ui::ControlBuilder reg(PageCFuncaoST->AddPage(QStringLiteral("Ocupação de Registro - Matriz")), &pl.DtsFuncaoST);
    // The registration sector and function are chosen from the two queries, and their codes are
    // stored in the function row's CodSetorReg and CodFuncaoReg.
    DBLookupSetorReg = reg.lookup(QStringLiteral("CodSetorReg"), QStringLiteral("DBLookupSetorReg"), &DtsSetorTra,
                                  QStringLiteral("CODSETOR"), QStringLiteral("DESCRICAO"))
                           .label(QStringLiteral("Setor"));
    reg.row();
    DBLookupFuncaoReg = reg.lookup(QStringLiteral("CodFuncaoReg"), QStringLiteral("DBLookupFuncaoReg"), &DtsFuncaoSTReg,
                                   QStringLiteral("CODFUNCAO"), QStringLiteral("DESCRICAO"))
                            .label(u("Função"));
    DBLookupSetorReg->ReadOnlyUntilDropDown = DBLookupFuncaoReg->ReadOnlyUntilDropDown = true;
    on(DBLookupSetorReg, &ui::DBLookupComboBox::userChanged, &TFrmPlanejFuncaoST::DBLookupSetorRegChange);
    on(DBLookupFuncaoReg, &ui::DBLookupComboBox::userChanged, &TFrmPlanejFuncaoST::FuncaoRegistro);

    QWidget* desativacao = PageCFuncaoST->AddPage(u("Desativação da Função no Posto de Trabalho"));
    ui::ControlBuilder d(desativacao);
    EdDtaFinal = d.edit(QStringLiteral("EdDtaFinal"), u("Data final da permanência")).mask(QStringLiteral("99/99/9999;1; ")).as<QLineEdit>();
    BtnCalend = d.button(QStringLiteral("Calend"), QStringLiteral("BtnCalend")).packed();
    d.row();
    CheckBHistorico = d.add(new QCheckBox(u("Registra o histórico da exposição nos PPPs"), desativacao));
    CheckBHistorico->setObjectName(QStringLiteral("CheckBHistorico"));
    const char* const escolhas[] = {
        "Finalize a permanência dos funcionários sublocados neste Posto de Trabalho.",
        "Mude os funcionários sublocados para outro Local de Trabalho (Posto de Trabalho) finalizando a permanência no atual.",
        "Mude os funcionários sublocados para outro Local de Trabalho (Posto de Trabalho) SEM finalizar a permanência."};
    // Three choices for the sublocated employees; each toggle re-runs MostraEscolha to enable or
    // disable the date and history controls.
    for (int i = 0; i < 3; ++i) {
        d.row();
        RadioEscolha[i] = d.add(new QRadioButton(u(escolhas[i]), desativacao)).span(-1);
        RadioEscolha[i]->setObjectName(QStringLiteral("RadioEscolha%1").arg(i));
        on(RadioEscolha[i], &QRadioButton::toggled, &TFrmPlanejFuncaoST::MostraEscolha);
    }
    // Ending the stays is the default choice.
    RadioEscolha[Finaliza]->setChecked(true);
    on(BtnCalend, &QPushButton::clicked, &TFrmPlanejFuncaoST::BtnCalendClick);
    coluna->addWidget(PageCFuncaoST, 1);
    // Opening a page opens its datasets and refreshes the buttons.
    on(PageCFuncaoST, &QTabWidget::currentChanged, &TFrmPlanejFuncaoST::PageCFuncaoSTChange);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    BtnOk = ui::namedButton(QStringLiteral("&Confirma"), QStringLiteral("BtnOk"), this);
    BtnCancelar = ui::namedButton(QStringLiteral("C&ancelar"), QStringLiteral("BtnCancelar"), this);
    rodape->addWidget(BtnOk);
    rodape->addWidget(BtnCancelar);
    coluna->addLayout(rodape);
    on(BtnOk, &QPushButton::clicked, &TFrmPlanejFuncaoST::BtnOkClick);
    on(BtnCancelar, &QPushButton::clicked, [this] { Close(); });
    BindEsc(BtnCancelar);
}

// Always "Alterando": this form edits a function row that already exists.
void TFrmPlanejFuncaoST::MostraAlterandoRegistro() { SetCaption(TituloFuncao + QStringLiteral(" - Alterando Registro")); }

void TFrmPlanejFuncaoST::FormShow() {
    ui::WaitCursor espera;
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    db::Table& funcao = pl.TbFuncaoST;
    // Status at opening. A deactivation is only a change away from a function that opened active,
    // that is, not "1".
    statusAbertura_ = funcao[QStringLiteral("Status")].AsString();
    // Remembers the CBO stored now, so showing it does not replace the CBO activity text.
    DBEdCodCBOEnter();
    EdCodFuncao->setText(funcao[QStringLiteral("CodFuncao")].AsString());
    EdDscFuncao->setText(sessao_.Banco()
                             .select(QStringLiteral("SELECT Descricao FROM FUNCOES WHERE CodFuncao = ?"),
                                     {funcao[QStringLiteral("CodFuncao")].AsInteger()})
                             .rows.value(0)
                             .value(0)
                             .toString());
    // CodPosto 0 marks a company-level function, which owns its CBO and names. A workplace
    // function shows the registration page instead. Neither kind sees the deactivation page until
    // DBCheckBStatusClick finds employees to handle.
    const bool matriz = funcao[QStringLiteral("CodPosto")].AsInteger() == 0;
    PageCFuncaoST->SetTabVisible(PgAtividadeCBO, matriz);
    PageCFuncaoST->SetTabVisible(PgNomes, matriz);
    PageCFuncaoST->SetTabVisible(PgRegistro, !matriz);
    PageCFuncaoST->SetTabVisible(PgDesativacao, false);
    BtnBuscaCBO->setEnabled(matriz);
    if (!pl.TbSTFCObs.Active())
        pl.TbSTFCObs.Open();
    if (matriz) {
        // Fills the CBO name. Since the code equals the remembered one, preencheAtividadeCBO
        // leaves the activity text untouched.
        if (!funcao[QStringLiteral("CodCBO")].AsString().isEmpty())
            DBEdCodCBOExit();
        LbCBODetalhe->setEnabled(!funcao[QStringLiteral("CodCBO")].AsString().isEmpty());
    } else {
        // A workplace function shows the CBO of the company function its employees are registered under.
        DBEdCodCBO->SetDataSource(&DtsFuncaoSTAux);
        DBEdCodCBO->SetReadOnly(true);
        common::HabilitaDBEdit(DBEdCodCBO, false);
        DBEdCodCBO->setFocusPolicy(Qt::NoFocus);
        LbCBODetalhe->setEnabled(false);
        FuncaoRegistro();
    }
    PageCFuncaoST->SetActivePageIndex(PgAtividadePPRA);
}

void TFrmPlanejFuncaoST::PageCFuncaoSTChange() {
    ui::WaitCursor espera;
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    switch (PageCFuncaoST->ActivePageIndex()) {
    case PgMedidas:
        Medidas->Mostra();
        break;
    case PgExames:
        // Each page's dataset is opened only the first time the page is shown; later visits reuse
        // it.
        if (!pl.TbPerExamP.Active())
            pl.TbPerExamP.Open();
        break;
    case PgNomes:
        if (!TbFuncaoNo.Active())
            TbFuncaoNo.Open();
        break;
    case PgRegistro:
        // The sector list is bound to the client once.
        if (!QrySetorTra.Active())
            common::AbreSQL(QrySetorTra, QrySetorTra.SQL.join(QLatin1Char(' ')), {{QStringLiteral("CODCLI"), contexto_.CodCli()}});
        // The function list is opened for the registration sector stored at that moment;
        // DBLookupSetorRegChange reopens it after a sector change.
        if (!QryFuncaoST.Active())
            common::AbreSQL(QryFuncaoST, QryFuncaoST.SQL.join(QLatin1Char(' ')),
                            {{QStringLiteral("CODCLI"), contexto_.CodCli()},
                             {QStringLiteral("CODSETOR"), pl.TbFuncaoST[QStringLiteral("CodSetorReg")].AsInteger()}});
        break;
    default:
        break;
    }
    ajustaBotoes();
}

void TFrmPlanejFuncaoST::ajustaBotoes() {
    // The measures page adjusts its own buttons. Editing and deleting exams need an open,
    // non-empty exam table, and deleting a name needs the same of the names table.
    Medidas->AjustaBotoes();
    db::Table& exames = contexto_.Empresa().PlanejamentoEmpresa().TbPerExamP;
    const bool temExames = exames.Active() && !exames.IsEmpty();
    BtnEdPerExamP->setEnabled(temExames);
    BtnExPerExamP->setEnabled(temExames);
    BtnExFuncaoNo->setEnabled(TbFuncaoNo.Active() && !TbFuncaoNo.IsEmpty());
}

// CBO: the code the function had when the user started changing it; its family text follows a new code.
void TFrmPlanejFuncaoST::DBEdCodCBOEnter() {
    cboAnterior_ = contexto_.Empresa().PlanejamentoEmpresa().TbFuncaoST[QStringLiteral("CodCBO")].AsString();
}

void TFrmPlanejFuncaoST::DBEdCodCBOExit() {
    db::Table& funcao = contexto_.Empresa().PlanejamentoEmpresa().TbFuncaoST;
    // A workplace function's CBO belongs to its registration function and is shown by
    // FuncaoRegistro, so nothing here applies to it.
    if (funcao[QStringLiteral("CodPosto")].AsInteger() != 0)
        return;
    // Pushes the typed code into the field while the row is in edit; a browsed row is read as
    // stored.
    if (pendenteFuncao(funcao))
        emit contexto_.Empresa().PlanejamentoEmpresa().DtsFuncaoST.updateData();
    const QString codigo = funcao[QStringLiteral("CodCBO")].AsString();
    // An empty code gives an empty name without a query.
    const QString descricao = codigo.isEmpty() ? QString()
                                               : sessao_.Banco()
                                                     .select(QStringLiteral("SELECT Nom_Ocup FROM CBO WHERE CodCBO = ?"), {codigo})
                                                     .rows.value(0)
                                                     .value(0)
                                                     .toString();
    EdDscCBO->setText(descricao);
    preencheAtividadeCBO();
}

void TFrmPlanejFuncaoST::BtnBuscaCBOClick() {
    // Remembers the code before the search, so a different pick counts as a new code in
    // preencheAtividadeCBO.
    DBEdCodCBOEnter();
    db::Table& cbo = sessao_.Catalogos().TbCBO;
    if (!cbo.Active())
        cbo.Open();
    // PesquisaTabela returns 1 when a row was chosen; any other result aborts with nothing
    // changed.
    if (common::PesquisaTabela(sessao_, cbo, 3, QStringLiteral("CBO"), QStringLiteral("Nom_Ocup"), QStringLiteral("CodCBO")) != 1)
        throw ui::Abort();
    db::Table& funcao = contexto_.Empresa().PlanejamentoEmpresa().TbFuncaoST;
    // Writing the chosen code needs the function in edit.
    if (funcao.State() == db::dsBrowse)
        funcao.Edit();
    funcao[QStringLiteral("CodCBO")].SetAsString(cbo[QStringLiteral("CodCBO")].AsString());
    EdDscCBO->setText(cbo[QStringLiteral("Nom_Ocup")].AsString());
    preencheAtividadeCBO();
}

void TFrmPlanejFuncaoST::preencheAtividadeCBO() {
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    const QString codigo = pl.TbFuncaoST[QStringLiteral("CodCBO")].AsString();
    // Only a code different from the remembered one, on a function being edited, rewrites the
    // activity text. For example, changing from one code to another replaces AtividadeCBO with the
    // new code's family description, while leaving the edit again with the same code keeps any
    // text the user typed.
    if (codigo != cboAnterior_ && pendenteFuncao(pl.TbFuncaoST)) {
        if (!pl.TbSTFCObs.Active())
            pl.TbSTFCObs.Open();
        // A function without an activity row gets one carrying its key; an existing row is put
        // into edit.
        if (pl.TbSTFCObs.IsEmpty()) {
            pl.TbSTFCObs.Insert();
            for (const QString& campo : ChaveFuncao.split(QLatin1Char(';')))
                pl.TbSTFCObs[campo].SetValue(pl.TbFuncaoST[campo].Value());
        } else if (pl.TbSTFCObs.State() == db::dsBrowse) {
            pl.TbSTFCObs.Edit();
        }
        // An empty code, or one with no CBOObs row, clears the text.
        const QVariant familia =
            codigo.isEmpty() ? QVariant()
                             : sessao_.Banco()
                                   .select(QStringLiteral("SELECT Descr_Familia FROM CBOObs WHERE CodCBO = ?"), {codigo})
                                   .rows.value(0)
                                   .value(0);
        pl.TbSTFCObs[QStringLiteral("AtividadeCBO")].SetValue(familia.isNull() ? QVariant() : familia);
        // Updated only after the write, so the next exit with the same code changes nothing.
        cboAnterior_ = codigo;
    }
    // The detail link needs a code and a company-level function.
    LbCBODetalhe->setEnabled(!codigo.isEmpty() && pl.TbFuncaoST[QStringLiteral("CodPosto")].AsInteger() == 0);
}

void TFrmPlanejFuncaoST::LbCBODetalheClick() {
    const QString codigo = contexto_.Empresa().PlanejamentoEmpresa().TbFuncaoST[QStringLiteral("CodCBO")].AsString();
    common::EditaPorChave(sessao_, sessao_.Catalogos().TbCBO, QStringLiteral("CodCBO"), codigo, 3);
}

void TFrmPlanejFuncaoST::BtnExameClick(bool novo) {
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    db::Table& exames = pl.TbPerExamP;
    if (novo) {
        // A new exam first passes the planning lock check and needs the auxiliary risk data open.
        VerificaPlanejBloq(sessao_, contexto_.CodPostoPlanej, contexto_.Empresa().TabelaCliAdAdm());
        contexto_.AbreRiscosAux();
        db::Table& catalogo = sessao_.Catalogos().TbExames;
        if (!catalogo.Active())
            catalogo.Open();
        // A cancelled search aborts with nothing written.
        if (common::PesquisaTabela(sessao_, catalogo, 13, QStringLiteral("Procedimentos"), QStringLiteral("Descricao"),
                                   QStringLiteral("CodExame")) != 1)
            throw ui::Abort();
        // The company row is put in edit before the exams are read again below.
        common::MestreEmEdicao(sessao_.Cadastros().TbClientes);
        if (!exames.Active())
            exames.Open();
        else if (exames.State() == db::dsBrowse)
            exames.Refresh();  // the company held: whether the function plans the exam is as it is now
        const int codigo = catalogo[QStringLiteral("CodExame")].AsInteger();
        // An exam the function already plans is opened for editing instead of being inserted a
        // second time.
        if (!exames.Locate(QStringLiteral("CodExame"), {codigo})) {
            // A new row gets the function key and the chosen code; TFrmPerExamp then sees it in
            // insert state and fills in the defaults.
            exames.Insert();
            for (const QString& campo : ChaveFuncao.split(QLatin1Char(';')))
                exames[campo].SetValue(pl.TbFuncaoST[campo].Value());
            exames[QStringLiteral("CodExame")].SetAsInteger(codigo);
        }
    } else if (!exames.Active() || exames.IsEmpty()) {
        return;
    }
    // The exam form works on the current exam row, whether inserted, located above or picked in
    // the grid.
    ui::Form::create<TFrmPerExamp>(context(), sessao_, contexto_)->ShowModal();
    ajustaBotoes();
}

void TFrmPlanejFuncaoST::BtnExPerExamPClick() {
    db::Table& exames = contexto_.Empresa().PlanejamentoEmpresa().TbPerExamP;
    if (!exames.Active() || exames.IsEmpty())
        return;
    VerificaPlanejBloq(sessao_, contexto_.CodPostoPlanej, contexto_.Empresa().TabelaCliAdAdm());
    if (!sessao_.Msg().PerguntaUsuario(PerguntaExcluirFuncao))
        throw ui::Abort();
    // Read before the delete, which moves the current row.
    const int codCli = exames[QStringLiteral("CodCli")].AsInteger();
    const int codigo = exames[QStringLiteral("CodExame")].AsInteger();
    // Runs before any write, so a refusal leaves everything as it was.
    RecusaExcluirExameClinico(sessao_, codigo);
    common::PassoDesfazivel passo(sessao_.Cadastros().TbClientes);
    // Kept outside the try: a failure to start the step has nothing to undo.
    passo.AntesDeGravar();
    try {
        // The exam as stored now, the company held: one removed on another workstation is named, never another removed.
        LinhaExame(exames, exames[QStringLiteral("DscExame")].AsString(), {}).Confere(sessao_);
        exames.Delete();
        // A zero code has no covered exam to remove.
        if (codigo != 0)
            RemoveExameCobertura(sessao_, codCli, codigo);
        passo.Conclui();
    } catch (...) {
        // After the undo, the refresh makes the grid show the exams as stored again, and the
        // buttons are set to match.
        passo.Desfaz();
        exames.Refresh();
        ajustaBotoes();
        throw;
    }
    ajustaBotoes();
}

void TFrmPlanejFuncaoST::BtnNoFuncaoNoClick() {
    if (!TbFuncaoNo.Active())
        TbFuncaoNo.Open();
    // BeforeInsert puts the function in edit and OnNewRecord copies its key; focus then goes to
    // the grid so the name can be typed.
    TbFuncaoNo.Insert();
    DBGridFuncaoNo->setFocus();
}

void TFrmPlanejFuncaoST::BtnExFuncaoNoClick() {
    if (!TbFuncaoNo.Active() || TbFuncaoNo.IsEmpty())
        return;
    if (!sessao_.Msg().PerguntaUsuario(PerguntaExcluirFuncao))
        throw ui::Abort();
    // BeforeDelete puts the function in edit before the name goes.
    TbFuncaoNo.Delete();
    ajustaBotoes();
}

// A new registration sector empties the function chosen under the old one.
void TFrmPlanejFuncaoST::DBLookupSetorRegChange() {
    db::Table& funcao = contexto_.Empresa().PlanejamentoEmpresa().TbFuncaoST;
    // Cleared only while the function is in edit; a browsed row keeps its value.
    if (pendenteFuncao(funcao))
        funcao[QStringLiteral("CodFuncaoReg")].Clear();
    // Reopens the function list for the sector now stored, then shows the CBO of the registration
    // function, which may just have been cleared.
    common::AbreSQL(QryFuncaoST, QryFuncaoST.SQL.join(QLatin1Char(' ')),
                    {{QStringLiteral("CODCLI"), contexto_.CodCli()},
                     {QStringLiteral("CODSETOR"), funcao[QStringLiteral("CodSetorReg")].AsInteger()}});
    FuncaoRegistro();
}

void TFrmPlanejFuncaoST::FuncaoRegistro() {
    db::Table& funcao = contexto_.Empresa().PlanejamentoEmpresa().TbFuncaoST;
    // Indexed by the four key fields once, when first opened.
    if (!TbFuncaoSTAux.Active()) {
        TbFuncaoSTAux.SetIndexFieldNames(ChaveFuncao);
        TbFuncaoSTAux.Open();
    }
    // Client, company level 0, registration sector and registration function. For example, sector
    // 5 and function 12 give the range (client, 0, 5, 12) at both ends, so at most the one
    // matching row.
    const QVariantList chave{contexto_.CodCli(), 0, funcao[QStringLiteral("CodSetorReg")].AsInteger(),
                             funcao[QStringLiteral("CodFuncaoReg")].AsInteger()};
    TbFuncaoSTAux.SetRange(chave, chave);
    // No matching row gives an empty code and so an empty name.
    const QString codigo = TbFuncaoSTAux.IsEmpty() ? QString() : TbFuncaoSTAux[QStringLiteral("CodCBO")].AsString();
    EdDscCBO->setText(codigo.isEmpty() ? QString()
                                       : sessao_.Banco()
                                             .select(QStringLiteral("SELECT Nom_Ocup FROM CBO WHERE CodCBO = ?"), {codigo})
                                             .rows.value(0)
                                             .value(0)
                                             .toString());
}

// Deactivating a workplace function that was active: the employees sublocated in it are looked up once, and
// the history box offered only where the contract and the workplace keep a PPP.
void TFrmPlanejFuncaoST::DBCheckBStatusClick() {
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    db::Table& funcao = pl.TbFuncaoST;
    const int posto = funcao[QStringLiteral("CodPosto")].AsInteger();
    // A company-level function's deactivation is handled by desativa at confirmation; this click
    // does nothing for it.
    if (posto == 0)
        return;
    // Done once per opening, and only for a function that opened active; later clicks reuse the
    // values found here.
    if (statusAbertura_ != QLatin1String("1") && !sublocadosVerificados_) {
        sublocadosVerificados_ = true;
        haSublocados_ = listaSublocados();
        const db::ResultSet local = sessao_.Banco().select(QStringLiteral("SELECT PPP FROM POSTOTRA WHERE CodCli = ? AND CodPosto = ?"),
                                                           {contexto_.CodCli(), posto});
        // History is offered only when the company's PPP mark and the workplace's PPP are both
        // "0"; the box then starts ticked.
        const bool ppp = sessao_.Cadastros().TbClientes[QStringLiteral("PPP")].AsString() == QLatin1String("0") &&
                         local.rows.value(0).value(0).toString() == QLatin1String("0");
        historicoPossivel_ = ppp;
        CheckBHistorico->setChecked(ppp);
    }
    // Runs on every click, whether ticking or unticking.
    mostraDesativacao();
}

// The open stays of the workplace function, into the planning's work query (what the end of the stays, its
// history and the move read); none looked for in a closed workplace or an inactive sector. True when there are.
bool TFrmPlanejFuncaoST::listaSublocados() {
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    const db::Table& funcao = pl.TbFuncaoST;
    const int posto = funcao[QStringLiteral("CodPosto")].AsInteger();
    const db::ResultSet local =
        sessao_.Banco().select(QStringLiteral("SELECT Status FROM POSTOTRA WHERE CodCli = ? AND CodPosto = ?"), {contexto_.CodCli(), posto});
    // A workplace status or sector status other than "0" gives false without querying.
    if (local.rows.value(0).value(0).toString() != QLatin1String("0") ||
        pl.TbSetorTra[QStringLiteral("Status")].AsString() != QLatin1String("0"))
        return false;
    // The result stays open in QryPlanejAux for the later steps.
    db::Query& sub = sessao_.Planejamento().QryPlanejAux;
    common::AbreSQL(
        sub,
        QStringLiteral("SELECT FUNCPOS.CODCLI,FUNCPOS.CODFUNC,FUNCPOS.CODPOSTO,FUNCPOS.CODSETOR,FUNCPOS.CODFUNCAO,"
                       "FUNCPOS.DTAINICIO,FUNCPOS.CODPOSTOSUB,FUNCPOS.CODSETORSUB,FUNCPOS.CODFUNCAOSUB,FUNCPOS.DTAINICIOSUB,"
                       "FUNCPOS.GFIP,FUNCPOS.OCUPASO,FUNCPOS.ASO,FUNCPOS.PPP FROM FUNCPOS WHERE FUNCPOS.CODCLI = :CLI AND "
                       "FUNCPOS.CODPOSTOSUB = :POSTO AND FUNCPOS.CODSETORSUB = :SETOR AND FUNCPOS.CODFUNCAOSUB = :FUNCAO AND "
                       "FUNCPOS.DTAFINAL IS NULL"),
        {{QStringLiteral("CLI"), contexto_.CodCli()},
         {QStringLiteral("POSTO"), posto},
         {QStringLiteral("SETOR"), funcao[QStringLiteral("CodSetor")].AsInteger()},
         {QStringLiteral("FUNCAO"), funcao[QStringLiteral("CodFuncao")].AsInteger()}});
    return !sub.IsEmpty();
}

// The page asking what becomes of the sublocated employees, in place of the function's own pages, while the
// deactivation of an active function finds any.
void TFrmPlanejFuncaoST::mostraDesativacao() {
    // The deactivation page shows only when the box is ticked, there are sublocated employees and
    // the function opened active; unticking brings back the other pages.
    const bool desativando = DBCheckBStatus->isChecked() && haSublocados_ && statusAbertura_ != QLatin1String("1");
    PageCFuncaoST->SetTabVisible(PgDesativacao, desativando);
    // The CBO and names pages are not touched, since FormShow already hid them for a workplace
    // function.
    for (int p : {PgAtividadePPRA, PgMedidas, PgExames, PgRegistro})
        PageCFuncaoST->SetTabVisible(p, !desativando);
    if (desativando)
        PageCFuncaoST->SetActivePageIndex(PgDesativacao);
    MostraEscolha();
}

void TFrmPlanejFuncaoST::MostraEscolha() {
    // The first two choices end the stays and need a date; moving without ending needs neither the
    // date nor the history.
    const bool finaliza = !RadioEscolha[MudaSemFinalizar]->isChecked();
    EdDtaFinal->setEnabled(finaliza);
    BtnCalend->setEnabled(finaliza);
    CheckBHistorico->setEnabled(finaliza && historicoPossivel_);
}

// A typed date is checked before the calendar opens on it; an empty edit opens on today.
void TFrmPlanejFuncaoST::BtnCalendClick() {
    const QString atual = EdDtaFinal->text();
    // An empty or mask-only edit is not validated.
    if (!common::DataVazia(atual))
        common::ValidaData(atual);
    const QString escolhida = common::PedeData(context(), sessao_.Relogio(), atual, QStringLiteral(" Final"));
    // An empty result, meaning nothing was chosen, keeps the typed text.
    if (!escolhida.isEmpty())
        EdDtaFinal->setText(escolhida);
}

// The deactivation steps of Confirma; false when the confirmation must stop (the dialog stays open).
bool TFrmPlanejFuncaoST::desativa() {
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    db::Table& funcao = pl.TbFuncaoST;
    if (funcao[QStringLiteral("CodPosto")].AsInteger() == 0) {
        // Active employees still registered in this sector and function.
        const bool ativos = common::ExisteSQL(
            sessao_,
            QStringLiteral("SELECT CodFunc FROM FUNCIONA WHERE CodCli = :CLI AND CodSetor = :SETOR AND CodFuncao = :FUNCAO "
                           "AND Status = '0'"),
            {},
            {{QStringLiteral("CLI"), contexto_.CodCli()},
             {QStringLiteral("SETOR"), funcao[QStringLiteral("CodSetor")].AsInteger()},
             {QStringLiteral("FUNCAO"), funcao[QStringLiteral("CodFuncao")].AsInteger()}});
        if (ativos) {
            sessao_.Msg().MsgUsuario(u(" A T E N Ç Ã O. Ainda existem Funcionários ativos nesta Função, deve-se informar "
                                       "um novo Local de Trabalho (Destino) para desativá-la ."));
            // The employees must be moved: the assistant opens in Matriz mode with no end date and
            // no history.
            mudaFuncionarios({TFrmMudaFuncao::Procedimento::Matriz, {}, false, false});
        }
        return true;
    }
    // The stays are read again now: another workstation may have sublocated, moved or ended employees here since
    // the click (their stays are held with the employee, not with the company). The end, its history and the move
    // act on the stays as they are now; stays where the click found none refuse, showing what to do with them.
    if (listaSublocados() && !haSublocados_) {
        // Example: the click found no one, so the page stayed hidden; a stay added elsewhere since
        // then now shows the page and refuses this confirmation until the user chooses what
        // happens to the employees.
        haSublocados_ = true;
        mostraDesativacao();
        sessao_.Msg().MsgAbortaUsuario(u("operação abortada. Funcionários foram sublocados nesta Função em outra estação: "
                                         "confira a Desativação da Função e tente novamente."));
    }
    // A hidden page means no sublocated employees were found, so there are no stays to end or
    // move.
    if (!PageCFuncaoST->isTabVisible(PgDesativacao))
        return true;
    QDate fim;
    // The date is enabled only for the two choices that end stays.
    if (EdDtaFinal->isEnabled()) {
        // The mask's slashes are removed before the test, so an untouched edit counts as empty.
        if (EdDtaFinal->text().remove(QLatin1Char('/')).trimmed().isEmpty()) {
            EdDtaFinal->setFocus();
            sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Data Final da Permanência."));
        }
        // Text that is not a valid date yields an invalid QDate, which aborts.
        fim = common::ValidaData(EdDtaFinal->text());
        if (!fim.isValid())
            throw ui::Abort();
    }
    if (!RadioEscolha[Finaliza]->isChecked()) {
        const bool finalizando = RadioEscolha[MudaFinalizando]->isChecked();
        // The assistant receives the date (invalid when moving without ending) and whether the
        // history box was offered and ticked.
        mudaFuncionarios({finalizando ? TFrmMudaFuncao::Procedimento::Finalizando : TFrmMudaFuncao::Procedimento::SemFinalizar, fim,
                          CheckBHistorico->isEnabled(), CheckBHistorico->isChecked()});
        return true;
    }
    finalizaSublocados(fim);
    return true;
}

// The move assistant; the save goes on only after it moved the employees (its own "Não" or cancel keeps this
// dialog open with nothing written).
void TFrmPlanejFuncaoST::mudaFuncionarios(const TFrmMudaFuncao::Entrada& entrada) {
    auto assistente = ui::Form::create<TFrmMudaFuncao>(context(), sessao_, contexto_, entrada);
    // Any result but OK from the assistant aborts this confirmation.
    if (assistente->ShowModal() != mrOk)
        throw ui::Abort();
    // Tells BtnOkClick to post the company row and report the save.
    movidos_ = true;
}

// Ends the stay of the employees sublocated in the function, with their PPP history when asked, inside the
// company's transaction: a row held by another workstation offers a retry; declined, nothing stays written.
void TFrmPlanejFuncaoST::finalizaSublocados(const QDate& fim) {
    ui::WaitCursor espera;
    db::Table& funcao = contexto_.Empresa().PlanejamentoEmpresa().TbFuncaoST;
    const bool historico = CheckBHistorico->isEnabled() && CheckBHistorico->isChecked();
    // The question names what will happen: ending with history, ending without history where
    // history was possible, or simply ending.
    QString pergunta;
    if (historico)
        pergunta = u("você está prestes a Desativar esta Função finalizando a permanência dos funcionários sublocados e "
                     "registrando histórico da exposição nos PPPs. Deseja realmente prosseguir?");
    else if (historicoPossivel_)
        pergunta = u("você está prestes a Desativar esta Função finalizando a permanência dos funcionários sublocados "
                     "SEM REGISTRAR o histórico da exposição nos PPPs. Deseja realmente prosseguir?");
    else
        pergunta = u("você está prestes Desativar esta Função finalizando a permanência dos funcionários sublocados. "
                     "Deseja realmente prosseguir?");
    if (!sessao_.Msg().PerguntaUsuario(pergunta))
        throw ui::Abort();
    const QVariantMap chave{{QStringLiteral("CLI"), contexto_.CodCli()},
                            {QStringLiteral("POSTO"), funcao[QStringLiteral("CodPosto")].AsInteger()},
                            {QStringLiteral("SETOR"), funcao[QStringLiteral("CodSetor")].AsInteger()},
                            {QStringLiteral("FUNCAO"), funcao[QStringLiteral("CodFuncao")].AsInteger()}};
    // Each attempt opens a fresh step. A held row undoes it and, if the user agrees, the loop
    // starts again from the beginning.
    for (;;) {
        common::PassoDesfazivel passo(sessao_.Cadastros().TbClientes);
        try {
            passo.AntesDeGravar();
            if (historico) {
                // The history of the stays open now, as the end below takes them (also after a retry).
                planning::BlocoPlanejamento& bloco = sessao_.Planejamento();
                // Lists the stays again, so the history covers the stays still open at this
                // attempt.
                listaSublocados();
                // The function's agents whose risk has PPP "0"; history is generated only when
                // there is at least one.
                common::AbreSQL(
                    bloco.QryAgRiscoPAux,
                    QStringLiteral(
                        "SELECT AGRISCOP.CODCLI,AGRISCOP.CODPOSTO,AGRISCOP.CODSETOR,AGRISCOP.CODFUNCAO,AGRISCOP.CODRISCO,"
                        "AGRISCOP.CODAGRISCO,AGRISCOP.DTAINICIO,AGRISCOP.INTENSIDADE1,AGRISCOP.INTENSIDADE2,AGRISCOP.CODTEC,"
                        "AGRISCOP.CODEQUIPAMENTO,AGRISCOP.TIPOMEDICAO,AGRISCOP.TIPOEXPOSICAO,AGRISCOP.CODEPC,"
                        "AGRISCOP.EFICAZEPC,AGRISCOP.NOCIVO FROM AGRISCOP INNER JOIN RISCOS ON AGRISCOP.CODRISCO = "
                        "RISCOS.CODRISCO WHERE AGRISCOP.CODCLI = :CLI AND AGRISCOP.CODPOSTO = :POSTO AND AGRISCOP.CODSETOR = "
                        ":SETOR AND AGRISCOP.CODFUNCAO = :FUNCAO AND RISCOS.PPP = '0'"),
                    chave);
                if (!bloco.QryAgRiscoPAux.IsEmpty())
                    GeraHistoricoPPP(sessao_, sessao_.DBConecDBVesk2, QStringLiteral("1"), fim);
            }
            QVariantMap valores = chave;
            valores.insert(QStringLiteral("FIM"), fim);
            // Ends each open stay sublocated in this function on the chosen date; stays already
            // ended keep their own date.
            common::ExecutaSQL(sessao_,
                               QStringLiteral("UPDATE FUNCPOS SET DTAFINAL = :FIM WHERE CODCLI = :CLI AND CODPOSTOSUB = :POSTO "
                                              "AND CODSETORSUB = :SETOR AND CODFUNCAOSUB = :FUNCAO AND DTAFINAL IS NULL"),
                               funcao, valores);
            passo.Conclui();
            return;
        } catch (const db::EngineError& e) {
            passo.Desfaz();
            // Only a locked record or a busy engine is offered a retry; any other engine error
            // propagates after the undo.
            const bool presa = e.kind() == db::EngineError::Kind::RecordLocked || e.kind() == db::EngineError::Kind::Busy;
            if (!presa)
                throw;
            // Declining aborts, with the step already undone.
            if (!sessao_.Msg().PerguntaUsuario(
                    u("A T E N Ç Ã O. O sistema não conseguiu finalizar a permanência de todos os funcionários, "
                      "provavelmente existe outro usuário alterando algum registro. Aguarde um momento e tente "
                      "novamente. Tenta novamente ?")))
                throw ui::Abort();
        } catch (...) {
            // Any other exception is undone and rethrown.
            passo.Desfaz();
            throw;
        }
    }
}

// The deactivation (its checks and questions first, then the employees' move or the end of their stay) and the
// posts succeed or fail together: a refused post, or a move left unfinished, takes back everything this
// confirmation wrote, so the function stays active with its employees where they were and the typing pending.
void TFrmPlanejFuncaoST::BtnOkClick() {
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    db::Table& funcao = pl.TbFuncaoST;
    // Nothing pending: the form closes with OK and writes nothing.
    if (!pendenteFuncao(funcao)) {
        SetModalResult(mrOk);
        return;
    }
    // Typed text reaches the fields before Status is read.
    emit pl.DtsFuncaoST.updateData();
    // A deactivation means Status is now "1" and was not "1" at opening; re-confirming a function
    // that was already inactive does not deactivate it again.
    const bool desativando =
        funcao[QStringLiteral("Status")].AsString() == QLatin1String("1") && statusAbertura_ != QLatin1String("1");
    common::PassoDesfazivel confirmacao(sessao_.Cadastros().TbClientes);
    try {
        if (desativando) {
            // The step is opened before desativa's writes only when deactivating.
            confirmacao.AntesDeGravar();
            desativa();
        }
        // The names are handled first, then the activity texts, then the function row itself.
        fechaNome();
        if (pendenteFuncao(pl.TbSTFCObs))
            pl.TbSTFCObs.Post();
        funcao.Post();
        // The employees moved and the function's deactivation are saved together, with the company row.
        if (movidos_) {
            db::Table& cli = sessao_.Cadastros().TbClientes;
            // The pending company row is posted here only when the assistant moved employees.
            if (pendenteFuncao(cli))
                cli.Post();
        }
        confirmacao.Conclui();
    } catch (...) {
        // Cleared so that a later confirmation does not post the company row because of a stale
        // flag.
        movidos_ = false;
        confirmacao.Desfaz();
        // Rows posted before the refusal went back with the rest: the grids show what is stored again.
        for (db::Table* t : {&TbFuncaoNo, &pl.TbSTFCObs, &funcao})
            if (t->Active() && t->State() == db::dsBrowse)
                t->Refresh();
        // The dialog stays open, since SetModalResult is not reached.
        throw;
    }
    // The success message is shown once and the flag is cleared.
    if (movidos_) {
        movidos_ = false;
        sessao_.Msg().MsgUsuario(u("Operação realizada com êxito. Para sua tranqüilidade e segurança o Vesk salvou o seu trabalho "
                                   "realizado até momento."));
    }
    SetModalResult(mrOk);
}

void TFrmPlanejFuncaoST::fechaNome() { FechaNomeDigitado(TbFuncaoNo); }

bool TFrmPlanejFuncaoST::FormCloseQuery() {
    // Asks before pending changes to the function are abandoned.
    return sessao_.Msg().ConfirmaSaidaEdicao(contexto_.Empresa().PlanejamentoEmpresa().TbFuncaoST);
}

void TFrmPlanejFuncaoST::FormClose() {
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    if (pendenteFuncao(TbFuncaoNo)) {
        // On the way out an edited name is undone, a cleared one still goes.
        const bool vazio = TbFuncaoNo[QStringLiteral("Descricao")].AsString().trimmed().isEmpty();
        // Example: an existing name cleared to blanks is cancelled back to its stored text and
        // then deleted, while a new blank row is only cancelled.
        const bool novo = TbFuncaoNo.State() == db::dsInsert;
        TbFuncaoNo.Cancel();
        if (vazio && !novo)
            TbFuncaoNo.Delete();
    }
    if (pendenteFuncao(pl.TbFuncaoST)) {
        // The activity text is cancelled before the function it belongs to.
        if (pendenteFuncao(pl.TbSTFCObs))
            pl.TbSTFCObs.Cancel();
        pl.TbFuncaoST.Cancel();
    }
    // The form's own datasets are closed; the company's tables stay open for the caller.
    TbFuncaoNo.Close();
    TbCBOObs.Close();
    QrySetorTra.Close();
    QryFuncaoST.Close();
    TbFuncaoSTAux.Close();
    contexto_.FechaCliAcMet();
    acoes_.Restaura();
    sessao_.Planejamento().QryAgRiscoPAux.Close();
}

}  // namespace planning
