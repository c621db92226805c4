#pragma once
// Stand-in for the outside services while they are not in the game yet: whether a rewarded ad is
// ready, and the analytics remote configuration. Nothing ready by default.
#include <map>
#include <string>

namespace RunServicesSeam {
inline bool rewardedAdReady = false;
inline bool remoteConfigsReady = false;
inline std::map<std::string, std::string> remoteConfigs;

inline std::string RemoteValue(const std::string& key, const std::string& defaultValue) {
    const auto it = remoteConfigs.find(key);
    return it == remoteConfigs.end() ? defaultValue : it->second;
}
}  // namespace RunServicesSeam
