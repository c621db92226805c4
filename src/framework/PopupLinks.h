#pragma once
// Temporary links of the popup manager to the ad network and to the run's level number, until the
// advertising services and the level manager are part of the game; the scene or a test sets them.
#include <functional>

namespace PopupLinks {
// A rewarded advertisement is ready to be shown (none when unset).
inline std::function<bool()> isRewardedAdAvailable;
// The run's current level index (1 when unset).
inline std::function<int()> currentLevelIndex;
}  // namespace PopupLinks
