/*
 * Provides the barcode's arithmetic: the due-date factor and the modulo-10 and modulo-11 check
 * digits. Both check-digit functions first pass the text through exigirDigitos, which raises Erro
 * on anything but ASCII digits. An empty text passes that check and gives "0" under modulo 10.
 */
#include "banking/Digitos.h"

#include "banking/Erro.h"

namespace banking {

namespace {

const QDate DataBase(1997, 10, 7);

void exigirDigitos(const QString& texto) {
    if (SoDigitos(texto))
        return;
    // A long text (a whole line) is named by its start, enough to find it.
    const QString mostrado = texto.size() > 60 ? texto.left(60) + QStringLiteral("...") : texto;
    throw Erro(QStringLiteral("\"%1\" não é um número: o dígito verificador só se calcula sobre algarismos.")
                   .arg(mostrado));
}

}  // namespace

bool SoDigitos(const QString& texto) {
    for (QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString FatorVencimento(const QDate& vencimento) {
    if (!vencimento.isValid())
        return QStringLiteral("0000");
    qint64 dias = DataBase.daysTo(vencimento);
    // This wraps past 9999 into 1000-9999: 10000 days gives 1000, and 10001 gives 1001.
    if (dias > 9999)
        dias = (dias - 1000) % 9000 + 1000;
    return QString::number(dias);
}

QString Modulo10(const QString& digitos) {
    exigirDigitos(digitos);
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int produto = (digitos[i].unicode() - '0') * peso;
        // The digits of each product are added, so 7×2 = 14 counts as 5. For "12": 2×2 + 1×1 = 5,
        // so the digit is 10 − 5 = 5.
        soma += produto / 10 + produto % 10;
        peso = peso == 2 ? 1 : 2;
    }
    const int digito = 10 - soma % 10;
    return QString::number(digito == 10 ? 0 : digito);
}

QString Modulo11(const QString& digitos, int pesoMaximo, bool modoResto) {
    exigirDigitos(digitos);
    // A maximum below 2 is raised to 2, which makes every weight 2.
    const int maximo = qMax(pesoMaximo, 2);
    qint64 soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += qint64(digitos[i].unicode() - '0') * peso;
        peso = peso >= maximo ? 2 : peso + 1;
    }
    const int resto = int(soma % 11);
    if (modoResto)
        return QString::number(resto);
    // For "12" with the default weights: 2×2 + 1×3 = 7, and 11 − 7 = 4. A remainder of 0 or 1
    // gives 11 or 10, and both become "0".
    const int digito = 11 - resto;
    return QString::number(digito > 9 ? 0 : digito);
}

}  // namespace banking
