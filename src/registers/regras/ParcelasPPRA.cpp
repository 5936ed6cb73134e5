/*
 * Splits a PPRA value into monthly instalments of equal rounded value. Each due date comes from
 * the previous one through QDate::addMonths, which clamps to a shorter month's last day.
 */
#include "registers/regras/ParcelasPPRA.h"

namespace registers {

QDate ProximoVencimento(const QDate& vencimento) { return vencimento.addMonths(1); }

QList<ParcelaPPRA> GeraParcelasPPRA(db::Currency valor, int quantidade, const QDate& primeiro) {
    QList<ParcelaPPRA> parcelas;
    if (valor <= db::Currency(0) || quantidade <= 0)
        return parcelas;
    const db::Currency parcela = (valor / quantidade).round(2);
    QDate vencimento = primeiro;
    for (int i = 0; i < quantidade; ++i) {
        parcelas.append({vencimento, parcela});
        vencimento = ProximoVencimento(vencimento);
    }
    return parcelas;
}

}  // namespace registers
