#pragma once
// One promotional popup of the popup manager.
#include "platform/core/GameObject.h"

class Popup : public Component {
public:
    // The popup offers something for watching a rewarded advertisement.
    bool UseRewarded = false;
};
