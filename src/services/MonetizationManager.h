#pragma once
// The one component that talks to the ad network: it starts it, keeps one interstitial and one
// rewarded ad loaded, shows the banner, paces interstitials with a cool-down, runs the rewarded flow
// for the rewarded buttons, passes the player's consent on and reports every ad to analytics.
// One per process: it survives scene loads, and the copies later loads bring destroy themselves.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "services/AdState.h"

class RewardedButton;
struct AdNotification;

class MonetizationManager : public Component {
public:
    static inline Ref<MonetizationManager> Instance;
    // Every rewarded button that registered itself, in order, without duplicates.
    static inline std::vector<Ref<RewardedButton>> rewardedButtons;
    // Copies of the manager made (and destroyed) by later loads of the game scene.
    static inline int restartCount = 0;
    static int CurrentSession() { return restartCount; }

    static inline const std::string kInterstitialTotalCount = "MM_interstitialTotalCount";
    static inline const std::string kRewardedTotalCount = "MM_rewardedTotalCount";
    static inline const std::string kRewardedWatchedTotalCount = "MM_rewardedWatchedTotalCount";
    static inline const std::string kSessionCount = "SessionCount";
    static inline const std::string kRemoteFrequencyKey = "interstitial_frequency";

    static inline const std::string kTryToShow = "Try to show an ad";
    static inline const std::string kNoInterstitial = "No Interstitial to display";
    static inline const std::string kNoRewarded = "No rewarded loaded to display";
    static inline const std::string kAboutToCollect = "888888 ABOUT TO COLLECT";
    static inline const std::string kEditorValidate = "Auto validate Rewarded video in editor";
    static inline const std::string kEmptyUnitId = "Ad unit id is empty: nothing to load for ";
    static inline const std::string kTestModeIntegration =
        "TEST MODE: the integration with the ad mediation SDK cannot be validated";
    static inline const std::string kTestModeAds = "Ad Test Mode enabled";
    static inline const std::string kRewardedClosedEvent = "Rewarded:Closed:";

    static constexpr float kButtonRefreshSeconds = 0.5f;
    static constexpr float kInterstitialRetrySeconds = 1;
    static constexpr float kRewardedRetrySeconds = 3;
    static constexpr float kBannerRetrySeconds = 2;
    static constexpr float kBannerBottomOffset = 100;

    // Configuration (level data).
    bool ActivateAds = true;
    bool ActivateBanner = false;
    bool TEST_MODE = false;
    float AdShowingFrequency = 30;
    bool ResetTimerWithRewarded = true;
    Color BannerBackgroundColor{0, 0, 0, 0};

    // Real seconds from which the interstitial cool-down counts (kept across scene loads and time scale).
    float lastTimeAnAdShowed = 0;
    int interstitialTotalCount = 0;
    int rewardedTotalCount = 0;
    int rewardedWatchedTotalCount = 0;
    std::string lastRewardTypeShowing;
    Ref<RewardedButton> lastRewardedButtonClicked;
    bool hasCompletedLastRewarded = false;
    bool m_IsRewardedAvailable = false;
    // Work brought to the main thread's next frame (the reward decision and the music resume).
    std::vector<std::function<void()>> callbacksToRun;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowInterstitial();
    void ShowRewarded(const std::string& placement, RewardedButton* button);
    bool isRewardedAdAvailable();
    bool isInterstitialAdAvailable() const;
    AdState InterstitialAdState() const { return m_InterstitialAdState; }
    AdState RewardedAdState() const { return m_RewardedAdState; }
    std::string InterstitialAdUnitID() const;
    std::string RewardedAdUnitID() const;
    std::string BannerAdUnitID() const;
    void ResetTime();
    void ShowBanner();
    void HideBanner();
    void LoadBannerAd();
    void UpdateAllRewardedButtonStates();
    void ShowAllRewardedButtons();
    void HideAllRewardedButtons();
    void Editor_ValidateRewarded();

    // The interstitial cool-down's clock: real seconds, untouched by the time scale.
    static float Now();
    bool sdkInitialized() const { return sdkInitialized_; }
    bool bannerShown() const { return bannerShown_; }
    bool bannerLoading() const { return bannerRequested_; }
    // A shown rewarded ad is not settled yet.
    bool rewardedInProgress() const { return awaitingSettle_ || settlePending_; }

private:
    void InitializeAds();
    void OnSdkInitialized(bool consentRulesApply);
    void OnConsentReady(bool consent);
    void SetRemoteSettings();
    void LoadInterstitial();
    void LoadRewarded();
    void SubscribeInterstitial();
    void SubscribeRewarded();
    void TryReward();
    void ValidateRewarded();
    void CloseRewardedBeforeValidation();
    void QueueSettle();
    static void SetLockScreen(bool locked);
    static void PauseAmbient(bool paused);

    AdState m_InterstitialAdState = AdState::NOT_READY;
    AdState m_RewardedAdState = AdState::NOT_READY;
    bool registered_ = false;
    bool sdkInitialized_ = false;
    bool bannerSubscribed_ = false;
    bool bannerRequested_ = false;
    bool bannerShown_ = false;
    bool awaitingSettle_ = false;  // a shown rewarded ad has neither its reward nor its close yet
    bool settlePending_ = false;   // its reward or close step is queued for the next frame
    int remoteListener_ = 0;
    int consentListener_ = 0;
};
