/*
 * Keeps an item's unlock flag in PlayerPrefs and its highlight in the background colour. A tap
 * runs Action, which selects first and equips second, so a locked item is highlighted but not
 * worn.
 */
#include "economy/ShopItem.h"

#include "framework/VibrationManager.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Image.h"

bool ShopItem::IsUnlocked() const {
    return Price == 0 || PlayerPrefs::GetInt(Key_Unlocked(), 0) == 1;
}

void ShopItem::ApplyCustomItem() {
    Log::Error(kMustOverride);
}

void ShopItem::Action() {
    VibrationManager::VibrateSelection();
    Select();
    TryEquip();
}

void ShopItem::TryEquip() {
    if (IsUnlocked()) ApplyCustomItem();
}

void ShopItem::Deselect() {
    if (Image* bg = ButtonBackground.get()) bg->color = DeselectedColor;
}

void ShopItem::Select() {
    if (Image* bg = ButtonBackground.get()) bg->color = SelectedColor;
}

void ShopItem::Unlock(bool flush) {
    // With flush false the flag waits for the caller's Save, which can then store it together with
    // a payment.
    PlayerPrefs::SetInt(Key_Unlocked(), 1);
    if (flush) PlayerPrefs::Save();
}
