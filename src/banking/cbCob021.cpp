/*
 * Builds bank 021's nosso número check digit, the barcode free field with its two key digits, the
 * slip fields, the CNAB 400 remittance and the reading of the CNAB 400 return. The small helpers
 * in the unnamed namespace route every número through NumeroDoTitulo with a fixed width and a
 * field name. Those numbers feed the digit routines, the slip, and each detail written by
 * GerarRemessa. LerRetorno uses the campo021 column ranges to copy each detail of the return onto
 * a título. Codigo021 ties the three paths together: it is the bank the remittance requires, part
 * of the barcode key, and the code the return's header is checked against.
 */
#include "banking/cbCob021.h"

#include "banking/BancosComum.h"
#include "banking/CamposRetorno.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/Erro.h"
#include "banking/RegistroFixo.h"
#include "banking/Titulo.h"

// The bank's CNAB 400 remittance and return.
namespace banking {

using namespace remessa;

namespace {

// The same code is checked against each título's bank, placed in the barcode key and checked
// against the return's header, so the three cannot drift apart.
const QString Codigo021 = QStringLiteral("021");

// With F at weight 2 two consecutive values of F never both leave remainder 1, so one retry is the most the
// key ever needs; the bound only keeps a wrong input from looping.
constexpr int TentativasDoPrimeiroDigito = 10;

namespace campo021 {
// Each entry pairs a label with the first and last column of a field in the return record; the
// ranges mirror the remittance's columns where both carry the same data.
constexpr CampoLido NomeCedente{u"nome da empresa", 47, 76};
constexpr CampoLido DataArquivo{u"data da gravação", 95, 100};
constexpr CampoLido NumeroArquivo{u"número do arquivo", 101, 107};
constexpr CampoLido TipoInscricao{u"tipo de inscrição da empresa", 2, 3};
constexpr CampoLido Inscricao{u"número de inscrição", 4, 17};
constexpr CampoLido Conta{u"conta corrente", 18, 28};
constexpr CampoLido SeuNumero{u"uso da empresa", 38, 62};
// Eight columns, the same width nossoNumero8_021 writes, so the check digit at 71-72 is never read
// back.
constexpr CampoLido NossoNumero{u"nosso número", 63, 70};
constexpr CampoLido DataOcorrencia{u"data da ocorrência", 111, 116};
constexpr CampoLido ValorTitulo{u"valor do título", 153, 165};
constexpr CampoLido Tarifa{u"despesas de cobrança", 176, 188};
constexpr CampoLido OutrasDespesas{u"outras despesas", 189, 201};
constexpr CampoLido IOF{u"valor do IOF", 215, 227};
constexpr CampoLido Abatimento{u"valor do abatimento", 228, 240};
constexpr CampoLido Desconto{u"valor do desconto", 241, 253};
constexpr CampoLido Juros{u"juros de mora", 267, 279};
constexpr CampoLido OutrosCreditos{u"outros créditos", 280, 292};
}  // namespace campo021

// Only reorders the arguments so every call site passes the título alongside the value, the width
// and the field's name.
QString N021(const TcbTitulo& t, const QString& valor, int largura, const QString& nome) {
    return NumeroDoTitulo(valor, largura, nome, t);
}

// The widths here are shared by the slip, the barcode and the remittance: nosso número 8, carteira
// 1, and the account at whatever width the caller asks for.
QString nossoNumero8_021(const TcbTitulo& t) { return N021(t, t.NossoNumero, 8, QStringLiteral("nosso número")); }
QString conta(const TcbTitulo& t, int n) { return N021(t, t.Cedente.ContaBancaria.NumeroConta, n, QStringLiteral("conta")); }
QString carteira1(const TcbTitulo& t) { return N021(t, t.Carteira, 1, QStringLiteral("carteira")); }

}  // namespace

QStringList TcbBanco021::Operacoes() const { return bancos::TodasAsOperacoes(); }

QString TcbBanco021::GetNomeBanco() { return QStringLiteral("BANESTES"); }

// D1 (Modulo 11, weights 2-9) only feeds D2 (Modulo 11 of the number and D1, weights 2-10); D2 is the digit.
QString TcbBanco021::CalcularDigitoNossoNumero(const TcbTitulo& t) {
    const QString numero = nossoNumero8_021(t);
    return Modulo11(numero + Modulo11(numero, 9), 10);
}

// The first digit starts as the Modulo10 of the key; the key plus that digit then goes through
// Modulo11 (weights up to 7, flag true), whose result is taken as a remainder.
QString TcbBanco021::DigitosDaChave(const QString& chave) {
    int primeiro = Modulo10(chave).toInt();
    for (int tentativa = 0; tentativa < TentativasDoPrimeiroDigito; ++tentativa) {
        const int resto = Modulo11(chave + QString::number(primeiro), 7, true).toInt();
        // A remainder of 1 cannot give a valid second digit, so the loop moves on; otherwise the
        // second digit is 11 minus the remainder, and 0 when the remainder is 0. For example,
        // remainder 4 gives 7, and remainder 0 gives 0.
        if (resto != 1)
            return QString::number(primeiro) + QString::number(resto == 0 ? 0 : 11 - resto);
        // Raising the first digit by one wraps 9 back to 0, so every retry is still a single
        // digit.
        primeiro = (primeiro + 1) % 10;
    }
    // Reached only when ten first digits in a row all leave remainder 1.
    throw Erro(QStringLiteral("Não foi possível calcular os dígitos da chave do código de barras %1").arg(chave));
}

// Nosso número 9(8), account 9(11), "2", "021", then the key's two check digits.
QString TcbBanco021::GetCampoLivreCodigoBarra(const TcbTitulo& t) {
    // The key is 8 + 11 + 1 + 3 = 23 digits; DigitosDaChave adds 2 more, making the 25-character
    // free field.
    const QString chave = nossoNumero8_021(t) + conta(t, 11) + QStringLiteral("2") + Codigo021;
    return chave + DigitosDaChave(chave);
}

void TcbBanco021::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero,
                                 QString& carteira, QString& especieDocumento) {
    // Agency in 4 digits, a slash, the assignor code in 11 digits, a dash, then the code's check
    // digit exactly as stored.
    agenciaCodigoCedente = N021(t, t.Cedente.ContaBancaria.CodigoAgencia, 4, QStringLiteral("agência")) +
                           QStringLiteral("/") + N021(t, t.Cedente.CodigoCedente, 11, QStringLiteral("código do cedente")) +
                           QStringLiteral("-") + t.Cedente.DigitoCodigoCedente;
    nossoNumero = nossoNumero8_021(t) + QStringLiteral("-") + t.CalcularDigitoNossoNumero();
    carteira = carteira1(t);
    // The slip shows no species for this bank.
    especieDocumento.clear();
}

