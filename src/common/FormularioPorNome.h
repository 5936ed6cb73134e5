#pragma once

#include <QString>

#include <memory>

namespace ui {
class Form;
}

namespace common {

class Sessao;

// A form of another subsystem, by its registered name, created and not shown. A name nothing registered is a
// programming error (NaoRegistrado) and aborts, so the caller's handler ends there and its way out undoes
// what it began.
std::unique_ptr<ui::Form> CriaFormulario(Sessao& sessao, const QString& nome);

}  // namespace common
