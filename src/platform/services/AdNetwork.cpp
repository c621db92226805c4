/*
 * Routes ad notifications to subscriber slots and provides two ad networks behind one interface:
 * one that simulates ads offline on engine time, and one that records calls for tests. In the
 * simulated network, requests change a unit's state at once and queue their answers through Later;
 * Tick then runs the entries that have come due, and Emit turns them into notifications. A unit
 * goes from Idle through Loading to Ready, and a full-screen ad goes on to Showing and back to
 * Idle. One show can be active at a time across the units. The recording network does nothing by
 * itself: a test sets readiness and sends the notifications.
 */
#include "platform/services/AdNetwork.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        default:
            return "banner";
    }
}

const char* ToString(AdNotificationKind kind) {
    switch (kind) {
        case AdNotificationKind::Loaded:
            return "loaded";
        case AdNotificationKind::LoadFailed:
            return "load failed";
        case AdNotificationKind::Displayed:
            return "displayed";
        case AdNotificationKind::DisplayFailed:
            return "display failed";
        case AdNotificationKind::Clicked:
            return "clicked";
        case AdNotificationKind::Hidden:
            return "hidden";
        case AdNotificationKind::Rewarded:
            return "rewarded";
        default:
            return "revenue paid";
    }
}

// Picks the format's callback set by using the enum value as an array index, so AdFormat must keep
// values 0 to 2 in step with the three-element callbacks_ array. The kind then selects one slot in
// that set, and an empty slot means the notification is dropped silently.
void AdNetwork::Notify(const AdNotification& n) {
    const AdCallbacks& c = callbacks_[static_cast<int>(n.format)];
    const AdCallback* slot = nullptr;
    switch (n.kind) {
        case AdNotificationKind::Loaded:
            slot = &c.loaded;
            break;
        case AdNotificationKind::LoadFailed:
            slot = &c.loadFailed;
            break;
        case AdNotificationKind::Displayed:
            slot = &c.displayed;
            break;
        case AdNotificationKind::DisplayFailed:
            slot = &c.displayFailed;
            break;
        case AdNotificationKind::Clicked:
            slot = &c.clicked;
            break;
        case AdNotificationKind::Hidden:
            slot = &c.hidden;
            break;
        case AdNotificationKind::Rewarded:
            slot = &c.rewarded;
            break;
        case AdNotificationKind::RevenuePaid:
            slot = &c.revenuePaid;
            break;
    }
    // A copy: the handler may subscribe anew while it runs.
    if (slot && *slot) {
        const AdCallback handler = *slot;
        handler(n);
    }
}

// ---------------------------------------------------------------------------------------------------

HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings) : settings_(std::move(settings)) {
    // The lambdas hold a weak reference to alive_ and test it before they touch a member, because
    // the pump may call them while the network is being torn down.
    const std::weak_ptr<int> alive = alive_;
    pump_ = std::make_unique<FramePump>(
        [this, alive] { return !alive.expired() && Tick(); },
        [this, alive] {
            // Leaving here keeps the reset from writing to members of a network whose destructor
            // has already begun.
            if (alive.expired()) return;
            // The engine that kept the time is gone: nothing is half-way.
            pending_.clear();
            showing_.reset();
            initializing_ = false;
            // The queued answers were dropped above, so a unit left in Loading or Showing would
            // never leave that state and Load would ignore it from then on. Ready units keep their
            // ad, and initialized_ also stays as it was.
            for (auto& [id, unit] : units_)
                if (unit.state == UnitState::Loading || unit.state == UnitState::Showing)
                    unit.state = UnitState::Idle;
        });
}

HouseAdNetwork::~HouseAdNetwork() {
    // Expires the token before the members are destroyed, so callbacks that the pump still holds
    // see it gone and do nothing.
    alive_.reset();
}

// Returns true with probability rate. A rate of 1 or more succeeds even if the draw itself comes
// out as 1.
bool HouseAdNetwork::Roll(float rate) {
    const float roll = Random::value();  // always drawn, so the stream stays the same whatever the rate
    return rate >= 1 || roll < rate;
}

