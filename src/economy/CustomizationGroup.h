#pragma once
// One equip slot of the customisation shop: one of its items is equipped at a time, its index kept
// under the group id (-1 for none).
#include <string>
#include <vector>

#include "economy/CustomItem.h"

class CustomizationGroup : public Component {
public:
    static inline const std::string kBadId = "!!!!!! GROUP ID MUST BE UNIQUE AND NOT EMPTY !!!!!";

    UnlockType typeGroup = UnlockType::UNLOCK_STARS;
    std::string UniqueGroupID;
    std::vector<Ref<CustomItem>> AvailableItems;

    int EquippedItemIndex() const;
    bool IsEquipped(CustomItem* item) const;
    void EquipItem(CustomItem* item);
    void EquipLastItem();
    void SelectItem(int index);
    void Deselect();
    void Init();
};
