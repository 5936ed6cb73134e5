/*
 * Implements the login dialog: user, password and the working date, beside the entry picture and
 * the lettering. FormShow sets env_.RetornoDialogo to 2 (given up). BtnOkClick checks the fields
 * and the credentials, then sets it to 1 and keeps the typed date. FormClose moves the program's
 * working clock to that date only after a success, and only when the date was changed.
 * PedeSenhaLogin shows the dialog modally; if it was given up, it ends the application and throws
 * ui::Abort.
 */
#include "shell/UPedSen.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Credenciais.h"
#include "common/DateHelpers.h"
#include "common/Mensagens.h"
#include "common/TextHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/MaskEdit.h"

namespace {

// Routes the focus changes of the two edits to the form's enter/exit handlers.
class FocusWatcher : public QObject {
public:
    // The fixed object name lets the form's destructor find and delete the watchers.
    FocusWatcher(QObject* parent, std::function<void(QEvent::Type)> onFocus)
        : QObject(parent), onFocus_(std::move(onFocus)) {
        setObjectName(QStringLiteral("FocusWatcher"));
    }

protected:
    // Focus events are reported and then passed on unchanged, so the edit still gets them.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            onFocus_(event->type());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QEvent::Type)> onFocus_;
};

// The marker beside the edit that has the focus: a small arrow pointing at it.
QByteArray setaMarcador() {
    // A 16×16 transparent image painted with a filled triangle whose point faces right, towards
    // the edit.
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath seta;
    seta.moveTo(3, 2);
    seta.lineTo(14, 8);
    seta.lineTo(3, 14);
    seta.closeSubpath();
    p.fillPath(seta, QColor(0, 90, 160));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Saved as PNG bytes because Image::SetPicture takes encoded picture data.
    img.save(&buffer, "PNG");
    return bytes;
}

QLabel* letreiroSenha(const QString& texto, int pontos, bool negrito, QWidget* parent) {
    auto* label = new QLabel(texto, parent);
    QFont f = label->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    label->setFont(f);
    return label;
}

// The grid's left margin; the marker is 4 pixels narrower than this so it fits the gap.
constexpr int MargemMarcador = 24;  // room left of the edits for the focus marker

}  // namespace

