/*
 * Start decides once per launch whether a cell is offered, from the stored claim time and row
 * position. ClaimReward then pays that cell, stores the time and moves the position on. The stored
 * position survives launches, while _currentDailyReward is the offer of this launch only, and is
 * empty when there is nothing to claim.
 */
#include "economy/JR_DailyRewardManager.h"

#include "economy/DailyReward_Joker.h"
#include "economy/JR_DailyReward.h"
#include "framework/VibrationManager.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progression/RewardSeams.h"
#include "run/LevelManager_TRIV_V2.h"

void JR_DailyRewardManager::Awake() {
    // A second manager removes itself and returns before touching Instance or the hook.
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    // The progression track reads the typed reward of the cell on offer today, if it is one.
    RewardSeams::readDailyCell = [](TriviaRewardType& type, RewardDynamicAmount& size) {
        // The manager is looked up at each call and not captured, so the hook gives false once
        // OnDestroy has cleared Instance.
        const JR_DailyRewardManager* m = Instance.get();
        // The cast gives null both for no offer and for a cell of another type; type and size are
        // then left untouched.
        const auto* cell = m ? dynamic_cast<const DailyReward_Joker*>(m->_currentDailyReward.get()) : nullptr;
        if (!cell) return false;
        type = cell->_rewardType;
        size = cell->_rewardAmount;
        return true;
    };
}

void JR_DailyRewardManager::OnDestroy() {
    if (Instance.get() == this) Instance = {};
}

bool JR_DailyRewardManager::IsRewardDue(const std::string& stored, const DateTime& now) {
    DateTime last;
    if (!WallClock::Parse(stored, last)) return true;
    // Calendar days are compared, not elapsed hours: a claim at 23:59 makes the next one due at
    // 00:01. A clock set back to an earlier day gives no reward.
    return last.DayNumber() < now.DayNumber();
}

int64_t JR_DailyRewardManager::SecondsToMidnight(const DateTime& now) {
    // At 23:59:30 this gives 30; at exactly midnight it gives 86400, not 0.
    return 24 * 3600 - (int64_t{now.hour} * 3600 + now.minute * 60 + now.second);
}

std::string JR_DailyRewardManager::CountdownText(const DateTime& now) {
    // At 18:52:51 there are 18429 seconds left, which reads "5:7:9".
    const int64_t left = SecondsToMidnight(now);
    return std::to_string(left / 3600) + ":" + std::to_string(left / 60 % 60) + ":" +
           std::to_string(left % 60);
}

void JR_DailyRewardManager::Start() {
    _timePlayerConnected = WallClock::Now();
    const int cells = static_cast<int>(_dailyRewards.size());
    const int index = PlayerPrefs::GetInt(CURRENT_DAILY_REWARD_INDEX, 0);
    bool offer = false;
    if (PlayerPrefs::HasKey(LAST_TIME_REWARD_WAS_GIVEN)) {
        const std::string stored =
            _debugMode ? std::string() : PlayerPrefs::GetString(LAST_TIME_REWARD_WAS_GIVEN);
        if (IsRewardDue(stored, _timePlayerConnected)) {
            // With 7 cells the valid positions are 0 to 6; claiming the last one stores 7, and
            // from then on nothing is offered.
            offer = index >= 0 && index <= cells - 1;
            if (!offer) Log::Error(kAborting);
        }
    } else {
        Log::Error(kFirstTime);
        offer = index >= 0 && index < cells - 1;
        if (!offer) Log::Error(kAborting);
    }
    if (offer) {
        _currentDailyIndexReward = index;
        _currentDailyReward = _dailyRewards[static_cast<size_t>(index)];
        if (JR_DailyReward* cell = _currentDailyReward.get()) {
            cell->Select();
            Log::Error(kRewardLoaded + cell->name());
        }
    } else {
        DisableDailyRewardPannel();
    }
    // The tutorial only hides the panel. The offer stays set, so HasRewardToClaim still answers
    // true.
    if (const LevelManager_TRIV_V2* lvl = LevelManager_TRIV_V2::Instance.get(); lvl && lvl->tutorial)
        DisableDailyRewardPannel();
}

bool JR_DailyRewardManager::CanHaveDailyReward() const {
    return PlayerPrefs::GetInt(CURRENT_DAILY_REWARD_INDEX, 0) <= static_cast<int>(_dailyRewards.size()) - 1;
}

JR_DailyReward* JR_DailyRewardManager::GetNextReward() const {
    // Reads the stored position, not the offer: before a claim this is the cell still to be
    // claimed, after it the following one, and null at the end of the row.
    const int index = PlayerPrefs::GetInt(CURRENT_DAILY_REWARD_INDEX, 0);
    if (index < 0 || index >= static_cast<int>(_dailyRewards.size())) return nullptr;
    return _dailyRewards[static_cast<size_t>(index)].get();
}

void JR_DailyRewardManager::ClaimReward() {
    JR_DailyReward* cell = _currentDailyReward.get();
    // One claim per offer: a second tap, or a claim with nothing offered, pays nothing.
    if (!cell) return;
    // Cleared before paying, so that a claim made again from inside the payment finds no offer.
    _currentDailyReward = {};
    // The payment, the claim time and the row's position reach storage in one write.
    cell->GetReward(false);
    VibrationManager::VibrateSuccess();
    PlayerPrefs::SetString(LAST_TIME_REWARD_WAS_GIVEN, WallClock::Now().ToString());
    PlayerPrefs::SetInt(CURRENT_DAILY_REWARD_INDEX, _currentDailyIndexReward + 1);
    PlayerPrefs::Save();
    // Called after the position has moved, so a listener that asks GetNextReward gets the
    // following cell.
    if (OnClaimed) OnClaimed();
}

void JR_DailyRewardManager::DisableDailyRewardPannel() {
    if (GameObject* p = panel.get())
        p->SetActive(false);
    else
        gameObject()->SetActive(false);
}

void JR_DailyRewardManager::SetLastConnectionTime() {
    // Stores a time 24 hours back, normally the previous calendar day, so the next Start finds a
    // reward due. The row position is not changed.
    PlayerPrefs::SetString(LAST_TIME_REWARD_WAS_GIVEN,
                           WallClock::FromEpoch(WallClock::NowEpochSeconds() - 86400).ToString());
    PlayerPrefs::Save();
}
