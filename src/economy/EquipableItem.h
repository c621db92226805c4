#pragma once
// A shop item that is a crowd skin: its display model for the shop and the room, and the skin the
// crowd wears.
#include "economy/ShopItem.h"

class EquipableItem : public ShopItem {
public:
    Ref<GameObject> EquipableItemPreviewParent;
    Prefab EquipableItemGO;  // the skin's display model
    Prefab skinToEquip;      // what every character of the crowd wears
    Ref<GameObject> preview_;

    void Awake() override;
    void Init() override;
    void ApplyCustomItem() override;
    void TryEquip() override;
    void Select() override;
    void Unlock(bool flush = true) override;
    // Adds this item to the scene's shop.
    void AddItemToAvailable();

private:
    void SpawnPreview();
};
