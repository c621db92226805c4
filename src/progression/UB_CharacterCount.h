#pragma once
// The upgrade button of the crowd size.
#include "progression/UpgradeButton_TRIV_V2.h"

class UB_CharacterCount : public UpgradeButton_TRIV_V2 {
public:
    bool CanBuy() const override;
    void Action() override;
    void UpgradeWithRewarded() override;
};
