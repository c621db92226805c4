/*
 * Sets up the shop's groups, restores the saved equipment, moves between tabs and looks for items
 * that can be unlocked. Awake works in passes over AvailableGroups: set up and total, count the
 * owned items, equip the saved ones, then fall back to a first item. Items report back through
 * Select, which keeps a single item equipped across all groups, and through SetSkinCounter when
 * they are unlocked. Tab changes go through ShowTab, which keeps indexShop in range.
 */
#include "economy/CustomizationManager.h"

#include "economy/UpgradeManager.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/LevelManager.h"

// Without an upgrade manager the star count reads as 0, so priced star items stay locked.
int CustomizationManager::Stars() { return UpgradeManager::Instance ? UpgradeManager::Instance->CurrentCash() : 0; }
int CustomizationManager::LevelIndex() { return LevelManager::Instance ? LevelManager::Instance->CurrentLevelIndex : 0; }
bool CustomizationManager::HasLevelManager() { return static_cast<bool>(LevelManager::Instance); }

void CustomizationManager::Awake() {
    Instance = this;
    m_CurrentlySelectedSkin = nullptr;
    maxSkin = 0;
    currentSkin = 0;
    for (Group& tab : AvailableGroups)
        for (Ref<CustomizationGroup>& g : tab.list)
            if (g) {
                // All groups are set up before any ownership is asked, because an item's storage
                // key needs its ParentGroup.
                g->Init();
                maxSkin += static_cast<int>(g->AvailableItems.size());
            }
    // A separate pass, so that maxSkin is final when the counter is written: 3 owned out of 12
    // ends as "3/12".
    for (Group& tab : AvailableGroups)
        for (Ref<CustomizationGroup>& g : tab.list)
            if (g)
                for (Ref<CustomItem>& item : g->AvailableItems)
                    if (item && item->Owned()) SetSkinCounter();
    // If several groups hold a saved index, the last one wins: each Select resets the index of the
    // group selected before it to -1.
    for (Group& tab : AvailableGroups)
        for (Ref<CustomizationGroup>& g : tab.list)
            if (g) g->EquipLastItem();
    // Used only when nothing was restored. EquipItem still checks ownership, so the first item is
    // equipped only if it is owned, for instance because it is free.
    if (!m_CurrentlySelectedSkin && !AvailableGroups.empty() && !AvailableGroups[0].list.empty() && AvailableGroups[0].list[0] &&
        !AvailableGroups[0].list[0]->AvailableItems.empty())
        AvailableGroups[0].list[0]->EquipItem(AvailableGroups[0].list[0]->AvailableItems[0].get());
    updateShopItems();
}

void CustomizationManager::Start() {
    for (size_t i = 0; i < AvailableGroups.size(); ++i) {
        // listB may be shorter than the list of groups, so each tab mark is bounds-checked.
        // Everything is closed here because ShowTab only opens.
        if (i < listB.size() && listB[i]) listB[i]->color = kTabIdle;
        if (AvailableGroups[i].PanelShop) AvailableGroups[i].PanelShop->SetActive(false);
    }
    ShowTab(indexShop);
}

void CustomizationManager::ShowTab(int index) {
    if (AvailableGroups.empty()) return;
    const int n = static_cast<int>(AvailableGroups.size());
    // Wraps in both directions. With 4 tabs, 4 becomes 0; -1 % 4 is -1 in C++, and adding 4 before
    // the second remainder gives 3.
    indexShop = ((index % n) + n) % n;
    const Group& tab = AvailableGroups[static_cast<size_t>(indexShop)];
    if (static_cast<size_t>(indexShop) < listB.size() && listB[static_cast<size_t>(indexShop)])
        listB[static_cast<size_t>(indexShop)]->color = kTabSelected;
    if (tab.PanelShop) tab.PanelShop->SetActive(true);
    if (TitleCat) TitleCat->text = tab.TitleCategorie;
    if (description) description->text = tab.Description;
    // Called last, when the panel and texts already show the new tab and indexShop is in range.
    if (onTabShown) onTabShown(indexShop);
}

void CustomizationManager::GoRightShop() {
    if (AvailableGroups.empty()) return;
    // indexShop is used as it stands, so it must already be in range, as ShowTab leaves it. The
    // current tab is closed before the move; with a single tab, ShowTab opens the same one again.
    const size_t i = static_cast<size_t>(indexShop);
    if (i < listB.size() && listB[i]) listB[i]->color = kTabIdle;
    if (AvailableGroups[i].PanelShop) AvailableGroups[i].PanelShop->SetActive(false);
    ShowTab(indexShop + 1);
}

