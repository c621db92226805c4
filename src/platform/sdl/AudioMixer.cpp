/*
 * Mixes sound by keeping a list of voices, each a read position in a shared clip that is advanced
 * and summed into the output buffer. Starting a voice yields an id; later controls look the voice
 * up by it and do nothing once it has ended or been stopped. The list has no lock of its own, so a
 * caller that mixes on another thread must serialise the calls.
 */
#include "platform/sdl/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 8.0f;
float ClampVolume(float v) {
    // A NaN would pass through clamp, so non-finite input is replaced first.
    return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 4.0f);
}
float ClampPitch(float p) {
    // The floor above zero keeps every voice moving forward, so one that does not loop reaches its
    // end.
    return std::clamp(std::isfinite(p) ? p : 1.0f, kMinPitch, kMaxPitch);
}
}  // namespace

AudioMixer::AudioMixer(int channels) : channels_(std::max(1, channels)) {
    voices_.reserve(64);
}

int AudioMixer::Play(std::shared_ptr<const MixerClip> clip, float volume, float pitch, bool loop) {
    if (!clip || clip->frames() == 0) return 0;
    const int id = next_++;
    voices_.push_back({id, std::move(clip), 0.0, ClampVolume(volume), ClampPitch(pitch), loop, false});
    return id;
}

AudioMixer::Voice* AudioMixer::Find(int id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioMixer::Stop(int voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}
void AudioMixer::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = ClampVolume(volume);
}
void AudioMixer::SetPitch(int voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch = ClampPitch(pitch);
}
void AudioMixer::SetPaused(int voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused;
}
bool AudioMixer::IsPlaying(int voice) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const Voice& v) { return v.id == voice && !v.paused; });
}

void AudioMixer::Mix(float* out, int frames) {
    const size_t total = static_cast<size_t>(frames) * static_cast<size_t>(channels_);
    std::fill(out, out + total, 0.0f);
    for (size_t vi = 0; vi < voices_.size();) {
        Voice& v = voices_[vi];
        const MixerClip& clip = *v.clip;
        const int clipFrames = clip.frames();
        bool finished = false;
        for (int f = 0; f < frames && !v.paused; ++f) {
            const int i0 = static_cast<int>(v.position);
            const float frac = static_cast<float>(v.position - i0);
            int i1 = i0 + 1;
            // In a 4-frame clip, position 3.5 blends frame 3 with frame 0 when looping, or with
            // itself otherwise.
            if (i1 >= clipFrames) i1 = v.loop ? 0 : i0;
            for (int ch = 0; ch < channels_; ++ch) {
                // A mono clip feeds every output channel.
                const int src = std::min(ch, clip.channels - 1);
                const float a = clip.samples[static_cast<size_t>(i0 * clip.channels + src)];
                const float b = clip.samples[static_cast<size_t>(i1 * clip.channels + src)];
                out[static_cast<size_t>(f * channels_ + ch)] += (a + (b - a) * frac) * v.volume;
            }
            v.position += v.pitch;
            if (v.position >= clipFrames) {
                if (!v.loop) {
                    finished = true;
                    break;
                }
                // Keeps the overshoot so the loop stays in time: position 5.0 in 4 frames becomes
                // 1.0.
                v.position = std::fmod(v.position, static_cast<double>(clipFrames));
            }
        }
        if (finished) {
            // Swap-remove keeps the mix free of allocation.
            voices_[vi] = std::move(voices_.back());
            // The index stays put, because the voice moved into this slot is still unmixed.
            voices_.pop_back();
        } else {
            ++vi;
        }
    }
    for (size_t i = 0; i < total; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
