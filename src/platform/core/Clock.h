#pragma once
// The local wall-clock date and time, through one clock that tests can set.
#include <cstdint>
#include <string>

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;  // 0 Sunday
    int dayOfYear = 1;  // 1..366
    int64_t epochSeconds = 0;
    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;
    // The calendar day as a number that grows by one each day (days since 1970-01-01, local).
    int64_t DayNumber() const;
};

struct WallClock {
    // Now, in local time: the system clock, or the fixed time a test set.
    static DateTime Now();
    static int64_t NowEpochSeconds();
    // Tests: fix the clock at a moment (local date and time), move it on, or go back to the system clock.
    static void SetFixed(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
    static void SetFixedEpoch(int64_t epochSeconds);
    static void Advance(int64_t seconds);
    static void UseSystem();
    static bool IsFixed();
    static DateTime FromEpoch(int64_t epochSeconds);
    // Parses "yyyy-MM-dd HH:mm:ss"; false on anything else.
    static bool Parse(const std::string& text, DateTime& out);
};
