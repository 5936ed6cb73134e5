#pragma once

#include <QDialog>
#include <QMetaMethod>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/ui/Context.h"

class QAbstractButton;

namespace ui {

class Messages;

// Base of every form: a QDialog with the life the forms are written against.
//  - FormCreate once after construction (use Form::create), FormShow on every show, FormCloseQuery
//    (false keeps the form open) and FormClose when it closes; each runs through the handler guard.
//  - ShowModal returns the modal result (mrOk 1, mrCancel 2). Setting a non-zero result while modal
//    closes the form once the current event is done, unless FormCloseQuery refuses. In tests the
//    context's ModalDriver takes the form instead of exec().
//  - Key preview: FormKeyDown/FormKeyPress see keys before the focused control; zeroing the key
//    swallows it, replacing a typed character hands the control the new one. Enter and Esc click the buttons bound to them, and do nothing otherwise.
//  - The form's name is its objectName; the context's registry (Context::forms) finds it while it lives.
class Form : public QDialog {
    Q_OBJECT
public:
    enum : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

    Form(Context& context, const QString& name, QWidget* parent = nullptr);
    ~Form() override;

    // Constructs a form and runs its FormCreate.
    template <class F, class... Args>
    static std::unique_ptr<F> create(Context& context, Args&&... args) {
        auto form = std::make_unique<F>(context, std::forward<Args>(args)...);
        form->ensureCreated();
        return form;
    }

    int ShowModal();
    void Show();
    // Closes the form (a modal one through its modal result, mrCancel); FormCloseQuery may refuse.
    void Close();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);
    bool Modal() const { return modalRunning_; }

    // The frame. Sizeable: a resizable window. Dialog: a fixed size and a title bar with only the close
    // button (none without border icons), whatever the window manager offers a plain window.
    enum class BorderStyle { Sizeable, Dialog };
    void SetBorderStyle(BorderStyle style, bool borderIcons = true);
    BorderStyle borderStyle() const { return borderStyle_; }

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    int Tag = 0;

    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on);
    void BindEnter(QAbstractButton* button) { enterButton_ = button; }
    void BindEsc(QAbstractButton* button) { escButton_ = button; }
    // The button's own modal result: pressing it sets the form's, after its click handlers ran.
    void SetButtonModalResult(QAbstractButton* button, int result);

    Context& context() const { return context_; }
    Messages& messages() const { return context_.messages; }

    // Runs a handler through the guard, with this form as the owner. True when it ran to its end.
    bool run(const std::function<void()>& handler);

    // Connects a signal to a handler of this form (member function or callable) through the guard. An edit's
    // exit (editingFinished) runs once at a time: the edit losing the focus to a box its own exit handler shows
    // is no second exit.
    template <class Sender, class Signal, class Handler>
    void on(Sender* sender, Signal signal, Handler handler) {
        QObject* exitOf = isEditExit(sender, QMetaMethod::fromSignal(signal)) ? sender : nullptr;
        QObject::connect(sender, signal, this, [this, exitOf, handler](auto&&... args) {
            if (exitOf)
                runExit(exitOf, [&] { invoke(handler, args...); });
            else
                run([&] { invoke(handler, args...); });
        });
    }

    void ensureCreated();

protected:
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}
    virtual void FormKeyDown(int& /*key*/, Qt::KeyboardModifiers /*shift*/) {}
    virtual void FormKeyPress(QChar& /*key*/) {}

    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void accept() override;

private:
    template <class T> struct MemberOf;
    template <class R, class C> struct MemberOf<R C::*> { using type = C; };

    template <class Handler, class... Args>
    void invoke(const Handler& handler, Args&&... args) {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            auto* self = static_cast<typename MemberOf<Handler>::type*>(this);
            if constexpr (std::is_invocable_v<Handler, decltype(self), Args...>)
                std::invoke(handler, self, std::forward<Args>(args)...);
            else
                std::invoke(handler, self);
        } else if constexpr (std::is_invocable_v<Handler, Args...>) {
            handler(std::forward<Args>(args)...);
        } else {
            handler();
        }
    }

    static bool isEditExit(const QObject* sender, const QMetaMethod& signal);
    void runExit(QObject* edit, const std::function<void()>& handler);

    bool queryClose();
    void finishClose();
    // Moves the window, frame included, back inside its screen's available area.
    void keepInsideScreen();
    void closeModal();

    Context& context_;
    bool created_ = false;
    bool keyPreview_ = false;
    BorderStyle borderStyle_ = BorderStyle::Sizeable;
    bool sizeFixed_ = false;  // a dialog frame, once open
    bool modalRunning_ = false;
    bool closing_ = false;
    int modalResult_ = mrNone;
    QAbstractButton* enterButton_ = nullptr;
    QAbstractButton* escButton_ = nullptr;
};

// Runs `action` through the guard of the form holding `control` (its nearest ui::Form), as the
// data-aware controls and grids run the dataset changes they start. Outside any form (tools, tests) an
// abort stays silent and other errors are logged. True when the action ran to its end.
bool runInForm(QWidget* control, const std::function<void()>& action);

}  // namespace ui
