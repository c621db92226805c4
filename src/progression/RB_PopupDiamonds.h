#pragma once
// The diamonds offer: watching the ad gives 300 diamonds.
#include "services/RewardedButton.h"

class RB_PopupDiamonds : public RewardedButton {
public:
    RB_PopupDiamonds() { placementId = "Diamonds"; }
    static constexpr int kDiamonds = 300;
    void CollectReward() override;
};
