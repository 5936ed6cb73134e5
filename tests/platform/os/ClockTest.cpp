/*
 * Tests os::Clock against a fake real-time source. With no working date set, the clock returns the
 * source's time. Once a working date or a moment is set, it keeps an offset from the source, so
 * the set clock advances as the source does and can cross midnight and month ends. FakeRealClock
 * shares its time through a shared_ptr, so the closure given to the clock sees every advanceSecs.
 * Invalid dates and moments must leave the offset as it was.
 */
#include "platform/os/Clock.h"
#include "Printers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A real clock the test moves by hand.
struct FakeRealClock {
    // Shared so the source closure and the test read the same value; starting thirty seconds
    // before midnight lets a short advance cross into the next day.
    std::shared_ptr<QDateTime> time = std::make_shared<QDateTime>(QDate(2026, 5, 20), QTime(23, 59, 30));
    os::Clock::Source source() const {
        // Captures the pointer, not the time, so each call reads the current value and the closure
        // keeps it alive.
        return [t = time] { return *t; };
    }
    void advanceSecs(int s) { *time = time->addSecs(s); }
};

TEST(Clock, FollowsTheRealClockUntilAWorkingDateIsSet) {
    FakeRealClock real;
    os::Clock clock(real.source());
    EXPECT_EQ(clock.now(), *real.time);
    EXPECT_EQ(clock.today(), QDate(2026, 5, 20));
    EXPECT_EQ(clock.offsetMs(), 0);
}

TEST(Clock, WorkingDateKeepsTheTimeOfDayAndRunsPastMidnight) {
    FakeRealClock real;
    os::Clock clock(real.source());
    clock.setWorkingDate(QDate(2026, 5, 15));
    EXPECT_EQ(clock.now(), QDateTime(QDate(2026, 5, 15), QTime(23, 59, 30)));

    // 23:59:30 plus 60 s is 00:00:30, so the working day rolls over too: the offset moves the
    // whole moment, not just a fixed date.
    real.advanceSecs(60);
    EXPECT_EQ(clock.today(), QDate(2026, 5, 16));
    EXPECT_EQ(clock.now().time(), QTime(0, 0, 30));
    EXPECT_EQ(*real.time, QDateTime(QDate(2026, 5, 21), QTime(0, 0, 30))); // the real clock untouched
}

TEST(Clock, WorkingDateInTheFutureAcrossAMonthEnd) {
    FakeRealClock real;
    os::Clock clock(real.source());
    clock.setWorkingDate(QDate(2027, 2, 28));
    // 30 s reaches midnight exactly, so the working day crosses the month end.
    real.advanceSecs(30);
    EXPECT_EQ(clock.today(), QDate(2027, 3, 1));
}

TEST(Clock, SetNowAndReset) {
    FakeRealClock real;
    os::Clock clock(real.source());
    const QDateTime when(QDate(2008, 1, 2), QTime(8, 0));
    clock.setNow(when);
    EXPECT_EQ(clock.now(), when);
    real.advanceSecs(3600);
    // An hour on the source moves the set moment an hour too: an offset is kept, not a frozen
    // time.
    EXPECT_EQ(clock.now(), when.addSecs(3600));

    // 09:00 because the earlier hour passed; setting only the date keeps that time of day.
    clock.setWorkingDate(QDate(2008, 1, 10)); // keeps the working time of day
    EXPECT_EQ(clock.now(), QDateTime(QDate(2008, 1, 10), QTime(9, 0)));

    clock.reset();
    EXPECT_EQ(clock.now(), *real.time);
}

TEST(Clock, InvalidValuesChangeNothing) {
    FakeRealClock real;
    os::Clock clock(real.source());
    clock.setWorkingDate(QDate(2026, 5, 1));
    const qint64 offset = clock.offsetMs();
    // An impossible day gives an invalid QDate, and a default QDateTime is invalid; neither call
    // may move the offset.
    clock.setWorkingDate(QDate(2026, 2, 31));
    clock.setNow(QDateTime());
    EXPECT_EQ(clock.offsetMs(), offset);
}

TEST(Clock, DefaultClockIsTheRealOne) {
    os::Clock clock;
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = clock.now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, QDateTime::currentDateTime());
}

} // namespace
