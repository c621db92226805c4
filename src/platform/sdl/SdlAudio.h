#pragma once
// Sound and haptics through SDL: an audio device mixing WAV clips, and a game controller's rumble.
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace SdlAudio {
// The audio device's backend; null (with an info line) when no device opens.
std::unique_ptr<AudioBackend> OpenAudio();
// Rumble on the first connected game controller; nothing happens while none is connected.
std::unique_ptr<HapticsBackend> OpenHaptics();

// One rumble of a haptic kind: motor strengths 0..65535 and duration.
struct Rumble {
    unsigned short low, high;
    unsigned int milliseconds;
};
Rumble RumbleFor(HapticType type);
}  // namespace SdlAudio
