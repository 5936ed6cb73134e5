// The employee form's care pages ("Atendimento", "Controle Absenteísmo", "CATs"), "Informações Adicionais" and
// the PPP buttons: what the form checks and deletes around the medical-care dialogs and documents.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>
#include <optional>

#include "care/regras/BlocoAtendimento.h"
#include "care/regras/ConfigAtendimento.h"
#include "care/regras/PremissasAtendimento.h"
#include "care/regras/VarianteFichaClinica.h"
#include "care/regras/VarianteSolicitacao.h"
#include "common/CadastroAcao.h"
#include "common/ErroInterno.h"
#include "common/FabricasFormularios.h"
#include "common/FormularioPorNome.h"
#include "common/Mensagens.h"
#include "common/Permissoes.h"
#include "common/Premissa.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/UCalend.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/report/Pages.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"
#include "registers/UFunciona.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/FuncionaPlanejamento.h"
#include "registers/regras/PremissasCadastro.h"
#include "registers/regras/SalvaPPP.h"

namespace registers {

namespace {

using common::u;

// A grid with "&Novo", "&Editar" and "E&xcluir" under it.
ui::DBGrid* gradeComBotoes(QWidget* pagina, db::DataSource* fonte, const QString& nome,
                           const QList<ui::GridColumn>& colunas, QPushButton*& novo, QPushButton*& edita,
                           QPushButton*& exclui, const QString& sufixo) {
    // The layout is installed on `pagina` itself. The grid is read-only, so rows change only
    // through the three buttons, which go back through the reference parameters into the caller's
    // members. `sufixo` completes each button's object name: "ExameCli" gives "BtnNovoExameCli",
    // "BtnEditaExameCli" and "BtnExcluiExameCli".
    auto* l = new QVBoxLayout(pagina);
    auto* grade = new ui::DBGrid(fonte, pagina);
    grade->setObjectName(nome);
    grade->SetColumns(colunas);
    grade->SetReadOnly(true);
    l->addWidget(grade, 1);
    auto* botoes = new QHBoxLayout;
    novo = ui::namedButton(u("&Novo"), QStringLiteral("BtnNovo") + sufixo, pagina);
    edita = ui::namedButton(u("&Editar"), QStringLiteral("BtnEdita") + sufixo, pagina);
    exclui = ui::namedButton(u("E&xcluir"), QStringLiteral("BtnExclui") + sufixo, pagina);
    for (QPushButton* b : {novo, edita, exclui})
        botoes->addWidget(b);
    botoes->addStretch(1);
    l->addLayout(botoes);
    return grade;
}

// Passes the connected user's type and the value of that user's column named by `coluna` to
// VerificaPermissao, together with the level asked for. `mostra` is passed as both of the last two
// arguments.
bool direito(common::Sessao& s, const char* coluna, int nivel, bool mostra) {
    return common::VerificaPermissao(s.Msg(), s.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                     s.TbUsuarioConect[QString::fromLatin1(coluna)], nivel, mostra, mostra);
}

// An absence or a CAT deleted from its page: the right and the question, then, in the employee row's unit (put
// into edit first), what `antes` changes on the employee, the detail rows by the row's key and the row itself.
// False when there was nothing to delete or the answer was no.
// A row of the employee's lists deleted: the one the list shows (`premissa`), read again once the employee is
// held (every change of these rows holds him), so that what the delete decides on is the row as it is now; gone
// meanwhile, it is refused and the list read again, never a neighbour deleted in its place.
bool excluiLinhaDoFuncionario(common::Sessao& s, db::Table& fun, db::Table& linha, const char* chave,
                              std::initializer_list<const char*> detalhes, const common::Premissa& premissa,
                              const std::function<void()>& antes = {}) {
    // An empty list returns false before any question is asked and before the employee is put in
    // edit.
    if (linha.IsEmpty())
        return false;
    // The first re-read comes before the question, so the user answers about the row as it is
    // stored now.
    premissa.ReleEConfere(s, linha);
    direito(s, "CCat", common::Completo, true);
    if (!s.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro?")))
        return false;
    // Putting the employee row in edit holds it. The detail deletes and the row delete below then
    // join its transaction and end with the employee's post or cancel.
    if (fun.State() == db::dsBrowse)
        fun.Edit();
    // The second re-read comes after the hold, so a change made on another workstation while the
    // question was open is still caught.
    premissa.ReleEConfere(s, linha);
    // `antes` runs while `linha` still sits on the row being deleted, so it can read that row's
    // fields before Delete moves the cursor.
    if (antes)
        antes();
    // The key is read once, before anything is deleted. For example, "CodCATInt" with {"CATAD",
    // "CATAtMed"} runs "DELETE FROM CATAD WHERE CodCATInt = :CODIGO" and then the same on
    // CATAtMed.
    const QVariantMap n{{QStringLiteral("CODIGO"), linha[QString::fromLatin1(chave)].Value()}};
    for (const char* t : detalhes)
        common::ExecutaSQL(s, QStringLiteral("DELETE FROM %1 WHERE %2 = :CODIGO").arg(QLatin1String(t), QLatin1String(chave)),
                           linha, n);
    // The row itself goes last, after its detail rows.
    linha.Delete();
    return true;
}

}  // namespace

// The attendance page: a grid over DtsExameCli and three buttons that send the actions 0, 1 and 2
// to BtnNoExameCliClick.
void TFrmFunciona::montaAtendimento(QWidget* pagina) {
    DBGridExameCli = gradeComBotoes(pagina, &DtsExameCli, QStringLiteral("DBGridExameCli"),
                                    {{QStringLiteral("CodAtend"), u("Código"), 70},
                                     {QStringLiteral("DscExVovezedezir"), u("Exame"), 140},
                                     {QStringLiteral("DtaCad"), u("Data"), 90},
                                     {QStringLiteral("DtaAtestado"), u("Liberação ASO"), 100},
                                     {QStringLiteral("DscApto"), u("Apto"), 220}},
                                    BtnNovoExameCli, BtnEditaExameCli, BtnExcluiExameCli, QStringLiteral("ExameCli"));
    // Attendances whose ASO is not released yet are written in red.
    DBGridExameCli->SetOnDrawDataCell([this](db::Field*) {
        // The colour comes from TbExameCli's current DtaAtestado and not from the field passed in.
        // A null date gives red; any other value gives a default QColor.
        return sessao().Atendimento().TbExameCli[QStringLiteral("DtaAtestado")].IsNull() ? QColor(Qt::red) : QColor();
    });
    on(BtnNovoExameCli, &QPushButton::clicked, [this] { BtnNoExameCliClick(0); });
    on(BtnEditaExameCli, &QPushButton::clicked, [this] { BtnNoExameCliClick(1); });
    on(BtnExcluiExameCli, &QPushButton::clicked, [this] { BtnNoExameCliClick(2); });
}

// The absence page, built the same way and routed to BtnNoAbsenteiClick.
void TFrmFunciona::montaAbsenteismo(QWidget* pagina) {
    DBGridAbsentei = gradeComBotoes(pagina, &DtsAbsentei, QStringLiteral("DBGridAbsentei"),
                                    {{QStringLiteral("CodAbsenteismo"), u("Código"), 70},
                                     {QStringLiteral("DtaSaida"), u("Saída"), 90},
                                     {QStringLiteral("DtaPrevRetorno"), u("Previsão"), 90},
                                     {QStringLiteral("DtaRetorno"), u("Retorno"), 90},
                                     {QStringLiteral("DiasAusente"), u("Dias"), 50}},
                                    BtnNovoAbsentei, BtnEditaAbsentei, BtnExcluiAbsentei, QStringLiteral("Absentei"));
    on(BtnNovoAbsentei, &QPushButton::clicked, [this] { BtnNoAbsenteiClick(0); });
    on(BtnEditaAbsentei, &QPushButton::clicked, [this] { BtnNoAbsenteiClick(1); });
    on(BtnExcluiAbsentei, &QPushButton::clicked, [this] { BtnNoAbsenteiClick(2); });
}

// The CAT page, built the same way and routed to BtnNoCatClick.
void TFrmFunciona::montaCats(QWidget* pagina) {
    DBGridCat = gradeComBotoes(pagina, &DtsCat, QStringLiteral("DBGridCat"),
                               {{QStringLiteral("CodCATInt"), u("Código"), 70},
                                {QStringLiteral("NroCAT"), u("Nº CAT"), 120},
                                {QStringLiteral("DtaEmissao"), u("Emissão"), 90},
                                {QStringLiteral("DtaAcidente"), u("Acidente"), 90}},
                               BtnNovoCat, BtnEditaCat, BtnExcluiCat, QStringLiteral("Cat"));
    on(BtnNovoCat, &QPushButton::clicked, [this] { BtnNoCatClick(0); });
    on(BtnEditaCat, &QPushButton::clicked, [this] { BtnNoCatClick(1); });
    on(BtnExcluiCat, &QPushButton::clicked, [this] { BtnNoCatClick(2); });
}

// Only the edit and delete buttons are touched; the "Novo" buttons stay as they are.
void TFrmFunciona::atualizaBotoesCuidados() {
    common::Sessao& s = sessao();
    const std::tuple<db::Table*, QPushButton*, QPushButton*> grupos[] = {
        {&s.Atendimento().TbExameCli, BtnEditaExameCli, BtnExcluiExameCli},
        {&s.Atendimento().TbAbsentei, BtnEditaAbsentei, BtnExcluiAbsentei},
        {&s.Atendimento().TbCat, BtnEditaCat, BtnExcluiCat}};
    for (const auto& [t, edita, exclui] : grupos) {
        // A closed table counts the same as an empty one. For example, if TbCat is not open,
        // BtnEditaCat and BtnExcluiCat are disabled.
        const bool ha = t->Active() && !t->IsEmpty();
        edita->setEnabled(ha);
        exclui->setEnabled(ha);
    }
}

// The attendance deletion takes every detail of the attendance, its clinical record and the CIDs recorded
// with it, in the employee's transaction.
void TFrmFunciona::BtnNoExameCliClick(int acao) {
    // New (0) and edit (1) both end in FrmAtend; delete (2) removes the attendance and its rows
    // here.
    common::Sessao& s = sessao();
    db::Table& atend = s.Atendimento().TbExameCli;
    perguntaGravar();
    // The table is opened on first use, so the refresh and re-read below work on an open dataset.
    if (!atend.Active())
        atend.Open();
    // The attendance the list shows, read again: one deleted on another workstation is refused and the list read
    // again, never another attendance edited or deleted in its place.
    const common::Premissa premissa = care::PremissaAtendimento(atend, {}, [&atend] { atend.Refresh(); });
    // A new attendance or an empty list has no row to check, so only a refresh is done. Edit and
    // delete re-read the row the grid shows.
    if (acao == 0 || atend.IsEmpty())
        atend.Refresh();
    else
        premissa.ReleEConfere(s, atend);
    if (acao == 2) {
        if (atend.IsEmpty())
            return;
        // Deleting needs the full right on this column. A new attendance needs only the read, edit
        // and include level.
        direito(s, "CExVovezedezir", common::Completo, true);
        if (!s.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro?")))
            return;
        // Holding the employee here puts the delete statements below into the employee's
        // transaction.
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
        // The employee held, no release can start: one made while the question was open is seen here.
        premissa.ReleEConfere(s, atend);
        // An attendance whose ASO is already released is refused with this message.
        if (!atend[QStringLiteral("DtaAtestado")].IsNull())
            s.Msg().MsgAbortaUsuario(u("operação abortada. O Atestado (ASO) deste Exame já foi liberado."));
        // The attendance code is bound as :ATEND in every delete that follows.
        const QVariantMap n{{QStringLiteral("ATEND"), atend[QStringLiteral("CodAtend")].Value()}};
        // These tables are keyed directly by the attendance code.
        for (const char* t : {"ExClinAd", "OBSEXAMC", "RECEITUA", "RISCOASO", "EXAMEASO", "FuncAudi", "AudioObs",
                              "EXAMECID"})
            common::ExecutaSQL(s, QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) +
                                      QStringLiteral(" WHERE CodAtend = :ATEND"),
                               atend, n);
        // These tables are keyed by the clinical record and are reached through FClinica. They
        // must run before FCLINICA is deleted; otherwise the subquery finds nothing and their rows
        // stay behind.
        for (const char* t : {"Antecede", "Anamnese", "FCLIObs", "AnamnOto", "OtorrObs"})
            common::ExecutaSQL(s, QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) +
                                      QStringLiteral(" WHERE CodFClinica IN (SELECT CodFClinica FROM FClinica WHERE "
                                                     "CodAtend = :ATEND)"),
                               atend, n);
        common::ExecutaSQL(s, QStringLiteral("DELETE FROM FCLINICA WHERE CodAtend = :ATEND"), atend, n);
        // The attendance row itself goes after all of its detail rows.
        atend.Delete();
        atualizaBotoesCuidados();
        return;
    }
    // A new attendance: the employee is put in edit first, so every insert made by the wizard
    // shares his transaction.
    if (acao == 0) {
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
        direito(s, "CExVovezedezir", common::LerEditarIncluir, true);
        // "DtaAtestado IS NOT NULL" sorts unreleased rows first, because false comes before true.
        // For example, with dates {a released date, null}, the single row fetched is the null one
        // and the action is aborted.
        const db::ResultSet primeiro = s.Banco().select(
            QStringLiteral("SELECT DtaAtestado FROM ExameCli WHERE CodCli = ? AND CodFunc = ? ORDER BY DtaAtestado IS "
                           "NOT NULL, DtaAtestado LIMIT 1"),
            {tabela()[QStringLiteral("CodCli")].Value(), tabela()[QStringLiteral("CodFunc")].Value()});
        // No result means there is no earlier attendance, so the check passes.
        if (!primeiro.rows.isEmpty() && primeiro.rows.first().value(0).isNull())
            s.Msg().MsgAbortaUsuario(u("operação abortada. O Atestado do último Exame ainda não foi Liberado."));
        care::VerificaEmpresaBloqueada(s);
        // The wizard leaves the attendance table's tag 1 once it made an attendance, still pending.
        if (!s.Fabricas().Existe(QStringLiteral("FrmNovAtend"))) {
            common::NaoRegistrado(s, QStringLiteral("FrmNovAtend"));
            tabela().Cancel();
            throw ui::Abort();
        }
        // The wizard is shown modally.
        s.Fabricas().Cria(QStringLiteral("FrmNovAtend"), s)->ShowModal();
        // A tag of 0 means the wizard made no attendance, so the employee edit is dropped and the
        // action ends.
        if (atend.Tag == 0) {
            tabela().Cancel();
            throw ui::Abort();
        }
    } else if (atend.IsEmpty()) {
        return;
    }
    // The attendance form saves or cancels the attendance, and with it the employee row's transaction.
    if (!s.Fabricas().Existe(QStringLiteral("FrmAtend"))) {
        common::NaoRegistrado(s, QStringLiteral("FrmAtend"));
        if (acao == 0) {
            for (db::Table* t : {&s.Atendimento().TbExClinAd, &atend})
                if (t->State() == db::dsInsert)
                    t->Cancel();
            tabela().Cancel();
        }
        throw ui::Abort();
    }
    // For edit, this is reached only after the re-read at the top has confirmed the row.
    s.Fabricas().Cria(QStringLiteral("FrmAtend"), s)->ShowModal();
    atualizaBotoesCuidados();  // a new attendance saved there is listed now
    // A release may have moved the employee to another sector or function: both descriptions follow.
    DBEdCodSetorExit();
    DBEdCodFuncaoExit();
}

// A new absence or CAT decides on the employee's occupation as it is now: the employee is held first (the new
// row's insert would hold him anyway), read again by his edit. Removed on another workstation, the form closes.
void TFrmFunciona::seguraFuncionario() {
    // Acts only in browse. A row already in edit is already held, so it is left alone. If the
    // employee was removed on another workstation, the cancel result closes the form.
    db::Table& fun = tabela();
    if (fun.State() == db::dsBrowse)
        registers::PremissaFuncionario(fun, {}, [this] { SetModalResult(mrCancel); }).SeguraEConfere(sessao(), fun);
}

// As with attendances: 0 new, 1 edit, 2 delete. The delete path returns before perguntaGravar
// runs.
void TFrmFunciona::BtnNoAbsenteiClick(int acao) {
    common::Sessao& s = sessao();
    db::Table& aus = s.Atendimento().TbAbsentei;
    db::Table& fun = tabela();
    if (!aus.Active())
        aus.Open();
    if (acao == 2) {
        // An open absence deleted: the employee is no longer on leave.
        const auto deixaAfastamento = [&] {
            if (aus[QStringLiteral("DtaRetorno")].IsNull()) {
                fun[QStringLiteral("Afastado")].SetAsString(QStringLiteral("1"));
                LbAfastado->setVisible(false);
            }
        };
        // Absence details live in AbsentAd and AbsenCID. The buttons are refreshed only when a row
        // was actually deleted.
        if (excluiLinhaDoFuncionario(s, fun, aus, "CodAbsenteismo", {"AbsentAd", "AbsenCID"},
                                     care::PremissaAusencia(aus, {}, [&aus] { aus.Refresh(); }), deixaAfastamento))
            atualizaBotoesCuidados();
        return;
    }
    perguntaGravar();
    if (acao == 0) {
        // The employee is held first, so the checks below read him as he is now.
        seguraFuncionario();
        // Takes the latest absence by exit date, with the code breaking ties. A null return date
        // on it blocks a new absence.
        const db::ResultSet ultima = s.Banco().select(
            QStringLiteral("SELECT DtaRetorno FROM Absentei WHERE CodCli = ? AND CodFunc = ? ORDER BY DtaSaida DESC, "
                           "CodAbsenteismo DESC LIMIT 1"),
            {fun[QStringLiteral("CodCli")].Value(), fun[QStringLiteral("CodFunc")].Value()});
        // No earlier absence passes this check.
        if (!ultima.rows.isEmpty() && ultima.rows.first().value(0).isNull())
            s.Msg().MsgAbortaUsuario(u("operação abortada. Ainda não foi informado a Data de Retorno do Último "
                                       "Absenteísmo."));
        // Aborts only when both codes are null; having either a sector or a function is enough.
        if (fun[QStringLiteral("CodSetor")].IsNull() && fun[QStringLiteral("CodFuncao")].IsNull())
            s.Msg().MsgAbortaUsuario(u("operação abortada. Funcionário sem Setor e Função."));
        care::VerificaEmpresaBloqueada(s);
    } else if (aus.IsEmpty()) {
        return;
    } else {
        // Editing re-reads the shown absence and refreshes the list if it is gone.
        care::PremissaAusencia(aus, {}, [&aus] { aus.Refresh(); }).ReleEConfere(s, aus);
    }
    // Made before the insert, so a missing form leaves no absence to undo.
    const std::unique_ptr<ui::Form> ausencia = common::CriaFormulario(s, QStringLiteral("FrmAbsenteismo"));
    // A new row is inserted only after the dialog exists. Editing passes the existing current row.
    if (acao == 0)
        aus.Insert();  // puts the employee row in edit: the absence is saved or discarded with it
    ausencia->ShowModal();
    // The dialog may have changed Afastado. A value of "0" shows the on-leave label; any other
    // value hides it.
    LbAfastado->setVisible(fun[QStringLiteral("Afastado")].AsString() == QLatin1String("0"));
    atualizaBotoesCuidados();
}

// The same flow as absences, without the open-absence check before a new CAT.
void TFrmFunciona::BtnNoCatClick(int acao) {
    common::Sessao& s = sessao();
    db::Table& cat = s.Atendimento().TbCat;
    db::Table& fun = tabela();
    if (!cat.Active())
        cat.Open();
    if (acao == 2) {
        // CAT details live in CATAD and CATAtMed. No employee field changes when a CAT is deleted.
        if (excluiLinhaDoFuncionario(s, fun, cat, "CodCATInt", {"CATAD", "CATAtMed"},
                                     care::PremissaCAT(cat, {}, [&cat] { cat.Refresh(); })))
            atualizaBotoesCuidados();
        return;
    }
    perguntaGravar();
    if (acao == 0) {
        // The employee is held before the sector and function check reads him.
        seguraFuncionario();
        if (fun[QStringLiteral("CodSetor")].IsNull() && fun[QStringLiteral("CodFuncao")].IsNull())
            s.Msg().MsgAbortaUsuario(u("operação abortada. Funcionário sem Setor e Função."));
        care::VerificaEmpresaBloqueada(s);
    } else if (cat.IsEmpty()) {
        return;
    } else {
        // Editing re-reads the shown CAT and refreshes the list if it is gone.
        care::PremissaCAT(cat, {}, [&cat] { cat.Refresh(); }).ReleEConfere(s, cat);
    }
    // The form is created before Append, as with absences.
    const std::unique_ptr<ui::Form> relatorio = common::CriaFormulario(s, QStringLiteral("FrmCat"));
    // The report joins the employee row's transaction; this form's save or cancel ends it.
    if (acao == 0)
        cat.Append();
    relatorio->ShowModal();
    // Runs after the dialog closes, so a saved or cancelled CAT is reflected in the buttons.
    atualizaBotoesCuidados();
}

// Both in-memory datasets get their fields before CreateDataSet. Text fields are 65 characters in
// procedures and 50 in risks; other types pass size 0.
void TFrmFunciona::montaInformacoes(QWidget* pagina) {
    using T = db::FieldType;
    const std::pair<const char*, T> procedimentos[] = {
        {"CodPosto", T::Integer},       {"CodExame", T::Integer},      {"Procedimento", T::Text},
        {"TConvocacao", T::Text},       {"LimInfIdade", T::Integer},   {"RepLimInfMeses", T::Integer},
        {"LimInterIdade", T::Integer},  {"RepInterMeses", T::Integer}, {"LimSupIdade", T::Integer},
        {"RepSupMeses", T::Integer},    {"LimTempFuncao", T::Integer}, {"RepLimInfTempFuncaoM", T::Integer},
        {"RepLimSupTempFuncaoM", T::Integer}, {"RepAposAdmissao", T::Integer}};
    for (const auto& [nome, tipo] : procedimentos)
        CdsPerExamP.AddField(QString::fromLatin1(nome), tipo, tipo == T::Text ? 65 : 0);
    CdsPerExamP.CreateDataSet();
    const std::pair<const char*, T> riscos[] = {{"CodPosto", T::Integer}, {"CodRisco", T::Integer}, {"Risco", T::Text},
                                                {"CodAgRisco", T::Integer}, {"Agente", T::Text},
                                                {"Intensidade1", T::Float}, {"Intensidade2", T::Float}};
    for (const auto& [nome, tipo] : riscos)
        CdsAgRiscoP.AddField(QString::fromLatin1(nome), tipo, tipo == T::Text ? 50 : 0);
    CdsAgRiscoP.CreateDataSet();

    auto* l = new QVBoxLayout(pagina);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u("Exame ocupacional"), pagina));
    ComboBTipoExame = new QComboBox(pagina);
    ComboBTipoExame->setObjectName(QStringLiteral("ComboBTipoExame"));
    // The order is meaningful. FiltraProcedimentos uses index + 1 as the exam kind, so
    // "Admissional" is 1 and "Retorno ao Trabalho" is 5. BtnAsoBrancoClick treats index 0 on its
    // own.
    ComboBTipoExame->addItems({u("Admissional"), u("Demissional"), u("Mudança de Função"), u("Periódico"),
                               u("Retorno ao Trabalho")});
    topo->addWidget(ComboBTipoExame);
    topo->addWidget(new QLabel(u("Local"), pagina));
    // Each item carries the workplace code as its data. It is filled in MontaProcedimentos on the
    // first entry to the page.
    DBLookupCBPostoTra = new QComboBox(pagina);
    DBLookupCBPostoTra->setObjectName(QStringLiteral("DBLookupCBPostoTra"));
    DBLookupCBPostoTra->setMinimumWidth(260);
    topo->addWidget(DBLookupCBPostoTra, 1);
    l->addLayout(topo);
    auto* radios = new QHBoxLayout;
    RadioBtnProcedimentos = new QRadioButton(u("Procedimentos Solicitados"), pagina);
    RadioBtnProcedimentos->setObjectName(QStringLiteral("RadioBtnProcedimentos"));
    RadioBtnProcedimentos->setChecked(true);
    RadioBtnRiscos = new QRadioButton(u("Riscos Ocupacionais Existentes"), pagina);
    RadioBtnRiscos->setObjectName(QStringLiteral("RadioBtnRiscos"));
    radios->addWidget(RadioBtnProcedimentos);
    radios->addWidget(RadioBtnRiscos);
    radios->addStretch(1);
    l->addLayout(radios);
    LbTituloLista = new QLabel(pagina);
    LbTituloLista->setObjectName(QStringLiteral("LbTituloLista"));
    l->addWidget(LbTituloLista);
    DBGridPerExamP = new ui::DBGrid(&DtsPerExamP, pagina);
    DBGridPerExamP->setObjectName(QStringLiteral("DBGridPerExamP"));
    DBGridPerExamP->SetColumns({{QStringLiteral("CodExame"), u("Código"), 60},
                                {QStringLiteral("Procedimento"), u("Procedimento"), 260},
                                {QStringLiteral("TConvocacao"), u("Convocação"), 80},
                                {QStringLiteral("LimInfIdade"), u("Idade até"), 70},
                                {QStringLiteral("RepLimInfMeses"), u("repetição em"), 90},
                                {QStringLiteral("LimInterIdade"), u("Após"), 60},
                                {QStringLiteral("RepInterMeses"), u("repetição em"), 90},
                                {QStringLiteral("LimSupIdade"), u("Acima de"), 70},
                                {QStringLiteral("RepSupMeses"), u("repetição em"), 90},
                                {QStringLiteral("RepAposAdmissao"), u("Repetição após a admissão"), 160}});
    l->addWidget(DBGridPerExamP, 1);
    DBGridAgRiscoP = new ui::DBGrid(&DtsAgRiscoP, pagina);
    DBGridAgRiscoP->setObjectName(QStringLiteral("DBGridAgRiscoP"));
    DBGridAgRiscoP->SetColumns({{QStringLiteral("Risco"), u("Risco"), 120},
                                {QStringLiteral("Agente"), u("Agente"), 300},
                                {QStringLiteral("Intensidade1"), u("Intensidade"), 90},
                                {QStringLiteral("Intensidade2"), u("à"), 90}});
    // The risk grid starts hidden, to match the procedure radio being checked.
    DBGridAgRiscoP->hide();
    l->addWidget(DBGridAgRiscoP, 1);
    auto* botoes = new QHBoxLayout;
    BtnAsoBranco = ui::namedButton(u("Atestado \"ASO\""), QStringLiteral("BtnAsoBranco"), pagina);
    CheckBAsoCabecalho = new QCheckBox(u("ASO só com cabeçalho"), pagina);
    CheckBAsoCabecalho->setObjectName(QStringLiteral("CheckBAsoCabecalho"));
    BtnSolicEx = ui::namedButton(u("Solicitações de Exame"), QStringLiteral("BtnSolicEx"), pagina);
    BtnFClinica = ui::namedButton(u("Ficha Clínica"), QStringLiteral("BtnFClinica"), pagina);
    botoes->addWidget(BtnAsoBranco);
    botoes->addWidget(CheckBAsoCabecalho);
    botoes->addStretch(1);
    botoes->addWidget(BtnSolicEx);
    botoes->addWidget(BtnFClinica);
    l->addLayout(botoes);

    // A change of exam kind refilters only the procedures. A change of place or radio goes through
    // mostraLista, which picks the list.
    on(ComboBTipoExame, &QComboBox::activated, [this] { FiltraProcedimentos(); });
    on(DBLookupCBPostoTra, &QComboBox::activated, [this] { mostraLista(); });
    on(RadioBtnProcedimentos, &QRadioButton::clicked, [this] { mostraLista(); });
    on(RadioBtnRiscos, &QRadioButton::clicked, [this] { mostraLista(); });
    on(BtnAsoBranco, &QPushButton::clicked, &TFrmFunciona::BtnAsoBrancoClick);
    // The exam request of the employee shown: the procedures listed for the kind and place chosen, or a blank
    // request when none is listed; preview only.
    on(BtnSolicEx, &QPushButton::clicked, [this] {
        // The report options carry the company code, the combo index as the exam kind and the
        // employee variant.
        perguntaGravar();
        common::OpcoesRelatorio o;
        o.CodCli = tabela()[QStringLiteral("CodCli")].AsInteger();
        // The combo index is passed as is, starting at 0, unlike the +1 used for planning in
        // FiltraProcedimentos.
        o.TipoExame = ComboBTipoExame->currentIndex();
        o.Variante = care::SolicitacaoFuncionario;
        sessao().Fabricas().ExecutaRelatorio(QStringLiteral("TQRListFormSolicEx"), sessao(),
                                             common::Destino::Visualizar, o);
    });
    // The clinical record's front for the employee shown, in the provider's layout: answers and results hidden,
    // question texts of the exam kind chosen here, preview only.
    on(BtnFClinica, &QPushButton::clicked, [this] {
        perguntaGravar();
        common::OpcoesRelatorio o;
        o.CodCli = tabela()[QStringLiteral("CodCli")].AsInteger();
        o.TipoExame = ComboBTipoExame->currentIndex();
        o.Variante = care::FichaDoFuncionario;
        sessao().Fabricas().ExecutaRelatorio(QStringLiteral("TQRListFormFClinica"), sessao(),
                                             common::Destino::Visualizar, o);
    });
}

