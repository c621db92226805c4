#pragma once
// Short haptic pulses of the seven kinds; nothing while the player has vibration off.

class VibrationManager {
public:
    static void VibrateSelection();
    static void VibrateSuccess();
    static void VibrateWarning();
    static void VibrateFailure();
    static void VibrateLight();
    static void VibrateMedium();
    static void VibrateHeavy();
    static bool VibrationEnabled();
};
