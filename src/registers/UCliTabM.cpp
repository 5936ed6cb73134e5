/*
 * Edits one doctor's price table for the company. It covers the doctor's row in TbCliTabM and,
 * below it, the exam values from CLICUSTM, held in the cached dataset CdsCliCustM over
 * QryCliCustM. Values can be changed and deleted in the grid, which puts the doctor's row into
 * edit. Rows can be added only by Novo, which writes the chosen exam to the database at once.
 * Grava applies the cached value changes, posts the doctor's row and posts the company when values
 * changed, while FormClose deletes the values of a new table that was left without confirming.
 */
#include "registers/UCliTabM.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/DetalheEmpresa.h"

namespace registers {

namespace {

using common::u;

}  // namespace

TFrmCliTabM::TFrmCliTabM(ui::Context& context, common::Sessao& sessao, db::Table& TbCliTabM)
    : DialogoEmpresa(context, sessao, QStringLiteral("FrmCliTabM"), TbCliTabM, u("Médico -Tabela de Custos ")),
      QryCliCustM(&sessao.DBConecDBVesk2),
      DtsCliCustM(&CdsCliCustM) {
    Padroes = {.dtaCad = true};
    QryCliCustM.Name = QStringLiteral("QryCliCustM");
    QryCliCustM.SQL = QStringList{
        QStringLiteral("SELECT CLICUSTM.CODCLI,"),
        QStringLiteral("CLICUSTM.CODUSUARIO,"),
        QStringLiteral("CLICUSTM.CODEXAME,"),
        QStringLiteral("CLICUSTM.VLRINTERNO,"),
        QStringLiteral("CLICUSTM.VLREXTERNO,"),
        QStringLiteral("CLICUSTM.DTACAD,"),
        QStringLiteral("EXAMES.DESCRICAO"),
        QStringLiteral("FROM CLICUSTM INNER JOIN EXAMES ON CLICUSTM.CODEXAME = EXAMES.CODEXAME"),
        QStringLiteral("WHERE CLICUSTM.CODCLI = :CODCLI AND CLICUSTM.CODUSUARIO = :CODUSUARIO ORDER BY DESCRICAO")};
    CdsCliCustM.Name = QStringLiteral("CdsCliCustM");
    // The cached dataset reads through the query and writes its changes back to CLICUSTM, keyed on
    // CODCLI, CODUSUARIO and CODEXAME.
    CdsCliCustM.SetSource(&QryCliCustM);
    CdsCliCustM.UpdateTable = QStringLiteral("CLICUSTM");
    CdsCliCustM.UpdateKeyFields = QStringLiteral("CODCLI;CODUSUARIO;CODEXAME");
    // Values are added only by "Novo"; any change of them is a change of the doctor's table.
    const auto tabelaEmEdicao = [this](db::DataSet&) {
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
    };
    // Any insert not started by novo throws ui::Abort, so the grid cannot add a row of its own.
    CdsCliCustM.BeforeInsert = [this, tabelaEmEdicao](db::DataSet& ds) {
        if (!incluindo_)
            throw ui::Abort();
        tabelaEmEdicao(ds);
    };
    // Editing or deleting a value puts the doctor's row into edit, so Grava has a row to post.
    CdsCliCustM.BeforeEdit = CdsCliCustM.BeforeDelete = tabelaEmEdicao;
}

TFrmCliTabM::~TFrmCliTabM() = default;

void TFrmCliTabM::MontaControles() {
    ui::ControlBuilder b(Painel(), &DtsTabela);
    EdNomeMed = b.edit(QStringLiteral("EdNomeMed"), u("Médico")).width(40).as<QLineEdit>();
    // Shows the doctor's name read in AoMostrar; the edit is disabled and not bound to a field.
    common::HabilitaDBEdit(EdNomeMed, false);
    b.row();
    b.field(QStringLiteral("Obs"), QStringLiteral("DBMemoObs")).label(u("Observação"));
    b.row();
    EdBusca = b.edit(QStringLiteral("EdBusca"), QStringLiteral("pesquisa")).width(30).as<QLineEdit>();
    b.row();
    // The grid and its buttons start on the first free row. The grid spans three rows and two
    // columns to the right of the buttons.
    const int linha = b.grid()->rowCount();
    DBGridCliCustM = new ui::DBGrid(&DtsCliCustM, Painel());
    DBGridCliCustM->setObjectName(QStringLiteral("DBGridCliCustM"));
    DBGridCliCustM->SetColumns({{QStringLiteral("DESCRICAO"), u("Descrição"), 240, true},
                                {QStringLiteral("CODEXAME"), QStringLiteral("Codigo"), 60, true},
                                {QStringLiteral("VLRINTERNO"), QStringLiteral("Valor Interno"), 90},
                                {QStringLiteral("VLREXTERNO"), QStringLiteral("Valor Externo"), 90},
                                {QStringLiteral("DTACAD"), QStringLiteral("Cadastro"), 80, true}});
    DBGridCliCustM->SetReadOnly(false);  // the two values are typed in the grid
    DBGridCliCustM->setMinimumSize(600, 200);
    b.grid()->addWidget(DBGridCliCustM, linha, 1, 3, 2);
    BtnNovoCustM = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNovoCustM"), Painel());
    BtnExcluirCustM = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExcluirCustM"), Painel());
    b.grid()->addWidget(BtnNovoCustM, linha, 0);
    b.grid()->addWidget(BtnExcluirCustM, linha + 1, 0);
    for (QPushButton* p : {BtnNovoCustM, BtnExcluirCustM})
        on(p, &QPushButton::clicked, [this, p] { BtnNoCliCustMClick(p); });
    on(EdBusca, &QLineEdit::textChanged, &TFrmCliTabM::EdBuscaChange);
    // The filter catches the grid losing focus, so a value typed there gets posted.
    DBGridCliCustM->installEventFilter(this);
}

void TFrmCliTabM::AoMostrar() {
    db::Table& t = tabela();
    if (Novo()) {
        t[QStringLiteral("CodCli")].SetAsInteger(empresa()[QStringLiteral("CodCli")].AsInteger());
        // The doctor is the current row of the session's TbUsuarios.
        t[QStringLiteral("CodUsuario")].SetAsInteger(sessao().TbUsuarios[QStringLiteral("CodUsuario")].AsInteger());
        // The new table's key is kept for FormClose, which removes the values written by Novo when
        // the dialog is not confirmed.
        novaTabela_ = {{QStringLiteral("CODCLI"), t[QStringLiteral("CodCli")].AsInteger()},
                       {QStringLiteral("CODUSUARIO"), t[QStringLiteral("CodUsuario")].AsInteger()}};
    }
    const auto nome = sessao().Banco().select(QStringLiteral("SELECT Nome FROM Usuarios WHERE CodUsuario = ?"),
                                              {t[QStringLiteral("CodUsuario")].Value()});
    // Left blank when no user has this code.
    EdNomeMed->setText(nome.rows.isEmpty() ? QString() : nome.rows.first().first().toString());
    abreValores();
}

void TFrmCliTabM::abreValores() {
    // The cached dataset is closed before its query so that both reopen with the new parameters.
    CdsCliCustM.Close();
    QryCliCustM.Close();
    QryCliCustM.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(tabela()[QStringLiteral("CodCli")].AsInteger());
    QryCliCustM.ParamByName(QStringLiteral("CODUSUARIO"))
        .SetAsInteger(tabela()[QStringLiteral("CodUsuario")].AsInteger());
    CdsCliCustM.Open();
    // The delete button follows whether the reopened list has rows.
    atualizaExclusao();
}

void TFrmCliTabM::atualizaExclusao() { BtnExcluirCustM->setEnabled(CdsCliCustM.Active() && !CdsCliCustM.IsEmpty()); }

void TFrmCliTabM::BtnNoCliCustMClick(QPushButton* botao) {
    // The guard refreshes the delete button even when the confirmation is declined and ui::Abort
    // is thrown.
    const auto depois = qScopeGuard([this] { atualizaExclusao(); });
    if (botao == BtnNovoCustM) {
        novo();
    } else if (botao == BtnExcluirCustM && !CdsCliCustM.IsEmpty()) {
        if (!sessao().Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
            throw ui::Abort();
        // The delete passes through BeforeDelete, which puts the doctor's row into edit.
        CdsCliCustM.Delete();
    }
}

// An exam added is written at once (with whatever values were changed before it); a write the engine refuses
// shows its message and keeps every change in the dialog.
void TFrmCliTabM::novo() {
    ui::WaitCursor ampulheta;
    db::Table& exames = sessao().Catalogos().TbExames;
    if (!exames.Active())
        exames.Open();
    // The filter is set only when a different filter, or none, is in force.
    if (!exames.Filtered() || exames.Filter() != QLatin1String("CodExame >= '0'")) {
        exames.SetFilter(QStringLiteral("CodExame >= '0'"));
        exames.SetFiltered(true);
    }
    // Any result other than 1 returns here without adding anything.
    if (common::PesquisaTabela(sessao(), exames, 13, QStringLiteral("Exames"), QStringLiteral("Descricao"),
                               QStringLiteral("CodExame")) != 1)
        return;
    const int codExame = exames[QStringLiteral("CodExame")].AsInteger();
    // An exam already in the table is not added twice; Locate leaves the cursor on it.
    if (CdsCliCustM.Locate(QStringLiteral("CODEXAME"), {codExame}))
        return;
    {
        // The flag is raised only around Append so that BeforeInsert lets this one insert through;
        // the guard lowers it even if Append throws.
        incluindo_ = true;
        const auto fim = qScopeGuard([this] { incluindo_ = false; });
        CdsCliCustM.Append();
    }
    CdsCliCustM[QStringLiteral("CODCLI")].SetAsInteger(tabela()[QStringLiteral("CodCli")].AsInteger());
    CdsCliCustM[QStringLiteral("CODUSUARIO")].SetAsInteger(tabela()[QStringLiteral("CodUsuario")].AsInteger());
    CdsCliCustM[QStringLiteral("CODEXAME")].SetAsInteger(codExame);
    CdsCliCustM[QStringLiteral("VLRINTERNO")].SetAsCurrency(db::Currency(0));
    CdsCliCustM[QStringLiteral("VLREXTERNO")].SetAsCurrency(db::Currency(0));
    CdsCliCustM[QStringLiteral("DTACAD")].SetAsDate(sessao().Relogio().today());
    CdsCliCustM.Post();
    // ApplyUpdates writes the new row to CLICUSTM now, together with any earlier cached change.
    CdsCliCustM.ApplyUpdates();
    // Reopening reads DESCRICAO from the join; the cursor is then put back on the new exam.
    abreValores();
    CdsCliCustM.Locate(QStringLiteral("CODEXAME"), {codExame});
}

bool TFrmCliTabM::eventFilter(QObject* watched, QEvent* event) {
    // On focus loss the pending value is posted through run, and the event still goes on to the
    // base filter.
    if (watched == DBGridCliCustM && event->type() == QEvent::FocusOut)
        run([this] { DBGridCliCustMExit(); });
    return DialogoEmpresa::eventFilter(watched, event);
}

void TFrmCliTabM::DBGridCliCustMExit() {
    if (EmEdicao(CdsCliCustM))
        CdsCliCustM.Post();
}

void TFrmCliTabM::EdBuscaChange(const QString& texto) {
    // An empty search does nothing. Otherwise the first description that starts with the text,
    // ignoring case, becomes current.
    if (!texto.isEmpty() && CdsCliCustM.Active())
        CdsCliCustM.Locate(QStringLiteral("DESCRICAO"), {texto}, db::loCaseInsensitive | db::loPartialKey);
}

// The values first (a refusal keeps the dialog, the row and every change, with the engine's message), then the
// doctor's row and the company.
void TFrmCliTabM::Grava() {
    if (EmEdicao(CdsCliCustM))
        CdsCliCustM.Post();
    // ChangeCount counts cached changes not yet applied. With none, both ApplyUpdates and the
    // company post are skipped.
    const bool valores = CdsCliCustM.ChangeCount() > 0;
    if (valores)
        CdsCliCustM.ApplyUpdates();
    tabela().Post();
    // A company not numbered yet (provisional negative code) is saved by its own form, which numbers it.
    if (valores && EmEdicao(empresa()) && empresa()[QStringLiteral("CodCli")].AsInteger() > 0)
        empresa().Post();
}

void TFrmCliTabM::FormClose() {
    // A new table left without confirming takes the exams "&Novo" wrote at once: without the doctor's row
    // nothing would ever show or remove them. The values are bound.
    if (!novaTabela_.isEmpty() && ModalResult() != mrOk) {
        try {
            // Only a new table not closed with mrOk gets here; novaTabela_ supplies CODCLI and
            // CODUSUARIO.
            common::ExecutaSQL(sessao(),
                               QStringLiteral("delete from CliCustM where CodCli = :CODCLI and CodUsuario = :CODUSUARIO"),
                               tabela(), novaTabela_);
        } catch (...) {
            // A failed delete is logged and the dialog still closes.
            os::logSwallowed("removing an unconfirmed new price table");
        }
    }
    // The base close runs after the cleanup, then the dataset and its query are closed.
    DialogoEmpresa::FormClose();
    CdsCliCustM.Close();
    QryCliCustM.Close();
}

int AbreCliTabM(common::Sessao& sessao, db::Table& TbCliTabM) {
    auto form = ui::Form::create<TFrmCliTabM>(sessao.Contexto(), sessao, TbCliTabM);
    // Shown modally; the result is whatever the dialog left in the session's RetornoDialogo.
    form->ShowModal();
    return sessao.RetornoDialogo;
}

}  // namespace registers
