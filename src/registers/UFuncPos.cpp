/*
 * Dialog that edits one sub-location of an employee's occupation: the workplace, sector and
 * function the employee is moved to, its start and final dates, and the ASO and PPP flags. It
 * works on the occupation form's own TbFuncPos table, not a copy, and on confirm it also posts
 * that form's TbFuncSTFC and the session's TbFunciona. FormShow loads the workplace lists and then
 * takes one of two paths. An existing row is only viewed, with its key frozen; for a new row the
 * workplace is picked from candidates matched on the occupation's registered sector and function,
 * or from every active workplace. The exposure history grid reads HFUNSTFC by the sub-location's
 * key and is edited through TFrmHFunSTFC. BtnOkClick validates and posts, and FormClose cancels
 * whatever is still pending.
 */
#include "registers/UFuncPos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/FaixaDetalhe.h"
#include "common/Mensagens.h"
#include "common/PadroesNovo.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/UCalend.h"
#include "common/Utf8.h"
#include "planning/regras/HistoricoPPP.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WaitCursor.h"
#include "registers/EdicaoPendente.h"
#include "registers/UFuncSTFC.h"
#include "registers/UHFunSTFC.h"
#include "registers/regras/BlocoCadastros.h"

namespace registers {

namespace {

using common::u;

// Creates a named, empty code picker with a 360-pixel minimum width; preencheFuncPos fills it
// later.
QComboBox* lista(const QString& nome, QWidget* pai) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setMinimumWidth(360);
    return c;
}

// Refills a picker with (code, text) pairs and selects the entry whose code equals atual. A null
// atual, or a code not in the list, leaves nothing selected. The signal blocker keeps the clear
// and the reselection from emitting the combo's signals.
void preencheFuncPos(QComboBox* combo, const QList<std::pair<QVariant, QString>>& itens, const QVariant& atual) {
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    for (const auto& [codigo, texto] : itens)
        combo->addItem(texto, codigo);
    // For example, items with codes 4 and 7 and atual 7 select index 1, while atual 9 makes
    // findData return -1, which leaves no selection.
    combo->setCurrentIndex(atual.isNull() ? -1 : combo->findData(atual.toInt()));
}

}  // namespace

// TbFuncPos is a reference to the occupation form's table, and DtsFuncPos points at that same
// table, so every edit here lands in the caller's row. The exposure query runs on the session's
// DBConecDBVesk connection.
TFrmFuncPos::TFrmFuncPos(ui::Context& context, common::Sessao& sessao, TFrmFuncSTFC& ocupacao)
    : ui::Form(context, QStringLiteral("FrmFuncPos")), TbFuncPos(ocupacao.TbFuncPos),
      QryHFunSTFC(&sessao.DBConecDBVesk), DtsFuncPos(&ocupacao.TbFuncPos), DtsHFunSTFC(&QryHFunSTFC),
      sessao_(sessao), ocupacao_(ocupacao) {}

// If closing fails, the failure is logged and swallowed, because an exception must not escape a
// destructor.
TFrmFuncPos::~TFrmFuncPos() {
    try {
        QryHFunSTFC.Close();
    } catch (...) {
        os::logSwallowed("closing the exposure history in the form's destructor");
    }
}

