/*
 * Flips the music through the sound manager, then picks the icon from the stored setting.
 */
#include "framework/ToggleAmbiantMusic.h"

#include "framework/SoundManager.h"
#include "framework/UserConfig.h"
#include "platform/ui/Image.h"
#include "platform/core/Log.h"

void ToggleAmbiantMusic::Toggle() {
    if (SoundManager* s = SoundManager::Instance.get()) s->ToggleBackgroundMusic();
    Image* img = ButtonImage.get();
    // The music has already been switched when a missing icon is reported.
    if (!img || ON.empty() || OFF.empty()) {
        Log::Error(kMissingReferences);
        return;
    }
    img->sprite = UserConfig::BackgroundMusic() ? ON : OFF;
}
