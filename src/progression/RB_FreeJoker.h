#pragma once
// The free jokers offer: watching the ad gives three jokers of each kind.
#include "services/RewardedButton.h"

class RB_FreeJoker : public RewardedButton {
public:
    RB_FreeJoker() { placementId = "FreeJoker"; }

    void CollectReward() override;
};
