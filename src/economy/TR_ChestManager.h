#pragma once
// Fills the treasure room: one chest, drawn at random, hides a skin the player does not own yet; the
// others hold diamonds. With every skin owned, every chest holds diamonds.
#include <vector>

#include "platform/core/Engine.h"

class TR_Chest;

class TR_ChestManager : public Component {
public:
    static inline Ref<TR_ChestManager> Instance;

    std::vector<Ref<TR_Chest>> _allChests;
    std::vector<int> _possibleMoneyAmoutInChests{50, 100, 150};
    Ref<GameObject> _bestRewardSpawn;
    Prefab bestRewardGO;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void InitializeChests();
    void SetBestReward();
    bool AllChestsAreUnlocked() const;

private:
    Ref<GameObject> bestReward_;
};
