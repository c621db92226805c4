/*
 * Holds one chest's state and tuning values. The reward comes from outside: TR_ChestManager calls
 * SetMoneyChest or SetSkinChest on a chest, and afterwards reads HasBeenRecolted to learn whether
 * the room is finished. The public fields are the settings of the opening animation and the scene
 * objects it needs.
 */
#pragma once
// One chest of the treasure room: a tap spends a key and opens it on diamonds or on a skin.
#include "platform/core/Engine.h"
#include "platform/tween/Easing.h"

class EquipableItem;
class Text;

enum class ChestType { Money = 0, Skin = 1 };

class TR_Chest : public Component {
public:
    Ref<GameObject> _skinDisplayerOffset;
    Ref<GameObject> _spinSprite;
    Prefab _onChestMoneyOpenedParticle;
    Prefab _onChestSkinOpenedParticle;
    Ref<GameObject> _chestUpObject;
    float _openAnimationTime = 0.8f;
    float _openessValue = 25;
    Ease _idleAnimationType = Ease::InOutSine;
    float _onOpenAnimationTime = 0.2f;
    Ease _onOpenAnimationType = Ease::OutQuad;
    float _delayAfterAnimation = 0.1f;
    float _scaleUpTime = 0.2f;
    float _chestScaleDownTime = 0.2f;
    Ease _scaleUpType = Ease::OutBack;
    Ref<GameObject> _moneyIcone;
    Ref<Text> _moneyText;
    Ref<GameObject> _chestVisual;
    ChestType _chestType = ChestType::Money;
    // Starts false, so an untouched chest keeps TR_ChestManager::AllChestsAreUnlocked false.
    bool _hasBeenRecolted = false;
    Ref<EquipableItem> _skinToUnlock;
    int _moneyAmount = 0;
    Vector3 _localEulerAnglesAtStart{};
    Vector3 _localEulerAnglesTarget{};

    void Start() override;

    // The chest's tap.
    void Action();
    void CollectReward();
    // InitializeChests calls either this or SetSkinChest for a chest, not both, so the two never
    // compete for the same chest.
    void SetMoneyChest(int amount);
    void SetSkinChest(EquipableItem* skin);
    bool HasBeenRecolted() const { return _hasBeenRecolted; }
    ChestType GetChestType() const { return _chestType; }
    bool opening() const { return opening_; }

private:
    void Peek(float delay);
    bool opening_ = false;
};
