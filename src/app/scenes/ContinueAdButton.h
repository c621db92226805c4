#pragma once
// The continue offer's watch-ad control: it keeps a rewarded ad loaded, and when pressed stops the
// countdown, shows the ad, and continues the run when the ad rewards (or ends the level when it fails
// or is closed without reward).
#include <string>

#include "platform/core/GameObject.h"

class ContinueAdButton : public Component {
public:
    void Start() override;
    void OnDestroy() override;

    void Watch();
    static std::string UnitId();
    // Starts the ad network and loads a rewarded ad, so one is ready when the crowd is lost; the scene
    // calls it at load, since the offer's panel (and this control) is hidden until then.
    static void PrepareRewardedAd();

private:
    void Subscribe();
    bool watching_ = false;
    bool rewarded_ = false;
};
