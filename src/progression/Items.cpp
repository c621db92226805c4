/*
 * Builds the HUD's drawer of run items from the manager's configured list and spends one item on
 * each accepted tap. Awake indexes the items by kind, and Start, which needs that index, pairs
 * each with its stored count and hands the positive ones to the HUD. A slot filled by InitCaseItem
 * keeps its own copy of the count, so a use has to lower both that copy and the number in
 * PlayerPrefs.
 */
#include "progression/Items.h"

#include <algorithm>
#include <limits>

#include "framework/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/CaseItem_TRIV_V2.h"
#include "progression/FiftyFifty_Items.h"
#include "progression/ItemsManager_TRIV_V2.h"
#include "progression/MoreCharacters_Items.h"
#include "progression/PassQuestion_Items.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/HUDManager_TRIV.h"

// These strings are storage keys as well as log text: changing one makes Count read a different
// entry, so the number a player already has under the old key is no longer found.
std::string Items::Name(typeItem t) {
    switch (t) {
        case typeItem::moreCharacters:
            return "moreCharacters";
        case typeItem::fiftyFifty:
            return "fiftyFifty";
        case typeItem::passQuestion:
            return "passQuestion";
    }
    return "unknown";
}

// The crowd grows through one SpawnOneCharacter call per character, five with the default. Without
// a game manager, or with a zero or negative amount, nothing is spawned.
void MoreCharacters_Items::Activate() {
    Log::Error(kActivate + Name(type));
    GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    if (!gm || characterToADD <= 0) return;
    for (int i = 0; i < characterToADD; ++i) gm->SpawnOneCharacter();
}

void FiftyFifty_Items::Activate() {
    Log::Error(kActivate + Name(type));
}

void PassQuestion_Items::Activate() {
    Log::Error(kActivate + Name(type));
}

// ---------------------------------------------------------------- manager

void ItemsManager_TRIV_V2::Awake() {
    SingleInstance::RegisterLast(instance, this);
    for (const Ref<Items>& r : listItemsAvailables) {
        Items* it = r.get();
        if (!it) continue;
        // The first item listed for a kind wins; a later one of the same kind is logged and left
        // out of the map.
        if (dicoItems.count(it->type)) {
            Log::Error(kDuplicate + Items::Name(it->type));
            continue;
        }
        dicoItems[it->type] = r;
    }
}

void ItemsManager_TRIV_V2::Start() {
    hudM = HUDManager_TRIV::instance.get();
    itemPlayerHave.clear();
    // The map iterates in enum order, so the owned items run moreCharacters, fiftyFifty,
    // passQuestion, whatever the order of listItemsAvailables.
    for (const auto& [kind, item] : dicoItems) {
        const int count = Count(kind);
        if (count > 0 && item) itemPlayerHave.emplace_back(item, count);
    }
    if (hudM) hudM->InitItemUI(itemPlayerHave);
}

// A count never stored reads as 0, and a negative stored value is treated as 0 too.
int ItemsManager_TRIV_V2::Count(Items::typeItem type) {
    return std::max(0, PlayerPrefs::GetInt(Items::Name(type), 0));
}

// Static, so it works with no manager in the scene. It changes the stored number only:
// itemPlayerHave and the slots keep theirs.
void ItemsManager_TRIV_V2::RemoveOneItem(Items::typeItem type) {
    PlayerPrefs::SetInt(Items::Name(type), std::max(0, Count(type) - 1));
}

void ItemsManager_TRIV_V2::AdditemEditor(Items::typeItem type, int amountToAdd) {
    // The sum is taken in 64 bits so it cannot overflow before the clamp. A count of 2 with -5
    // added gives -3 and stores 0; a sum above the int maximum stores that maximum.
    const long long sum = static_cast<long long>(Count(type)) + amountToAdd;
    const int now = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    PlayerPrefs::SetInt(Items::Name(type), now);
    Log::Error("Add : " + Items::Name(type) + "  // Current count : " + std::to_string(now));
}

void ItemsManager_TRIV_V2::CleanDataItems() {
    for (const auto t : {Items::typeItem::moreCharacters, Items::typeItem::fiftyFifty, Items::typeItem::passQuestion})
        PlayerPrefs::SetInt(Items::Name(t), 0);
    Log::Error(kCleaned);
}

// Names must match exactly, including case. On failure `out` is left as it was, so callers must
// check the result first.
bool ItemsManager_TRIV_V2::ParseKind(const std::string& name, Items::typeItem& out) {
    for (const auto t : {Items::typeItem::moreCharacters, Items::typeItem::fiftyFifty, Items::typeItem::passQuestion})
        if (Items::Name(t) == name) {
            out = t;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- drawer slot

void CaseItem_TRIV_V2::InitCaseItem(Items* newItem, int count, bool empty) {
    // Set before the empty check because slots are reused: filling one has to re-enable the button
    // that emptying it disabled.
    if (Button* b = button.get()) b->interactable = !empty;
    if (empty) {
        item = nullptr;
        itemCount = 0;
        if (Image* img = imageItem.get()) img->gameObject()->SetActive(false);
        if (Text* t = countItemText.get()) t->gameObject()->SetActive(false);
        return;
    }
    itemM = ItemsManager_TRIV_V2::instance;
    item = newItem;
    itemCount = count;
    if (Image* img = imageItem.get()) {
        img->gameObject()->SetActive(true);
        if (newItem) img->sprite = newItem->spriteItem;
    }
    if (Text* t = countItemText.get()) {
        t->gameObject()->SetActive(true);
        t->text = std::to_string(count);
    }
}

// An empty slot has no item and a count of 0, so the first test stops it. Otherwise the effect
// runs first, then the stored count and the slot's copy each drop by one. From a count of 1, both
// reach 0 and the slot empties itself, hiding its icon and number.
void CaseItem_TRIV_V2::ActivateItem() {
    Items* it = item.get();
    if (itemCount < 1 || !it) return;
    it->Activate();
    ItemsManager_TRIV_V2::RemoveOneItem(it->type);
    --itemCount;
    if (Text* t = countItemText.get()) t->text = std::to_string(itemCount);
    if (itemCount <= 0) InitCaseItem(nullptr, 0, true);
}