// CNAB 400 whatever the collection's layout. Every detail registers a título: the bank's layout here has
// no other command, species or acceptance.
bool TcbBanco021::GerarRemessa(TcbCobranca& c, QStringList& linhas) {
    // Clearing first means a second call replaces the earlier file instead of appending to it.
    linhas.clear();
    const QString nomeBanco = GetNomeBanco();
    // The header's account, check digit and assignor name come from the first título only.
    const TcbTitulo& primeiro = c.Titulos.GetItem(0);
    linhas.append(MontarRegistro(400, {
        {1, 11, Figura::Fixo, QStringLiteral("01REMESSA01")},
        {12, 26, Figura::X, QStringLiteral("COBRANCA")},
        {27, 36, Figura::Fixo, conta(primeiro, 10)},
        {37, 37, Figura::X, primeiro.Cedente.ContaBancaria.DigitoConta},
        {38, 46, Figura::X, QString()},
        {47, 76, Figura::X, primeiro.Cedente.Nome},
        {77, 79, Figura::N, primeiro.Cedente.ContaBancaria.Banco.Codigo()},
        {80, 87, Figura::X, nomeBanco},
        {88, 94, Figura::X, QString()},
        {95, 100, Figura::Fixo, Ddmmyy(c.DataArquivo.date())},
        {101, 394, Figura::X, QString()},
        {395, 400, Figura::Fixo, QStringLiteral("000001")},
    }, &primeiro));
    // The header is sequence 1, so detail i is written as i + 2. With three títulos the details
    // are 2, 3 and 4, and the trailer is 5.
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TcbTitulo& t = c.Titulos.GetItem(i);
        // Each título is checked for bank and due date before its line is built, so a bad título
        // stops the file before it is complete.
        bancos::ExigirBanco(t, Codigo021, nomeBanco);
        // The detail carries the fixed command "01": anything else would reach the bank as a new registration.
        if (t.TipoOcorrencia != toRemessaRegistrar)
            bancos::OcorrenciaInvalida(t);
        bancos::ExigirVencimento(t);
        const auto& s = t.Sacado;
        linhas.append(MontarRegistro(400, {
            {1, 1, Figura::Fixo, QStringLiteral("1")},
            {2, 3, Figura::Fixo, bancos::TipoInscricao2(t.Cedente.TipoInscricao)},
            {4, 17, Figura::N, t.Cedente.NumeroCPFCGC},
            {18, 27, Figura::Fixo, conta(t, 10)},
            {28, 28, Figura::X, t.Cedente.ContaBancaria.DigitoConta},
            {29, 37, Figura::X, QString()},
            {38, 62, Figura::X, t.SeuNumero},
            {63, 70, Figura::Fixo, nossoNumero8_021(t)},
            {71, 72, Figura::N, t.CalcularDigitoNossoNumero()},
            {73, 88, Figura::X, QString()},
            {89, 92, Figura::N, QString()},
            {93, 107, Figura::X, QString()},
            {108, 108, Figura::Fixo, carteira1(t)},
            {109, 110, Figura::Fixo, QStringLiteral("01")},
            {111, 120, Figura::X, t.SeuNumero},
            {121, 126, Figura::Fixo, Ddmmyy(t.DataVencimento)},
            {127, 129, Figura::Fixo, QStringLiteral("000")},
            {130, 139, Figura::Numero, Centavos(t.ValorDocumento, QStringLiteral("ValorDocumento")), QStringLiteral("valor do título")},
            {140, 142, Figura::N, t.Cedente.ContaBancaria.Banco.Codigo()},
            {143, 147, Figura::N, QString()},
            {148, 149, Figura::Fixo, QStringLiteral("05")},
            {150, 150, Figura::Fixo, QStringLiteral("N")},
            {151, 156, Figura::Fixo, Ddmmyy(t.DataDocumento)},
            {157, 161, Figura::Fixo, QStringLiteral("00009")},
            {162, 173, Figura::N, QString()},
            {174, 179, Figura::X, QString()},
            {180, 218, Figura::N, QString()},
            {219, 220, Figura::Fixo, bancos::TipoInscricao2(s.TipoInscricao)},
            {221, 234, Figura::N, s.NumeroCPFCGC},
            {235, 274, Figura::X, s.Nome},
            {275, 314, Figura::X, bancos::EnderecoSacado(t)},
            {315, 326, Figura::X, s.Endereco.Bairro},
            {327, 334, Figura::EsquerdaZeros, s.Endereco.CEP},
            {335, 349, Figura::X, s.Endereco.Cidade},
            {350, 351, Figura::DireitaBrancos, s.Endereco.Estado},
            {352, 391, Figura::X, t.Instrucoes.join(QStringLiteral("  "))},
            {392, 394, Figura::Fixo, QStringLiteral("000")},
            {395, 400, Figura::N, QString::number(i + 2)},
        }, &t));
    }
    // The trailer's sequence, Count() + 2, follows straight after the last detail.
    linhas.append(MontarRegistro(400, {
        {1, 1, Figura::Fixo, QStringLiteral("9")},
        {2, 394, Figura::X, QString()},
        {395, 400, Figura::N, QString::number(c.Titulos.Count() + 2)},
    }));
    return true;
}

