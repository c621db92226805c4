#pragma once
// The ad events of the game, sent to analytics and, at the lifetime milestones, to attribution:
// the tenth interstitial (event A), the first and the fifth rewarded ad watched (events B and C).
#include <string>

class SDKEventManager {
public:
    static inline const std::string kInterstitialDisplayed = "Interstitial:Displayed";
    static inline const std::string kRewardedDisplayed = "Rewarded:Displayed:";
    static inline const std::string kRewardedWatched = "Rewarded:Watched:";
    static inline const std::string kRewardedClosed = "Rewarded:Closed:";
    static constexpr int kInterstitialMilestone = 10;
    static constexpr int kFirstRewardedMilestone = 1;
    static constexpr int kFifthRewardedMilestone = 5;

    static void CustomEvent(const std::string& eventText);
    static void InterstitialShowed(int interstitialTotalCount, const std::string& InterstitialAdUnitID);
    static void RewardedShowed(const std::string& type, int rewardedTotalCount,
                               const std::string& RewardedAdUnitID);
    static void RewardedWatched(const std::string& lastRewardTypeShowing, const std::string& RewardedAdUnitID,
                                int rewardedTotalCount);
    static void RewardedStopped(const std::string& lastRewardTypeShowing);
    // Progression events of the template level counter: its current level in "000" form.
    static void LevelStarted();
    static void LevelFailed();
    static void LevelSucceed();

    // At least three digits, zero-padded: 7 -> "007", 1234 -> "1234".
    static std::string ThreeDigits(int n);

private:
    static void Track(const std::string& token);
};
