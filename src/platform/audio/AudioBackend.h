#pragma once
// Where sound and haptics go: the SDL backend in the window, a recording null backend headless.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct AudioClip {
    std::string name;
    std::filesystem::path path;  // a WAV file; empty for a clip with no sound data
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a voice; returns its id (> 0), or 0 when it could not play.
    virtual int Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual bool IsPlaying(int voice) const = 0;
};

// The seven haptic kinds of the haptics library.
enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(HapticType type) = 0;
};

// Headless backends: remember what was asked so tests can read it.
class NullAudioBackend : public AudioBackend {
public:
    struct Played {
        std::string clip;
        float volume, pitch;
        bool loop;
    };
    int Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    void SetPaused(int voice, bool paused) override;
    bool IsPlaying(int voice) const override;
    std::vector<Played> played;

private:
    struct Voice {
        int id;
        bool loop, paused;
    };
    std::vector<Voice> voices_;
    int next_ = 1;
};

class NullHapticsBackend : public HapticsBackend {
public:
    void Play(HapticType type) override { played.push_back(type); }
    std::vector<HapticType> played;
};

namespace Audio {
AudioBackend& Backend();
void SetBackend(std::unique_ptr<AudioBackend> backend);  // null: back to the recording null backend
HapticsBackend& Haptics();
void SetHaptics(std::unique_ptr<HapticsBackend> backend);
}  // namespace Audio
