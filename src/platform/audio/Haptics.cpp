/*
 * Passes each haptic request to whichever haptics backend is currently set.
 */
#include "platform/audio/Haptics.h"

void Haptics::Play(HapticType type) {
    Audio::Haptics().Play(type);
}
