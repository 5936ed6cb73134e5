/*
 * Dialog choosing the agent of one risk row in a table owned by the caller, for a sector template,
 * a template function or an attendance according to the origin given to Configura. Configura must
 * run before FormShow: it keeps the table, stores the origin in Tag and points DtsSetorRi and
 * QryAgRiscos at the table's database. FormShow fills the display fields, loads the risk's agents
 * into the lookup and remembers the agent the row opened with. BtnOkClick checks the choice
 * against the sector, function or attendance and posts; FormClose cancels anything still pending.
 */
#include "planning/USetorRi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BotoesConfirma.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "planning/SetorSql.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"

namespace planning {

namespace {

using common::u;

// True while the row holds an uncommitted insert or edit.
bool pendenteSetorRi(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

// Origin codes kept in Tag; the template function form passes 1.
constexpr int OrigemSetor = 0;
constexpr int OrigemFuncao = 1;
constexpr int OrigemAtendimento = 2;

}  // namespace

TFrmSetorRi::TFrmSetorRi(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmSetorRi")), DtsAgRiscos(&QryAgRiscos), sessao_(sessao) {}

void TFrmSetorRi::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    auto* painel = new QWidget(this);
    auto* grade = new QGridLayout(painel);
    rotuloSetor_ = new QLabel(QStringLiteral("Setor"), painel);
    grade->addWidget(rotuloSetor_, 0, 0);
    EdCodSetor = ui::displayEdit(QStringLiteral("EdCodSetor"), painel);
    EdDscSetor = ui::displayEdit(QStringLiteral("EdDscSetor"), painel);
    grade->addWidget(EdCodSetor, 0, 1);
    grade->addWidget(EdDscSetor, 0, 2);
    grade->addWidget(new QLabel(QStringLiteral("Risco"), painel), 1, 0);
    EdDscRisco = ui::displayEdit(QStringLiteral("EdDscRisco"), painel);
    grade->addWidget(EdDscRisco, 1, 1, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Agente"), painel), 2, 0);
    DBLookupCBAgRisco = new ui::DBLookupComboBox(painel);
    DBLookupCBAgRisco->setObjectName(QStringLiteral("DBLookupCBAgRisco"));
    DBLookupCBAgRisco->setMinimumWidth(360);
    grade->addWidget(DBLookupCBAgRisco, 2, 1, 1, 2);
    layout->addWidget(painel, 1);
    const common::BotoesConfirma botoes = common::MontaBotoesConfirma(*this, layout);
    BtnOk = botoes.BtnOk;
    BtnCancelar = botoes.BtnCancelar;
    on(BtnOk, &QPushButton::clicked, &TFrmSetorRi::BtnOkClick);
}

// Stores the caller's table and origin only; nothing is read from the row until FormShow.
void TFrmSetorRi::Configura(db::Table& riscos, int origem) {
    riscos_ = &riscos;
    Tag = origem;
    DtsSetorRi.SetDataSet(&riscos);
    QryAgRiscos.SetDatabaseName(riscos.DatabaseName());
}

void TFrmSetorRi::FormShow() {
    db::Table& r = *riscos_;
    // The caption and the layout are both chosen from the origin and from whether the row is
    // pending.
    const bool atendimento = Tag == OrigemAtendimento;
    const bool editando = pendenteSetorRi(r);
    const QString nome = atendimento ? QStringLiteral("Vesk - Atendimento - Risco") : QStringLiteral("Vesk - Setor de Trabalho - Risco");
    SetCaption(nome + (editando ? QStringLiteral(" - Incluindo Novo Registro") : QStringLiteral(" - Visualizando Registro")));
    // The attendance has no sector: the risk and the agent move up into a lower window.
    for (QWidget* w : {static_cast<QWidget*>(rotuloSetor_), static_cast<QWidget*>(EdCodSetor), static_cast<QWidget*>(EdDscSetor)})
        w->setVisible(!atendimento);
    if (atendimento) {
        // With the sector line hidden, the window is set to a fixed height of 155 and keeps its
        // width.
        resize(width(), 155);
    } else {
        EdCodSetor->setText(r[QStringLiteral("CodSetor")].AsString());
        db::Table& setores = sessao_.Catalogos().TbSetores;
        // The sector name comes from wherever the sector catalogue is positioned, or stays empty
        // if it is closed.
        EdDscSetor->setText(setores.Active() ? setores[QStringLiteral("Descricao")].AsString() : QString());
    }
    // The risk code is kept as a QVariant so the same value feeds the name query and the agent
    // list query.
    const QVariant risco = r[QStringLiteral("CodRisco")].Value();
    db::Query nomeRisco(r.DatabaseName());
    nomeRisco.SQL = QStringList{QStringLiteral("select Descricao from RISCOS where CodRisco = :CodRisco")};
    nomeRisco.ParamByName(QStringLiteral("CodRisco")).Value = risco;
    nomeRisco.Open();
    EdDscRisco->setText(nomeRisco.IsEmpty() ? QString() : nomeRisco[QStringLiteral("Descricao")].AsString());
    nomeRisco.Close();

    // Closed before its SQL is replaced, so each showing reloads the list for the row's current
    // risk.
    QryAgRiscos.Close();
    QryAgRiscos.SQL = QStringList{
        QStringLiteral("Select CodRisco,CodAgRisco,Descricao From AgRiscos where CodRisco =:CodRisco order By Descricao")};
    QryAgRiscos.ParamByName(QStringLiteral("CodRisco")).Value = risco;
    QryAgRiscos.Open();
    DBLookupCBAgRisco->SetListSource(&DtsAgRiscos, QStringLiteral("CodAgRisco"), QStringLiteral("Descricao"));
    DBLookupCBAgRisco->SetDataSource(&DtsSetorRi);
    DBLookupCBAgRisco->SetDataField(QStringLiteral("CodAgRisco"));
    // A row opened by "&Editar" can take another agent too: the choice puts it into edit, and the confirm then
    // runs the template's rules as for a new row.
    DBLookupCBAgRisco->setEnabled(true);
    // The agent at opening; BtnOkClick treats an insert, or any other agent than this one, as a
    // change to validate.
    agenteAbertura_ = r[QStringLiteral("CodAgRisco")].Value();
}

void TFrmSetorRi::BtnOkClick() {
    db::Table& r = *riscos_;
    if (pendenteSetorRi(r)) {
        // Pushes the lookup's value into the row before CodAgRisco is read.
        emit DtsSetorRi.updateData();
        // No return follows any MsgAbortaUsuario below, so these checks rely on it to stop the
        // click before Post.
        if (r[QStringLiteral("CodAgRisco")].IsNull()) {
            DBLookupCBAgRisco->setFocus();
            sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Agente."));
        }
        const QVariant agente = r[QStringLiteral("CodAgRisco")].Value();
        // Example: a row opened on agent 7 and kept at 7 while editing gives false and skips every
        // check; choosing 9, or any insert, runs them.
        const bool outroAgente = r.State() == db::dsInsert || agente.toInt() != agenteAbertura_.toInt();
        // An agent the list already holds is refused here, before anything is written, rather than by the
        // table's key on the post.
        if (outroAgente && agenteJaListado(r)) {
            DBLookupCBAgRisco->setFocus();
            sessao_.Msg().MsgAbortaUsuario(u("o Agente selecionado já existe neste Setor. Favor verificar.!"));
        }
        // Attendance rows have no sector or function, so only the duplicate check above applies to
        // them.
        if (Tag != OrigemAtendimento && outroAgente) {
            const QVariant setor = r[QStringLiteral("CodSetor")].Value();
            const QVariant risco = r[QStringLiteral("CodRisco")].Value();
            // Giving the agent to the sector removes the same sector, risk and agent from every
            // function's additional risks before the post.
            if (Tag == OrigemSetor) {
                // The sector now holds the agent: no function holds it again.
                common::ExecutaSQL(sessao_,
                                   QStringLiteral("delete from FuncoSet where CodSetor = :CodSetor and CodRisco = :CodRisco "
                                                  "and CodAgRisco = :CodAgRisco"),
                                   r, {{QStringLiteral("CodSetor"), setor}, {QStringLiteral("CodRisco"), risco},
                                       {QStringLiteral("CodAgRisco"), agente}});
            } else if (Tag == OrigemFuncao) {
                // For a function, an agent the sector already holds is refused, as is one the same
                // function already holds.
                if (ExisteNoSetor(r, QStringLiteral("select CodAgRisco from SetorRi where CodSetor = ? and CodRisco = ? and CodAgRisco = ?"),
                                  {setor, risco, agente}))
                    sessao_.Msg().MsgAbortaUsuario(u("o Agente selecionado já existe neste Setor. Favor verificar.!"));
                if (ExisteNoSetor(r, QStringLiteral("select CodAgRisco from FuncoSet where CodSetor = ? and CodFuncao = ? and "
                                                    "CodRisco = ? and CodAgRisco = ?"),
                                  {setor, r[QStringLiteral("CodFuncao")].Value(), risco, agente})) {
                    DBLookupCBAgRisco->setFocus();
                    sessao_.Msg().MsgAbortaUsuario(u("o Agente selecionado já existe nesta Função. Favor verificar.!"));
                }
            }
        }
        // Posted only after every check has passed; a row that was not pending is left untouched.
        r.Post();
    }
    SetModalResult(mrOk);
}

// Whether another row of the sector's (or the attendance's) risks holds the row's risk and agent.
bool TFrmSetorRi::agenteJaListado(const db::Table& r) const {
    const QVariant risco = r[QStringLiteral("CodRisco")].Value();
    const QVariant agente = r[QStringLiteral("CodAgRisco")].Value();
    // Sector rows are checked in SetorRi, attendance rows in RISCOASO with client, employee and
    // attendance.
    if (Tag == OrigemSetor)
        return ExisteNoSetor(r, QStringLiteral("select CodAgRisco from SetorRi where CodSetor = ? and CodRisco = ? and "
                                               "CodAgRisco = ?"),
                             {r[QStringLiteral("CodSetor")].Value(), risco, agente});
    if (Tag == OrigemAtendimento)
        return ExisteNoSetor(r, QStringLiteral("select CodAgRisco from RISCOASO where CodCli = ? and CodFunc = ? and "
                                               "CodAtend = ? and CodRisco = ? and CodAgRisco = ?"),
                             {r[QStringLiteral("CodCli")].Value(), r[QStringLiteral("CodFunc")].Value(),
                              r[QStringLiteral("CodAtend")].Value(), risco, agente});
    // Function rows answer false here; their checks against SetorRi and FuncoSet run in
    // BtnOkClick.
    return false;
}

bool TFrmSetorRi::FormCloseQuery() {
    // Closing with Ok, before Configura, or with nothing pending needs no question.
    if (ModalResult() == mrOk || !riscos_ || !pendenteSetorRi(*riscos_))
        return true;
    return sessao_.Msg().PerguntaUsuario(u("exitem informações sendo inseridas ou alteradas, caso saia agora perderá as "
                                           "mesmas. Deseja realmente sair ?"));
}

void TFrmSetorRi::FormClose() {
    // The agent list is closed, and a row still pending (closed without Ok) is cancelled so the
    // caller's table is left browsing.
    QryAgRiscos.Close();
    if (riscos_ && pendenteSetorRi(*riscos_))
        riscos_->Cancel();
}

}  // namespace planning