// The blank certificate of the employee shown, in the layout of the provider the configuration selects;
// preview only.
void TFrmFunciona::BtnAsoBrancoClick() {
    perguntaGravar();
    common::Sessao& s = sessao();
    care::SelecionaPrestadoraDaEmpresa(s);
    const int tipo = ComboBTipoExame->currentIndex();
    // A local table on DBConecDBVesk is filtered with "R" for index 0 ("Admissional") and with "S"
    // for every other kind.
    db::Table cfg(&s.DBConecDBVesk);
    cfg.SetTableName(QStringLiteral("Cfg_aten"));
    care::FiltraCfgAtendimento(s, cfg, tipo == 0 ? QStringLiteral("R") : QStringLiteral("S"));
    // Builds the risk list for the current occupation if it is marked stale, so it is current when
    // the report runs.
    if (riscosPendentes_)
        MontaRiscosExistentes();
    common::OpcoesRelatorio o;
    o.CodCli = tabela()[QStringLiteral("CodCli")].AsInteger();
    o.TipoExame = tipo;
    o.ASO.Modo = common::ModoASO::Funcionario;
    o.ASO.CodFunc = tabela()[QStringLiteral("CodFunc")].AsInteger();
    o.ASO.SoCabecalho = CheckBAsoCabecalho->isChecked();
    s.Fabricas().ExecutaRelatorio(common::RelatorioASO(s.TbPrestadoraP), s, common::Destino::Visualizar, o);
}

