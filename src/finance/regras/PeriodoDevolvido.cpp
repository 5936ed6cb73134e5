#include "finance/regras/PeriodoDevolvido.h"

#include <algorithm>

namespace finance {

PeriodoCobranca PeriodoDoMesDevolvido(const PeriodoCobranca& calculado, const PeriodoDevolvido& devolvido,
                                      const QDate& fimAnterior, const QDate& inicioSeguinte, int diaFechamento) {
    PeriodoCobranca p = calculado;
    if (!fimAnterior.isValid() && devolvido.periodo.inicio.isValid())
        p.inicio = devolvido.periodo.inicio;
    const QDate fim = devolvido.semPeriodo() ? FimSemPeriodo(devolvido.vencimento, diaFechamento) : devolvido.periodo.fim;
    p.fim = inicioSeguinte.isValid() ? std::min(fim, inicioSeguinte.addDays(-1)) : std::max(fim, calculado.fim);
    return p;
}

QStringList DevolvePeriodos() {
    // Every company the title billed: its own, each its acceptance kept a period for, each with lines on it (a
    // title accepted before the periods were kept per company).
    const QString empresas = QStringLiteral(
        "select CodCli from CTAREC where CodDoctoInt = :CodDoctoInt union select CodCli from CtaPeriodo where "
        "CodDoctoInt = :CodDoctoInt union select CodCli from CtaRecMv where CodDoctoInt = :CodDoctoInt");
    return {
        QStringLiteral("delete from CtaPeriodoDevolvido where AnoMesCobranca = (select AnoMesCobranca from CTAREC where "
                       "CodDoctoInt = :CodDoctoInt and TipoCliente = '1' and TipoOrigem = '0') and CodCli in (%1)")
            .arg(empresas),
        // A company's own period row, else the title's (a title accepted before they were kept); an earlier version's
        // title keeps neither, and gives back its due date alone.
        QStringLiteral("insert into CtaPeriodoDevolvido (CodCli, AnoMesCobranca, CodCliTitulo, DtaVencimento, "
                       "DtaIniPeriodo, DtaFimPeriodo, DtaCicloCobranca, DtaIniCiclo) select e.CodCli, t.AnoMesCobranca, "
                       "t.CodCli, t.DtaVencimento, coalesce(p.DtaIniPeriodo, t.DtaIniPeriodo), coalesce(p.DtaFimPeriodo, "
                       "t.DtaFimPeriodo), k.DtaCicloCobranca, k.DtaIniCiclo from CTAREC t join (%1) e on e.CodCli is not "
                       "null left join CtaPeriodo p on p.CodDoctoInt = t.CodDoctoInt and p.CodCli = e.CodCli left join "
                       "CtaCiclo k on k.CodDoctoInt = t.CodDoctoInt and k.CodCli = e.CodCli where t.CodDoctoInt = "
                       ":CodDoctoInt and t.TipoCliente = '1' and t.TipoOrigem = '0' and t.AnoMesCobranca is not null")
            .arg(empresas),
    };
}

}  // namespace finance
