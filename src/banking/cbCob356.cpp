/*
 * Builds the Banco Real ABN AMRO (356) slip fields, the CNAB 400 remittance file, and the reading
 * of its CNAB 400 return. Small helpers first bring the agency, account and nosso número to fixed
 * widths of 4, 7 and 13 digits. The check digit, the barcode free field and the slip texts are all
 * built from those same padded strings. The remittance is one header taken from the first título,
 * one detail per título in collection order, and a trailer whose count and cents total come from
 * that loop. The return checks the header, then hands each detail to a callback that copies fixed
 * columns onto a título.
 */
#include "banking/cbCob356.h"

#include "banking/BancosComum.h"
#include "banking/CamposRetorno.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/Erro.h"
#include "banking/Formatacao.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

// Layout: Banco Real ABN AMRO, CNAB 400 remittance and return.
namespace banking {

using namespace remessa;
using tabela::Par;

namespace {

// Bank code that ExigirBanco checks for every remittance título, and that the return's header and
// details are checked against.
const QString Codigo356 = QStringLiteral("356");

// Up to this many days from the due date to the protest date go out as "00" (no protest).
constexpr int DiasSemProtesto = 3;
// Largest gap diasProtesto lets through; the protest field is two characters wide, so 100 days
// could not be written there.
constexpr int DiasProtestoMaximo = 99;

// Maps each remittance occurrence to the two-digit command written at columns 109-110. An
// occurrence absent here, such as a discount cancellation, makes GerarRemessa throw before that
// título's line is appended.
const Par<TTipoOcorrencia, const char*> Comandos356[] = {
    {toRemessaRegistrar, "01"}, {toRemessaBaixar, "02"}, {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"}, {toRemessaConcederDesconto, "17"}, {toRemessaAlterarVencimento, "06"},
    {toRemessaProtestar, "09"}, {toRemessaCancelarInstrucaoProtesto, "10"}, {toRemessaAlterarNumeroControle, "07"},
};

// Species codes for columns 148-149. Several species share one code: every duplicata mercantil
// kind is "01". A species not listed is written as "99".
const Par<TEspecieDocumento, const char*> CodigosEspecie356[] = {
    {edDuplicataMercantil, "01"}, {edDuplicataMercantialIndicacao, "01"}, {edDuplicataRural, "01"},
    {edDuplicataServico, "08"}, {edDuplicataServicoIndicacao, "08"}, {edNotaPromissoria, "02"},
    {edNotaPromissoriaRural, "02"}, {edNotaSeguro, "03"}, {edRecibo, "05"},
};

namespace campo356 {
// Start and end columns of the return header's fields, matching the remittance header (company
// name at 47-76, date at 95-100). From TipoInscricao on, the columns are those of each detail
// record.
constexpr CampoLido NomeCedente{u"nome da empresa", 47, 76};
constexpr CampoLido DataArquivo{u"data da gravação", 95, 100};
constexpr CampoLido NumeroArquivo{u"número do arquivo", 109, 116};
constexpr CampoLido TipoInscricao{u"tipo de inscrição da empresa", 2, 3};
constexpr CampoLido Inscricao{u"número de inscrição", 4, 17};
constexpr CampoLido Agencia{u"agência", 19, 22};
constexpr CampoLido Conta{u"conta", 24, 30};
constexpr CampoLido NossoNumero{u"nosso número", 45, 57};
constexpr CampoLido Carteira{u"carteira", 108, 108};
constexpr CampoLido DataOcorrencia{u"data da ocorrência", 111, 116};
constexpr CampoLido ValorTitulo{u"valor do título", 153, 165};
constexpr CampoLido IOF{u"valor do IOF", 215, 227};
constexpr CampoLido Abatimento{u"valor do abatimento", 228, 240};
constexpr CampoLido Desconto{u"valor do desconto", 241, 253};
constexpr CampoLido Juros{u"valor dos juros", 267, 279};
constexpr CampoLido OutrosCreditos{u"outros créditos", 280, 292};
constexpr CampoLido DataCredito{u"data do crédito", 296, 301};
}  // namespace campo356

// Pads a value to a fixed number of digits through NumeroDoTitulo, passing the título and a field
// name along with it. The agency, account, nosso número and carteira helpers all go through here.
QString N356(const TcbTitulo& t, const QString& valor, int largura, const QString& nome) {
    return NumeroDoTitulo(valor, largura, nome, t);
}

// Agency as 4 digits. The same string feeds the check digit, the barcode field, the slip and both
// remittance records, so a width change here moves all of them at once.
QString agencia4_356(const TcbTitulo& t) { return N356(t, t.Cedente.ContaBancaria.CodigoAgencia, 4, QStringLiteral("agência")); }
QString conta7_356(const TcbTitulo& t) { return N356(t, t.Cedente.ContaBancaria.NumeroConta, 7, QStringLiteral("conta")); }
QString nossoNumero13_356(const TcbTitulo& t) { return N356(t, t.NossoNumero, 13, QStringLiteral("nosso número")); }

// A person's CPF goes out as its first nine digits, "000" and its two check digits; any other inscription
// as 14 digits. The CPF is taken as 11 digits first, so the field is 14 digits however it was typed.
QString inscricao(TTipoInscricao tipo, const QString& numero) {
    // Any inscription type other than a person's is only padded to the 14 digits of the field.
    if (tipo != tiPessoaFisica)
        return FormatarCampo(numero, 14, false, u'0');
    const QString cpf = FormatarCampo(numero, 11, false, u'0');
    // Example: the CPF 12345678909 becomes 123456789, then 000, then 09, giving 12345678900009:
    // nine digits, three zeros and the two check digits, 14 in all.
    return cpf.left(9) + QStringLiteral("000") + cpf.right(2);
}

// The days from the due date to the protest date, either way: 3 or fewer (or no protest date) are "00",
// more are written left-aligned ("5 "); beyond 99 the field cannot say it and the título is refused.
QString diasProtesto(const TcbTitulo& t) {
    // Without either date there is no gap to count, so no protest is asked for.
    if (!t.DataProtesto.isValid() || !t.DataVencimento.isValid())
        return QStringLiteral("00");
    // qAbs makes the order of the dates irrelevant: a due date and a protest date 5 days apart
    // give 5 either way.
    const qint64 dias = qAbs(t.DataVencimento.daysTo(t.DataProtesto));
    if (dias <= DiasSemProtesto)
        return QStringLiteral("00");
    // A gap of 100 or more is passed to RecusarTitulo, with the gap and the limit in the message.
    if (dias > DiasProtestoMaximo)
        RecusarTitulo(t, QStringLiteral("O prazo de protesto de %1 dias passa do máximo de %2 dias do leiaute")
                             .arg(dias)
                             .arg(DiasProtestoMaximo));
    // Example: 5 days becomes "5 " and 42 becomes "42", filling the two columns 157-158.
    return QString::number(dias).leftJustified(2, u' ');
}

// Turns an amount into its cents string through Centavos, taking the field name as a C string so
// the detail can pass literals. For ValorDocumento, the same string is both written and summed for
// the trailer.
QString centavos(db::Currency valor, const char* nome) { return Centavos(valor, QString::fromLatin1(nome)); }

}  // namespace

// Every operation of the common list is offered for this bank.
QStringList TcbBanco356::Operacoes() const { return bancos::TodasAsOperacoes(); }

// The name ExigirBanco compares for each remittance título, and ConferirCabecalho checks on the
// return header.
QString TcbBanco356::GetNomeBanco() { return QStringLiteral("Banco Real ABN AMRO"); }

// Modulo10 runs over nosso número, agency and account, in that order: 13 + 4 + 7 = 24 digits. The
// barcode field below places the same parts in a different order, so the two orders are not
// interchangeable.
QString TcbBanco356::CalcularDigitoNossoNumero(const TcbTitulo& t) { return Modulo10(nossoNumero13_356(t) + agencia4_356(t) + conta7_356(t)); }

QString TcbBanco356::GetCampoLivreCodigoBarra(const TcbTitulo& t) {
    // Agency (4), account (7), the check digit, then nosso número (13): 25 characters when the
    // digit is one character. The digit is asked of the título rather than computed here directly.
    return agencia4_356(t) + conta7_356(t) + t.CalcularDigitoNossoNumero() + nossoNumero13_356(t);
}

void TcbBanco356::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                                 QString& especieDocumento) {
    // Shown as agency/account-digit, with four, seven and one characters, e.g. 0123/0004567-8.
    agenciaCodigoCedente = agencia4_356(t) + QStringLiteral("/") + conta7_356(t) + QStringLiteral("-") + t.CalcularDigitoNossoNumero();
    nossoNumero = nossoNumero13_356(t);
    // The slip shows the carteira padded to two digits, while the remittance gives it the single
    // column 108.
    carteira = N356(t, t.Carteira, 2, QStringLiteral("carteira"));
    // The slip's species is always DM, whatever EspecieDocumento holds; only the remittance uses
    // CodigosEspecie356.
    especieDocumento = QStringLiteral("DM");
}

bool TcbBanco356::GerarRemessa(TcbCobranca& c, QStringList& linhas) {
    // The lines are emptied before the layout check. A refused layout therefore leaves no lines,
    // and a throw inside the loop leaves only the records built up to that point.
    linhas.clear();
    if (c.LayoutArquivo != laCNAB400)
        throw Erro(QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco 356 - Banco Real ABN AMRO"));
    const QString nomeBanco = GetNomeBanco();
    // The header's agency, account, company name and bank all come from the first título alone.
    const TcbTitulo& primeiro = c.Titulos.GetItem(0);
    // Header: record type 0, the operation text at 2-26, agency and account each preceded by a
    // zero, and sequence 000001, so the details start at 2.
    linhas.append(MontarRegistro(400, {
        {1, 1, Figura::Fixo, QStringLiteral("0")},
        {2, 26, Figura::X, QStringLiteral("1REMESSA01COBRANCA")},
        {27, 27, Figura::Fixo, QStringLiteral("0")},
        {28, 31, Figura::Fixo, agencia4_356(primeiro)},
        {32, 32, Figura::Fixo, QStringLiteral("0")},
        {33, 39, Figura::Fixo, conta7_356(primeiro)},
        {40, 46, Figura::X, QString()},
        {47, 76, Figura::X, primeiro.Cedente.Nome},
        {77, 79, Figura::N, primeiro.Cedente.ContaBancaria.Banco.Codigo()},
        {80, 94, Figura::X, primeiro.Cedente.ContaBancaria.Banco.Nome()},
        {95, 100, Figura::Fixo, Ddmmyy(c.DataArquivo.date())},
        {101, 108, Figura::Fixo, QStringLiteral("01600BPI")},
        {109, 394, Figura::X, QString()},
        {395, 400, Figura::Fixo, QStringLiteral("000001")},
    }, &primeiro));
    // The trailer adds up the cents as the details carry them, so the bank's check of the file agrees.
    qint64 totalCentavos = 0;
    // Títulos are written in collection order. An occurrence missing from Comandos356 throws
    // before its line is appended, leaving the file cut at that título.
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TcbTitulo& t = c.Titulos.GetItem(i);
        bancos::ExigirBanco(t, Codigo356, nomeBanco);
        const char* const* comando = tabela::Buscar(Comandos356, t.TipoOcorrencia);
        if (!comando)
            throw Erro(QStringLiteral("Ocorrência de remessa inválida ou não disponível para o banco 356 - Banco Real ABN AMRO"));
        bancos::ExigirVencimento(t);
        const char* const* especie = tabela::Buscar(CodigosEspecie356, t.EspecieDocumento);
        // Kept as a string so that the exact cents written at 127-139 are also what the trailer
        // adds up.
        const QString valor = centavos(t.ValorDocumento, "ValorDocumento");
        const auto& s = t.Sacado;
        const auto& e = s.Endereco;
        linhas.append(MontarRegistro(400, {
            {1, 1, Figura::Fixo, QStringLiteral("1")},
            {2, 3, Figura::Fixo, bancos::TipoInscricao2(t.Cedente.TipoInscricao)},
            {4, 17, Figura::Fixo, inscricao(t.Cedente.TipoInscricao, t.Cedente.NumeroCPFCGC)},
            {18, 18, Figura::Fixo, QStringLiteral("0")},
            {19, 22, Figura::Fixo, agencia4_356(t)},
            {23, 23, Figura::Fixo, QStringLiteral("0")},
            {24, 30, Figura::Fixo, conta7_356(t)},
            {31, 37, Figura::X, QString()},
            {38, 62, Figura::X, t.SeuNumero},
            {63, 64, Figura::Fixo, QStringLiteral("00")},
            {65, 71, Figura::Numero, t.NossoNumero, QStringLiteral("nosso número")},
            {72, 75, Figura::Fixo, QStringLiteral("0000")},
            {76, 88, Figura::N, QString()},
            {89, 95, Figura::X, QString()},
            {96, 104, Figura::N, QString()},
            {105, 107, Figura::X, QString()},
            {108, 108, Figura::Numero, t.Carteira, QStringLiteral("carteira")},
            {109, 110, Figura::Fixo, QString::fromLatin1(*comando)},
            {111, 120, Figura::X, t.SeuNumero},
            {121, 126, Figura::Fixo, Ddmmyy(t.DataVencimento)},
            {127, 139, Figura::Numero, valor, QStringLiteral("valor do título")},
            {140, 142, Figura::N, t.Cedente.ContaBancaria.Banco.Codigo()},
            {143, 147, Figura::N, QString()},
            {148, 149, Figura::Fixo, especie ? QString::fromLatin1(*especie) : QStringLiteral("99")},
            {150, 150, Figura::Fixo, t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N")},
            {151, 156, Figura::Fixo, Ddmmyy(t.DataDocumento)},
            {157, 158, Figura::Fixo, diasProtesto(t)},
            {159, 160, Figura::X, QString()},
            {161, 161, Figura::Fixo, QStringLiteral("0")},
            {162, 173, Figura::Numero, centavos(t.ValorMoraJuros, "ValorMoraJuros"), QStringLiteral("juros de mora")},
            {174, 179, Figura::Fixo, t.DataDesconto.isValid() ? Ddmmyy(t.DataDesconto) : QStringLiteral("999999")},
            {180, 192, Figura::Numero, centavos(t.ValorDesconto, "ValorDesconto"), QStringLiteral("valor do desconto")},
            {193, 205, Figura::Numero, centavos(t.ValorIOF, "ValorIOF"), QStringLiteral("valor do IOF")},
            {206, 218, Figura::Numero, centavos(t.ValorAbatimento, "ValorAbatimento"), QStringLiteral("valor do abatimento")},
            {219, 220, Figura::Fixo, bancos::TipoInscricao2(s.TipoInscricao)},
            {221, 234, Figura::Fixo, inscricao(s.TipoInscricao, s.NumeroCPFCGC)},
            {235, 274, Figura::X, s.Nome},
            {275, 314, Figura::X, bancos::EnderecoSacado(t)},
            {315, 326, Figura::X, e.Bairro},
            {327, 334, Figura::EsquerdaZeros, e.CEP},
            {335, 349, Figura::X, e.Cidade},
            {350, 351, Figura::DireitaBrancos, e.Estado},
            {352, 391, Figura::X, QString()},
            {392, 392, Figura::Fixo, QStringLiteral("0")},
            {393, 394, Figura::Fixo, QStringLiteral("07")},
            {395, 400, Figura::N, QString::number(i + 2)},
        }, &t));
        totalCentavos += valor.toLongLong();
    }
    // Trailer: the título count, the cents total, and sequence count + 2, since the header is 1
    // and the details take 2 to count + 1. With three títulos, the details are 2, 3 and 4, and the
    // trailer is 5.
    linhas.append(MontarRegistro(400, {
        {1, 1, Figura::Fixo, QStringLiteral("9")},
        {2, 7, Figura::N, QString::number(c.Titulos.Count())},
        {8, 20, Figura::Numero, QString::number(totalCentavos), QStringLiteral("valor total")},
        {21, 394, Figura::X, QString()},
        {395, 400, Figura::N, QString::number(c.Titulos.Count() + 2)},
    }));
    // There is no false path; the two refusals above leave by exception.
    return true;
}

bool TcbBanco356::LerRetorno(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    // ComecarRetorno runs on the lines before the first of them is taken as the header.
    bancos::ComecarRetorno(c, linhas);
    const QString& cabecalho = linhas.first();
    // The header must pass the 400-character check before the layout is set to CNAB 400 and any
    // field is read.
    bancos::ExigirTamanho400(c, cabecalho);
    c.LayoutArquivo = laCNAB400;
    // The header is matched against this bank's code and name before any field is copied.
    bancos::ConferirCabecalho(c, cabecalho, Codigo356, GetNomeBanco(), false);

    // The company name read from the header is handed to LerDetalhes along with each detail.
    const QString nomeCedente =
        bancos::LerCabecalho(c, cabecalho, erros, campo356::NomeCedente, campo356::DataArquivo, campo356::NumeroArquivo);

    // Called once per detail with a reader over that record and the título it fills. The lambda
    // only copies columns; stepping through the details is done by LerDetalhes.
    bancos::LerDetalhes(c, linhas, erros, Codigo356, nomeCedente, [&](const LeitorRegistro& d, TcbTitulo& t) {
        t.Cedente.TipoInscricao = bancos::TipoInscricaoLido2(d.Texto(campo356::TipoInscricao));
        t.Cedente.NumeroCPFCGC = d.Texto(campo356::Inscricao);
        t.Cedente.ContaBancaria.CodigoAgencia = d.Texto(campo356::Agencia);
        t.Cedente.ContaBancaria.NumeroConta = d.Texto(campo356::Conta);
        // The return has no separate cedente code column, so the account number read at 24-30 is
        // copied into the cedente code as well.
        t.Cedente.CodigoCedente = t.Cedente.ContaBancaria.NumeroConta;
        // No seu número: the nosso número (45-57) lies inside the company's field (38-62), so that field read
        // whole is no number, and the título is found by its nosso número.
        t.NossoNumero = d.Texto(campo356::NossoNumero);
        t.Carteira = d.Texto(campo356::Carteira);
        t.DataOcorrencia = d.Data(campo356::DataOcorrencia);
        t.ValorDocumento = d.Valor(campo356::ValorTitulo);
        t.ValorIOF = d.Valor(campo356::IOF);
        t.ValorAbatimento = d.Valor(campo356::Abatimento);
        t.ValorDesconto = d.Valor(campo356::Desconto);
        t.ValorMoraJuros = d.Valor(campo356::Juros);
        t.ValorOutrosCreditos = d.ValorAparado(campo356::OutrosCreditos);
        t.DataCredito = d.Data(campo356::DataCredito);
    });
    // Returns true once LerDetalhes has finished.
    return true;
}

}  // namespace banking