int TFrmFunciona::postoEscolhido() const {
    // No selection gives 0, the same value FiltraRiscosExistentes treats as every place.
    return DBLookupCBPostoTra->currentIndex() < 0 ? 0 : DBLookupCBPostoTra->currentData().toInt();
}

namespace {
// Takes the employee's current company, code, sector, function and start date as planning input.
OcupacaoAtual ocupacaoDe(const db::DataSet& fun) {
    return {fun[QStringLiteral("CodCli")].AsInteger(), fun[QStringLiteral("CodFunc")].AsInteger(),
            fun[QStringLiteral("CodSetor")].AsInteger(), fun[QStringLiteral("CodFuncao")].AsInteger(),
            fun[QStringLiteral("DtaInicio")].AsDate()};
}
}  // namespace

// Entering the page: the workplaces, the procedures of the employee's occupation (rebuilt only when it changed)
// and the risks (rebuilt when next shown).
void TFrmFunciona::MontaProcedimentos() {
    // Places are loaded only while the combo is empty, that is, once per form. Signals are blocked
    // during the fill.
    ui::WaitCursor espera;
    common::Sessao& s = sessao();
    if (DBLookupCBPostoTra->count() == 0) {
        const QSignalBlocker b(DBLookupCBPostoTra);
        for (const auto& [codigo, nome] :
             PostosDaEmpresa(s.Banco(), tabela()[QStringLiteral("CodCli")].AsInteger(),
                             s.Cadastros().TbClientes[QStringLiteral("Fantasia")].AsString()))
            DBLookupCBPostoTra->addItem(nome, codigo);
        // Selects the item whose code is 0. If there is none, findData returns -1, nothing is
        // selected, and postoEscolhido gives 0.
        DBLookupCBPostoTra->setCurrentIndex(DBLookupCBPostoTra->findData(0));
    }
    // Risks are marked stale on each entry and rebuilt when the risk list is next shown or an ASO
    // is asked for.
    riscosPendentes_ = true;
    // The first entry selects "Admissional".
    if (ComboBTipoExame->currentIndex() < 0)
        ComboBTipoExame->setCurrentIndex(0);
    mostraLista();
}

