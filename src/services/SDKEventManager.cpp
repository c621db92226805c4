/*
 * Turns ad and level moments into service calls: design events for the ad steps, ad events with
 * the network name and unit id for shows and rewards, and progression events for the levels. The
 * class holds no counters of its own. Lifetime counts come from the caller and are compared with
 * the milestones, while the settings and the level index are read at the moment of each call.
 */
#include "services/SDKEventManager.h"

#include <cstdio>

#include "platform/services/Services.h"
#include "run/LevelManager.h"

namespace {
// Without a level manager the index is 0, so the progression event reads "000".
int CurrentLevelIndex() {
    const LevelManager* levels = LevelManager::Instance.get();
    return levels ? levels->CurrentLevelIndex : 0;
}
}  // namespace

std::string SDKEventManager::ThreeDigits(int n) {
    char text[16];
    // The width of three includes a minus sign, so -5 gives "-05". Sixteen bytes hold a 32-bit int
    // with its sign.
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

void SDKEventManager::Track(const std::string& token) {
    // A milestone without a configured token has nowhere to go.
    if (!token.empty()) Services::Attribution().TrackEvent(token);
}

void SDKEventManager::CustomEvent(const std::string& eventText) {
    Services::Analytics().NewDesignEvent(eventText);
}

void SDKEventManager::InterstitialShowed(int interstitialTotalCount,
                                         const std::string& InterstitialAdUnitID) {
    AnalyticsService& analytics = Services::Analytics();
    analytics.NewDesignEvent(kInterstitialDisplayed);
    analytics.NewAdEvent(AdAction::Show, AdType::Interstitial, Services::Settings().adSdkName,
                         InterstitialAdUnitID);
    // An equality test, not a threshold: a count of 10 sends the token, while 9 and 11 do not.
    if (interstitialTotalCount == kInterstitialMilestone)
        Track(Services::Settings().attributionTokenInterstitial10);
}

// The unnamed count plays no part, since the rewarded milestones belong to watching an ad and not
// to showing it.
void SDKEventManager::RewardedShowed(const std::string& type, int, const std::string& RewardedAdUnitID) {
    AnalyticsService& analytics = Services::Analytics();
    // The type completes the event id: "Continue" gives "Rewarded:Displayed:Continue".
    analytics.NewDesignEvent(kRewardedDisplayed + type);
    analytics.NewAdEvent(AdAction::Show, AdType::RewardedVideo, Services::Settings().adSdkName,
                         RewardedAdUnitID);
}

void SDKEventManager::RewardedWatched(const std::string& lastRewardTypeShowing,
                                      const std::string& RewardedAdUnitID, int rewardedTotalCount) {
    AnalyticsService& analytics = Services::Analytics();
    analytics.NewDesignEvent(kRewardedWatched + lastRewardTypeShowing);
    analytics.NewAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, Services::Settings().adSdkName,
                         RewardedAdUnitID);
    if (rewardedTotalCount == kFirstRewardedMilestone)
        Track(Services::Settings().attributionTokenFirstRewarded);
    if (rewardedTotalCount == kFifthRewardedMilestone)
        Track(Services::Settings().attributionTokenFifthRewarded);
}

void SDKEventManager::RewardedStopped(const std::string& lastRewardTypeShowing) {
    Services::Analytics().NewDesignEvent(kRewardedClosed + lastRewardTypeShowing);
}

void SDKEventManager::LevelStarted() {
    Services::Analytics().NewProgressionEvent(ProgressionStatus::Start, ThreeDigits(CurrentLevelIndex()));
}

void SDKEventManager::LevelFailed() {
    Services::Analytics().NewProgressionEvent(ProgressionStatus::Fail, ThreeDigits(CurrentLevelIndex()));
}

void SDKEventManager::LevelSucceed() {
    Services::Analytics().NewProgressionEvent(ProgressionStatus::Complete, ThreeDigits(CurrentLevelIndex()));
}
