#include "banking/cbCob399.h"

#include "banking/BancosComum.h"
#include "banking/BancosSoBoleto.h"
#include "banking/Digitos.h"
#include "banking/Formatacao.h"
#include "banking/RegistroFixo.h"
#include "banking/Titulo.h"

namespace banking {

using remessa::NumeroDoTitulo;

namespace {

const QString Codigo399 = QStringLiteral("399");

QString nossoNumero13_399(const TcbTitulo& t) { return NumeroDoTitulo(t.NossoNumero, 13, QStringLiteral("nosso número"), t); }
QString codigoCedente7(const TcbTitulo& t) { return NumeroDoTitulo(t.Cedente.CodigoCedente, 7, QStringLiteral("código do cedente"), t); }

}  // namespace

QStringList TcbBanco399::Operacoes() const { return bancos::TodasAsOperacoes(); }

QString TcbBanco399::GetNomeBanco() { return QStringLiteral("HSBC"); }

// The first digit over the nosso número, the type ("4" with a due date, "5" without) and a second digit over
// the sum of nosso número with its digit and type, assignor code and due date as ddmmyy. The sum takes
// 64-bit integers: the 15 digits of the first term pass 32 bits from nosso número 21474836 on.
QString TcbBanco399::CalcularDigitoNossoNumero(const TcbTitulo& t) {
    const QString nossoNumero = nossoNumero13_399(t);
    const QString d1 = Modulo11(nossoNumero, 9, false);
    const bool comVencimento = t.DataVencimento.isValid();
    const QString tipo = comVencimento ? QStringLiteral("4") : QStringLiteral("5");
    qint64 soma = (nossoNumero + d1 + tipo).toLongLong() + codigoCedente7(t).toLongLong();
    if (comVencimento)
        soma += t.DataVencimento.toString(QStringLiteral("ddMMyy")).toLongLong();
    return d1 + tipo + Modulo11(QString::number(soma), 9, false);
}

// The due date as its day of the year (3 digits) and the last digit of its year; "0000" without one.
QString TcbBanco399::GetCampoLivreCodigoBarra(const TcbTitulo& t) {
    const QDate& v = t.DataVencimento;
    const QString data = v.isValid() ? QString::number(v.dayOfYear()).rightJustified(3, u'0') + QString::number(v.year() % 10)
                                     : QStringLiteral("0000");
    return codigoCedente7(t) + nossoNumero13_399(t) + data + QStringLiteral("2");
}

void TcbBanco399::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                                 QString& especieDocumento) {
    agenciaCodigoCedente = t.Cedente.ContaBancaria.CodigoAgencia + QStringLiteral("/") + t.Cedente.CodigoCedente;
    nossoNumero = nossoNumero13_399(t) + QStringLiteral("-") + t.CalcularDigitoNossoNumero();
    carteira = FormatarCampo(t.Carteira, 3, true, u' ');
    especieDocumento.clear();
}

bool TcbBanco399::GerarRemessa(TcbCobranca&, QStringList&) { bancos::RemessaIndisponivel(Codigo399, GetNomeBanco()); }

bool TcbBanco399::LerRetorno(TcbCobranca&, const QStringList&, ErrosRetorno&) {
    bancos::RetornoIndisponivel(Codigo399, GetNomeBanco());
}

}  // namespace banking
