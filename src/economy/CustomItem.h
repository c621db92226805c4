#pragma once
// The tabbed customisation shop of the idle template: items in equip groups, groups in category tabs.
// An item is unlocked by the star count (the template cash, not spent), by a level, or by an ad.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

class Text;
class Image;
class CustomizationGroup;
class RewardedButton;

enum class UnlockType { UNDEFINED = 0, UNLOCK_STARS = 1, REACH_LEVEL = 2, WATCH_REWARDED = 3 };

class CustomItem : public Component {
public:
    static inline const std::string kNoGroup = "Parent Group is null. Equipped is false but check config.";
    static inline const std::string kOverride = "This should be overriden to equip the item";
    static inline const std::string kRewardedPlacement = "Shop_UnlockBall";

    Ref<CustomizationGroup> ParentGroup;
    UnlockType UnlockCondition = UnlockType::UNLOCK_STARS;
    Color colorEquiped{0.26f, 0.76f, 0.36f, 1};
    Ref<GameObject> isEquiped;
    Color colorCanEquip{0.24f, 0.55f, 0.99f, 1};
    Ref<GameObject> canEquipe;
    Color colorLock{0.5f, 0.5f, 0.5f, 1};
    Ref<GameObject> isLock;
    Ref<Text> lockTextReason;
    Ref<GameObject> lockTextInfoReward;
    Ref<GameObject> rewardOn;
    Ref<GameObject> rewardOff;
    Ref<RewardedButton> rewardButton;
    int PriceOrLevel = 9999;
    // The item's look, copied onto the prize wheel's won-item preview (the scene makes it).
    Prefab PreviewObject;

    std::string UniqueID() const;
    int IndexInGroup() const;
    // True when stored as owned; free and passed-level items become owned (and stored) on first query.
    bool Owned();
    bool Equipped();

    // The tap: equips an owned item, otherwise tries to unlock it.
    void Action();
    void TryUnlock();
    void Unlock();
    void TryEquipItem();
    void DeEquiped();
    void Select();
    // Shows the markers and lock text of the item's state.
    void RefreshDisplay();

    void Start() override;
    void Update() override;

    virtual void Init() {}
    virtual void ApplyCustomItem();
    virtual void updateHiddenMaterial() {}
};

// An item that switches its own object on when equipped, and the others of its group off.
class CI_SwitchObject : public CustomItem {
public:
    Ref<GameObject> TargetObject;
    void ApplyCustomItem() override;
};