// The bank's return names no occurrence: the títulos come back as read, nothing marks one settled.
bool TcbBanco021::LerRetorno(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    // This call runs before linhas.first() is used, so the header is only read after the return
    // has been started.
    bancos::ComecarRetorno(c, linhas);
    const QString& cabecalho = linhas.first();
    bancos::ConferirCabecalho(c, cabecalho, Codigo021, GetNomeBanco(), false);

    // The assignor name read from the header is passed to every detail read below.
    const QString nomeCedente =
        bancos::LerCabecalho(c, cabecalho, erros, campo021::NomeCedente, campo021::DataArquivo, campo021::NumeroArquivo);

    // The lambda runs once for each detail that LerDetalhes hands over, filling the título that
    // call supplies.
    bancos::LerDetalhes(c, linhas, erros, Codigo021, nomeCedente, [&](const LeitorRegistro& d, TcbTitulo& t) {
        t.Cedente.TipoInscricao = bancos::TipoInscricaoLido2(d.Texto(campo021::TipoInscricao));
        t.Cedente.NumeroCPFCGC = d.Texto(campo021::Inscricao);
        t.SeuNumero = d.Texto(campo021::SeuNumero);
        t.DataOcorrencia = d.Data(campo021::DataOcorrencia);
        t.ValorDocumento = d.Valor(campo021::ValorTitulo);
        t.ValorIOF = d.Valor(campo021::IOF);
        t.ValorAbatimento = d.Valor(campo021::Abatimento);
        t.ValorDesconto = d.Valor(campo021::Desconto);
        t.ValorMoraJuros = d.Valor(campo021::Juros);
        t.ValorOutrosCreditos = d.ValorAparado(campo021::OutrosCreditos);
        // The return's account column becomes both the assignor code and the account number.
        t.Cedente.CodigoCedente = d.Texto(campo021::Conta);
        t.Cedente.ContaBancaria.NumeroConta = t.Cedente.CodigoCedente;
        t.NossoNumero = d.Texto(campo021::NossoNumero);
        t.ValorDespesaCobranca = d.Valor(campo021::Tarifa);
        t.ValorOutrasDespesas = d.Valor(campo021::OutrasDespesas);
    });
    return true;
}

}  // namespace banking
