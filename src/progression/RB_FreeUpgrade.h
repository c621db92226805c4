#pragma once
// The offer on an upgrade button out of reach: watching the ad grants one step of that upgrade.
#include "services/RewardedButton.h"

class UpgradeButton_TRIV_V2;

class RB_FreeUpgrade : public RewardedButton {
public:
    RB_FreeUpgrade() { placementId = "FreeUpgrade"; }
    static inline const std::string kNoParent = "!!! You must specify the upgrade that this rewarded button triggers";
    Ref<UpgradeButton_TRIV_V2> ParentUpgrade;
    void Awake() override;
    void CollectReward() override;
};
