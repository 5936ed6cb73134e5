#include "banking/cbCob001.h"

#include "banking/Cnab240Remessa.h"
#include "banking/Cobranca.h"
#include "banking/RegistroFixo.h"
#include "banking/Titulo.h"

// Layout: Banco do Brasil, "Cobrança - CNAB 240" (FEBRABAN 240, file version 030, batch version 020), the
// remittance only.
namespace banking {

using remessa::Campo;
using remessa::Figura;

namespace {

const cnab240::Especie Especies001Cnab240[] = {
    {edCheque, "01"}, {edDuplicataMercantil, "02"}, {edDuplicataMercantialIndicacao, "03"},
    {edDuplicataServico, "04"}, {edDuplicataServicoIndicacao, "05"}, {edDuplicataRural, "06"},
    {edLetraCambio, "07"}, {edNotaCreditoComercial, "08"}, {edNotaCreditoExportacao, "09"},
    {edNotaCreditoIndustrial, "10"}, {edNotaCreditoRural, "11"}, {edNotaPromissoria, "12"},
    {edNotaPromissoriaRural, "13"}, {edTriplicataMercantil, "14"}, {edTriplicataServico, "15"},
    {edNotaSeguro, "16"}, {edRecibo, "17"}, {edFatura, "18"}, {edNotaDebito, "19"},
    {edMensalidadeEscolar, "21"}, {edParcelaConsorcio, "22"},
};

// Banco do Brasil's places in the shared writer: the assignor code (the agreement) as 9(20), no account check
// digit, the "CSP" literal and no test-file literal, the nosso número 9(11) padded with zeros, collection
// "111", the seu número 9(15).
const cnab240::LeiauteRemessa& leiaute001() {
    static const cnab240::LeiauteRemessa leiaute{
        QStringLiteral("001"),
        QStringLiteral("BANCO DO BRASIL"),
        [](const TcbTitulo& p) {
            return std::vector<Campo>{{33, 52, Figura::Numero, p.Cedente.CodigoCedente, QStringLiteral("código do cedente")}};
        },
        [](const TcbTitulo& p) {
            return std::vector<Campo>{{34, 53, Figura::Numero, p.Cedente.CodigoCedente, QStringLiteral("código do cedente")}};
        },
        [](const TcbTitulo&) { return QStringLiteral(" "); },
        [](const TcbCobranca&) {
            return std::vector<Campo>{
                {172, 222, Figura::X, QString()},
                {223, 225, Figura::Fixo, QStringLiteral("CSP")},
                {226, 228, Figura::Fixo, QStringLiteral("0  ")},
                {229, 240, Figura::X, QString()},
            };
        },
        [](const TcbCobranca&) { return QStringLiteral("0       "); },
        // The nosso número as the barcode and the return carry it, 9(11), then zeros to the end of the field.
        [](const TcbTitulo& t) {
            return std::vector<Campo>{
                {38, 48, Figura::Numero, t.NossoNumero, QStringLiteral("nosso número")},
                {49, 57, Figura::Fixo, QStringLiteral("000000000")},
            };
        },
        QStringLiteral("111"),
        [](const TcbTitulo& t) {
            return std::vector<Campo>{{63, 77, Figura::Numero, t.SeuNumero, QStringLiteral("seu número")}};
        },
        QStringLiteral(" "),
        QStringLiteral("0"),
        false,
        Especies001Cnab240,
    };
    return leiaute;
}

}  // namespace

bool TcbBanco001::GerarRemessaCNAB240(TcbCobranca& c, QStringList& linhas) {
    return cnab240::GerarRemessa(leiaute001(), GetNomeBanco(), c, linhas);
}

}  // namespace banking
