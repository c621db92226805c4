/*
 * Covers the manager that loads, shows and settles ads, from a rewarded button being offered to
 * its payment, along with interstitial cool-downs and lifetime counters. Some tests run on the
 * simulated house network, where time alone drives loading and playback; the others use the
 * recording service and send the notifications by hand. In both, a notification only records what
 * happened and a later frame settles the ad, so tests step the engine before they check a button.
 * Counters live in PlayerPrefs, so values that should be loaded must be stored before the manager
 * is created.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ServicesTestSupport.h"
#include "TestWorld.h"
#include "framework/SessionManager.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Time.h"
#include "services/MonetizationManager.h"
#include "services/SDKEventManager.h"

namespace {

class MonetizationTest : public TestWorld {
protected:
    // Creates a button that counts its reward and close calls. It needs a frame afterwards before
    // it has started and registered with the manager.
    CountingRewardedButton* MakeButton(const std::string& name = "Rewarded Button") {
        GameObject* g = engine().CreateGameObject(name);
        return g->AddComponent<CountingRewardedButton>();
    }
    bool HasDesign(const std::string& id) const {
        // The const_cast is needed because the fixture's analytics accessor is not const; the
        // lookup only reads the recorded ids.
        const auto ids = const_cast<MonetizationTest*>(this)->analytics().DesignEventIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    int CountDesign(const std::string& id) {
        const auto ids = analytics().DesignEventIds();
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
};

// ------------------------------------------------------------------ rewarded flow on house ads

TEST_F(MonetizationTest, WatchedRewardedAdPaysItsButtonOnceOnTheFrameAfterTheReward) {
    // The network is put in place before the manager is created, so the manager's first loads
    // already go to it.
    HouseAdNetwork& house = MakeRewardedAdsReady();
    MonetizationManager& mm = CreateMonetizationManager();
    CountingRewardedButton* button = MakeButton();
    RunFor(0.6f);  // loaded, then shown by the next half-second refresh
    ASSERT_TRUE(mm.isRewardedAdAvailable());
    EXPECT_TRUE(button->gameObject()->activeSelf());

    mm.ShowRewarded("Joker", button);
    EXPECT_TRUE(house.IsShowing());
    EXPECT_FALSE(button->gameObject()->activeSelf());  // every button hides while the ad is up
    // The lifetime count of shown ads goes up as soon as the ad appears, while the count of
    // watched ads waits for the reward.
    EXPECT_EQ(PlayerPrefs::GetInt(MonetizationManager::kRewardedTotalCount, 0), 1);

    // The house ad runs its full length; the reward is not paid inside the notification.
    RunFor(house.settings().rewardedSeconds + 0.05f);
    EXPECT_FALSE(house.IsShowing());
    // The ad has ended by now, and these frames let the manager settle it and pay the button.
    Step(2);
    EXPECT_EQ(button->collected, 1);
    EXPECT_EQ(button->closed, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(MonetizationManager::kRewardedWatchedTotalCount, 0), 1);
    EXPECT_TRUE(HasDesign("Rewarded:Displayed:Joker"));
    EXPECT_TRUE(HasDesign("Rewarded:Watched:Joker"));
    EXPECT_FALSE(HasDesign("Rewarded:Closed:Joker"));

    // Nothing more is paid later, and the next ad loads.
    RunFor(2);
    EXPECT_EQ(button->collected, 1);
    EXPECT_TRUE(mm.isRewardedAdAvailable());
}

TEST_F(MonetizationTest, RewardedAdClosedBeforeItsEndRunsTheClosePathOnly) {
    HouseAdNetwork& house = MakeRewardedAdsReady();
    MonetizationManager& mm = CreateMonetizationManager();
    CountingRewardedButton* button = MakeButton();
    RunFor(0.2f);
    mm.ShowRewarded("Key", button);
    RunFor(1);
    house.CloseShowingAd();
    // Time runs on past the full length of the ad, to show that no late reward arrives once the ad
    // was closed early.
    RunFor(house.settings().rewardedSeconds + 1);
    EXPECT_EQ(button->collected, 0);
    EXPECT_EQ(button->closed, 1);
    EXPECT_EQ(CountDesign("Rewarded:Closed:Key"), 1);
    EXPECT_FALSE(HasDesign("Rewarded:Watched:Key"));
    EXPECT_EQ(PlayerPrefs::GetInt(MonetizationManager::kRewardedWatchedTotalCount, 0), 0);
}

TEST_F(MonetizationTest, ButtonDestroyedWhileItsAdIsUpIsSkippedButTheAdStillCounts) {
    HouseAdNetwork& house = MakeRewardedAdsReady();
    MonetizationManager& mm = CreateMonetizationManager();
    CountingRewardedButton* button = MakeButton();
    RunFor(0.2f);
    mm.ShowRewarded("Wheel", button);
    Destroy(button->gameObject());
    Step();
    // A Ref turns false once its object is gone. The check accepts an empty list as well as one
    // with dead entries; what matters is that no live button is left.
    EXPECT_TRUE(std::none_of(MonetizationManager::rewardedButtons.begin(),
                             MonetizationManager::rewardedButtons.end(),
                             [](const Ref<RewardedButton>& b) { return static_cast<bool>(b); }));
    RunFor(house.settings().rewardedSeconds + 0.5f);
    // The view is counted and reported even though there is no button left to pay.
    EXPECT_EQ(PlayerPrefs::GetInt(MonetizationManager::kRewardedWatchedTotalCount, 0), 1);
    EXPECT_TRUE(HasDesign("Rewarded:Watched:Wheel"));
}

TEST_F(MonetizationTest, SceneChangeBeforeTheRewardReachesNoDeadButton) {
    HouseAdNetwork& house = MakeRewardedAdsReady();
    engine().RegisterScene("Level", [] {});
    MonetizationManager& mm = CreateMonetizationManager();
    CountingRewardedButton* button = MakeButton();
    RunFor(0.2f);
    mm.ShowRewarded("Continue", button);
    // The load takes the button away with the old scene, so the raw pointer is not used after this
    // line.
    engine().LoadSceneNow("Level");
    ASSERT_TRUE(MonetizationManager::Instance);  // the manager is kept across the load
    RunFor(house.settings().rewardedSeconds + 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt(MonetizationManager::kRewardedWatchedTotalCount, 0), 1);
    // The manager must also leave its in-progress state, even though the button that started the
    // ad is gone.
    EXPECT_FALSE(mm.rewardedInProgress());
}

TEST_F(MonetizationTest, NoRewardedReadyShowsNothingAndHidesEveryButton) {
    HouseAdNetwork& house = MakeRewardedAdsNeverReady();
    MonetizationManager& mm = CreateMonetizationManager();
    CountingRewardedButton* button = MakeButton();
    RunFor(1);
    EXPECT_FALSE(mm.isRewardedAdAvailable());
    // The button was created active, so the manager's refresh has to have hidden it.
    EXPECT_FALSE(button->gameObject()->activeSelf());
    mm.ShowRewarded("Joker", button);
    EXPECT_FALSE(house.IsShowing());
    EXPECT_TRUE(Log::Contains(MonetizationManager::kNoRewarded, LogLevel::Warning));
    RunFor(1);
    EXPECT_EQ(button->collected + button->closed, 0);
    // A request that shows no ad must not raise the count of shown ads, and it runs neither the
    // reward path nor the close path.
    EXPECT_EQ(PlayerPrefs::GetInt(MonetizationManager::kRewardedTotalCount, 0), 0);
}

TEST_F(MonetizationTest, RewardedAdThatFailsToShowIsSettledAsClosedAndTheNextOneLoads) {
    HouseAdNetwork& house = MakeRewardedAdsFailing();
    MonetizationManager& mm = CreateMonetizationManager();
    CountingRewardedButton* button = MakeButton();
    RunFor(0.2f);
    ASSERT_TRUE(mm.isRewardedAdAvailable());
    mm.ShowRewarded("Continue", button);
    RunFor(0.2f);
    EXPECT_EQ(button->collected, 0);
    // A failed show takes the same path as an early close, so the button still gets exactly one
    // answer.
    EXPECT_EQ(button->closed, 1);
    EXPECT_FALSE(mm.rewardedInProgress());
    // The failure rate drops to 0 before the next wait; the check after it is that a new ad has
    // loaded.
    house.settings().rewarded.displayFailRate = 0.0f;
    RunFor(0.5f);
    EXPECT_TRUE(mm.isRewardedAdAvailable());
}

TEST_F(MonetizationTest, FailedRewardedLoadRetriesAfterThreeSeconds) {
    HouseAdNetwork& house = MakeRewardedAdsReady();
    house.FailNextLoads(2);  // the first interstitial load and the first rewarded load
    MonetizationManager& mm = CreateMonetizationManager();
    // At 2.5 s the interstitial's one-second retry is over, but the rewarded unit's three-second
    // wait is not. One second more, at 3.5 s, passes it.
    RunFor(2.5f);
    EXPECT_TRUE(mm.isInterstitialAdAvailable());  // retried after 1 s
    EXPECT_FALSE(Services::Ads().IsRewardedReady(mm.RewardedAdUnitID()));
    RunFor(1);
    EXPECT_TRUE(Services::Ads().IsRewardedReady(mm.RewardedAdUnitID()));
}

// ------------------------------------------------------------------ notification order (recording SDK)

class RewardedOrderTest : public MonetizationTest {
protected:
    // Prepares the recording service with one rewarded ad ready. Nothing plays by itself here, so
    // a shown ad stays up until the test sends a notification.
    MonetizationManager* Ready() {
        MonetizationManager* mm = &CreateMonetizationManager();
        ads().CompleteInitialize(false);
        ads().SetReady(AdFormat::Rewarded, mm->RewardedAdUnitID(), true);
        return mm;
    }
};

TEST_F(RewardedOrderTest, EachShownAdIsSettledOnceWhateverTheNotificationOrder) {
    struct Case {
        const char* name;
        std::vector<AdNotificationKind> notifications;
        int collected, closed;
    };
    // The result depends on what was received before the next frame, not on the order. Hidden
    // followed by Rewarded still pays, because both arrive before the ad is settled. Repeated
    // notifications count once, and without any reward the ad counts as closed.
    const std::vector<Case> cases = {
        {"reward then hidden", {AdNotificationKind::Rewarded, AdNotificationKind::Hidden}, 1, 0},
        {"hidden then reward in the same frame",
         {AdNotificationKind::Hidden, AdNotificationKind::Rewarded},
         1,
         0},
        {"hidden twice", {AdNotificationKind::Hidden, AdNotificationKind::Hidden}, 0, 1},
        {"reward twice and hidden twice",
         {AdNotificationKind::Rewarded, AdNotificationKind::Rewarded, AdNotificationKind::Hidden,
          AdNotificationKind::Hidden},
         1,
         0},
        {"hidden only", {AdNotificationKind::Hidden}, 0, 1},
    };
    MonetizationManager* mm = Ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button for each case starts its counters at zero.
        CountingRewardedButton* button = MakeButton();
        Step();
        // The ad from the previous case is used up, so another must be ready before ShowRewarded
        // can do anything.
        ads().SetReady(AdFormat::Rewarded, mm->RewardedAdUnitID(), true);
        mm->ShowRewarded("P", button);
        for (const AdNotificationKind k : c.notifications)
            ads().Emit(k, AdFormat::Rewarded, mm->RewardedAdUnitID());
        EXPECT_EQ(button->collected, 0);  // never inside the notification
        // This frame settles the ad. What is sent after it must find nothing left to pay or close.
        Step();
        // A notification that comes after the settle changes nothing either.
        ads().Emit(AdNotificationKind::Hidden, AdFormat::Rewarded, mm->RewardedAdUnitID());
        ads().Emit(AdNotificationKind::Rewarded, AdFormat::Rewarded, mm->RewardedAdUnitID());
        Step(2);
        EXPECT_EQ(button->collected, c.collected);
        EXPECT_EQ(button->closed, c.closed);
        Destroy(button->gameObject());
    }
}

TEST_F(RewardedOrderTest, OnlyTheButtonOfTheAdShownIsPaid) {
    MonetizationManager* mm = Ready();
    CountingRewardedButton* first = MakeButton("First");
    CountingRewardedButton* second = MakeButton("Second");
    Step();
    mm->ShowRewarded("First", first);
    // Showing an ad hides the other buttons too, not just the one that was pressed.
    EXPECT_FALSE(second->gameObject()->activeSelf());
    mm->ShowRewarded("Second", second);  // the first ad is still up: nothing new is shown
    // The recorded call ends with the placement name, so the two requests can be told apart even
    // though they share one ad unit.
    EXPECT_EQ(ads().CountCalls("ShowRewarded " + mm->RewardedAdUnitID() + " First"), 1);
    EXPECT_EQ(ads().CountCalls("ShowRewarded " + mm->RewardedAdUnitID() + " Second"), 0);
    ads().Emit(AdNotificationKind::Rewarded, AdFormat::Rewarded, mm->RewardedAdUnitID());
    ads().Emit(AdNotificationKind::Hidden, AdFormat::Rewarded, mm->RewardedAdUnitID());
    Step(2);
    EXPECT_EQ(first->collected, 1);
    EXPECT_EQ(second->collected, 0);
}

TEST_F(RewardedOrderTest, NullButtonStillCountsAndReportsTheWatchedAd) {
    MonetizationManager* mm = Ready();
    mm->ShowRewarded("Shop_UnlockBall", nullptr);
    ads().Emit(AdNotificationKind::Rewarded, AdFormat::Rewarded, mm->RewardedAdUnitID());
    ads().Emit(AdNotificationKind::Hidden, AdFormat::Rewarded, mm->RewardedAdUnitID());
    Step(2);
    // No button is needed for the counter and the analytics event, which belong to the ad and not
    // to its button.
    EXPECT_EQ(mm->rewardedWatchedTotalCount, 1);
    EXPECT_TRUE(HasDesign("Rewarded:Watched:Shop_UnlockBall"));
    // The line about collecting is logged only when there is a button to pay.
    EXPECT_FALSE(Log::Contains(MonetizationManager::kAboutToCollect));
}

TEST_F(RewardedOrderTest, AttributionMilestonesFollowTheLifetimeCounters) {
    ServiceSettings settings;
    settings.attributionTokenFirstRewarded = "tok001";
    settings.attributionTokenFifthRewarded = "tok005";
    settings.attributionTokenInterstitial10 = "tok010";
    // The tokens are put in place before Ready creates the manager.
    Services::SetSettings(settings);
    MonetizationManager* mm = Ready();
    // Six watched ads take the counter from 1 to 6. Only 1 and 5 have a token, so the views in
    // between and the sixth must track nothing.
    for (int i = 1; i <= 6; ++i) {
        ads().SetReady(AdFormat::Rewarded, mm->RewardedAdUnitID(), true);
        mm->ShowRewarded("P", nullptr);
        // Only the reward is sent, without a hidden notification. That alone is enough for the
        // next frame to settle the ad and free the manager for another round.
        ads().Emit(AdNotificationKind::Rewarded, AdFormat::Rewarded, mm->RewardedAdUnitID());
        Step(2);
    }
    EXPECT_EQ(attribution().trackedTokens, (std::vector<std::string>{"tok001", "tok005"}));
    // Cleared so that the second comparison sees interstitial tokens alone.
    attribution().trackedTokens.clear();
    // The counts are passed in directly, with no ads shown. Of 1 to 11 only 10 matches a
    // milestone, so 11 must not send the token again.
    for (int i = 1; i <= 11; ++i) SDKEventManager::InterstitialShowed(i, mm->InterstitialAdUnitID());
    EXPECT_EQ(attribution().trackedTokens, (std::vector<std::string>{"tok010"}));
}

// ------------------------------------------------------------------ buttons

TEST_F(RewardedOrderTest, ButtonFollowsReadinessAndRegistersOnce) {
    MonetizationManager* mm = Ready();
    CountingRewardedButton* button = MakeButton();
    Step();
    EXPECT_TRUE(button->inited);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    // The button has already registered during its first frame, so these two calls must leave the
    // list with one entry, not three.
    button->Initialize();
    button->Initialize();
    EXPECT_EQ(std::count(MonetizationManager::rewardedButtons.begin(),
                         MonetizationManager::rewardedButtons.end(), Ref<RewardedButton>(button)),
              1);
    // The ad goes (a rewarded ad was shown and closed): the next refresh hides the button.
    mm->ShowRewarded("P", nullptr);
    ads().Emit(AdNotificationKind::Hidden, AdFormat::Rewarded, mm->RewardedAdUnitID());
    // 0.6 s is long enough to include one of the half-second refreshes.
    RunFor(0.6f);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    ads().SetReady(AdFormat::Rewarded, mm->RewardedAdUnitID(), true);
    // The button was hidden by now, so the manager's refresh has to bring it back; an inactive
    // button must therefore stay registered.
    RunFor(0.6f);
    EXPECT_TRUE(button->gameObject()->activeSelf());
}

TEST_F(MonetizationTest, ButtonWithoutManagerLogsOnTapAndKeepsItsLook) {
    CountingRewardedButton* button = MakeButton();
    Step();
    button->OnTap();
    EXPECT_TRUE(Log::Contains(RewardedButton::kNoMonetizationManager));
    EXPECT_TRUE(button->gameObject()->activeSelf());
    // Without a manager the button does not register, and nothing hides it either.
    EXPECT_TRUE(MonetizationManager::rewardedButtons.empty());
}

// ------------------------------------------------------------------ interstitial and cool-down

TEST_F(MonetizationTest, InterstitialWaitsForItsCoolDownInRealSeconds) {
    HouseAdNetwork& house = UseHouseAds();
    MonetizationManager& mm = CreateMonetizationManager();
    RunFor(1);
    ASSERT_TRUE(mm.isInterstitialAdAvailable());
    mm.ShowInterstitial();  // inside the first 30 s
    EXPECT_FALSE(house.IsShowing());
    // The attempt is refused before the line about trying to show is written, which tells a
    // running cool-down apart from a missing ad.
    EXPECT_FALSE(Log::Contains(MonetizationManager::kTryToShow));

    Time::timeScale = 0.0f;  // a paused game still counts real seconds
    // With the second already spent loading, this makes 30.5 s, just past the 30 s cool-down.
    // Scaled time would have stood still at 1 s.
    RunFor(29.5f);
    Time::timeScale = 1.0f;
    mm.ShowInterstitial();
    EXPECT_TRUE(house.IsShowing());
    EXPECT_EQ(PlayerPrefs::GetInt(MonetizationManager::kInterstitialTotalCount, 0), 1);
    EXPECT_TRUE(HasDesign("Interstitial:Displayed"));

    RunFor(house.settings().interstitialSeconds + 1);
    EXPECT_FALSE(house.IsShowing());
    // The cool-down counts again from the close: 10 s later nothing shows, and nothing restarts it.
    RunFor(10);
    Log::ClearSink();
    mm.ShowInterstitial();
    EXPECT_FALSE(house.IsShowing());
    EXPECT_FALSE(Log::Contains(MonetizationManager::kTryToShow));
    // This brings the wait to about 31 s after the close. Had the refused attempt restarted the
    // cool-down, only 20.1 s would have counted and the ad below would not show.
    RunFor(20.1f);
    mm.ShowInterstitial();
    EXPECT_TRUE(house.IsShowing());
}

TEST_F(MonetizationTest, InterstitialWithNothingLoadedRestartsTheCoolDown) {
    HouseAdSettings settings;
    // With a fill rate of 0 no interstitial is ever loaded, so the attempt gets past the cool-down
    // and then finds nothing to show.
    settings.interstitial.fillRate = 0.0f;
    UseHouseAds(settings);
    MonetizationManager& mm = CreateMonetizationManager();
    RunFor(31);
    mm.ShowInterstitial();
    EXPECT_TRUE(Log::Contains(MonetizationManager::kTryToShow));
    EXPECT_TRUE(Log::Contains(MonetizationManager::kNoInterstitial));
    // The failed attempt moves the cool-down's starting point to the present, so another full wait
    // must pass before the next try. The counter of shown interstitials stays at 0.
    EXPECT_NEAR(mm.lastTimeAnAdShowed, MonetizationManager::Now(), 1e-3);
    EXPECT_EQ(mm.interstitialTotalCount, 0);
}

TEST_F(MonetizationTest, InterstitialsOffShowNothing) {
    HouseAdNetwork& house = UseHouseAds();
    MonetizationManager& mm = CreateMonetizationManager();
    mm.ActivateAds = false;
    // 31 s are past the cool-down, so the switch is the only thing left that can hold the ad back.
    RunFor(31);
    mm.ShowInterstitial();
    EXPECT_FALSE(house.IsShowing());
}

TEST_F(MonetizationTest, RemoteFrequencyReplacesTheCoolDown) {
    MonetizationManager& mm = CreateMonetizationManager();
    EXPECT_FLOAT_EQ(mm.AdShowingFrequency, 30.0f);  // nothing remote: the configured value stays
    // The value arrives after the manager has started and takes effect at once, with no frame in
    // between.
    remoteSettings().Deliver({{"interstitial_frequency", 45.0f}});
    EXPECT_FLOAT_EQ(mm.AdShowingFrequency, 45.0f);
}

TEST_F(MonetizationTest, WatchedRewardedAdRestartsTheInterstitialCoolDown) {
    HouseAdNetwork& house = MakeRewardedAdsReady();
    MonetizationManager& mm = CreateMonetizationManager();
    RunFor(25);
    mm.ShowRewarded("P", nullptr);
    RunFor(house.settings().rewardedSeconds + 0.5f);
    // The total is now far above 30 s, but only about 25.5 s have passed since the rewarded ad
    // ended. The interstitial is refused, which shows that the cool-down counts from that ad.
    RunFor(25);  // 30 s after the start, but not after the rewarded ad
    mm.ShowInterstitial();
    EXPECT_FALSE(house.IsShowing());
    // Six seconds more bring the wait to about 31.5 s, so the same call now succeeds.
    RunFor(6);
    mm.ShowInterstitial();
    EXPECT_TRUE(house.IsShowing());
}

// ------------------------------------------------------------------ lifetime

TEST_F(MonetizationTest, SecondManagerCountsTheReloadAndDestroysItself) {
    MonetizationManager& first = CreateMonetizationManager();
    EXPECT_EQ(PlayerPrefs::GetInt(MonetizationManager::kSessionCount, 0), 1);
    GameObject* copy = engine().CreateGameObject("Monetization Manager");
    copy->AddComponent<MonetizationManager>();
    // The second manager raises the session number held in memory as soon as it is added, while
    // the stored launch count stays at 1.
    EXPECT_EQ(MonetizationManager::CurrentSession(), 1);
    // The extra manager is gone only after a frame has run. Both objects share a name, so the
    // lookup below finds the first one only once the copy has been removed.
    Step();
    EXPECT_EQ(MonetizationManager::Instance.get(), &first);
    EXPECT_EQ(PlayerPrefs::GetInt(MonetizationManager::kSessionCount, 0), 1);
    EXPECT_EQ(engine().Find("Monetization Manager"), first.gameObject());
    // The copy must not start the ad service a second time before it goes.
    EXPECT_EQ(ads().CountCalls("Initialize"), 1);
}

TEST_F(MonetizationTest, CountersComeBackFromTheStore) {
    // Both values are stored before the manager exists, because it picks them up when it is
    // created.
    PlayerPrefs::SetInt(MonetizationManager::kInterstitialTotalCount, 9);
    PlayerPrefs::SetInt(MonetizationManager::kRewardedWatchedTotalCount, 4);
    MonetizationManager& mm = CreateMonetizationManager();
    EXPECT_EQ(mm.interstitialTotalCount, 9);
    EXPECT_EQ(mm.rewardedWatchedTotalCount, 4);
}

TEST_F(MonetizationTest, EmptyUnitIdSkipsTheLoadWithAnError) {
    ServiceSettings settings;
    settings.rewardedAdUnitId = "";
    // The settings must be replaced before the manager is created, and the loads are requested
    // once initialisation completes.
    Services::SetSettings(settings);
    CreateMonetizationManager();
    ads().CompleteInitialize(false);
    EXPECT_TRUE(Log::Contains(MonetizationManager::kEmptyUnitId + "rewarded"));
    EXPECT_EQ(ads().CountCalls("LoadRewarded"), 0);
    // The rewarded unit is skipped on its own; the interstitial load still goes out once.
    EXPECT_EQ(ads().CountCalls("LoadInterstitial house-interstitial"), 1);
}

}  // namespace

namespace {
// A launch is counted once, whether the session manager or the advertising manager gets there first.
TEST_F(MonetizationTest, ALaunchIsCountedOnceWithTheSessionManager) {
    GameObject* session = engine().CreateGameObject("Session Manager");
    session->AddComponent<SessionManager>();
    // The session manager comes first here. If both added to the count, the stored value would be
    // 2.
    CreateMonetizationManager();
    EXPECT_EQ(PlayerPrefs::GetInt(MonetizationManager::kSessionCount, 0), 1);
}
}  // namespace
