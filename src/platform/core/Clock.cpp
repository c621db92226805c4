/*
 * Supplies the local date and time from the system clock or from a fixed moment shared by the
 * whole process. Epoch seconds are the common form: calendar fields are turned into them by
 * LocalEpoch and back by FromEpoch, using the system time zone. Once fixed, time moves only
 * through Advance or another set call until UseSystem is called.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {
bool g_fixed = false;
int64_t g_fixedEpoch = 0;

// Seconds since the epoch of a local calendar date and time (daylight saving as the system has it).
int64_t LocalEpoch(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}
}  // namespace

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

int64_t DateTime::DayNumber() const {
    // Days from civil (Howard Hinnant's algorithm), on the local calendar date.
    const int y = year - (month <= 2 ? 1 : 0);
    // Rounds down for negative years, where plain division would round toward zero: -1 gives era
    // -1.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(day) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era is 4, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return static_cast<int64_t>(era) * 146097 + static_cast<int64_t>(doe) - 719468;
}

DateTime WallClock::FromEpoch(int64_t epoch) {
    const std::time_t t = static_cast<std::time_t>(epoch);
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.dayOfWeek = tm.tm_wday;
    d.dayOfYear = tm.tm_yday + 1;
    d.epochSeconds = epoch;
    return d;
}

int64_t WallClock::NowEpochSeconds() {
    if (g_fixed) return g_fixedEpoch;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

DateTime WallClock::Now() { return FromEpoch(NowEpochSeconds()); }

void WallClock::SetFixed(int year, int month, int day, int hour, int minute, int second) {
    SetFixedEpoch(LocalEpoch(year, month, day, hour, minute, second));
}

void WallClock::SetFixedEpoch(int64_t epoch) {
    g_fixed = true;
    g_fixedEpoch = epoch;
}

void WallClock::Advance(int64_t seconds) {
    // Freezes a running clock at the present first; otherwise the seconds would be added to a
    // stored time that is not in use.
    if (!g_fixed) SetFixedEpoch(NowEpochSeconds());
    g_fixedEpoch += seconds;
}

void WallClock::UseSystem() { g_fixed = false; }
bool WallClock::IsFixed() { return g_fixed; }

bool WallClock::Parse(const std::string& text, DateTime& out) {
    int y, mo, d, h, mi, s;
    char tail;
    // Exactly "dddd-dd-dd dd:dd:dd": sscanf alone would let signs and spaces through.
    static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd";
    if (text.size() != sizeof kShape - 1) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (kShape[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != kShape[i]) return false;
    // The seventh item catches trailing text, so a full match must stop at exactly 6.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
    // Second 60 passes here and rolls into the next minute; at 23:59:60 that changes the date, so
    // the comparison below rejects it.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return false;
    const DateTime parsed = FromEpoch(LocalEpoch(y, mo, d, h, mi, s));
    // mktime rolls impossible dates over (February 30th becomes March 2nd); those are not dates.
    if (parsed.year != y || parsed.month != mo || parsed.day != d) return false;
    // Written only on success, so a failed parse leaves the caller's value untouched.
    out = parsed;
    return true;
}
