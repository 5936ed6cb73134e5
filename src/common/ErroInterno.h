#pragma once

#include <QString>

namespace common {

class Sessao;

// A programming error met while the program runs (a name asked for that nothing registered, a step a form was opened
// without): written to the error log with what it was, and the user told in a box that nothing was changed. The caller
// then ends its operation with nothing changed.
void ErroInterno(Sessao& sessao, const QString& oQue);
// The same for a form or report asked for by a name no subsystem registered.
void NaoRegistrado(Sessao& sessao, const QString& nome);

}  // namespace common
