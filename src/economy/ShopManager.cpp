/*
 * Runs the skin shop over one list, AvailableItems, with the unlock flags and the equipped id kept
 * in PlayerPrefs. Awake registers the instance and hooks the cloud save and level rewards to it;
 * Start then applies the skin and refreshes the dot. A purchase goes from TryUnlockRandom, which
 * takes the diamonds, through UnlockRandomItem, which draws and stores the item, to FinishUnlock,
 * which equips it and raises OnItemUnlocked. CanInteract stays false during the hops, so a second
 * tap can't buy meanwhile.
 */
#include "economy/ShopManager.h"

#include <algorithm>

#include "economy/DiamondPurse.h"
#include "economy/EquipableItem.h"
#include "framework/VibrationManager.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "progression/MysteryManager.h"
#include "progression/RewardSeams.h"
#include "questions/IListExtensions.h"
#include "run/GameManager_TRIV_V2.h"
#include "services/GameCenterRemoteSave.h"

void ShopManager::Awake() {
    Instance = this;
    // The cloud save keeps the unlocked items by their place in this list, and unlocks them by name.
    GameCenterRemoteSave::ShopItems = [] {
        std::vector<std::string> names;
        // A missing entry still adds an empty name, so the names after it keep their positions.
        if (const ShopManager* shop = Instance.get())
            for (const auto& item : shop->AvailableItems)
                names.push_back(item ? item->name() : std::string());
        return names;
    };
    // The hooks capture nothing and look up Instance when called, so they hold no pointer to a
    // destroyed shop.
    GameCenterRemoteSave::UnlockShopItem = [](const std::string& itemName) {
        if (ShopManager* shop = Instance.get()) {
            for (const auto& item : shop->AvailableItems)
                if (item && item->name() == itemName) shop->UnlockSpecificItem(item.get());
            return;
        }
        // With no shop alive, the flag is written under the same key that Key_Unlocked builds, so
        // the item reads as unlocked once a shop exists.
        PlayerPrefs::SetInt(ShopItem::kKeyPrefix + itemName, 1);
        PlayerPrefs::Save();
    };
    // Skins granted elsewhere (level rewards) are unlocked by name.
    RewardSeams::giveSkin = [](const std::string& skin) {
        if (ShopManager* shop = Instance.get())
            for (const auto& item : shop->AvailableItems)
                if (item && item->name() == skin) shop->UnlockSpecificItem(item.get());
    };
    // A repeated name is reported but kept. Items that share a name also share one unlock flag,
    // because the storage key is built from the name, and CurrentlyEquipped finds only the first
    // of them.
    ids.clear();
    for (const auto& ref : AvailableItems) {
        const EquipableItem* item = ref.get();
        if (!item) continue;
        if (std::find(ids.begin(), ids.end(), item->name()) != ids.end()) {
            Log::Error(kDuplicateIds);
            Log::Error(kCheckThisId + item->name());
        }
        ids.push_back(item->name());
    }
}

void ShopManager::Start() {
    GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    if (gm && gm->IsBonusLevel())
        gm->ApplyBonusLevelSkin();
    else
        ApplyCurrentItem();
    UpdateNotificationDot();
}

void ShopManager::OnEnable() {
    if (GameObject* world = SHOP_WORLD_GO.get()) world->SetActive(true);
}

void ShopManager::OnDisable() {
    if (GameObject* world = SHOP_WORLD_GO.get()) world->SetActive(false);
}

void ShopManager::OnDestroy() {
    // Cleared only while it still points here, so a shop destroyed late can't unregister a newer
    // one.
    if (Instance.get() == this) Instance = {};
}

int ShopManager::UnlockedItems() const {
    int n = 0;
    for (const auto& ref : AvailableItems)
        if (ref && ref->IsUnlocked()) ++n;
    return n;
}

// The table is indexed by the unlocked count minus one and held at its last entry. With prices
// 100, 200, 300, one unlocked item gives 100, two give 200 and six give 300. An empty table gives
// 0.
int ShopManager::CurrentUnlockPrice() const {
    if (UnlockPrice.empty()) return 0;
    const int last = static_cast<int>(UnlockPrice.size()) - 1;
    return UnlockPrice[static_cast<size_t>(std::clamp(UnlockedItems() - 1, 0, last))];
}

std::vector<Ref<EquipableItem>> ShopManager::LockedItems() const {
    std::vector<Ref<EquipableItem>> locked;
    for (const auto& ref : AvailableItems)
        if (ref && !ref->IsUnlocked()) locked.push_back(ref);
    return locked;
}

