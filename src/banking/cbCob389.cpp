/*
 * Builds the Banco Mercantil do Brasil (389) slip fields, a CNAB 400 remittance made only of new
 * registrations, and the reading of its CNAB 400 return. Helpers pad the agency and nosso número
 * to 4 and 10 digits, and those strings are shared by the check digit, barcode free field, slip
 * and remittance. The remittance writes a header from the first título, one detail per título and
 * a bare trailer holding only its sequence number. Amounts other than the document value are left
 * empty. The return checks the header against this bank and copies each detail's columns onto a
 * título through a callback.
 */
#include "banking/cbCob389.h"

#include "banking/BancosComum.h"
#include "banking/CamposRetorno.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/Erro.h"
#include "banking/Formatacao.h"
#include "banking/RegistroFixo.h"
#include "banking/Titulo.h"

// Layout: Banco Mercantil do Brasil, CNAB 400 remittance and return.
namespace banking {

using namespace remessa;

namespace {

// Bank code that each remittance título must carry, and that the return's header and details are
// checked against.
const QString Codigo389 = QStringLiteral("389");

namespace campo389 {
// Start and end columns of the return's fields. The header's file number sits at 390-394, where
// the remittance header writes its own.
constexpr CampoLido NomeCedente{u"nome da empresa", 47, 76};
constexpr CampoLido DataArquivo{u"data da gravação", 95, 100};
constexpr CampoLido NumeroArquivo{u"número do arquivo", 390, 394};
constexpr CampoLido TipoInscricao{u"tipo de inscrição da empresa", 2, 3};
constexpr CampoLido Inscricao{u"número de inscrição", 4, 17};
constexpr CampoLido Agencia{u"agência", 18, 21};
constexpr CampoLido Conta{u"conta", 24, 30};
constexpr CampoLido CodigoCedente{u"código do cedente", 29, 37};
constexpr CampoLido SeuNumero{u"uso da empresa", 38, 62};
// Ten columns, the width nossoNumero10_389 gives in the remittance; the check digit the remittance
// writes at 77 is not read back.
constexpr CampoLido NossoNumero{u"nosso número", 67, 76};
constexpr CampoLido DataOcorrencia{u"data da ocorrência", 111, 116};
constexpr CampoLido ValorTitulo{u"valor do título", 153, 165};
constexpr CampoLido Tarifa{u"despesas de cobrança", 176, 188};
constexpr CampoLido IOF{u"valor do IOF", 215, 227};
constexpr CampoLido Abatimento{u"valor do abatimento", 228, 240};
constexpr CampoLido Desconto{u"valor do desconto", 241, 253};
constexpr CampoLido Juros{u"valor dos juros", 267, 279};
constexpr CampoLido OutrosCreditos{u"outros créditos", 280, 292};
constexpr CampoLido DataCredito{u"data do crédito", 296, 301};
}  // namespace campo389

// Pads a value to a fixed number of digits through NumeroDoTitulo, passing the título and field
// name along.
QString N389(const TcbTitulo& t, const QString& valor, int largura, const QString& nome) {
    return NumeroDoTitulo(valor, largura, nome, t);
}

QString agencia4_389(const TcbTitulo& t) { return N389(t, t.Cedente.ContaBancaria.CodigoAgencia, 4, QStringLiteral("agência")); }
// Ten digits, used in the check digit, the barcode, the slip and columns 67-76 of the detail.
QString nossoNumero10_389(const TcbTitulo& t) { return N389(t, t.NossoNumero, 10, QStringLiteral("nosso número")); }

}  // namespace

QStringList TcbBanco389::Operacoes() const { return bancos::TodasAsOperacoes(); }

QString TcbBanco389::GetNomeBanco() { return QStringLiteral("Banco Mercantil Brasil"); }

// Modulo11 runs over agency then nosso número, 4 + 10 = 14 digits, with 9 and false passed as they
// stand. The detail writes the resulting digit at column 77.
QString TcbBanco389::CalcularDigitoNossoNumero(const TcbTitulo& t) { return Modulo11(agencia4_389(t) + nossoNumero10_389(t), 9, false); }

QString TcbBanco389::GetCampoLivreCodigoBarra(const TcbTitulo& t) {
    // Agency (4), nosso número (10), its digit, cedente code (9) and a final literal "2": 25
    // characters when the digit is one character.
    return agencia4_389(t) + nossoNumero10_389(t) + t.CalcularDigitoNossoNumero() +
           N389(t, t.Cedente.CodigoCedente, 9, QStringLiteral("código do cedente")) + QStringLiteral("2");
}

void TcbBanco389::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                                 QString& especieDocumento) {
    // Agency and nine-digit cedente code, separated by " / ", e.g. "0123 / 000045678".
    agenciaCodigoCedente = agencia4_389(t) + QStringLiteral(" / ") + N389(t, t.Cedente.CodigoCedente, 9, QStringLiteral("código do cedente"));
    // The digit is appended directly after the ten digits, giving eleven characters on the slip.
    nossoNumero = nossoNumero10_389(t) + t.CalcularDigitoNossoNumero();
    // The carteira goes out at three characters filled with spaces, not zeros.
    carteira = FormatarCampo(t.Carteira, 3, true, u' ');
    // No species text is shown on this bank's slip.
    especieDocumento.clear();
}

