#pragma once
// Where the level rewards meet holders that live in other parts of the game: treasure keys, the
// daily-reward cell of a typed reward, and skins. Each is a function the owning part sets when its
// manager wakes; while one is unset, the reward is logged as a warning and nothing is paid.
#include <functional>
#include <string>

#include "progression/TriviaRewardType.h"

namespace RewardSeams {
// Pays `count` treasure keys (the treasure room's key holder).
inline std::function<void(int count)> payKeys;
// The typed reward of today's daily-reward cell, if the daily rewards offer one.
inline std::function<bool(TriviaRewardType& type, RewardDynamicAmount& size)> readDailyCell;
// Grants a skin by its name (the shop).
inline std::function<void(const std::string& skin)> giveSkin;

inline const std::string kNoKeyHolder = "REWARD SEAM: no treasure key holder, keys not paid: ";
inline const std::string kNoSkinHolder = "REWARD SEAM: no skin holder, skin not given: ";

void PayKeys(int count);
void GiveSkin(const std::string& skin);
bool ReadDailyCell(TriviaRewardType& type, RewardDynamicAmount& size);
}  // namespace RewardSeams
