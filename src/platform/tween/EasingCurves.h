/*
 * Turns linear progress into eased progress. Evaluate settles both ends and NaN itself and passes
 * only values strictly between 0 and 1 to Shape, so the formulas there need not hit 0 or 1
 * exactly. Shape builds its curves from a few helpers, and many in-out curves are two half-size
 * pieces that meet at 0.5.
 */
#pragma once
// The easing curves themselves, inline so the tween update evaluates them without a call.
#include <cmath>

#include "platform/core/Math.h"
#include "platform/tween/Easing.h"

namespace EasingCurves {
// Sets how far the Back curves overshoot: OutBack peaks at about 1.1 near t = 0.58.
inline constexpr float kBack = 1.70158f;
inline constexpr float kBackInOut = kBack * 1.525f;
// The sine argument is t * 10 times this, so one full wave takes 0.3 of the progress. The in-out
// factor below goes with t * 20 and gives a wave per 0.225.
inline constexpr float kElastic = 2.0f * Mathf::PI / 3.0f;
inline constexpr float kElasticInOut = 2.0f * Mathf::PI / 4.5f;

// Four parabolas of equal steepness, each centred on its own arc and lifted so that neighbours
// meet at 1. The first ends at 7.5625 * (1 / 2.75)^2 = 1; the later ones dip to 0.75, 0.9375 and
// 0.984375.
inline float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// sin(x) for |x| <= pi/2 from an odd polynomial of degree 9 fitted to it on that range (off by under
// 4e-9 before float rounding): the sine curves run it for every tween every frame, and it costs a
// fraction of a library sine.
[[gnu::always_inline]] inline float SinQuarterTurn(float x) {
    // Horner steps in x squared; the final multiplication by x makes the result odd, which
    // InOutSine needs for its negative first half.
    const float x2 = x * x;
    float r = 2.590487503522156e-06f;
    r = r * x2 - 0.0001980089717810472f;
    r = r * x2 + 0.00833289981176642f;
    r = r * x2 - 0.16666647633775108f;
    r = r * x2 + 0.999999976588126f;
    return r * x;
}

// Plain repeated multiplication, so a negative base works, as in OutBack; an exponent of 0 or less
// gives 1.
inline float Pow(float b, int e) {
    float r = 1;
    for (int i = 0; i < e; ++i) r *= b;
    return r;
}

// The in-between of a curve; the ends are exact and handled by Evaluate.
[[gnu::always_inline]] inline float Shape(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - Pow(1 - t, 2);
        case Ease::InOutQuad:
            // The second half is the first one mirrored: t = 0.25 gives 0.125 and t = 0.75 gives 1
            // - 0.25 / 2 = 0.875.
            return t < 0.5f ? 2 * t * t : 1 - Pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic:
            return Pow(t, 3);
        case Ease::OutCubic:
            return 1 - Pow(1 - t, 3);
        case Ease::InOutCubic:
            // The factor is 2 to the power n - 1 (4, 8 and 16 for cubic, quart and quint), which
            // brings the first half to 0.5 at t = 0.5.
            return t < 0.5f ? 4 * Pow(t, 3) : 1 - Pow(-2 * t + 2, 3) / 2;
        case Ease::InQuart:
            return Pow(t, 4);
        case Ease::OutQuart:
            return 1 - Pow(1 - t, 4);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * Pow(t, 4) : 1 - Pow(-2 * t + 2, 4) / 2;
        case Ease::InQuint:
            return Pow(t, 5);
        case Ease::OutQuint:
            return 1 - Pow(1 - t, 5);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * Pow(t, 5) : 1 - Pow(-2 * t + 2, 5) / 2;
        case Ease::InSine:
            return 1 - SinQuarterTurn((1 - t) * (Mathf::PI / 2));  // 1 - cos(t pi/2)
        case Ease::OutSine:
            return SinQuarterTurn(t * (Mathf::PI / 2));
        case Ease::InOutSine:
            return 0.5f + 0.5f * SinQuarterTurn((t - 0.5f) * Mathf::PI);  // (1 - cos(pi t)) / 2
        case Ease::InExpo:
            // Tends to 2^-10, about 0.001, as t nears 0; the exact 0 comes from Evaluate.
            return std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - Pow(t - 1, 2));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - Pow(2 * t, 2))) / 2
                            : (std::sqrt(1 - Pow(-2 * t + 2, 2)) + 1) / 2;
        case Ease::InBack:
            return (kBack + 1) * Pow(t, 3) - kBack * t * t;
        case Ease::OutBack:
            return 1 + (kBack + 1) * Pow(t - 1, 3) + kBack * Pow(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5f ? (Pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : (Pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic:
            return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
        case Ease::InOutElastic:
            // At t = 0.5 the sine argument is -1.125 * kElasticInOut = -pi/2, so both branches
            // give 0.5 there.
            return t < 0.5f
                       ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                       : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Punch:
            // Three half waves under a falling height, crossing 0 at t = 1/3 and 2/3; t = 0.5
            // gives -0.5.
            return std::sin(3 * Mathf::PI * t) * (1 - t);
        case Ease::Spring:
            // The cosine is negative between t = 0.2 and 0.6, which lifts the result above 1: t =
            // 0.4 gives 1 + 0.216.
            return 1 - Pow(1 - t, 3) * std::cos(2.5f * Mathf::PI * t);
        case Ease::Count:
            break;
    }
    // Only Ease::Count or a value outside the enum gets here and acts as linear.
    return t;
}


// Eased progress for a linear progress t, clamped to 0..1 (see Easing::Evaluate).
[[gnu::always_inline]] inline float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // NaN counts as the start
    if (t >= 1) return ease == Ease::Punch ? 0.0f : 1.0f;
    return Shape(ease, t);
}
}  // namespace EasingCurves
