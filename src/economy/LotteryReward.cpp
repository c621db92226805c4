/*
 * Lays out one wheel cell from the angles and fill it is given, and pays its cash on collection to
 * whichever money store the scene has, MoneyManager first.
 */
#include "economy/LotteryReward.h"

#include <string>

#include "economy/MoneyManager.h"
#include "economy/UpgradeManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void LotteryReward::Initialize(float cellAngle, float fillAmount, float pivotLocalAngle) {
    angle = cellAngle;
    pivotAngle = pivotLocalAngle;
    transform().SetLocalEulerAngles({0, 0, cellAngle});
    if (rewardWheelPart) rewardWheelPart->fillAmount = fillAmount;
    if (rewardText) rewardText->text = "+" + std::to_string(rewardValue);
    if (rewardPivot) rewardPivot->transform.SetLocalEulerAngles({0, 0, pivotLocalAngle});
}

void LotteryReward::CollectLotteryReward() {
    // Stops a pulse still running, so repeated wins do not stack scale tweens.
    Tween::Cancel(gameObject());
    Tween::Scale(gameObject(), Vector3::one() * 1.2f, 0.4f).setEase(Ease::OutBack).setLoopPingPong(1);
    // A cell worth nothing still pulses, but leaves credits unchanged.
    if (rewardValue <= 0) return;
    ++credits;
    if (MoneyManager::Instance)
        MoneyManager::Instance->AddCash(rewardValue, true);
    else if (UpgradeManager::Instance)
        UpgradeManager::Instance->AddCash(rewardValue, false);
}
