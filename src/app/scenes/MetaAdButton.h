#pragma once
// A watch-ad control of the meta loop (more keys, a fresh quest pair, the exclusive skin, the wheel's
// multiplier): when pressed with a rewarded ad ready it shows the ad and grants once, on the frame the
// ad closes after its reward (its button's click calls Watch). The ad slots it borrows are handed back
// when the ad ends.
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/services/AdNetwork.h"

class MetaAdButton : public Component {
public:
    std::string placement;
    std::function<void()> onReward;
    std::function<void()> onRequest;  // the ad is asked for (the wheel stops its needle)
    std::function<void()> onClosed;   // the ad ended, rewarded or not (the wheel swings again)

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Watch();
    bool watching() const { return watching_; }

private:
    void Finish();
    bool watching_ = false;
    bool rewarded_ = false;
    bool granted_ = false;
    AdCallbacks saved_;
};
