#pragma once
// The ad-mediation SDK as the advertising manager sees it: an SDK key, initialisation that reports
// whether consent rules apply, the user's consent, interstitial, rewarded and banner units, and
// their notifications. Notifications always arrive on the main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MainThread.h"
#include "platform/core/Math.h"

enum class AdFormat { Interstitial, Rewarded, Banner };
enum class AdNotificationKind {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    Hidden,
    Rewarded,
    RevenuePaid
};
enum class BannerPosition { BottomCenter, TopCenter };

const char* ToString(AdFormat format);
const char* ToString(AdNotificationKind kind);

struct AdInfo {
    std::string unitId;
    std::string networkName;
    std::string placement;
    double revenue = 0;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

struct AdNotification {
    AdNotificationKind kind = AdNotificationKind::Loaded;
    AdFormat format = AdFormat::Interstitial;
    AdInfo info;
    AdError error;    // load and display failures
    AdReward reward;  // rewarded
};

struct AdSdkConfiguration {
    bool consentRulesApply = false;  // the consent dialog applies to this user
};

using AdCallback = std::function<void(const AdNotification&)>;

// One slot per notification; empty slots are not called.
struct AdCallbacks {
    AdCallback loaded, loadFailed, displayed, displayFailed, clicked, hidden, rewarded, revenuePaid;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    // onInitialized runs once, on the main thread, at a later step.
    virtual void Initialize(std::function<void(const AdSdkConfiguration&)> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetUserConsent(bool consent) = 0;

    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
    virtual void ShowInterstitial(const std::string& unitId, const std::string& placement = {}) = 0;

    virtual void LoadRewarded(const std::string& unitId) = 0;
    virtual bool IsRewardedReady(const std::string& unitId) const = 0;
    virtual void ShowRewarded(const std::string& unitId, const std::string& placement = {}) = 0;

    // Creates the banner at a screen edge and loads it; it shows once ShowBanner is called.
    virtual void LoadBanner(const std::string& unitId,
                            BannerPosition position = BannerPosition::BottomCenter) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, const Color& color) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

    // Subscribing: Callbacks(AdFormat::Rewarded).rewarded = ...
    AdCallbacks& Callbacks(AdFormat format) { return callbacks_[static_cast<int>(format)]; }

protected:
    // Calls the slot the notification belongs to (on the main thread).
    void Notify(const AdNotification& notification);

private:
    AdCallbacks callbacks_[3];
};

// What one unit does differently from the network's common settings; unset values take those.
struct HouseAdUnitSettings {
    std::optional<float> fillRate, loadSeconds, loadFailRate, displayFailRate;
};

struct HouseAdSettings {
    float fillRate = 1;         // share of loads that get an ad (drawn from the global random generator)
    float displayFailRate = 0;  // share of shows that fail to display
    float loadSeconds = 0.5f;   // engine time (unscaled) from a load to its answer
    float loadFailRate = 0;     // share of loads that fail with an error (the same draw as the fill)
    HouseAdUnitSettings interstitial, rewarded, banner;
    float interstitialSeconds = 3;
    float rewardedSeconds = 5;
    bool consentRulesApply = false;
    std::string networkName = "house";
    std::string rewardLabel = "reward";
    int rewardAmount = 1;
    double revenuePerAd = 0;
};

// Local ads that work offline: the game's own house ads, answered after simulated engine time.
// Every load draws one value from the global random generator for its fill, every show one for its
// display failure, so a seeded game gets the same ads. A shown ad runs for its duration of unscaled
// engine time: rewarded ads then grant their reward, and every ad closes.
class HouseAdNetwork : public AdNetwork {
public:
    explicit HouseAdNetwork(HouseAdSettings settings = {});
    ~HouseAdNetwork() override;

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void Initialize(std::function<void(const AdSdkConfiguration&)> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    void SetUserConsent(bool consent) override { consent_ = consent; }

    void LoadInterstitial(const std::string& unitId) override { Load(AdFormat::Interstitial, unitId); }
    bool IsInterstitialReady(const std::string& unitId) const override;
    void ShowInterstitial(const std::string& unitId, const std::string& placement = {}) override;
    void LoadRewarded(const std::string& unitId) override { Load(AdFormat::Rewarded, unitId); }
    bool IsRewardedReady(const std::string& unitId) const override;
    void ShowRewarded(const std::string& unitId, const std::string& placement = {}) override;

    void LoadBanner(const std::string& unitId,
                    BannerPosition position = BannerPosition::BottomCenter) override;
    void SetBannerBackgroundColor(const std::string& unitId, const Color& color) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;

    // Failure injection: the next loads or shows fail, whatever the rates say.
    void FailNextLoads(int count) { failLoads_ = count; }
    void FailNextShows(int count) { failShows_ = count; }
    // The player acts on the ad on screen: a click, or closing it before its end (no reward).
    void ClickShowingAd();
    void CloseShowingAd();

    bool IsShowing() const { return showing_.has_value(); }
    // The ad on screen, for the screen that draws it.
    struct ShowingAd {
        uint64_t id = 0;  // one per show
        AdFormat format = AdFormat::Interstitial;
        std::string unitId, placement;
        float secondsLeft = 0;  // until it ends by itself (a rewarded one then pays)
    };
    std::optional<ShowingAd> showingAd() const;
    bool IsBannerVisible(const std::string& unitId) const;
    const std::string& sdkKey() const { return sdkKey_; }
    std::optional<bool> userConsent() const { return consent_; }
    HouseAdSettings& settings() { return settings_; }

    static inline const char* kNotInitialized = "ad SDK not initialised";
    static inline const char* kNoFill = "no fill";
    static inline const char* kLoadFailure = "load failure";
    static inline const char* kInjectedLoadFailure = "injected load failure";
    static inline const char* kNotReady = "ad not ready";
    static inline const char* kAlreadyShowing = "another ad is showing";
    static inline const char* kInjectedDisplayFailure = "injected display failure";

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Idle;
        bool bannerWanted = false;  // ShowBanner was called
        bool bannerVisible = false;
        Color background;
    };
    struct Pending {
        float due = 0;
        uint64_t showId = 0;  // 0: not part of a show
        std::function<void()> run;
    };
    struct Showing {
        uint64_t id = 0;
        std::string unitId;
        AdFormat format = AdFormat::Interstitial;
        std::string placement;
        float endsAt = 0;  // unscaled engine time
    };

