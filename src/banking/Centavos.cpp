#include "banking/Centavos.h"

#include "banking/Erro.h"

namespace banking {

QString CentavosTexto(db::Currency valor, int digitos, const QString& campo) {
    if (valor.units() < 0)
        throw Erro(QStringLiteral("Valor inválido em %1: R$ %2 é negativo; o banco só aceita valores positivos.")
                       .arg(campo, valor.toString(2)));
    // Half a cent up, without adding to the units first: near the top of a Currency that would leave 64 bits.
    const qint64 centavos = valor.units() / 100 + (valor.units() % 100 >= 50 ? 1 : 0);
    const QString texto = QString::number(centavos);
    if (texto.size() > digitos)
        throw Erro(QStringLiteral("Valor inválido em %1: R$ %2 passa do limite de %3 dígitos em centavos.")
                       .arg(campo, valor.toString(2))
                       .arg(digitos));
    return texto.rightJustified(digitos, u'0');
}

}  // namespace banking