// One layout whatever the collection asks for: every título goes out as a new registration of species "03".
bool TcbBanco389::GerarRemessa(TcbCobranca& c, QStringList& linhas) {
    // Emptied first, so the lines hold only this call's records. LayoutArquivo is never consulted.
    linhas.clear();
    const QString nomeBanco = GetNomeBanco();
    // The header's agency, inscription and company name come from the first título alone.
    const TcbTitulo& primeiro = c.Titulos.GetItem(0);
    // Header columns 80-94 carry the fixed text BANCANTIL rather than GetNomeBanco. The file
    // number keeps its last five digits, so 123456 is written as 23456. Sequence 000001 leaves 2
    // for the first detail.
    linhas.append(MontarRegistro(400, {
        {1, 11, Figura::Fixo, QStringLiteral("01REMESSA01")},
        {12, 26, Figura::X, QStringLiteral("COBRANCA")},
        {27, 30, Figura::Fixo, agencia4_389(primeiro)},
        {31, 45, Figura::N, primeiro.Cedente.NumeroCPFCGC},
        {46, 46, Figura::X, QString()},
        {47, 76, Figura::X, primeiro.Cedente.Nome},
        {77, 79, Figura::N, primeiro.Cedente.ContaBancaria.Banco.Codigo()},
        {80, 94, Figura::X, QStringLiteral("BANCANTIL")},
        {95, 100, Figura::Fixo, Ddmmyy(c.DataArquivo.date())},
        {101, 381, Figura::X, QString()},
        {382, 386, Figura::Fixo, QStringLiteral("01600")},
        {387, 389, Figura::X, QString()},
        {390, 394, Figura::X, QString::number(c.NumeroArquivo).right(5)},
        {395, 400, Figura::Fixo, QStringLiteral("000001")},
    }, &primeiro));
    // Details follow collection order, with sequence i + 2 at 395-400.
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TcbTitulo& t = c.Titulos.GetItem(i);
        bancos::ExigirBanco(t, Codigo389, nomeBanco);
        // The detail carries the fixed command "01": anything else would reach the bank as a new registration.
        if (t.TipoOcorrencia != toRemessaRegistrar)
            bancos::OcorrenciaInvalida(t);
        bancos::ExigirVencimento(t);
        const auto& s = t.Sacado;
        const auto& e = s.Endereco;
        const auto& conta = t.Cedente.ContaBancaria;
        // Species 03, aceite N and command 01 are fixed. The juros, discount, IOF and abatimento
        // columns are left empty, so those values of the título are not sent. The cedente code and
        // its digit are trimmed and joined before padding: "45678" and "9" give 456789 in nine
        // digits.
        linhas.append(MontarRegistro(400, {
            {1, 1, Figura::Fixo, QStringLiteral("1")},
            {2, 3, Figura::Fixo, bancos::TipoInscricao2(t.Cedente.TipoInscricao)},
            {4, 17, Figura::N, t.Cedente.NumeroCPFCGC},
            {18, 21, Figura::Fixo, agencia4_389(t)},
            {22, 28, Figura::Numero, conta.NumeroConta, QStringLiteral("conta")},
            {29, 37, Figura::Numero, t.Cedente.CodigoCedente.trimmed() + t.Cedente.DigitoCodigoCedente.trimmed(),
             QStringLiteral("código do cedente")},
            {38, 62, Figura::X, t.SeuNumero},
            {63, 66, Figura::N, conta.NumeroConta},  // the account's last four digits, as the bank asks
            {67, 76, Figura::Fixo, nossoNumero10_389(t)},
            {77, 77, Figura::Fixo, CalcularDigitoNossoNumero(t)},
            {78, 82, Figura::X, QString()},
            {83, 97, Figura::N, t.Cedente.NumeroCPFCGC},
            {98, 107, Figura::N, QString()},
            {108, 108, Figura::Fixo, QStringLiteral("1")},
            {109, 110, Figura::Fixo, QStringLiteral("01")},
            {111, 120, Figura::X, t.SeuNumero},
            {121, 126, Figura::Fixo, Ddmmyy(t.DataVencimento)},
            {127, 139, Figura::Numero, Centavos(t.ValorDocumento, QStringLiteral("ValorDocumento")), QStringLiteral("valor do título")},
            {140, 142, Figura::N, conta.Banco.Codigo()},
            {143, 147, Figura::N, QString()},
            {148, 149, Figura::Fixo, QStringLiteral("03")},
            {150, 150, Figura::Fixo, QStringLiteral("N")},
            {151, 156, Figura::Fixo, Ddmmyy(t.DataDocumento)},
            {157, 160, Figura::Fixo, QStringLiteral("0000")},
            {161, 173, Figura::N, QString()},
            {174, 179, Figura::N, QString()},
            {180, 192, Figura::N, QString()},
            {193, 205, Figura::N, QString()},
            {206, 218, Figura::N, QString()},
            {219, 220, Figura::Fixo, bancos::TipoInscricao2(s.TipoInscricao)},
            {221, 234, Figura::N, s.NumeroCPFCGC},
            {235, 274, Figura::X, s.Nome},
            {275, 314, Figura::X, bancos::EnderecoSacado(t)},
            {315, 326, Figura::X, e.Bairro},
            {327, 334, Figura::EsquerdaZeros, e.CEP},
            {335, 349, Figura::X, e.Cidade},
            {350, 351, Figura::DireitaBrancos, e.Estado},
            {352, 393, Figura::X, QString()},
            {394, 394, Figura::Fixo, QStringLiteral("1")},
            {395, 400, Figura::N, QString::number(i + 2)},
        }, &t));
    }
    // The trailer is only record type 9 and the sequence count + 2; no count or total of the
    // títulos is sent.
    linhas.append(MontarRegistro(400, {
        {1, 1, Figura::Fixo, QStringLiteral("9")},
        {2, 394, Figura::X, QString()},
        {395, 400, Figura::N, QString::number(c.Titulos.Count() + 2)},
    }));
    // There is no false path.
    return true;
}

