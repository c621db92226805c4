/*
 * Joins the engine's sound and haptics interfaces to SDL. A played clip is decoded once into the
 * device's format, cached by path and handed to the mixer, from which SDL's audio thread pulls
 * samples through Callback. The mixer is shared by both threads, so calls from the engine's side
 * hold the device lock, which SDL also holds while the callback runs. Haptics stand apart: they
 * look for a controller only when something is to be played.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/sdl/AudioMixer.h"

namespace {
constexpr int kChannels = 2;

class SdlAudioBackend : public AudioBackend {
public:
    ~SdlAudioBackend() override {
        // The device closes first, which ends the callbacks before the mixer they read is
        // destroyed. After a failed Open, device_ is 0 and only the subsystem is released.
        if (device_) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);  // made only once the subsystem started
    }

    // Opens the default device; it starts paused, so the callback never sees a half-made backend.
    bool Open() {
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = kChannels;
        want.samples = 1024;
        want.callback = &SdlAudioBackend::Callback;
        want.userdata = this;
        // Only the rate may differ from the request, and spec_ receives the real one, which Load
        // converts to. Sample format and channel count stay as asked, so Callback can treat the
        // stream as stereo floats.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0) return false;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }
    int frequency() const { return spec_.freq; }

    static void Callback(void* self, Uint8* stream, int bytes) {
        auto* backend = static_cast<SdlAudioBackend*>(self);
        // The mixer counts frames, one sample for each channel: 8192 bytes / (4 * 2) = 1024
        // frames. No lock is taken here, as SDL already holds it.
        backend->mixer_.Mix(reinterpret_cast<float*>(stream),
                            bytes / static_cast<int>(sizeof(float) * kChannels));
    }

    int Play(const AudioClip& clip, float volume, float pitch, bool loop) override {
        // Loading comes before the lock, since reading and decoding a file under it would hold up
        // the audio thread. A clip that cannot be loaded gives 0 instead of a voice.
        std::shared_ptr<const MixerClip> data = Load(clip);
        if (!data) return 0;
        SDL_LockAudioDevice(device_);
        const int id = mixer_.Play(std::move(data), volume, pitch, loop);
        SDL_UnlockAudioDevice(device_);
        return id;
    }
    void Stop(int voice) override {
        Locked([&] { mixer_.Stop(voice); });
    }
    void SetVolume(int voice, float volume) override {
        Locked([&] { mixer_.SetVolume(voice, volume); });
    }
    void SetPitch(int voice, float pitch) override {
        Locked([&] { mixer_.SetPitch(voice, pitch); });
    }
    void SetPaused(int voice, bool paused) override {
        Locked([&] { mixer_.SetPaused(voice, paused); });
    }
    // Locks by hand because it is const and returns a value, while Locked is neither.
    bool IsPlaying(int voice) const override {
        SDL_LockAudioDevice(device_);
        const bool playing = mixer_.IsPlaying(voice);
        SDL_UnlockAudioDevice(device_);
        return playing;
    }

private:
    template <class F>
    void Locked(F&& f) {
        SDL_LockAudioDevice(device_);
        f();
        SDL_UnlockAudioDevice(device_);
    }

    // Decodes a WAV clip once into the device's format; a clip that cannot be read is remembered as such.
    std::shared_ptr<const MixerClip> Load(const AudioClip& clip) {
        if (clip.path.empty()) return nullptr;
        const std::string key = clip.path.string();
        // A stored null counts as found, so a bad file is tried and logged once. The path is the
        // key, so a file that changes on disk is not read again.
        if (const auto it = clips_.find(key); it != clips_.end()) return it->second;
        std::shared_ptr<MixerClip> out;
        SDL_AudioSpec wav{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (SDL_LoadWAV(key.c_str(), &wav, &buffer, &length)) {
            SDL_AudioCVT cvt;
            // Zero means that no conversion is needed and is a success as well; only a negative
            // result is an error.
            if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, kChannels,
                                  spec_.freq) >= 0) {
                // SDL converts in place, so the buffer needs room for the data at its largest.
                // Turning 16-bit mono into float stereo at the same rate already takes 4 times the
                // bytes.
                std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
                std::copy(buffer, buffer + length, work.begin());
                cvt.buf = work.data();
                cvt.len = static_cast<int>(length);
                if (SDL_ConvertAudio(&cvt) == 0) {
                    out = std::make_shared<MixerClip>();
                    out->channels = kChannels;
                    const auto* f = reinterpret_cast<const float*>(work.data());
                    // len_cvt is the converted size in bytes, often less than the work buffer:
                    // 8000 bytes are 2000 floats, or 1000 stereo frames.
                    out->samples.assign(f, f + cvt.len_cvt / static_cast<int>(sizeof(float)));
                }
            }
            SDL_FreeWAV(buffer);
        }
        if (!out) Log::Error("Sound could not be read: " + key + ": " + SDL_GetError());
        clips_[key] = out;
        return out;
    }

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    AudioMixer mixer_{kChannels};
    std::map<std::string, std::shared_ptr<const MixerClip>> clips_;
};

class ControllerHaptics : public HapticsBackend {
public:
    // The result is kept so that the destructor releases the subsystem only if it was started
    // here.
    ControllerHaptics() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}
    ~ControllerHaptics() override {
        if (controller_) SDL_GameControllerClose(controller_);
        if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    void Play(HapticType type) override {
        if (!started_ || !Controller()) return;
        const SdlAudio::Rumble r = SdlAudio::RumbleFor(type);
        SDL_GameControllerRumble(controller_, r.low, r.high, r.milliseconds);
    }

private:
    // The connected controller, opened on first use and again after it was unplugged.
    SDL_GameController* Controller() {
        // An open handle outlives the unplugging of its controller, so attachment is checked at
        // each use and a stale handle is closed before the search.
        if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
        if (controller_) SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        // The search ends at the first controller that opens; one that fails to open leaves the
        // pointer null and the next is tried.
        for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
            if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
        return controller_;
    }
    bool started_;
    SDL_GameController* controller_ = nullptr;
};
}  // namespace

namespace SdlAudio {
std::unique_ptr<AudioBackend> OpenAudio() {
    // On this failure no backend exists yet, so nothing calls SDL_QuitSubSystem for a subsystem
    // that never started.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    auto backend = std::make_unique<SdlAudioBackend>();
    // Returning from here destroys the backend, whose destructor releases the audio subsystem; the
    // error text is read before that.
    if (!backend->Open()) {
        Log::Info(std::string("No sound device: ") + SDL_GetError());
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("Sound on ") + (driver ? driver : "?") + " at " +
              std::to_string(backend->frequency()) + " Hz");
    return backend;
}

std::unique_ptr<HapticsBackend> OpenHaptics() {
    // Never null, even with no controller or a failed start: Play then does nothing, and a
    // controller plugged in later is found by the next Play.
    return std::make_unique<ControllerHaptics>();
}

// Values are low motor, high motor and milliseconds. For Failure, 0xC000 is 49152 of 65535, about
// three quarters of full strength, for a quarter of a second.
Rumble RumbleFor(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return {0x1800, 0x3000, 20};
        case HapticType::Success:
            return {0x5000, 0x9000, 120};
        case HapticType::Warning:
            return {0x8000, 0x5000, 150};
        case HapticType::Failure:
            return {0xC000, 0x8000, 250};
        case HapticType::LightImpact:
            return {0x3000, 0x3000, 40};
        case HapticType::MediumImpact:
            return {0x7000, 0x7000, 60};
        case HapticType::HeavyImpact:
            return {0xFFFF, 0xC000, 90};
    }
    // Reached only by a value outside the cases above, which gives no rumble.
    return {0, 0, 0};
}
}  // namespace SdlAudio
