/*
 * Banestado slips: the barcode's 25-digit free field and the printed agency/account and nosso
 * número. They are built from the agency fitted to 3 digits, the account to 6 and the nosso número
 * to 11. Remittance and return are handed to the shared bancos:: refusals with the bank's code and
 * name.
 */
#include "banking/cbCob038.h"

#include "banking/BancosComum.h"
#include "banking/BancosSoBoleto.h"
#include "banking/Digitos.h"
#include "banking/Formatacao.h"
#include "banking/RegistroFixo.h"
#include "banking/Titulo.h"

namespace banking {

using remessa::NumeroDoTitulo;

namespace {

const QString Codigo038 = QStringLiteral("038");

// Fixed widths shared by the free field and the slip, so both show each number in the same form.
QString agencia3_038(const TcbTitulo& t) { return NumeroDoTitulo(t.Cedente.ContaBancaria.CodigoAgencia, 3, QStringLiteral("agência"), t); }
QString conta6_038(const TcbTitulo& t) { return NumeroDoTitulo(t.Cedente.ContaBancaria.NumeroConta, 6, QStringLiteral("conta"), t); }
QString nossoNumero11_038(const TcbTitulo& t) { return NumeroDoTitulo(t.NossoNumero, 11, QStringLiteral("nosso número"), t); }

}  // namespace

QStringList TcbBanco038::Operacoes() const { return bancos::TodasAsOperacoes(); }

QString TcbBanco038::GetNomeBanco() { return QStringLiteral("BANESTADO"); }

// Modulo 11 over the 11-digit nosso número. The free field and the slip both take this digit
// through the título rather than calling it directly.
QString TcbBanco038::CalcularDigitoNossoNumero(const TcbTitulo& t) { return Modulo11(nossoNumero11_038(t), 9, false); }

QString TcbBanco038::GetCampoLivreCodigoBarra(const TcbTitulo& t) {
    // The account digit must fit one digit. The free field is "1" + agency 3 + account 6 + digit 1
    // + nosso número 11 + its digit 1 + "00", 25 digits in all.
    const QString digitoConta = NumeroDoTitulo(t.Cedente.ContaBancaria.DigitoConta, 1, QStringLiteral("dígito da conta"), t);
    return QStringLiteral("1") + agencia3_038(t) + conta6_038(t) + digitoConta + nossoNumero11_038(t) + t.CalcularDigitoNossoNumero() +
           QStringLiteral("00");
}

void TcbBanco038::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                                 QString& especieDocumento) {
    // The printed account digit is appended as entered, while the free field takes it fitted to
    // one digit.
    agenciaCodigoCedente = agencia3_038(t) + QStringLiteral("/") + conta6_038(t) + QStringLiteral("-") + t.Cedente.ContaBancaria.DigitoConta;
    nossoNumero = nossoNumero11_038(t) + QStringLiteral("-") + t.CalcularDigitoNossoNumero();
    carteira = FormatarCampo(t.Carteira, 3, true, u' ');
    // No species is printed for this bank, so the out-parameter is emptied.
    especieDocumento.clear();
}

bool TcbBanco038::GerarRemessa(TcbCobranca&, QStringList&) { bancos::RemessaIndisponivel(Codigo038, GetNomeBanco()); }

bool TcbBanco038::LerRetorno(TcbCobranca&, const QStringList&, ErrosRetorno&) {
    bancos::RetornoIndisponivel(Codigo038, GetNomeBanco());
}

}  // namespace banking
