#pragma once
// The global random generator: deterministic for a seed.
#include <cstdint>

namespace Random {
void InitState(uint32_t seed);
// The generator's whole state, so a step that must seed it (content conversion) can put it back.
struct State {
    uint32_t s[4];
};
State GetState();
void SetState(const State& state);
// Integer in [min, max); returns min when max <= min.
int Range(int min, int max);
// Float in [min, max], both bounds included.
float Range(float min, float max);
// Float in [0, 1].
float value();
}  // namespace Random
