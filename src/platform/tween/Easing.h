#pragma once
// Easing curves of the tweening library: linear, every Penner curve, and a punch and a spring.
#include <string_view>

enum class Ease : unsigned char {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Punch,   // kicks towards the target and wobbles back: 0 at both ends
    Spring,  // overshoots the target and settles on it
    Count
};

struct Easing {
    // Eased progress for a linear progress t (clamped to 0..1). Every curve but Punch goes 0 -> 1 exactly;
    // Back and Elastic overshoot in between.
    static float Evaluate(Ease ease, float t);
    // Level data names: "easeOutBack", "OutBack", "out-back", "linear"... (case, '-', '_', spaces and a
    // leading "ease" are ignored). An empty name is Linear; an unknown one is Linear and logs an error.
    static Ease FromName(std::string_view name);
    // The curve's name without the "ease" prefix, e.g. "OutBack".
    static const char* Name(Ease ease);

    static constexpr const char* kUnknownNameError = "Unknown easing curve name: ";
};

inline Ease EaseFromName(std::string_view name) {
    return Easing::FromName(name);
}
