#pragma once
// The sound-effects button: switches the menu sound effects off or back on.
#include "platform/core/GameObject.h"

class ToggleFXButton : public Component {
public:
    void Action();
};
