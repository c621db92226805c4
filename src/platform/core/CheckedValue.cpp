/*
 * Brings wide, floating and stored numbers into permitted ranges. Saturating arithmetic works in
 * 64 bits and is cut to the int32 limits without a log, while the range checks and preference
 * reads clamp and log a warning that names the source and the value used.
 */
#include "platform/core/CheckedValue.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"

namespace {
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

std::string FloatText(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

void LogOutOfRange(const std::string& what, const std::string& value, const std::string& min,
                   const std::string& max, const std::string& used) {
    Log::Warning(what + " = " + value + " is out of range " + min + ".." + max + "; using " + used);
}
}  // namespace

namespace Saturating {
int32_t FromWide(int64_t v) {
    if (v < kIntMin) return kIntMin;
    if (v > kIntMax) return kIntMax;
    return static_cast<int32_t>(v);
}
int32_t FromDouble(double v) {
    // NaN fails both comparisons below, and casting it to an integer is undefined, so it must be
    // caught first.
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(kIntMin)) return kIntMin;
    if (v >= static_cast<double>(kIntMax)) return kIntMax;
    return static_cast<int32_t>(v);
}
// The 64-bit sum cannot overflow, so the int32 maximum plus 1 stays at the maximum.
int32_t Add(int32_t a, int32_t b) { return FromWide(int64_t(a) + int64_t(b)); }
int32_t Sub(int32_t a, int32_t b) { return FromWide(int64_t(a) - int64_t(b)); }
int32_t Mul(int32_t a, int32_t b) { return FromWide(int64_t(a) * int64_t(b)); }
}  // namespace Saturating

namespace Checked {
int32_t InRange(const std::string& what, int64_t value, int32_t min, int32_t max) {
    if (value >= min && value <= max) return static_cast<int32_t>(value);
    // In a range of 1..10, 12 gives 10 and -3 gives 1; min must not exceed max.
    const int32_t used = value < min ? min : max;
    LogOutOfRange(what, std::to_string(value), std::to_string(min), std::to_string(max), std::to_string(used));
    return used;
}

float InRange(const std::string& what, double value, float min, float max, float fallback) {
    if (value >= min && value <= max) return static_cast<float>(value);
    // NaN fails the range test too and takes the fallback, which is not itself clamped; positive
    // infinity becomes max.
    const float used = std::isnan(value) ? fallback : (value < min ? min : max);
    LogOutOfRange(what, FloatText(value), FloatText(min), FloatText(max), FloatText(used));
    return used;
}

int32_t PrefInt(const std::string& key, int32_t defaultValue, int32_t min, int32_t max) {
    // A missing key skips the range check, so a default outside min..max is returned as it is.
    if (!PlayerPrefs::HasKey(key)) return defaultValue;
    return InRange("Preference \"" + key + "\"", PlayerPrefs::GetInt(key, defaultValue), min, max);
}

float PrefFloat(const std::string& key, float defaultValue, float min, float max) {
    if (!PlayerPrefs::HasKey(key)) return defaultValue;
    return InRange("Preference \"" + key + "\"", PlayerPrefs::GetFloat(key, defaultValue), min, max,
                   defaultValue);
}
}  // namespace Checked
