/*
 * Takes a shop item from locked to owned to equipped. Action is the tap: an owned item goes to
 * TryEquipItem, a locked one to TryUnlock, which unlocks and equips at once for stars or levels
 * but only requests the ad for a rewarded item. Ownership is stored per item under UniqueID, while
 * the equipped state is an index stored by the group, so both depend on ParentGroup being set
 * first. Equipping passes through the group, which calls back ApplyCustomItem and Select.
 */
#include "economy/CustomItem.h"

#include <algorithm>

#include "economy/CustomizationGroup.h"
#include "economy/CustomizationManager.h"
#include "framework/SoundManager.h"
#include "framework/VibrationManager.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "questions/TraductionManager.h"
#include "services/MonetizationManager.h"
#include "services/RewardedButton.h"

namespace {
void PlayClip(const std::shared_ptr<AudioClip>& clip) {
    if (SoundManager::Instance && clip) SoundManager::Instance->Play(clip.get());
}
// Switches the marker on even when it has no Image to colour.
void Tint(GameObject* marker, const Color& c) {
    if (!marker) return;
    marker->SetActive(true);
    if (Image* img = marker->GetComponent<Image>()) img->color = c;
}
}  // namespace

// This is the key ownership is saved under: item "Red" in group "Balls" gives "Balls_Red".
// Renaming the object or the group makes a new key, under which nothing is owned yet.
std::string CustomItem::UniqueID() const { return (ParentGroup ? ParentGroup->UniqueGroupID : std::string()) + "_" + name(); }

int CustomItem::IndexInGroup() const {
    if (!ParentGroup) return -1;
    const auto& items = ParentGroup->AvailableItems;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == this) return static_cast<int>(i);
    return -1;
}

bool CustomItem::Owned() {
    const std::string key = UniqueID();
    if (PlayerPrefs::GetInt(key, 0) == 1) return true;
    // A price of 0 or less makes an item free, except an ad item, which stays locked whatever its
    // price.
    const bool free = PriceOrLevel <= 0 && UnlockCondition != UnlockType::WATCH_REWARDED;
    // The comparison is strict: an item of level 5 is still locked at level index 5 and opens at
    // 6.
    const bool levelPassed = UnlockCondition == UnlockType::REACH_LEVEL && CustomizationManager::HasLevelManager() &&
                             PriceOrLevel < CustomizationManager::LevelIndex();
    if (free || levelPassed) {
        // Storing the result keeps the item owned later without testing the condition again, so
        // this query can write to PlayerPrefs.
        PlayerPrefs::SetInt(key, 1);
        return true;
    }
    return false;
}

bool CustomItem::Equipped() {
    if (!ParentGroup) {
        Log::Error(kNoGroup);
        return false;
    }
    const int index = IndexInGroup();
    // The index test comes first because -1 also means that nothing is equipped; without it, an
    // item outside the list would match an empty slot.
    return index >= 0 && Owned() && ParentGroup->EquippedItemIndex() == index;
}

void CustomItem::Start() { RefreshDisplay(); }

void CustomItem::RefreshDisplay() {
    // Every state marker is switched off first, so the branches below only have to switch on the
    // one that applies.
    if (isEquiped) isEquiped->SetActive(false);
    if (canEquipe) canEquipe->SetActive(false);
    if (isLock) isLock->SetActive(false);
    if (rewardButton) rewardButton->gameObject()->SetActive(UnlockCondition == UnlockType::WATCH_REWARDED && !Owned());
    if (lockTextInfoReward) lockTextInfoReward->SetActive(false);
    if (!Owned()) {
        Tint(isLock.get(), colorLock);
        switch (UnlockCondition) {
            case UnlockType::UNLOCK_STARS:
                if (lockTextReason) lockTextReason->text = std::to_string(PriceOrLevel);
                break;
            case UnlockType::REACH_LEVEL:
                if (CustomizationManager::HasLevelManager() && PriceOrLevel < CustomizationManager::LevelIndex())
                    TryUnlock();
                else if (lockTextReason)
                    lockTextReason->text =
                        TraductionManager::Translate("LEVEL") + " " + std::to_string(PriceOrLevel);
                break;
            case UnlockType::WATCH_REWARDED:
                if (lockTextReason) lockTextReason->text.clear();
                if (lockTextInfoReward) lockTextInfoReward->SetActive(true);
                break;
            default:
                break;
        }
        return;
    }
    if (Equipped())
        Tint(isEquiped.get(), colorEquiped);
    else
        Tint(canEquipe.get(), colorCanEquip);
}

void CustomItem::Update() {
    // Availability is polled each frame because an ad can become ready or run out while the shop
    // is shown; the polling ends once the item is owned.
    if (UnlockCondition != UnlockType::WATCH_REWARDED || Owned()) return;
    const bool ready = MonetizationManager::Instance && MonetizationManager::Instance->isRewardedAdAvailable();
    if (rewardOn) rewardOn->SetActive(ready);
    if (rewardOff) rewardOff->SetActive(!ready);
}