// Builds the controls and wires the handlers; the lists and displayed values are filled later by
// FormShow.
void TFrmFuncPos::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    layout->addLayout(g);
    // Places a label, a code picker and a read-only description in one row. Picker and description
    // occupy the same grid cell, and FormShow and listas make only one of them visible at a time.
    const auto linha = [&](int l, const char* rotulo, QComboBox*& combo, const char* nomeCombo, QLineEdit*& texto,
                           const char* nomeTexto) {
        g->addWidget(new QLabel(u(rotulo), this), l, 0);
        combo = lista(QString::fromLatin1(nomeCombo), this);
        g->addWidget(combo, l, 1, 1, 3);
        texto = ui::displayEdit(QString::fromLatin1(nomeTexto), this);
        g->addWidget(texto, l, 1, 1, 3);
    };
    linha(0, "Posto de Trabalho", DBLookupCBPosto, "DBLookupCBPosto", EdDscPosto, "EdDscPosto");
    linha(1, "Setor", DBLookupCBSetor, "DBLookupCBSetor", EdDscSetor, "EdDscSetor");
    linha(2, "Função", DBLookupCBFuncao, "DBLookupCBFuncao", EdDscFuncao, "EdDscFuncao");
    CheckBTodosLocais = new QCheckBox(u("Mostre todos os Locais de Trabalho"), this);
    CheckBTodosLocais->setObjectName(QStringLiteral("CheckBTodosLocais"));
    g->addWidget(CheckBTodosLocais, 3, 1, 1, 3);
    auto* permanencia = new QGroupBox(u("Permanência no local"), this);
    auto* gp = new QGridLayout(permanencia);
    gp->addWidget(new QLabel(u("Data inicio"), permanencia), 0, 0);
    DBEdDtaInicioSub = new ui::DBEdit(&DtsFuncPos, QStringLiteral("DtaInicioSub"), permanencia);
    DBEdDtaInicioSub->setObjectName(QStringLiteral("DBEdDtaInicioSub"));
    DBEdDtaInicioSub->setFixedWidth(100);
    gp->addWidget(DBEdDtaInicioSub, 0, 1);
    BtnCalendInicio = ui::namedButton(u("Calend"), QStringLiteral("BtnCalendInicio"), permanencia);
    gp->addWidget(BtnCalendInicio, 0, 2);
    gp->addWidget(new QLabel(u("Data final"), permanencia), 1, 0);
    DBEdDtaFinal = new ui::DBEdit(&DtsFuncPos, QStringLiteral("DtaFinal"), permanencia);
    DBEdDtaFinal->setObjectName(QStringLiteral("DBEdDtaFinal"));
    DBEdDtaFinal->setFixedWidth(100);
    gp->addWidget(DBEdDtaFinal, 1, 1);
    BtnCalendFinal = ui::namedButton(u("Calend"), QStringLiteral("BtnCalendFinal"), permanencia);
    gp->addWidget(BtnCalendFinal, 1, 2);
    g->addWidget(permanencia, 4, 0, 1, 2);
    auto* aso = new QGroupBox(u("Atestado (ASO)"), this);
    auto* ga = new QVBoxLayout(aso);
    // Each check box stores '0' or '1' in its field. FormShow seeds all three fields with '0' on
    // insert, and choosing a workplace copies that workplace's own values into them.
    DBCheckBOcupASO = new ui::DBCheckBox(u("Ocupação de Registro"), &DtsFuncPos, QStringLiteral("OcupASO"),
                                         QStringLiteral("0"), QStringLiteral("1"), aso);
    DBCheckBOcupASO->setObjectName(QStringLiteral("DBCheckBOcupASO"));
    DBCheckBASO = new ui::DBCheckBox(u("Adiciona os Riscos"), &DtsFuncPos, QStringLiteral("ASO"), QStringLiteral("0"),
                                     QStringLiteral("1"), aso);
    DBCheckBASO->setObjectName(QStringLiteral("DBCheckBASO"));
    ga->addWidget(DBCheckBOcupASO);
    ga->addWidget(DBCheckBASO);
    g->addWidget(aso, 4, 2, 1, 2);
    DBCheckBPPP = new ui::DBCheckBox(u("Registra o histórico da exposição nos PPPs"), &DtsFuncPos,
                                     QStringLiteral("PPP"), QStringLiteral("0"), QStringLiteral("1"), this);
    DBCheckBPPP->setObjectName(QStringLiteral("DBCheckBPPP"));
    g->addWidget(DBCheckBPPP, 5, 1, 1, 3);
    g->addWidget(new QLabel(u("Quem incluiu"), this), 6, 0);
    EdQuemIncluiu = ui::displayEdit(QStringLiteral("EdQuemIncluiu"), this);
    g->addWidget(EdQuemIncluiu, 6, 1);
    g->setColumnStretch(3, 1);

    auto* lbExp = new QLabel(u("   Histórico de Exposição"), this);
    lbExp->setObjectName(QStringLiteral("LbHistorico"));
    layout->addWidget(lbExp);
    // The strip's new, edit and delete actions open the exposure dialog for a fresh entry, open it
    // for the current grid row, or delete the current row.
    Exposicoes = std::make_unique<common::FaixaDetalhe>(
        sessao_, this, &DtsHFunSTFC, common::Detalhe{.nome = QStringLiteral("HFunSTFC"), .nomes = common::NomesLongos()},
        common::AcoesDetalhe{[this] { mostraExposicao(false); }, [this] { mostraExposicao(true); },
                             [this] { excluiExposicao(); }});
    layout->addWidget(Exposicoes->Grade, 1);
    auto* be = Exposicoes->Botoes;
    // Confirma and Cancelar are appended to the strip's button row, so they sit beside the
    // exposure buttons.
    BtnOk = ui::namedButton(u("&Confirma"), QStringLiteral("BtnOk"), this);
    BtnCancelar = ui::namedButton(u("C&ancelar"), QStringLiteral("BtnCancelar"), this);
    be->addWidget(BtnOk);
    be->addWidget(BtnCancelar);
    layout->addLayout(be);
    BindEnter(BtnOk);
    BindEsc(BtnCancelar);
    // Cancelar closes with mrCancel without running BtnOkClick; FormCloseQuery then asks before a
    // pending edit is dropped.
    SetButtonModalResult(BtnCancelar, mrCancel);

    on(BtnOk, &QPushButton::clicked, &TFrmFuncPos::BtnOkClick);
    on(CheckBTodosLocais, &QCheckBox::clicked, &TFrmFuncPos::CheckBTodosLocaisClick);
    on(DBLookupCBPosto, &QComboBox::activated, &TFrmFuncPos::PostoEscolhido);
    on(DBLookupCBSetor, &QComboBox::activated, &TFrmFuncPos::SetorEscolhido);
    on(DBLookupCBFuncao, &QComboBox::activated, &TFrmFuncPos::FuncaoEscolhida);
    // The calendar writes the chosen date straight into the table field rather than into the
    // editor.
    on(BtnCalendInicio, &QPushButton::clicked, [this] {
        common::PedeDataCampo(context(), sessao_.Relogio(), TbFuncPos[QStringLiteral("DtaInicioSub")], u(" do Inicio"));
    });
    on(BtnCalendFinal, &QPushButton::clicked, [this] {
        common::PedeDataCampo(context(), sessao_.Relogio(), TbFuncPos[QStringLiteral("DtaFinal")], u(" Final"));
    });
    resize(640, 520);
}

