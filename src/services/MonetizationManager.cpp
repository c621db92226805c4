/*
 * Drives ads through network callbacks, delayed retries and a queue that Update empties. Once the
 * SDK reports ready, callbacks are subscribed and the first ads load; each later close or failure
 * starts or schedules the next load. A rewarded show moves through two flags: awaitingSettle_ from
 * the show until its reward, close or display failure, then settlePending_ until the queued
 * TryReward pays the remembered button or tells it that the ad closed. Interstitials share one
 * timestamp, lastTimeAnAdShowed, which closed rewarded ads also move forward.
 */
#include "services/MonetizationManager.h"

#include <algorithm>

#include "framework/PopupManager.h"
#include "framework/SessionManager.h"
#include "framework/SoundManager.h"
#include "framework/UIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "questions/GDPRManager.h"
#include "services/AdTrace.h"
#include "services/HouseAdScreen.h"
#include "services/RewardedButton.h"
#include "services/SDKEventManager.h"

float MonetizationManager::Now() {
    return Time::unscaledTime;
}

std::string MonetizationManager::InterstitialAdUnitID() const {
    return Services::Settings().interstitialAdUnitId;
}
std::string MonetizationManager::RewardedAdUnitID() const {
    return Services::Settings().rewardedAdUnitId;
}
std::string MonetizationManager::BannerAdUnitID() const {
    return Services::Settings().bannerAdUnitId;
}

void MonetizationManager::Awake() {
    // A second copy leaves before registered_ is set, so its Start and OnDestroy do nothing and
    // cannot tear down the listeners and callbacks of the surviving manager.
    if (Instance && Instance.get() != this) {
        ++restartCount;
        Destroy(gameObject());
        return;
    }
    Instance = this;
    registered_ = true;
    Services::Analytics().Initialize();
    DontDestroyOnLoad(gameObject());
    interstitialTotalCount = PlayerPrefs::GetInt(kInterstitialTotalCount, 0);
    rewardedTotalCount = PlayerPrefs::GetInt(kRewardedTotalCount, 0);
    rewardedWatchedTotalCount = PlayerPrefs::GetInt(kRewardedWatchedTotalCount, 0);
    // One launch is one count: the session manager, when the scene has one, has counted it already.
    if (!SessionManager::Instance)
        PlayerPrefs::SetInt(kSessionCount, PlayerPrefs::GetInt(kSessionCount, 0) + 1);
    const Ref<MonetizationManager> self = this;
    remoteListener_ = Services::RemoteSettings().AddUpdatedListener([self] {
        if (self) self->SetRemoteSettings();
    });
    consentListener_ = GDPRManager::OnConsentStateReady.Add(this, [self](bool consent) {
        if (self) self->OnConsentReady(consent);
    });
    // The check looks Instance up at each call instead of capturing this object, and answers false
    // when there is no manager.
    PopupManager::RewardedAdCheck = [] {
        MonetizationManager* mm = Instance.get();
        return mm && mm->isRewardedAdAvailable();
    };
    // Values the remote settings already hold count from the start.
    SetRemoteSettings();
}

void MonetizationManager::Start() {
    if (!registered_) return;
    // The cool-down starts counting here, so no interstitial shows right after launch: with a
    // Start at 2 s and a frequency of 30, the earliest is at 32 s.
    lastTimeAnAdShowed = Now();
    if (TEST_MODE) {
        Log::Error(kTestModeIntegration);
        if (ActivateAds) Log::Error(kTestModeAds);
    }
    InitializeAds();
    HouseAdScreen::Ensure();
    const Ref<MonetizationManager> self = this;
    InvokeRepeating("UpdateAllRewardedButtonStates", kButtonRefreshSeconds, kButtonRefreshSeconds, [self] {
        if (self) self->UpdateAllRewardedButtonStates();
    });
    restartCount = 0;
    // Iterates over a copy, so a button that changes the registered list from inside Initialize
    // cannot invalidate the loop.
    const std::vector<Ref<RewardedButton>> buttons = rewardedButtons;
    for (const Ref<RewardedButton>& b : buttons)
        if (RewardedButton* button = b.get()) button->Initialize();
}

void MonetizationManager::Update() {
    // Actions queued while this list runs wait for the next frame.
    std::vector<std::function<void()>> run;
    // Swapping empties the member before anything runs, so an action may push to callbacksToRun
    // without disturbing this loop.
    run.swap(callbacksToRun);
    for (std::function<void()>& fn : run)
        if (fn) fn();
}

