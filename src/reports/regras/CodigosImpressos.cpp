/*
 * Formats stored CNAE, NIT and CBO codes with the masks passed to db::formatMaskText. NIT and CBO
 * first go through a digits-only length check, so a value of any other shape prints untouched.
 * CNAE masks any non-blank class.
 */
#include "reports/regras/CodigosImpressos.h"

#include <algorithm>

#include "platform/db/FieldFormat.h"

namespace reports {

QString CNAEImpresso(const QString& classe, const QString& subclasse) {
    QString texto = classe.trimmed().isEmpty() ? QString() : db::formatMaskText(QStringLiteral("9999-9;0; "), classe.trimmed());
    // A blank class still lets the sub-class print, as "/01" alone, because the slash part is
    // added on its own test.
    if (!subclasse.trimmed().isEmpty())
        texto += QLatin1Char('/') + subclasse.trimmed();
    return texto;
}

namespace {

// `codigo` in `mascara` when it is exactly `digitos` digits; anything else as stored.
QString mascaraSoDigitos(const QString& codigo, qsizetype digitos, const QString& mascara) {
    const QString d = codigo.trimmed();
    const bool soDigitos = d.size() == digitos && std::all_of(d.begin(), d.end(), [](QChar c) { return c.isDigit(); });
    return soDigitos ? db::formatMaskText(mascara, d) : codigo;
}

}  // namespace

QString NITImpresso(const QString& nit) { return mascaraSoDigitos(nit, 11, QStringLiteral("999.99999.99-9;0; ")); }

QString CBOImpresso(const QString& cbo) { return mascaraSoDigitos(cbo, 6, QStringLiteral("9999-99;0; ")); }

}  // namespace reports
