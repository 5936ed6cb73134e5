/*
 * Formats a programme's dates as its printed documents show them and finds the city of the
 * provider that signs them.
 */
#include "reports/DatasPrograma.h"

#include "common/DateHelpers.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace reports {

QString AnoPrograma(const QDate& inicio, const QDate& fim) {
    if (!inicio.isValid())
        return {};
    // An invalid end counts as the same year: a 2008 start with no end gives "2008".
    if (fim.isValid() && fim.year() != inicio.year())
        return QString::number(inicio.year()) + QStringLiteral(" / ") + QString::number(fim.year());
    return QString::number(inicio.year());
}

QString DataPrograma(const QDate& data) {
    if (!data.isValid())
        return {};
    const QString texto = data.toString(QStringLiteral("dd/MM/yyyy"));
    // NomeMes receives the dd/MM/yyyy text, not the date. The year is padded to four digits, so
    // year 800 prints as "0800".
    return texto.left(2) + QStringLiteral(" de ") + common::NomeMes(texto) + QStringLiteral(" de ") +
           QString::number(data.year()).rightJustified(4, QLatin1Char('0'));
}

QString VigenciaPrograma(const QDate& inicio, const QDate& fim) {
    return DataPrograma(inicio) + QStringLiteral(" a ") + DataPrograma(fim);
}

QString CidadePrestadora(common::Sessao& sessao) {
    db::Table& atual = sessao.TbPrestadoraP;
    if (atual.Active() && !atual.IsEmpty())
        return atual[QStringLiteral("Cidade")].AsString();
    // Falls back to the lowest-coded provider; with no provider at all the city is empty.
    const db::ResultSet r = sessao.Banco().select(QStringLiteral("SELECT Cidade FROM Prestado ORDER BY CodPrestadora"));
    return r.rows.isEmpty() ? QString() : r.rows.first().first().toString();
}

}  // namespace reports