TFrmPedSenha::TFrmPedSenha(ui::Context& context, LoginEnv& env, QWidget* parent)
    : ui::Form(context, QStringLiteral("FrmPedSenha"), parent), env_(env) {
    SetCaption(Titulo());
    SetBorderStyle(BorderStyle::Dialog);
    // Key preview lets FormKeyDown see Enter and Escape before the focused control does.
    SetKeyPreview(true);

    // Side panel: the entry picture and the product lettering.
    auto* lado = new QWidget(this);
    lado->setObjectName(QStringLiteral("PanelLado"));
    auto* ladoLayout = new QVBoxLayout(lado);
    ImageImg_Entr = new ui::Image(lado);
    ImageImg_Entr->setObjectName(QStringLiteral("ImageImg_Entr"));
    ImageImg_Entr->setMinimumSize(160, 120);
    ladoLayout->addWidget(ImageImg_Entr, 1);
    auto* marca = new QHBoxLayout;
    marca->addWidget(letreiroSenha(QStringLiteral("Vesk"), 22, true, lado));
    marca->addWidget(letreiroSenha(QStringLiteral("®"), 10, false, lado), 0, Qt::AlignTop);
    marca->addWidget(letreiroSenha(QStringLiteral("2008"), 14, true, lado), 0, Qt::AlignBottom);
    marca->addStretch();
    ladoLayout->addLayout(marca);
    ladoLayout->addWidget(letreiroSenha(QStringLiteral("Versão 2.4"), 9, false, lado));
    ladoLayout->addWidget(letreiroSenha(QStringLiteral("Gestão Vovezedezir"), 9, false, lado));

    // The fields, with room on the left for the focus marker (placed by hand, outside the layout).
    auto* campos = new QWidget(this);
    campos->setObjectName(QStringLiteral("PanelCampos"));
    auto* grade = new QGridLayout(campos);
    // The focus marker is moved by hand into this left margin, outside the grid.
    grade->setContentsMargins(MargemMarcador, 8, 8, 8);

    Label6 = new QLabel(QStringLiteral("Bem-vindo, digite seu usuário e senha"), campos);
    Label6->setObjectName(QStringLiteral("Label6"));
    LbDtaSistema = new QLabel(QStringLiteral("Data de hoje"), campos);
    LbDtaSistema->setObjectName(QStringLiteral("LbDtaSistema"));

    // User and password: rows 1 and 2 of the grid, labels on the left.
    ui::ControlBuilder controles(grade, nullptr, 1);
    // The user name is limited to 10 characters, upper case, spanning two grid columns.
    auto& usuario = controles.edit(QStringLiteral("EditUsuario"), QStringLiteral("Usuário"))
                        .label(QStringLiteral("Usuário"), QStringLiteral("LbUsuario"))
                        .maxLength(10)
                        .upperCase()
                        .hint(QStringLiteral("Digite seu Usuário ( 10 Letras) de acesso ao Sistema "))
                        .span(2);
    controles.row();
    // The password is limited to 6 characters, upper case and masked.
    auto& senha = controles.edit(QStringLiteral("EditSenha"), QStringLiteral("Senha"))
                      .label(QStringLiteral("Senha"), QStringLiteral("Label2"))
                      .maxLength(6)
                      .upperCase()
                      .password()
                      .hint(QStringLiteral("Digite sua senha ( 6 Letras) de acesso ao Sistema"))
                      .span(2);
    EditUsuario = usuario.as<QLineEdit>();
    LbUsuario = usuario.labelWidget();
    EditSenha = senha.as<QLineEdit>();
    Label2 = senha.labelWidget();

    // The mask keeps its slashes in the text, so an empty date reads "  /  /    ", which trims to
    // "/  /"; BtnOkClick tests for exactly that.
    MaskEdData = new ui::MaskEdit(QStringLiteral("99/99/9999;1; "), campos);
    MaskEdData->setObjectName(QStringLiteral("MaskEdData"));
    MaskEdData->setMaxLength(10);
    MaskEdData->setToolTip(QStringLiteral("Informe a data de hoje"));

    BtnCalend = new QPushButton(QStringLiteral("Calend"), campos);
    BtnCalend->setObjectName(QStringLiteral("BtnCalend"));
    // Taking the calendar button out of focus keeps it out of the tab order, and clicking it
    // leaves the marker where it is.
    BtnCalend->setFocusPolicy(Qt::NoFocus);

    Image_Login = new ui::Image(campos);
    Image_Login->setObjectName(QStringLiteral("Image_Login"));
    // The arrow keeps its 16-pixel size and is centred in whatever height the marker is given.
    Image_Login->Stretch = false;
    Image_Login->setAlignment(Qt::AlignCenter);
    Image_Login->SetPicture(setaMarcador());

    grade->addWidget(Label6, 0, 0, 1, 3);
    grade->addWidget(LbDtaSistema, 3, 0);
    grade->addWidget(MaskEdData, 3, 1);
    grade->addWidget(BtnCalend, 3, 2);

    BtnOk = new QPushButton(QStringLiteral("&Ok"), campos);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancelar = new QPushButton(QStringLiteral("C&ancelar"), campos);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    grade->addLayout(botoes, 4, 0, 1, 3);

    auto* principal = new QHBoxLayout(this);
    principal->addWidget(lado);
    principal->addWidget(campos, 1);

    // Tab order: user, password (in the builder's order), date.
    setTabOrder(EditSenha, MaskEdData);
    setTabOrder(MaskEdData, BtnOk);
    setTabOrder(BtnOk, BtnCancelar);

    watchFocus(EditUsuario);
    watchFocus(EditSenha);
    on(BtnCalend, &QPushButton::clicked, &TFrmPedSenha::BtnCalendClick);
    // OK and Cancel share BtnOkClick and are told apart by the button passed in.
    on(BtnOk, &QPushButton::clicked, [this] { BtnOkClick(BtnOk); });
    on(BtnCancelar, &QPushButton::clicked, [this] { BtnOkClick(BtnCancelar); });
}

// Deleting the watchers first keeps the focus-out during teardown from running EditUsuarioExit on
// a half-destroyed form.
TFrmPedSenha::~TFrmPedSenha() {
    // The edits lose the focus while the form is torn down: their handlers must not run by then.
    for (QLineEdit* edit : {EditUsuario, EditSenha})
        qDeleteAll(edit->findChildren<QObject*>(QStringLiteral("FocusWatcher"), Qt::FindDirectChildrenOnly));
}

QString TFrmPedSenha::Titulo() { return QStringLiteral("Vesk® 2008 - Usuário"); }

// The watcher is a child of the edit, so it goes with the edit. Its handler runs inside run(), the
// form's event guard, which also handles an abort raised inside it.
void TFrmPedSenha::watchFocus(QLineEdit* edit) {
    edit->installEventFilter(new FocusWatcher(edit, [this, edit](QEvent::Type type) {
        run([&] {
            if (type == QEvent::FocusIn)
                EditUsuarioEnter(edit);
            else
                EditUsuarioExit(edit);
        });
    }));
}

void TFrmPedSenha::FormShow() {
    // The picture is loaded only when a program folder is set and the file exists; otherwise the
    // box stays empty.
    const QString img = QDir(env_.DiretorioPrograma).filePath(QStringLiteral("img/img_entr.jpg"));
    if (!env_.DiretorioPrograma.isEmpty() && QFileInfo::exists(img))
        ImageImg_Entr->LoadFromFile(img);
    // The value 2 stands until a successful OK sets 1, so closing the window any other way counts
    // as giving up.
    env_.RetornoDialogo = 2;
    dataAoMostrar_ = env_.clock.today();
    dataDigitada_ = QDate();
    MaskEdData->SetText(dataAoMostrar_.toString(QStringLiteral("dd/MM/yyyy")));
    EditUsuario->setFocus();
    // The call is explicit because setFocus may not raise a focus event before the form is on
    // screen, and the marker must start at the user edit.
    EditUsuarioEnter(EditUsuario);
}