    void Load(AdFormat format, const std::string& unitId);
    void Show(AdFormat format, const std::string& unitId, const std::string& placement);
    void Later(float delay, std::function<void()> run, uint64_t showId = 0);
    void Emit(AdNotificationKind kind, AdFormat format, const std::string& unitId,
              const std::string& placement = {}, AdError error = {});
    void EndShow(bool rewarded);
    bool Tick();
    bool Roll(float rate);
    const HouseAdUnitSettings& UnitSettings(AdFormat format) const;

    HouseAdSettings settings_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::optional<bool> consent_;
    std::map<std::string, Unit> units_;
    std::vector<Pending> pending_;
    std::optional<Showing> showing_;
    uint64_t lastShowId_ = 0;
    int failLoads_ = 0;
    int failShows_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::unique_ptr<FramePump> pump_;
};

// Test fake: records every call; tests set readiness and drive notifications by hand.
class RecordingAdNetwork : public AdNetwork {
public:
    void SetSdkKey(const std::string& key) override;
    void Initialize(std::function<void(const AdSdkConfiguration&)> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    void SetUserConsent(bool consent) override;

    void LoadInterstitial(const std::string& unitId) override { Record("LoadInterstitial", unitId); }
    bool IsInterstitialReady(const std::string& unitId) const override;
    void ShowInterstitial(const std::string& unitId, const std::string& placement = {}) override;
    void LoadRewarded(const std::string& unitId) override { Record("LoadRewarded", unitId); }
    bool IsRewardedReady(const std::string& unitId) const override;
    void ShowRewarded(const std::string& unitId, const std::string& placement = {}) override;
    void LoadBanner(const std::string& unitId,
                    BannerPosition position = BannerPosition::BottomCenter) override;
    void SetBannerBackgroundColor(const std::string& unitId, const Color& color) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;

    // The SDK answers the pending Initialize (synchronously, as a main-thread notification).
    void CompleteInitialize(bool consentRulesApply);
    // Readiness as the SDK would report it; a shown ad is no longer ready.
    void SetReady(AdFormat format, const std::string& unitId, bool ready);
    // Delivers a notification now, as the SDK would.
    void Emit(const AdNotification& notification) { Notify(notification); }
    void Emit(AdNotificationKind kind, AdFormat format, const std::string& unitId);
    void EmitReward(const std::string& unitId, const std::string& label, int amount);

    // Calls as "Name unitId" ("LoadRewarded rewarded-unit", "SetUserConsent true").
    const std::vector<std::string>& calls() const { return calls_; }
    int CountCalls(const std::string& call) const;
    const std::string& sdkKey() const { return sdkKey_; }
    std::optional<bool> userConsent() const { return consent_; }
    bool bannerVisible() const { return bannerVisible_; }
    std::optional<Color> bannerColor() const { return bannerColor_; }
    bool initializeRequested() const { return static_cast<bool>(onInitialized_); }
    void ClearCalls() { calls_.clear(); }

private:
    void Record(const std::string& name, const std::string& argument = {});

    std::vector<std::string> calls_;
    std::string sdkKey_;
    std::optional<bool> consent_;
    std::map<std::pair<int, std::string>, bool> ready_;
    std::function<void(const AdSdkConfiguration&)> onInitialized_;
    bool initialized_ = false;
    bool bannerVisible_ = false;
    std::optional<Color> bannerColor_;
};