void MonetizationManager::OnDestroy() {
    // Only the registered manager undoes its global hooks: the popup check, both listeners and the
    // network callbacks of all three formats, which are replaced by empty sets.
    if (!registered_) return;
    PopupManager::RewardedAdCheck = nullptr;
    Services::RemoteSettings().RemoveUpdatedListener(remoteListener_);
    GDPRManager::OnConsentStateReady.Remove(consentListener_);
    AdNetwork& ads = Services::Ads();
    for (const AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner})
        ads.Callbacks(f) = AdCallbacks{};
}

void MonetizationManager::InitializeAds() {
    AdNetwork& ads = Services::Ads();
    ads.SetSdkKey(Services::Settings().adSdkKey);
    const Ref<MonetizationManager> self = this;
    ads.Initialize([self](const AdSdkConfiguration& config) {
        if (self) self->OnSdkInitialized(config.consentRulesApply);
    });
    m_InterstitialAdState = AdState::NOT_READY;
    m_RewardedAdState = AdState::NOT_READY;
}

// Callbacks are set before each first load, so even an immediate answer from the network finds its
// handler. The full-screen formats load at once, while the banner may have to wait for the consent
// answer.
void MonetizationManager::OnSdkInitialized(bool consentRulesApply) {
    sdkInitialized_ = true;
    SubscribeInterstitial();
    LoadInterstitial();
    SubscribeRewarded();
    LoadRewarded();
    if (GDPRManager* consent = GDPRManager::Instance.get(); consent && consentRulesApply) {
        if (!consent->ConsentAsked()) {
            consent->AskConsent();
            return;  // the banner waits for the consent-ready event
        }
        // The player has answered before, so the stored choice is passed on before the banner
        // loads. When the consent rules do not apply, or the scene has no consent manager, no
        // choice is passed and the banner loads directly.
        Services::Ads().SetUserConsent(consent->HasConsent());
    }
    if (ActivateBanner) LoadBannerAd();
}

// Reached through the consent-ready event. The banner loads after either answer; only the value
// handed to the network differs.
void MonetizationManager::OnConsentReady(bool consent) {
    Services::Ads().SetUserConsent(consent);
    if (ActivateBanner) LoadBannerAd();
}

void MonetizationManager::SetRemoteSettings() {
    const RemoteSettingsService& remote = Services::RemoteSettings();
    // Without the key the configured frequency stays. Awake calls this once for values already
    // held, and the listener calls it again on each update.
    if (remote.HasKey(kRemoteFrequencyKey)) AdShowingFrequency = remote.GetFloat(kRemoteFrequencyKey);
}

// ---------------------------------------------------------------------------------------------------
// Loading and retries.

void MonetizationManager::LoadInterstitial() {
    const std::string unit = InterstitialAdUnitID();
    if (unit.empty()) {
        Log::Error(kEmptyUnitId + "interstitial");
        return;
    }
    AdTrace::Record(AdFormat::Interstitial, "load", {});
    Services::Ads().LoadInterstitial(unit);
}

void MonetizationManager::LoadRewarded() {
    const std::string unit = RewardedAdUnitID();
    if (unit.empty()) {
        Log::Error(kEmptyUnitId + "rewarded");
        return;
    }
    AdTrace::Record(AdFormat::Rewarded, "load", {});
    Services::Ads().LoadRewarded(unit);
}

void MonetizationManager::SubscribeInterstitial() {
    const Ref<MonetizationManager> self = this;
    AdCallbacks& c = Services::Ads().Callbacks(AdFormat::Interstitial);
    c.loaded = [](const AdNotification& n) {
        AdTrace::Record(AdFormat::Interstitial, "loaded", n.info.placement);
    };
    c.loadFailed = [self](const AdNotification& n) {
        AdTrace::Record(AdFormat::Interstitial, "failed", n.info.placement);
        if (!self) return;
        // Cancelling first leaves a single retry pending, however many failures arrive within the
        // delay.
        self->CancelInvoke("LoadInterstitial");
        self->Invoke("LoadInterstitial", kInterstitialRetrySeconds, [self] {
            if (self) self->LoadInterstitial();
        });
    };
    c.displayFailed = [self](const AdNotification& n) {
        AdTrace::Record(AdFormat::Interstitial, "failed", n.info.placement);
        if (!self) return;
        // ShowInterstitial pauses the music once it has asked for the ad, so a failed display has
        // to resume it here.
        PauseAmbient(false);
        self->LoadInterstitial();
    };
    c.displayed = [](const AdNotification& n) {
        AdTrace::Record(AdFormat::Interstitial, "shown", n.info.placement);
    };
    c.hidden = [self](const AdNotification& n) {
        AdTrace::Record(AdFormat::Interstitial, "closed", n.info.placement);
        if (!self) return;
        SetLockScreen(false);
        self->LoadInterstitial();
        // The cool-down restarts at the close, so time spent watching does not count towards it:
        // an ad opened at 40 s and closed at 60 s with a frequency of 30 holds the next one back
        // until 90 s.
        self->lastTimeAnAdShowed = Now();
        PauseAmbient(false);
    };
}

