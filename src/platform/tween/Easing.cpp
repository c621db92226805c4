/*
 * Maps curve names to Ease values and back through one table, and leaves evaluation to
 * EasingCurves. FromName normalises its input and the table entries alike, so different spellings
 * meet in one form.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/tween/EasingCurves.h"

namespace {
// Indexed by the Ease value, so the order must follow the enum; the assert below checks only the
// count.
constexpr const char* kNames[] = {
    "Linear",    "InQuad",    "OutQuad",     "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",  "InOutQuart",  "InQuint",   "OutQuint",  "InOutQuint", "InSine",
    "OutSine",   "InOutSine", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",    "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce", "InOutBounce", "Punch",     "Spring",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Ease::Count));

// Lower case with '-', '_' and spaces dropped, and no leading "ease".
std::string Normalise(std::string_view name) {
    std::string s;
    s.reserve(name.size());
    for (const char c : name) {
        if (c == '-' || c == '_' || c == ' ') continue;
        s.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    // Comes after the separators are dropped: "Ease-Out_Back" is "easeoutback" by now and leaves
    // as "outback".
    if (s.rfind("ease", 0) == 0) s.erase(0, 4);
    return s;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    return EasingCurves::Evaluate(ease, t);
}

Ease Easing::FromName(std::string_view name) {
    const std::string key = Normalise(name);
    // A name of separators alone, or just "ease", also ends here without an error.
    if (key.empty()) return Ease::Linear;
    for (size_t i = 0; i < static_cast<size_t>(Ease::Count); ++i)
        if (Normalise(kNames[i]) == key) return static_cast<Ease>(i);
    Log::Error(std::string(kUnknownNameError) + std::string(name));
    return Ease::Linear;
}

const char* Easing::Name(Ease ease) {
    const size_t i = static_cast<size_t>(ease);
    // Ease::Count or a larger cast value must not index past the table.
    return i < static_cast<size_t>(Ease::Count) ? kNames[i] : "Linear";
}
