/*
 * Runs each print of a stored receivable or invoice through common::ExecutaRelatorio as a preview,
 * handing over a factory for the report form. The invoice and the two receipts build their form
 * inside the factory. The slip builds its form first, so that its payer's address can be checked
 * before any preview opens.
 */
#include "finance/ImpressoesTitulo.h"

#include <memory>

#include "common/ExecutaRelatorio.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/UPBoleto.h"
#include "finance/UPNF.h"
#include "finance/UPRecibo.h"
#include "finance/regras/EnderecoPagador.h"

namespace finance {

void ImprimeNotaFiscal(common::Sessao& sessao, report::Printing* impressao, int codNFInt) {
    // Captured by reference; the lambda is handed straight to ExecutaRelatorio while sessao and
    // codNFInt are still in scope.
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
    // Refused before the preview opens, on the row the slip prints.
    auto boleto = std::make_unique<TFrmPBoleto>(sessao, bancoCodigo, codDoctoInt);
    // Non-empty means the payer's address lacks something, and that text is named in the refusal.
    const QString semEndereco = boleto->SemEndereco();
    if (!semEndereco.isEmpty())
        sessao.Msg().MsgAbortaUsuario(MensagemSemEndereco({semEndereco}, common::u("O boleto não foi emitido.")));
    // The factory hands over the slip already built and checked, instead of building a new one.
    common::ExecutaRelatorio(sessao, impressao, common::Destino::Visualizar,
                             [&]() -> std::unique_ptr<common::FormRelatorio> { return std::move(boleto); });
}

}  // namespace finance
