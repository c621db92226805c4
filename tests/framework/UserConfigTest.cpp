/*
 * Checks the user settings kept in PlayerPrefs: their defaults, the keys they are stored under,
 * how stored numbers become flags, and which setters save to disk. Most tests write a raw value
 * and read it back through UserConfig, or the reverse. ReopenPrefs stands in for a restart, so a
 * value survives it just when it was saved.
 */
#include "framework/UserConfig.h"

#include "TestWorld.h"

namespace {

class UserConfigTest : public TestWorld {
protected:
    // The gamepad flag is cached outside PlayerPrefs, so a value from an earlier test would
    // otherwise leak into this one.
    UserConfigTest() { UserConfig::ResetCache(); }
};

TEST_F(UserConfigTest, FreshInstallDefaults) {
    EXPECT_TRUE(UserConfig::SoundFX());
    EXPECT_TRUE(UserConfig::AmbiantSound());
    EXPECT_TRUE(UserConfig::Vibration());
    EXPECT_TRUE(UserConfig::ShowControls());
    EXPECT_FALSE(UserConfig::Notifications());
    EXPECT_FALSE(UserConfig::EasyMode());
    EXPECT_FALSE(UserConfig::LeftHanded());
    EXPECT_FALSE(UserConfig::BatterySaver());
    EXPECT_FALSE(UserConfig::GamepadButtons());
    EXPECT_EQ(UserConfig::QualityLevel(), 3);
    EXPECT_FLOAT_EQ(UserConfig::SoundFXVolume(), 1.0f);
    EXPECT_FLOAT_EQ(UserConfig::BackgroundMusicVolume(), 0.35f);
    EXPECT_TRUE(UserConfig::BackgroundMusic());
    // Reads never write.
    EXPECT_TRUE(PlayerPrefs::Store().values().empty());
}

TEST_F(UserConfigTest, OnlyOneIsOn) {
    struct Case {
        int stored;
        bool expected;
    };
    // The values 2 and -1 show that a flag is on for exactly 1, not for any non-zero number.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        PlayerPrefs::SetInt(UserConfig::kSoundFX, c.stored);
        EXPECT_EQ(UserConfig::SoundFX(), c.expected) << c.stored;
    }
}

TEST_F(UserConfigTest, MusicFollowsTheStoredVolume) {
    PlayerPrefs::SetFloat(UserConfig::kBackgroundMusicVolume, 0.0f);
    EXPECT_FALSE(UserConfig::BackgroundMusic());
    PlayerPrefs::SetFloat(UserConfig::kBackgroundMusicVolume, 0.01f);
    EXPECT_TRUE(UserConfig::BackgroundMusic());
}

TEST_F(UserConfigTest, SettersWriteTheirOwnKeys) {
    UserConfig::SetVibration(false);
    UserConfig::SetNotification(true);
    UserConfig::SetBatterySaver(true);
    // The fallback -5 is a value no setter here writes, so a missing key cannot pass for a stored
    // 0.
    EXPECT_EQ(PlayerPrefs::GetInt("UserConfig_Vibration", -5), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("UserConfig_Notifications", -5), 1);
    // The battery saver's key is spelled as stored by earlier versions.
    EXPECT_EQ(PlayerPrefs::GetInt("UsercConfig_BatterySaver", -5), 1);
}

TEST_F(UserConfigTest, GamepadFlagIsCachedUntilSet) {
    EXPECT_FALSE(UserConfig::GamepadButtons());
    PlayerPrefs::SetInt(UserConfig::kGamepadButtons, 1);  // behind the cache's back
    EXPECT_FALSE(UserConfig::GamepadButtons());
    UserConfig::SetGamepadButtons(true);
    EXPECT_TRUE(UserConfig::GamepadButtons());
}

TEST_F(UserConfigTest, EffectsVolumeSavesAtOnceAndReachesTheSoundManager) {
    // Static, so the lambda can reach it without a capture.
    static float heard = -1;
    UserConfig::soundVolumeListener = [](float v) { heard = v; };
    UserConfig::SetSoundFXVolume(0.25f);
    UserConfig::soundVolumeListener = nullptr;
    EXPECT_FLOAT_EQ(heard, 0.25f);
    ReopenPrefs();  // what the next launch reads from disk
    EXPECT_FLOAT_EQ(UserConfig::SoundFXVolume(), 0.25f);
}

TEST_F(UserConfigTest, OtherSettersDoNotSave) {
    UserConfig::SetSoundFX(false);
    // The unsaved false is dropped here, so the read below falls back to the default, true.
    ReopenPrefs();
    EXPECT_TRUE(UserConfig::SoundFX());
}

}  // namespace
