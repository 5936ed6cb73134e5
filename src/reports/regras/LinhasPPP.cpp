#include "reports/regras/LinhasPPP.h"

#include <algorithm>

namespace reports {

QDate FimPeriodoPPP(const std::vector<PeriodoPPP>& periodos, int posto, int setor, int funcao, const QDate& inicio) {
    QDate fim;
    for (const PeriodoPPP& p : periodos) {
        if (p.posto != posto || p.setor != setor || p.funcao != funcao || p.inicio != inicio)
            continue;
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

bool AtividadePlanejadaPPP(const QString& status, bool ultimaAberta, const QString& preenchCBO,
                           const QString& atividadePlanejada) {
    return status == QLatin1String("0") && ultimaAberta && preenchCBO != QLatin1String("0") &&
           !atividadePlanejada.trimmed().isEmpty();
}

}  // namespace reports
