/*
 * Checks the screen that draws house ads, both full-screen rewarded ads and the banner strip. The
 * house ad network is set up first and the manager after it, and the tests then let engine time
 * run so that loads and retries can happen. The screen is one shared instance, reached through
 * HouseAdScreen::Instance, and it exists before any ad is shown.
 */
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/HouseAdScreen.h"
#include "services/MonetizationManager.h"

namespace {

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class HouseAdScreenTest : public TestWorld {};

TEST_F(HouseAdScreenTest, TheRewardedAdIsOnScreenWithItsCountdownAndClosingItForfeitsTheReward) {
    HouseAdNetwork& house = MakeRewardedAdsReady();
    MonetizationManager& mm = CreateMonetizationManager();
    auto* button = engine().CreateGameObject("Offer")->AddComponent<CountingRewardedButton>();
    RunFor(0.6f);
    HouseAdScreen* screen = HouseAdScreen::Instance.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->adShown());
    mm.ShowRewarded("Joker", button);
    Step(2);
    EXPECT_TRUE(screen->adShown());
    EXPECT_FALSE(screen->shownTitle().empty());
    const GameObject* value = engine().Find("Countdown");
    ASSERT_NE(value, nullptr);
    RunFor(1);
    // The tap comes one second into the ad, before its end, so the button must get its close call
    // and no reward.
    ASSERT_TRUE(Tap(HouseAdScreen::kCloseButton));
    Step(2);
    EXPECT_FALSE(house.IsShowing());
    EXPECT_FALSE(screen->adShown());
    EXPECT_EQ(button->collected, 0);
    EXPECT_EQ(button->closed, 1);
}

TEST_F(HouseAdScreenTest, TheScreenIsKeptAcrossSceneLoadsAndMadeOnce) {
    engine().RegisterScene("Level", [] {});
    CreateMonetizationManager();
    HouseAdScreen* screen = HouseAdScreen::Instance.get();
    ASSERT_NE(screen, nullptr);
    engine().LoadSceneNow("Level");
    EXPECT_EQ(HouseAdScreen::Instance.get(), screen);
    // Ensure has to return the screen that already exists instead of making a second one.
    EXPECT_EQ(HouseAdScreen::Ensure(), screen);
}

TEST_F(HouseAdScreenTest, TheBannerStripShowsOnceTheBannerLoads) {
    UseHouseAds();
    GameObject* holder = engine().CreateGameObject("Monetization Manager");
    auto* mm = holder->AddComponent<MonetizationManager>();
    // The banner switch is set before the first frame, which is why the manager is built by hand
    // here.
    mm->ActivateBanner = true;
    Step();
    RunFor(1);
    EXPECT_TRUE(mm->bannerShown());
    ASSERT_NE(HouseAdScreen::Instance.get(), nullptr);
    EXPECT_TRUE(HouseAdScreen::Instance->bannerShown());
    mm->HideBanner();
    Step();
    EXPECT_FALSE(HouseAdScreen::Instance->bannerShown());
}

TEST_F(HouseAdScreenTest, AFailingBannerRetriesEveryTwoSeconds) {
    HouseAdSettings settings;
    // A fill rate of 0 makes the banner load fail, until the test raises it to 1 further down.
    settings.banner.fillRate = 0.0f;
    HouseAdNetwork& house = UseHouseAds(settings);
    GameObject* holder = engine().CreateGameObject("Monetization Manager");
    auto* mm = holder->AddComponent<MonetizationManager>();
    mm->ActivateBanner = true;
    Step();
    RunFor(1);
    EXPECT_FALSE(mm->bannerShown());
    house.settings().banner.fillRate = 1.0f;
    // 2.6 s leaves room for one full two-second retry interval and for the load that follows it.
    RunFor(2.6f);
    EXPECT_TRUE(mm->bannerShown());
}

}  // namespace
