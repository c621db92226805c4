#pragma once
// The vibration button: switches the haptic pulses off or back on, with a pulse to confirm.
#include <string>

#include "platform/core/GameObject.h"

class Image;

class ToggleVibration : public Component {
public:
    static inline const std::string kMissingReferences =
        "ToggleVibration : One or more public references aren't set. ";

    Ref<Image> ButtonImage;
    std::string ON, OFF;  // icon sprites

    void Toggle();
};
