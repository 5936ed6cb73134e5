/*
 * Santander Banespa slips: the 25-digit free field of the barcode and the printed agency/code and
 * nosso número, each number fitted to its width through NumeroDoTitulo. A remittance is attempted
 * only for CNAB 400 and is then refused with an Erro. Returns are refused for every input.
 */
#include "banking/cbCob033.h"

#include "banking/BancosComum.h"
#include "banking/Cobranca.h"
#include "banking/Digitos.h"
#include "banking/Erro.h"
#include "banking/Formatacao.h"
#include "banking/RegistroFixo.h"
#include "banking/Titulo.h"

namespace banking {

using remessa::NumeroDoTitulo;

namespace {

const QString Codigo033 = QStringLiteral("033");

// Passes the título along with the value, width and field name, so NumeroDoTitulo has both the
// field and its título for each number it fits.
QString N033(const TcbTitulo& t, const QString& valor, int largura, const QString& nome) {
    return NumeroDoTitulo(valor, largura, nome, t);
}

QString nossoNumero7_033(const TcbTitulo& t) { return N033(t, t.NossoNumero, 7, QStringLiteral("nosso número")); }

}  // namespace

QStringList TcbBanco033::Operacoes() const { return bancos::TodasAsOperacoes(); }

QString TcbBanco033::GetNomeBanco() { return QStringLiteral("SANTANDER BANESPA"); }

// Taken over the nosso número fitted to seven digits, the same form that the free field and the
// printed slip use.
QString TcbBanco033::CalcularDigitoNossoNumero(const TcbTitulo& t) { return Modulo11(nossoNumero7_033(t), 9); }

// "9", code and code digit as 9(7), nosso número and its digit as 9(13), "0", carteira 9(3).
QString TcbBanco033::GetCampoLivreCodigoBarra(const TcbTitulo& t) {
    // Code and digit are each trimmed, joined, then fitted to seven. With the 13-digit nosso
    // número and its digit, the free field adds up to 1 + 7 + 13 + 1 + 3 = 25 digits.
    const QString codigo = N033(t, t.Cedente.CodigoCedente.trimmed() + t.Cedente.DigitoCodigoCedente.trimmed(), 7,
                             QStringLiteral("código do cedente com o dígito"));
    const QString nossoNumero = N033(t, nossoNumero7_033(t) + CalcularDigitoNossoNumero(t), 13,
                                  QStringLiteral("nosso número com o dígito"));
    return QStringLiteral("9") + codigo + nossoNumero + QStringLiteral("0") +
           N033(t, t.Carteira, 3, QStringLiteral("carteira"));
}

void TcbBanco033::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero,
                                 QString& carteira, QString& especieDocumento) {
    // The code digit is appended as entered, not fitted to any width.
    agenciaCodigoCedente = N033(t, t.Cedente.ContaBancaria.CodigoAgencia, 3, QStringLiteral("agência")) +
                           QStringLiteral("/") + N033(t, t.Cedente.CodigoCedente, 7, QStringLiteral("código do cedente")) +
                           QStringLiteral("-") + t.Cedente.DigitoCodigoCedente;
    nossoNumero = nossoNumero7_033(t) + QStringLiteral("-") + t.CalcularDigitoNossoNumero();
    carteira = FormatarCampo(t.Carteira, 3, true, u' ');
    // The slip shows no species for this bank, so the out-parameter is emptied rather than left as
    // the caller passed it.
    especieDocumento.clear();
}

bool TcbBanco033::GerarRemessa(TcbCobranca& cobranca, QStringList& linhas) {
    // Any layout but CNAB 400, CNAB 240 included, returns false before GerarRemessaCNAB400 is
    // reached, with the lines untouched.
    if (cobranca.LayoutArquivo != laCNAB400)
        return false;
    return GerarRemessaCNAB400(cobranca, linhas);
}

// The bank's detail record is laid out over more than 400 characters and its widths are not known, so no
// file is written rather than one the bank would read as other títulos.
bool TcbBanco033::GerarRemessaCNAB400(TcbCobranca&, QStringList&) {
    throw Erro(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2").arg(Codigo033, GetNomeBanco()));
}

// Throws before the lines or the error list are looked at.
bool TcbBanco033::LerRetorno(TcbCobranca&, const QStringList&, ErrosRetorno&) {
    throw Erro(QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                   .arg(Codigo033, GetNomeBanco()));
}

}  // namespace banking
