/*
 * Implements two bank handlers and their one-time registration. TcbBanco999 writes 400-character
 * remittance lines from a TcbCobranca and reads return lines back into títulos. It derives the
 * nosso número check digit, the barcode free field and the slip texts through the local fill
 * helpers X and N. TcbBanco998 offers only its name. RegistrarBancosDeTeste adds both factories to
 * the registry once per process.
 */
#include "banking/testing/cbCob999.h"

#include <mutex>

#include "banking/Centavos.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/Formatacao.h"
#include "banking/LeituraRetorno.h"
#include "banking/RegistroTestes.h"

namespace banking::testes {

namespace {

// X fills a text to n characters with spaces and N fills it with zeros, both through
// FormatarCampo. The qint64 overload turns the number into text first, so N(42, 6) fills "42" to
// six places with zeros.
QString X(const QString& t, int n) { return FormatarCampo(t, n, true, u' '); }
QString N(const QString& t, int n) { return FormatarCampo(t, n, false, u'0'); }
QString N(qint64 v, int n) { return N(QString::number(v), n); }
// An invalid or null date prints as "000000", so every date field keeps its six characters.
QString ddmmyy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"); }

// Each line's own number is the last six characters of the 400.
QString sequencia(int n) { return N(n, 6); }

// Only return codes 2, 3, 6 and 9 have a kind of their own. Any other code, including 0 or an
// unreadable one, becomes toRetornoOutrasOcorrencias.
TTipoOcorrencia ocorrenciaLida(qint64 codigo) {
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: return toRetornoRegistroRecusado;
    case 6: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    default: return toRetornoOutrasOcorrencias;
    }
}

}  // namespace

// The six names listed here are the operations this handler answers. TcbBanco998 lists only the
// name.
QStringList TcbBanco999::Operacoes() const {
    return {NomeOperacao(Operacao::GetNomeBanco),   NomeOperacao(Operacao::CalcularDigitoNossoNumero),
            NomeOperacao(Operacao::GetCampoLivreCodigoBarra), NomeOperacao(Operacao::FormatarBoleto),
            NomeOperacao(Operacao::GerarRemessa),   NomeOperacao(Operacao::LerRetorno)};
}

QString TcbBanco999::GetNomeBanco() { return QStringLiteral("BANCO DE TESTE"); }

// The check digit is Modulo11 over the nosso número filled to 11 digits. FormatarBoleto and every
// remittance detail reuse this same digit.
QString TcbBanco999::CalcularDigitoNossoNumero(const TcbTitulo& t) { return Modulo11(N(t.NossoNumero, 11), 9, false); }

// Carteira 3, nosso número 11, agência 4, conta 7.
QString TcbBanco999::GetCampoLivreCodigoBarra(const TcbTitulo& t) {
    const auto& conta = t.Cedente.ContaBancaria;
    // 3 + 11 + 4 + 7 gives a 25-character free field, with every part zero-filled.
    return N(t.Carteira, 3) + N(t.NossoNumero, 11) + N(conta.CodigoAgencia, 4) + N(conta.NumeroConta, 7);
}

// The carteira output is left untouched; only the three other outputs are written.
void TcbBanco999::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString&,
                                 QString& especieDocumento) {
    // Agency, account and digit go in as stored, with no filling. For example, "1234", "56789" and
    // "0" give "1234/56789-0".
    agenciaCodigoCedente = t.Cedente.ContaBancaria.CodigoAgencia + QStringLiteral("/") +
                           t.Cedente.ContaBancaria.NumeroConta + QStringLiteral("-") + t.Cedente.ContaBancaria.DigitoConta;
    // For example, nosso número "123" prints as "00000000123-" followed by the check digit.
    nossoNumero = N(t.NossoNumero, 11) + QStringLiteral("-") + CalcularDigitoNossoNumero(t);
    especieDocumento = QStringLiteral("RC");
}

