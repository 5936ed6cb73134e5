/*
 * Members of LeitorRegistro that check a field beyond what LinhaRetorno checks and add their
 * faults to the shared error list.
 */
#include "banking/CamposRetorno.h"

#include "banking/Digitos.h"

namespace banking {

qint64 LeitorRegistro::NumeroAparado(const CampoLido& c) const {
    const QString texto = Texto(c);
    // A shorter text means the line ends inside the field: a field at 254 to 266 needs 13
    // characters.
    if (texto.size() != c.fim - c.inicio + 1)
        return 0;  // cut line: already recorded
    const QString aparado = texto.trimmed();
    if (aparado.isEmpty())
        return 0;
    // At most 16 digits, so that even after ValorAparado multiplies by 100 the value has at most
    // 18 digits and stays within qint64's 19.
    if (aparado.size() > 16 || !SoDigitos(aparado)) {
        erros_.Adicionar({NumeroLinha(), nome(c), c.inicio, c.fim, texto, QStringLiteral("não é um número")});
        return 0;
    }
    return aparado.toLongLong();
}

QString LeitorRegistro::Codigos2(const CampoLido& c) const {
    const QString codigos = Texto(c);
    // Steps two characters at a time, and an odd last character is not checked. The first bad pair
    // records one fault and stops, so a field is never reported twice.
    for (qsizetype g = 0; g + 2 <= codigos.size(); g += 2) {
        const QString par = codigos.mid(g, 2);
        if (par != QStringLiteral("  ") && !SoDigitos(par)) {
            Erro(c, QStringLiteral("não é um número"));
            break;
        }
    }
    return codigos;
}

void LeitorRegistro::Erro(const CampoLido& c, const QString& motivo) const {
    const QString& l = Linha();
    // A field that starts past the line's end found nothing, so the record carries an empty text;
    // inicio is 1-based, hence the minus one.
    const QString achado = c.inicio <= l.size() ? l.mid(c.inicio - 1, c.fim - c.inicio + 1) : QString();
    erros_.Adicionar({NumeroLinha(), nome(c), c.inicio, c.fim, achado, motivo});
}

}  // namespace banking
