#pragma once
// The upgrade button of the coins each character pays.
#include "progression/UpgradeButton_TRIV_V2.h"

class UB_CharacterValue : public UpgradeButton_TRIV_V2 {
public:
    bool CanBuy() const override;
    void Action() override;
    void UpgradeWithRewarded() override;
};