// Opens TFrmHFunSTFC for the sub-location's period, bounded by its start and final dates. For an
// existing entry, the risk, agent and agent start come from the grid's current row. For a new
// entry, the user picks the risk and agent first, and cancelling that choice opens nothing. The
// dialog is destroyed and the history is then reread, so the grid shows what was saved.
void TFrmFuncPos::mostraExposicao(bool existente) {
    PeriodoExposicao p{periodo(), TbFuncPos[QStringLiteral("DtaInicioSub")].AsDate(),
                       TbFuncPos[QStringLiteral("DtaFinal")].AsDate(), true, &TbFuncPos};
    int risco = 0, agente = 0;
    QDate inicio;
    if (existente) {
        risco = QryHFunSTFC[QStringLiteral("CodRisco")].AsInteger();
        agente = QryHFunSTFC[QStringLiteral("CodAgRisco")].AsInteger();
        inicio = QryHFunSTFC[QStringLiteral("DtaInicioAg")].AsDate();
    } else if (!TFrmHFunSTFC::EscolheRiscoAgente(sessao_, risco, agente)) {
        return;
    }
    auto d = ui::Form::create<TFrmHFunSTFC>(context(), sessao_, p, risco, agente, inicio, existente);
    d->ShowModal();
    d.reset();
    abreExposicoes();
}

void TFrmFuncPos::excluiExposicao() {
    // A row that is only being browsed is put into edit before the deletion. That leaves TbFuncPos
    // in an edit state, which BtnOkClick later posts or FormClose cancels.
    if (TbFuncPos.State() == db::dsBrowse)
        TbFuncPos.Edit();
    // The deleted entry is identified by the period plus the current grid row's risk, agent and
    // agent start.
    TFrmHFunSTFC::ExcluiExposicao(sessao_, periodo(), QryHFunSTFC[QStringLiteral("CodRisco")].Value(),
                                  QryHFunSTFC[QStringLiteral("CodAgRisco")].Value(),
                                  QryHFunSTFC[QStringLiteral("DtaInicioAg")].Value());
    abreExposicoes();
}

// The sub-location's own period: its workplace, sector, function and start.
QVariantList TFrmFuncPos::periodo() const {
    // The order matters: abreExposicoes binds these six values by position, so CodPostoSub,
    // CodSetorSub, CodFuncaoSub and DtaInicioSub are matched against HFUNSTFC's CodPosto,
    // CodSetor, CodFuncao and DtaInicio.
    return {TbFuncPos[QStringLiteral("CodCli")].Value(),      TbFuncPos[QStringLiteral("CodFunc")].Value(),
            TbFuncPos[QStringLiteral("CodPostoSub")].Value(),  TbFuncPos[QStringLiteral("CodSetorSub")].Value(),
            TbFuncPos[QStringLiteral("CodFuncaoSub")].Value(), TbFuncPos[QStringLiteral("DtaInicioSub")].Value()};
}