void CustomItem::Action() {
    // Owned may itself grant a free or passed-level item, so the first tap on one equips it
    // instead of going through TryUnlock.
    if (Owned()) {
        TryEquipItem();
        if (SoundManager::Instance) PlayClip(SoundManager::Instance->ClickSound);
        Services::Analytics().NewDesignEvent("SHOP_Equip_" + name());
    } else {
        TryUnlock();
        Services::Analytics().NewDesignEvent("SHOP_Preview_" + name());
    }
    VibrationManager::VibrateLight();
    updateHiddenMaterial();
}

void CustomItem::TryUnlock() {
    CustomizationManager* shop = CustomizationManager::Instance.get();
    switch (UnlockCondition) {
        case UnlockType::UNLOCK_STARS:
            // An exact match is enough: 50 stars open an item priced 50. With fewer, the price
            // goes into the shop description and nothing else changes.
            if (CustomizationManager::Stars() < PriceOrLevel) {
                if (shop) shop->SetDescription("Get " + std::to_string(PriceOrLevel) + " stars");
                return;
            }
            if (SoundManager::Instance) PlayClip(SoundManager::Instance->BuyUpgrade);
            // Unlock has to come before TryEquipItem, since the group refuses an item that is not
            // owned.
            Unlock();
            TryEquipItem();
            Services::Analytics().NewDesignEvent("SHOP_UnlockStars");
            Services::Analytics().NewResourceEvent(ResourceFlow::Sink, "Stars", static_cast<float>(PriceOrLevel),
                                                   "Ball_Stars", name());
            return;
        case UnlockType::REACH_LEVEL:
            if (CustomizationManager::HasLevelManager() && PriceOrLevel < CustomizationManager::LevelIndex()) {
                if (SoundManager::Instance) PlayClip(SoundManager::Instance->BuyUpgrade);
                Unlock();
                TryEquipItem();
                Services::Analytics().NewDesignEvent("SHOP_UnlockLevel");
                Services::Analytics().NewResourceEvent(ResourceFlow::Sink, "Level", static_cast<float>(PriceOrLevel),
                                                       "Ball_Level", name());
            } else if (shop) {
                shop->SetDescription(
                    TraductionManager::TranslateWithNumber("Reach Level {0}", std::to_string(PriceOrLevel)));
            }
            return;
        case UnlockType::WATCH_REWARDED:
            // Nothing is unlocked here. The grant comes from the button passed along:
            // CustomItemRewardedButton::CollectReward unlocks and equips its item.
            if (MonetizationManager::Instance) MonetizationManager::Instance->ShowRewarded(kRewardedPlacement, rewardButton.get());
            Services::Analytics().NewDesignEvent("SHOP_UnlockRewarded");
            Services::Analytics().NewResourceEvent(ResourceFlow::Sink, "Rewarded", 1, "Ball_Rewarded", name());
            return;
        default:
            return;
    }
}

// Meant for an item not owned yet: SetSkinCounter adds one on each call and does not check whether
// this item was already counted.
void CustomItem::Unlock() {
    PlayerPrefs::SetInt(UniqueID(), 1);
    VibrationManager::VibrateSuccess();
    updateHiddenMaterial();
    // Shows the item as owned but not equipped; a TryEquipItem that follows replaces this marker.
    Tint(canEquipe.get(), colorCanEquip);
    if (isLock) isLock->SetActive(false);
    if (CustomizationManager::Instance) CustomizationManager::Instance->SetSkinCounter();
}

void CustomItem::TryEquipItem() {
    if (!ParentGroup) return;
    // The marker is set after this call because EquipItem leads to Select, which calls DeEquiped
    // on the previous selection. When that is this same item, its equipped marker has just been
    // switched off and must come back on.
    ParentGroup->EquipItem(this);
    Tint(isEquiped.get(), colorEquiped);
    if (canEquipe) canEquipe->SetActive(false);
}

void CustomItem::DeEquiped() {
    if (isEquiped) isEquiped->SetActive(false);
    // A locked item gets no equip marker here, only an owned one does.
    if (Owned()) Tint(canEquipe.get(), colorCanEquip);
}

void CustomItem::Select() {
    if (CustomizationManager::Instance) CustomizationManager::Instance->Select(this);
}

// The base item has no look to apply, so a concrete item has to override this; the group calls it
// when the item is equipped.
void CustomItem::ApplyCustomItem() { Log::Error(kOverride); }

void CI_SwitchObject::ApplyCustomItem() {
    // typeid matches the exact class only, so siblings of other classes, derived ones included,
    // are left alone. The loop also switches off this item's own target, which is why it is
    // switched on last.
    if (ParentGroup)
        for (const Ref<CustomItem>& other : ParentGroup->AvailableItems)
            if (other && typeid(*other) == typeid(CI_SwitchObject))
                if (auto* sw = static_cast<CI_SwitchObject*>(other.get()); sw->TargetObject) sw->TargetObject->SetActive(false);
    if (TargetObject) TargetObject->SetActive(true);
}
