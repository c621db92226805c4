/*
 * Runs a prize wheel whose result is chosen before it moves; the animation is then aimed at the
 * chosen cell. PressSpinButton leads to SpinWheel, SelectPrize, two chained tweens and
 * CollectReward, and a second later AllowContinue brings the buttons back. A stored "already
 * played" key separates the first spin from later presses, which ask for a rewarded ad instead.
 * Won items are shown in a preview panel whose copies live until ClosePreview.
 */
#include "economy/LotteryManager.h"

#include <cmath>

#include "economy/CustomItem.h"
#include "economy/LotteryReward.h"
#include "framework/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "services/MonetizationManager.h"
#include "services/RewardedButton.h"

namespace {
float Normalised(float degrees) {
    // fmod keeps the sign of its input, so negative angles need a full turn added: -90 gives 270,
    // and 725 gives 5.
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
}  // namespace

void LotteryManager::Awake() { SingleInstance::RegisterLast(Instance, this); }

void LotteryManager::Start() {
    Initialize();
    ClosePreview();
    currentSpins = 0;
}

void LotteryManager::Initialize() {
    if (onSpinLook) onSpinLook(PlayerPrefs::HasKey(kAlreadyPlayed));
    if (spinButton) spinButton->SetActive(true);
    if (ExitButton) ExitButton->SetActive(true);
    if (prizeWheel) prizeWheel->transform.SetLocalEulerAngles({0, 0, 0});
    const size_t n = currentLotteryRewards.size();
    for (size_t i = 0; i < n; ++i) {
        if (!currentLotteryRewards[i]) continue;
        const float step = 360.0f / static_cast<float>(n);
        // With 8 cells the step is 45, so the cell at index 2 receives 90, 0.125 and -22.5. Empty
        // slots still count in n, which keeps the other cells at their places.
        currentLotteryRewards[i]->Initialize(step * static_cast<float>(i), 1.0f / static_cast<float>(n), -step / 2);
    }
}

// Readies the wheel for another spin without laying out the cells again.
void LotteryManager::InitializeBySpinAgain() {
    if (ExitButton) ExitButton->SetActive(true);
    if (spinButton) spinButton->SetActive(true);
    if (prizeWheel) prizeWheel->transform.SetLocalEulerAngles({0, 0, 0});
}

void LotteryManager::PressSpinButton() {
    if (spinning_) return;
    if (PlayerPrefs::HasKey(kAlreadyPlayed)) {
        if (MonetizationManager::Instance) MonetizationManager::Instance->ShowRewarded(kRespinPlacement, respinButton.get());
        return;
    }
    if (showLotteryPanel) showLotteryPanel();
    // Set before the spin, so the next press takes the rewarded branch above.
    PlayerPrefs::SetInt(kAlreadyPlayed, 1);
    SpinWheel();
}

// Walks the running sum of the weights until it passes r. With weights 1, 3 and 6, r = 0.5 picks
// the first cell, r = 1 the second, as the comparison is strict, and r = 4 the third; r = 10 gives
// null.
LotteryReward* LotteryManager::PickByWeight(const std::vector<Ref<LotteryReward>>& cells, float r) {
    float sum = 0;
    for (const Ref<LotteryReward>& c : cells) {
        if (!c) continue;
        sum += c->rewardRarity;
        if (sum > r) return c.get();
    }
    return nullptr;
}

void LotteryManager::SelectPrize() {
    // The first win is not random: it is the second entry of the rarity order, and the stored flag
    // makes every later call draw by weight. A list with fewer than two entries skips this and
    // leaves the flag unset.
    if (PlayerPrefs::GetInt(kFirstWon, 0) == 0 && LotteryRewardsRarityOrder.size() >= 2) {
        wonReward = LotteryRewardsRarityOrder[1];
        PlayerPrefs::SetInt(kFirstWon, 1);
        return;
    }
    float total = 0;
    for (const Ref<LotteryReward>& c : LotteryRewardsRarityOrder)
        if (c) total += c->rewardRarity;
    // A draw beyond the last running sum keeps the previous prize.
    if (LotteryReward* pick = PickByWeight(LotteryRewardsRarityOrder, Random::Range(0.0f, total))) wonReward = pick;
}

void LotteryManager::SpinWheel() {
    SelectPrize();
    if (!wonReward) {
        Log::Error("The prize wheel has no cell to win");
        return;
    }
    if (spinButton) spinButton->SetActive(false);
    if (ExitButton) ExitButton->SetActive(false);
    // Blocks PressSpinButton until CollectReward clears it.
    spinning_ = true;
    const float a = Normalised(wonReward->angle);
    const float b = Normalised(wonReward->pivotAngle);
    const float f = Random::Range(15.0f, 180.0f);
    const int k = Random::Range(7, 12);
    GameObject* wheel = prizeWheel.get();
    if (!wheel) {
        // Without a wheel to animate, the prize is still paid, at once.
        CollectReward();
        return;
    }
    // The offset f is added here and taken off again by the second tween along with k whole turns,
    // so the sum always lands on -b - a. With a = 90, b = 337.5, f = 60 and k = 8 the tweens get
    // -367.5 and -2940, together -3307.5, which is eight turns beyond -427.5.
    Tween::RotateZ(wheel, -b - a + f, 1.0f).setEase(Ease::InOutSine).setOnComplete([this, wheel, k, f] {
        Tween::RotateAround(wheel, {0, 0, 1}, -(static_cast<float>(k) * 360.0f) - f, 3.0f)
            .setEase(Ease::OutSine)
            .setOnComplete([this] { CollectReward(); });
    });
}

void LotteryManager::CollectReward() {
    spinning_ = false;
    if (wonReward) wonReward->CollectLotteryReward();
    ++currentSpins;
    if (collectRewardParticles) collectRewardParticles->Play();
    Invoke("AllowContinue", 1.0f, [this] { AllowContinue(); });
}

void LotteryManager::AllowContinue() {
    if (ExitButton) ExitButton->SetActive(true);
    if (spinButton) spinButton->SetActive(true);
    if (onSpinLook) onSpinLook(PlayerPrefs::HasKey(kAlreadyPlayed));
}

void LotteryManager::ClosePreview() {
    // Ignores a close in the first second after a prize is shown: shown at 12.5, a call at 13.2
    // does nothing and one at 13.5 closes. A timeToShow of 0 means nothing has been shown yet, and
    // closing goes through.
    if (Time::unscaledTime - timeToShow < 1.0f && timeToShow > 0) return;
    if (PreviewItemPanel) PreviewItemPanel->SetActive(false);
    for (Ref<GameObject>& copy : previewCopies)
        if (copy) Destroy(copy.get());
    previewCopies.clear();
    if (onSpinLook) onSpinLook(PlayerPrefs::HasKey(kAlreadyPlayed));
}

void LotteryManager::DisplayWonItem(CustomItem* item) {
    timeToShow = Time::unscaledTime;
    if (PreviewItemPanel)
        PreviewItemPanel->SetActive(true);
    else
        Log::Error(kNoPreviewPanel);
    if (!item) return;
    // Unlocked before the preview checks below, so an item without a preview model is still won.
    item->Unlock();
    item->updateHiddenMaterial();
    if (!item->PreviewObject) return;
    GameObject* copy = Instantiate(item->PreviewObject, CIPreviewParent ? &CIPreviewParent->transform : nullptr);
    if (!copy) return;
    if (RectTransform* rt = copy->GetComponent<RectTransform>()) {
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetAnchoredPosition({0, 0});
    }
    // Starts at zero so that the tween below grows the copy from nothing to three times its unit
    // size.
    copy->transform.localScale = Vector3::zero();
    Tween::RotateAround(copy, {1, 5, 3}, 360.0f, 4.0f).setRepeatForever();
    Tween::Scale(copy, Vector3::one() * 3.0f, 2.0f).setEase(Ease::OutBack);
    // Kept so that ClosePreview can destroy the copy, whose rotation otherwise repeats forever.
    previewCopies.emplace_back(copy);
}
