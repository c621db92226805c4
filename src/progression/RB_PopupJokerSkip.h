#pragma once
// The skip joker offer: watching the ad gives five skip jokers.
#include "services/RewardedButton.h"

class RB_PopupJokerSkip : public RewardedButton {
public:
    RB_PopupJokerSkip() { placementId = "JokerSkip"; }

    void CollectReward() override;
};
