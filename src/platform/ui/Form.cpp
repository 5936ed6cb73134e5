#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

#include "platform/db/Errors.h"
#include "platform/ui/Abort.h"
#include "platform/ui/FormScroll.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/ModalDriver.h"

namespace ui {

Form::Form(Context& context, const QString& name, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(name);
    context_.forms.add(*this);
    // Forms have no "?" button in their title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

Form::~Form() {
    context_.forms.remove(*this);
    if (keyPreview_ && qApp)
        qApp->removeEventFilter(this);
}

void Form::SetBorderStyle(BorderStyle style, bool borderIcons) {
    borderStyle_ = style;
    sizeFixed_ = false;
    if (style == BorderStyle::Dialog) {
        // Spelled out, so no window manager adds minimise or maximise buttons to a dialog frame.
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (borderIcons)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        setWindowFlags(flags);
    } else {
        setWindowFlags(Qt::Dialog);
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void Form::ensureCreated() {
    if (created_)
        return;
    created_ = true;
    run([this] { FormCreate(); });
}

bool Form::run(const std::function<void()>& handler) {
    return guard(this, context_.messages, handler);
}

namespace {
// Set on an edit while its exit handlers run.
const char* const kFormEditSaindo = "ui.form.exiting";
}  // namespace

bool Form::isEditExit(const QObject* sender, const QMetaMethod& signal) {
    return qobject_cast<const QLineEdit*>(sender) && signal == QMetaMethod::fromSignal(&QLineEdit::editingFinished);
}

void Form::runExit(QObject* edit, const std::function<void()>& handler) {
    if (edit->property(kFormEditSaindo).toBool())
        return;
    struct Saida {
        QPointer<QObject> edit;
        explicit Saida(QObject* e) : edit(e) { edit->setProperty(kFormEditSaindo, true); }
        ~Saida() {
            if (edit)
                edit->setProperty(kFormEditSaindo, false);
        }
    } saida(edit);
    run(handler);
}

int Form::ShowModal() {
    ensureCreated();
    modalResult_ = mrNone;
    modalRunning_ = true;
    if (context_.modal) {
        QPointer<Form> self(this);
        show();
        context_.modal->drive(*this);
        QCoreApplication::sendPostedEvents();
        if (!self)
            return mrCancel;
        if (isVisible())
            hide();
    } else {
        setModal(true);
        exec();
    }
    modalRunning_ = false;
    return modalResult_;
}

void Form::Show() {
    ensureCreated();
    show();
    raise();
    activateWindow();
}

void Form::Close() {
    if (modalRunning_) {
        SetModalResult(mrCancel);
        return;
    }
    if (isVisible() && queryClose()) {
        finishClose();
        hide();
    }
}

void Form::SetModalResult(int result) {
    modalResult_ = result;
    if (result != mrNone && modalRunning_)
        QMetaObject::invokeMethod(this, &Form::closeModal, Qt::QueuedConnection);
}

void Form::SetButtonModalResult(QAbstractButton* button, int result) {
    // Connected after the button's handlers, and queued by SetModalResult, so the click handlers
    // run first and the form closes only when the click is over.
    connect(button, &QAbstractButton::clicked, this, [this, result] { SetModalResult(result); });
}

void Form::SetKeyPreview(bool on) {
    if (on == keyPreview_)
        return;
    keyPreview_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool Form::queryClose() {
    bool canClose = false;
    run([&] { canClose = FormCloseQuery(); });
    return canClose;
}

void Form::finishClose() {
    run([this] { FormClose(); });
}

void Form::closeModal() {
    if (!modalRunning_ || closing_ || modalResult_ == mrNone || !isVisible())
        return;
    if (!queryClose()) {
        modalResult_ = mrNone;
        return;
    }
    closing_ = true;
    finishClose();
    QDialog::done(modalResult_);
    closing_ = false;
}

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    run([this] { FormShow(); });
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        showStartWhenIdle(edit);
    auto* frame = findChild<FormScroll*>(QString(), Qt::FindDirectChildrenOnly);
    if (frame)
        frame->refreshHints();
    if (!isMaximized() && !isFullScreen()) {
        // The size it opens with (Qt's, at most two thirds of the screen, or the form's own) is no larger than
        // the room on the screen, and no smaller than what its content needs, once FormShow has set it up, to
        // show without scrolling: nothing scrolls inside a window the screen could have held whole.
        const QSize antes = size();
        QSize alvo = frame ? size().expandedTo(frame->roomNeeded(width())) : size();
        resize(alvo.boundedTo(FormScroll::roomOnScreen(*this)));
        if (size() != antes && !testAttribute(Qt::WA_Moved)) {
            adjustPosition(parentWidget());
            setAttribute(Qt::WA_Moved, false);  // placed, not moved by anyone
        }
    }
    // A dialog frame is not resizable: its size is the one it opens with.
    if (borderStyle_ == BorderStyle::Dialog) {
        setFixedSize(size());
        sizeFixed_ = true;
    }
}

bool Form::event(QEvent* event) {
    // A form is never larger than its screen's room: polished just before it is first shown, its content moves
    // into a frame that scrolls when it needs more room than that (FormScroll), so the first size already
    // counts with the screen. layout() is the frame's from then on.
    if (event->type() == QEvent::Polish && layout() &&
        !findChild<FormScroll*>(QString(), Qt::FindDirectChildrenOnly))
        FormScroll::wrap(*this);
    const bool handled = QDialog::event(event);
    // A dialog's size is fixed when it opens, but what it shows may grow after (a list shown, a longer
    // caption): the frame grows with it, so no control is cut off at its edge, up to the room on the screen
    // (beyond it the content scrolls). It never shrinks.
    if (event->type() == QEvent::LayoutRequest && sizeFixed_ && layout()) {
        const QSize needed =
            size().expandedTo(layout()->totalMinimumSize()).boundedTo(size().expandedTo(FormScroll::roomOnScreen(*this)));
        if (needed != size() || minimumSize() != maximumSize())
            setFixedSize(needed);
    }
    // A window that grew (a dialog with what it shows, a sizeable one with its layout's minimum) keeps its top
    // where it was: it moves back inside the screen's room rather than go on below it.
    if (event->type() == QEvent::Resize && isVisible() && !isMaximized() && !isFullScreen())
        keepInsideScreen();
    return handled;
}

void Form::keepInsideScreen() {
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect sala = tela->availableGeometry();
    const QRect janela = frameGeometry();
    // Right and bottom edges first; a window larger than the room keeps its top-left corner inside it.
    int dx = qMin(0, sala.right() - janela.right());
    int dy = qMin(0, sala.bottom() - janela.bottom());
    dx = qMax(dx, sala.left() - janela.left());
    dy = qMax(dy, sala.top() - janela.top());
    if (dx != 0 || dy != 0)
        move(pos() + QPoint(dx, dy));
}

void Form::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    if (modalRunning_ && modalResult_ == mrNone)
        modalResult_ = mrCancel;
    if (!queryClose()) {
        if (modalRunning_)
            modalResult_ = mrNone;
        event->ignore();
        return;
    }
    closing_ = true;
    finishClose();
    event->accept();
    if (modalRunning_)
        QDialog::done(modalResult_);
    closing_ = false;
}

void Form::reject() {
    // QDialog's own paths to reject (Esc, close box) become a normal close.
    Close();
}

void Form::accept() {
    SetModalResult(mrOk);
}

void Form::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (enterButton_ && enterButton_->isEnabled() && enterButton_->isVisible())
            enterButton_->click();
        event->accept();
        return;
    case Qt::Key_Escape:
        if (escButton_ && escButton_->isEnabled() && escButton_->isVisible())
            escButton_->click();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !keyPreview_)
        return QDialog::eventFilter(watched, event);
    // Application filters see a key once per widget it propagates through: act on the first one.
    QWidget* first = QApplication::focusWidget();
    if (!first)
        first = QApplication::activeWindow();
    if (watched != first || !(watched == this || isAncestorOf(first)))
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    int code = key->key();
    run([&] { FormKeyDown(code, key->modifiers()); });
    if (code == 0)
        return true;
    if (!key->text().isEmpty()) {
        const QChar typed = key->text().at(0);
        QChar ch = typed;
        run([&] { FormKeyPress(ch); });
        if (ch.isNull())
            return true;
        if (ch != typed) {
            // A handler that replaced the character: the control gets the new one instead.
            QKeyEvent replaced(QEvent::KeyPress, key->key(), key->modifiers(), QString(ch));
            QCoreApplication::sendEvent(watched, &replaced);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool runInForm(QWidget* control, const std::function<void()>& action) {
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* form = qobject_cast<Form*>(w))
            return form->run(action);
    }
    try {
        action();
        return true;
    } catch (const Abort&) {
    } catch (const db::ConnectionLost&) {
        // No form to speak for it here: the session, told by its engine, ends the program (ui::endLostSession).
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    }
    return false;
}

}  // namespace ui
