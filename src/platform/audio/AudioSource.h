#pragma once
// A sound player on an object: one main voice (Play, loop, pause) and fire-and-forget one-shots,
// sent to the current audio backend.
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/GameObject.h"

class AudioSource : public Component {
public:
    AudioClip clip;       // no name and no path: no clip
    float volume = 1.0f;  // 0..1; changes reach a playing voice at the next frame
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    // Plays `clip` at the first frame (fields set after AddComponent are taken into account), and
    // again whenever the source is switched back on.
    bool playOnAwake = true;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Restarts the main voice with `clip`; nothing without a clip.
    void Play();
    // Plays a clip once over the main voice, at volume x volumeScale; Stop ends it too.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    // The main voice is sounding (not paused, not finished).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

private:
    float EffectiveVolume(float scale) const;
    void StopVoices();

    int voice_ = 0;
    std::vector<int> oneShots_;
    float sentVolume_ = -1;
    float sentPitch_ = 0;
    bool paused_ = false;
    bool started_ = false;
    bool commanded_ = false;  // Play or Stop before the first frame: no automatic start
};
