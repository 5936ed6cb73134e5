/*
 * Works out a billing period and its caption, either from typed dates or from the company's due
 * and closing days relative to hoje. diaDoMesCobranca moves by whole months and clips the day to
 * the month's length.
 */
#include "reports/regras/PeriodoCobranca.h"

#include <algorithm>

namespace reports {

namespace {

// Day `dia` of the month `meses` away from `data`'s, clipped to that month's length.
QDate diaDoMesCobranca(const QDate& data, int meses, int dia) {
    // Starting from the first of the month keeps addMonths from clipping early. A date in January,
    // meses 1 and dia 31 give February's last day.
    const QDate primeiro = QDate(data.year(), data.month(), 1).addMonths(meses);
    return QDate(primeiro.year(), primeiro.month(), std::clamp(dia, 1, primeiro.daysInMonth()));
}

QString curtaCobranca(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

PeriodoCobranca PeriodoCobrancaDigitado(const QDate& inicio, const QDate& fim) {
    return {inicio, fim, QDate(),
            QStringLiteral("Data Inicial : ") + curtaCobranca(inicio) + QStringLiteral(" até ") + curtaCobranca(fim)};
}

PeriodoCobranca PeriodoCobrancaDoDia(const QDate& hoje, int diaVencimento, int diaFechamento) {
    PeriodoCobranca p;
    const int dia = hoje.day();
    if (diaFechamento > 0) {
        // A due day before today's moves to next month; today's or a later one stays in this
        // month.
        p.Vencimento = diaDoMesCobranca(hoje, diaVencimento < dia ? 1 : 0, diaVencimento);
        // Before the closing day, the last closing was in the previous month.
        const int mes = dia < diaFechamento ? -1 : 0;
        if (diaFechamento == 1) {
            p.Inicio = diaDoMesCobranca(hoje, mes - 1, 1);
            p.Fim = QDate(p.Inicio.year(), p.Inicio.month(), p.Inicio.daysInMonth());
        } else {
            p.Fim = diaDoMesCobranca(hoje, mes, diaFechamento);
            // With closing day 10 and today the 15th, Fim is the 10th of this month and Inicio the
            // 11th of the previous one.
            p.Inicio = p.Fim.addMonths(-1).addDays(1);
        }
        // Two blanks after "até" on this caption, as the billing department has always seen it.
        p.Legenda = QStringLiteral("Data Inicial : ") + curtaCobranca(p.Inicio) + QStringLiteral(" até  ") +
                    curtaCobranca(p.Fim) + QStringLiteral(" - Vencimento: ") + curtaCobranca(p.Vencimento);
        return p;
    }
    const int mes = diaVencimento < dia ? 1 : 0;
    p.Fim = diaDoMesCobranca(hoje, mes, diaVencimento);
    p.Inicio = diaDoMesCobranca(hoje, mes - 1, diaVencimento);
    p.Legenda = QStringLiteral("Data Inicial : ") + curtaCobranca(p.Inicio) + QStringLiteral(" até ") +
                curtaCobranca(p.Fim);
    return p;
}

}  // namespace reports
