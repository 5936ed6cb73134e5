#include "reports/regras/CodigosImpressos.h"

#include <algorithm>

#include "platform/db/FieldFormat.h"

namespace reports {

QString CNAEImpresso(const QString& classe, const QString& subclasse) {
    QString texto = classe.trimmed().isEmpty() ? QString() : db::formatMaskText(QStringLiteral("9999-9;0; "), classe.trimmed());
    if (!subclasse.trimmed().isEmpty())
        texto += QLatin1Char('/') + subclasse.trimmed();
    return texto;
}

QString NITImpresso(const QString& nit) {
    const QString digitos = nit.trimmed();
    const bool soDigitos = digitos.size() == 11 && std::all_of(digitos.begin(), digitos.end(), [](QChar c) { return c.isDigit(); });
    return soDigitos ? db::formatMaskText(QStringLiteral("999.99999.99-9;0; "), digitos) : nit;
}

}  // namespace reports