void TFrmFunciona::FiltraProcedimentos() {
    const OcupacaoAtual o = ocupacaoDe(tabela());
    // The planning is read again only when the sector or the function changed. The initial -1
    // values force the first load. A change of DtaInicio alone keeps the cached list.
    if (o.codSetor != setorProcedimentos_ || o.codFuncao != funcaoProcedimentos_) {
        setorProcedimentos_ = o.codSetor;
        funcaoProcedimentos_ = o.codFuncao;
        procedimentos_ = ProcedimentosPlanejados(sessao().Banco(), o);
    }
    // The dataset is emptied and refilled from the cached list for the current kind and place.
    CdsPerExamP.EmptyDataSet();
    // Turns the combo index into the planning kind, from 1 to 5.
    const int tipo = ComboBTipoExame->currentIndex() + 1;
    const int posto = postoEscolhido();
    for (const ProcedimentoPlanejado& p : procedimentos_) {
        if (!ProcedimentoVale(p, tipo, posto))
            continue;
        CdsPerExamP.Append();
        CdsPerExamP[QStringLiteral("CodPosto")].SetAsInteger(p.codPosto);
        CdsPerExamP[QStringLiteral("CodExame")].SetAsInteger(p.codExame);
        CdsPerExamP[QStringLiteral("Procedimento")].SetAsString(p.procedimento);
        // Copies every other planned value whose name matches a field. CodExame is skipped because
        // it was already set from p.codExame.
        for (db::Field* f : CdsPerExamP.Fields())
            if (p.valores.contains(f->FieldName()) && f->FieldName() != QLatin1String("CodExame"))
                f->SetValue(p.valores.value(f->FieldName()));
        CdsPerExamP.Post();
    }
    CdsPerExamP.First();
}

