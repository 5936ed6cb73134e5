/*
 * Picks the ASO report's class name from the provider row's TipoASO field.
 */
#include "common/OpcoesASO.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace common {

QString RelatorioASO(const db::DataSet& prestadora) {
    // A closed or empty provider table counts as TipoASO "0", so the default layout prints.
    const bool padrao = !prestadora.Active() || prestadora.IsEmpty() ||
                        prestadora.FieldByName(QStringLiteral("TipoASO")).AsString() == QLatin1String("0");
    return padrao ? QStringLiteral("TQRListFormAso") : QStringLiteral("TFrmPAso_Pers");
}

}  // namespace common
