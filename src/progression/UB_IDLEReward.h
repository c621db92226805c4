#pragma once
// The upgrade button of the idle reward's rate.
#include "progression/UpgradeButton_TRIV_V2.h"

class UB_IDLEReward : public UpgradeButton_TRIV_V2 {
public:
    bool CanBuy() const override;
    void Action() override;
    void UpgradeWithRewarded() override;
};
