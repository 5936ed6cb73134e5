/*
 * Runs the control-measure dialog over a measure row that its caller has already opened, inserted
 * or put in edit, with the tables handed over through Configura. Configura stores the measure,
 * binds the data sources and builds the controls, so it has to run before the form is shown.
 * FormShow then fills a new row from the catalog's current measure, sets the caption and the
 * height, and loads the company-actions query. In the planning modes the notes text lives in a
 * separate notes table, so editing, saving and cancelling touch the measure table first and the
 * notes table beside it. BtnOkClick posts, FormCloseQuery asks before pending changes are lost,
 * and FormClose cancels whatever is still pending and reports the outcome in the session.
 */
#include "catalogs/UMedControle.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogs/ControlesCatalogo.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/Mensagens.h"
#include "common/PadroesNovo.h"
#include "common/Sessao.h"
#include "common/UCalend.h"
#include "common/Utf8.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

namespace catalogs {

namespace {

using common::u;

// A row is pending only while it is being inserted or edited; browse and every other state count
// as nothing to save.
bool pendenteMedida(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

// Opens a closed data set, then calls Edit only when nothing is pending, so a row being inserted
// is never switched to an edit of the current row.
void emEdicao(db::DataSet& ds) {
    if (!ds.Active())
        ds.Open();
    if (!pendenteMedida(ds))
        ds.Edit();
}

// The planning height is larger because only Planejamento mode adds the schedule combo and the
// action lookup.
constexpr int AlturaCatalogo = 297, AlturaPlanejamento = 341;

}  // namespace

TFrmMedControle::TFrmMedControle(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmMedControle")), QryAcoesEmp(&sessao.DBConecDBVesk),
      DtsAcoesEmp(&QryAcoesEmp), sessao_(sessao), TbAcoesMetLk(&sessao.DBConecDBVesk) {
    QryAcoesEmp.Name = QStringLiteral("QryAcoesEmp");
    // Lists the type '4' actions registered for one client and post, by description; FormShow
    // fills both parameters from the measure row, and the rows feed the Ação / Meta lookup, which
    // stores CodAcoesMet into CodAcoesEmp.
    QryAcoesEmp.SQL = QStringList{QStringLiteral("SELECT CLIACMET.CODCLI,"), QStringLiteral("CLIACMET.CODPOSTO,"),
                                  QStringLiteral("CLIACMET.CODACOESMET,"), QStringLiteral("ACOESMET.DESCRICAO"),
                                  QStringLiteral("FROM CLIACMET INNER JOIN ACOESMET ON"),
                                  QStringLiteral("CLIACMET.CODACOESMET = ACOESMET.CODACOESMET"),
                                  QStringLiteral("WHERE CLIACMET.CODCLI = :CODCLI AND CLIACMET.CODPOSTO = :CODPOSTO AND "
                                                 "CLIACMET.TIPOACOESMET = '4' ORDER BY DESCRICAO")};
    TbAcoesMetLk.Name = QStringLiteral("TbAcoesMetLk");
    // Catalog measures, opened on demand: FormShow reads the description from it and the Copiar
    // button reads the methodology.
    TbAcoesMetLk.SetTableName(QStringLiteral("AcoesMet.DB"));
}

// Builds only the frame: the data panel stays empty until Configura calls montaControles, because
// which controls exist depends on the measure's mode. Enter triggers Confirma and Esc triggers
// Cancelar, which closes with mrCancel.
void TFrmMedControle::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    painel_ = new QWidget(this);
    painel_->setObjectName(QStringLiteral("PanelDados"));
    layout->addWidget(painel_, 1);
    auto* botoes = new QHBoxLayout;
    BtnOk = ui::namedButton(QStringLiteral("&Confirma"), QStringLiteral("BtnOk"), this);
    BtnCancelar = ui::namedButton(QStringLiteral("C&ancelar"), QStringLiteral("BtnCancelar"), this);
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    layout->addLayout(botoes);
    BindEnter(BtnOk);
    BindEsc(BtnCancelar);
    SetButtonModalResult(BtnCancelar, mrCancel);
    on(BtnOk, &QPushButton::clicked, &TFrmMedControle::BtnOkClick);
}

// Must come before the form is shown. In the planning modes the notes table is opened here when
// closed, so that the memo bound to DtsCliAcObs has rows to show.
void TFrmMedControle::Configura(const common::MedidaControle& medida) {
    medida_ = medida;
    DtsAgRMedCo.SetDataSet(medida_.medidas);
    if (planejamento()) {
        DtsCliAcObs.SetDataSet(medida_.notas);
        if (!medida_.notas->Active())
            medida_.notas->Open();
    }
    montaControles();
}

// In catalog mode the Obs text belongs to the measure row itself, so both notes buttons then edit
// the measure.
db::DataSet& TFrmMedControle::tabelaNotas() const { return planejamento() ? *medida_.notas : *medida_.medidas; }

// Appends every section below the one before: each new ControlBuilder starts at grid->rowCount().
// The execution date appears in any planning mode, the schedule and action only in Planejamento
// mode, and the risk grades only when grauRisco is set.
void TFrmMedControle::montaControles() {
    ui::ControlBuilder b(painel_, &DtsAgRMedCo);
    EditDscAcoesMet = b.edit(QStringLiteral("EditDscAcoesMet"), u("Medida de Controle")).as<QLineEdit>();
    common::HabilitaDBEdit(EditDscAcoesMet, false);
    b.row();
    QGridLayout* grid = b.grid();
    // Puts the label in column 0 and the combo from column 1 to the last column, on a new row.
    auto linhaCombo = [&](ui::DBComboBox* c, const QString& rotulo) {
        const int linha = grid->rowCount();
        auto* l = new QLabel(rotulo, painel_);
        l->setBuddy(c);
        grid->addWidget(l, linha, 0);
        grid->addWidget(c, linha, 1, 1, -1);
    };
    ComboBPrioridade = new ui::DBComboBox(&DtsAgRMedCo, QStringLiteral("Prioridade"), Prioridades(), 1, painel_);
    ComboBPrioridade->setObjectName(QStringLiteral("ComboBPrioridade"));
    linhaCombo(ComboBPrioridade, QStringLiteral("Prioridade"));
    ui::ControlBuilder resto(grid, &DtsAgRMedCo, grid->rowCount());
    if (planejamento()) {
        DBEdDtaExecucao = resto.field(QStringLiteral("DtaExecucao"), QStringLiteral("DBEdDtaExecucao"))
                              .label(u("Execução"))
                              .as<ui::DBEdit>();
        BtnDtaExecusao = ui::namedButton(QStringLiteral("Calend"), QStringLiteral("BtnDtaExecusao"), painel_);
        BtnDtaExecusao->setFocusPolicy(Qt::NoFocus);
        // rowCount() - 1 is the row the date field has just taken, so the calendar button sits
        // beside it in column 2.
        grid->addWidget(BtnDtaExecusao, grid->rowCount() - 1, 2);
        on(BtnDtaExecusao, &QPushButton::clicked, &TFrmMedControle::BtnDtaExecusaoClick);
        resto.row();
    }
    // planejamento() is true for every mode except Catalogo, so the other planning modes get the
    // execution date but not this block.
    if (medida_.modo == common::ModoMedida::Planejamento) {
        ComboBCronograma = new ui::DBComboBox(&DtsAgRMedCo, QStringLiteral("Cronograma"),
                                              {u("Não Aplicável - Não Imprime"), u("Como Ação Independente"),
                                               u("Associado a Ação / Meta")},
                                              0, painel_);
        ComboBCronograma->setObjectName(QStringLiteral("ComboBCronograma"));
        linhaCombo(ComboBCronograma, u("Cronograma anual (Impressão)"));
        connect(ComboBCronograma, &ui::DBComboBox::userChanged, this, [this] { run([this] { ComboBCronogramaChange(); }); });
        ui::ControlBuilder acao(grid, &DtsAgRMedCo, grid->rowCount());
        DBLookupCBAcoesEmp = acao.lookup(QStringLiteral("CodAcoesEmp"), QStringLiteral("DBLookupCBAcoesEmp"), &DtsAcoesEmp,
                                         QStringLiteral("CodAcoesMet"), QStringLiteral("Descricao"))
                                 .label(u("Ação / Meta"))
                                 .as<ui::DBLookupComboBox>();
        acao.row();
    }
    if (medida_.grauRisco) {
        PanelGrauRisco = new QGroupBox(u("Aplica-se no Grau de Risco"), painel_);
        PanelGrauRisco->setObjectName(QStringLiteral("PanelGrauRisco"));
        auto* caixas = new QHBoxLayout(PanelGrauRisco);
        const char* const graus[][2] = {{"GrauRiscoT", "Todos"}, {"GrauRiscoB", "Baixo"}, {"GrauRiscoM", "Médio"},
                                        {"GrauRiscoA", "Alto"},  {"GrauRiscoI", "Iminente"}};
        for (const auto& g : graus) {
            auto* c = new ui::DBCheckBox(u(g[1]), &DtsAgRMedCo, u(g[0]), QStringLiteral("0"), QStringLiteral("1"),
                                         PanelGrauRisco);
            c->setObjectName(QStringLiteral("DBCheckB") + u(g[0]));
            caixas->addWidget(c);
            if (!DBCheckBGrauRiscoT)
                DBCheckBGrauRiscoT = c;
            else
                GrausRisco << c;
        }
        connect(DBCheckBGrauRiscoT, &QCheckBox::toggled, this, [this] { DBCheckBGrauRiscoClick(); });
        grid->addWidget(PanelGrauRisco, grid->rowCount(), 0, 1, -1);
    }
    // In the planning modes the memo is bound to the notes table, otherwise to the measure row.
    ui::ControlBuilder notas(grid, planejamento() ? &DtsCliAcObs : &DtsAgRMedCo, grid->rowCount());
    DBMemoObs = notas.field(QStringLiteral("Obs"), QStringLiteral("DBMemoObs"))
                    .label(u("Metas / Objetivo Particularizado(a)"))
                    .as<QPlainTextEdit>();
    // The dialog keeps its classic heights; the notes take what is left of them.
    DBMemoObs->setMinimumHeight(DBMemoObs->fontMetrics().height() * 3);
    notas.row();
    auto* botoesNotas = new QHBoxLayout;
    BtnCopiarMetodologia = ui::namedButton(QStringLiteral("Copiar"), QStringLiteral("BtnCopiarMetodologia"), painel_);
    BtnLimparMetodologia = ui::namedButton(QStringLiteral("Limpar"), QStringLiteral("BtnLimparMetodologia"), painel_);
    for (QPushButton* p : {BtnCopiarMetodologia, BtnLimparMetodologia})
        botoesNotas->addWidget(p);
    botoesNotas->addStretch(1);
    grid->addLayout(botoesNotas, grid->rowCount(), 1, 1, -1);
    on(BtnCopiarMetodologia, &QPushButton::clicked, &TFrmMedControle::BtnCopiarMetodologiaClick);
    on(BtnLimparMetodologia, &QPushButton::clicked, &TFrmMedControle::BtnLimparMetodologiaClick);
    // Read-only; FormShow sets its text from the row's CodUsuario.
    ui::ControlBuilder usuario(grid, &DtsAgRMedCo, grid->rowCount());
    EditUsuario = usuario.edit(QStringLiteral("EditUsuario"), u("Usuário")).as<QLineEdit>();
    common::HabilitaDBEdit(EditUsuario, false);
}

// The mode shown comes from the state in which the caller left the measure table. A new row copies
// code and priority from the session's current TbAcoesMet row. In the planning modes Cronograma
// becomes "1" when that row has no CodAcoesCad, or "2" with CodAcoesEmp taken from it; index 2 is
// the item ComboBCronogramaChange treats as associated.
void TFrmMedControle::FormShow() {
    db::Table& t = medidas();
    QString modo = QStringLiteral(" - Visualizando Registro");
    if (t.State() == db::dsInsert) {
        db::Table& catalogo = sessao_.Catalogos().TbAcoesMet;
        t[QStringLiteral("CodAcoesMet")].SetAsInteger(catalogo[QStringLiteral("CodAcoesMet")].AsInteger());
        t[QStringLiteral("Prioridade")].SetAsString(catalogo[QStringLiteral("Prioridade")].AsString());
        if (planejamento()) {
            if (catalogo[QStringLiteral("CodAcoesCad")].IsNull()) {
                t[QStringLiteral("Cronograma")].SetAsString(QStringLiteral("1"));
            } else {
                t[QStringLiteral("CodAcoesEmp")].SetAsInteger(catalogo[QStringLiteral("CodAcoesCad")].AsInteger());
                t[QStringLiteral("Cronograma")].SetAsString(QStringLiteral("2"));
            }
            t[QStringLiteral("TipoAcoesMet")].SetAsString(QString::number(catalogo.Tag));
        }
        common::AplicaPadroes(sessao_, t, {.dtaCad = true});
        // A new row starts with GrauRiscoT "0" and the four single grades "1"; these are the
        // values the check boxes read.
        if (medida_.grauRisco) {
            t[QStringLiteral("GrauRiscoT")].SetAsString(QStringLiteral("0"));
            for (const char* g : {"GrauRiscoB", "GrauRiscoM", "GrauRiscoA", "GrauRiscoI"})
                t[u(g)].SetAsString(QStringLiteral("1"));
        }
        t[QStringLiteral("CodUsuario")].SetAsInteger(sessao_.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
        modo = QStringLiteral(" - Incluindo Novo Registro");
    } else if (t.State() == db::dsEdit) {
        modo = QStringLiteral(" - Alterando Registro");
    }
    SetCaption(medida_.titulo + modo);
    setFixedHeight(medida_.modo == common::ModoMedida::Planejamento ? AlturaPlanejamento : AlturaCatalogo);
    // The query is reopened on every show for this row's client and post, so the lookup lists only
    // that client's actions. ComboBCronogramaChange then enables or disables the lookup from the
    // stored schedule.
    if (medida_.modo == common::ModoMedida::Planejamento) {
        QryAcoesEmp.Close();
        QryAcoesEmp.ParamByName(QStringLiteral("CODCLI")).Value = t[QStringLiteral("CodCli")].Value();
        QryAcoesEmp.ParamByName(QStringLiteral("CODPOSTO")).Value = t[QStringLiteral("CodPosto")].Value();
        QryAcoesEmp.Open();
        ComboBCronogramaChange();
    }
    if (medida_.grauRisco)
        DBCheckBGrauRiscoClick();
    if (!TbAcoesMetLk.Active())
        TbAcoesMetLk.Open();
    EditDscAcoesMet->setText(common::BuscaCampo(sessao_, TbAcoesMetLk, QStringLiteral("Descricao"),
                                                QString(), t[QStringLiteral("CodAcoesMet")].AsString()));
    EditUsuario->setText(common::NomeUsuarioCod(sessao_, t[QStringLiteral("CodUsuario")].AsInteger()));
    ComboBPrioridade->setFocus();
}

void TFrmMedControle::DBCheckBGrauRiscoClick() {
    const bool todos = DBCheckBGrauRiscoT->isChecked();
    for (ui::DBCheckBox* c : GrausRisco)
        c->setEnabled(!todos);
}

// Uses the combo's position: 0 is not printed, 1 is independent, 2 is associated.
void TFrmMedControle::ComboBCronogramaChange() {
    // Only a measure scheduled under a company action names that action.
    const bool associado = ComboBCronograma->currentIndex() == 2;
    DBLookupCBAcoesEmp->setEnabled(associado);
}

// The measure is put in edit first so that the chosen date can be written to DtaExecucao.
void TFrmMedControle::BtnDtaExecusaoClick() {
    emEdicao(medidas());
    common::PedeDataCampo(sessao_.Contexto(), sessao_.Relogio(), medidas()[QStringLiteral("DtaExecucao")],
                          u(" da Execução"));
}

// The code is read and the catalog row found before anything is put in edit, so a failed lookup
// aborts with no row left in edit by this button.
void TFrmMedControle::BtnCopiarMetodologiaClick() {
    const QString codigo = medidas()[QStringLiteral("CodAcoesMet")].AsString();
    if (!TbAcoesMetLk.Active())
        TbAcoesMetLk.Open();
    // A catalog measure deleted meanwhile has nothing to copy.
    if (!TbAcoesMetLk.Locate(QStringLiteral("CodAcoesMet"), {codigo.toInt()}))
        throw ui::Abort();
    const QString metodologia = TbAcoesMetLk[QStringLiteral("Metodologia")].AsString();
    editaNotas();
    tabelaNotas()[QStringLiteral("Obs")].SetAsString(metodologia);
}

void TFrmMedControle::BtnLimparMetodologiaClick() {
    editaNotas();
    tabelaNotas()[QStringLiteral("Obs")].Clear();
}

// In catalog mode tabelaNotas() is the measure table, so the second call finds it already pending
// and does nothing.
void TFrmMedControle::editaNotas() {
    // The notes are part of the measure: its edit (the caller's right, lock and transaction) comes first.
    emEdicao(medidas());
    emEdicao(tabelaNotas());
}

// updateData pushes text still in the controls into the fields before their state is tested. The
// notes are resolved before the measure is posted. A blank memo (only spaces) on an existing notes
// row deletes that row; on a new one it cancels it. With nothing pending the dialog still closes
// with mrOk.
void TFrmMedControle::BtnOkClick() {
    db::Table& t = medidas();
    emit DtsAgRMedCo.updateData();
    if (planejamento())
        emit DtsCliAcObs.updateData();
    // Notes changed alone (typed in the memo) are a change of the measure too.
    if (planejamento() && pendenteMedida(*medida_.notas))
        emEdicao(t);
    if (pendenteMedida(t)) {
        // A notes row is kept only while it holds text.
        if (planejamento() && pendenteMedida(*medida_.notas)) {
            db::DataSet& notas = *medida_.notas;
            if (!notas[QStringLiteral("Obs")].AsString().trimmed().isEmpty())
                notas.Post();
            else if (notas.State() == db::dsInsert)
                notas.Cancel();
            else
                notas.Delete();
        }
        t.Post();
    }
    SetModalResult(mrOk);
}

// A confirmed close needs no question. Otherwise the user is asked only when the measure or, in
// the planning modes, its notes are pending; answering no keeps the dialog open.
bool TFrmMedControle::FormCloseQuery() {
    if (ModalResult() == mrOk)
        return true;
    const bool notasPendentes = planejamento() && pendenteMedida(*medida_.notas);
    if (!pendenteMedida(medidas()) && !notasPendentes)
        return true;
    if (!sessao_.Msg().PerguntaUsuario(u("exitem informações sendo inseridas ou alteradas, caso saia agora perderá as "
                                        "mesmas. Deseja realmente sair ?")))
        return false;
    return true;
}

// Notes are cancelled before the measure, and any error from a Cancel is logged and swallowed so
// that the close carries on. RetornoDialogo is 1 for a confirmed dialog and 2 for any other way
// out.
void TFrmMedControle::FormClose() {
    if (planejamento()) {
        if (pendenteMedida(*medida_.notas)) {
            try {
                medida_.notas->Cancel();
            } catch (...) {
                os::logSwallowed("cancelling the measure's pending notes on close");
            }
        }
        medida_.notas->Close();
    }
    sessao_.RetornoDialogo = ModalResult() == mrOk ? 1 : 2;
    if (pendenteMedida(medidas())) {
        try {
            medidas().Cancel();
        } catch (...) {
            os::logSwallowed("cancelling the pending control measure on close");
        }
    }
    QryAcoesEmp.Close();
    TbAcoesMetLk.Close();
}

}  // namespace catalogs