void CustomizationManager::GoLeftShop() {
    if (AvailableGroups.empty()) return;
    const size_t i = static_cast<size_t>(indexShop);
    if (i < listB.size() && listB[i]) listB[i]->color = kTabIdle;
    if (AvailableGroups[i].PanelShop) AvailableGroups[i].PanelShop->SetActive(false);
    // From tab 0 this passes -1, which ShowTab wraps to the last tab.
    ShowTab(indexShop - 1);
}

void CustomizationManager::Select(CustomItem* item) {
    if (m_CurrentlySelectedSkin) {
        // This also runs when the same item is selected again; TryEquipItem then puts its equipped
        // marker back.
        m_CurrentlySelectedSkin->DeEquiped();
        // Equipping across groups empties the old slot: if group A held index 2 and item 0 of B is
        // equipped, A's key becomes -1. Within one group EquipItem has already overwritten the
        // index, so nothing needs resetting.
        if (item && m_CurrentlySelectedSkin->ParentGroup && m_CurrentlySelectedSkin->ParentGroup != item->ParentGroup)
            PlayerPrefs::SetInt(m_CurrentlySelectedSkin->ParentGroup->UniqueGroupID, -1);
    }
    m_CurrentlySelectedSkin = item;
    currentIDBall = item && item->ParentGroup ? item->ParentGroup->UniqueGroupID : std::string();
}

// Only forgets the selection; the saved index and the item's markers stay as they are.
void CustomizationManager::Deselect() { m_CurrentlySelectedSkin = nullptr; }

void CustomizationManager::SetDescription(const std::string& text) {
    if (description) description->text = text;
}

void CustomizationManager::SetSkinCounter() {
    // Counts calls, not items, so it should be called once for each item that becomes owned.
    ++currentSkin;
    for (Ref<Text>& t : counterSkin)
        if (t) t->text = std::to_string(currentSkin) + "/" + std::to_string(maxSkin);
}

void CustomizationManager::updateShopItems() {
    // Switched off first, then on again at the first item within reach; that one is enough, so the
    // search stops there.
    if (NEW_NotificationGO) NEW_NotificationGO->SetActive(false);
    if (!UpgradeManager::Instance) return;
    const int stars = Stars();
    for (Group& tab : AvailableGroups)
        for (Ref<CustomizationGroup>& g : tab.list)
            if (g)
                for (Ref<CustomItem>& item : g->AvailableItems)
                    if (item && !item->Owned() && item->UnlockCondition != UnlockType::REACH_LEVEL &&
                        item->UnlockCondition != UnlockType::WATCH_REWARDED && item->PriceOrLevel <= stars) {
                        if (NEW_NotificationGO) NEW_NotificationGO->SetActive(true);
                        return;
                    }
}

// Finds an item whose level is exactly levelPass, passing over the first two of each group, and
// does not unlock it. Ask before the level index goes past levelPass: at index 6, Owned grants an
// item of level 5, and it is then skipped.
CustomItem* CustomizationManager::NewSkinWithLevel(int levelPass) {
    for (Group& tab : AvailableGroups)
        for (Ref<CustomizationGroup>& g : tab.list)
            if (g)
                for (Ref<CustomItem>& item : g->AvailableItems)
                    if (item && item->PriceOrLevel == levelPass && item->UnlockCondition == UnlockType::REACH_LEVEL &&
                        item->IndexInGroup() >= 2 && !item->Owned())
                        return item.get();
    return nullptr;
}

void CustomizationManager::CheckStarSkins() {
    const int stars = Stars();
    // Both the group and the item must be of the star kind. Items are unlocked without being
    // equipped, and the Owned test keeps each from being counted twice.
    for (Group& tab : AvailableGroups)
        for (Ref<CustomizationGroup>& g : tab.list)
            if (g && g->typeGroup == UnlockType::UNLOCK_STARS)
                for (Ref<CustomItem>& item : g->AvailableItems)
                    if (item && item->UnlockCondition == UnlockType::UNLOCK_STARS && !item->Owned() && item->PriceOrLevel <= stars)
                        item->Unlock();
}

CustomItem* CustomizationManager::GetRewardSkin() {
    std::vector<CustomItem*> candidates;
    for (Group& tab : AvailableGroups)
        for (Ref<CustomizationGroup>& g : tab.list)
            if (g && g->typeGroup == UnlockType::WATCH_REWARDED)
                for (Ref<CustomItem>& item : g->AvailableItems)
                    if (item && !item->Owned()) candidates.push_back(item.get());
    // Must come before the draw, which needs at least one candidate to index.
    if (candidates.empty()) return nullptr;
    // The upper bound is excluded, so three candidates give an index from 0 to 2.
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

// A successful check also registers the id, so asking twice about the same id fails the second
// time; each group should ask once.
bool CustomizationManager::CheckIdValid(const std::string& id) {
    for (const std::string& known : customGroupIds)
        if (known == id) {
            Log::Error(kIdInUse);
            return false;
        }
    customGroupIds.push_back(id);
    return true;
}