void TFrmFunciona::MontaRiscosExistentes() {
    common::Sessao& s = sessao();
    // Cleared first, so a failure part way through is not retried on every show.
    riscosPendentes_ = false;
    // Only whether ExSublocacao is "0" is passed on, as a flag.
    const QString exSub = s.ParametrosSistema()[QStringLiteral("ExSublocacao")].AsString();
    CdsAgRiscoP.EmptyDataSet();
    for (const RiscoPlanejado& r : RiscosExistentes(s.Banco(), ocupacaoDe(tabela()), exSub == QLatin1String("0"))) {
        CdsAgRiscoP.Append();
        CdsAgRiscoP[QStringLiteral("CodPosto")].SetAsInteger(r.codPosto);
        CdsAgRiscoP[QStringLiteral("CodRisco")].SetAsInteger(r.codRisco);
        CdsAgRiscoP[QStringLiteral("CodAgRisco")].SetAsInteger(r.codAgRisco);
        // Each risk costs two lookups. A missing description gives an empty string, because
        // value(0) on an empty result yields a null variant.
        CdsAgRiscoP[QStringLiteral("Risco")].SetAsString(
            s.Banco().select(QStringLiteral("SELECT Descricao FROM RISCOS WHERE CodRisco = ?"), {r.codRisco})
                .rows.value(0).value(0).toString());
        CdsAgRiscoP[QStringLiteral("Agente")].SetAsString(
            s.Banco()
                .select(QStringLiteral("SELECT Descricao FROM AGRISCOS WHERE CodRisco = ? AND CodAgRisco = ?"),
                        {r.codRisco, r.codAgRisco})
                .rows.value(0).value(0).toString());
        CdsAgRiscoP[QStringLiteral("Intensidade1")].SetValue(r.intensidade1);
        CdsAgRiscoP[QStringLiteral("Intensidade2")].SetValue(r.intensidade2);
        CdsAgRiscoP.Post();
    }
    CdsAgRiscoP.First();
}

