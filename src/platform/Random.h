#pragma once
// The global random generator: deterministic for a seed.
#include <cstdint>

namespace Random {
void InitState(uint32_t seed);
// Integer in [min, max); returns min when max <= min.
int Range(int min, int max);
// Float in [min, max], both bounds included.
float Range(float min, float max);
// Float in [0, 1].
float value();
}  // namespace Random
