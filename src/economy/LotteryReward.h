#pragma once
// One cell of the prize wheel: its cash, its weight in the draw and its place on the wheel.
#include "platform/core/Engine.h"

class Text;
class Image;

class LotteryReward : public Component {
public:
    int rewardValue = 0;
    float rewardRarity = 1;
    Ref<Image> rewardWheelPart;
    Ref<GameObject> rewardPivot;
    Ref<Text> rewardText;
    float angle = 0;       // the cell's turn about z on the wheel
    float pivotAngle = 0;  // the local turn of its pivot, which marks the cell's centre
    int credits = 0;       // times this cell has paid (one per win)

    virtual void Initialize(float cellAngle, float fillAmount, float pivotLocalAngle);
    // Pulses the cell and credits its cash once when it has any.
    virtual void CollectLotteryReward();
};

class LotteryRewardMoney : public LotteryReward {
public:
    int currentRewardAmount = 0;
};