const HouseAdUnitSettings& HouseAdNetwork::UnitSettings(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return settings_.interstitial;
        case AdFormat::Rewarded:
            return settings_.rewarded;
        default:
            return settings_.banner;
    }
}

// Queues work for the first Tick at or after now plus delay. A delay of 0 still means a later
// step, so callers never get their notification from inside their own call. A non-zero showId ties
// the entry to one show, which lets CloseShowingAd remove it.
void HouseAdNetwork::Later(float delay, std::function<void()> run, uint64_t showId) {
    pending_.push_back({Time::unscaledTime + delay, showId, std::move(run)});
    if (!pump_->Wake()) Log::Error("NO ENGINE TO DELIVER AD NOTIFICATION");
}

// Runs the entries that have come due and returns whether more are waiting. When it returns false
// with an empty queue, the next Later wakes the pump again.
bool HouseAdNetwork::Tick() {
    const float now = Time::unscaledTime;
    // Due entries are moved out before any of them runs, because a handler may call Load or Show
    // and so append to pending_ during the loop. Whatever it adds waits for the next Tick, even
    // with a delay of 0.
    std::vector<Pending> due;
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].due <= now) {
            due.push_back(std::move(pending_[i]));
            // The index stays put after an erase, since the next entry has slid into this
            // position.
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Runs late entries in the order of their due times. Being stable, the sort keeps entries with
    // equal times in the order they were queued, which puts Displayed ahead of the end of a show
    // that lasts 0 seconds.
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
    const std::weak_ptr<int> alive = alive_;
    for (auto& p : due) {
        if (alive.expired()) return false;  // a handler destroyed the network
        p.run();
    }
    // The token is tested first because pending_ no longer exists if the last handler destroyed
    // the network.
    return !alive.expired() && !pending_.empty();
}

// Builds the full notification from the settings as they are at delivery. Revenue is filled in for
// RevenuePaid alone and the reward for Rewarded alone; other kinds carry 0 and an empty reward.
void HouseAdNetwork::Emit(AdNotificationKind kind, AdFormat format, const std::string& unitId,
                          const std::string& placement, AdError error) {
    AdNotification n;
    n.kind = kind;
    n.format = format;
    n.info = {unitId, settings_.networkName, placement,
              kind == AdNotificationKind::RevenuePaid ? settings_.revenuePerAd : 0};
    n.error = std::move(error);
    if (kind == AdNotificationKind::Rewarded) n.reward = {settings_.rewardLabel, settings_.rewardAmount};
    Notify(n);
}

void HouseAdNetwork::Initialize(std::function<void(const AdSdkConfiguration&)> onInitialized) {
    initializing_ = true;
    // The consent flag is copied now, so changing the settings before the answer arrives does not
    // alter what the callback receives.
    const AdSdkConfiguration config{settings_.consentRulesApply};
    Later(0, [this, config, onInitialized = std::move(onInitialized)] {
        initializing_ = false;
        // Set before the callback runs, so that the callback can already load ads.
        initialized_ = true;
        if (onInitialized) onInitialized(config);
    });
}

