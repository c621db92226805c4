#include "run/LevelManager.h"

#include <algorithm>

#include "framework/LevelSeam.h"
#include "framework/Singleton.h"
#include "platform/core/CheckedValue.h"
#include "platform/core/PlayerPrefs.h"

void LevelManager::Awake() {
    SingleInstance::RegisterLast(Instance, this);
    LevelSeam::InstallCurrentLevel([] {
        const LevelManager* levels = Instance.get();
        return levels ? levels->CurrentLevelIndex : 1;
    });
    CurrentLevelIndex = Checked::PrefInt(kCurrentLevel, 1, 1, kMaxLevel);
}

void LevelManager::LevelUp() {
    CurrentLevelIndex = std::min(Saturating::Increment(CurrentLevelIndex), kMaxLevel);
    PlayerPrefs::SetInt(kCurrentLevel, CurrentLevelIndex);
    PlayerPrefs::Save();  // the level is the player's main progress: kept even if the app dies now
}
