#include "finance/ImpressoesTitulo.h"

#include "common/CadastroAcao.h"

namespace finance {

void ImprimeNotaFiscal(common::Sessao& sessao, report::Printing*, int) { common::EmConstrucao(sessao); }

void ImprimeReciboTitulo(common::Sessao& sessao, report::Printing*, int) { common::EmConstrucao(sessao); }

void ImprimeReciboNota(common::Sessao& sessao, report::Printing*, int) { common::EmConstrucao(sessao); }

void ImprimeBoletos(common::Sessao& sessao, report::Printing*, const QString&, int) { common::EmConstrucao(sessao); }

}  // namespace finance
