/*
 * Decides up to when an employee's exposure history and planned agents print on the PPP.
 * FimPeriodoPPP finds a period's end and FimExposicaoPPP clips a row to the earliest limit.
 * PeriodosPlanejadosPPP fills a planned agent's uncovered days through registers::DiasDescobertos
 * and drops stretches ForaDoPPP rejects.
 */
#include "reports/regras/LinhasPPP.h"

#include <algorithm>

#include "reports/regras/RegrasPPP.h"

namespace reports {

QDate FimPeriodoPPP(const std::vector<PeriodoPPP>& periodos, int posto, int setor, int funcao, const QDate& inicio) {
    QDate fim;
    for (const PeriodoPPP& p : periodos) {
        if (p.posto != posto || p.setor != setor || p.funcao != funcao || p.inicio != inicio)
            continue;
        // One open period with the key makes the result open, even after an earlier match set an
        // end. Among closed duplicates the latest end wins.
        if (!p.fim.isValid())
            return {};
        fim = fim.isValid() ? std::max(fim, p.fim) : p.fim;
    }
    return fim;
}

std::optional<QDate> FimExposicaoPPP(const QDate& inicioAg, const QDate& dtaFinal, const QDate& fimPeriodo,
                                     const QString& status, const QDate& dtaDem, const QDate& fimManual) {
    QDate fim = dtaFinal;
    const auto limita = [&fim](const QDate& d) {
        // An invalid limit is ignored, and an invalid fim takes any valid one. With no dtaFinal, a
        // period end and an earlier fimManual, the row ends at fimManual.
        if (d.isValid() && (!fim.isValid() || d < fim))
            fim = d;
    };
    limita(fimPeriodo);
    if (status == QLatin1String("1"))
        limita(dtaDem);
    limita(fimManual);
    if (fim.isValid() && inicioAg.isValid() && inicioAg > fim)
        return std::nullopt;
    return fim;
}

bool ForaDoPPP(const QDate& inicio, const QDate& fim, const QDate& inicioPPP, const QDate& fimManual) {
    if (fimManual.isValid() && inicio.isValid() && inicio > fimManual)
        return true;
    return TerminouAntesPPP(fim, inicioPPP);
}

std::optional<QList<registers::DiasExposicao>> PeriodosPlanejadosPPP(const QDate& inicio, const QDate& fimManual,
                                                                     const QDate& inicioPPP,
                                                                     const QList<registers::DiasExposicao>& linhas) {
    // The agent's own line runs from inicio to fimManual, so fimManual is both its end and the
    // typed limit.
    if (ForaDoPPP(inicio, fimManual, inicioPPP, fimManual))
        return std::nullopt;
    QList<registers::DiasExposicao> r;
    // Each uncovered stretch is checked again, so one that ends before the PPP's start is dropped.
    for (const registers::DiasExposicao& d : registers::DiasDescobertos({DataOuZeroPPP(inicio), fimManual}, linhas))
        if (!ForaDoPPP(d.inicio, d.fim, inicioPPP, fimManual))
            r.append(d);
    return r;
}

bool AtividadePlanejadaPPP(const QString& status, bool ultimaAberta, const QString& preenchCBO,
                           const QString& atividadePlanejada) {
    return status == QLatin1String("0") && ultimaAberta && preenchCBO != QLatin1String("0") &&
           !atividadePlanejada.trimmed().isEmpty();
}

}  // namespace reports
