/*
 * Provides a modal date picker and two ways of running it, one on a date text and one on a
 * database field. The constructor builds the grid, the navigation buttons and the today link, and
 * wires them. FormShow refreshes the title and the link and centres the form each time it opens.
 * Closing is allowed only after BtnOkClick sets closingByButton_, so every exit passes through the
 * two buttons. runPrompt creates the form, appends the suffix, sets the start date and turns a
 * cancel into an invalid date. PedeData and PedeDataCampo convert that date back to text or into
 * the field.
 */
#include "common/UCalend.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/DateHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/MonthCalendar.h"

namespace common {

namespace {

// The same format serves the today link and every date text returned to callers.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

QToolButton* speedButton(QWidget* parent, const QString& caption, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // The navigation buttons never take focus, so clicking them leaves the keyboard where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Runs the prompt; the chosen date, or an invalid date when the user cancelled.
QDate runPrompt(ui::Context& context, const os::Clock& clock, const QDate& start, const QString& suffix) {
    auto form = ui::Form::create<TFrmCalend>(context, clock);
    // The suffix is appended to the caption set by the constructor. An invalid start leaves the
    // grid on the clock's today, which the constructor set.
    form->SetCaption(form->Caption() + suffix);
    if (start.isValid())
        form->Calendar1->SetDate(start);
    // Any result other than mrOk gives the invalid date that callers read as cancelled.
    if (form->ShowModal() != ui::Form::mrOk)
        return {};
    return form->Calendar1->Date();
}

}  // namespace

TFrmCalend::TFrmCalend(ui::Context& context, const os::Clock& clock, QWidget* parent)
    : Form(context, QStringLiteral("FrmCalend"), parent), clock_(clock) {
    // A dialog frame with a title and no border icons: the two buttons are the only way out.
    SetBorderStyle(BorderStyle::Dialog, false);
    SetCaption(CaptionBase());
    // Key preview lets FormKeyDown see Enter, Esc and Alt+F4 before the focused child does.
    SetKeyPreview(true);

    SpBAnoAnterior = speedButton(this, QStringLiteral("<<"), QStringLiteral("Ano Anterior"));
    SpBMesAnterior = speedButton(this, QStringLiteral("<"), QString::fromUtf8("Mês Anterior"));
    SpBProxMes = speedButton(this, QStringLiteral(">"), QString::fromUtf8("Muda para Mês Posterior"));
    SpBAnoPosterior = speedButton(this, QStringLiteral(">>"), QStringLiteral("Muda para Ano Posterior"));
    TitleLabel = new QLabel(this);
    TitleLabel->setAlignment(Qt::AlignCenter);
    QFont bold = TitleLabel->font();
    bold.setBold(true);
    TitleLabel->setFont(bold);

    Calendar1 = new ui::MonthCalendar(this);
    Calendar1->SetDate(clock_.today());

    Label1 = new QLabel(QStringLiteral("Hoje"), this);
    LbHoje = new ui::LinkLabel(QString(), this);
    QPalette blue = LbHoje->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    LbHoje->setPalette(blue);
    LbHoje->setCursor(Qt::PointingHandCursor);

    BtnOk = new QPushButton(QStringLiteral("&Confirma"), this);
    BtnCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    // Neither button is auto-default, so a focused button does not take Enter for itself; Enter
    // reaches BtnOk through FormKeyDown.
    BtnOk->setAutoDefault(false);
    BtnCancelar->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(SpBAnoAnterior);
    top->addWidget(SpBMesAnterior);
    top->addWidget(TitleLabel, 1);
    top->addWidget(SpBProxMes);
    top->addWidget(SpBAnoPosterior);
    auto* hoje = new QHBoxLayout;
    hoje->addWidget(Label1);
    hoje->addWidget(LbHoje);
    hoje->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Calendar1);
    layout->addLayout(hoje);
    layout->addLayout(buttons);
    // The fixed size constraint sizes the dialog to its contents and keeps the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    on(Calendar1, &ui::MonthCalendar::dateChanged, &TFrmCalend::Calendar1Change);
    on(SpBAnoAnterior, &QToolButton::clicked, &TFrmCalend::SpBAnoAnteriorClick);
    on(SpBAnoPosterior, &QToolButton::clicked, &TFrmCalend::SpBAnoPosteriorClick);
    on(SpBMesAnterior, &QToolButton::clicked, &TFrmCalend::SpBMesAnteriorClick);
    on(SpBProxMes, &QToolButton::clicked, &TFrmCalend::SpBProxMesClick);
    on(LbHoje, &ui::LinkLabel::clicked, &TFrmCalend::LbHojeClick);
    // Both buttons run BtnOkClick, which picks mrOk or mrCancel from the sender.
    on(BtnOk, &QPushButton::clicked, [this] { BtnOkClick(BtnOk); });
    on(BtnCancelar, &QPushButton::clicked, [this] { BtnOkClick(BtnCancelar); });
    BindEnter(BtnOk);
    BindEsc(BtnCancelar);
}

QString TFrmCalend::CaptionBase() { return QStringLiteral("Vesk - Data"); }

void TFrmCalend::FormShow() {
    // The flag is reset on each show, so a form shown again refuses closes its buttons did not
    // start. The title and today link are refreshed here to match the date the caller set and the
    // clock's current today.
    closingByButton_ = false;
    TitleLabel->setText(ui::MonthCalendar::Title(Calendar1->Date()));
    LbHoje->setText(clock_.today().toString(kDateFormat));
    // The form is centred on its screen's available area, only when it has a screen.
    if (const QScreen* s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

// Every close is refused until BtnOkClick has set the flag.
bool TFrmCalend::FormCloseQuery() { return closingByButton_; }

void TFrmCalend::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The month grid would take Enter for itself; the prompt gives it to "&Confirma".
        key = 0;
        BtnOk->click();
        break;
    case Qt::Key_Escape:
        key = 0;
        BtnCancelar->click();
        break;
    // Alt+F4 is swallowed here, and FormCloseQuery refuses any close that still arrives.
    case Qt::Key_F4:
        if (shift & Qt::AltModifier)
            key = 0;
        break;
    default:
        break;
    }
}

void TFrmCalend::Calendar1Change() { TitleLabel->setText(ui::MonthCalendar::Title(Calendar1->Date())); }

void TFrmCalend::SpBAnoAnteriorClick() { Calendar1->PrevYear(); }
void TFrmCalend::SpBAnoPosteriorClick() { Calendar1->NextYear(); }
void TFrmCalend::SpBMesAnteriorClick() { Calendar1->PrevMonth(); }
void TFrmCalend::SpBProxMesClick() { Calendar1->NextMonth(); }

void TFrmCalend::LbHojeClick() {
    Calendar1->SetDate(clock_.today());
    // The title is refreshed directly as well, so it follows the jump whether or not SetDate
    // signals a change.
    Calendar1Change();
}

void TFrmCalend::BtnOkClick(QAbstractButton* sender) {
    // The flag must be set before the modal result, or FormCloseQuery would refuse the close that
    // the result starts.
    closingByButton_ = true;
    SetModalResult(sender == BtnOk ? mrOk : mrCancel);
}

QString PedeData(ui::Context& context, const os::Clock& clock, const QString& dateText, const QString& suffix) {
    // An edit holding only its mask, or a date it cannot be, opens the prompt on today rather than failing:
    // the user is about to pick the date anyway.
    QDate start;
    if (!DataVazia(dateText)) {
        try {
            start = ValidaData(dateText);
        } catch (const DateError&) {
        }
    }
    const QDate chosen = runPrompt(context, clock, start, suffix);
    // Confirming 15/03/2008 over "12/03/2008" returns "15/03/2008". Cancelling returns the text as
    // passed, even when it holds only the mask.
    return chosen.isValid() ? chosen.toString(kDateFormat) : dateText;
}

QString PedeDataCampo(ui::Context& context, const os::Clock& clock, db::Field& field, const QString& suffix) {
    // A null field gives an invalid start, so the prompt opens on today.
    const QDate start = field.IsNull() ? QDate() : field.AsDate();
    const QDate chosen = runPrompt(context, clock, start, suffix);
    if (!chosen.isValid())
        return {};
    // With no suffix, the date comes back as text and the field is not touched.
    if (suffix.isEmpty())
        return chosen.toString(kDateFormat);
    const db::DataSet* ds = field.DataSet();
    // With no dataset, or one neither editing nor inserting, the confirmed date is dropped and ""
    // comes back, as on cancel.
    if (ds && (ds->State() == db::dsEdit || ds->State() == db::dsInsert))
        field.SetAsDate(chosen);
    return {};
}

}  // namespace common
