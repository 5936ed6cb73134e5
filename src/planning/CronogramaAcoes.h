#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/chart/Chart.h"
#include "platform/db/Table.h"

namespace common {
class Sessao;
}

namespace planning {

// The twelve-month schedule of a place's control measures and actions (every level), kept in the user's work
// table "gr_" while the actions dialog is open: one row per month and measure, "1" still planned, "0" done.
// A measure planned for the same month in several sectors or functions gives one row, in the state of its
// first row in key order; a priority that is not a month from 1 to 12 gives none.
class CronogramaAcoes {
public:
    explicit CronogramaAcoes(common::Sessao& sessao);
    ~CronogramaAcoes();
    CronogramaAcoes(const CronogramaAcoes&) = delete;
    CronogramaAcoes& operator=(const CronogramaAcoes&) = delete;

    // Refills the schedule with the measures of (codCli, codPosto); the first call creates the work table.
    void Monta(int codCli, int codPosto);
    // Drops the work table (nothing when it was never made).
    void Apaga();
    // The work table's name while it exists, else empty.
    const QString& Nome() const { return nome_; }

    // The schedule as a chart: planned measures in red, done ones in blue on white bars with their month,
    // a bar per row of the schedule in its order, reaching its month; `meses` label the twelve positions.
    chart::Chart Grafico(const QStringList& meses) const;

    // The twelve month labels of a schedule that starts at `inicio`'s month; a missing date starts at
    // December (the empty date reads as the calendar's day zero, 30 December 1899).
    static QStringList Meses(const QDate& inicio);

private:
    common::Sessao& sessao_;
    db::Table TbCronograma;
    QString nome_;
};

}  // namespace planning
