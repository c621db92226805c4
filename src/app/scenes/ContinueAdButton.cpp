/*
 * Trades a rewarded ad for a continued run. Watch pauses the offer and shows the ad; the callbacks
 * set in Subscribe finish the exchange, where the reward only sets a flag and the ad's closing or
 * failing decides the run and loads the next ad. watching_ spans one such exchange, and callbacks
 * outside it are ignored.
 */
#include "app/scenes/ContinueAdButton.h"

#include "platform/ui/Button.h"
#include "platform/services/Services.h"
#include "run/GameManager_TRIV_V2.h"

// The unit the run controller asks about when it decides to make the offer.
std::string ContinueAdButton::UnitId() {
    return Services::Settings().rewardedAdUnitId;
}

void ContinueAdButton::Start() {
    const Ref<ContinueAdButton> self = this;
    if (Button* b = GetComponent<Button>())
        b->onClick.AddListener([self] {
            if (self) self->Watch();
        });
    Subscribe();
    PrepareRewardedAd();
}

void ContinueAdButton::PrepareRewardedAd() {
    AdNetwork& ads = Services::Ads();
    if (ads.IsInitialized()) {
        if (!ads.IsRewardedReady(UnitId())) ads.LoadRewarded(UnitId());
        return;
    }
    // Loading waits for the network's own callback, as it has not been initialized yet.
    ads.Initialize([](const AdSdkConfiguration&) { Services::Ads().LoadRewarded(UnitId()); });
}

void ContinueAdButton::Subscribe() {
    const Ref<ContinueAdButton> self = this;
    // Assigning these slots replaces whatever handlers the rewarded format had before.
    AdCallbacks& slots = Services::Ads().Callbacks(AdFormat::Rewarded);
    slots.rewarded = [self](const AdNotification&) {
        if (!self || !self->watching_) return;
        self->rewarded_ = true;
    };
    // The ad closes after its reward; only then does the run go on, on the frame after the ad.
    slots.hidden = [self](const AdNotification&) {
        if (!self || !self->watching_) return;
        self->watching_ = false;
        GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
        if (gm) {
            if (self->rewarded_)
                gm->AcceptContinue();
            else
                gm->RefuseContinue();
        }
        Services::Ads().LoadRewarded(UnitId());
    };
    slots.displayFailed = [self](const AdNotification&) {
        if (!self || !self->watching_) return;
        self->watching_ = false;
        if (GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get()) gm->RefuseContinue();
        Services::Ads().LoadRewarded(UnitId());
    };
}

void ContinueAdButton::OnDestroy() {
    AdCallbacks& slots = Services::Ads().Callbacks(AdFormat::Rewarded);
    slots.rewarded = nullptr;
    slots.hidden = nullptr;
    slots.displayFailed = nullptr;
}

void ContinueAdButton::Watch() {
    GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    if (!gm || watching_) return;
    AdNetwork& ads = Services::Ads();
    // Without a ready ad the press ends here, before WaitForContinue stops the offer for an ad
    // that cannot show.
    if (!ads.IsRewardedReady(UnitId())) return;
    watching_ = true;
    // A reward from an earlier ad must not count for this one; both flags are set before the show
    // call, whose callbacks read them.
    rewarded_ = false;
    gm->WaitForContinue();
    ads.ShowRewarded(UnitId(), "Continue");
}
