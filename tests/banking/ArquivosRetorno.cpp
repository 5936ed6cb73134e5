/*
 * Turns test lines into CP-1252 bytes, appending the given line end after every line, including
 * the last.
 */
#include "ArquivosRetorno.h"

#include "banking/Cp1252.h"

namespace arquivos_retorno {

QByteArray bytes(const QStringList& linhas, const QByteArray& fim) {
    QByteArray out;
    for (const QString& l : linhas)
        out += *banking::cp1252::encode(l) + fim;
    return out;
}

}  // namespace arquivos_retorno
