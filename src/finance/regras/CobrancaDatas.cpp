/*
 * Works out the dates of a billing run from a company's due day, working-day flag and closing day.
 * UltimoFechamento is the building block: CalculaPeriodo, PeriodoDoValor, MesQueCobraODia and
 * FimSemPeriodo find a period's end with it, and the first three find its start by calling it
 * again on the day before that end, so consecutive periods meet with no gap or overlap.
 * PeriodoEncadeado takes CalculaPeriodo's result and only replaces its start, and FimGuardado
 * clamps the end kept for such a period. ProximaCobranca and VenceNoMes share MesesDoCiclo's month
 * counts.
 */
#include "finance/regras/CobrancaDatas.h"

#include <algorithm>

#include "common/DateHelpers.h"

namespace finance {

int DiaFinalSelecao(int diaFinal, int mes, int ano) {
    const int dias = common::DiasNoMes(mes, ano);
    // February 2025 has 28 days, so a typed 28 becomes 31 and takes the companies due on 29 to 31;
    // a typed 27 stays 27, and in a 31-day month nothing changes.
    return diaFinal == dias && dias < 31 ? 31 : diaFinal;
}

std::optional<QDate> VencimentoCobranca(int diaVencimento, bool diasUteis, int mes, int ano) {
    if (mes < 1 || mes > 12)
        return std::nullopt;
    // A due day of 31 in April becomes 30; a zero or negative due day passes through unchanged.
    const int dia = std::min(diaVencimento, common::DiasNoMes(mes, ano));
    // With working days the due day is a count from the month's first; a negative count is passed
    // as 0.
    if (diasUteis)
        return common::SomaDiasUteis(QDate(ano, mes, 1), std::max(dia, 0));
    if (dia < 1)
        return std::nullopt;
    return QDate(ano, mes, dia);
}

QDate MesmoDiaMesAnterior(const QDate& data) {
    // QDate::addMonths keeps the day and cuts it to the shorter month's last day.
    return data.addMonths(-1);
}

QDate UltimoFechamento(const QDate& data, int diaFechamento) {
    // Closing day 1 or below means whole months: 31 Mar 2025 is its own end, while 15 Mar 2025
    // gives 28 Feb.
    if (diaFechamento <= 1)
        return data.day() == data.daysInMonth() ? data : QDate(data.year(), data.month(), 1).addDays(-1);
    // The closing day is cut to the month's length, so a closing day of 31 in April gives 30 Apr.
    const QDate nesteMes(data.year(), data.month(), std::min(diaFechamento, data.daysInMonth()));
    if (nesteMes <= data)
        return nesteMes;
    // This starts from the month's first day so that the step back cannot land on a cut day. For
    // example, 5 Mar 2025 with closing day 31 gives 31 Mar, which is after the date, so the result
    // is 28 Feb.
    const QDate anterior = QDate(data.year(), data.month(), 1).addMonths(-1);
    return QDate(anterior.year(), anterior.month(), std::min(diaFechamento, anterior.daysInMonth()));
}

PeriodoCobranca CalculaPeriodo(int diaFechamento, const QDate& hoje, const QDate& vencimento) {
    // With no closing day, a due date of 20 Mar gives 21 Feb to 20 Mar on a run of 25 Mar, and 21
    // Feb to 14 Mar on a run of 15 Mar.
    if (diaFechamento < 1)
        return {MesmoDiaMesAnterior(vencimento).addDays(1), hoje > vencimento ? vencimento : hoje.addDays(-1)};
    // Looking from the day before the run makes a run on the closing day bill the period that
    // closed earlier. With closing day 10 and a run on 10 Apr, the end is 10 Mar and the start is
    // 11 Feb, because 10 Feb is the closing before 9 Mar.
    const QDate fim = UltimoFechamento(hoje.addDays(-1), diaFechamento);
    return {UltimoFechamento(fim.addDays(-1), diaFechamento).addDays(1), fim};
}

PeriodoCobranca PeriodoEncadeado(int diaVencimento, bool diasUteis, int diaFechamento, const QDate& fimAnterior,
                                 const QDate& hoje, const QDate& vencimento, int mes, int ano) {
    PeriodoCobranca p = CalculaPeriodo(diaFechamento, hoje, vencimento);
    if (fimAnterior.isValid()) {
        // Only the start is replaced; the end stays CalculaPeriodo's, even when the new start
        // falls after it.
        p.inicio = fimAnterior.addDays(1);
    } else if (diaFechamento < 1) {
        // Working-day due dates may fall in the next month: the month before is the billing month's.
        const QDate anterior = QDate(ano, mes, 1).addMonths(-1);
        // When the month before has no due date (a calendar due day below 1), the start stays
        // CalculaPeriodo's.
        if (const auto v = VencimentoCobranca(diaVencimento, diasUteis, anterior.month(), anterior.year()))
            p.inicio = v->addDays(1);
    }
    return p;
}

PeriodoCobranca PeriodoDoValor(int diaFechamento, const PeriodoCobranca& doMes, const QDate& vencimento, int mes,
                               int ano) {
    if (diaFechamento < 1)
        return {doMes.inicio, vencimento};
    // This is the billing month's last day, stepped back to its closing. For March 2025 with
    // closing day 10 the period is 11 Feb to 10 Mar, and with closing day 1 it is 1 Mar to 31 Mar.
    const QDate fim = UltimoFechamento(QDate(ano, mes, 1).addMonths(1).addDays(-1), diaFechamento);
    return {UltimoFechamento(fim.addDays(-1), diaFechamento).addDays(1), fim};
}

int MesQueCobraODia(int diaVencimento, bool diasUteis, int diaFechamento, const QDate& dia) {
    // From the month before the day's: a due date counted in working days may fall early in the month after.
    const QDate primeiro = QDate(dia.year(), dia.month(), 1).addMonths(-1);
    // Three months are tried: the one before the day's month, the day's own month and the one
    // after. With closing day 10, 15 Mar fails February (10 Feb) and March (10 Mar), then fits
    // April, giving 202504.
    for (int i = 0; i < 3; ++i) {
        const QDate mes = primeiro.addMonths(i);
        QDate fim;
        if (diaFechamento >= 1)
            fim = UltimoFechamento(mes.addMonths(1).addDays(-1), diaFechamento);
        else if (const auto v = VencimentoCobranca(diaVencimento, diasUteis, mes.month(), mes.year()))
            fim = *v;
        if (fim.isValid() && dia <= fim)
            return mes.year() * 100 + mes.month();
    }
    // This applies when none of the three months has an end on or after the day, for example when
    // no due date exists for a calendar due day below 1.
    return dia.year() * 100 + dia.month();
}

QDate FimSemPeriodo(const QDate& vencimento, int diaFechamento) {
    return diaFechamento < 1 ? vencimento : UltimoFechamento(vencimento, diaFechamento);
}

QDate FimGuardado(const PeriodoCobranca& p) {
    const QDate antes = p.inicio.addDays(-1);
    // A period of 11 Mar to 10 Mar keeps 10 Mar as its end, and one of 11 Mar to 5 Mar also keeps
    // 10 Mar.
    return p.fim < antes ? antes : p.fim;
}

int MesesDoCiclo(const QString& tipoVencimento) {
    // Codes "1" to "4" give 2, 3, 6 and 12 months.
    if (tipoVencimento == QLatin1String("1"))
        return 2;
    if (tipoVencimento == QLatin1String("2"))
        return 3;
    if (tipoVencimento == QLatin1String("3"))
        return 6;
    if (tipoVencimento == QLatin1String("4"))
        return 12;
    return 0;
}

QDate ProximaCobranca(const QDate& ultima, const QString& tipoVencimento) {
    return ultima.addMonths(MesesDoCiclo(tipoVencimento));
}

bool VenceNoMes(const QDate& ultima, const QString& tipoVencimento, const QDate& vencimento, int mes, int ano) {
    // A zero cycle means the contract is billed monthly and is always due; a contract never billed
    // is also due.
    if (MesesDoCiclo(tipoVencimento) == 0 || !ultima.isValid())
        return true;
    const QDate proxima = ProximaCobranca(ultima, tipoVencimento);
    // The second test also catches a month that was skipped. Take code "1" last billed on 15 Jan:
    // the next billing is 15 Mar, so March is due. February, with a due date of 20 Feb, is not
    // due. April, with a due date of 10 Apr, is due because 15 Mar is on or before that due date.
    return (proxima.month() == mes && proxima.year() == ano) || proxima <= vencimento;
}

}  // namespace finance
