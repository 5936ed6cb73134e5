#pragma once

#include "planning/UConfirm.h"

class TFrmPrinc;

namespace shell {

// The security confirmation before a protected planning operation (operation numbers in UConfirm): shows
// the dialog modally, leaves its outcome in TFrmPrinc::ResultadoSeguranca (0 confirmed, 1 refused or
// cancelled) and returns what the caller reads right after it; unless a user holding the operation's right
// confirmed, it ends the caller's operation with the silent abort. `dados` carries the caller's rows (the
// company form's administrative row); the current company and workplace default to the main window's.
planning::ResultadoConfirm ConfirmaSeguranca(TFrmPrinc& frm, int operacao, planning::ConfirmDados dados = {});

}  // namespace shell
