/*
 * Passes the press to the sound manager; without one, nothing happens.
 */
#include "framework/ToggleFXButton.h"

#include "framework/SoundManager.h"

void ToggleFXButton::Action() {
    if (SoundManager* s = SoundManager::Instance.get()) s->ToggleSound();
}
