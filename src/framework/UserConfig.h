#pragma once
// The player's settings, read from and written to the preference store directly (no copy kept, except the
// gamepad-buttons flag).
#include <string>

class UserConfig {
public:
    static inline const std::string kSoundFX = "UserConfig_SoundFX";
    static inline const std::string kAmbiantSound = "UserConfig_AmbiantSound";
    static inline const std::string kVibration = "UserConfig_Vibration";
    static inline const std::string kNotifications = "UserConfig_Notifications";
    static inline const std::string kShowControls = "UserConfig_ShowControls";
    static inline const std::string kEasyMode = "UserConfig_EasyMode";
    static inline const std::string kLeftHanded = "UserConfig_LeftHanded";
    static inline const std::string kBatterySaver = "UsercConfig_BatterySaver";
    static inline const std::string kQualityLevel = "UserConfig_QualityLevel";
    static inline const std::string kGamepadButtons = "UserConfig_GamepadButtons";
    static inline const std::string kSoundFXVolume = "UserConfig_SoundFXVolume";
    static inline const std::string kBackgroundMusicVolume = "UserConfig_BackgroundMusicVolume";

    static bool SoundFX();
    static void SetSoundFX(bool on);
    static bool AmbiantSound();
    static void SetAmbiantSound(bool on);
    static bool Vibration();
    static void SetVibration(bool on);
    static bool Notifications();
    static void SetNotification(bool on);
    static bool ShowControls();
    static void SetShowControls(bool on);
    static bool EasyMode();
    static void SetEasyMode(bool on);
    static bool LeftHanded();
    static void SetLeftHanded(bool on);
    static bool BatterySaver();
    static void SetBatterySaver(bool on);
    static int QualityLevel();
    static void SetQualityLevel(int level);
    static bool GamepadButtons();
    static void SetGamepadButtons(bool on);
    static float SoundFXVolume();
    // Saves the store at once and passes the volume to the sound manager when there is one.
    static void SetSoundFXVolume(float volume);
    static float BackgroundMusicVolume();
    static void SetBackgroundMusicVolume(float volume);
    // On while the stored music volume is above 0.
    static bool BackgroundMusic();

    // The sound manager registers how it takes a new effects volume (it may be absent).
    static inline void (*soundVolumeListener)(float) = nullptr;
    // Start of the program: the gamepad flag is re-read at the next read.
    static void ResetCache();

private:
    static inline bool gamepadCache_ = false;
    static inline bool gamepadChanged_ = true;
};