// Reopens the exposure history for the current sub-location. The risk and agent descriptions come
// from left joins, so an entry whose risk or agent is absent from the catalog still shows, with an
// empty description.
void TFrmFuncPos::abreExposicoes() {
    QVariantMap p;
    // These names pair by index with periodo(); for example, element 2, CodPostoSub, becomes
    // :CODPOSTO.
    const QStringList nomes{"CODCLI", "CODFUNC", "CODPOSTO", "CODSETOR", "CODFUNCAO", "DTAINICIO"};
    const QVariantList v = periodo();
    for (int i = 0; i < nomes.size(); ++i)
        p.insert(nomes.at(i), v.at(i));
    common::AbreSQL(QryHFunSTFC,
                    QStringLiteral("SELECT h.CodRisco, h.CodAgRisco, r.Descricao AS Risco, a.Descricao AS Agente, "
                                   "h.DtaInicioAg, h.DtaFinal FROM HFUNSTFC h LEFT JOIN RISCOS r ON r.CodRisco = "
                                   "h.CodRisco LEFT JOIN AGRISCOS a ON a.CodAgRisco = h.CodAgRisco AND a.CodRisco = "
                                   "h.CodRisco WHERE h.CodCli = :CODCLI AND h.CodFunc = :CODFUNC AND h.CodPosto = "
                                   ":CODPOSTO AND h.CodSetor = :CODSETOR AND h.CodFuncao = :CODFUNCAO AND h.DtaInicio = "
                                   ":DTAINICIO ORDER BY h.CodRisco, h.CodAgRisco, h.DtaInicioAg"),
                    p);
    // The columns are set after every open, using the query's Risco and Agente aliases as field
    // names.
    Exposicoes->Grade->SetColumns({{QStringLiteral("Risco"), u("Risco"), 110},
                                   {QStringLiteral("Agente"), u("Agente"), 260},
                                   {QStringLiteral("DtaInicioAg"), u("Inicio"), 80},
                                   {QStringLiteral("DtaFinal"), u("Final"), 80}});
    // Refreshes the strip's buttons for the newly opened result.
    Exposicoes->AtualizaBotoes();
}