// Place 0 shows every risk. Any other place keeps the company-wide rows plus its own; for example,
// 7 gives "CodPosto = 0 OR CodPosto = 7".
void TFrmFunciona::FiltraRiscosExistentes() {
    const int posto = postoEscolhido();
    // The filter is switched off first, so choosing place 0 clears the previous place's filter.
    CdsAgRiscoP.SetFiltered(false);
    if (posto != 0) {
        CdsAgRiscoP.SetFilter(QStringLiteral("CodPosto = 0 OR CodPosto = ") + QString::number(posto));
        CdsAgRiscoP.SetFiltered(true);
    }
}

void TFrmFunciona::mostraLista() {
    // Only the checked list is visible, and only that one is rebuilt or filtered.
    const bool riscos = RadioBtnRiscos->isChecked();
    DBGridPerExamP->setVisible(!riscos);
    DBGridAgRiscoP->setVisible(riscos);
    if (riscos) {
        if (riscosPendentes_)
            MontaRiscosExistentes();
        FiltraRiscosExistentes();
        LbTituloLista->setText(u("   Riscos ocupacionais existentes dentro do Planejamento Vovezedezir..."));
    } else {
        FiltraProcedimentos();
        LbTituloLista->setText(u("   Procedimentos parametrizados dentro do Planejamento Vovezedezir..."));
    }
}

