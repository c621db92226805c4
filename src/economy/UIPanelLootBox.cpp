/*
 * Drives the loot box through two flags, opened and canClose, which decide what a tap on Action
 * means. Show resets both and draws the number of taps; Action counts up to it and then calls
 * ClaimReward, which swaps the box for the reward and schedules AllowClose. ClosePanel then leaves
 * by whichever route is available.
 */
#include "economy/UIPanelLootBox.h"

#include <cmath>

#include "economy/UpgradeManager.h"
#include "framework/UIController.h"
#include "framework/VibrationManager.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

void UIPanelLootBox::Show(float animDuration) {
    canClose = false;
    if (CloseButtonGO) CloseButtonGO->SetActive(false);
    currentTaps = 0;
    UIPanel::Show(animDuration);
    if (RewardPanel) RewardPanel->SetActive(false);
    if (LootBoxGO) {
        LootBoxGO->transform.localScale = Vector3::zero();
        LootBoxGO->SetActive(true);
        Tween::Scale(LootBoxGO.get(), Vector3::one(), 0.25f).setEase(Ease::OutBack);
        // Taps shake the box around this position, and ClaimReward puts it back here, so the next
        // Show does not take a shaken position for the resting one.
        defaultPosition = LootBoxGO->transform.localPosition;
    }
    // Truncated to whole numbers, with the upper bound excluded: the default {3, 6} gives 3, 4 or
    // 5 taps.
    tapsToOpen = Random::Range(static_cast<int>(std::trunc(TapsToOpen.x)), static_cast<int>(std::trunc(TapsToOpen.y)));
    opened = false;
}

void UIPanelLootBox::Action() {
    // Tested before opened, which remains true until the next Show; in the other order the panel
    // could not be closed by a tap.
    if (canClose) {
        ClosePanel();
        return;
    }
    if (opened) return;  // the reward is on show; the panel closes once it may
    ++currentTaps;
    // The current tap is already counted, so with tapsToOpen at 3 the third tap opens the box,
    // without a shake.
    if (currentTaps >= tapsToOpen) {
        ClaimReward();
        VibrationManager::VibrateSuccess();
        return;
    }
    VibrationManager::VibrateLight();
    // Stops the previous shake so that quick taps do not leave two tweens moving the box. The new
    // target is measured from defaultPosition, not from where the box is now, so the offsets never
    // add up.
    if (ltTap >= 0) Tween::Cancel(ltTap);
    if (ltTap2 >= 0) Tween::Cancel(ltTap2);
    if (!LootBoxGO) return;
    const Vector3 offset{Random::Range(-TapAmplitude.x, TapAmplitude.x), Random::Range(-TapAmplitude.y, TapAmplitude.y),
                         Random::Range(-TapAmplitude.z, TapAmplitude.z)};
    ltTap = Tween::MoveLocal(LootBoxGO.get(), defaultPosition + offset, TapDuration).setEase(TapEase).setLoopPingPong(1).id();
    ltTap2 = Tween::RotateZ(LootBoxGO.get(), Random::Range(-15.0f, 15.0f), TapDuration).id();
}

void UIPanelLootBox::ClaimReward() {
    opened = true;
    if (LootBoxGO) {
        if (ltTap >= 0) Tween::Cancel(ltTap);
        if (ltTap2 >= 0) Tween::Cancel(ltTap2);
        LootBoxGO->transform.localPosition = defaultPosition;
        LootBoxGO->SetActive(false);
    }
    if (RewardPanel) {
        RewardPanel->transform.localScale = Vector3::zero();
        RewardPanel->SetActive(true);
        Tween::Scale(RewardPanel.get(), Vector3::one(), 0.25f).setEase(Ease::OutBack);
    }
    // An empty reward list gives 0: the panel shows "+0" and no cash is added.
    lastReward = AvailableCashRewards.empty()
                     ? 0
                     : AvailableCashRewards[static_cast<size_t>(Random::Range(0, static_cast<int>(AvailableCashRewards.size())))];
    if (CashAmountDisplayer) CashAmountDisplayer->text = "+" + std::to_string(lastReward);
    if (creditReward && lastReward > 0 && UpgradeManager::Instance) UpgradeManager::Instance->AddCash(lastReward);
    // For this second taps are ignored, so a player still tapping the box does not close the
    // reward unseen.
    Invoke("AllowClose", 1.0f, [this] { AllowClose(); });
}

void UIPanelLootBox::AllowClose() {
    canClose = true;
    if (CloseButtonGO) CloseButtonGO->SetActive(true);
}

void UIPanelLootBox::ClosePanel() {
    // The scene's callback takes precedence over the panel switcher; with neither, the panel just
    // hides itself.
    if (onClosed)
        onClosed();
    else if (UIController::Instance)
        UIController::Instance->ShowPreviousPanel();
    else
        HideInstantly();
}
