/*
 * Archives a workplace's PPRA/PCMSO cycle as a PlanPPRA row, and looks archived cycles up by date.
 * GravaPlanPPRAPosto reads the newest PlanPPRA row of the workplace to learn the last archived
 * date, then picks which field blocks to copy. It builds an INSERT whose column list holds only
 * fields with non-blank values, each bound by name. Dates travel as ISO text both when compared
 * and when bound, so the same day always compares equal.
 */
#include "registers/HistoricoPlanPosto.h"

#include <QStringList>
#include <QVariantMap>

#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"

namespace registers {

namespace {

// Null fields stay a null QVariant, dates become ISO text so they compare with the strings read
// back from PlanPPRA, and other types pass through.
QVariant valor(const db::DataSet& ds, const char* campo) {
    const db::Field& f = ds.FieldByName(QString::fromLatin1(campo));
    if (f.IsNull())
        return {};
    if (f.DataType() == db::FieldType::Date)
        return f.AsDate().toString(Qt::ISODate);
    return f.Value();
}

}  // namespace

void GravaPlanPPRAPosto(common::Sessao& sessao, const db::DataSet& posto, const QString& planejOcupEmpresa) {
    const int codCli = posto.FieldByName(QStringLiteral("CodCli")).AsInteger();
    const int codPosto = posto.FieldByName(QStringLiteral("CodPosto")).AsInteger();
    // The two DESC orders with LIMIT 1 pick the newest row; with no row the list is empty and
    // ultimaData stays empty.
    const auto ultima = sessao.Banco()
                            .select(QStringLiteral("SELECT DtaPPRA, DtaPCMSO FROM PlanPPRA WHERE CodCli = ? AND CodPosto = ? "
                                                   "ORDER BY DtaPPRA DESC, DtaPCMSO DESC LIMIT 1"),
                                    {codCli, codPosto})
                            .rows;
    QString ultimaData;
    // "2" takes the row's PPRA date (column 0) and "0" its PCMSO date (column 1); any other value,
    // or a null column, leaves ultimaData empty.
    if (!ultima.isEmpty()) {
        if (planejOcupEmpresa == QLatin1String("2") && !ultima.first().at(0).isNull())
            ultimaData = ultima.first().at(0).toString();
        else if (planejOcupEmpresa == QLatin1String("0") && !ultima.first().at(1).isNull())
            ultimaData = ultima.first().at(1).toString();
    }
    const QString ocup = posto.FieldByName(QStringLiteral("PlanejOcup")).AsString();
    QStringList campos{QStringLiteral("CodCli"), QStringLiteral("CodPosto"), QStringLiteral("PlanejOcup")};
    QVariantMap valores{{QStringLiteral("CodCli"), codCli}, {QStringLiteral("CodPosto"), codPosto},
                        {QStringLiteral("PlanejOcup"), ocup}};
    // Appends each named field with a non-blank value to both the column list and the bind map.
    // Null and whitespace-only values are skipped, so those columns are not written.
    const auto copia = [&](std::initializer_list<const char*> lista) {
        for (const char* c : lista) {
            const QVariant v = valor(posto, c);
            if (v.isNull() || v.toString().trimmed().isEmpty())
                continue;
            campos << QString::fromLatin1(c);
            valores.insert(QString::fromLatin1(c), v);
        }
    };
    const QVariant dtaPPRA = valor(posto, "DtaPPRA");
    // Example: PlanejOcup "2" with DtaPPRA equal to ultimaData skips the PPRA block. With
    // ultimaData empty, any non-null DtaPPRA is copied.
    if (ocup == QLatin1String("0") || (!dtaPPRA.isNull() && dtaPPRA.toString() != ultimaData))
        copia({"DtaPPRA", "DtaSolicitPPRA", "DtaVisPPRA", "DtaValPPRA", "DtaEntPPRA", "QtdeFLPPRA", "RespPPRA",
               "RespPPRANroRG", "DtaCadPPRA", "CodUsuarioPPRA"});
    const QVariant dtaPCMSO = valor(posto, "DtaPCMSO");
    // Compared against the same ultimaData as the PPRA block, whichever date planejOcupEmpresa
    // picked.
    if (ocup == QLatin1String("2") || (!dtaPCMSO.isNull() && dtaPCMSO.toString() != ultimaData))
        copia({"DtaPCMSO", "DtaVisPCMSO", "DtaValPCMSO", "DtaEntPCMSO", "DtaCadPCMSO", "CodUsuarioPCMSO"});
    // Each column gets a placeholder of its own name, e.g. CodCli becomes :CodCli, matching the
    // keys of valores.
    QStringList marcadores;
    for (const QString& c : campos)
        marcadores << QLatin1Char(':') + c;
    // The field names are this file's own; every value is bound.
    common::ExecutaSQL(sessao,
                       QStringLiteral("INSERT INTO PlanPPRA (%1) VALUES (%2)").arg(campos.join(QLatin1Char(',')),
                                                                                   marcadores.join(QLatin1Char(','))),
                       posto, valores);
}

QString BuscaDataPlanPPRAPosto(common::Sessao& sessao, int codCli, int codPosto, const QString& modo, const QDate& data) {
    // An invalid date returns empty without a query, the same answer as a date never archived.
    if (!data.isValid())
        return {};
    // Any mode other than "2" searches by the PPRA date; the column name comes only from these two
    // literals.
    const QString campo = modo == QLatin1String("2") ? QStringLiteral("DtaPCMSO") : QStringLiteral("DtaPPRA");
    const auto linhas = sessao.Banco()
                            .select(QStringLiteral("SELECT PlanejOcup FROM PlanPPRA WHERE CodCli = ? AND CodPosto = ? AND %1 = ?")
                                        .arg(campo),
                                    {codCli, codPosto, data.toString(Qt::ISODate)})
                            .rows;
    // With several rows on one date, the first row the query returns decides.
    return linhas.isEmpty() ? QString() : linhas.first().first().toString();
}

}  // namespace registers
