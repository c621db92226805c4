/*
 * Checks that each vibration call plays its matching haptic type, and that the user's vibration
 * setting silences them. The haptics object of the test world records what was played.
 */
#include "framework/VibrationManager.h"

#include "TestWorld.h"
#include "framework/UserConfig.h"

namespace {

TEST_F(TestWorld, EachVibrationKindReachesTheHapticsLibrary) {
    VibrationManager::VibrateSelection();
    VibrationManager::VibrateSuccess();
    VibrationManager::VibrateWarning();
    VibrationManager::VibrateFailure();
    VibrationManager::VibrateLight();
    VibrationManager::VibrateMedium();
    VibrationManager::VibrateHeavy();
    const std::vector<HapticType> expected{HapticType::Selection,    HapticType::Success,      HapticType::Warning,
                                           HapticType::Failure,      HapticType::LightImpact,  HapticType::MediumImpact,
                                           HapticType::HeavyImpact};
    // Comparing whole vectors also checks the order and that each call gives exactly one pulse.
    EXPECT_EQ(haptics().played, expected);
}

TEST_F(TestWorld, NoPulseWithVibrationOff) {
    // The setting is changed before the calls because the pulses must be held back when requested.
    UserConfig::SetVibration(false);
    VibrationManager::VibrateHeavy();
    VibrationManager::VibrateSuccess();
    EXPECT_TRUE(haptics().played.empty());
    EXPECT_FALSE(VibrationManager::VibrationEnabled());
}

}  // namespace