// The PPP row is added to the caller's grid at row `linha`, spanning six columns.
void TFrmFunciona::montaPPP(QWidget* pagina, QGridLayout* grade, int linha) {
    auto* ppp = new QHBoxLayout;
    BtnPPPVisualizar = ui::namedButton(u("&Visualizar"), QStringLiteral("BtnPPPVisualizar"), pagina);
    BtnPPPImprimir = ui::namedButton(u("Imprimir"), QStringLiteral("BtnPPPImprimir"), pagina);
    BtnPPPSalvar = ui::namedButton(u("Salvar"), QStringLiteral("BtnPPPSalvar"), pagina);
    ppp->addWidget(new QLabel(u("PPP"), pagina));
    for (QPushButton* b : {BtnPPPVisualizar, BtnPPPImprimir, BtnPPPSalvar})
        ppp->addWidget(b);
    CheckBDataFinalPPP = new QCheckBox(u("Desejo informar a data final manualmente"), pagina);
    CheckBDataFinalPPP->setObjectName(QStringLiteral("CheckBDataFinalPPP"));
    ppp->addWidget(CheckBDataFinalPPP);
    LbDtaFinalPPP = new QLabel(u("Data final"), pagina);
    ppp->addWidget(LbDtaFinalPPP);
    EdDtaFinalPPP = new ui::MaskEdit(pagina);
    EdDtaFinalPPP->setObjectName(QStringLiteral("EdDtaFinalPPP"));
    // The mask takes a date typed as dd/mm/yyyy digits.
    EdDtaFinalPPP->SetEditMask(QStringLiteral("99/99/9999;1; "));
    EdDtaFinalPPP->setFixedWidth(100);
    ppp->addWidget(EdDtaFinalPPP);
    BtnCalendPPP = ui::namedButton(u("Calend"), QStringLiteral("BtnCalendPPP"), pagina);
    ppp->addWidget(BtnCalendPPP);
    ppp->addStretch(1);
    grade->addLayout(ppp, linha, 0, 1, 6);
    // The manual date controls stay hidden until the checkbox is ticked.
    for (QWidget* w : std::initializer_list<QWidget*>{LbDtaFinalPPP, EdDtaFinalPPP, BtnCalendPPP})
        w->hide();
    on(BtnPPPVisualizar, &QPushButton::clicked, [this] { BtnPPPImprimirClick(0); });
    on(BtnPPPImprimir, &QPushButton::clicked, [this] { BtnPPPImprimirClick(1); });
    on(BtnPPPSalvar, &QPushButton::clicked, [this] { BtnPPPImprimirClick(2); });
    on(CheckBDataFinalPPP, &QCheckBox::toggled, [this](bool marcado) {
        for (QWidget* w : std::initializer_list<QWidget*>{LbDtaFinalPPP, EdDtaFinalPPP, BtnCalendPPP})
            w->setVisible(marcado);
    });
    on(BtnCalendPPP, &QPushButton::clicked, [this] {
        // The calendar starts from the text already typed, and its answer replaces it.
        EdDtaFinalPPP->SetText(common::PedeData(context(), sessao().Relogio(), EdDtaFinalPPP->text(), u(" Final")));
    });
}