void TFrmFuncPos::FormShow() {
    ui::WaitCursor espera;
    common::Sessao& s = sessao_;
    db::Table& sub = TbFuncPos;
    const int cli = sub[QStringLiteral("CodCli")].AsInteger();
    // Every workplace of the company, with its flags.
    postos_.clear();
    for (const QVariantList& l :
         s.Banco()
             .select(QStringLiteral("SELECT CodPosto, Nome, OcupASO, ASO, PPP FROM PostoTra WHERE CodCli = ? AND "
                                    "CodPosto > 0 AND (Status = '0' OR Status IS NULL) ORDER BY Nome"),
                     {cli})
             .rows)
        postos_.append({l.value(0).toInt(), l.value(1).toString(), {}, {}, l.value(2).toString(), l.value(3).toString(),
                        l.value(4).toString(), {}, {}});
    QString sufixo;
    // Any state other than insert is treated as viewing an existing sub-location. Its key is
    // frozen, so the start date is locked, the pickers are hidden and only the descriptions show.
    if (sub.State() != db::dsInsert) {
        ModoVisualizacao = true;
        common::HabilitaDBEdit(DBEdDtaInicioSub, false);
        BtnCalendInicio->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{DBLookupCBPosto, DBLookupCBSetor, DBLookupCBFuncao,
                                                          CheckBTodosLocais})
            w->hide();
        const int posto = sub[QStringLiteral("CodPostoSub")].AsInteger();
        // A workplace that is no longer active is absent from postos_, so its description stays
        // empty.
        for (const Local& p : postos_)
            if (p.posto == posto)
                EdDscPosto->setText(p.nome);
        EdDscSetor->setText(common::BuscaCampo(s, s.Catalogos().TbSetores, QStringLiteral("Descricao"), QString(),
                                               sub[QStringLiteral("CodSetorSub")].AsString()));
        EdDscFuncao->setText(common::BuscaCampo(s, s.Catalogos().TbFuncoes, QStringLiteral("Descricao"), QString(),
                                                sub[QStringLiteral("CodFuncaoSub")].AsString()));
        // The exposure history is loaded only on this path. A new row has no key yet to read the
        // history by, so the insert path hides the grid instead.
        abreExposicoes();
        sufixo = u(" - Visualizando Registro");
    } else {
        // An insert starts with every flag at '0', and AplicaPadroes fills in the inclusion date
        // and user.
        sub[QStringLiteral("OcupASO")].SetAsString(QStringLiteral("0"));
        sub[QStringLiteral("ASO")].SetAsString(QStringLiteral("0"));
        sub[QStringLiteral("PPP")].SetAsString(QStringLiteral("0"));
        common::AplicaPadroes(s, sub, {.dtaCad = true, .usuario = true});
        for (QWidget* w : std::initializer_list<QWidget*>{Exposicoes->Grade, Exposicoes->BtnNovo, Exposicoes->BtnEditar,
                                                          Exposicoes->BtnExcluir, findChild<QLabel*>("LbHistorico")})
            w->hide();
        // Candidates are the active workplaces whose FUNCAOST rows map the occupation's registered
        // sector and function (CodSetorReg, CodFuncaoReg) to an active local sector and function.
        // Each candidate carries the workplace's flags and the local descriptions.
        candidatos_.clear();
        for (const QVariantList& l :
             s.Banco()
                 .select(QStringLiteral(
                             "SELECT fs.CodPosto, p.Nome, fs.CodSetor, fs.CodFuncao, p.OcupASO, p.ASO, p.PPP, "
                             "s.Descricao, f.Descricao FROM FUNCAOST fs JOIN PostoTra p ON p.CodCli = fs.CodCli AND "
                             "p.CodPosto = fs.CodPosto JOIN SETORTRA st ON st.CodCli = fs.CodCli AND st.CodPosto = "
                             "fs.CodPosto AND st.CodSetor = fs.CodSetor LEFT JOIN SETORES s ON s.CodSetor = fs.CodSetor "
                             "LEFT JOIN FUNCOES f ON f.CodFuncao = fs.CodFuncao WHERE fs.CodCli = ? AND fs.CodPosto > "
                             "0 AND fs.CodSetorReg = ? AND fs.CodFuncaoReg = ? AND (p.Status = '0' OR p.Status IS "
                             "NULL) AND st.Status = '0' AND fs.Status = '0' ORDER BY p.Nome"),
                         {cli, sub[QStringLiteral("CodSetor")].Value(), sub[QStringLiteral("CodFuncao")].Value()})
                 .rows)
            candidatos_.append({l.value(0).toInt(), l.value(1).toString(), l.value(2), l.value(3), l.value(4).toString(),
                                l.value(5).toString(), l.value(6).toString(), l.value(7).toString(),
                                l.value(8).toString()});
        // With no candidate, the user can only pick from every workplace, so the box is forced on
        // and locked. With exactly one candidate, the row is prefilled from it.
        if (candidatos_.isEmpty()) {
            CheckBTodosLocais->setChecked(true);
            CheckBTodosLocais->setEnabled(false);
        } else if (candidatos_.size() == 1) {
            const Local& c = candidatos_.first();
            sub[QStringLiteral("CodPostoSub")].SetAsInteger(c.posto);
            sub[QStringLiteral("CodSetorSub")].SetValue(c.setor);
            sub[QStringLiteral("CodFuncaoSub")].SetValue(c.funcao);
            sub[QStringLiteral("OcupASO")].SetAsString(c.ocupASO);
            sub[QStringLiteral("ASO")].SetAsString(c.aso);
            sub[QStringLiteral("PPP")].SetAsString(c.ppp);
            EdDscSetor->setText(c.dscSetor);
            EdDscFuncao->setText(c.dscFuncao);
        }
        // On insert the workplace is always chosen from the picker, so its description box stays
        // hidden.
        EdDscPosto->hide();
        listas();
        sufixo = u(" - Incluindo Novo Registro");
    }
    // A sub-location that already has a final date is treated as closed: the final date and the
    // flags are locked, and BtnOkClick skips the closing checks.
    if (!sub[QStringLiteral("DtaFinal")].IsNull()) {
        SublocacaoEncerrada = true;
        common::HabilitaDBEdit(DBEdDtaFinal, false);
        BtnCalendFinal->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{DBCheckBPPP, DBCheckBOcupASO, DBCheckBASO})
            w->setEnabled(false);
    }
    // Shows the name of the user stored in CodUsuario, which AplicaPadroes filled for a new row.
    EdQuemIncluiu->setText(common::NomeUsuarioCod(s, sub[QStringLiteral("CodUsuario")].AsInteger()));
    SetCaption(u("Vesk - Funcionário - Sublocação") + sufixo);
}

