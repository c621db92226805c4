#pragma once
// The continue offer's watch-ad control: it keeps a rewarded ad loaded, and when pressed stops the
// countdown, shows the ad, and continues the run when the ad rewards (or ends the level when it fails
// or is closed without reward).
#include <string>

#include "platform/GameObject.h"

class ContinueAdButton : public Component {
public:
    void Start() override;
    void OnDestroy() override;

    void Watch();
    static std::string UnitId();

private:
    void Subscribe();
    bool watching_ = false;
    bool rewarded_ = false;
};
