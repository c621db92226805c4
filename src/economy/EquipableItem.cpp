/*
 * Ties a shop item to a model shown under its preview parent and to the skin given to the crowd.
 * Equipping goes through the ShopManager when there is one, and otherwise straight to storage.
 */
#include "economy/EquipableItem.h"

#include <vector>

#include "economy/ShopManager.h"
#include "platform/core/PlayerPrefs.h"
#include "run/GameManager_TRIV_V2.h"

void EquipableItem::Awake() {
    Init();
}

void EquipableItem::Init() {
    SpawnPreview();
}

void EquipableItem::SpawnPreview() {
    // The old model goes first, so calling this again from Unlock does not leave two models under
    // the parent.
    if (GameObject* old = preview_.get()) Destroy(old);
    preview_ = {};
    GameObject* parent = EquipableItemPreviewParent.get();
    if (!parent || !EquipableItemGO) return;
    GameObject* copy = Instantiate(EquipableItemGO, &parent->transform);
    if (!copy) return;
    copy->transform.localPosition = Vector3::zero();
    copy->transform.localRotation = Quaternion::identity();
    copy->transform.localScale = Vector3::one();
    // A locked skin shows as a dark silhouette until it is won.
    copy->SetActive(IsUnlocked());
    preview_ = copy;
}

void EquipableItem::ApplyCustomItem() {
    if (!IsUnlocked()) return;
    if (GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get()) gm->ChangeSkins(skinToEquip);
    if (ShopManager* shop = ShopManager::Instance.get())
        shop->SetEquipableItem(this);
    else {
        // The object's name is the stored identifier, so renaming the object breaks the link with
        // an earlier choice.
        PlayerPrefs::SetString(ShopManager::Key_CustomCarID, name());
        PlayerPrefs::Save();
    }
}

void EquipableItem::TryEquip() {
    if (IsUnlocked()) ApplyCustomItem();
}

void EquipableItem::Select() {
    if (ShopManager* shop = ShopManager::Instance.get()) {
        // Deselecting comes first so that it cannot undo this item's own selection.
        shop->DeselectAll();
        ShopItem::Select();
        shop->DisplayEquipableItem(this);
    } else {
        ShopItem::Select();
    }
}

void EquipableItem::Unlock(bool flush) {
    ShopItem::Unlock(flush);
    // The model's active state is set only when it is spawned, so it is rebuilt after the base
    // call has done the unlock.
    SpawnPreview();
}

void EquipableItem::AddItemToAvailable() {
    if (Engine* engine = Engine::Current()) {
        const std::vector<ShopManager*> shops = engine->FindObjectsOfType<ShopManager>(true);
        if (!shops.empty()) shops.front()->AddToAvailableItems(this);
    }
}