// Candidates or every workplace: the sector and function lists only for the latter.
void TFrmFuncPos::listas() {
    const bool todos = CheckBTodosLocais->isChecked();
    QList<std::pair<QVariant, QString>> itens;
    // The picker lists workplaces in the same order as the source list, and PostoEscolhido relies
    // on this to map a picked index back to its Local entry.
    for (const Local& l : todos ? postos_ : candidatos_)
        itens.append({l.posto, l.nome});
    preencheFuncPos(DBLookupCBPosto, itens, TbFuncPos[QStringLiteral("CodPostoSub")].Value());
    // Candidates come with a fixed sector and function, so in that mode the descriptions show.
    // With every workplace, the sector and function pickers show instead.
    DBLookupCBSetor->setVisible(todos);
    DBLookupCBFuncao->setVisible(todos);
    EdDscSetor->setVisible(!todos);
    EdDscFuncao->setVisible(!todos);
    if (todos)
        carregaSetores();
}

// Fills the sector picker with the active sectors of the chosen workplace, then refills the
// functions, since they depend on the sector. With no workplace chosen, the null parameter matches
// no row under SQL comparison, so both lists come up empty.
void TFrmFuncPos::carregaSetores() {
    QList<std::pair<QVariant, QString>> itens;
    for (const QVariantList& l :
         sessao_.Banco()
             .select(QStringLiteral("SELECT st.CodSetor, s.Descricao FROM SETORTRA st JOIN SETORES s ON s.CodSetor = "
                                    "st.CodSetor WHERE st.CodCli = ? AND st.CodPosto = ? AND st.Status = '0' ORDER BY 2"),
                     {TbFuncPos[QStringLiteral("CodCli")].Value(), TbFuncPos[QStringLiteral("CodPostoSub")].Value()})
             .rows)
        itens.append({l.value(0), l.value(1).toString()});
    preencheFuncPos(DBLookupCBSetor, itens, TbFuncPos[QStringLiteral("CodSetorSub")].Value());
    carregaFuncoes();
}

// Lists the active functions of the chosen workplace and sector, sorted by description, and
// reselects CodFuncaoSub if it is among them.
void TFrmFuncPos::carregaFuncoes() {
    QList<std::pair<QVariant, QString>> itens;
    for (const QVariantList& l :
         sessao_.Banco()
             .select(QStringLiteral("SELECT fs.CodFuncao, f.Descricao FROM FUNCAOST fs JOIN FUNCOES f ON f.CodFuncao = "
                                    "fs.CodFuncao WHERE fs.CodCli = ? AND fs.CodPosto = ? AND fs.CodSetor = ? AND "
                                    "fs.Status = '0' ORDER BY 2"),
                     {TbFuncPos[QStringLiteral("CodCli")].Value(), TbFuncPos[QStringLiteral("CodPostoSub")].Value(),
                      TbFuncPos[QStringLiteral("CodSetorSub")].Value()})
             .rows)
        itens.append({l.value(0), l.value(1).toString()});
    preencheFuncPos(DBLookupCBFuncao, itens, TbFuncPos[QStringLiteral("CodFuncaoSub")].Value());
}

// Switching lists can invalidate the picked codes, because a candidate's sector and function need
// not exist in the other list. The codes are cleared only while the row is pendente, and the
// pickers are then refilled.
void TFrmFuncPos::CheckBTodosLocaisClick() {
    if (pendente(TbFuncPos)) {
        for (const char* c : {"CodPostoSub", "CodSetorSub", "CodFuncaoSub"})
            TbFuncPos[QString::fromLatin1(c)].Clear();
        EdDscSetor->clear();
        EdDscFuncao->clear();
    }
    listas();
}