void TFrmFunciona::AtualizaBotoesPPP() {
    // Returns early if montaPPP has not built the PPP controls yet.
    if (!BtnPPPVisualizar)
        return;
    const db::Table& fun = tabela();
    // PPP needs both a sector and a function, and the company's PPP field set to "0". For example,
    // if the function is null, all three buttons are disabled.
    const bool pode = !fun[QStringLiteral("CodSetor")].IsNull() && !fun[QStringLiteral("CodFuncao")].IsNull() &&
                      sessao().Cadastros().TbClientes[QStringLiteral("PPP")].AsString() == QLatin1String("0");
    for (QPushButton* b : {BtnPPPVisualizar, BtnPPPImprimir, BtnPPPSalvar})
        b->setEnabled(pode);
    // The manual final date also needs the employee's Status to be "0".
    CheckBDataFinalPPP->setEnabled(pode && fun[QStringLiteral("Status")].AsString() == QLatin1String("0"));
}

// The PPP of the employee shown: the manual final date checked, then the preview, the print, or the prepared
// pages saved as a PDF in the company's folder under the documents folder's "PPP(s)".
void TFrmFunciona::BtnPPPImprimirClick(int acao) {
    ui::WaitCursor espera;
    common::Sessao& s = sessao();
    common::OpcoesRelatorio o;
    o.CodCli = tabela()[QStringLiteral("CodCli")].AsInteger();
    // A disabled checkbox is ignored even when it is ticked, so the report then gets no manual
    // date.
    if (CheckBDataFinalPPP->isEnabled() && CheckBDataFinalPPP->isChecked()) {
        // Returns an error text, empty when the date is accepted, and fills o.DtaFinalPPP. The
        // employee's DtaInicio is passed along for the check.
        const QString erro = VerificaDataFinalPPP(EdDtaFinalPPP->text(), tabela()[QStringLiteral("DtaInicio")].AsDate(),
                                                  &o.DtaFinalPPP);
        // On an error, the field gets the focus before the message aborts the action, so the user
        // lands on the date to correct.
        if (!erro.isEmpty()) {
            EdDtaFinalPPP->setFocus();
            s.Msg().MsgAbortaUsuario(erro);
        }
    }
    const QString relatorio = QStringLiteral("TQRListFrmPPP");
    // Action 0 previews and action 1 prints. Only saving goes on to prepare the pages.
    if (acao != 2) {
        s.Fabricas().ExecutaRelatorio(relatorio, s, acao == 0 ? common::Destino::Visualizar : common::Destino::Imprimir, o);
        return;
    }
    std::optional<report::Pages> paginas = s.Fabricas().PreparaRelatorio(relatorio, s, o);
    // Without prepared pages, the report is reported as not registered and nothing is saved.
    if (!paginas) {
        common::NaoRegistrado(s, relatorio);
        return;
    }
    // The file path is built from the documents folder, the company name and code, and the
    // employee's name and code.
    SalvaPPP(s, *paginas,
             ArquivoPPP(s.Pastas().documentsFolder, s.Cadastros().TbClientes[QStringLiteral("Fantasia")].AsString(), o.CodCli,
                        tabela()[QStringLiteral("Nome")].AsString(), tabela()[QStringLiteral("CodFunc")].AsInteger()));
}

}  // namespace registers
