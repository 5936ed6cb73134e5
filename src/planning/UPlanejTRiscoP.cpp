/*
 * Edits one planned risk of the company form: a header with the risk's code, name and three flag
 * boxes, an agents page (grid plus edit, new and delete) and a measures page run by MedidasNivel
 * on the risk's five-part key. FormCreate builds the controls once. FormShow reads the current
 * TbTRiscoP row, notes whether it is an insert and which connection transaction is open, seeds the
 * register's measures for a new risk and filters the agent catalogue to this risk. BtnOkClick
 * posts and concludes Unidade. FormClose cancels pending edits, undoes or deletes what an
 * unconfirmed new risk left, and restores the borrowed catalogues.
 */
#include "planning/UPlanejTRiscoP.h"

#include <QAbstractItemView>
#include <QScopeGuard>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BotoesConfirma.h"
#include "common/FormulariosAbertos.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "planning/MedidasNivel.h"
#include "care/regras/RemocaoNosDesligamentos.h"
#include "planning/UAgRiscoP.h"
#include "planning/regras/BlocoPlanejamento.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "planning/regras/ExpostosSeguros.h"
#include "planning/regras/MedidasPlanejamento.h"
#include "planning/regras/PlanejamentoBloqueio.h"
#include "planning/regras/PremissasPlanejamento.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

namespace {

using common::u;

// Master-detail link fields for the measures page; these are the same five fields, in the same
// order, that chave() reads from the risk row.
const QString ChaveRisco = QStringLiteral("CodCli;CodPosto;CodSetor;CodFuncao;CodRisco");

// True only while the data set is open and holds an uncommitted insert or edit, which is when a
// Post or Cancel is still owed.
bool pendenteRisco(const db::DataSet& ds) {
    return ds.Active() && (ds.State() == db::dsEdit || ds.State() == db::dsInsert);
}

}  // namespace

// The agent grid's source is bound to the company's TbAgRiscoP, and the session's measure and
// agent catalogues are borrowed so that FormClose can call Restaura on them after FormShow has
// filtered the agent one.
TFrmPlanejTRiscoP::TFrmPlanejTRiscoP(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto)
    : ui::Form(context, QStringLiteral("FrmPlanejTRiscoP")), DtsAgRiscoP(&contexto.Empresa().PlanejamentoEmpresa().TbAgRiscoP),
      sessao_(sessao), contexto_(contexto),
      acoes_(sessao.Catalogos().TbAcoesMet), agentesCatalogo_(sessao.Catalogos().TbAgRiscos) {}

TFrmPlanejTRiscoP::~TFrmPlanejTRiscoP() = default;

// Read afresh from the company's current risk row on every call, so it follows that table's
// position; CodAgRisco is not filled here, and BtnExAgRiscoPClick sets it itself.
ChavePlanejamento TFrmPlanejTRiscoP::chave() const {
    const db::Table& r = contexto_.Empresa().PlanejamentoEmpresa().TbTRiscoP;
    return {r[QStringLiteral("CodCli")].AsInteger(),    r[QStringLiteral("CodPosto")].AsInteger(),
            r[QStringLiteral("CodSetor")].AsInteger(),  r[QStringLiteral("CodFuncao")].AsInteger(),
            r[QStringLiteral("CodRisco")].AsInteger()};
}

