/*
 * Encodes each test line to code page 1252, appends the terminator, and joins all lines into one
 * byte array.
 */
#include "banking/testing/Retorno999.h"

#include "banking/Cp1252.h"

namespace banking::testes::retorno999 {

QByteArray bytes(const QStringList& linhas, const QByteArray& fim) {
    QByteArray out;
    for (const QString& l : linhas)
        out += *banking::cp1252::encode(l) + fim;
    return out;
}

}  // namespace banking::testes::retorno999
