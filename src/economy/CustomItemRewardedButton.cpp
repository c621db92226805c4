/*
 * Unlocks before equipping because the group accepts only owned items, then disables the button;
 * without an item nothing happens.
 */
#include "economy/CustomItemRewardedButton.h"

void CustomItemRewardedButton::CollectReward() {
    if (!item) return;
    item->Unlock();
    item->TryEquipItem();
    DisableButton();
}
