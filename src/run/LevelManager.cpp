#include "run/LevelManager.h"

#include "framework/Singleton.h"
#include "platform/core/PlayerPrefs.h"

void LevelManager::Awake() {
    SingleInstance::RegisterLast(Instance, this);
    CurrentLevelIndex = PlayerPrefs::GetInt(kCurrentLevel, 1);
}

void LevelManager::LevelUp() {
    ++CurrentLevelIndex;
    PlayerPrefs::SetInt(kCurrentLevel, CurrentLevelIndex);
    PlayerPrefs::Save();  // the level is the player's main progress: kept even if the app dies now
}
