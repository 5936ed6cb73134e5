/*
 * Builds the first-supervisor dialog and stores what it collects. The form checks its four fields
 * when "&Confirma" is clicked and sets mrOk only after the last check. PrimeiroUsuario shows the
 * form modally and, on mrOk, does three writes in one transaction on the users table's connection:
 * it appends the supervisor row, moves the user-code counter past it and fills the provider's
 * trade name. If that transaction fails, both datasets are cancelled and rolled back. The error is
 * passed on only when no user is stored afterwards.
 */
#include "shell/UPrimeiroUsuario.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/CommonTables.h"
#include "common/Mensagens.h"
#include "common/PasswordHash.h"
#include "common/RightsColumns.h"
#include "common/TextHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/Messages.h"

namespace {

// The login's typing rules beyond the builder's upper case: no accents.
void semAcentos(QLineEdit* edit) {
    // textEdited fires only on typing and not on setText, so rewriting the text here does not call
    // this lambda again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString plain = common::RetiraAcentos(text);
        if (plain == text)
            return;
        // setText moves the cursor to the end, so the old position is put back. Without this, a
        // correction in the middle of a name would send the cursor to the end.
        const int pos = edit->cursorPosition();
        edit->setText(plain);
        edit->setCursorPosition(pos);
    });
}

// Whether a user is stored now (when not, the caller rethrows the refused post's own error).
bool primeiroJaCadastrado(db::Table& usuarios) {
    // Refresh rereads the table, so a row committed by another workstation after this one failed
    // is seen. If the reread itself fails, that counts as no user, and the caller rethrows.
    try {
        usuarios.Refresh();
        return !usuarios.IsEmpty();
    } catch (const db::EngineError&) {
        return false;
    }
}

}  // namespace

TFrmPrimeiroUsuario::TFrmPrimeiroUsuario(ui::Context& context, QWidget* parent)
    : ui::Form(context, "FrmPrimeiroUsuario", parent) {}

void TFrmPrimeiroUsuario::FormCreate() {
    SetCaption(QString::fromUtf8("Vesk® 2008 - Primeiro Usuário"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(
        "Bem-vindo. Este é o primeiro uso desta pasta de dados.\n"
        "Informe o usuário e a senha do supervisor do sistema e o nome fantasia da prestadora."), this));
    auto* grade = new QGridLayout;
    layout->addLayout(grade);
    ui::ControlBuilder controles(grade);
    EditUsuario = controles.edit("EditUsuario", QString::fromUtf8("Usuário")).maxLength(10).upperCase().as<QLineEdit>();
    controles.row();
    EditSenha = controles.edit("EditSenha", "Senha").maxLength(6).upperCase().password().as<QLineEdit>();
    controles.row();
    EditConfirma = controles.edit("EditConfirma", "Confirme a senha").maxLength(6).upperCase().password().as<QLineEdit>();
    controles.row();
    EditFantasia = controles.edit("EditFantasia", "Nome fantasia da prestadora").maxLength(15).as<QLineEdit>();
    for (QLineEdit* edit : {EditUsuario, EditSenha, EditConfirma})
        semAcentos(edit);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton("&Confirma", this);
    BtnOk->setObjectName("BtnOk");
    BtnCancelar = new QPushButton("C&ancelar", this);
    BtnCancelar->setObjectName("BtnCancelar");
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancelar);
    layout->addLayout(buttons);
    BindEnter(BtnOk);
    BindEsc(BtnCancelar);
    SetButtonModalResult(BtnCancelar, mrCancel);
    on(BtnOk, &QPushButton::clicked, &TFrmPrimeiroUsuario::BtnOkClick);
}