void ShopManager::TryUnlockRandom() {
    if (!CanInteract) return;
    // Checked before the payment, so a complete shop takes no diamonds.
    if (AllUnlocked()) {
        VibrationManager::VibrateFailure();
        return;
    }
    // The price and the drawn item reach storage in the one write of the item's unlock.
    if (DiamondPurse::TryRemove(CurrentUnlockPrice(), false)) {
        UnlockRandomItem();
        VibrationManager::VibrateSuccess();
    } else {
        VibrationManager::VibrateFailure();
    }
    UpdateNotificationDot();
}

void ShopManager::UnlockRandomItem() {
    if (AllUnlocked()) {
        Log::Error(kNoMoreItems);
        return;
    }
    CanInteract = false;
    unlockableItems = LockedItems();
    // A single candidate needs no hops; the Unlock in FinishUnlock then also writes out the price
    // taken by TryUnlockRandom.
    if (unlockableItems.size() == 1) {
        FinishUnlock(unlockableItems.front().get());
        return;
    }
    IListExtensions::Shuffle(unlockableItems);
    // The drawn item is unlocked and stored now, so leaving the game during the hops loses nothing;
    // the hops only show which one it is.
    EquipableItem* drawn = unlockableItems.front().get();
    drawn->Unlock();
    // At most two passes over the candidates: 3 locked items give min(10, 6) = 6 moves, 8 give 10.
    randomMoves = std::min(RandomMovesBeforeUnlocking, 2 * static_cast<int>(unlockableItems.size()));
    lastT = -1;
    if (idRandom_ != -1) Tween::Cancel(idRandom_);
    // The value counts down to 0 and its whole part, modulo the list size, picks the highlight, so
    // the hops end on index 0, where the shuffle put the drawn item. With 3 items, k of 5, 4, 3,
    // 2, 1, 0 highlights 2, 1, 0, 2, 1, 0. Reordering unlockableItems meanwhile would end the show
    // on another item.
    idRandom_ = Tween::Value(gameObject(), static_cast<float>(randomMoves), 0.0f, RandomAnimationDuration)
                    .setEase(RandomAnimationEase)
                    .setOnUpdate([this](float v) {
                        const int k = static_cast<int>(v);
                        // Many frames share one whole part; the highlight moves only when it
                        // changes.
                        if (k == lastT || unlockableItems.empty()) return;
                        lastT = k;
                        DeselectAll();
                        const size_t n = unlockableItems.size();
                        if (EquipableItem* it = unlockableItems[static_cast<size_t>(k) % n].get())
                            it->Select();
                    })
                    .setOnComplete([this] {
                        idRandom_ = -1;
                        const size_t n = unlockableItems.size();
                        // If no update has run, lastT is still -1, and index 0 is the drawn item
                        // anyway.
                        const size_t at = lastT < 0 ? 0 : static_cast<size_t>(lastT) % n;
                        FinishUnlock(unlockableItems[at].get());
                    })
                    .id();
}

// After the hops the item is already stored and Unlock repeats the same flag; for a single
// candidate this is the call that stores it. The shop is reopened before the event, so listeners
// find it ready for input. A null item still reopens it and is passed on to them.
void ShopManager::FinishUnlock(EquipableItem* item) {
    if (item) {
        item->Unlock();
        item->Select();
        item->TryEquip();
    }
    CanInteract = true;
    OnItemUnlocked.Raise(item);
}

// Only picks an item: nothing is charged or unlocked, and unlockableItems stays as it is.
EquipableItem* ShopManager::GetRandomNotUnlockedItem() {
    std::vector<Ref<EquipableItem>> locked = LockedItems();
    if (locked.empty()) {
        Log::Error(kNoMoreSkins);
        return nullptr;
    }
    IListExtensions::Shuffle(locked);
    Log::Info("random locked item: " + locked.front()->name());
    return locked.front().get();
}

void ShopManager::ApplyCurrentItem() {
    EquipableItem* item = CurrentlyEquipped();
    // No item means that the exclusive skin is chosen or the list has none to offer, so the
    // mystery manager equips instead.
    if (!item) {
        if (MysteryManager* mystery = MysteryManager::Instance.get()) mystery->EquipeItem();
        return;
    }
    item->Select();
    item->TryEquip();
    item->ApplyCustomItem();
}

