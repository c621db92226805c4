#pragma once
// The daily reward: once a calendar day the next cell of the row is offered; claiming it pays the cell
// and moves the row on. Once the row is used up no reward is offered any more.
#include <functional>
#include <string>
#include <vector>

#include "economy/JR_DailyReward.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
class Text;

class JR_DailyRewardManager : public Component {
public:
    static inline Ref<JR_DailyRewardManager> Instance;
    static inline const std::string LAST_TIME_REWARD_WAS_GIVEN = "LastTimePlayerConnected";
    static inline const std::string CURRENT_DAILY_REWARD_INDEX = "CurrentDailyRewardIndex";
    static inline const std::string kFirstTime = "CONNECTING FOR THE FIRST TIME, HAVE A REWARD";
    static inline const std::string kAborting = "Aborting";
    static inline const std::string kRewardLoaded = "REWARD LOADED ";

    DateTime _timePlayerConnected;
    bool _debugMode = false;
    std::vector<Ref<JR_DailyReward>> _dailyRewards;
    Ref<Text> _nextRewardTimeText;
    Ref<JR_DailyReward> _currentDailyReward;
    int _currentDailyIndexReward = -1;
    // The panel object the manager hides; its own object when unset.
    Ref<GameObject> panel;
    // Called after a claim (the title screen's display of the next reward).
    std::function<void()> OnClaimed;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool CanHaveDailyReward() const;
    JR_DailyReward* GetNextReward() const;
    void ClaimReward();
    void DisableDailyRewardPannel();
    void SetLastConnectionTime();
    // Whether a cell is offered in this launch.
    bool HasRewardToClaim() const { return _currentDailyReward.get() != nullptr; }

    // Whether a claim stored as `stored` makes a reward due `now`: an earlier calendar day, or text
    // that is no date at all.
    static bool IsRewardDue(const std::string& stored, const DateTime& now);
    // Seconds from `now` to the next local midnight.
    static int64_t SecondsToMidnight(const DateTime& now);
    // "h:m:s" without leading zeros (5:7:9).
    static std::string CountdownText(const DateTime& now);
};
