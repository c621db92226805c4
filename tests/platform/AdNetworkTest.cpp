// House ads: fill and failures drawn from the seeded random generator, notifications in the order an
// SDK gives them, delivered at steps of engine time; and the recording fake.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/services/AdNetwork.h"
#include "platform/core/Random.h"

namespace {
const std::string kInter = "inter-unit";
const std::string kRewarded = "rewarded-unit";
const std::string kBanner = "banner-unit";

class AdNetworkTest : public TestWorld {
protected:
    // Every notification of every format, as "format kind".
    void Listen(AdNetwork& ads) {
        // Fills every callback slot of the three formats with the same recorder. The lambdas
        // capture the fixture, so the network must not notify after the fixture is gone.
        for (const AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
            AdCallbacks& c = ads.Callbacks(f);
            for (AdCallback* slot : {&c.loaded, &c.loadFailed, &c.displayed, &c.displayFailed, &c.clicked,
                                     &c.hidden, &c.rewarded, &c.revenuePaid})
                *slot = [this](const AdNotification& n) {
                    seen.push_back(std::string(ToString(n.format)) + " " + ToString(n.kind));
                    last = n;
                };
        }
    }
    // Initialization finishes at a later step, not inside the call, so a Step has to come before
    // the check. The null callback is allowed.
    void Initialized(HouseAdNetwork& ads) {
        ads.Initialize(nullptr);
        Step();
        ASSERT_TRUE(ads.IsInitialized());
    }
    std::vector<std::string> seen;
    // The latest notification in full, for the error, placement and other details that the text in
    // seen leaves out.
    AdNotification last;
};

TEST_F(AdNetworkTest, InitializeAnswersAtALaterStepWithTheConsentState) {
    HouseAdSettings settings;
    settings.consentRulesApply = true;
    HouseAdNetwork ads(settings);
    ads.SetSdkKey("key-from-settings");
    std::optional<AdSdkConfiguration> config;
    ads.Initialize([&](const AdSdkConfiguration& c) { config = c; });
    // Still empty right after the call: the answer comes with the next Step, so callers must not
    // count on it at once.
    EXPECT_FALSE(config.has_value());
    EXPECT_FALSE(ads.IsInitialized());
    Step();
    ASSERT_TRUE(config.has_value());
    EXPECT_TRUE(config->consentRulesApply);
    ads.SetUserConsent(false);
    EXPECT_EQ(ads.userConsent(), false);
    EXPECT_EQ(ads.sdkKey(), "key-from-settings");
}

TEST_F(AdNetworkTest, FillIsDeterministicForASeed) {
    // Plays 24 load attempts from a given seed and returns one character for each, F for a fill
    // and - for none. Reseeding and building a new network on each call make both runs start from
    // the same state.
    const auto outcomes = [this](uint32_t seed) {
        Random::InitState(seed);
        HouseAdSettings settings;
        settings.fillRate = 0.5f;
        HouseAdNetwork ads(settings);
        Listen(ads);
        Initialized(ads);
        std::string fills;
        for (int i = 0; i < 24; ++i) {
            seen.clear();
            ads.LoadRewarded(kRewarded);
            // The extra 0.05 seconds carries the run past the load time, so the result has arrived
            // before it is counted.
            RunFor(settings.loadSeconds + 0.05f);
            EXPECT_EQ(seen.size(), 1u);
            fills += ads.IsRewardedReady(kRewarded) ? 'F' : '-';
            // A filled ad is shown to its end so that the unit is empty again. Loading a unit that
            // already holds an ad gives no notification, and the count of one above would then
            // fail on the next round.
            if (ads.IsRewardedReady(kRewarded)) {
                ads.ShowRewarded(kRewarded);
                RunFor(settings.rewardedSeconds + 0.1f);
            }
        }
        return fills;
    };
    const std::string first = outcomes(77);
    EXPECT_EQ(outcomes(77), first);
    // A mix of both outcomes proves that the rate of 0.5 is really drawn; a run of equal results
    // would make the comparison of the two strings worthless.
    EXPECT_NE(first.find('F'), std::string::npos) << first;
    EXPECT_NE(first.find('-'), std::string::npos) << first;
}

TEST_F(AdNetworkTest, FillRateZeroAndOneAreAbsolute) {
    for (const float rate : {0.0f, 1.0f}) {
        SCOPED_TRACE(rate);
        HouseAdSettings settings;
        settings.fillRate = rate;
        HouseAdNetwork ads(settings);
        Listen(ads);
        Initialized(ads);
        for (int i = 0; i < 20; ++i) {
            seen.clear();
            ads.LoadInterstitial(kInter);
            RunFor(0.6f);
            ASSERT_EQ(seen, std::vector<std::string>{rate > 0 ? "interstitial loaded"
                                                              : "interstitial load failed"});
            if (rate == 0) {
                EXPECT_EQ(last.error.message, HouseAdNetwork::kNoFill);
            }
            // Uses up the loaded ad so that the next round's load notifies again; at rate 0 there
            // is nothing to show.
            if (ads.IsInterstitialReady(kInter)) {
                ads.ShowInterstitial(kInter);
                RunFor(3.1f);
            }
        }
    }
}

TEST_F(AdNetworkTest, RewardedAdNotifiesInOrderOverEngineTime) {
    HouseAdSettings settings;
    settings.rewardLabel = "coins";
    settings.rewardAmount = 3;
    HouseAdNetwork ads(settings);
    Listen(ads);
    Initialized(ads);
    ads.LoadRewarded(kRewarded);
    RunFor(0.4f);
    EXPECT_TRUE(seen.empty()) << "the load takes half a second of engine time";
    // 0.4 + 0.15 = 0.55 seconds, just past the half second that the load takes.
    RunFor(0.15f);
    EXPECT_EQ(seen, std::vector<std::string>{"rewarded loaded"});
    ASSERT_TRUE(ads.IsRewardedReady(kRewarded));
    EXPECT_FALSE(ads.IsInterstitialReady(kRewarded)) << "a unit is one format";

    seen.clear();
    ads.ShowRewarded(kRewarded, "Continue");
    EXPECT_TRUE(seen.empty()) << "nothing is notified inside the call";
    EXPECT_FALSE(ads.IsRewardedReady(kRewarded));
    Time::timeScale = 0;  // a paused game does not stop the ad on screen
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"rewarded displayed", "rewarded revenue paid"}));
    EXPECT_EQ(last.info.placement, "Continue");
    // With the first step this is a little over 4.5 seconds, still before the end of the ad. The
    // next 0.6 takes the total past 5 seconds, where the reward and then the hiding are notified.
    RunFor(4.5f);
    EXPECT_EQ(seen.size(), 2u);
    RunFor(0.6f);
    EXPECT_EQ(seen, (std::vector<std::string>{"rewarded displayed", "rewarded revenue paid",
                                              "rewarded rewarded", "rewarded hidden"}));
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_FALSE(ads.IsRewardedReady(kRewarded)) << "the next ad must be loaded";

    // The reward came with the label and amount of the settings.
    seen.clear();
    // Replaces the recorder for this one slot, so the reward adds "checked" while the other
    // notifications are still recorded as before. The time scale is still 0, so this second load
    // and show also run while the game is paused.
    ads.Callbacks(AdFormat::Rewarded).rewarded = [&](const AdNotification& n) {
        EXPECT_EQ(n.reward.label, "coins");
        EXPECT_EQ(n.reward.amount, 3);
        seen.push_back("checked");
    };
    ads.LoadRewarded(kRewarded);
    RunFor(0.6f);
    ads.ShowRewarded(kRewarded);
    RunFor(5.2f);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "checked"), 1);
}