// The header is bound to DtsTRiscoP, so each flag box writes the given "0" or "1" straight into
// the risk row.
void TFrmPlanejTRiscoP::FormCreate() {
    SetCaption(QStringLiteral("Vesk - Planejamento Vovezedezir - Risco"));
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    auto* coluna = new QVBoxLayout(this);
    auto* cabecalho = new QWidget(this);
    ui::ControlBuilder b(cabecalho, &pl.DtsTRiscoP);
    EdCodRisco = b.display(QStringLiteral("EdCodRisco"), u("Código"));
    EdDscRisco = b.display(QStringLiteral("EdDscRisco"), u("Descrição")).span(3);
    b.row();
    b.check(QStringLiteral("PPRA"), QStringLiteral("DBCheckBPPRA"), QStringLiteral("Faz parte do PPRA"), QStringLiteral("0"),
            QStringLiteral("1"));
    b.check(QStringLiteral("ImprPCMSO"), QStringLiteral("DBCheckBImprPCMSO"), QStringLiteral("Imprime no PCMSO"),
            QStringLiteral("0"), QStringLiteral("1"));
    b.check(QStringLiteral("ASO"), QStringLiteral("DBCheckBASO"), QStringLiteral("Imprime no ASO"), QStringLiteral("0"),
            QStringLiteral("1"));
    coluna->addWidget(cabecalho);

    PageCTRiscoP = new ui::PageControl(this);
    PageCTRiscoP->setObjectName(QStringLiteral("PageCTRiscoP"));
    // Pages are added agents first, then measures, so their indexes match PgAgentes (0) and
    // PgMedidas (1).
    QWidget* agentes = PageCTRiscoP->AddPage(QStringLiteral("Agentes"));
    auto* colunaAgentes = new QVBoxLayout(agentes);
    DBGridAgRiscoP = new ui::DBGrid(&DtsAgRiscoP, agentes);
    DBGridAgRiscoP->setObjectName(QStringLiteral("DBGridAgRiscoP"));
    DBGridAgRiscoP->SetColumns({{QStringLiteral("CodAgRisco"), u("Código"), 60},
                                {QStringLiteral("DscAgente"), QStringLiteral("Agente"), 260},
                                {QStringLiteral("DtaInicio"), QStringLiteral("Levantamento"), 90}});
    colunaAgentes->addWidget(DBGridAgRiscoP, 1);
    auto* botoes = new QHBoxLayout;
    BtnEdAgRiscoP = ui::namedButton(QStringLiteral("&Editar"), QStringLiteral("BtnEdAgRiscoP"), agentes);
    BtnNoAgRiscoP = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNoAgRiscoP"), agentes);
    BtnExAgRiscoP = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExAgRiscoP"), agentes);
    for (QPushButton* bt : {BtnEdAgRiscoP, BtnNoAgRiscoP, BtnExAgRiscoP})
        botoes->addWidget(bt);
    botoes->addStretch();
    colunaAgentes->addLayout(botoes);
    on(BtnEdAgRiscoP, &QPushButton::clicked, &TFrmPlanejTRiscoP::BtnEdAgRiscoPClick);
    on(BtnNoAgRiscoP, &QPushButton::clicked, &TFrmPlanejTRiscoP::BtnNoAgRiscoPClick);
    on(BtnExAgRiscoP, &QPushButton::clicked, &TFrmPlanejTRiscoP::BtnExAgRiscoPClick);
    // A double click edits only when ajustaAgentes has enabled the Edit button, so an empty grid
    // opens no dialog.
    on(DBGridAgRiscoP, &QAbstractItemView::doubleClicked, [this] {
        if (BtnEdAgRiscoP->isEnabled())
            BtnEdAgRiscoPClick();
    });

    // The measures page is tied to this risk through tipo "1", the master DtsTRiscoP and
    // ChaveRisco; chave is a lambda, so the key is read when the page needs it rather than once
    // here.
    NivelMedidas nivel;
    nivel.tipo = QStringLiteral("1");
    nivel.mestre = &pl.DtsTRiscoP;
    nivel.campos = ChaveRisco;
    nivel.tituloBusca = QStringLiteral("Medida de Controle Proposta para o Risco");
    nivel.tituloDialogo = u("Vesk - Medida de Controle Proposta para o Risco (Empresa: Setor: Função:)");
    nivel.chave = [this] { return chave(); };
    QWidget* medidas = PageCTRiscoP->AddPage(QStringLiteral("Medidas de Controle Propostas"));
    Medidas = new MedidasNivel(*this, contexto_, nivel, medidas);
    (new QVBoxLayout(medidas))->addWidget(Medidas);
    coluna->addWidget(PageCTRiscoP, 1);
    on(PageCTRiscoP, &QTabWidget::currentChanged, &TFrmPlanejTRiscoP::PageCTRiscoPChange);

    const common::BotoesConfirma rodape = common::MontaBotoesConfirma(*this, coluna);
    BtnOk = rodape.BtnOk;
    BtnCancelar = rodape.BtnCancelar;
    on(BtnOk, &QPushButton::clicked, &TFrmPlanejTRiscoP::BtnOkClick);
}

