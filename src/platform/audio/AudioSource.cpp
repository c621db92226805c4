/*
 * Plays an object's clip on one main voice and tracks one-shots by the ids the backend returns,
 * with 0 meaning no voice. Start and OnEnable handle automatic play, Update passes volume and
 * pitch changes on to the main voice only, and OnDisable stops the main voice and the tracked
 * one-shots.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace {
bool IsEmpty(const AudioClip& c) {
    return c.name.empty() && c.path.empty();
}
constexpr const char* kNoOneShotClip = "PlayOneShot was called with an empty AudioClip";
}  // namespace

void AudioSource::Start() {
    started_ = true;
    // An earlier Play or Stop call set commanded_, and automatic play must not override it.
    if (playOnAwake && !commanded_) Play();
}

void AudioSource::OnEnable() {
    // Does nothing until Start has run, so the first enable does not play the clip twice.
    if (started_ && playOnAwake) Play();
}

void AudioSource::Update() {
    if (voice_ == 0) return;
    AudioBackend& backend = Audio::Backend();
    const float v = EffectiveVolume(1.0f);
    if (v != sentVolume_) {
        backend.SetVolume(voice_, v);
        sentVolume_ = v;
    }
    if (pitch != sentPitch_) {
        backend.SetPitch(voice_, pitch);
        sentPitch_ = pitch;
    }
}

// A disabled or destroyed source falls silent.
void AudioSource::OnDisable() {
    StopVoices();
}

float AudioSource::EffectiveVolume(float scale) const {
    // A volume of 0.8 scaled by 1.5 is clamped from 1.2 to 1.
    return mute ? 0.0f : Mathf::Clamp01(volume * scale);
}

void AudioSource::Play() {
    commanded_ = true;
    AudioBackend& backend = Audio::Backend();
    if (voice_ != 0) backend.Stop(voice_);
    // Cleared before the clip check, so playing with an empty clip ends the old sound and leaves
    // no stale id.
    voice_ = 0;
    paused_ = false;
    if (IsEmpty(clip)) return;
    sentVolume_ = EffectiveVolume(1.0f);
    sentPitch_ = pitch;
    voice_ = backend.Play(clip, sentVolume_, sentPitch_, loop);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (IsEmpty(oneShot)) {
        Log::Error(kNoOneShotClip);
        return;
    }
    AudioBackend& backend = Audio::Backend();
    // Forget finished one-shots so the list stays as long as the sounds actually overlapping.
    std::erase_if(oneShots_, [&backend](int v) { return !backend.IsPlaying(v); });
    const int v = backend.Play(oneShot, EffectiveVolume(std::max(0.0f, volumeScale)), pitch, false);
    if (v != 0) oneShots_.push_back(v);
}

void AudioSource::Stop() {
    commanded_ = true;
    StopVoices();
}

// Leaves commanded_ alone, so being disabled before the first frame does not cancel automatic
// play.
void AudioSource::StopVoices() {
    AudioBackend& backend = Audio::Backend();
    if (voice_ != 0) backend.Stop(voice_);
    for (const int v : oneShots_) backend.Stop(v);
    oneShots_.clear();
    voice_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    if (voice_ == 0 || paused_) return;
    Audio::Backend().SetPaused(voice_, true);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (voice_ == 0 || !paused_) return;
    Audio::Backend().SetPaused(voice_, false);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    // voice_ keeps its id after the sound ends, so the backend has to be asked.
    return voice_ != 0 && !paused_ && Audio::Backend().IsPlaying(voice_);
}