void TFrmPrimeiroUsuario::BtnOkClick() {
    // The prefix function returns an empty string because nobody is logged in yet.
    const common::Mensagens msg(messages(), [] { return QString(); });
    // The checks run in the dialog's field order. Each one focuses the field it rejects before
    // showing its message, so the user lands on the field to correct. Only the user name and the
    // trade name are trimmed for the check.
    if (EditUsuario->text().trimmed().isEmpty()) {
        EditUsuario->setFocus();
        msg.MsgAborta(QString::fromUtf8("Operação abortada. Usuário não preenchido. Verifique !"));
    }
    if (EditSenha->text().isEmpty()) {
        EditSenha->setFocus();
        msg.MsgAborta(QString::fromUtf8("Operação abortada. Senha não preenchida. Verifique !"));
    }
    // The comparison is exact, after both fields went through the same upper-case and accent
    // rules, so "abc123" typed twice matches as "ABC123".
    if (EditSenha->text() != EditConfirma->text()) {
        EditConfirma->setFocus();
        msg.MsgAborta(QString::fromUtf8("Operação abortada. A confirmação não confere com a senha. Verifique !"));
    }
    if (EditFantasia->text().trimmed().isEmpty()) {
        EditFantasia->setFocus();
        msg.MsgAborta(QString::fromUtf8("Operação abortada. Nome fantasia da prestadora não preenchido. Verifique !"));
    }
    // PrimeiroUsuario reads the fields only after it sees this result.
    SetModalResult(mrOk);
}

bool PrimeiroUsuario(ui::Context& context, db::Table& usuarios, db::Table& prestadoras) {
    auto form = ui::Form::create<TFrmPrimeiroUsuario>(context);
    if (form->ShowModal() != ui::Form::mrOk)
        return false;
    // The name is trimmed once and used both as the login name and as the user's full name.
    const QString usuario = form->EditUsuario->text().trimmed();

    db::Connection& conexao = *usuarios.DatabaseName();
    // The users table's own connection holds the transaction, so the user row, the counter and the
    // provider edit are committed or rolled back together.
    conexao.StartTransaction();
    try {
        usuarios.Append();
        // The first user always gets code 1. The counter update below keeps later codes from
        // reusing it.
        usuarios["CodUsuario"].SetAsInteger(1);
        usuarios["Usuario"].SetAsString(usuario);
        // The password goes to HashSenha as typed, without trimming, and only the result is
        // written.
        usuarios["Senha"].SetAsString(common::HashSenha(form->EditSenha->text()));
        usuarios["Nome"].SetAsString(usuario);
        usuarios["Status"].SetAsString("N");
        usuarios["TipoUsuario"].SetAsString("S");
        for (const char* flag : {"MedCoord", "MedExam", "MedFono", "Vendedor"})
            usuarios[flag].SetAsString("N");
        // Every module column in the rights list gets "4", the value this supervisor holds for
        // each module.
        for (const auto& modulo : common::rightsModules())
            usuarios[modulo.column].SetAsString("4");
        usuarios.Post();
        // The counter of user codes continues after the first one.
        usuarios.DatabaseName()->database().exec(
            QString("update NroSeq set Codigo = 1 where %1 = 'CodUsuario' and Codigo < 1")
                .arg(common::RecordCounterKeyField),
            {}, conexao.transaction());
        // Only the provider with code 1 is changed. When it is absent, the trade name is dropped
        // without an error. Nome is filled only when it is null, so a stored name stays.
        if (prestadoras.Locate("CodPrestadora", {1})) {
            prestadoras.Edit();
            prestadoras["Fantasia"].SetAsString(form->EditFantasia->text().trimmed());
            if (prestadoras["Nome"].IsNull())
                prestadoras["Nome"].SetAsString(form->EditFantasia->text().trimmed());
            prestadoras.Post();
        }
        conexao.Commit();
    } catch (...) {
        // A pending Append or Edit is cancelled first, so both datasets are back in browse state
        // before the rollback.
        if (usuarios.State() != db::dsBrowse)
            usuarios.Cancel();
        if (prestadoras.State() != db::dsBrowse)
            prestadoras.Cancel();
        conexao.Rollback();
        // Two workstations started on the same empty folder: the other one saved its first user while this
        // one was being filled in. Nothing of this one is kept; the login that follows takes the other's.
        if (!primeiroJaCadastrado(usuarios))
            throw;
        // This is reached only when another workstation's user is found. This post's error is
        // swallowed and the function still returns true, so the login goes on.
        context.messages.info(common::Mensagens::Titulo(),
                              QString::fromUtf8("O primeiro usuário foi cadastrado em outra estação enquanto este era "
                                                "preenchido. Entre com o usuário cadastrado lá."));
    }
    // The result is also true after the other-workstation case, where nothing from this dialog was
    // stored.
    return true;
}