// Setting key to 0 consumes the key. Enter goes through OK's checks and Escape cancels.
void TFrmPedSenha::FormKeyDown(int& key, Qt::KeyboardModifiers /*shift*/) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        BtnOk->click();
    } else if (key == Qt::Key_Escape) {
        key = 0;
        BtnCancelar->click();
    }
}

// The marker is 16 pixels taller than the edit and starts 8 above it, which centres the arrow. For
// example, an edit 22 high at y 40 gets a marker 38 high at y 32. raise keeps it above the grid's
// widgets.
void TFrmPedSenha::EditUsuarioEnter(QLineEdit* edit) {
    // The marker is 8 pixels taller than the edit at each end, so its top at the edit's top minus 8
    // centres the arrow on the edit.
    Image_Login->setFixedSize(MargemMarcador - 4, edit->height() + 16);
    Image_Login->move(0, edit->y() - 8);
    Image_Login->raise();
}

// Accents are stripped when the field is left, and the text is rewritten only when stripping
// changed it.
void TFrmPedSenha::EditUsuarioExit(QLineEdit* edit) {
    const QString semAcentos = common::RetiraAcentos(edit->text());
    if (semAcentos != edit->text())
        edit->setText(semAcentos);
}

// Without a date picker in the environment, the button does nothing.
void TFrmPedSenha::BtnCalendClick() {
    if (!env_.PedeData)
        return;
    const QString atual = MaskEdData->Text();
    QString escolhida;
    // A date that is filled in is validated before the picker sees it. An empty one opens on the
    // clock's today.
    if (!common::DataVazia(atual)) {
        common::ValidaData(atual);
        escolhida = env_.PedeData(atual, QStringLiteral(" do Sistema"));
    } else {
        escolhida = env_.PedeData(env_.clock.today().toString(QStringLiteral("dd/MM/yyyy")),
                                  QStringLiteral(" do Sistema"));
    }
    if (escolhida != atual)
        MaskEdData->SetText(escolhida);
}

// The checks run in order: user filled, date filled, date valid, credentials. Each one puts the
// focus on its field before reporting, so the clerk lands where the problem is.
void TFrmPedSenha::BtnOkClick(QObject* sender) {
    if (sender == BtnCancelar) {
        SetModalResult(mrCancel);
        return;
    }
    const common::Mensagens& msg = env_.mensagens;
    if (EditUsuario->text().trimmed().isEmpty()) {
        EditUsuario->setFocus();
        msg.MsgAborta(QStringLiteral("Operação abortada. Usuário não preenchido. Verifique !"));
    }
    if (MaskEdData->Text().trimmed() == QLatin1String("/  /")) {
        MaskEdData->setFocus();
        msg.MsgAborta(QStringLiteral("Operação abortada. Data não preenchida. Verifique !"));
    }
    // The focus goes to the date before ValidaData, so an invalid date leaves the cursor on it.
    MaskEdData->setFocus();
    const QDate data = common::ValidaData(MaskEdData->Text());

    // The edits are passed along so the credential check can put the focus on the user or password
    // edit it finds wrong.
    env_.credenciais.ConfereOuAborta(msg, env_.TbUsuarioConect, EditUsuario->text(), EditSenha->text(), EditUsuario,
                                     EditSenha, EditSenha);

    if (env_.SetLbUsuario)
        env_.SetLbUsuario(QLatin1Char(' ') + env_.TbUsuarioConect.FieldByName(QStringLiteral("Usuario")).AsString() +
                          QStringLiteral(": "));
    // The date is stored only after every check has passed, so FormClose never applies a date from
    // a rejected attempt.
    dataDigitada_ = data;
    env_.RetornoDialogo = 1;
    SetModalResult(mrOk);
}

void TFrmPedSenha::FormClose() {
    // The working date of the program, never the computer's clock (that would change it for every
    // program on the machine and needs privileges this program must not hold).
    if (env_.RetornoDialogo == 1 && dataDigitada_.isValid() && dataDigitada_ != dataAoMostrar_)
        env_.clock.setWorkingDate(dataDigitada_);
}

// The inner scope destroys the form before RetornoDialogo is read, so FormClose has already run.
// With Termina missing, exit is queued so it takes effect once the event loop runs again.
// ui::Abort then stops the caller from going on. On success the function returns 1.
int PedeSenhaLogin(LoginEnv& env) {
    {
        auto form = ui::Form::create<TFrmPedSenha>(env.context, env);
        form->ShowModal();
    }
    if (env.RetornoDialogo == 2) {
        if (env.Termina)
            env.Termina();
        else
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        throw ui::Abort();
    }
    return env.RetornoDialogo;
}
