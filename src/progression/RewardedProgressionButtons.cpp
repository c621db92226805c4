// What each rewarded button of the upgrades, the jokers and the progression track grants.
#include "economy/CurrencyManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "progression/JokerManager.h"
#include "progression/RB_FreeJoker.h"
#include "progression/RB_FreeUpgrade.h"
#include "progression/RB_LevelBonus.h"
#include "progression/RB_PopupDiamonds.h"
#include "progression/RB_PopupJokerHint.h"
#include "progression/RB_PopupJokerRally.h"
#include "progression/RB_PopupJokerSkip.h"
#include "progression/RB_TripleIdleReward.h"
#include "progression/UpgradeButton_TRIV_V2.h"
#include "progression/UpgradeManager_TRIV_V2.h"

namespace {
// A missing JokerManager is only logged, so the reward of that ad is lost; RB_FreeJoker would then
// log three errors, one for each kind.
void GiveJokers(JokerName kind, int count) {
    if (JokerManager* jokers = JokerManager::Instance.get())
        jokers->AddJoker(kind, count);
    else
        Log::Error("No JokerManager: the rewarded jokers cannot be given");
}
}  // namespace

void RB_FreeUpgrade::Awake() {
    // This only reports the missing link; CollectReward tests it again and grants nothing without
    // it.
    if (!ParentUpgrade) Log::Error(kNoParent);
}

void RB_FreeUpgrade::CollectReward() {
    RewardedButton::CollectReward();
    if (UpgradeButton_TRIV_V2* parent = ParentUpgrade.get()) {
        // This call is virtual, so the concrete button decides which upgrade advances. The refresh
        // after it runs whether the step was granted or refused.
        parent->UpgradeWithRewarded();
        parent->UpdateButtonState();
    }
}

void RB_TripleIdleReward::CollectReward() {
    RewardedButton::CollectReward();
    // With no upgrade manager in the scene nothing is collected, and no error is logged.
    if (UpgradeManager_TRIV_V2* upgrades = UpgradeManager_TRIV_V2::InScene()) upgrades->CollectIDLEReward_TRIPLE();
}

void RB_PopupJokerSkip::CollectReward() {
    RewardedButton::CollectReward();
    GiveJokers(JokerName::SKIP, 5);
}

void RB_PopupJokerRally::CollectReward() {
    RewardedButton::CollectReward();
    // The rally joker goes by the name REVIVE in JokerName.
    GiveJokers(JokerName::REVIVE, 5);
}

void RB_PopupJokerHint::CollectReward() {
    RewardedButton::CollectReward();
    GiveJokers(JokerName::HINT, 5);
}

void RB_FreeJoker::CollectReward() {
    RewardedButton::CollectReward();
    GiveJokers(JokerName::HINT, 3);
    GiveJokers(JokerName::REVIVE, 3);
    GiveJokers(JokerName::SKIP, 3);
}

void RB_PopupDiamonds::CollectReward() {
    RewardedButton::CollectReward();
    if (CurrencyManager* diamonds = CurrencyManager::Instance.get())
        diamonds->AddCurrency(kDiamonds);
    else
        Log::Error("No CurrencyManager: the rewarded diamonds cannot be given");
}

void RB_LevelBonus::CollectReward() {
    RewardedButton::CollectReward();
    // The flag is written before the reload so that it is already in place when the active scene
    // loads again. Without an Engine the flag stays set and no reload happens.
    PlayerPrefs::SetInt(kLevelBonusKey, 1);
    if (Engine* engine = Engine::Current()) engine->LoadScene(engine->activeScene());
}
