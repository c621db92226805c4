#include "framework/SettingsButton.h"

#include "framework/VibrationManager.h"
#include "platform/Tween.h"
// TEMPORARY until the language button is part of the game: without it the popup has no language display.
#if __has_include("questions/ToggleLanguage.h")
#include "questions/ToggleLanguage.h"
#define QC_HAS_TOGGLE_LANGUAGE 1
#endif

void SettingsButton::DisplaySettingsPopup(bool display) {
    GameObject* popup = _settingsPopUpGO.get();
    if (display) {
#ifdef QC_HAS_TOGGLE_LANGUAGE
        if (ToggleLanguage* language = _toggle.get()) language->UpdateDisplay();
#endif
        VibrationManager::VibrateLight();
        if (!popup) return;
        Tween::Cancel(popup);
        Tween::Scale(popup, Vector3::one(), kShowTime).setEase(Ease::OutBack);
        return;
    }
    if (!popup) return;
    Tween::Cancel(popup);
    Tween::Scale(popup, Vector3::zero(), kHideTime);
}
