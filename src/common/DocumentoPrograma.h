#pragma once

#include <QString>

namespace common {

class Sessao;

// The report a menu entry asks for, after the provider's layout of the PPRA and the PCMSO: with the
// word-processor layout ("2") the PPRA and the PCMSO are the documents made from templates ("GeraDocPPRA",
// "GeraDocPCMSO"); any other report, and the standard layout ("0" or empty), stay as asked. Any other
// layout aborts with the message the customised one gets.
QString RelatorioDoModelo(Sessao& sessao, const QString& relatorio);

}  // namespace common
