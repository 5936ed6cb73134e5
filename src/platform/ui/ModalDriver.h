#pragma once

#include <QString>

#include <deque>
#include <functional>

class QAbstractButton;

namespace ui {

class Form;

// Takes a modal form instead of exec(): the form is shown (FormShow has run), the driver fills its
// controls and presses its buttons, and ShowModal returns the form's modal result afterwards.
class ModalDriver {
public:
    virtual ~ModalDriver() = default;
    virtual void drive(Form& form) = 0;
};

// Test driver: each modal form must match the next expected form name and is handed to its step.
// A form nobody expected, a step that leaves its form open, or steps left over at destruction are
// reported through `fail`.
class ScriptedModal : public ModalDriver {
public:
    using Failure = std::function<void(const QString&)>;
    using Step = std::function<void(Form&)>;
    explicit ScriptedModal(Failure fail);
    ~ScriptedModal() override;
    ScriptedModal(const ScriptedModal&) = delete;
    ScriptedModal& operator=(const ScriptedModal&) = delete;

    ScriptedModal& expect(const QString& formName, Step step);
    void drive(Form& form) override;
    qsizetype pending() const { return static_cast<qsizetype>(steps_.size()); }

private:
    Failure fail_;
    std::deque<std::pair<QString, Step>> steps_;
};

// Clicks a button the way a user does and lets the form react (a modal result closes it).
void press(QAbstractButton* button);

}  // namespace ui
