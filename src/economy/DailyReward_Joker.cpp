/*
 * Pays a typed reward whose size is looked up when needed; the label and the payment both go
 * through Amount.
 */
#include "economy/DailyReward_Joker.h"

#include "economy/JR_DailyRewardManager.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progression/TriviaProgressManager.h"
#include "run/GameManager_TRIV_V2.h"

void DailyReward_Joker::Start() {
    if (Text* t = _rewardAmoutText.get()) t->text = "X" + std::to_string(Amount());
}

int DailyReward_Joker::Amount() const {
    return TriviaProgressManager::GetAmountForDynamicRewardAmount(_rewardType, _rewardAmount);
}

void DailyReward_Joker::GetReward(bool flush) {
    // Marks the claim but holds back its save, so the flush below comes after the payment as well.
    JR_DailyReward::GetReward(false);
    GameManager_TRIV_V2::GiveReward(_rewardType, Amount(), false);
    if (flush) PlayerPrefs::Save();
    if (JR_DailyRewardManager* m = JR_DailyRewardManager::Instance.get()) m->DisableDailyRewardPannel();
}
