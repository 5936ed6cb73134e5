#pragma once

#include <QString>

#include <array>

#include "banking/boleto/BarrasImpressas.h"
#include "platform/report/Report.h"

namespace os {
class Clock;
}

namespace banking {

// The A4 slip: the same slip three times down one page, the payer's receipt ("Recibo do Sacado"), the
// cashier's copy ("Ficha de Caixa") and the compensation copy with the typeable line and the barcode. Laid
// out at the printed form's design pixels (1/96 inch, so the band's 718 px are 190 mm) from 38 px left and
// 11 px down the sheet; font heights are pixels too (11 px prints at 8.25 pt). Controls keep their names:
// the first copy's bare (`txtNomeCedente`), the others' with the copy's number (`txtNomeCedente2`, ...3).
// Filled by PrepararBoleto (BoletoTitulo.h).
class TBoleto : public report::Report {
public:
    explicit TBoleto(const os::Clock& clock);

    // The boxes one copy fills; every one a label of fixed size (texts longer than the box are cut).
    struct Via {
        report::Label* txtNomeBanco = nullptr;
        report::Label* txtCodigoBanco = nullptr;
        report::Label* txtLocalPagamento = nullptr;
        report::Label* txtDataVencimento = nullptr;
        report::Label* txtNomeCedente = nullptr;
        report::Label* txtAgenciaCodigoCedente = nullptr;
        report::Label* txtDataDocumento = nullptr;
        report::Label* txtNumeroDocumento = nullptr;
        report::Label* txtEspecieDocumento = nullptr;
        report::Label* txtAceite = nullptr;
        report::Label* txtDataProcessamento = nullptr;
        report::Label* txtNossoNumero = nullptr;
        report::Label* txtUsoBanco = nullptr;
        report::Label* txtCarteira = nullptr;
        report::Label* txtEspecieMoeda = nullptr;
        report::Label* txtQuantidadeMoeda = nullptr;
        report::Label* txtValorMoeda = nullptr;
        report::Label* txtValorDocumento = nullptr;
        report::Memo* txtInstrucoes = nullptr;
        report::Label* txtValorDescontoAbatimento = nullptr;
        report::Label* txtValorDescontoAbatimentoB = nullptr;
        report::Label* txtValorMoraMulta = nullptr;
        report::Label* txtValorMoraMultaB = nullptr;
        report::Label* txtValorCobrado = nullptr;
        report::Label* txtSacadoNome = nullptr;
        report::Label* txtSacadoCPFCGC = nullptr;
        report::Label* txtSacadoRuaNumeroComplemento = nullptr;
        report::Label* txtSacadoCEPBairroCidadeEstado = nullptr;
        report::Label* txtCodigoBaixa = nullptr;
    };

    report::Band* DetailBand1 = nullptr;
    std::array<Via, 3> Vias;
    report::Label* txtLinhaDigitavel3 = nullptr;
    BarrasImpressas* imgCodigoBarras3 = nullptr;  // its Barras: the pattern of the título's code
};

// Design pixels (1/96 inch) in millimetres.
constexpr double PixelsEmMm(double pixels) { return pixels * 25.4 / 96.0; }

}  // namespace banking