// A negative index means no entry is picked, and picking the workplace already stored changes
// nothing.
void TFrmFuncPos::PostoEscolhido(int indice) {
    if (indice < 0)
        return;
    const QVariant codigo = DBLookupCBPosto->itemData(indice);
    if (codigo == TbFuncPos[QStringLiteral("CodPostoSub")].Value())
        return;
    db::Table& sub = TbFuncPos;
    const bool todos = CheckBTodosLocais->isChecked();
    const QList<Local>& origem = todos ? postos_ : candidatos_;
    // origem is the same list listas used to fill the picker, so index i is its ith entry; for
    // example, picking the third candidate reads candidatos_.at(2).
    const Local& l = origem.at(indice);
    // The row takes the workplace's flags. A candidate also supplies its sector and function,
    // while with every workplace both are cleared for the user to pick.
    if (pendente(sub)) {
        sub[QStringLiteral("CodPostoSub")].SetValue(codigo);
        sub[QStringLiteral("OcupASO")].SetAsString(l.ocupASO);
        sub[QStringLiteral("ASO")].SetAsString(l.aso);
        sub[QStringLiteral("PPP")].SetAsString(l.ppp);
        sub[QStringLiteral("CodSetorSub")].SetValue(todos ? QVariant() : l.setor);
        sub[QStringLiteral("CodFuncaoSub")].SetValue(todos ? QVariant() : l.funcao);
    }
    EdDscSetor->setText(todos ? QString() : l.dscSetor);
    EdDscFuncao->setText(todos ? QString() : l.dscFuncao);
    if (todos)
        carregaSetores();
}

// Picking a different sector clears the function, which belonged to the old sector, and reloads
// the function list.
void TFrmFuncPos::SetorEscolhido(int indice) {
    if (indice < 0 || !pendente(TbFuncPos))
        return;
    const QVariant codigo = DBLookupCBSetor->itemData(indice);
    if (codigo == TbFuncPos[QStringLiteral("CodSetorSub")].Value())
        return;
    TbFuncPos[QStringLiteral("CodSetorSub")].SetValue(codigo);
    TbFuncPos[QStringLiteral("CodFuncaoSub")].Clear();
    carregaFuncoes();
}

// The picked function is stored only while the row is pendente.
void TFrmFuncPos::FuncaoEscolhida(int indice) {
    if (indice < 0 || !pendente(TbFuncPos))
        return;
    TbFuncPos[QStringLiteral("CodFuncaoSub")].SetValue(DBLookupCBFuncao->itemData(indice));
}

