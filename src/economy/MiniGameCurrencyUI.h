#pragma once
// The currency wheel of the level-end screen: a needle swings over multiplier sectors; the plain collect
// takes the purse as it is, a rewarded ad takes it times the multiplier under the needle.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/tween/Easing.h"

class SuccessPanel_TRIV_V2;
class Text;

struct multiplicatorAngle {
    std::vector<Vector2> angle;  // each interval: x upper and y lower bound, both excluded
    float multiplicator = 1;
};

class MiniGameCurrencyUI : public Component {
public:
    Ref<SuccessPanel_TRIV_V2> successPanel;
    Ref<GameObject> buttonNormalCollect;
    Ref<Text> normalCurrency;
    Ref<GameObject> buttonRewardedCollect;
    Ref<Text> rewardedCurrency;
    float basicAmount = 0;
    float currentMultiplicator = 1;
    int idScaleRewardedText = -1;
    Ref<GameObject> pivotNeedle;
    Vector2 rangeAngle{80, -80};
    float currentAngle = 0;
    float timeNeedleMove = 1.0f;
    Ease easeMoveNeedle = Ease::InOutSine;
    int idMoveNeedle = -1;
    std::vector<multiplicatorAngle> listMultiplicator;
    float delayCollectDisplay = 1.5f;

    void Init(float normalAmount);
    void StartRewardedGame();
    void SetAngleNeedle();
    void DisplayCollectNormal();
    void CollectCurrencyNormal();
    void PressReward();
    void ContinueReward();
    void CollectCurrencyRewarded();
    void RestartLevel();

    // The multiplier of the sectors at an angle (1 when no interval holds it; the last entry wins).
    static float MultiplierAt(const std::vector<multiplicatorAngle>& sectors, float angle);
    bool collected() const { return collected_; }

private:
    bool collected_ = false;
};