// Decides the outcome of the load immediately but reports it after the load time. The unit's own
// rates and delay take precedence over the common settings.
void HouseAdNetwork::Load(AdFormat format, const std::string& unitId) {
    Unit& unit = units_[unitId];
    unit.format = format;
    if (!initialized_) {
        Later(0, [this, format, unitId] {
            // Before initialisation a load fails at the next step and the unit's state is left
            // alone, so it can be loaded again later.
            Emit(AdNotificationKind::LoadFailed, format, unitId, {}, {-2, kNotInitialized});
        });
        return;
    }
    if (unit.state != UnitState::Idle) return;  // one ad per unit: loading, ready or on screen already
    unit.state = UnitState::Loading;
    const HouseAdUnitSettings& own = UnitSettings(format);
    const float fillRate = own.fillRate.value_or(settings_.fillRate);
    const float loadFailRate = own.loadFailRate.value_or(settings_.loadFailRate);
    // Code 0 means the load succeeds; the delayed answer below tests just that.
    AdError failure;
    if (failLoads_ > 0) {
        --failLoads_;
        failure = {-1, kInjectedLoadFailure};
    } else {
        // The single roll is split into bands. With loadFailRate 0.1 and fillRate 0.7, a roll of
        // 0.05 is a load failure, 0.5 gets an ad and 0.8 is no fill. The failure band is cut out
        // of the filled share, so about 60% of loads get an ad.
        const float roll = Random::value();  // one draw per load, whatever the rates
        if (loadFailRate > 0 && roll < loadFailRate)
            failure = {-1, kLoadFailure};
        else if (fillRate < 1 && roll >= fillRate)
            failure = {204, kNoFill};
    }
    Later(own.loadSeconds.value_or(settings_.loadSeconds), [this, format, unitId, failure] {
        Unit& u = units_[unitId];
        // The answer counts only while the unit is still waiting for it.
        if (u.state != UnitState::Loading) return;
        if (failure.code != 0) {
            // Back to Idle before the notification, so a handler can retry the load straight away.
            u.state = UnitState::Idle;
            Emit(AdNotificationKind::LoadFailed, format, unitId, {}, failure);
            return;
        }
        u.state = UnitState::Ready;
        // Applies a ShowBanner that came before the ad was loaded, unless HideBanner has withdrawn
        // it since.
        if (format == AdFormat::Banner) u.bannerVisible = u.bannerWanted;
        Emit(AdNotificationKind::Loaded, format, unitId);
    });
}

bool HouseAdNetwork::IsInterstitialReady(const std::string& unitId) const {
    const auto it = units_.find(unitId);
    return it != units_.end() && it->second.format == AdFormat::Interstitial &&
           it->second.state == UnitState::Ready;
}

bool HouseAdNetwork::IsRewardedReady(const std::string& unitId) const {
    const auto it = units_.find(unitId);
    return it != units_.end() && it->second.format == AdFormat::Rewarded &&
           it->second.state == UnitState::Ready;
}

void HouseAdNetwork::ShowInterstitial(const std::string& unitId, const std::string& placement) {
    Show(AdFormat::Interstitial, unitId, placement);
}

void HouseAdNetwork::ShowRewarded(const std::string& unitId, const std::string& placement) {
    Show(AdFormat::Rewarded, unitId, placement);
}

// Starts a full-screen ad or queues a DisplayFailed. Refusals because another ad is showing or the
// unit is not ready leave the unit as it is and draw no random number.
void HouseAdNetwork::Show(AdFormat format, const std::string& unitId, const std::string& placement) {
    const auto failLater = [this, format, unitId, placement](int code, const char* message) {
        Later(0, [this, format, unitId, placement, code, message] {
            Emit(AdNotificationKind::DisplayFailed, format, unitId, placement, {code, message});
        });
    };
    if (showing_) return failLater(-4, kAlreadyShowing);
    const auto it = units_.find(unitId);
    if (it == units_.end() || it->second.format != format || it->second.state != UnitState::Ready)
        return failLater(-3, kNotReady);
    Unit& unit = it->second;
    const float displayFailRate = UnitSettings(format).displayFailRate.value_or(settings_.displayFailRate);
    // Rolled before the injected count is looked at, so an injected failure uses up one draw just
    // like an ordinary show.
    const bool rolledFailure = !Roll(1.0f - displayFailRate);
    if (failShows_ > 0 || rolledFailure) {
        if (failShows_ > 0) --failShows_;
        unit.state = UnitState::Idle;  // a failed ad is spent: the game loads the next
        return failLater(-5, kInjectedDisplayFailure);
    }
    unit.state = UnitState::Showing;
    const float duration =
        format == AdFormat::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    // Ids start at 1, because 0 marks queue entries that belong to no show. A rewarded ad shown at
    // time 10 with 5 seconds to run gets endsAt 15.
    showing_ = Showing{++lastShowId_, unitId, format, placement, Time::unscaledTime + duration};
    // Queued without the show id, so closing the ad early still delivers Displayed and
    // RevenuePaid, and they come before Hidden.
    Later(0, [this, format, unitId, placement] {
        Emit(AdNotificationKind::Displayed, format, unitId, placement);
        Emit(AdNotificationKind::RevenuePaid, format, unitId, placement);
    });
    // The natural end carries the show id, so that an early close can cancel it and with it the
    // reward.
    Later(
        duration, [this] { EndShow(true); }, lastShowId_);
}

