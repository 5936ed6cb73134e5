/*
 * Archives PPRA/PCMSO cycles in PlanPPRA and looks them up. Both public functions first turn the
 * order text into its date column through colunaDaData, which throws on any other order. The
 * writer and lookup modes "5" and "6" then read the last archived row through ultimo, ordered by
 * that column. Reads go through the session's database, while the writer appends through a table
 * on the company's connection.
 */
#include "planning/regras/HistoricoPlanejamento.h"

#include <QStringList>

#include <stdexcept>

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace planning {

namespace {

// The date column of the order; the order is a fixed list, so the column never comes from outside.
QString colunaDaData(const QString& indices) {
    // Exactly three fields, compared without case: "codcli;codposto;dtappra" gives DtaPPRA. A
    // reordered or two-field text reaches the throw.
    const QStringList campos = indices.split(QLatin1Char(';'));
    if (campos.size() == 3 && campos[0].compare(QLatin1String("CodCli"), Qt::CaseInsensitive) == 0 &&
        campos[1].compare(QLatin1String("CodPosto"), Qt::CaseInsensitive) == 0) {
        if (campos[2].compare(QLatin1String("DtaPPRA"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("DtaPPRA");
        if (campos[2].compare(QLatin1String("DtaPCMSO"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("DtaPCMSO");
    }
    // Both public functions call this before any read or write, so a bad order leaves nothing
    // touched.
    throw std::logic_error("PlanPPRA has no order " + indices.toStdString());
}

struct UltimoArquivado {
    bool existe = false;
    QString planejOcup;
    QDate dtaPPRA, dtaPCMSO, dtaValPPRA, dtaValPCMSO;
};

QDate data(const QVariant& v) {
    if (v.isNull())
        return {};
    // A text value keeps only its first ten characters, so a date followed by a time still parses.
    return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The last row in the order's sense (the latest date of its column).
UltimoArquivado ultimo(common::Sessao& sessao, int codCli, int codPosto, const QString& coluna) {
    // Ties on the order's date fall to the other date, then to PlanejOcup, so the same rows always
    // give the same last one. Both names come from colunaDaData's fixed strings.
    const QString outra = coluna == QLatin1String("DtaPPRA") ? QStringLiteral("DtaPCMSO") : QStringLiteral("DtaPPRA");
    const auto r = sessao.Banco().select(
        QStringLiteral(
            "SELECT PlanejOcup, DtaPPRA, DtaPCMSO, DtaValPPRA, DtaValPCMSO FROM PlanPPRA WHERE CodCli = ? AND "
            "CodPosto = ? ORDER BY %1 DESC, %2 DESC, PlanejOcup DESC LIMIT 1")
            .arg(coluna, outra),
        {codCli, codPosto});
    UltimoArquivado u;
    // With no row, existe stays false and every date stays invalid.
    if (r.rows.isEmpty())
        return u;
    const auto& l = r.rows.first();
    u.existe = true;
    u.planejOcup = l.value(0).toString();
    u.dtaPPRA = data(l.value(1));
    u.dtaPCMSO = data(l.value(2));
    u.dtaValPPRA = data(l.value(3));
    u.dtaValPCMSO = data(l.value(4));
    return u;
}

// An invalid date gives the same empty text that BuscaDataPlanPPRA returns for nothing found.
QString texto(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

void GravaPlanPPRA(common::Sessao& sessao, int codCli, int codPosto, const QString& indices, const db::DataSet& origem) {
    const UltimoArquivado u = ultimo(sessao, codCli, codPosto, colunaDaData(indices));
    const QString planejamento = origem[QStringLiteral("PlanejOcup")].AsString();
    // The date of the other block archived last: a PPRA planning compares PCMSO dates, a PCMSO one PPRA dates.
    QDate ultimaData;
    // Example: for a PCMSO planning ("2") whose last row has a PPRA date, a source PPRA date equal
    // to it skips the PPRA block below. The PCMSO block is always copied.
    if (u.existe) {
        if (planejamento == QLatin1String("2") && u.dtaPPRA.isValid())
            ultimaData = u.dtaPPRA;
        else if (planejamento == QLatin1String("0") && u.dtaPCMSO.isValid())
            ultimaData = u.dtaPCMSO;
    }

    db::Table plan(&sessao.DBConecDBVesk2);
    plan.SetTableName(QStringLiteral("PlanPPRA"));
    plan.Open();
    plan.Append();
    // With `sempre` the field is written even when null, so DtaPPRA, QtdeFLPPRA and DtaPCMSO
    // always take the source's value. The other fields stay unset when the source is null.
    const auto copia = [&](const char* campo, bool sempre = false) {
        const db::Field& f = origem[QString::fromLatin1(campo)];
        if (sempre || !f.IsNull())
            plan[QString::fromLatin1(campo)].SetValue(f.Value());
    };
    plan[QStringLiteral("CodCli")].SetAsInteger(codCli);
    plan[QStringLiteral("CodPosto")].SetAsInteger(codPosto);
    const QDate ppra = origem[QStringLiteral("DtaPPRA")].AsDate();
    if (planejamento == QLatin1String("0") || (ppra.isValid() && ppra != ultimaData)) {
        copia("DtaPPRA", true);
        for (const char* c : {"DtaSolicitPPRA", "DtaVisPPRA", "DtaValPPRA", "DtaEntPPRA"})
            copia(c);
        copia("QtdeFLPPRA", true);
        for (const char* c : {"RespPPRA", "RespPPRANroRG"})
            if (!origem[QString::fromLatin1(c)].AsString().trimmed().isEmpty())
                copia(c);
        for (const char* c : {"DtaCadPPRA", "CodUsuarioPPRA"})
            copia(c);
    }
    plan[QStringLiteral("PlanejOcup")].SetAsString(planejamento);
    const QDate pcmso = origem[QStringLiteral("DtaPCMSO")].AsDate();
    if (planejamento == QLatin1String("2") || (pcmso.isValid() && pcmso != ultimaData)) {
        copia("DtaPCMSO", true);
        for (const char* c : {"DtaVisPCMSO", "DtaValPCMSO", "DtaEntPCMSO", "DtaCadPCMSO", "CodUsuarioPCMSO"})
            copia(c);
    }
    plan.Post();  // a cycle archived twice: the key's message, nothing written
    plan.Close();
}

QString BuscaDataPlanPPRA(common::Sessao& sessao, int codCli, int codPosto, const QString& indices, const QString& modo,
                          const QDate& dataRef) {
    const QString coluna = colunaDaData(indices);
    // Exact match on the order's date column: the first matching row's PlanejOcup, whichever
    // planning it belongs to.
    if (modo == QLatin1String("0") || modo == QLatin1String("2")) {
        const auto r = sessao.Banco().select(
            QStringLiteral("SELECT PlanejOcup FROM PlanPPRA WHERE CodCli = ? AND CodPosto = ? AND %1 = ? LIMIT 1")
                .arg(coluna),
            {codCli, codPosto, dataRef});
        return r.rows.isEmpty() ? QString() : r.rows.first().value(0).toString();
    }
    const UltimoArquivado u = ultimo(sessao, codCli, codPosto, coluna);
    if (!u.existe)
        return {};
    // A last row whose PlanejOcup is neither "0" nor "2" leaves both flags false, so modes "5" and
    // "6" return empty text.
    const bool ppra = u.planejOcup == QLatin1String("0");
    const bool pcmso = u.planejOcup == QLatin1String("2");
    if (modo == QLatin1String("5")) {
        if (ppra && u.dtaPPRA.isValid() && u.dtaPPRA > dataRef)
            return texto(u.dtaValPPRA);
        if (pcmso && u.dtaPCMSO.isValid() && u.dtaPCMSO > dataRef)
            return texto(u.dtaValPCMSO);
        return {};
    }
    if (modo == QLatin1String("6"))
        return ppra ? texto(u.dtaValPPRA) : pcmso ? texto(u.dtaValPCMSO) : QString();
    return {};
}

}  // namespace planning
