#pragma once
// The music button: switches the background music off or back on and shows which.
#include <string>

#include "platform/core/GameObject.h"

class Image;

class ToggleAmbiantMusic : public Component {
public:
    static inline const std::string kMissingReferences =
        "ToggleBackgroundMusic : One or more public references aren't set. ";

    Ref<Image> ButtonImage;
    std::string ON, OFF;  // icon sprites

    void Toggle();
};
