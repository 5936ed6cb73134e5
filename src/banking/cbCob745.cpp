/*
 * Implements Citibank's handler on top of TcbBancoCedente7: writing the CNAB 400 remittance,
 * reading its return, and turning occurrence and rejection codes into text. GerarRemessa accepts
 * only laCNAB400 and delegates to GerarRemessaCNAB400. That method writes one header, one detail
 * per título and one trailer, numbered 1, then i + 2, then count + 2. LerRetorno checks the file
 * size and delegates to LerRetornoCNAB400, which checks the header and reads the company name and
 * date. For each detail it lets cedente7::LerDetalheComum fill the shared fields, then adds this
 * bank's IOF, nosso número, agency and code texts.
 */
#include "banking/cbCob745.h"

#include "banking/BancosCedente7.h"
#include "banking/BancosComum.h"
#include "banking/CamposRetorno.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/Erro.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

// Layout: Citibank, "Cobrança CNAB 400 - remessa e retorno".
namespace banking {

using namespace remessa;
using tabela::Par;

namespace {

const QString Codigo745 = QStringLiteral("745");

// These are the only three remittance commands this bank is given. bancos::ComandoRemessa picks
// the two-character code for the título's occurrence type.
const Par<TTipoOcorrencia, const char*> Comandos745[] = {
    {toRemessaRegistrar, "01"}, {toRemessaConcederAbatimento, "04"}, {toRemessaProtestar, "09"},
};

// A species not listed here is written as "00".
const Par<TEspecieDocumento, const char*> Especies745[] = {{edDuplicataMercantil, "01"}, {edOutros, "07"}};

// Occurrence texts keyed by number. VerificaOcorrenciaOriginal looks them up from the
// two-character code read from the return.
const Par<int, tabela::Texto> TextosOcorrencia745[] = {
    {2, u"02-ENTRADA CONFIRMADA"},
    {3, u"03-TRANSAÇÃO REJEITADA"},
    {6, u"06-LIQUIDAÇÃO/PAGAMENTO"},
    {10, u"10-BAIXA"},
    {11, u"11-Em Ser (a vencer)"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {14, u"14-VENCIMENTO ALTERADO"},
    {15, u"15-PAGO EM CARTÓRIO"},
    {23, u"23-TÍTULO ENVIADO A CARTÓRIO"},
    {34, u"34-TÍTULO RETIRADO DE CARTÓRIO"},
    {51, u"51-CUSTO DE DISTRIBUIÇÃO"},
    {52, u"52-CUSTO DE PROTESTO"},
    {53, u"53-CUSTO DE SUSTAÇÃO"},
};

// Rejection texts looked up one two-digit code at a time by VerificaMotivoRejeicaoComando; a code
// absent here adds nothing to the text.
const Par<int, tabela::Texto> TextosRejeicao745[] = {
    {16, u"16-Id.registro de dados diferente de 1 (pos 1)"},
    {22, u"22-Número bancário inválido (pos 63)"},
    {24, u"24-Código de carteira inválido (pos 108)"},
    {25, u"25-Id.ocorrência inválido (pos.109)"},
    {26, u"26-Seu número inválido (pos 111)"},
    {27, u"27-Data de vencimento inválida (pos 121)"},
    {28, u"28-Valor do título inválido (pos 127)"},
    {29, u"29-Banco cobrador inválido (pos 140)"},
    {31, u"31-Espécie de título inválida (pos 148)"},
    {32, u"32-Código de aceite diferente de N (pos 150)"},
    {33, u"33-Data de emissão inválida (pos 151)"},
    {34, u"34-Código de instrução inválido (pos 157)"},
    {41, u"41-Id.inscrição sacado inválida (pos 219)"},
    {43, u"43-Falta nome do sacado (pos 235)"},
    {44, u"44-Falta endereço do sacado (pos 275)"},
    {46, u"46-Cep inválido (pos 330)"},
    {47, u"47-Falta Cidade do sacado (pos 335)"},
    {48, u"48-Falta sigla da UF do sacado (pos 350)"},
    {49, u"49-Sigla UF incompatível com o CEP"},
    {50, u"50-Número de seq. de dados inválida (pos 395)"},
    {52, u"52-Id.de trailler diferente de 9"},
    {53, u"53-Erro de sequência do trailler (pos 395)"},
    {57, u"57-Carteira incompatível (pos 108)"},
    {58, u"58-Dias de instrução inválidos (pos 159)"},
    {62, u"62-Valor do desconto maior que o valor do título"},
    {63, u"63-Data do desconto inválida na inclusão"},
    {68, u"68-Alteração inválida (título caucionado)"},
    {69, u"69-Data desconto inválida na alteração"},
    {71, u"71-Alteração para título não cadastrado"},
    {74, u"74-Alteração para título já baixado"},
    {75, u"75-Alteração para título já pago"},
    {76, u"76-Instrução para protesto de título já em cartório"},
    {78, u"78-Alteração de vencimento inválida"},
    {79, u"79-Alteração para desc.por antecipação inválida"},
    {80, u"80-Data de instrução de desconto inválida"},
    {81, u"81-Inclusão de título já cadastrado"},
    {84, u"84-Conta informada inválida"},
    {89, u"89-Tipo de moeda inválida (pos 394)"},
    {90, u"90-Prorrogação não permitida"},
    {91, u"91-Data para pagto. sem juros inválida (pos 386)"},
    {93, u"93-Alteração para título já protestado"},
    {94, u"94-Abatimento maior que o valor líquido (pos 206)"},
    {95, u"95-Vencimento não informado na alteração"},
    {96, u"96-Alteração com vencimento menor que o atual"},
    {97, u"97-Falta data de desconto em alteração desta data. Mantendo o vencimento original"},
};

namespace campo745 {
// Only the positions this bank reads on its own are here; the other detail fields are read by
// cedente7::LerDetalheComum. Rejeicao spans 302 to 321, which is 20 characters, or ten
// two-character codes.
constexpr CampoLido NomeCedente{u"nome da empresa", 47, 76};
constexpr CampoLido DataArquivo{u"data de gravação", 95, 100};
constexpr CampoLido NossoNumero{u"nosso número", 65, 76};
constexpr CampoLido Agencia{u"agência cobradora", 169, 173};
constexpr CampoLido IOF{u"valor do IOF", 215, 227};
constexpr CampoLido Rejeicao{u"motivos de rejeição", 302, 321};
}  // namespace campo745

}  // namespace

QString TcbBanco745::GetNomeBanco() { return QStringLiteral("CITIBANK"); }

bool TcbBanco745::GerarRemessa(TcbCobranca& c, QStringList& linhas) {
    if (c.LayoutArquivo != laCNAB400)
        return false;
    return GerarRemessaCNAB400(c, linhas);
}

// The header takes the company code, name, bank and processing date from the first título, so the
// collection must hold at least one título.
bool TcbBanco745::GerarRemessaCNAB400(TcbCobranca& c, QStringList& linhas) {
    // Cleared first so that a reused list holds only this file's lines.
    linhas.clear();
    const QString nomeBanco = GetNomeBanco();
    const TcbTitulo& primeiro = c.Titulos.GetItem(0);
    // Each entry gives first position, last position, figure and value. The header's entries cover
    // 1 to 400 with no gap, and its sequence is the fixed "000001".
    linhas.append(MontarRegistro(400, {
        {1, 11, Figura::Fixo, QStringLiteral("01REMESSA01")},
        {12, 19, Figura::X, QStringLiteral("COBRANCA")},
        {20, 26, Figura::X, QString()},
        {27, 46, Figura::X, cedente7::CodigoCedente(primeiro, 20)},
        {47, 76, Figura::X, primeiro.Cedente.Nome},
        {77, 79, Figura::N, primeiro.Cedente.ContaBancaria.Banco.Codigo()},
        {80, 94, Figura::X, nomeBanco},
        {95, 100, Figura::Fixo, Ddmmyy(primeiro.DataProcessamento)},
        {101, 105, Figura::Fixo, QStringLiteral("01600")},
        {106, 108, Figura::Fixo, QStringLiteral("BPI")},
        {109, 394, Figura::X, QString()},
        {395, 400, Figura::Fixo, QStringLiteral("000001")},
    }, &primeiro));
    // The header is record 1, so título i is record i + 2. Each título passes the bank, command
    // and due-date checks before its record is built.
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TcbTitulo& t = c.Titulos.GetItem(i);
        bancos::ExigirBanco(t, Codigo745, nomeBanco);
        const QString comando = bancos::ComandoRemessa(Comandos745, t);
        bancos::ExigirVencimento(t);
        // Buscar returns null for an unlisted species, which is written as "00" below.
        const char* const* especie = tabela::Buscar(Especies745, t.EspecieDocumento);
        const auto& s = t.Sacado;
        // The entries cover 1 to 400 contiguously. Money goes through Centavos into 13-digit
        // fields, so R$ 1.234,50 is written as 0000000123450. Aceite is "A" only for adSim,
        // otherwise "N".
        linhas.append(MontarRegistro(400, {
            {1, 1, Figura::Fixo, QStringLiteral("1")},
            {2, 3, Figura::Fixo, bancos::TipoInscricao2(t.Cedente.TipoInscricao)},
            {4, 17, Figura::N, t.Cedente.NumeroCPFCGC},
            {18, 37, Figura::X, cedente7::CodigoCedente(t, 20)},
            {38, 62, Figura::X, t.SeuNumero},
            {63, 64, Figura::Fixo, QStringLiteral("00")},
            {65, 76, Figura::Numero, t.NossoNumero, QStringLiteral("nosso número")},
            {77, 107, Figura::N, QString()},
            {108, 108, Figura::X, t.Carteira},
            {109, 110, Figura::Fixo, comando},
            {111, 120, Figura::X, t.NumeroDocumento},
            {121, 126, Figura::Fixo, Ddmmyy(t.DataVencimento)},
            {127, 139, Figura::Numero, Centavos(t.ValorDocumento, QStringLiteral("ValorDocumento")), QStringLiteral("valor do título")},
            {140, 142, Figura::N, t.Cedente.ContaBancaria.Banco.Codigo()},
            {143, 147, Figura::Fixo, QStringLiteral("00000")},
            {148, 149, Figura::Fixo, QString::fromLatin1(especie ? *especie : "00")},
            {150, 150, Figura::Fixo, t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N")},
            {151, 156, Figura::Fixo, Ddmmyy(t.DataDocumento)},
            {157, 160, Figura::Fixo, QStringLiteral("0000")},
            {161, 173, Figura::Numero, Centavos(t.ValorMoraJuros, QStringLiteral("ValorMoraJuros")), QStringLiteral("juros de mora")},
            {174, 179, Figura::Fixo, Ddmmyy(t.DataDesconto)},
            {180, 192, Figura::Numero, Centavos(t.ValorDesconto, QStringLiteral("ValorDesconto")), QStringLiteral("desconto")},
            {193, 205, Figura::Numero, Centavos(t.ValorIOF, QStringLiteral("ValorIOF")), QStringLiteral("IOF")},
            {206, 218, Figura::Numero, Centavos(t.ValorAbatimento, QStringLiteral("ValorAbatimento")), QStringLiteral("abatimento")},
            {219, 220, Figura::Fixo, bancos::TipoInscricao2(s.TipoInscricao)},
            {221, 234, Figura::N, s.NumeroCPFCGC},
            {235, 274, Figura::X, s.Nome},
            {275, 314, Figura::X, bancos::EnderecoSacado(t)},
            {315, 326, Figura::X, s.Endereco.Bairro},
            {327, 334, Figura::EsquerdaZeros, s.Endereco.CEP},
            {335, 349, Figura::X, s.Endereco.Cidade},
            {350, 351, Figura::DireitaBrancos, s.Endereco.Estado},
            {352, 391, Figura::X, QString()},
            {392, 394, Figura::Fixo, QStringLiteral("009")},
            {395, 400, Figura::N, QString::number(i + 2)},
        }, &t));
    }
    // The trailer's sequence follows the last detail: with 3 títulos the header is 1, the details
    // are 2 to 4 and the trailer is 5 = 3 + 2.
    linhas.append(MontarRegistro(400, {
        {1, 1, Figura::Fixo, QStringLiteral("9")},
        {2, 394, Figura::X, QString()},
        {395, 400, Figura::N, QString::number(c.Titulos.Count() + 2)},
    }));
    return true;
}

// Any size other than the one ConferirTamanho accepts is refused here, before anything is parsed.
bool TcbBanco745::LerRetorno(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    bancos::ConferirTamanho(c, linhas, GetNomeBanco());
    return LerRetornoCNAB400(c, linhas, erros);
}

// LayoutArquivo is set to laCNAB400 only after the first line is confirmed to be 400 characters,
// and before the header's bank is checked.
bool TcbBanco745::LerRetornoCNAB400(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    bancos::ComecarRetorno(c, linhas);
    const QString& cabecalho = linhas.first();
    bancos::ExigirTamanho400(c, cabecalho);
    c.LayoutArquivo = laCNAB400;
    bancos::ConferirCabecalho(c, cabecalho, Codigo745, GetNomeBanco());

    // The file number is not in this bank's return header: the collection keeps its own.
    const LeitorRegistro h(cabecalho, 1, erros);
    // The company name is trimmed before LerDetalhes receives it.
    const QString nomeCedente = h.Aparado(campo745::NomeCedente);
    c.DataArquivo = QDateTime(h.Data(campo745::DataArquivo), QTime(0, 0));

    // cedente7::LerDetalheComum runs first. The occurrence text is then derived from
    // t.OcorrenciaOriginal as it stands after that call, and the fields set below take this bank's
    // positions.
    bancos::LerDetalhes(c, linhas, erros, Codigo745, nomeCedente, [&](const LeitorRegistro& d, TcbTitulo& t) {
        cedente7::LerDetalheComum(d, t);
        t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
        t.ValorIOF = d.Valor(campo745::IOF);
        t.NossoNumero = d.Texto(campo745::NossoNumero);
        t.Cedente.ContaBancaria.CodigoAgencia = d.Texto(campo745::Agencia);
        // The 20-character rejection field is read as text for VerificaMotivoRejeicaoComando to
        // split into two-character codes.
        const QString rejeicao = d.Codigos2(campo745::Rejeicao);
        t.MotivoRejeicaoComando = VerificaMotivoRejeicaoComando(rejeicao);
    });
    return true;
}

// Keyed on the two-character code, so "02" gives "02-ENTRADA CONFIRMADA" and an unlisted code
// gives empty text.
QString TcbBanco745::VerificaOcorrenciaOriginal(const QString& codigo) {
    return tabela::TextoDoCodigo2(TextosOcorrencia745, codigo);
}

QString TcbBanco745::VerificaMotivoRejeicaoComando(const QString& codigos) {
    QString texto;
    // The loop steps two characters at a time and stops at the end of the text or after 20
    // characters (ten codes), so a trailing odd character is ignored. For example, "2224  99"
    // gives the texts for 22 and 24, each followed by a blank, while the blank pair and the
    // unlisted 99 add nothing.
    for (qsizetype g = 0; g + 2 <= codigos.size() && g < 20; g += 2) {
        const QString par = codigos.mid(g, 2);
        // Blank pairs and pairs with a non-digit are skipped before toInt, so such a pair is never
        // read as a code.
        if (par == QStringLiteral("  ") || !SoDigitos(par))
            continue;
        const QString conhecido = tabela::TextoDe(TextosRejeicao745, par.toInt());
        if (!conhecido.isEmpty())
            texto += conhecido + QStringLiteral(" ");
    }
    return texto;
}

}  // namespace banking