void TFrmPlanejTRiscoP::FormShow() {
    ui::WaitCursor espera;
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    db::Table& risco = pl.TbTRiscoP;
    EdCodRisco->setText(risco[QStringLiteral("CodRisco")].AsString());
    EdDscRisco->setText(risco[QStringLiteral("DscRisco")].AsString());
    // Only a risk just added receives the register's measures.
    novo_ = risco.State() == db::dsInsert;
    // The transaction open at show time; FormClose compares it with the one open at close to know
    // whether Unidade's mark still applies.
    transacaoUnidade_ = sessao_.DBConecDBVesk2.transaction();
    if (novo_)
        SemeiaMedidas(contexto_, chave(), MedidasDoRisco(sessao_, chave().CodRisco));
    if (!pl.TbAgRiscoP.Active())
        pl.TbAgRiscoP.Open();
    // The agent search lists only this risk's agents.
    db::Table& catalogo = sessao_.Catalogos().TbAgRiscos;
    if (!catalogo.Active())
        catalogo.Open();
    // For risk 12 the filter is "CodRisco = 12", so the search in BtnNoAgRiscoPClick offers only
    // that risk's agents.
    catalogo.SetFilter(QStringLiteral("CodRisco = %1").arg(chave().CodRisco));
    catalogo.SetFiltered(true);
    PageCTRiscoP->SetActivePageIndex(PgAgentes);
    ajustaAgentes();
}

// Edit and Delete need a current agent row; New stays enabled. A closed table counts as having no
// rows.
void TFrmPlanejTRiscoP::ajustaAgentes() {
    db::Table& agentes = contexto_.Empresa().PlanejamentoEmpresa().TbAgRiscoP;
    const bool linhas = agentes.Active() && !agentes.IsEmpty();
    BtnEdAgRiscoP->setEnabled(linhas);
    BtnExAgRiscoP->setEnabled(linhas);
}

// The measures page is refreshed by MedidasNivel when shown; the agents page only needs its
// buttons re-evaluated.
void TFrmPlanejTRiscoP::PageCTRiscoPChange() {
    if (PageCTRiscoP->ActivePageIndex() == PgMedidas)
        Medidas->Mostra();
    else
        ajustaAgentes();
}

// A new agent is picked from the filtered catalogue and its code handed to AbreAgenteNovoOuEdicao;
// a search result other than 1 counts as cancelled and only refreshes the buttons.
void TFrmPlanejTRiscoP::BtnNoAgRiscoPClick() {
    contexto_.FechaCliAcMet();
    VerificaPlanejBloq(sessao_, contexto_.CodPostoPlanej, contexto_.Empresa().TabelaCliAdAdm());
    contexto_.AbreRiscosAux();
    catalogs::BlocoCatalogos& cat = sessao_.Catalogos();
    const int codRisco = chave().CodRisco;
    // The risks catalogue is moved onto this risk only when it is not already there.
    if (cat.TbRiscos[QStringLiteral("CodRisco")].AsInteger() != codRisco)
        cat.TbRiscos.Locate(QStringLiteral("CodRisco"), {codRisco});
    if (common::PesquisaTabela(sessao_, cat.TbAgRiscos, 60, QStringLiteral("Agentes do Risco"), QStringLiteral("Descricao"),
                               QStringLiteral("CodAgRisco")) != 1) {
        ajustaAgentes();
        return;
    }
    AbreAgenteNovoOuEdicao(sessao_, contexto_, cat.TbAgRiscos[QStringLiteral("CodAgRisco")].AsInteger());
    ajustaAgentes();
}

void TFrmPlanejTRiscoP::BtnEdAgRiscoPClick() {
    contexto_.FechaCliAcMet();
    // Code 0 asks the shared agent dialog to edit the current row, where New passes the picked
    // code.
    AbreAgenteNovoOuEdicao(sessao_, contexto_, 0);
    ajustaAgentes();
}

// Decided from the flags as they are now (the company held by the press), never from those the pages showed.
bool TFrmPlanejTRiscoP::riscoProtegido() const { return RiscoProtegidoAgora(sessao_, chave()); }

