#pragma once
// Numbers read from the preference store or the level data are kept within what the game can play: a value
// outside its range is logged with the key or field that held it and the value used instead. Sums and
// increments of stored counters saturate instead of wrapping.
#include <cstdint>
#include <string>

namespace Saturating {
int32_t Add(int32_t a, int32_t b);
int32_t Sub(int32_t a, int32_t b);
int32_t Mul(int32_t a, int32_t b);
inline int32_t Increment(int32_t a) { return Add(a, 1); }
// A wide or floating value brought into int32 (NaN gives 0).
int32_t FromWide(int64_t v);
int32_t FromDouble(double v);
}  // namespace Saturating

namespace Checked {
// The value brought into [min, max]. `what` names where it came from ("Preference \"LM_CurrentLevel\"",
// "Level data levels/game.json: GameManager_TRIV_V2.countCharacter"); a value outside is logged as a
// warning: "<what> = <value> is out of range <min>..<max>; using <used>".
int32_t InRange(const std::string& what, int64_t value, int32_t min, int32_t max);
// Floats: outside the range is clamped; NaN (or a value that is no number at all) gives `fallback`.
float InRange(const std::string& what, double value, float min, float max, float fallback);

// Checked reads of the game's store: a missing key gives the default quietly; a stored value outside
// [min, max] is logged and clamped (the store itself is not rewritten by the read).
int32_t PrefInt(const std::string& key, int32_t defaultValue, int32_t min, int32_t max);
float PrefFloat(const std::string& key, float defaultValue, float min, float max);
}  // namespace Checked
