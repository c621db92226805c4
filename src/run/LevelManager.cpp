#include "run/LevelManager.h"

#include <algorithm>

#include "framework/Singleton.h"
#include "platform/core/CheckedValue.h"
#include "platform/core/PlayerPrefs.h"

void LevelManager::Awake() {
    SingleInstance::RegisterLast(Instance, this);
    CurrentLevelIndex = Checked::PrefInt(kCurrentLevel, 1, 1, kMaxLevel);
}

void LevelManager::LevelUp() {
    CurrentLevelIndex = std::min(Saturating::Increment(CurrentLevelIndex), kMaxLevel);
    PlayerPrefs::SetInt(kCurrentLevel, CurrentLevelIndex);
    PlayerPrefs::Save();  // the level is the player's main progress: kept even if the app dies now
}
