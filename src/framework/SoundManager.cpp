/*
 * Routes menu effects through one audio source and keeps volumes and icons in step with the stored
 * settings. Awake registers the instance and a volume listener; Start then applies the saved
 * values to the sources and the mute icon. Play, PlayInLoop and PlayAtVolume ask the sound switch
 * on each call, so turning it off blocks new effects, while the music follows its own stored
 * volume.
 */
#include "framework/SoundManager.h"

#include "framework/UserConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"

namespace {
// A missing clip, or one with neither name nor sound, is skipped silently.
bool HasClip(const AudioClip* clip) {
    return clip && !(clip->name.empty() && clip->path.empty());
}
}  // namespace

void SoundManager::Awake() {
    Instance = this;
    UserConfig::soundVolumeListener = [](float v) {
        if (SoundManager* s = Instance.get()) s->SetVolume(v);
    };
}

void SoundManager::OnDestroy() {
    // A newer manager may have taken the handle and the listener; the old one must not remove them
    // when it goes.
    if (Instance.get() == this) UserConfig::soundVolumeListener = nullptr;
}

void SoundManager::Start() {
    RestoreSavedVolume();
    // The player's music switch outlives the launch: a stored volume of 0 keeps the music silent.
    if (AudioSource* music = BackgroundMusicSource.get()) music->volume = UserConfig::BackgroundMusicVolume();
    if (Image* b = MuteButton.get()) b->sprite = UserConfig::SoundFX() ? Unmuted : Muted;
}

void SoundManager::Play(const AudioClip* clip) {
    AudioSource* src = MenuSoundAudioSource.get();
    if (UserConfig::SoundFX() && src && HasClip(clip)) src->PlayOneShot(*clip);
}

void SoundManager::PlayInLoop(const AudioClip* clip) {
    AudioSource* src = MenuSoundAudioSource.get();
    if (!UserConfig::SoundFX() || !src || !HasClip(clip)) return;
    src->loop = true;
    src->clip = *clip;
    src->Play();
}

void SoundManager::StopLooping() {
    if (AudioSource* src = MenuSoundAudioSource.get()) {
        src->loop = false;
        src->Stop();
    }
}

void SoundManager::PlayAtVolume(const AudioClip* clip, float volume) {
    if (!UserConfig::SoundFX()) return;
    AudioSource* src = MenuSoundAudioSource.get();
    if (!src) return;
    const float saved = src->volume;
    src->volume = volume;
    if (HasClip(clip)) src->PlayOneShot(*clip);
    // Restored at once, so later effects keep the player's volume.
    src->volume = saved;
}

void SoundManager::SetPitch(float p) {
    if (AudioSource* src = MenuSoundAudioSource.get()) src->pitch = p;
}

void SoundManager::SetVolume(float f) {
    if (AudioSource* src = MenuSoundAudioSource.get()) src->volume = f;
    if (AudioSource* amb = AmbiantSound.get()) amb->volume = f;
}

void SoundManager::RestoreSavedVolume() {
    SetVolume(UserConfig::SoundFXVolume());
}

void SoundManager::ToggleSound() {
    const bool nowOn = !UserConfig::SoundFX();
    // Stored before the confirming sound, because Play reads this switch.
    UserConfig::SetSoundFX(nowOn);
    if (Image* b = MuteButton.get()) b->sprite = nowOn ? Unmuted : Muted;
    if (nowOn) Play(BuyUpgrade.get());
}

void SoundManager::SetAmbiantVolume(float v) {
    UserConfig::SetBackgroundMusicVolume(v);
    // Read back from the settings, so the source gets the value as stored.
    if (AudioSource* music = BackgroundMusicSource.get()) music->volume = UserConfig::BackgroundMusicVolume();
}

void SoundManager::ToggleBackgroundMusic() {
    const AudioSource* music = BackgroundMusicSource.get();
    const float current = music ? music->volume : UserConfig::BackgroundMusicVolume();
    // From 0.35 this gives 0; from 0 it gives the default, not an earlier custom volume.
    SetAmbiantVolume(current > 0 ? 0.0f : DefaultBackgroundMusicVolume);
}
