#pragma once
// The rally joker offer: watching the ad gives five rally jokers.
#include "services/RewardedButton.h"

class RB_PopupJokerRally : public RewardedButton {
public:
    RB_PopupJokerRally() { placementId = "JokerRally"; }

    void CollectReward() override;
};
