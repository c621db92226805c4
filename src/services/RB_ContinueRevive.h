#pragma once
// The continue offer of the run: watching the ad refills the crowd and the level goes on.
#include "services/RewardedButton.h"

class RB_ContinueRevive : public RewardedButton {
public:
    RB_ContinueRevive() { placementId = "Continue"; }

    // Stops the offer's countdown first, so it cannot end the level while the ad runs.
    void ShowRewardedVideo(const std::string& placement) override;
    void CollectReward() override;
    // Closed early or never shown: the offer is refused, as if the countdown had run out.
    void RewardedClosed() override;
};
