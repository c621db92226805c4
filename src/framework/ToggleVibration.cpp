/*
 * Stores the flipped vibration switch first, so the setting changes even when the icon is missing;
 * that case logs an error and ends without a pulse.
 */
#include "framework/ToggleVibration.h"

#include "framework/UserConfig.h"
#include "framework/VibrationManager.h"
#include "platform/ui/Image.h"
#include "platform/core/Log.h"

void ToggleVibration::Toggle() {
    const bool nowOn = !UserConfig::Vibration();
    UserConfig::SetVibration(nowOn);
    Image* img = ButtonImage.get();
    if (!img || ON.empty() || OFF.empty()) {
        Log::Error(kMissingReferences);
        return;
    }
    if (!nowOn) {
        img->sprite = OFF;
        return;
    }
    img->sprite = ON;
    VibrationManager::VibrateMedium();
}
