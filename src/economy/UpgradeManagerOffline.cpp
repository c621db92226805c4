// The template UpgradeManager's offline earnings and its level-up animation.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "economy/OfflineReward.h"
#include "economy/Upgrade.h"
#include "economy/UpgradeManager.h"
#include "framework/SoundManager.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "run/LevelManager.h"

namespace {
// Without an OfflineReward the time away is 0, so nothing accrues.
int SecondsAway() { return OfflineReward::Instance ? OfflineReward::Instance->SecondsSinceLastCollection() : 0; }

// Clamped before the cast, since converting a double outside the int range is undefined:
// 3000000000.0 becomes 2147483647.
int Truncated(double v) { return static_cast<int>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0)); }
}  // namespace

float UpgradeManager::CashPerSecond() const {
    // With the default factors, level 2 gives 1.5 * 2 * 1 = 3 per second. A missing upgrade counts
    // as level 0, which makes the rate 0.
    const int level = OfflineRewardUpgrade ? OfflineRewardUpgrade->CurrentLevel() : 0;
    return LevelCashPerSecondMultiplier * static_cast<float>(level) * BaseCashPerSecond;
}

int UpgradeManager::SecondsUntilReward() const {
    const int s = SecondsAway();
    // Counts against 3600 s, separately from the kMinSecondsAway test in OfflineRewardDue: 600 s
    // away gives 3000, and 3600 s or more gives 0.
    return s < 3601 ? 3600 - s : 0;
}

int UpgradeManager::CurrentReward() const {
    const double rate = CashPerSecond();
    const int a = Truncated(rate * SecondsAway());
    // The cap is what the same rate earns in maxSeconds. At 3 per second with maxSeconds at 600
    // the cap is 1800, so 1000 s away pays 1800 instead of 3000. The minimum of 1 below is
    // returned without looking at the cap.
    const int cap = Truncated(rate * maxSeconds);
    if (a <= 0) return 1;
    return std::min(a, cap);
}

bool UpgradeManager::OfflineRewardDue() const {
    if (!OfflineReward::Instance) return false;
    // A missing level manager means not due, just like a level index of 0 to 2.
    if (!LevelManager::Instance || LevelManager::Instance->CurrentLevelIndex < kMinLevelIndex) return false;
    if (!OfflineRewardUpgrade || OfflineRewardUpgrade->CurrentLevel() <= 0) return false;
    return SecondsAway() >= kMinSecondsAway;
}

void UpgradeManager::ShowOfflineReward() {
    if (!OfflineRewardDue()) return;
    // Arms CollectOfflineReward, which does nothing while collected is true; a reward therefore
    // has to be shown before it can be paid.
    collected = false;
    if (OfflineRewardText) OfflineRewardText->text = kOfflineCashPrefix + std::to_string(CurrentReward());
    if (onOfflineRewardShown) onOfflineRewardShown();
}

void UpgradeManager::CollectOfflineReward(bool rewardedValidated) {
    if (collected) return;
    // Set before paying, so a second call for the same reward returns above.
    collected = true;
    if (SoundManager::Instance && SoundManager::Instance->CollectOfflineCash)
        SoundManager::Instance->Play(SoundManager::Instance->CollectOfflineCash.get());
    // Worked out afresh, so it can differ from the amount on show if time has passed. It must be
    // read before CollectReward, because it depends on the seconds since the last collection.
    const long long reward = CurrentReward();
    // Multiplied in 64 bits: a reward of 1000000000 becomes 4000000000, which the next line caps
    // at the int maximum.
    const long long paid = rewardedValidated ? reward * 4 : reward;
    AddCash(static_cast<int>(std::min<long long>(paid, 2147483647LL)));
    if (OfflineReward::Instance) OfflineReward::Instance->CollectReward();
    if (CollectParticles) CollectParticles->Play();
}

// A pause itself does nothing, and a return after less than 600 s shows nothing, because
// ShowOfflineReward checks OfflineRewardDue first.
void UpgradeManager::OnApplicationPause(bool paused) {
    // Coming back to the game shows what was earned meanwhile.
    if (!paused) ShowOfflineReward();
}

int UpgradeManager::CurrentXPLevel() const { return PlayerPrefs::GetInt(Key_CurrentXPLevel, 0); }

void UpgradeManager::LevelUpAnimation() {
    const int xp = CurrentXPLevel();
    CurrentCash();
    if (LevelUpParticles) LevelUpParticles->Play();
    if (LevelUpTextGO) {
        LevelUpTextGO->transform.localScale = Vector3::zero();
        LevelUpTextGO->SetActive(true);
        Tween::Scale(LevelUpTextGO.get(), Vector3::one(), 0.25f).setEase(Ease::OutBack);
    }
    if (SoundManager::Instance && SoundManager::Instance->BuyUpgrade)
        SoundManager::Instance->Play(SoundManager::Instance->BuyUpgrade.get());
    // The text grows for 0.25 s and stays up for the rest of the second before the second part
    // shrinks it.
    Invoke("levelupanimPart2", 1.0f, [this] { levelupanimPart2(); });
    char name[32];
    // Pads the level to two digits: 3 gives "XP_Level_03".
    std::snprintf(name, sizeof name, "XP_Level_%02d", xp);
    Services::Analytics().NewProgressionEvent(ProgressionStatus::Complete, name);
}

void UpgradeManager::levelupanimPart2() {
    if (ltprogress >= 0) Tween::Cancel(ltprogress);
    // The text is only shrunk to nothing, not deactivated; the next LevelUpAnimation starts it
    // from zero scale again.
    if (LevelUpTextGO) Tween::Scale(LevelUpTextGO.get(), Vector3::zero(), 0.25f).setEase(Ease::OutBack);
    if (LevelUpParticles) LevelUpParticles->Stop();
    CurrentXPLevel();
    CurrentCash();
}
