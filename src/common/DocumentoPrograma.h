#pragma once

#include <QString>

namespace common {

class Sessao;

// The report a menu entry asks for, after the provider's layout of the PPRA and the PCMSO: with the
// word-processor layout ("2") the PPRA and the PCMSO are the documents made from templates ("GeraDocPPRA",
// "GeraDocPCMSO"); any other report, and the standard layout, stay as asked.
QString RelatorioDoModelo(Sessao& sessao, const QString& relatorio);

}  // namespace common
