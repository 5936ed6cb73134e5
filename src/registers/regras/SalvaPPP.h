#pragma once

#include <QString>

namespace common {
class Sessao;
}
namespace report {
class Pages;
}

namespace registers {

// Saves an employee's prepared PPP as `arquivo` (ArquivoPPP's name): the documents folder's "PPP(s)" is made
// when the user agrees (No ends silently), the company's folder without asking, each creation told; a folder
// that cannot be made ends with its error; the PDF replaces an earlier one atomically; then the success message.
void SalvaPPP(common::Sessao& sessao, const report::Pages& paginas, const QString& arquivo);

}  // namespace registers