Prefab ShopManager::EquippedSkin() const {
    // An equipped item that is still locked gives an empty prefab, not its skin.
    if (const EquipableItem* item = CurrentlyEquipped())
        return item->IsUnlocked() ? item->skinToEquip : Prefab();
    const MysteryManager* mystery = MysteryManager::Instance.get();
    if (!mystery) return {};
    const int owned = MysteryManager::OwnedSkin();
    // An owned index outside the skin list, such as -1, also gives an empty prefab.
    if (owned < 0 || owned >= static_cast<int>(mystery->listSkins.size())) return {};
    return mystery->listSkins[static_cast<size_t>(owned)].skinEquipe;
}

std::string ShopManager::CurrentEquippedId() const {
    const std::string first =
        AvailableItems.empty() || !AvailableItems.front() ? std::string() : AvailableItems.front()->name();
    return PlayerPrefs::GetString(Key_CustomCarID, first);
}

EquipableItem* ShopManager::CurrentlyEquipped() const {
    const std::string id = CurrentEquippedId();
    // Tested before the search, since the marker would otherwise match no item and fall back to
    // the first one, as an unknown id does.
    if (id == kExclusId) return nullptr;
    for (const auto& ref : AvailableItems)
        if (ref && ref->name() == id) return ref.get();
    return AvailableItems.empty() ? nullptr : AvailableItems.front().get();
}

void ShopManager::SetEquipableItem(EquipableItem* item) {
    if (!item) return;
    PlayerPrefs::SetString(Key_CustomCarID, item->name());
    PlayerPrefs::Save();
}

void ShopManager::SetExclusItem() {
    // No shop item is worn with the exclusive skin, so none may stay highlighted.
    DeselectAll();
    PlayerPrefs::SetString(Key_CustomCarID, kExclusId);
    PlayerPrefs::Save();
}

void ShopManager::UnlockSpecificItem(EquipableItem* item) {
    if (!item) return;
    item->Unlock();
    Log::Error("UNLOCKED " + item->name());
}

void ShopManager::EquipSpecificItem(EquipableItem* item) {
    if (!item) return;
    item->TryEquip();
    Log::Error("equipping " + item->name());
}

void ShopManager::SelectItem(ShopItem* item) {
    DeselectAll();
    if (item) item->Select();
}

void ShopManager::DeselectAll() {
    for (const auto& ref : AvailableItems)
        if (ref) ref->Deselect();
}

void ShopManager::AddToAvailableItems(EquipableItem* item) {
    if (!item) return;
    for (const auto& ref : AvailableItems)
        if (ref.get() == item) {
            Log::Error("DIDNT ADD THE ITEM " + item->name() +
                       " because it is already in the available items list");
            return;
        }
    AvailableItems.emplace_back(item);
    Log::Error("ITEM " + item->name() + " HAS BEEN ADDED TO AVAILABLE ITEMS");
}

void ShopManager::GetCustomItemInChildren() {
    AvailableItems.clear();
    for (EquipableItem* item : gameObject()->GetComponentsInChildren<EquipableItem>(true))
        AvailableItems.emplace_back(item);
}

void ShopManager::ResetScrollPosition() {
    if (ScrollRect* s = scrollRect.get())
        s->SetNormalizedPosition({0, s->normalizedPosition().y});
    else
        Log::Error(kNoScroller);
}

void ShopManager::UpdateNotificationDot() {
    const int price = CurrentUnlockPrice();
    // The zero price is ruled out before the division. A balance of 250 at a price of 100 shows 2;
    // the count uses the current price, even if later unlocks cost more.
    const int n = price == 0 || AllUnlocked() ? 0 : DiamondPurse::Balance() / price;
    GameObject* dot = NotificationDotGO.get();
    Text* text = NotificationDotText.get();
    if (!dot || !text) return;
    dot->SetActive(n > 0);
    text->text = n > 0 ? std::to_string(n) : std::string();
}

void ShopManager::DisplayEquipableItem(EquipableItem* item) {
    GameObject* holder = previewDisplayer.get();
    if (!holder || !item || !item->EquipableItemGO) return;
    // Walks a copy of the child list, since destroying a child may change the original during the
    // loop.
    for (Transform* child : std::vector<Transform*>(holder->transform.children()))
        Destroy(child->gameObject());
    if (GameObject* copy = Instantiate(item->EquipableItemGO, &holder->transform)) {
        copy->SetActive(true);
        copy->transform.localPosition = Vector3::zero();
    }
}

std::vector<bool> ShopManager::UnlockFlags() const {
    std::vector<bool> flags;
    // A missing entry counts as locked and keeps its place, so the flags line up with the names
    // given to the cloud save.
    for (const auto& ref : AvailableItems) flags.push_back(ref && ref->IsUnlocked());
    return flags;
}