bool TcbBanco389::LerRetorno(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    // No 400-character check and no layout assignment happen here; the header is matched to code
    // and name straight after ComecarRetorno.
    bancos::ComecarRetorno(c, linhas);
    const QString& cabecalho = linhas.first();
    bancos::ConferirCabecalho(c, cabecalho, Codigo389, GetNomeBanco(), false);

    const QString nomeCedente =
        bancos::LerCabecalho(c, cabecalho, erros, campo389::NomeCedente, campo389::DataArquivo, campo389::NumeroArquivo);

    // One call per detail. Seu número is read whole at 38-62, and the collection charges are read
    // into ValorDespesaCobranca.
    bancos::LerDetalhes(c, linhas, erros, Codigo389, nomeCedente, [&](const LeitorRegistro& d, TcbTitulo& t) {
        t.Cedente.TipoInscricao = bancos::TipoInscricaoLido2(d.Texto(campo389::TipoInscricao));
        t.Cedente.NumeroCPFCGC = d.Texto(campo389::Inscricao);
        t.Cedente.ContaBancaria.CodigoAgencia = d.Texto(campo389::Agencia);
        t.Cedente.ContaBancaria.NumeroConta = d.Texto(campo389::Conta);
        t.Cedente.CodigoCedente = d.Texto(campo389::CodigoCedente);
        t.SeuNumero = d.Texto(campo389::SeuNumero);
        t.NossoNumero = d.Texto(campo389::NossoNumero);
        t.DataOcorrencia = d.Data(campo389::DataOcorrencia);
        t.ValorDocumento = d.Valor(campo389::ValorTitulo);
        t.ValorDespesaCobranca = d.Valor(campo389::Tarifa);
        t.ValorIOF = d.Valor(campo389::IOF);
        t.ValorAbatimento = d.Valor(campo389::Abatimento);
        t.ValorDesconto = d.Valor(campo389::Desconto);
        t.ValorMoraJuros = d.Valor(campo389::Juros);
        t.ValorOutrosCreditos = d.ValorAparado(campo389::OutrosCreditos);
        t.DataCredito = d.Data(campo389::DataCredito);
    });
    // Returns true once LerDetalhes has finished.
    return true;
}

}  // namespace banking
