#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

namespace os {

// The one source of "today" and "now" for the program. The login's typed date becomes the working
// date: it is kept as an offset from the real clock, so the working time keeps running (past midnight
// too) and the operating system's clock is never touched. The main window owns the clock of a run and
// hands it on; tests construct their own, with a fake real clock when they need one.
class Clock {
public:
    using Source = std::function<QDateTime()>;

    Clock();
    explicit Clock(Source realClock);

    QDateTime now() const;
    QDate today() const;

    // The working date becomes `date` at the current time of day; an invalid date changes nothing.
    void setWorkingDate(const QDate& date);
    // The working date and time become `dateTime` (tests); an invalid value changes nothing.
    void setNow(const QDateTime& dateTime);
    // Back to the real clock.
    void reset();

    qint64 offsetMs() const { return offsetMs_; }

private:
    Source real_;
    qint64 offsetMs_ = 0;
};

} // namespace os
