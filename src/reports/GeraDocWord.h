#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "platform/docs/Docx.h"
#include "platform/os/ShellOpen.h"

namespace common {
class Sessao;
struct OpcoesRelatorio;
}  // namespace common

namespace reports {

struct ContextoDocumento;

// One placeholder of a template with its value; a value not found (no engineer period, no coordinating
// doctor) leaves the placeholder as the template has it.
struct CampoDocumento {
    QString nome;
    std::optional<QString> valor;
    docs::Replace tipo = docs::Replace::All;
};

// The placeholders the document of the context's mode fills, in the order they are replaced: the
// workplace's or the company's, then the common ones; the PCMSO has no engineer nor technician.
std::vector<CampoDocumento> CamposDocumentoWord(common::Sessao& sessao, const ContextoDocumento& contexto, bool pcmso);

// Replaces the placeholder by the value, every occurrence (All) or the body's first (Once); returns how many.
int SubstituiCampo(docs::Docx& documento, const QString& campo, const QString& valor,
                   docs::Replace tipo = docs::Replace::All);

// The PPRA (PCMSO) of the company, or of the open workplace, as a word-processor document: the folder
// (asked for and made when missing), the template (the provider's in that folder, else the program's), the
// confirmation, then the document filled, saved under a free name in the company's subfolder and handed to
// the desktop's program for it (`abre`; none: the file is named to the user).
void GeraDocPPRA(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes,
                 const os::UrlOpener& abre = os::desktopOpener());
void GeraDocPCMSO(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes,
                  const os::UrlOpener& abre = os::desktopOpener());

}  // namespace reports
