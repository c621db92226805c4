/*
 * Sends each kind of haptic pulse through one gate, which looks up the player's vibration setting
 * before playing.
 */
#include "framework/VibrationManager.h"

#include "framework/UserConfig.h"
#include "platform/audio/Haptics.h"

namespace {
// The setting is read at every pulse, so switching vibration off takes effect from the next one,
// with no state to refresh here.
void Pulse(HapticType type) {
    if (UserConfig::Vibration()) Haptics::Play(type);
}
}  // namespace

void VibrationManager::VibrateSelection() {
    Pulse(HapticType::Selection);
}
void VibrationManager::VibrateSuccess() {
    Pulse(HapticType::Success);
}
void VibrationManager::VibrateWarning() {
    Pulse(HapticType::Warning);
}
void VibrationManager::VibrateFailure() {
    Pulse(HapticType::Failure);
}
void VibrationManager::VibrateLight() {
    Pulse(HapticType::LightImpact);
}
void VibrationManager::VibrateMedium() {
    Pulse(HapticType::MediumImpact);
}
void VibrationManager::VibrateHeavy() {
    Pulse(HapticType::HeavyImpact);
}
bool VibrationManager::VibrationEnabled() {
    return UserConfig::Vibration();
}
