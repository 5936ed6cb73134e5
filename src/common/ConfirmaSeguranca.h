#pragma once

#include "common/UConfirm.h"

namespace common {

class Sessao;

// The security confirmation before a protected planning operation (operation numbers in UConfirm): shows
// the dialog modally, leaves its outcome in Sessao::ResultadoSeguranca (0 confirmed, 1 refused or
// cancelled) and returns what the caller reads right after it; unless a user holding the operation's right
// confirmed, it ends the caller's operation with the silent abort. `dados` carries the caller's rows (the
// company form's administrative row); the current company and workplace default to the main window's.
ResultadoConfirm ConfirmaSeguranca(Sessao& sessao, int operacao, ConfirmDados dados = {});

}  // namespace common
