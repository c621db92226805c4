/*
 * Cycles the cell's icon through a list of sprites on a timer and, when claimed, unlocks the
 * linked shop item and pops up a panel. The item and the popup are both optional.
 */
#include "economy/JR_DailyReward_Skin.h"

#include "economy/EquipableItem.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

void JR_DailyReward_Skin::Start() {
    if (!_allSprites.empty())
        InvokeRepeating("SwitchIcone", _timeBetweenIconeSwitch, _timeBetweenIconeSwitch,
                        [this] { SwitchIcone(); });
}

void JR_DailyReward_Skin::GetReward(bool flush) {
    JR_DailyReward::GetReward(false);
    if (EquipableItem* item = _associatedItem.get()) {
        // The shop's specific unlock, written with the claim in one save.
        item->Unlock(false);
        Log::Error("UNLOCKED " + item->name());
    }
    if (flush) PlayerPrefs::Save();
    if (GameObject* popup = _associatedPopup.get()) {
        popup->SetActive(true);
        // Shrunk to nothing first, otherwise the tween would start from the size the popup already
        // has.
        popup->transform.localScale = Vector3::zero();
        Tween::Scale(popup, Vector3::one(), _popupScaleTime).setEase(_ltScaleType);
    }
}

void JR_DailyReward_Skin::SwitchIcone() {
    // Also guards the modulo below against a division by zero.
    if (_allSprites.empty()) return;
    // Advanced before use: with 3 sprites and a start at 0, the icons shown are 1, 2, 0, 1.
    _currentIndex = (_currentIndex + 1) % static_cast<int>(_allSprites.size());
    if (Image* icon = _iconImage.get()) icon->sprite = _allSprites[static_cast<size_t>(_currentIndex)];
}
