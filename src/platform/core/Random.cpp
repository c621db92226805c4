/*
 * Produces pseudo-random numbers from four shared state words that each draw advances by one step.
 * The state is seeded from the clock during static initialisation, so runs differ until InitState
 * or SetState fixes it.
 */
#include "platform/core/Random.h"

#include <chrono>

namespace {
// xoshiro128** with a splitmix seeding: small, fast and the same on every machine.
uint32_t g_s[4];
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint32_t Next() {
    const uint32_t result = Rotl(g_s[1] * 5, 7) * 9;
    // Kept aside now because g_s[1] changes before t is mixed in.
    const uint32_t t = g_s[1] << 9;
    g_s[2] ^= g_s[0];
    g_s[3] ^= g_s[1];
    g_s[1] ^= g_s[2];
    g_s[0] ^= g_s[3];
    g_s[2] ^= t;
    g_s[3] = Rotl(g_s[3], 11);
    return result;
}
struct Seeder {
    Seeder() { Random::InitState(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())); }
} g_seeder;
}  // namespace

namespace Random {
void InitState(uint32_t seed) {
    uint64_t z = seed;
    for (uint32_t& s : g_s) {
        z += 0x9E3779B97F4A7C15ull;
        uint64_t r = z;
        r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9ull;
        r = (r ^ (r >> 27)) * 0x94D049BB133111EBull;
        s = static_cast<uint32_t>(r ^ (r >> 31));
    }
    // An all-zero state would yield zeros forever.
    if ((g_s[0] | g_s[1] | g_s[2] | g_s[3]) == 0) g_s[0] = 1;
}
State GetState() { return State{{g_s[0], g_s[1], g_s[2], g_s[3]}}; }
void SetState(const State& state) {
    for (int i = 0; i < 4; ++i) g_s[i] = state.s[i];
    if ((g_s[0] | g_s[1] | g_s[2] | g_s[3]) == 0) g_s[0] = 1;
}
int Range(int min, int max) {
    // An empty range uses no draw, so the sequence stays where it was.
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales the 32-bit draw by the span: a span of 10 and a draw of 0x80000000 give 5, and max is
    // never reached.
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(Next()) * span) >> 32));
}
// 24 bits fit a float exactly, and the largest draw divides to exactly 1.
float value() { return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1); }
float Range(float min, float max) {
    // The top draw is exactly max, and rounding never steps past either bound.
    const float v = value();
    if (v >= 1) return max;
    const float r = min + (max - min) * v;
    const float lo = min < max ? min : max, hi = min < max ? max : min;
    return r < lo ? lo : (r > hi ? hi : r);
}
}  // namespace Random
