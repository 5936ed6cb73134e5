#pragma once

#include <QString>

#include "platform/ui/MaskEdit.h"
#include "platform/ui/ModalDriver.h"
#include "shell/UPedSen.h"
#include "shell/UPrimeiroUsuario.h"

// The steps a user takes at the main window's start, scripted for the next modal of each name: the first
// supervisor of a fresh folder, then the login.
namespace primeiro_acesso {

inline void primeiroUsuario(ui::ScriptedModal& modal, const QString& usuario, const QString& senha, const QString& fantasia) {
    modal.expect("FrmPrimeiroUsuario", [=](ui::Form& form) {
        auto& f = static_cast<TFrmPrimeiroUsuario&>(form);
        f.EditUsuario->setText(usuario);
        f.EditSenha->setText(senha);
        f.EditConfirma->setText(senha);
        f.EditFantasia->setText(fantasia);
        ui::press(f.BtnOk);
    });
}

inline void login(ui::ScriptedModal& modal, const QString& usuario, const QString& senha, const QString& data) {
    modal.expect("FrmPedSenha", [=](ui::Form& form) {
        auto& f = static_cast<TFrmPedSenha&>(form);
        f.EditUsuario->setText(usuario);
        f.EditSenha->setText(senha);
        f.MaskEdData->setText(data);
        ui::press(f.BtnOk);
    });
}

}  // namespace primeiro_acesso
