// The wall clock that tests set: fixed moments, moving on, the text form and day numbers.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "support/TestWorld.h"

namespace {

using Clock = TestWorld;

TEST_F(Clock, FixedClockStandsStillUntilMoved) {
    const DateTime now = WallClock::Now();
    EXPECT_TRUE(WallClock::IsFixed());
    // The moment at which the world's clock stands when a test begins.
    EXPECT_EQ(now.ToString(), "2026-12-23 12:00:00");
    EXPECT_EQ(now.dayOfWeek, 3);  // a Wednesday
    // 2026 is no leap year: 334 days up to the end of November plus 23 make 357, counting the
    // first of January as 1.
    EXPECT_EQ(now.dayOfYear, 357);
    EXPECT_EQ(WallClock::Now().epochSeconds, now.epochSeconds);

    WallClock::Advance(90);
    EXPECT_EQ(WallClock::Now().ToString(), "2026-12-23 12:01:30");
    // A negative step goes back, here by two hours, and keeps the minute and second.
    WallClock::Advance(-2 * 3600);
    EXPECT_EQ(WallClock::Now().ToString(), "2026-12-23 10:01:30");
    WallClock::SetFixed(2027, 2, 28, 23, 59, 59);
    // One second carries through minute, hour, day and month; 2027 has no 29th of February.
    WallClock::Advance(1);
    EXPECT_EQ(WallClock::Now().ToString(), "2027-03-01 00:00:00");
}

TEST_F(Clock, SystemClockIsUsedWhenNotFixed) {
    WallClock::UseSystem();
    EXPECT_FALSE(WallClock::IsFixed());
    // Only a lower bound can be checked, as the real date changes from run to run.
    EXPECT_GE(WallClock::Now().year, 2024);
}

TEST_F(Clock, TextFormRoundTrips) {
    for (const char* text :
         {"2026-12-23 12:00:00", "2028-02-29 23:59:59", "1999-12-31 00:00:01", "2030-01-01 00:00:00"}) {
        DateTime d;
        ASSERT_TRUE(WallClock::Parse(text, d)) << text;
        EXPECT_EQ(d.ToString(), text);
        // Takes the way back through the seconds as well, so Parse and FromEpoch must agree on
        // every field.
        EXPECT_EQ(WallClock::FromEpoch(d.epochSeconds).ToString(), text);
    }
}

TEST_F(Clock, ParseRefusesAnythingButTheExactForm) {
    for (const char* text :
         {"", "2026-12-23", "2026-12-23 12:00", "2026-12-23 12:00:00 ", " 2026-12-23 12:00:00",
          "2026-12-23T12:00:00", "2026-1-23 12:00:00", "+026-12-23 12:00:00", "2026-13-01 00:00:00",
          "2026-00-10 00:00:00", "2026-02-30 00:00:00", "2027-02-29 00:00:00", "2026-04-31 00:00:00",
          "2026-12-23 24:00:00", "2026-12-23 12:60:00", "2026-12-23 12:00:00x", "yesterday"}) {
        DateTime d;
        // A marker that none of the texts contains; it shows whether a failed parse wrote to the
        // output.
        d.year = 1;
        EXPECT_FALSE(WallClock::Parse(text, d)) << '"' << text << '"';
        EXPECT_EQ(d.year, 1) << "a refused text leaves the output alone";
    }
}

TEST_F(Clock, DayNumberGrowsByOnePerCalendarDay) {
    DateTime epoch, leap;
    ASSERT_TRUE(WallClock::Parse("1970-01-01 12:00:00", epoch));
    ASSERT_TRUE(WallClock::Parse("2000-03-01 00:00:00", leap));
    // The moment is noon, so the number counts whole days and ignores the time.
    EXPECT_EQ(epoch.DayNumber(), 0);
    // Thirty years from 1970 are 30 * 365 + 7 leap days = 10957. January and the 29 days of
    // February 2000 add 60, which makes 11017.
    EXPECT_EQ(leap.DayNumber(), 11017);

    // Two years of days from late December: month ends, year ends and a 29th of February.
    WallClock::SetFixed(2026, 12, 23, 12, 0, 0);
    int64_t previous = WallClock::Now().DayNumber();
    int yearEnds = 0, leapDays = 0;
    // 800 days reach 2029-03-02, passing the first of January in 2027, 2028 and 2029 and the leap
    // day of 2028. Hence the counts 3 and 1 below.
    for (int day = 0; day < 800; ++day) {
        WallClock::Advance(24 * 3600);
        const DateTime d = WallClock::Now();
        ASSERT_EQ(d.DayNumber(), previous + 1) << d.ToString();
        previous = d.DayNumber();
        yearEnds += d.month == 1 && d.day == 1;
        leapDays += d.month == 2 && d.day == 29;
    }
    EXPECT_EQ(yearEnds, 3);
    EXPECT_EQ(leapDays, 1);
}

TEST_F(Clock, DayNumberChangesAtMidnightNotAtNoon) {
    WallClock::SetFixed(2026, 12, 31, 23, 59, 59);
    const int64_t lastDay = WallClock::Now().DayNumber();
    WallClock::Advance(1);
    EXPECT_EQ(WallClock::Now().DayNumber(), lastDay + 1);
    // From midnight to 23:00 on the same day; a day number that turned at noon would have grown
    // here.
    WallClock::Advance(23 * 3600);
    EXPECT_EQ(WallClock::Now().DayNumber(), lastDay + 1);
}

}  // namespace
