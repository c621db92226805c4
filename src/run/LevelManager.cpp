#include "run/LevelManager.h"

#include "framework/LevelSeam.h"
#include "framework/Singleton.h"
#include "platform/core/PlayerPrefs.h"

void LevelManager::Awake() {
    SingleInstance::RegisterLast(Instance, this);
    LevelSeam::InstallCurrentLevel([] {
        const LevelManager* levels = Instance.get();
        return levels ? levels->CurrentLevelIndex : 1;
    });
    CurrentLevelIndex = PlayerPrefs::GetInt(kCurrentLevel, 1);
}

void LevelManager::LevelUp() {
    ++CurrentLevelIndex;
    PlayerPrefs::SetInt(kCurrentLevel, CurrentLevelIndex);
    PlayerPrefs::Save();  // the level is the player's main progress: kept even if the app dies now
}
