#pragma once

#include <QCalendarWidget>
#include <QDate>

namespace ui {

// The month grid of the date prompt: week starting on Sunday, Portuguese month and day names, no
// navigation bar of its own (the prompt has its month and year buttons).
class MonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit MonthCalendar(QWidget* parent = nullptr);

    QDate Date() const { return selectedDate(); }
    void SetDate(const QDate& date);
    void PrevMonth() { SetDate(Date().addMonths(-1)); }
    void NextMonth() { SetDate(Date().addMonths(1)); }
    void PrevYear() { SetDate(Date().addYears(-1)); }
    void NextYear() { SetDate(Date().addYears(1)); }

    // "janeiro, 2008": the month's long Portuguese name, a comma and the year.
    static QString Title(const QDate& date);
    static QString LongMonthName(int month);

signals:
    void dateChanged(const QDate& date);
};

}  // namespace ui
