/*
 * Keeps the fixed result names as function-local statics and maps the stored one-character codes
 * onto them by position.
 */
#include "care/regras/NomesResultado.h"

#include "common/Utf8.h"

namespace care {

using common::u;

const QStringList& ResultadosASO() {
    static const QStringList nomes{u("Apto sem Restrição"), u("Apto com Restrição"),
                                   QStringLiteral("Inapto"), u("Inapto - Incapacidade Temporária")};
    return nomes;
}

const QStringList& CodigosResultadoExame() {
    static const QStringList codigos{QStringLiteral("O"), QStringLiteral("A"), QStringLiteral("N")};
    return codigos;
}

const QStringList& ResultadosExame() {
    static const QStringList nomes{QStringLiteral("Normal"), QStringLiteral("Alterado"),
                                   u("Não Realizado")};
    return nomes;
}

QString NomeResultadoASO(const QString& apto, bool liberado) {
    if (!liberado || apto.size() != 1)
        return {};
    // The digit's offset from '0' is the list index, so "2" gives "Inapto". Any other character
    // gives an index out of range.
    const int i = apto.at(0).unicode() - '0';
    return i >= 0 && i < ResultadosASO().size() ? ResultadosASO().at(i) : QString();
}

QString NomeResultadoExame(const QString& resultado) {
    // The code list and the name list are parallel, so "A" at position 1 gives "Alterado".
    const qsizetype i = CodigosResultadoExame().indexOf(resultado);
    return i >= 0 ? ResultadosExame().at(i) : QString();
}

}  // namespace care