// Ends the current show, either at its natural end or through an early close. The show is copied,
// showing_ cleared and the unit set to Idle before anything is emitted, so handlers can load or
// show the next ad. Rewarded comes before Hidden, and an ad closed early sends Hidden alone.
void HouseAdNetwork::EndShow(bool watchedToEnd) {
    if (!showing_) return;
    const Showing show = *showing_;
    showing_.reset();
    units_[show.unitId].state = UnitState::Idle;
    if (watchedToEnd && show.format == AdFormat::Rewarded)
        Emit(AdNotificationKind::Rewarded, show.format, show.unitId, show.placement);
    Emit(AdNotificationKind::Hidden, show.format, show.unitId, show.placement);
}

std::optional<HouseAdNetwork::ShowingAd> HouseAdNetwork::showingAd() const {
    if (!showing_) return std::nullopt;
    // The clamp covers the gap between the end time and the Tick that ends the show: with endsAt
    // 15 and the clock at 15.02 it reports 0, not -0.02.
    return ShowingAd{showing_->id, showing_->format, showing_->unitId, showing_->placement,
                     std::max(0.0f, showing_->endsAt - Time::unscaledTime)};
}

void HouseAdNetwork::ClickShowingAd() {
    if (!showing_) return;
    // The click carries a copy of the show, so it still names the right ad if the show has ended
    // by the time it is delivered.
    const Showing show = *showing_;
    Later(0, [this, show] { Emit(AdNotificationKind::Clicked, show.format, show.unitId, show.placement); });
}

void HouseAdNetwork::CloseShowingAd() {
    if (!showing_) return;
    const uint64_t id = showing_->id;
    // Removes the queued natural end, so the reward cannot be granted after the player has closed
    // the ad.
    std::erase_if(pending_, [id](const Pending& p) { return p.showId == id; });
    Later(0, [this, id] {
        // Comparing ids makes a second close request for the same ad do nothing, and keeps it from
        // ending a show that started in the meantime.
        if (showing_ && showing_->id == id) EndShow(false);
    });
}

// The position has no effect here; a banner is loaded like any other unit.
void HouseAdNetwork::LoadBanner(const std::string& unitId, BannerPosition) {
    Load(AdFormat::Banner, unitId);
}

void HouseAdNetwork::SetBannerBackgroundColor(const std::string& unitId, const Color& color) {
    // Creates the unit if it is unknown, so the colour may be set before the banner is loaded.
    units_[unitId].background = color;
}

// Shows the banner at once if it is loaded. Otherwise only the wish is stored, and the load's
// answer acts on it.
void HouseAdNetwork::ShowBanner(const std::string& unitId) {
    Unit& unit = units_[unitId];
    unit.bannerWanted = true;
    unit.bannerVisible = unit.format == AdFormat::Banner && unit.state == UnitState::Ready;
}

void HouseAdNetwork::HideBanner(const std::string& unitId) {
    Unit& unit = units_[unitId];
    // The wish is cleared too; otherwise a load still under way would bring the banner up when it
    // finishes.
    unit.bannerWanted = false;
    unit.bannerVisible = false;
}

bool HouseAdNetwork::IsBannerVisible(const std::string& unitId) const {
    const auto it = units_.find(unitId);
    return it != units_.end() && it->second.bannerVisible;
}

// ---------------------------------------------------------------------------------------------------

void RecordingAdNetwork::Record(const std::string& name, const std::string& argument) {
    calls_.push_back(argument.empty() ? name : name + " " + argument);
}

