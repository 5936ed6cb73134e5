#include "finance/ImpressoesTitulo.h"

#include <memory>

#include "common/ExecutaRelatorio.h"
#include "finance/UPBoleto.h"
#include "finance/UPNF.h"
#include "finance/UPRecibo.h"

namespace finance {

void ImprimeNotaFiscal(common::Sessao& sessao, report::Printing* impressao, int codNFInt) {
    common::ExecutaRelatorio(sessao, impressao, common::Destino::Visualizar, [&]() -> std::unique_ptr<common::FormRelatorio> {
        return std::make_unique<TQRListFrmNF>(sessao, codNFInt);
    });
}

void ImprimeReciboTitulo(common::Sessao& sessao, report::Printing* impressao, int codDoctoInt) {
    common::ExecutaRelatorio(sessao, impressao, common::Destino::Visualizar, [&]() -> std::unique_ptr<common::FormRelatorio> {
        return std::make_unique<TFrmPRecibo>(sessao, TFrmPRecibo::Origem::Titulo, codDoctoInt);
    });
}

void ImprimeReciboNota(common::Sessao& sessao, report::Printing* impressao, int codNFInt) {
    common::ExecutaRelatorio(sessao, impressao, common::Destino::Visualizar, [&]() -> std::unique_ptr<common::FormRelatorio> {
        return std::make_unique<TFrmPRecibo>(sessao, TFrmPRecibo::Origem::Nota, codNFInt);
    });
}

void ImprimeBoletos(common::Sessao& sessao, report::Printing* impressao, const QString& bancoCodigo, int codDoctoInt) {
    common::ExecutaRelatorio(sessao, impressao, common::Destino::Visualizar, [&]() -> std::unique_ptr<common::FormRelatorio> {
        return std::make_unique<TFrmPBoleto>(sessao, bancoCodigo, codDoctoInt);
    });
}

}  // namespace finance
