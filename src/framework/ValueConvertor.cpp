#include "framework/ValueConvertor.h"

#include <cmath>
#include <cstdio>

std::string ValueConvertor::ConvertDoubleToString(double v) {
    struct Unit {
        double low, high;
        const char* suffix;
    };
    static constexpr Unit kUnits[] = {
        {1e3, 1e6, "K"}, {1e6, 1e9, "M"}, {1e9, 1e12, "B"}, {1e12, 1e15, "T"}};
    char buf[64];
    for (const Unit& u : kUnits) {
        if (v >= u.low && v < u.high) {
            // A fixed point, whatever the device's language.
            std::snprintf(buf, sizeof buf, "%.2f%s", v / u.low, u.suffix);
            return buf;
        }
    }
    if (!std::isfinite(v)) return v > 0 ? "Infinity" : (v < 0 ? "-Infinity" : "NaN");
    // Whole number, halves away from zero, no group separators.
    std::snprintf(buf, sizeof buf, "%.0f", std::round(v));
    std::string s = buf;
    return s == "-0" ? "0" : s;
}