void MonetizationManager::SubscribeRewarded() {
    const Ref<MonetizationManager> self = this;
    AdCallbacks& c = Services::Ads().Callbacks(AdFormat::Rewarded);
    c.loaded = [](const AdNotification& n) {
        AdTrace::Record(AdFormat::Rewarded, "loaded", n.info.placement);
    };
    c.clicked = [](const AdNotification&) {};
    c.loadFailed = [self](const AdNotification& n) {
        AdTrace::Record(AdFormat::Rewarded, "failed", n.info.placement);
        if (!self) return;
        // A retry already pending is kept: each failure schedules its own.
        self->Invoke("LoadRewarded", kRewardedRetrySeconds, [self] {
            if (self) self->LoadRewarded();
        });
    };
    c.displayFailed = [self](const AdNotification& n) {
        AdTrace::Record(AdFormat::Rewarded, "failed", n.info.placement);
        if (!self) return;
        self->LoadRewarded();
        // An ad that never reached the screen is settled as closed, so the button that asked (and the
        // run waiting on it) goes on, and the music comes back.
        if (self->awaitingSettle_) {
            self->awaitingSettle_ = false;
            // Drops the remembered availability, so the next query asks the network again.
            self->m_IsRewardedAvailable = false;
            SetLockScreen(false);
            self->QueueSettle();
        }
    };
    c.displayed = [](const AdNotification& n) {
        AdTrace::Record(AdFormat::Rewarded, "shown", n.info.placement);
        SetLockScreen(true);
    };
    // The reward may come before or after the close. If it comes first, it queues the settlement
    // itself and the later close finds awaitingSettle_ cleared. If the close comes first,
    // settlePending_ is still set until the next Update, so a reward arriving in that gap marks
    // the ad completed and the settlement already queued pays it.
    c.rewarded = [self](const AdNotification& n) {
        AdTrace::Record(AdFormat::Rewarded, "rewarded", n.info.placement);
        if (!self) return;
        // One reward per shown ad; a late or repeated notification pays nothing more.
        if (!self->awaitingSettle_ && !self->settlePending_) return;
        if (self->hasCompletedLastRewarded) return;
        self->m_RewardedAdState = AdState::NOT_READY;
        self->hasCompletedLastRewarded = true;
        if (self->awaitingSettle_) {
            self->awaitingSettle_ = false;
            self->QueueSettle();
        }
        SetLockScreen(false);
    };
    c.hidden = [self](const AdNotification& n) {
        AdTrace::Record(AdFormat::Rewarded, "closed", n.info.placement);
        if (!self) return;
        SetLockScreen(false);
        self->LoadRewarded();
        self->lastTimeAnAdShowed = Now();
        self->m_IsRewardedAvailable = false;
        // False when the reward has already queued the settlement. Still true means that no reward
        // has arrived, so the queued step will treat the ad as closed early unless one comes
        // before it runs.
        if (self->awaitingSettle_) {
            self->awaitingSettle_ = false;
            self->QueueSettle();
        }
    };
}

// Callers clear awaitingSettle_ and queue once per shown ad. Deferring to Update keeps the payment
// out of the network's callback and puts the music resume after the pause at the end of
// ShowRewarded, even if the network reports a failure inside the show call.
void MonetizationManager::QueueSettle() {
    settlePending_ = true;
    const Ref<MonetizationManager> self = this;
    callbacksToRun.push_back([self] {
        if (self) self->TryReward();
    });
    callbacksToRun.push_back([] { PauseAmbient(false); });
}

