/*
 * Swings a needle over multiplier sectors and pays the level-end amount once, plain or multiplied.
 * Init starts the swing, and each tween step stores the angle and passes through SetAngleNeedle,
 * which keeps currentMultiplicator in step with the needle. PressReward freezes that pair,
 * ContinueReward lets it move again, and CollectCurrencyRewarded pays by it. Both collect methods
 * share collected_, and RestartLevel follows them to end the swing.
 */
#include "economy/MiniGameCurrencyUI.h"

#include <cmath>

#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "run/SuccessPanel_TRIV_V2.h"

float MiniGameCurrencyUI::MultiplierAt(const std::vector<multiplicatorAngle>& sectors, float angle) {
    float m = 1;
    for (const multiplicatorAngle& entry : sectors)
        for (const Vector2& interval : entry.angle)
            if (angle < interval.x && angle > interval.y) {
                // The break leaves only this entry's intervals, so a later entry that also holds
                // the angle overrides it. With bounds {20, -20}, 19.9 matches but exactly 20 does
                // not.
                m = entry.multiplicator;
                break;
            }
    return m;
}

void MiniGameCurrencyUI::Init(float normalAmount) {
    if (Text* t = normalCurrency.get()) t->text = std::to_string(static_cast<int>(normalAmount));
    basicAmount = normalAmount;
    // With nothing to multiply, the needle never starts and the rewarded button is hidden.
    if (normalAmount > 0)
        StartRewardedGame();
    else if (GameObject* b = buttonRewardedCollect.get())
        b->SetActive(false);
}

void MiniGameCurrencyUI::StartRewardedGame() {
    collected_ = false;
    if (GameObject* b = buttonNormalCollect.get()) b->SetActive(false);
    // Drops a pending call from an earlier start, which would show the plain button too soon.
    CancelInvoke("DisplayCollectNormal");
    Invoke("DisplayCollectNormal", delayCollectDisplay, [this] { DisplayCollectNormal(); });
    currentAngle = rangeAngle.x;
    currentMultiplicator = 0;  // so the first needle position writes the multiplied amount
    SetAngleNeedle();
    if (idMoveNeedle != -1) Tween::Cancel(idMoveNeedle);
    idMoveNeedle = Tween::Value(gameObject(), rangeAngle.x, rangeAngle.y, timeNeedleMove)
                       .setEase(easeMoveNeedle)
                       .setLoopPingPong(-1)
                       .setOnUpdate([this](float v) {
                           currentAngle = v;
                           SetAngleNeedle();
                       })
                       .id();
}

void MiniGameCurrencyUI::SetAngleNeedle() {
    if (GameObject* pivot = pivotNeedle.get())
        pivot->transform.localRotation = Quaternion::Euler(0, 0, currentAngle);
    const float m = MultiplierAt(listMultiplicator, currentAngle);
    // The tween calls this on each update, so the text is rewritten and pulsed only when the
    // needle enters a sector with another multiplier.
    if (m == currentMultiplicator) return;
    currentMultiplicator = m;
    Text* t = rewardedCurrency.get();
    if (!t) return;
    GameObject* g = t->gameObject();
    if (idScaleRewardedText != -1) Tween::Cancel(idScaleRewardedText);
    // A cancelled pulse can stop between 1 and 1.1; resetting the scale keeps pulses from adding
    // up.
    g->transform.localScale = Vector3::one();
    idScaleRewardedText = Tween::Scale(g, Vector3::one() * 1.1f, 0.05f).setLoopPingPong(1).id();
    // The cast drops the fraction: 25 at 1.5 shows 37.
    t->text = std::to_string(static_cast<long long>(basicAmount * m));
}

void MiniGameCurrencyUI::DisplayCollectNormal() {
    // The delayed call may arrive after the reward was paid, and must not bring the button back.
    if (collected_) return;
    if (GameObject* b = buttonNormalCollect.get()) {
        b->SetActive(true);
        b->transform.localScale = Vector3::zero();
        Tween::Scale(b, Vector3::one(), 0.2f).setEase(Ease::OutBack);
    }
}

void MiniGameCurrencyUI::CollectCurrencyNormal() {
    // One collection per screen: a second tap, or a tap after the ad paid, pays nothing.
    if (collected_) return;
    collected_ = true;
    if (GameObject* b = buttonRewardedCollect.get()) Tween::Scale(b, Vector3::zero(), 0.2f);
    if (SuccessPanel_TRIV_V2* panel = successPanel.get()) panel->GetReward(1);
    Invoke("RestartLevel", 1.5f, [this] { RestartLevel(); });
}

void MiniGameCurrencyUI::PressReward() {
    // Holding the needle also holds currentMultiplicator, since only the needle's updates change
    // it during play.
    if (idMoveNeedle != -1) Tween::Pause(idMoveNeedle);
}

void MiniGameCurrencyUI::ContinueReward() {
    if (idMoveNeedle != -1 && !collected_) Tween::Resume(idMoveNeedle);
}

void MiniGameCurrencyUI::CollectCurrencyRewarded() {
    if (collected_) return;
    collected_ = true;
    if (GameObject* b = buttonNormalCollect.get()) Tween::Scale(b, Vector3::zero(), 0.2f);
    // The multiplier is paid: the offer goes too.
    if (GameObject* b = buttonRewardedCollect.get()) Tween::Scale(b, Vector3::zero(), 0.2f);
    if (SuccessPanel_TRIV_V2* panel = successPanel.get())
        panel->GetReward(static_cast<int>(currentMultiplicator));
    Invoke("RestartLevel", 1.5f, [this] { RestartLevel(); });
}

void MiniGameCurrencyUI::RestartLevel() {
    // The screen paid out (by any of its buttons): the rewarded offer is over.
    collected_ = true;
    if (GameObject* b = buttonRewardedCollect.get()) b->SetActive(false);
    if (idMoveNeedle != -1) Tween::Cancel(idMoveNeedle);
    // With the id cleared, later pause, resume and cancel calls skip the ended tween.
    idMoveNeedle = -1;
}
