/*
 * Grows or shrinks the settings popup, cancelling its earlier tweens so that a quick open and
 * close do not work against each other.
 */
#include "framework/SettingsButton.h"

#include "framework/VibrationManager.h"
#include "platform/tween/Tween.h"
#include "questions/ToggleLanguage.h"

void SettingsButton::DisplaySettingsPopup(bool display) {
    GameObject* popup = _settingsPopUpGO.get();
    if (display) {
        if (ToggleLanguage* language = _toggle.get()) language->UpdateDisplay();
        VibrationManager::VibrateLight();
        // Checked after the refresh and the pulse, which happen even without a popup.
        if (!popup) return;
        Tween::Cancel(popup);
        Tween::Scale(popup, Vector3::one(), kShowTime).setEase(Ease::OutBack);
        return;
    }
    if (!popup) return;
    Tween::Cancel(popup);
    Tween::Scale(popup, Vector3::zero(), kHideTime);
}
