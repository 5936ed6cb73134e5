/*
 * Configures a QCalendarWidget as a Brazilian Portuguese month grid and relays each selection
 * change as dateChanged with the selected date. SetDate both selects a date and turns the shown
 * page to its month.
 */
#include "platform/ui/MonthCalendar.h"

#include <QLocale>
#include <QTextCharFormat>

namespace ui {

MonthCalendar::MonthCalendar(QWidget* parent) : QCalendarWidget(parent) {
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    setFirstDayOfWeek(Qt::Sunday);
    setNavigationBarVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setGridVisible(true);
    // Weekends look like any other day, as on the old calendar grid.
    QTextCharFormat plain;
    plain.setForeground(palette().text());
    setWeekdayTextFormat(Qt::Saturday, plain);
    setWeekdayTextFormat(Qt::Sunday, plain);
    connect(this, &QCalendarWidget::selectionChanged, this, [this] { emit dateChanged(selectedDate()); });
}

void MonthCalendar::SetDate(const QDate& date) {
    // An invalid date changes neither the selection nor the page.
    if (!date.isValid())
        return;
    setSelectedDate(date);
    // The page is set explicitly to the date's year and month so the selected day is on the grid
    // shown; for example, 2008-02-15 shows February 2008.
    setCurrentPage(date.year(), date.month());
}

QString MonthCalendar::LongMonthName(int month) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).standaloneMonthName(month, QLocale::LongFormat);
}

QString MonthCalendar::Title(const QDate& date) {
    return LongMonthName(date.month()) + QStringLiteral(", ") + QString::number(date.year());
}

}  // namespace ui
