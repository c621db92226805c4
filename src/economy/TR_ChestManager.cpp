/*
 * Hands out the contents of the treasure room's chests and shows a turning copy of the skin on
 * offer. Start fills the chests first, because that step sets bestRewardGO, which SetBestReward
 * then copies. Update turns the copy for as long as it exists, and AllChestsAreUnlocked reads the
 * state back from the chests.
 */
#include "economy/TR_ChestManager.h"

#include "economy/EquipableItem.h"
#include "economy/ShopManager.h"
#include "economy/TR_Chest.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

void TR_ChestManager::Awake() {
    // The first manager keeps the slot; OnDestroy empties it only when this object holds it.
    if (!Instance) Instance = this;
}

void TR_ChestManager::OnDestroy() {
    if (Instance.get() == this) Instance = {};
}

void TR_ChestManager::Start() {
    InitializeChests();
    SetBestReward();
}

void TR_ChestManager::Update() {
    // Scaling by deltaTime makes the speed independent of the frame rate: a 0.02 s frame adds 1 to
    // the angle. Multiplying on the right turns the copy about its own axis, so the tilt set in
    // SetBestReward stays.
    if (GameObject* best = bestReward_.get())
        best->transform.localRotation =
            best->transform.localRotation * Quaternion::Euler(0, 50.0f * Time::deltaTime, 0);
}

void TR_ChestManager::InitializeChests() {
    const int n = static_cast<int>(_allChests.size());
    if (n == 0) return;
    // The amount draw indexes this list, so it must hold an entry; a 0 keeps the index valid.
    if (_possibleMoneyAmoutInChests.empty()) {
        Log::Error("The treasure chests need at least one diamond amount");
        _possibleMoneyAmoutInChests.push_back(0);
    }
    const int a = Random::Range(0, n);
    auto amount = [this] {
        const int k = Random::Range(0, static_cast<int>(_possibleMoneyAmoutInChests.size()));
        return _possibleMoneyAmoutInChests[static_cast<size_t>(k)];
    };
    for (int i = 0; i < n; ++i) {
        TR_Chest* chest = _allChests[static_cast<size_t>(i)].get();
        if (!chest) continue;
        EquipableItem* skin = nullptr;
        if (i == a)
            if (ShopManager* shop = ShopManager::Instance.get()) skin = shop->GetRandomNotUnlockedItem();
        // No shop, or no skin left to win, leaves skin null, and the drawn chest gets diamonds
        // like the rest.
        if (skin) {
            chest->SetSkinChest(skin);
            bestRewardGO = skin->EquipableItemGO;
        } else {
            chest->SetMoneyChest(amount());
        }
    }
}

void TR_ChestManager::SetBestReward() {
    GameObject* anchor = _bestRewardSpawn.get();
    // Without a prefab or an anchor bestReward_ stays empty, and Update has nothing to turn.
    if (!bestRewardGO || !anchor) return;
    GameObject* copy = Instantiate(bestRewardGO, &anchor->transform);
    if (!copy) return;
    copy->SetActive(true);
    copy->transform.localPosition = Vector3::zero();
    copy->transform.localRotation = Quaternion::Euler(-18, 0, 0);
    copy->transform.localScale = Vector3::one() * 1.5f;
    bestReward_ = copy;
}

bool TR_ChestManager::AllChestsAreUnlocked() const {
    // Empty slots are skipped, so a list without live chests counts as finished.
    for (const auto& c : _allChests)
        if (c && !c->HasBeenRecolted()) return false;
    return true;
}
