#pragma once
// A headless world with the shop's skins, the treasure keys and the diamond balance, for the meta loop.
#include <string>
#include <vector>

#include "TestWorld.h"
#include "economy/DiamondPurse.h"
#include "economy/EquipableItem.h"
#include "economy/ShopManager.h"
#include "economy/TR_KeyManager.h"
#include "platform/core/PlayerPrefs.h"

class EconomyWorld : public TestWorld {
protected:
    // A shop of items named after `names`; the first is free, the others cost `price`.
    ShopManager* MakeShop(const std::vector<std::string>& names, std::vector<int> prices = {100, 250}) {
        engine().BeginBuild();
        GameObject* root = NewGameObject("Shop");
        shop = root->AddComponent<ShopManager>();
        shop->UnlockPrice = std::move(prices);
        shop->RandomAnimationDuration = 1.0f;
        for (size_t i = 0; i < names.size(); ++i) {
            GameObject* g = NewGameObject(names[i], &root->transform);
            auto* item = g->AddComponent<EquipableItem>();
            item->Price = i == 0 ? 0 : 1;
            item->EquipableItemGO = [] { return NewGameObject("Skin Model"); };
            shop->AvailableItems.emplace_back(item);
            items.push_back(item);
        }
        engine().EndBuild();
        return shop;
    }
    TR_KeyManager* MakeKeys(int stored) {
        PlayerPrefs::SetInt(TR_KeyManager::CURRENT_TREASURE_KEY_NUMBER_KEY, stored);
        PlayerPrefs::Save();  // as a previous launch left it
        keys = NewGameObject("Keys")->AddComponent<TR_KeyManager>();
        GameObject* offer = NewGameObject("More Keys Offer");
        offer->SetActive(false);
        keys->MoreKeyRBParent = offer;
        Step();
        return keys;
    }
    static int StoredDiamonds() { return PlayerPrefs::GetInt(DiamondPurse::CurrencyAmountKey, 0); }
    int UnlockedCount() const {
        int n = 0;
        for (const EquipableItem* i : items) n += i->IsUnlocked() ? 1 : 0;
        return n;
    }

    ShopManager* shop = nullptr;
    TR_KeyManager* keys = nullptr;
    std::vector<EquipableItem*> items;
};
