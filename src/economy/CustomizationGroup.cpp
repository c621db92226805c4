/*
 * Stores which item of the group is equipped and applies that choice through the item and the shop
 * manager. Init must run before anything is equipped, because EquipItem accepts only items whose
 * ParentGroup is this group.
 */
#include "economy/CustomizationGroup.h"

#include "economy/CustomizationManager.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"

int CustomizationGroup::EquippedItemIndex() const { return PlayerPrefs::GetInt(UniqueGroupID, -1); }

bool CustomizationGroup::IsEquipped(CustomItem* item) const {
    return item && item->IndexInGroup() >= 0 && item->IndexInGroup() == EquippedItemIndex();
}

void CustomizationGroup::EquipItem(CustomItem* item) {
    if (item && item->ParentGroup.get() == this && item->IndexInGroup() >= 0 && item->Owned()) {
        // The saved value is a position, so reordering AvailableItems changes which item a player
        // has equipped.
        PlayerPrefs::SetInt(UniqueGroupID, item->IndexInGroup());
        item->ApplyCustomItem();
        item->Select();
    }
    // Runs even when the item was refused, so the shop's notification is refreshed either way.
    if (CustomizationManager::Instance) CustomizationManager::Instance->updateShopItems();
}

void CustomizationGroup::EquipLastItem() {
    const int index = EquippedItemIndex();
    // The range test covers -1 and an index saved when the list was longer.
    if (!AvailableItems.empty() && index >= 0 && index < static_cast<int>(AvailableItems.size()))
        EquipItem(AvailableItems[static_cast<size_t>(index)].get());
}

void CustomizationGroup::SelectItem(int index) {
    if (index >= 0 && index < static_cast<int>(AvailableItems.size()) && AvailableItems[static_cast<size_t>(index)])
        AvailableItems[static_cast<size_t>(index)]->Select();
}

void CustomizationGroup::Deselect() {
    if (CustomizationManager::Instance) CustomizationManager::Instance->Deselect();
}

void CustomizationGroup::Init() {
    // A bad id is only logged; the items below are still set up.
    if (UniqueGroupID.empty() || (CustomizationManager::Instance && !CustomizationManager::Instance->CheckIdValid(UniqueGroupID)))
        Log::Error(kBadId);
    for (Ref<CustomItem>& item : AvailableItems)
        if (item) {
            // Set before the item's Init, so an override can already use its group and its
            // UniqueID.
            item->ParentGroup = this;
            item->Init();
        }
}
