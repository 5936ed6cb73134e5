#pragma once

#include <QStringList>

#include <memory>

#include "platform/ui/ModalDriver.h"

// Whole-program tests drive the modal forms from a file named by VESK_SCRIPTED_FORMS, one line per modal
// form, taken in order among the lines of that form's name:
//     FrmPedSenha EditUsuario=SUPER EditSenha=ABC123 press=BtnOk
// The first word is the expected form name; each name=value fills the line edit of that object name; press=
// clicks that button. A form that is not expected, or that stays open after its line, is cancelled and noted
// in VESK_BOX_LOG as "Form|name|...". Without the variable, forms run for real, unless the message boxes are
// scripted (VESK_SCRIPTED_ANSWERS): then every form is cancelled.
class ScriptedForms : public ui::ModalDriver {
public:
    static std::unique_ptr<ScriptedForms> fromEnvironment();
    explicit ScriptedForms(QStringList lines) : lines_(std::move(lines)) {}
    void drive(ui::Form& form) override;

private:
    QStringList lines_;
};