// The header's cedente code and name come from título 0, so the collection needs at least one
// título. Every line written is 400 characters long.
bool TcbBanco999::GerarRemessa(TcbCobranca& c, QStringList& linhas) {
    const TcbTitulo& primeiro = c.Titulos.GetItem(0);
    int seq = 1;
    // Header widths are 11+15+20+30+3+15+6+5+289+6 = 400. The date lands at columns 95–100 and the
    // file number at 101–105, which are the columns LerRetorno reads back.
    linhas.append(QStringLiteral("01REMESSA01") + X(QStringLiteral("COBRANCA"), 15) +
                  N(primeiro.Cedente.CodigoCedente, 20) + X(primeiro.Cedente.Nome, 30) + QStringLiteral("999") +
                  X(GetNomeBanco(), 15) + ddmmyy(c.DataArquivo.date()) + N(c.NumeroArquivo, 5) + X(QString(), 289) +
                  sequencia(seq++));
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TcbTitulo& t = c.Titulos.GetItem(i);
        const auto& s = t.Sacado;
        // Inscription type "02" is written for a juridical person and "01" for anyone else. The
        // ocorrência field holds the enum's value plus one.
        linhas.append(QStringLiteral("1") + N(s.TipoInscricao == tiPessoaJuridica ? 2 : 1, 2) + N(s.NumeroCPFCGC, 14) +
                      N(t.Cedente.ContaBancaria.CodigoAgencia, 4) + N(t.Cedente.ContaBancaria.NumeroConta, 7) +
                      X(t.SeuNumero, 10) + N(t.NossoNumero, 11) + X(CalcularDigitoNossoNumero(t), 1) +
                      N(t.Carteira, 3) + N(int(t.TipoOcorrencia) + 1, 2) + X(t.NumeroDocumento, 10) +
                      ddmmyy(t.DataVencimento) + CentavosTexto(t.ValorDocumento, 13, QStringLiteral("ValorDocumento")) +
                      N(int(t.EspecieDocumento), 2) + (t.AceiteDocumento == adSim ? u'A' : u'N') +
                      ddmmyy(t.DataDocumento) + X(s.Nome, 40) +
                      X(s.Endereco.Rua + QStringLiteral(" ") + s.Endereco.Numero, 40) + X(s.Endereco.Bairro, 12) +
                      N(s.Endereco.CEP, 8) + X(s.Endereco.Cidade, 15) + X(s.Endereco.Estado, 2) + X(QString(), 184) +
                      sequencia(seq++));
    }
    // The trailer is 1 + 393 + 6 = 400 characters. With two títulos the lines are numbered 000001
    // (header), 000002 and 000003 (details) and 000004 (trailer).
    linhas.append(QStringLiteral("9") + X(QString(), 393) + sequencia(seq));
    return true;
}

bool TcbBanco999::LerRetorno(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros) {
    // The list is emptied before reading, so títulos from an earlier call never mix with this
    // file's.
    c.Titulos.Clear();
    {
        // The first line is always read as the header, with line number 1. Its reader lives only
        // in this scope.
        const LinhaRetorno h(linhas.first(), 1, erros);
        c.DataArquivo = QDateTime(h.Data(QStringLiteral("data do arquivo"), 95, 100), QTime(0, 0));
        c.NumeroArquivo = qint32(h.Numero(QStringLiteral("número do arquivo"), 101, 105));
    }
    // Only lines starting with '1' become títulos, so the header and the '9' trailer are skipped.
    // Each detail reader gets its 1-based line number, i + 1.
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        if (!linhas[i].startsWith(u'1'))
            continue;
        const LinhaRetorno d(linhas[i], int(i + 1), erros);
        TcbTitulo t;
        // Every título read gets bank code "999", whatever the line says.
        t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("999"));
        t.Cedente.ContaBancaria.CodigoAgencia = d.Texto(QStringLiteral("agência"), 18, 21);
        t.Cedente.ContaBancaria.NumeroConta = d.Texto(QStringLiteral("conta"), 22, 28);
        t.SeuNumero = d.TextoAparado(QStringLiteral("seu número"), 29, 38);
        t.NossoNumero = d.Texto(QStringLiteral("nosso número"), 39, 49);
        t.Carteira = d.Texto(QStringLiteral("carteira"), 51, 53);
        // The ocorrência is read twice: as a number to choose the kind, and as raw text kept in
        // OcorrenciaOriginal.
        const qint64 ocorrencia = d.Numero(QStringLiteral("ocorrência"), 54, 55);
        t.OcorrenciaOriginal = d.Texto(QStringLiteral("ocorrência"), 54, 55);
        t.TipoOcorrencia = ocorrenciaLida(ocorrencia);
        t.NumeroDocumento = d.TextoAparado(QStringLiteral("número do documento"), 56, 65);
        // After column 65 the return layout has its own fields: occurrence date, amounts, due
        // date, fee, credit date and the sacado's name in 123–162. These differ from the
        // remittance detail.
        t.DataOcorrencia = d.Data(QStringLiteral("data da ocorrência"), 66, 71);
        t.ValorDocumento = d.Valor(QStringLiteral("valor do título"), 72, 84);
        t.DataVencimento = d.Data(QStringLiteral("vencimento"), 85, 90);
        t.ValorPago = d.Valor(QStringLiteral("valor pago"), 91, 103);
        t.ValorDespesaCobranca = d.Valor(QStringLiteral("tarifa de cobrança"), 104, 116);
        t.DataCredito = d.Data(QStringLiteral("data do crédito"), 117, 122);
        t.Sacado.Nome = d.TextoAparado(QStringLiteral("nome do sacado"), 123, 162);
        c.Titulos.Adicionar(t);
    }
    return true;
}

QStringList TcbBanco998::Operacoes() const { return {NomeOperacao(Operacao::GetNomeBanco)}; }

QString TcbBanco998::GetNomeBanco() { return QStringLiteral("BANCO SÓ DE NOME"); }

// std::call_once runs the registration a single time. Later or concurrent callers wait for it and
// add nothing twice.
void RegistrarBancosDeTeste() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        RegistrarBancoDeTeste(QStringLiteral("TcbBanco999"), [] { return std::make_unique<TcbBanco999>(); });
        RegistrarBancoDeTeste(QStringLiteral("TcbBanco998"), [] { return std::make_unique<TcbBanco998>(); });
    });
}

}  // namespace banking::testes
