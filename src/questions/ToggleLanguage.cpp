/*
 * Steps the interface through the available languages and keeps the pick in PlayerPrefs. A press
 * takes the current language's number from the translation manager, stores it, and uses it as the
 * list position of the language to switch to. The manager then translates the texts again, and a
 * level in its tutorial has its question set again.
 */
#include "questions/ToggleLanguage.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "questions/TraductionManager.h"
#include "run/LevelManager_TRIV_V2.h"

void ToggleLanguage::Start() {
    UpdateDisplay();
}

// A missing key reads as -1, so a stored 0 already counts as a pick.
bool ToggleLanguage::IsLanguageSetInSettings() {
    return PlayerPrefs::GetInt(kIsSetInSettings, -1) >= 0;
}

int ToggleLanguage::CurrentLanguageIndex() {
    return PlayerPrefs::GetInt(kLanguageKey, 0);
}

void ToggleLanguage::UpdateDisplay() {
    Log::Note(kUpdatingDisplay);
    TraductionManager* manager = TraductionManager::Instance.get();
    Image* image = ButtonImage.get();
    if (!manager || !image) return;
    if (const Langue* current = manager->CurrentLanguage()) image->sprite = current->flagSprite;
}

void ToggleLanguage::Toggle() {
    TraductionManager* manager = TraductionManager::Instance.get();
    if (!manager || manager->AvailableLanguages().empty()) return;
    const int k = manager->GetLanguageIndex();
    PlayerPrefs::SetInt(kIsSetInSettings, 1);
    PlayerPrefs::SetInt(kLanguageKey, k);
    _languageIndex = k;
    Log::Error(kLanguageIndex + std::to_string(k));

    const std::vector<Langue>& languages = manager->AvailableLanguages();
    // The number serves as a zero-based position: number 3 picks the fourth entry, and with ten
    // languages number 10 wraps to entry 0.
    const Langue next = languages[TraductionManager::PositiveMod(k, languages.size())];
    if (Image* image = ButtonImage.get()) image->sprite = next.flagSprite;
    manager->UpdateLanguage(next.langageName);
    Log::Error(kSetLanguageTo + next.langageName);

    LevelManager_TRIV_V2* level = LevelManager_TRIV_V2::Instance.get();
    if (level && level->tutorial) {
        Log::Error(kSettingTutoQuestion);
        level->SetQuestion(false);
        if (ILevelRunController* run = level->RunController()) run->TestResetTuto();
    }
}
