/*
 * Drives modal forms in tests. Steps queued by expect are used in order by drive, and each is
 * checked against the form's object name and then run on the form. A mismatch, a leftover step or
 * a form still open is reported through the failure callback.
 */
#include "platform/ui/ModalDriver.h"

#include <QAbstractButton>
#include <QCoreApplication>

#include <utility>

#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"

namespace ui {

ScriptedModal::ScriptedModal(Failure fail) : fail_(std::move(fail)) {}

ScriptedModal::~ScriptedModal() {
    for (const auto& step : steps_)
        fail_(QStringLiteral("expected modal form never shown: ") + step.first);
}

ScriptedModal& ScriptedModal::expect(const QString& formName, Step step) {
    steps_.emplace_back(formName, std::move(step));
    return *this;
}

void ScriptedModal::drive(Form& form) {
    if (steps_.empty()) {
        fail_(QStringLiteral("unexpected modal form: ") + form.objectName());
        // A form nobody expected gets mrCancel as its modal result instead of running a step, so
        // its caller sees a cancel.
        form.SetModalResult(Form::mrCancel);
        return;
    }
    auto [name, step] = std::move(steps_.front());
    steps_.pop_front();
    if (name != form.objectName()) {
        fail_(QStringLiteral("expected modal form %1, got %2").arg(name, form.objectName()));
        form.SetModalResult(Form::mrCancel);
        return;
    }
    step(form);
    // Whatever the step's clicks posted is delivered before the form's visibility is checked.
    QCoreApplication::sendPostedEvents();
    // A lost session leaves every modal loop with its form still up, as a real modal loop does.
    if (form.isVisible() && !sessionLost())
        fail_(QStringLiteral("modal form %1 left open by its test step").arg(form.objectName()));
}

void press(QAbstractButton* button) {
    button->click();
    QCoreApplication::sendPostedEvents();
}

}  // namespace ui