// Employees exposed under the PPP contract hand the removal to the agent dialog (with their history); else
// the agent goes with its details, as one unit.
void TFrmPlanejTRiscoP::BtnExAgRiscoPClick() {
    db::Table& agentes = contexto_.Empresa().PlanejamentoEmpresa().TbAgRiscoP;
    if (agentes.IsEmpty())
        return;
    VerificaPlanejBloq(sessao_, contexto_.CodPostoPlanej, contexto_.Empresa().TabelaCliAdAdm());
    // Declining throws ui::Abort before the guard below exists, so nothing is closed or refreshed.
    if (!sessao_.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
        throw ui::Abort();
    common::MestreEmEdicao(sessao_.Cadastros().TbClientes);
    ChavePlanejamento c = chave();
    // Key of the agent to remove: the risk's key plus the grid's current agent code.
    c.CodAgRisco = agentes[QStringLiteral("CodAgRisco")].AsInteger();
    db::Query& expostos = sessao_.Planejamento().QryPlanejAux;
    // From here every exit, whether return, success or exception, closes the exposure query,
    // clears AgenteComExpostos, refreshes the agent list if it is browsing and resets the buttons.
    const auto fecha = qScopeGuard([&] {
        expostos.Close();
        contexto_.AgenteComExpostos = 0;
        if (agentes.State() == db::dsBrowse)
            agentes.Refresh();
        ajustaAgentes();
    });
    // The agent the list shows, as stored now: one removed on another workstation is named, never another removed.
    LinhaAgente(agentes, agentes[QStringLiteral("DscAgente")].AsString(), {}).Confere(sessao_);
    // Read once so the branch and the leavings' records use the same answer.
    const bool protegido = riscoProtegido();
    // Short-circuit: the exposed-employees query runs only for a protected risk; on that path the
    // dialog does the removal and this method writes nothing.
    if (protegido && AbreExpostosFuncao(sessao_, c)) {
        contexto_.AgenteComExpostos = 1;
        sessao_.Msg().MsgUsuario(u(" A T E N Ç Ã O. Existem Funcionários expostos a este Agente, você deve informar se "
                                   "deseja registrar ou não o Histórico da Exposição no PPP."));
        AbreAgenteExclusao(sessao_, contexto_);
        return;
    }
    // Declared before the step: the employees whose leavings' records keep the removal stay held to its end.
    FuncionariosSeguros seguros(sessao_, c.CodCli);
    // The step is bound to TbClientes: AntesDeGravar precedes any write, Conclui ends it on
    // success, and any exception undoes it before being rethrown, so the guard above still runs.
    common::PassoDesfazivel passo(sessao_.Cadastros().TbClientes);
    passo.AntesDeGravar();
    try {
        // Removed writing no history: a leaving that ended an exposure to it there keeps that in its record.
        if (protegido)
            care::RegistraRemocaoNosDesligamentos(sessao_, seguros, c, QDate());
        ExcluiAgente(sessao_, c);
        passo.Conclui();
    } catch (...) {
        passo.Desfaz();
        throw;
    }
}

// Posts a pending risk row before concluding Unidade; confirmado_ tells FormClose that a new risk
// must be kept.
void TFrmPlanejTRiscoP::BtnOkClick() {
    db::Table& risco = contexto_.Empresa().PlanejamentoEmpresa().TbTRiscoP;
    if (pendenteRisco(risco))
        risco.Post();
    // Unidade is null when an existing risk is edited, so there is nothing to conclude.
    if (Unidade)
        Unidade->Conclui();
    confirmado_ = true;
    SetModalResult(mrOk);
}

// The question whether unsaved risk changes may be dropped is left to the messages helper.
bool TFrmPlanejTRiscoP::FormCloseQuery() {
    return sessao_.Msg().ConfirmaSaidaEdicao(contexto_.Empresa().PlanejamentoEmpresa().TbTRiscoP);
}

// A new risk left unconfirmed leaves nothing: back to the unit's mark while the company's transaction is the
// one it was marked in; after a save ended that unit (an agent removed with its history), the measures seeded at
// opening are removed by statements.
void TFrmPlanejTRiscoP::FormClose() {
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    const ChavePlanejamento c = chave();
    // A pending agent row is cancelled before the risk row, detail before master.
    if (pendenteRisco(pl.TbTRiscoP)) {
        if (pendenteRisco(pl.TbAgRiscoP))
            pl.TbAgRiscoP.Cancel();
        pl.TbTRiscoP.Cancel();
    }
    // A save inside the dialog (an agent removed with its history) may have ended the row's insert already: what
    // counts is that the new risk was not confirmed.
    if (novo_ && !confirmado_) {
        // Example: shown in transaction T1 with Unidade set; if an agent removal committed T1 and
        // T2 is open now, the ids differ and the seeded measures are deleted by statement instead.
        const bool mesmaUnidade = Unidade && sessao_.DBConecDBVesk2.InTransaction() &&
                                  sessao_.DBConecDBVesk2.transaction() == transacaoUnidade_;
        if (mesmaUnidade) {
            Unidade->Desfaz();
        } else {
            // The mark went with the save: dropped, so that no later undo reaches into the new transaction.
            if (Unidade)
                Unidade->Conclui();
            common::MestreEmEdicao(sessao_.Cadastros().TbClientes);
            ExcluiMedidasRisco(sessao_, c);
        }
    }
    // Restores the catalogues borrowed in the constructor, including the agent catalogue FormShow
    // filtered.
    contexto_.FechaCliAcMet();
    acoes_.Restaura();
    agentesCatalogo_.Restaura();
}

}  // namespace planning