// Matches the whole recorded string, so "LoadRewarded" does not count an entry "LoadRewarded
// unit".
int RecordingAdNetwork::CountCalls(const std::string& call) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

void RecordingAdNetwork::SetSdkKey(const std::string& key) {
    sdkKey_ = key;
    Record("SetSdkKey");  // the key itself stays out of the call list
}

void RecordingAdNetwork::Initialize(std::function<void(const AdSdkConfiguration&)> onInitialized) {
    Record("Initialize");
    onInitialized_ = std::move(onInitialized);
}

void RecordingAdNetwork::CompleteInitialize(bool consentRulesApply) {
    initialized_ = true;
    // The callback is taken out of the member before it runs, so it can call Initialize again
    // without its new callback being wiped. The explicit nullptr is needed because a moved-from
    // std::function has an unspecified value, and initializeRequested tests it.
    const auto done = std::move(onInitialized_);
    onInitialized_ = nullptr;
    if (done) done(AdSdkConfiguration{consentRulesApply});
}

void RecordingAdNetwork::SetUserConsent(bool consent) {
    consent_ = consent;
    Record("SetUserConsent", consent ? "true" : "false");
}

void RecordingAdNetwork::SetReady(AdFormat format, const std::string& unitId, bool ready) {
    // Keyed by format and unit together, so the same id can be ready as one format and not as
    // another.
    ready_[{static_cast<int>(format), unitId}] = ready;
}

bool RecordingAdNetwork::IsInterstitialReady(const std::string& unitId) const {
    const auto it = ready_.find({static_cast<int>(AdFormat::Interstitial), unitId});
    return it != ready_.end() && it->second;
}

bool RecordingAdNetwork::IsRewardedReady(const std::string& unitId) const {
    const auto it = ready_.find({static_cast<int>(AdFormat::Rewarded), unitId});
    return it != ready_.end() && it->second;
}

// Records the call and uses up the readiness, but sends nothing; the test has to emit Displayed,
// Hidden and the rest itself. A placement becomes part of the recorded string, as in
// "ShowInterstitial unit placement".
void RecordingAdNetwork::ShowInterstitial(const std::string& unitId, const std::string& placement) {
    Record("ShowInterstitial", placement.empty() ? unitId : unitId + " " + placement);
    SetReady(AdFormat::Interstitial, unitId, false);
}

void RecordingAdNetwork::ShowRewarded(const std::string& unitId, const std::string& placement) {
    Record("ShowRewarded", placement.empty() ? unitId : unitId + " " + placement);
    SetReady(AdFormat::Rewarded, unitId, false);
}

void RecordingAdNetwork::LoadBanner(const std::string& unitId, BannerPosition position) {
    // The edge is part of the entry, for example "LoadBanner unit bottom".
    Record("LoadBanner", unitId + (position == BannerPosition::BottomCenter ? " bottom" : " top"));
}

void RecordingAdNetwork::SetBannerBackgroundColor(const std::string& unitId, const Color& color) {
    Record("SetBannerBackgroundColor", unitId);
    bannerColor_ = color;
}

void RecordingAdNetwork::ShowBanner(const std::string& unitId) {
    Record("ShowBanner", unitId);
    bannerVisible_ = true;
}

void RecordingAdNetwork::HideBanner(const std::string& unitId) {
    Record("HideBanner", unitId);
    bannerVisible_ = false;
}

// Fills in only the unit and the network name. A test that needs an error, a placement or revenue
// passes a whole notification to the other overload.
void RecordingAdNetwork::Emit(AdNotificationKind kind, AdFormat format, const std::string& unitId) {
    AdNotification n;
    n.kind = kind;
    n.format = format;
    n.info.unitId = unitId;
    n.info.networkName = "recording";
    Notify(n);
}

void RecordingAdNetwork::EmitReward(const std::string& unitId, const std::string& label, int amount) {
    AdNotification n;
    n.kind = AdNotificationKind::Rewarded;
    n.format = AdFormat::Rewarded;
    n.info.unitId = unitId;
    n.info.networkName = "recording";
    n.reward = {label, amount};
    Notify(n);
}
