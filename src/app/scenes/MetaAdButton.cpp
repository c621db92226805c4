#include "app/scenes/MetaAdButton.h"

#include "app/scenes/ContinueAdButton.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"

void MetaAdButton::Start() {
    // The game scene starts the ad network; a later scene only asks for an ad when none is loaded.
    AdNetwork& ads = Services::Ads();
    if (ads.IsInitialized() && !ads.IsRewardedReady(ContinueAdButton::UnitId()))
        ads.LoadRewarded(ContinueAdButton::UnitId());
}

void MetaAdButton::Update() {
    // Shown only while an ad can be watched.
    if (Button* b = GetComponent<Button>())
        b->interactable = watching_ || Services::Ads().IsRewardedReady(ContinueAdButton::UnitId());
}

void MetaAdButton::Watch() {
    if (watching_) return;
    AdNetwork& ads = Services::Ads();
    if (!ads.IsRewardedReady(ContinueAdButton::UnitId())) return;
    watching_ = true;
    rewarded_ = false;
    AdCallbacks& slots = ads.Callbacks(AdFormat::Rewarded);
    saved_ = slots;
    const Ref<MetaAdButton> self = this;
    slots.rewarded = [self](const AdNotification&) {
        if (self && self->watching_) self->rewarded_ = true;
    };
    slots.hidden = [self](const AdNotification&) {
        if (self) self->Finish();
    };
    slots.displayFailed = [self](const AdNotification&) {
        if (!self) return;
        self->rewarded_ = false;
        self->Finish();
    };
    if (onRequest) onRequest();
    ads.ShowRewarded(ContinueAdButton::UnitId(), placement);
}

void MetaAdButton::Finish() {
    if (!watching_) return;
    watching_ = false;
    Services::Ads().Callbacks(AdFormat::Rewarded) = saved_;
    if (onClosed) onClosed();
    if (rewarded_ && !granted_ && onReward) {
        granted_ = true;
        onReward();
    }
    granted_ = false;
    Services::Ads().LoadRewarded(ContinueAdButton::UnitId());
}

void MetaAdButton::OnDestroy() {
    if (watching_) Services::Ads().Callbacks(AdFormat::Rewarded) = saved_;
}