TEST_F(AdNetworkTest, ClosingEarlyOrAnInterstitialGivesNoReward) {
    HouseAdNetwork ads;
    Listen(ads);
    Initialized(ads);
    ads.LoadRewarded(kRewarded);
    // Both formats are loaded together; the interstitial stays ready while the rewarded ad is
    // shown and closed, and is used further down.
    ads.LoadInterstitial(kInter);
    RunFor(0.6f);
    seen.clear();
    ads.ShowRewarded(kRewarded);
    // Lets the displayed and revenue notifications go out before the click and the close.
    Step();
    ads.ClickShowingAd();
    ads.CloseShowingAd();
    // Runs well past the full length of the ad, so a reward that came late despite the early close
    // would be caught.
    RunFor(10);
    EXPECT_EQ(seen, (std::vector<std::string>{"rewarded displayed", "rewarded revenue paid",
                                              "rewarded clicked", "rewarded hidden"}));

    seen.clear();
    ads.ShowInterstitial(kInter);
    RunFor(10);
    EXPECT_EQ(seen, (std::vector<std::string>{"interstitial displayed", "interstitial revenue paid",
                                              "interstitial hidden"}));
}

TEST_F(AdNetworkTest, FailuresAreNotifiedAndLeaveTheUnitReloadable) {
    HouseAdNetwork ads;
    Listen(ads);
    // Loading before initialization is not ignored: it fails at the next step, and the same unit
    // works once the network is initialized.
    ads.LoadInterstitial(kInter);
    Step();
    EXPECT_EQ(seen, std::vector<std::string>{"interstitial load failed"});
    EXPECT_EQ(last.error.message, HouseAdNetwork::kNotInitialized);
    Initialized(ads);

    // One step of a sequence, with the notifications it must cause and the error text carried by
    // the last of them, empty on success.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> expected;
        const char* error;
    };
    // The cases share one network and run in order. The failed load leaves nothing ready, which
    // the second case needs, and the last case leaves the ad loaded for the checks after the loop.
    const std::vector<Case> cases = {
        {"injected load failure",
         [&] {
             ads.FailNextLoads(1);
             ads.LoadInterstitial(kInter);
             RunFor(0.6f);
         },
         {"interstitial load failed"},
         HouseAdNetwork::kInjectedLoadFailure},
        {"show before loaded",
         [&] {
             ads.ShowInterstitial(kInter);
             Step();
         },
         {"interstitial display failed"},
         HouseAdNetwork::kNotReady},
        {"injected display failure",
         [&] {
             ads.LoadInterstitial(kInter);
             RunFor(0.6f);
             // Set after the load has succeeded, so it is the show that fails and not the load.
             ads.FailNextShows(1);
             ads.ShowInterstitial(kInter);
             Step();
         },
         {"interstitial loaded", "interstitial display failed"},
         HouseAdNetwork::kInjectedDisplayFailure},
        {"reload after a failure",
         [&] {
             ads.LoadInterstitial(kInter);
             RunFor(0.6f);
         },
         {"interstitial loaded"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        c.act();
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(last.error.message, c.error);
    }
    EXPECT_TRUE(ads.IsInterstitialReady(kInter));
    ads.LoadInterstitial(kInter);  // already loaded: no second notification
    seen.clear();
    RunFor(1);
    EXPECT_TRUE(seen.empty());
}

TEST_F(AdNetworkTest, DisplayFailRateIsDrawnPerShow) {
    HouseAdSettings settings;
    // A rate of 1 makes the show fail without FailNextShows. The load is not affected, and the 6
    // seconds of running show that no reward or hidden notification follows the failure.
    settings.displayFailRate = 1;
    HouseAdNetwork ads(settings);
    Listen(ads);
    Initialized(ads);
    ads.LoadRewarded(kRewarded);
    RunFor(0.6f);
    seen.clear();
    ads.ShowRewarded(kRewarded);
    RunFor(6);
    EXPECT_EQ(seen, std::vector<std::string>{"rewarded display failed"});
}

TEST_F(AdNetworkTest, BannerShowsOnceLoadedAndHides) {
    HouseAdNetwork ads;
    Listen(ads);
    Initialized(ads);
    // Asking for the banner before it is loaded is remembered: it becomes visible when the load
    // completes, with no second call.
    ads.ShowBanner(kBanner);
    EXPECT_FALSE(ads.IsBannerVisible(kBanner));
    ads.LoadBanner(kBanner);
    ads.SetBannerBackgroundColor(kBanner, Color(0, 0, 0, 0.5f));
    RunFor(0.6f);
    EXPECT_EQ(seen, std::vector<std::string>{"banner loaded"});
    EXPECT_TRUE(ads.IsBannerVisible(kBanner));
    ads.HideBanner(kBanner);
    EXPECT_FALSE(ads.IsBannerVisible(kBanner));
    // Hiding keeps the banner loaded, so it is visible again at once, without a load or a step.
    ads.ShowBanner(kBanner);
    EXPECT_TRUE(ads.IsBannerVisible(kBanner));
}

TEST_F(AdNetworkTest, NetworkDestroyedWhileAnAdShowsNotifiesNothing) {
    // Held by pointer so that the test can destroy the network in the middle of the ad.
    auto ads = std::make_unique<HouseAdNetwork>();
    Listen(*ads);
    Initialized(*ads);
    ads->LoadRewarded(kRewarded);
    RunFor(0.6f);
    ads->ShowRewarded(kRewarded);
    ads.reset();
    // Drops what was recorded up to the destruction, so the check covers just the 6 seconds after
    // it, longer than the ad would have lasted.
    seen.clear();
    RunFor(6);
    EXPECT_TRUE(seen.empty());
}

TEST_F(AdNetworkTest, RecordingFakeIsDrivenByHand) {
    RecordingAdNetwork& fake = ads();
    EXPECT_EQ(&Services::Ads(), &fake);
    Listen(fake);
    bool initialized = false;
    fake.SetSdkKey("secret-key");
    // Storing the consent flag lets one variable prove both that the callback ran and that the
    // value given to CompleteInitialize reached it.
    fake.Initialize([&](const AdSdkConfiguration& c) { initialized = c.consentRulesApply; });
    fake.CompleteInitialize(true);
    EXPECT_TRUE(initialized);
    fake.SetUserConsent(true);
    fake.SetReady(AdFormat::Rewarded, kRewarded, true);
    EXPECT_TRUE(fake.IsRewardedReady(kRewarded));
    // Showing uses up the ready state but notifies nothing by itself; the two entries expected in
    // seen come from the Emit calls below, which deliver without a step.
    fake.ShowRewarded(kRewarded, "Shop");
    EXPECT_FALSE(fake.IsRewardedReady(kRewarded));
    fake.EmitReward(kRewarded, "gems", 2);
    fake.Emit(AdNotificationKind::Hidden, AdFormat::Rewarded, kRewarded);
    EXPECT_EQ(seen, (std::vector<std::string>{"rewarded rewarded", "rewarded hidden"}));
    // The log holds the calls a game would make, not SetReady or the Emit calls that drive the
    // fake. SetSdkKey is logged without its key, which is read through sdkKey instead.
    EXPECT_EQ(fake.calls(), (std::vector<std::string>{"SetSdkKey", "Initialize", "SetUserConsent true",
                                                      "ShowRewarded rewarded-unit Shop"}));
    EXPECT_EQ(fake.sdkKey(), "secret-key");
}
}  // namespace
