/*
 * Implements a silent recording backend and holds the process-wide audio and haptics backends.
 * Play logs each request and lists looped voices, which the stop, pause and playing calls then
 * look up by id. Both slots start with a recording backend and are refilled with one when given
 * null, so they can be dereferenced directly.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>

int NullAudioBackend::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    played.push_back({clip.name, volume, pitch, loop});
    // A one-shot has no length here: only looped voices stay "playing".
    if (loop) voices_.push_back({next_, true, false});
    // One-shots use up an id too: if a one-shot gets 1 and a loop gets 2, IsPlaying finds only 2.
    return next_++;
}

void NullAudioBackend::Stop(int voice) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; }),
                  voices_.end());
}
void NullAudioBackend::SetVolume(int, float) {}
void NullAudioBackend::SetPitch(int, float) {}
void NullAudioBackend::SetPaused(int voice, bool paused) {
    for (Voice& v : voices_)
        if (v.id == voice) v.paused = paused;
}
bool NullAudioBackend::IsPlaying(int voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice && !v.paused; });
}

namespace {
std::unique_ptr<AudioBackend>& AudioSlot() {
    static std::unique_ptr<AudioBackend> b = std::make_unique<NullAudioBackend>();
    return b;
}
std::unique_ptr<HapticsBackend>& HapticsSlot() {
    static std::unique_ptr<HapticsBackend> b = std::make_unique<NullHapticsBackend>();
    return b;
}
}  // namespace

namespace Audio {
AudioBackend& Backend() { return *AudioSlot(); }
// Replacing a backend destroys the old one, so a reference from Backend must not be kept across
// this call.
void SetBackend(std::unique_ptr<AudioBackend> b) { AudioSlot() = b ? std::move(b) : std::make_unique<NullAudioBackend>(); }
HapticsBackend& Haptics() { return *HapticsSlot(); }
void SetHaptics(std::unique_ptr<HapticsBackend> b) {
    HapticsSlot() = b ? std::move(b) : std::make_unique<NullHapticsBackend>();
}
}  // namespace Audio
