#pragma once
// The daily challenge: one challenge drawn at random; once completed its gift (a loot box) can be
// claimed, then the next draw waits the configured time (three hours by default).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"

class Challenge;

class DailyChallengeManager : public Component {
public:
    static inline Ref<DailyChallengeManager> Instance;
    static inline const std::string Key_ClaimedReward = "DC_ClaimedReward";
    static inline const std::string Key_NextChallengeTime = "DC_NextChallengeTime";
    static inline const std::string Key_CurrentChallengeIndex = "DC_CurrentChallengeIndex";
    static inline const std::string Key_CurrentChallengeProgress = "DC_CurrentChallengeProgress";
    static inline const std::string kDuplicateId = "!! Two daily challenges or more share the same unique id : ";
    static inline const std::string kNoChallengeManager =
        "!! Daily Challenge won't work if there is no Challenge Manager in the scene.";

    std::vector<Ref<Challenge>> AvailableChallenges;
    Ref<Challenge> CurrentChallenge;
    int HoursBetweenChallenges = 3;
    int MinutesBetweenChallenges = 0;
    int SecondsBetweenChallenges = 0;
    DateTime nextChallengeTime;

    void Awake() override;
    void Start() override;

    void Initialize();
    void StartNewChallenge();
    void ResetChallenge() { StartNewChallenge(); }
    // Claims the gift of a completed challenge; false (nothing done) otherwise.
    bool TryClaimGift();
    void ScheduleNextChallenge();
    // Seconds until the next draw; drawing at once (and giving 0) when that time has come.
    int64_t RemainingTimeUntilNextChallenge();
    // "hh:mm:ss" of a number of seconds.
    static std::string RemainingText(int64_t seconds);
    void DispatchEvent(const std::string& eventName);
    void SaveProgress();
    void SaveDailyChallengeState() {}
};
