/*
 * Adds a stored millisecond offset to an injected real-clock source; setting a date or time only
 * recomputes that offset.
 */
#include "platform/os/Clock.h"

#include <utility>

namespace os {

Clock::Clock() : Clock(&QDateTime::currentDateTime) {}

Clock::Clock(Source realClock) : real_(std::move(realClock)) {}

QDateTime Clock::now() const { return real_().addMSecs(offsetMs_); }

QDate Clock::today() const { return now().date(); }

void Clock::setWorkingDate(const QDate& date) {
    if (!date.isValid())
        return;
    const QDateTime current = now();
    setNow(QDateTime(date, current.time()));
}

void Clock::setNow(const QDateTime& dateTime) {
    if (!dateTime.isValid())
        return;
    // The offset is measured against the real clock at call time: a real 10:00 and a target of
    // 12:00 on the same day store 7200000.
    offsetMs_ = real_().msecsTo(dateTime);
}

void Clock::reset() { offsetMs_ = 0; }

} // namespace os
