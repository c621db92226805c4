#pragma once
// The sound mixer: voices reading decoded clips (interleaved float frames at the output rate), each
// with volume, pitch (by resampling), loop and pause, summed into the output buffer.
#include <memory>
#include <vector>

struct MixerClip {
    int channels = 2;
    std::vector<float> samples;  // interleaved, frames * channels
    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

class AudioMixer {
public:
    explicit AudioMixer(int channels = 2);
    // Starts a voice; returns its id (> 0), or 0 for an empty clip.
    int Play(std::shared_ptr<const MixerClip> clip, float volume, float pitch, bool loop);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    void SetPitch(int voice, float pitch);
    void SetPaused(int voice, bool paused);
    bool IsPlaying(int voice) const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    // Writes `frames` frames of the mix into out (frames * channels floats); no allocation.
    void Mix(float* out, int frames);

private:
    struct Voice {
        int id;
        std::shared_ptr<const MixerClip> clip;
        double position;  // in clip frames
        float volume, pitch;
        bool loop, paused;
    };
    Voice* Find(int id);
    std::vector<Voice> voices_;
    int channels_;
    int next_ = 1;
};