// ---------------------------------------------------------------------------------------------------
// Interstitial.

bool MonetizationManager::isInterstitialAdAvailable() const {
    return Services::Ads().IsInterstitialReady(InterstitialAdUnitID());
}

void MonetizationManager::ShowInterstitial() {
    if (!ActivateAds) return;
    // With a last time of 100 and a frequency of 30, a request at 125 is dropped and one at 130
    // goes on.
    if (Now() - lastTimeAnAdShowed < AdShowingFrequency) return;
    Log::Error(kTryToShow);
    // Set before the readiness check, so a request that finds no ad loaded also starts a full
    // cool-down.
    lastTimeAnAdShowed = Now();
    if (!isInterstitialAdAvailable()) {
        Log::Error(kNoInterstitial);
        return;
    }
    lastTimeAnAdShowed = Now();
    ++interstitialTotalCount;
    PlayerPrefs::SetInt(kInterstitialTotalCount, interstitialTotalCount);
    SDKEventManager::InterstitialShowed(interstitialTotalCount, InterstitialAdUnitID());
    AdTrace::Record(AdFormat::Interstitial, "show", {});
    Services::Ads().ShowInterstitial(InterstitialAdUnitID());
    PauseAmbient(true);
}

void MonetizationManager::ResetTime() {
    lastTimeAnAdShowed = Now();
}

// ---------------------------------------------------------------------------------------------------
// Rewarded.

bool MonetizationManager::isRewardedAdAvailable() {
    // A positive answer is kept until a rewarded ad closes or fails to display; a negative one is
    // asked again on each call.
    if (m_IsRewardedAvailable) return true;
    m_IsRewardedAvailable = Services::Ads().IsRewardedReady(RewardedAdUnitID());
    return m_IsRewardedAvailable;
}

void MonetizationManager::ShowRewarded(const std::string& placement, RewardedButton* button) {
    // An ad already on screen and not settled keeps its button: a second tap shows nothing.
    if (awaitingSettle_ || settlePending_) {
        Log::Warning(kNoRewarded);
        HideAllRewardedButtons();
        return;
    }
    lastRewardTypeShowing = placement;
    lastRewardedButtonClicked = button;
    // Asks the network directly, because the remembered availability may be out of date by the
    // time of the tap.
    if (Services::Ads().IsRewardedReady(RewardedAdUnitID())) {
        ++rewardedTotalCount;
        PlayerPrefs::SetInt(kRewardedTotalCount, rewardedTotalCount);
        m_RewardedAdState = AdState::NOT_READY;
        SDKEventManager::RewardedShowed(placement, rewardedTotalCount, RewardedAdUnitID());
        // Both flags must be in place before the show call: a notification raised inside it would
        // otherwise be ignored as belonging to no shown ad, or be judged by the previous ad's
        // result.
        hasCompletedLastRewarded = false;
        awaitingSettle_ = true;
        AdTrace::Record(AdFormat::Rewarded, "show", placement);
        Services::Ads().ShowRewarded(RewardedAdUnitID(), placement);
        HideAllRewardedButtons();
        PauseAmbient(true);
        return;
    }
    Log::Warning(kNoRewarded);
    HideAllRewardedButtons();
}

// Runs from Update, one step after the reward, close or display failure. The completed flag alone
// picks the branch, and it is cleared afterwards so that the next ad starts unpaid.
void MonetizationManager::TryReward() {
    settlePending_ = false;
    if (hasCompletedLastRewarded)
        ValidateRewarded();
    else
        CloseRewardedBeforeValidation();
    hasCompletedLastRewarded = false;
}

void MonetizationManager::ValidateRewarded() {
    // The button may be gone by now, for example after a scene change. Nothing is collected then,
    // but the view is still counted and reported.
    if (RewardedButton* button = lastRewardedButtonClicked.get()) {
        Log::Error(kAboutToCollect);
        button->CollectReward();
    }
    ++rewardedWatchedTotalCount;
    PlayerPrefs::SetInt(kRewardedWatchedTotalCount, rewardedWatchedTotalCount);
    SDKEventManager::RewardedWatched(lastRewardTypeShowing, RewardedAdUnitID(), rewardedWatchedTotalCount);
    if (ResetTimerWithRewarded) lastTimeAnAdShowed = Now();
    lastRewardedButtonClicked.Reset();
}

