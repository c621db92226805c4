/*
 * Stores each setting under its own key in the preference store, with flags written as the
 * integers 0 and 1. The getters supply the default used until something has been stored. Only the
 * gamepad flag is cached: its setter marks the cache stale and the next read refreshes it. The
 * volume setters also save the store at once, which the other setters do not ask for.
 */
#include "framework/UserConfig.h"

#include "platform/core/CheckedValue.h"
#include "platform/core/PlayerPrefs.h"

namespace {
// Just 1 counts as on: a stored 0 or 2 both read as off.
bool ReadFlag(const std::string& key, int def) { return PlayerPrefs::GetInt(key, def) == 1; }
void WriteFlag(const std::string& key, bool on) { PlayerPrefs::SetInt(key, on ? 1 : 0); }
}  // namespace

bool UserConfig::SoundFX() { return ReadFlag(kSoundFX, 1); }
void UserConfig::SetSoundFX(bool on) { WriteFlag(kSoundFX, on); }
bool UserConfig::AmbiantSound() { return ReadFlag(kAmbiantSound, 1); }
void UserConfig::SetAmbiantSound(bool on) { WriteFlag(kAmbiantSound, on); }
bool UserConfig::Vibration() { return ReadFlag(kVibration, 1); }
void UserConfig::SetVibration(bool on) { WriteFlag(kVibration, on); }
bool UserConfig::Notifications() { return ReadFlag(kNotifications, 0); }
void UserConfig::SetNotification(bool on) { WriteFlag(kNotifications, on); }
bool UserConfig::ShowControls() { return ReadFlag(kShowControls, 1); }
void UserConfig::SetShowControls(bool on) { WriteFlag(kShowControls, on); }
bool UserConfig::EasyMode() { return ReadFlag(kEasyMode, 0); }
void UserConfig::SetEasyMode(bool on) { WriteFlag(kEasyMode, on); }
bool UserConfig::LeftHanded() { return ReadFlag(kLeftHanded, 0); }
void UserConfig::SetLeftHanded(bool on) { WriteFlag(kLeftHanded, on); }
bool UserConfig::BatterySaver() { return ReadFlag(kBatterySaver, 0); }
void UserConfig::SetBatterySaver(bool on) { WriteFlag(kBatterySaver, on); }
int UserConfig::QualityLevel() { return PlayerPrefs::GetInt(kQualityLevel, 3); }
void UserConfig::SetQualityLevel(int level) { PlayerPrefs::SetInt(kQualityLevel, level); }

bool UserConfig::GamepadButtons() {
    if (gamepadChanged_) {
        gamepadCache_ = ReadFlag(kGamepadButtons, 0);
        gamepadChanged_ = false;
    }
    return gamepadCache_;
}

// Marks the cache stale rather than updating it, so the next read returns what the store holds.
void UserConfig::SetGamepadButtons(bool on) {
    WriteFlag(kGamepadButtons, on);
    gamepadChanged_ = true;
}

float UserConfig::SoundFXVolume() { return Checked::PrefFloat(kSoundFXVolume, 1.0f, 0.0f, 1.0f); }

void UserConfig::SetSoundFXVolume(float volume) {
    PlayerPrefs::SetFloat(kSoundFXVolume, volume);
    PlayerPrefs::Save();
    // Called after the store is written, so a listener that reads the setting back finds the new
    // value.
    if (soundVolumeListener) soundVolumeListener(volume);
}

float UserConfig::BackgroundMusicVolume() { return Checked::PrefFloat(kBackgroundMusicVolume, 0.35f, 0.0f, 1.0f); }

void UserConfig::SetBackgroundMusicVolume(float volume) {
    PlayerPrefs::SetFloat(kBackgroundMusicVolume, volume);
    PlayerPrefs::Save();
}

// There is no separate switch: storing volume 0 is what turns the music off.
bool UserConfig::BackgroundMusic() { return BackgroundMusicVolume() > 0; }

void UserConfig::ResetCache() {
    gamepadChanged_ = true;
    gamepadCache_ = false;
}
