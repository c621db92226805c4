#pragma once
// The haptics library: one of the seven haptic kinds, sent to the current haptics backend (a game
// controller's rumble in the window, a recorder headless).
#include "platform/audio/AudioBackend.h"

struct Haptics {
    static void Play(HapticType type);
};
