#pragma once
// Menu sound effects and background music, with the player's switches from the settings.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/core/GameObject.h"

class AudioSource;
class Image;

class SoundManager : public Component {
public:
    static inline Ref<SoundManager> Instance;

    Ref<AudioSource> MenuSoundAudioSource;
    Ref<AudioSource> AmbiantSound;
    Ref<AudioSource> BackgroundMusicSource;
    float DefaultBackgroundMusicVolume = 0.35f;
    Ref<Image> MuteButton;
    std::string Unmuted, Muted;  // icon sprites
    std::shared_ptr<AudioClip> ClickSound, BuyUpgrade, CollectOfflineCash, FailedUpgrade;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Clips are passed by pointer: a missing one (null) plays nothing.
    void Play(const AudioClip* clip);
    void PlayInLoop(const AudioClip* clip);
    void StopLooping();
    void PlayAtVolume(const AudioClip* clip, float volume);
    void SetPitch(float p);
    void SetVolume(float f);
    void RestoreSavedVolume();
    void ToggleSound();
    void SetAmbiantVolume(float v);
    void ToggleBackgroundMusic();
};
