#include "finance/ImpressoesTitulo.h"

#include <memory>

#include "common/CadastroAcao.h"
#include "common/ExecutaRelatorio.h"
#include "finance/UPBoleto.h"
#include "finance/UPNF.h"

namespace finance {

void ImprimeNotaFiscal(common::Sessao& sessao, report::Printing* impressao, int codNFInt) {
    common::ExecutaRelatorio(sessao, impressao, common::Destino::Visualizar, [&]() -> std::unique_ptr<common::FormRelatorio> {
        return std::make_unique<TQRListFrmNF>(sessao, codNFInt);
    });
}

void ImprimeReciboTitulo(common::Sessao& sessao, report::Printing*, int) { common::EmConstrucao(sessao); }

void ImprimeReciboNota(common::Sessao& sessao, report::Printing*, int) { common::EmConstrucao(sessao); }

void ImprimeBoletos(common::Sessao& sessao, report::Printing* impressao, const QString& bancoCodigo, int codDoctoInt) {
    common::ExecutaRelatorio(sessao, impressao, common::Destino::Visualizar, [&]() -> std::unique_ptr<common::FormRelatorio> {
        return std::make_unique<TFrmPBoleto>(sessao, bancoCodigo, codDoctoInt);
    });
}

}  // namespace finance
