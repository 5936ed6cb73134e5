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

// One placeholder of a template with its value; a value not found (no engineer period) leaves its place
// blank. A company without a coordinating doctor has a line to write on in place of the doctor's name and CRM,
// so the term of responsibility reads whole.
struct CampoDocumento {
    QString nome;
    std::optional<QString> valor;
};

// The placeholders the document of the context's mode fills, in the order they are replaced: the
// workplace's or the company's, then the common ones; the PCMSO has no engineer nor technician.
std::vector<CampoDocumento> CamposDocumentoWord(common::Sessao& sessao, const ContextoDocumento& contexto, bool pcmso);

// Replaces every occurrence of the placeholder by the value (table cells, text boxes, headers and footers
// included: a provider may write a number or date in several places); returns how many.
int SubstituiCampo(docs::Docx& documento, const QString& campo, const QString& valor);

// The PPRA (PCMSO) of the company, or of the open workplace, as a word-processor document: the folder
// (asked for and made when missing), the template (the provider's in that folder, else the program's), the
// confirmation, then the document filled, saved under a free name in the company's subfolder and handed to
// the desktop's program for it (`abre`; none: the file is named to the user).
void GeraDocPPRA(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes,
                 const os::UrlOpener& abre = os::desktopOpener());
void GeraDocPCMSO(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes,
                  const os::UrlOpener& abre = os::desktopOpener());

}  // namespace reports
