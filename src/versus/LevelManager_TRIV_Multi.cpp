/*
 * Keeps the versus world number and shows the theme that belongs to it. The number is read from
 * PlayerPrefs in Awake, mapped to a theme by ThemeIndexForWorld and handed to the run controller
 * by UpdateTheme. A change of world is not applied in place: MoveWorld saves the new number and
 * reloads the scene, whose Awake reads it back.
 */
#include "versus/LevelManager_TRIV_Multi.h"

#include <algorithm>

#include "framework/UIController.h"
#include "framework/VibrationManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"

void LevelManager_TRIV_Multi::Awake() {
    LevelManager_TRIV_V2::Awake();
    instance = this;
    // A stored world below the first cannot come from play; it reads as the first.
    CurrentLevelIndex = std::max(PlayerPrefs::GetInt(kCurrentWorld, 1), 1);
}

int LevelManager_TRIV_Multi::ThemeIndexForWorld(int world) const {
    const int n = static_cast<int>(listLevel.size());
    if (n == 0) return -1;
    if (world - 1 >= 0 && world - 1 < n) return world - 1;
    // With 5 themes, world 5 takes index 4 by the line above, world 6 wraps to 1 and world 10 to
    // 0. Adding n keeps the index from going negative for worlds below 0.
    return ((world % n) + n) % n;
}

void LevelManager_TRIV_Multi::UpdateTheme() {
    for (const Ref<Theme_TRIV_V2>& theme : listLevel)
        if (theme) theme->Show(false);
    const int index = ThemeIndexForWorld(CurrentLevelIndex);
    currentLevelTheme = index >= 0 ? listLevel[static_cast<size_t>(index)].get() : nullptr;
    Theme_TRIV_V2* shown = currentLevelTheme.get();
    if (!shown) {
        Log::Error(kNoTheme);
        return;
    }
    shown->Show(true);
    if (ILevelRunController* run = RunController())
        run->InitPlatform(shown);
    else
        Log::Error(kNoRunController);
}

void LevelManager_TRIV_Multi::MoveWorld(int step) {
    if (Theme_TRIV_V2* theme = currentLevelTheme.get()) theme->Show(false);
    CurrentLevelIndex = std::max(1, CurrentLevelIndex + step);
    // Saved before the reload, since the reloaded scene takes its world from this key.
    PlayerPrefs::SetInt(kCurrentWorld, CurrentLevelIndex);
    PlayerPrefs::Save();
    if (UIController* ui = UIController::Instance.get()) ui->Flash();
    VibrationManager::VibrateHeavy();
    Engine* engine = Engine::Current();
    if (engine && engine->HasScene(engine->activeScene())) engine->LoadScene(engine->activeScene());
}
