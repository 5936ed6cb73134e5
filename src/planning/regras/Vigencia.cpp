/*
 * Turns a planning row's dates into the validity caption the wizard shows. LeDatasVigencia copies
 * the status, the planning type and six dates. MostraVigencia then picks the PPRA or PCMSO pair by
 * PlanejOcup and builds the caption and the flags from them.
 */
#include "planning/regras/Vigencia.h"

#include "common/MesAbreviado.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace planning {

namespace {

QDate Data(const db::DataSet& linha, const char* campo) {
    const db::Field& f = linha[QString::fromLatin1(campo)];
    // A null field gives an invalid QDate, which MostraVigencia treats as a missing date.
    return f.IsNull() ? QDate() : f.AsDate();
}

QString MesAno(const QDate& data) {
    return common::MesAbreviado(data.month()) + QLatin1Char(' ') + QString::number(data.year());
}

}  // namespace

DatasVigencia LeDatasVigencia(const db::DataSet& planejamento, const QString& statusCliente) {
    DatasVigencia d;
    d.statusCliente = statusCliente;
    d.planejOcup = planejamento[QStringLiteral("PlanejOcup")].AsString();
    d.dtaVisPPRA = Data(planejamento, "DtaVisPPRA");
    d.dtaPPRA = Data(planejamento, "DtaPPRA");
    d.dtaValPPRA = Data(planejamento, "DtaValPPRA");
    d.dtaVisPCMSO = Data(planejamento, "DtaVisPCMSO");
    d.dtaPCMSO = Data(planejamento, "DtaPCMSO");
    d.dtaValPCMSO = Data(planejamento, "DtaValPCMSO");
    return d;
}

Vigencia MostraVigencia(const DatasVigencia& p, const QDate& hoje) {
    Vigencia v;
    if (p.statusCliente == QLatin1String("2")) {
        v.legenda = QStringLiteral("Sem Contrato");
        v.vermelha = true;
        return v;
    }
    // Any PlanejOcup other than "0" or "2" leaves the start invalid, so it ends in the no-date
    // caption.
    if (p.planejOcup == QLatin1String("0")) {
        v.inicio = p.dtaPPRA.isValid() ? p.dtaPPRA : p.dtaVisPPRA;
        v.fim = p.dtaValPPRA;
    } else if (p.planejOcup == QLatin1String("2")) {
        v.tipo = 2;
        v.inicio = p.dtaPCMSO.isValid() ? p.dtaPCMSO : p.dtaVisPCMSO;
        v.fim = p.dtaValPCMSO;
    }
    if (!v.inicio.isValid()) {
        v.fim = QDate();
        v.legenda = QString::fromUtf8("ATENÇÂO s/ Data");
        v.vermelha = true;
        return v;
    }
    // Example: a start with no validity date ends on the same day one year later. A hoje equal to
    // that end is not yet vencida, and the next day is both vencida and red.
    if (!v.fim.isValid())
        v.fim = v.inicio.addYears(1);  // Qt ends 29/02 on 28/02
    v.legenda = MesAno(v.inicio) + QStringLiteral(" / ") + MesAno(v.fim);
    v.vencida = hoje > v.fim;
    v.vermelha = v.vencida;
    return v;
}

}  // namespace planning