// Validates and posts when the row is pendente, then closes with mrOk; with nothing pending it
// simply closes with mrOk.
void TFrmFuncPos::BtnOkClick() {
    ui::WaitCursor espera;
    common::Sessao& s = sessao_;
    db::Table& sub = TbFuncPos;
    if (pendente(sub)) {
        // Pushes what the bound editors hold into the table fields, so the checks below read the
        // typed values.
        emit DtsFuncPos.updateData();
        // Each refusal first moves focus to the offending field, then reports the message through
        // MsgAbortaUsuario.
        const auto recusa = [&](QWidget* foco, const char* mensagem) {
            foco->setFocus();
            s.Msg().MsgAbortaUsuario(u(mensagem));
        };
        // The key checks run only for a new row, since a viewed row's key is frozen.
        if (!ModoVisualizacao) {
            const QDate inicio = sub[QStringLiteral("DtaInicioSub")].AsDate();
            if (!inicio.isValid())
                recusa(DBEdDtaInicioSub, "é obrigatório o preenchimento da Data do Inicio.");
            // A sub-location start one day before the matrix start is refused; the same day
            // passes.
            if (sub[QStringLiteral("DtaInicio")].AsDate() > inicio)
                recusa(DBEdDtaInicioSub, "a Data do Inicio no Posto de Trabalho não pode ser menor que a Data do Inicio "
                                         "da Função na Matriz.");
            if (sub[QStringLiteral("CodPostoSub")].IsNull())
                recusa(DBLookupCBPosto, "é obrigatório o preenchimento do Posto de Trabalho.");
            // With candidates, the sector and function come from the chosen candidate, so both
            // codes and both descriptions must be present. With every workplace, each picker is
            // checked on its own.
            if (!CheckBTodosLocais->isChecked()) {
                if (sub[QStringLiteral("CodSetorSub")].IsNull() || sub[QStringLiteral("CodFuncaoSub")].IsNull() ||
                    EdDscSetor->text().isEmpty() || EdDscFuncao->text().isEmpty())
                    recusa(DBLookupCBPosto, "operação abortada. Falta Setor ou Função nesse Posto de Trabalho.");
            } else {
                if (sub[QStringLiteral("CodSetorSub")].IsNull())
                    recusa(DBLookupCBSetor, "é obrigatório o preenchimento do Setor.");
                if (sub[QStringLiteral("CodFuncaoSub")].IsNull())
                    recusa(DBLookupCBFuncao, "é obrigatório o preenchimento da Função.");
            }
            // The duplicate check matches the full FuncPos key: the occupation's five fields and
            // start, plus the sub workplace, sector, function and start. Both dates are passed as
            // ISO strings.
            QVariantList chave;
            for (const char* c : {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao"})
                chave << sub[QString::fromLatin1(c)].Value();
            chave << sub[QStringLiteral("DtaInicio")].AsDate().toString(Qt::ISODate)
                  << sub[QStringLiteral("CodPostoSub")].Value() << sub[QStringLiteral("CodSetorSub")].Value()
                  << sub[QStringLiteral("CodFuncaoSub")].Value() << inicio.toString(Qt::ISODate);
            if (!s.Banco()
                     .select(QStringLiteral("SELECT 1 FROM FuncPos WHERE CodCli = ? AND CodFunc = ? AND CodPosto = ? AND "
                                            "CodSetor = ? AND CodFuncao = ? AND DtaInicio = ? AND CodPostoSub = ? AND "
                                            "CodSetorSub = ? AND CodFuncaoSub = ? AND DtaInicioSub = ?"),
                             chave)
                     .rows.isEmpty())
                recusa(DBEdDtaInicioSub, "já existe este Posto de Trabalho com essas opções");
        }
        // The closing checks run only when a final date is being set on a sub-location that was
        // not already closed.
        const QDate fim = sub[QStringLiteral("DtaFinal")].AsDate();
        if (fim.isValid() && !SublocacaoEncerrada) {
            if (fim < sub[QStringLiteral("DtaInicioSub")].AsDate())
                recusa(DBEdDtaFinal, "a Data Final da Ocupação não pode ser menor que a Data do Inicio.");
            // Declining the confirmation throws ui::Abort, which stops the confirm before anything
            // is posted and leaves the row as it is.
            if (!s.Msg().PerguntaUsuario(u("deseja realmente finalizar a Sublocação?")))
                throw ui::Abort();
            const int cli = sub[QStringLiteral("CodCli")].AsInteger();
            const int posto = sub[QStringLiteral("CodPostoSub")].AsInteger();
            // The PPP history is saved only when the client's Status is not '2', the workplace row
            // exists, and the client, the workplace and this sub-location all have PPP '0'. Even
            // then, it is saved only if ExistemAgentesPPP finds agents for the sub workplace,
            // sector and function.
            const db::ResultSet pppPosto = s.Banco().select(
                QStringLiteral("SELECT PPP FROM PostoTra WHERE CodCli = ? AND CodPosto = ?"), {cli, posto});
            if (s.Cadastros().TbClientes[QStringLiteral("Status")].AsString() != QLatin1String("2") &&
                s.Cadastros().TbClientes[QStringLiteral("PPP")].AsString() == QLatin1String("0") && !pppPosto.rows.isEmpty() &&
                pppPosto.rows.first().value(0).toString() == QLatin1String("0") &&
                sub[QStringLiteral("PPP")].AsString() == QLatin1String("0")) {
                const int setor = sub[QStringLiteral("CodSetorSub")].AsInteger();
                const int funcao = sub[QStringLiteral("CodFuncaoSub")].AsInteger();
                if (planning::ExistemAgentesPPP(s, cli, posto, setor, funcao))
                    planning::SalvaHistoricoPPP(s, s.DBConecDBVesk, cli, sub[QStringLiteral("CodFunc")].AsInteger(), posto,
                                              setor, funcao, sub[QStringLiteral("DtaInicioSub")].AsDate(), fim);
            }
        }
        // The sub-location is posted first, then the occupation table and then the employee table,
        // each of the last two only if pendente reports it as pending.
        sub.Post();
        if (pendente(ocupacao_.TbFuncSTFC))
            ocupacao_.TbFuncSTFC.Post();
        if (pendente(s.Cadastros().TbFunciona))
            s.Cadastros().TbFunciona.Post();
    }
    SetModalResult(mrOk);
}

// Leaving is allowed after a successful confirm or when nothing is pending; otherwise
// ConfirmaSaidaEdicao asks the user whether to drop the edit.
bool TFrmFuncPos::FormCloseQuery() {
    if (ModalResult() == mrOk || !pendente(TbFuncPos))
        return true;
    return sessao_.Msg().ConfirmaSaidaEdicao(TbFuncPos);
}

// Each step has its own try block, so a failure while cancelling the row still lets the query
// close. Failures are logged, not rethrown.
void TFrmFuncPos::FormClose() {
    try {
        if (pendente(TbFuncPos))
            TbFuncPos.Cancel();
    } catch (...) {
        os::logSwallowed("cancelling the occupation's workplace on close");
    }
    try {
        QryHFunSTFC.Close();
    } catch (...) {
        os::logSwallowed("closing the exposure history on close");
    }
}

}  // namespace registers
