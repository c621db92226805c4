/*
 * Drives the upgrade buttons: whether a step is affordable sets the colour and the free offer, and
 * a tap or a watched ad tries to buy it. Each concrete button compares coins with its own price in
 * the upgrade manager and passes the result of the purchase to Answer. Answer plays the bump or
 * the shake, then has the manager refresh the buttons, since a purchase can change what the others
 * can afford.
 */
#include "progression/UpgradeButton_TRIV_V2.h"

#include "framework/VibrationManager.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "progression/UB_CharacterCount.h"
#include "progression/UB_CharacterValue.h"
#include "progression/UB_IDLEReward.h"
#include "progression/UpgradeManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"

void UpgradeButton_TRIV_V2::Start() {
    if (!buttonImageComponent) buttonImageComponent = gameObject()->GetComponent<Image>();
    // The normal colour must be read before UpdateButtonState, which may paint the button grey;
    // read afterwards, grey would become the default.
    if (Image* img = buttonImageComponent.get()) defaultButtonColor = img->color;
    started_ = true;
    UpdateButtonState();
}

void UpgradeButton_TRIV_V2::Action() {
    Log::Error(kOverride);
}

void UpgradeButton_TRIV_V2::UpgradeWithRewarded() {
    Log::Error(kOverride);
}

void UpgradeButton_TRIV_V2::UpdateButtonState() {
    if (const LevelManager_TRIV_V2* lvl = LevelManager_TRIV_V2::Instance.get())
        if (lvl->tutorial) return;
    const bool canBuy = CanBuy();
    SetFreeOverlay(!canBuy);
    if (Image* img = buttonImageComponent.get()) img->color = canBuy ? defaultButtonColor : kGreyed;
}

void UpgradeButton_TRIV_V2::CallChangeButtonState() {
    // Refreshes the overlay alone, leaving the colour untouched and skipping the tutorial test.
    SetFreeOverlay(!CanBuy());
}

void UpgradeButton_TRIV_V2::SetFreeOverlay(bool show) {
    GameObject* overlay = FREE_REWARD_UPGRADE.get();
    if (!overlay) {
        Log::Error(kNoFreeOverlay);
        return;
    }
    // A pending show is dropped first; otherwise a step that became affordable within the second
    // would still get the overlay.
    CancelInvoke("ShowFreeReward");
    if (!show) {
        overlay->SetActive(false);
        return;
    }
    // The offer comes a moment after the step became out of reach, not in the middle of the tap.
    const Ref<GameObject> target(overlay);
    // The overlay may be destroyed during the delay, so the timer holds a Ref and tests it when it
    // fires.
    Invoke("ShowFreeReward", 1.0f, [target] {
        if (GameObject* o = target.get()) o->SetActive(true);
    });
}

void UpgradeButton_TRIV_V2::BoughtFeedback(bool refreshOwn) {
    VibrationManager::VibrateSuccess();
    // A second bump started halfway would take the enlarged scale as the size to return to.
    if (!Tween::IsTweening(gameObject()))
        Tween::Scale(gameObject(), Vector3::one() * 1.15f, 0.1f).setLoopPingPong(1);
    if (refreshOwn) UpdateButtonState();
    if (UpgradeManager_TRIV_V2* m = UpgradeManager_TRIV_V2::Instance()) m->UpdateAllUpgradeButtonState();
}

void UpgradeButton_TRIV_V2::RefusedFeedback() {
    // The shake is relative to the current position, so it must not start during another tween.
    // From x = 0 it swings to 7 and back; started again at 3, it would swing to 10 and settle at
    // 3, leaving the button shifted.
    if (!Tween::IsTweening(gameObject())) {
        Tween::MoveLocalX(gameObject(), gameObject()->transform.localPosition.x + 7, 0.05f).setLoopPingPong(3);
        VibrationManager::VibrateFailure();
    }
    if (UpgradeManager_TRIV_V2* m = UpgradeManager_TRIV_V2::Instance()) m->UpdateAllUpgradeButtonState();
}

void UpgradeButton_TRIV_V2::Answer(bool bought, bool refreshOwn) {
    if (bought)
        BoughtFeedback(refreshOwn);
    else
        RefusedFeedback();
}

// ---------------------------------------------------------------- the three upgrades

namespace {
UpgradeManager_TRIV_V2* Upgrades() {
    return UpgradeManager_TRIV_V2::Instance();
}
}  // namespace

bool UB_CharacterCount::CanBuy() const {
    const UpgradeManager_TRIV_V2* m = Upgrades();
    // Coins equal to the price are enough. Without a manager nothing is affordable, so the button
    // turns grey.
    return m && m->Coins() >= m->priceNextUpgradeCount;
}
void UB_CharacterCount::Action() {
    UpgradeManager_TRIV_V2* m = Upgrades();
    // The argument tells a tap, false, from a watched ad, true. A missing manager counts as a
    // refusal and gives the shake.
    Answer(m && m->TryBuyCharacterCountUpgrade(false), true);
}
void UB_CharacterCount::UpgradeWithRewarded() {
    UpgradeManager_TRIV_V2* m = Upgrades();
    Answer(m && m->TryBuyCharacterCountUpgrade(true), true);
}

bool UB_CharacterValue::CanBuy() const {
    const UpgradeManager_TRIV_V2* m = Upgrades();
    return m && m->Coins() >= m->priceNextUpgradePrice;
}
void UB_CharacterValue::Action() {
    UpgradeManager_TRIV_V2* m = Upgrades();
    Answer(m && m->TryBuyCharacterValueUpgrade(false), true);
}
void UB_CharacterValue::UpgradeWithRewarded() {
    UpgradeManager_TRIV_V2* m = Upgrades();
    Answer(m && m->TryBuyCharacterValueUpgrade(true), true);
}

bool UB_IDLEReward::CanBuy() const {
    const UpgradeManager_TRIV_V2* m = Upgrades();
    return m && m->Coins() >= m->priceNextUpgradeIDLE;
}
void UB_IDLEReward::Action() {
    UpgradeManager_TRIV_V2* m = Upgrades();
    // A bought step skips this button's own refresh here and relies on the manager's refresh of
    // the buttons; the ad path below does both.
    Answer(m && m->TryBuyIDLERewardUpgrade(false), false);
}
void UB_IDLEReward::UpgradeWithRewarded() {
    UpgradeManager_TRIV_V2* m = Upgrades();
    Answer(m && m->TryBuyIDLERewardUpgrade(true), true);
}
