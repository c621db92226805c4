#pragma once
// The hint joker offer: watching the ad gives five hint jokers.
#include "services/RewardedButton.h"

class RB_PopupJokerHint : public RewardedButton {
public:
    RB_PopupJokerHint() { placementId = "JokerHint"; }

    void CollectReward() override;
};
