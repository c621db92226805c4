#pragma once
// The ad mark of a rewarded shop item: watching the ad unlocks and equips that item.
#include "economy/CustomItem.h"
#include "services/RewardedButton.h"

class CustomItemRewardedButton : public RewardedButton {
public:
    Ref<CustomItem> item;
    CustomItemRewardedButton() { placementId = CustomItem::kRewardedPlacement; }
    void CollectReward() override;
};
