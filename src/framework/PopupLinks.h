#pragma once
// Temporary link of the popup manager to the ad network, until the advertising services are part of the
// game; the scene or a test sets it.
#include <functional>

namespace PopupLinks {
// A rewarded advertisement is ready to be shown (none when unset).
inline std::function<bool()> isRewardedAdAvailable;
}  // namespace PopupLinks
