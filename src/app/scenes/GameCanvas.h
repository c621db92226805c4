#pragma once
// The UI half of the game scene: the play area that takes the finger, the money bar and every screen the
// run switches between (title, gameplay, tutorial, resume offer, continue offer, level end), with their
// buttons wired to the run's operations.
#include "app/LevelData.h"
#include "app/scenes/GameWorld.h"

class GameManager_TRIV_V2;
class ChestManager_TRIV_V2;
class TraductionManager;
class SoundManager;
class GDPRManager;

namespace GameCanvas {
// Screen names the scripts and bots press (`click NAME`).
inline constexpr const char* kPlayButton = "Play Button";
inline constexpr const char* kCollectButton = "Collect Button";
inline constexpr const char* kSuccessContinueButton = "Success Continue Button";
inline constexpr const char* kTutoCollectButton = "Tuto Collect Button";
inline constexpr const char* kTutoContinueButton = "Tuto Continue Button";
inline constexpr const char* kResumeButton = "Resume Button";
inline constexpr const char* kGiveUpButton = "Give Up Button";
inline constexpr const char* kReviveButton = "Revive Button";
inline constexpr const char* kNoThanksButton = "No Thanks Button";
inline constexpr const char* kWorldButton = "World Button";
inline constexpr const char* kVersusButton = "Versus Button";
inline constexpr const char* kSettingsButton = "Settings Button";
inline constexpr const char* kSoundButton = "Sound Button";
inline constexpr const char* kMusicButton = "Music Button";
inline constexpr const char* kVibrationButton = "Vibration Button";
inline constexpr const char* kLanguageButton = "Language Button";
inline constexpr const char* kCloseSettingsButton = "Close Settings Button";
// The title screen's settings popup (scaled between 0 and 1) and the icons of its switches.
inline constexpr const char* kSettingsPopup = "Settings Popup";
inline constexpr const char* kIconOn = "ui/toggle_on";
inline constexpr const char* kIconOff = "ui/toggle_off";

// Builds every screen; the settings popup drives `sound` and the language of `traduction`, and the
// consent windows of `consent` lie over everything.
void Build(const LevelData& data, const GameWorld::Built& world, GameManager_TRIV_V2& gm,
           ChestManager_TRIV_V2& chest, TraductionManager& traduction, SoundManager& sound,
           GDPRManager& consent);
}  // namespace GameCanvas