// The early end: the button is told so that whatever waits on it can go on, and the stop is
// reported, but the watched count stays as it is.
void MonetizationManager::CloseRewardedBeforeValidation() {
    SetLockScreen(false);
    if (RewardedButton* button = lastRewardedButtonClicked.get()) button->RewardedClosed();
    SDKEventManager::RewardedStopped(lastRewardTypeShowing);
    lastRewardedButtonClicked.Reset();
}

void MonetizationManager::Editor_ValidateRewarded() {
    Log::Error(kEditorValidate);
    if (settlePending_) return;  // the ad on screen is already being settled
    // Clearing this keeps a later close of the same ad from queueing a second settlement.
    awaitingSettle_ = false;
    hasCompletedLastRewarded = true;
    QueueSettle();
}

// Repeated every half second from Start, so buttons follow the ad's availability without listening
// to load notifications themselves.
void MonetizationManager::UpdateAllRewardedButtonStates() {
    if (isRewardedAdAvailable())
        ShowAllRewardedButtons();
    else
        HideAllRewardedButtons();
}

void MonetizationManager::ShowAllRewardedButtons() {
    const std::vector<Ref<RewardedButton>> buttons = rewardedButtons;
    for (const Ref<RewardedButton>& b : buttons)
        if (RewardedButton* button = b.get()) button->EnableButton();
}

void MonetizationManager::HideAllRewardedButtons() {
    const std::vector<Ref<RewardedButton>> buttons = rewardedButtons;
    for (const Ref<RewardedButton>& b : buttons)
        if (RewardedButton* button = b.get()) button->DisableButton();
}

// ---------------------------------------------------------------------------------------------------
// Banner.

void MonetizationManager::LoadBannerAd() {
    AdNetwork& ads = Services::Ads();
    // Retries and the consent event can call this method again, so the handlers are installed only
    // the first time while the load below is requested at each call.
    if (!bannerSubscribed_) {
        bannerSubscribed_ = true;
        const Ref<MonetizationManager> self = this;
        AdCallbacks& c = ads.Callbacks(AdFormat::Banner);
        c.loaded = [self](const AdNotification& n) {
            AdTrace::Record(AdFormat::Banner, "loaded", n.info.placement);
            // A banner goes on screen as soon as it has loaded; no other step asks for it here.
            if (self) self->ShowBanner();
        };
        c.loadFailed = [self](const AdNotification& n) {
            AdTrace::Record(AdFormat::Banner, "failed", n.info.placement);
            if (!self) return;
            self->CancelInvoke("LoadBannerAd");
            self->Invoke("LoadBannerAd", kBannerRetrySeconds, [self] {
                if (self) self->LoadBannerAd();
            });
        };
    }
    bannerRequested_ = true;
    AdTrace::Record(AdFormat::Banner, "load", {});
    ads.LoadBanner(BannerAdUnitID(), BannerPosition::BottomCenter);
    ads.SetBannerBackgroundColor(BannerAdUnitID(), BannerBackgroundColor);
}

void MonetizationManager::ShowBanner() {
    // Lifts the bottom of the interface to make room for the strip; HideBanner sets the offset
    // back to 0.
    if (UIController* ui = UIController::Instance.get()) ui->SetScreenBottomOffset(kBannerBottomOffset);
    AdTrace::Record(AdFormat::Banner, "shown", {});
    Services::Ads().ShowBanner(BannerAdUnitID());
    bannerShown_ = true;
}

void MonetizationManager::HideBanner() {
    if (UIController* ui = UIController::Instance.get()) ui->SetScreenBottomOffset(0);
    // Hiding is allowed when no banner is up, but the trace records a close only for one that was
    // shown.
    if (bannerShown_) AdTrace::Record(AdFormat::Banner, "closed", {});
    Services::Ads().HideBanner(BannerAdUnitID());
    bannerShown_ = false;
}

// ---------------------------------------------------------------------------------------------------

void MonetizationManager::SetLockScreen(bool locked) {
    if (UIController* ui = UIController::Instance.get()) ui->SetLoadingLockScreenState(locked);
}

void MonetizationManager::PauseAmbient(bool paused) {
    // Does nothing without a sound manager or an ambient source, so callers need not check for
    // either.
    SoundManager* sound = SoundManager::Instance.get();
    AudioSource* ambient = sound ? sound->AmbiantSound.get() : nullptr;
    if (!ambient) return;
    if (paused)
        ambient->Pause();
    else
        ambient->UnPause();
}
