/*
 * Builds and runs the password-change dialog for the users table's current row. FormCreate lays
 * out three six-character masked edits and the two buttons, and follows the focus to move a marker
 * beside the focused edit. FormShow decides whether the current password is asked for.
 * BtnConfirmaClick checks the inputs in a fixed order, verifies the current password through the
 * session's credentials, then stores the hash of the new password in the row and closes the dialog
 * with mrOk.
 */
#include "catalogs/UAltSenh.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "common/Credenciais.h"
#include "common/Mensagens.h"
#include "common/PasswordHash.h"
#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlBuilder.h"

namespace catalogs {

namespace {

// The grid's left margin is set to this value, so the marker, which is MargemMarcador - 4 (20
// pixels) wide, fits in the gap to the left of the edits.
constexpr int MargemMarcador = 24;  // room left of the edits for the focus marker

// The passwords show one "#" per typed character.
class Cerquilhas : public QProxyStyle {
public:
    // Only the password-character hint is changed; every other hint goes to the base style, so the
    // edits otherwise look as usual.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '#';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Used to compare the user type and codes of the connected user with the users table's current
// row.
QString campo(const db::DataSet& ds, const char* nome) { return ds.FieldByName(QString::fromLatin1(nome)).AsString(); }

}  // namespace

TFrmAltSenha::TFrmAltSenha(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmAltSenha")), sessao_(sessao) {}

QString TFrmAltSenha::SenhaComoLogin(const QString& digitada) {
    // For "sênha12", upper case gives "SÊNHA12", removing accents gives "SENHA12" and left(6)
    // gives "SENHA1". The new password and its confirmation both pass through this before they are
    // compared, so they match even when they differ only in case, in accents or after the sixth
    // character.
    return common::RetiraAcentos(digitada.toUpper()).left(6);
}

void TFrmAltSenha::FormCreate() {
    SetCaption(QStringLiteral("Vesk - Alterando Senha"));
    SetBorderStyle(BorderStyle::Dialog);
    SetKeyPreview(true);

    auto* campos = new QWidget(this);
    auto* grade = new QGridLayout(campos);
    grade->setContentsMargins(MargemMarcador, 8, 8, 8);
    ui::ControlBuilder b(grade);
    // maxLength(6) matches the six characters that SenhaComoLogin keeps.
    EditSenhaAtual = b.edit(QStringLiteral("EditSenhaAtual"), QStringLiteral("Senha atual"))
                         .maxLength(6).upperCase().password()
                         .hint(QStringLiteral("Informe sua senha Atual"))
                         .as<QLineEdit>();
    b.row();
    EdNovaSenha = b.edit(QStringLiteral("EdNovaSenha"), QStringLiteral("Nova senha"))
                      .maxLength(6).upperCase().password()
                      .hint(QStringLiteral("Informe sua nova senha"))
                      .as<QLineEdit>();
    b.row();
    EdConfNovaSenha = b.edit(QStringLiteral("EdConfNovaSenha"), QStringLiteral("Confirma senha"))
                          .maxLength(6).upperCase().password()
                          .hint(QStringLiteral("Confirmação da nova senha"))
                          .as<QLineEdit>();

    // Each edit gets its own style instance, parented to that edit, so the style is deleted with
    // it.
    for (QLineEdit* edit : {EditSenhaAtual, EdNovaSenha, EdConfNovaSenha}) {
        auto* estilo = new Cerquilhas;
        estilo->setParent(edit);
        edit->setStyle(estilo);
    }

    Image_Login = new QLabel(QStringLiteral("►"), campos);
    Image_Login->setObjectName(QStringLiteral("Image_Login"));
    Image_Login->setAlignment(Qt::AlignCenter);
    Image_Login->hide();  // until an edit has the focus

    BtnConfirma = ui::namedButton(QStringLiteral("&Confirma"), QStringLiteral("BtnConfirma"), this);
    BtnCancelar = ui::namedButton(QStringLiteral("C&ancelar"), QStringLiteral("BtnCancelar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnConfirma);
    botoes->addWidget(BtnCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(campos);
    layout->addLayout(botoes);

    // Tab order runs through the three edits and then to Confirma and Cancelar.
    setTabOrder(EditSenhaAtual, EdNovaSenha);
    setTabOrder(EdNovaSenha, EdConfNovaSenha);
    setTabOrder(EdConfNovaSenha, BtnConfirma);
    setTabOrder(BtnConfirma, BtnCancelar);

    on(BtnConfirma, &QPushButton::clicked, &TFrmAltSenha::BtnConfirmaClick);
    // Cancelar closes the dialog with mrCancel and saves nothing. Enter triggers Confirma and Esc
    // triggers Cancelar.
    SetButtonModalResult(BtnCancelar, mrCancel);
    BindEnter(BtnConfirma);
    BindEsc(BtnCancelar);
    // Every focus change in the application reaches MarcaEdit; passing this as the context ends
    // the connection when the form is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) { MarcaEdit(agora); });
}

void TFrmAltSenha::MarcaEdit(QWidget* edit) {
    // When the focus moves to any other widget, such as a button, the marker stays beside the last
    // edit.
    if (edit != EditSenhaAtual && edit != EdNovaSenha && edit != EdConfNovaSenha)
        return;
    // The marker is 20 pixels wide and 16 pixels taller than the edit, and it starts 8 pixels
    // above the edit so that it covers the edit's row.
    Image_Login->setFixedSize(MargemMarcador - 4, edit->height() + 16);
    Image_Login->move(0, edit->y() - 8);
    Image_Login->show();
    Image_Login->raise();
}

void TFrmAltSenha::FormShow() {
    const db::Table& usuario = sessao_.TbUsuarioConect;
    const db::Table& linha = sessao_.TbUsuarios;
    // A supervisor (TipoUsuario "S") working on another user's row skips the current password.
    // Disabling the edit also makes SenhaAtualEmUso false, so BtnConfirmaClick skips the check. A
    // supervisor on their own row, and every other user, must type the current password.
    const bool supervisor = campo(usuario, "TipoUsuario") == QLatin1String("S");
    const bool outraLinha = campo(usuario, "CodUsuario") != campo(linha, "CodUsuario");
    if (supervisor && outraLinha) {
        EditSenhaAtual->setEnabled(false);
        EditSenhaAtual->setReadOnly(true);
        EditSenhaAtual->setFocusPolicy(Qt::NoFocus);
        EdNovaSenha->setFocus();
    } else {
        EditSenhaAtual->setFocus();
    }
}

// The enabled state set in FormShow is the only thing that decides whether the current password is
// checked.
bool TFrmAltSenha::SenhaAtualEmUso() const { return EditSenhaAtual->isEnabled(); }

void TFrmAltSenha::BtnConfirmaClick() {
    const common::Mensagens& msg = sessao_.Msg();
    db::Table& usuarios = sessao_.TbUsuarios;
    // The checks run in this order: new password filled in, confirmation filled in, current
    // password, then new and confirmation equal. Each failure puts the focus on the edit at fault
    // before the message is shown.
    if (EdNovaSenha->text().trimmed().isEmpty()) {
        EdNovaSenha->setFocus();
        msg.MsgAbortaUsuario(QStringLiteral("operação abortada. Nova Senha não preenchida. Verifique !"));
    }
    if (EdConfNovaSenha->text().trimmed().isEmpty()) {
        EdConfNovaSenha->setFocus();
        msg.MsgAbortaUsuario(
            QStringLiteral("operação abortada. Confirmação da Nova Senha não preenchida. Verifique !"));
    }
    if (SenhaAtualEmUso()) {
        // The login's own check: the hash, and the growing wait after each wrong password.
        const QString codigo = campo(usuarios, "CodUsuario");
        const db::Bookmark linha = usuarios.GetBookmark();
        const auto resultado = sessao_.Credenciais().Confere(usuarios, campo(usuarios, "Usuario"),
                                                             SenhaComoLogin(EditSenhaAtual->text()));
        const bool mesmaLinha = campo(usuarios, "CodUsuario") == codigo;
        if (!mesmaLinha)
            usuarios.GotoBookmark(linha);
        // A deactivated user who types the right password still passes this check.
        const bool confere = mesmaLinha && (resultado == common::Credenciais::Resultado::Ok ||
                                            resultado == common::Credenciais::Resultado::UsuarioDesativado);
        if (!confere) {
            EditSenhaAtual->setFocus();
            msg.MsgAbortaUsuario(QStringLiteral("operação abortada. Senha Atual incorreta. Verifique !"));
        }
    }
    const QString nova = SenhaComoLogin(EdNovaSenha->text());
    if (nova != SenhaComoLogin(EdConfNovaSenha->text())) {
        // When the two do not match, both edits are cleared so the pair is typed again.
        EdNovaSenha->clear();
        EdConfNovaSenha->clear();
        EdNovaSenha->setFocus();
        msg.MsgAbortaUsuario(QStringLiteral(
            "operação abortada. A Nova Senha e a Confirmação não coincidem. Digite-as novamente !"));
    }

    // The marker lets the users table accept this one edit from a user who is not a supervisor.
    usuarios.Tag = 1;
    // The guard sets Tag back to 0 on every exit, including an exception thrown from Edit or Post.
    const auto baixa = qScopeGuard([&usuarios] { usuarios.Tag = 0; });
    usuarios.Edit();
    try {
        usuarios.FieldByName(QStringLiteral("Senha")).SetAsString(common::HashSenha(nova));
        usuarios.Post();
    } catch (...) {
        if (usuarios.State() != db::dsBrowse)
            usuarios.Cancel();
        throw;
    }
    SetModalResult(mrOk);
}

}  // namespace catalogs
