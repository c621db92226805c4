// The currency wheel's rewarded collect and the idle template's start offer, through the real
// house-ad network: what a watched ad pays, what an ad closed early gives back, and the label.
#include <gtest/gtest.h>

#include "EconomyTestSupport.h"
#include "economy/MiniGameCurrencyUI.h"
#include "economy/MoneyManager.h"
#include "economy/RewardedX3.h"
#include "economy/StartRewardedButton.h"
#include "economy/Upgrade.h"
#include "economy/UpgradeManager.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/HouseAdScreen.h"
#include "services/LimitedCashRewardedButton.h"
#include "services/MonetizationManager.h"

namespace {

// Base for the ad tests. Derived fixtures add the wheel or the start offer and share the check for
// a visible ad.
class AdWorld : public TestWorld {
public:
    // OnCashUpdate belongs to the class and not to an object, so handlers added in one test would
    // still be called in the next. The body runs before the TestWorld destructor, so the list is
    // empty by the time the base is torn down.
    ~AdWorld() override { UpgradeManager::OnCashUpdate.Clear(); }

    // The Instance test must stay first: where no ad screen exists the answer is false, without
    // touching a null reference.
    bool AdOnScreen() const { return HouseAdScreen::Instance && HouseAdScreen::Instance->adShown(); }
};

// ---------------------------------------------------------------- the wheel's rewarded collect

class WheelAdWorld : public AdWorld {
public:
    // Builds the wheel by hand and starts a round worth 100. Tests that want ads create the
    // monetization manager first. Init stays last, after the labels, the needle and both collect
    // buttons are in place.
    void Make() {
        wheel = NewGameObject("Wheel")->AddComponent<MiniGameCurrencyUI>();
        // One band from 90 to -90 carries the factor 2.5, so no test has to aim the needle at a
        // particular multiplier.
        wheel->listMultiplicator = {{{{90, -90}}, 2.5f}};
        wheel->rewardedCurrency = NewGameObject("Rewarded Amount")->AddComponent<Text>();
        wheel->normalCurrency = NewGameObject("Normal Amount")->AddComponent<Text>();
        wheel->buttonNormalCollect = NewGameObject("Normal Collect");
        wheel->pivotNeedle = NewGameObject("Needle");
        GameObject* b = NewGameObject("Rewarded Collect");
        wheel->buttonRewardedCollect = b;
        x3 = AddConfigured<RewardedX3>(b, [&](RewardedX3& r) { r.minGameScript = wheel; });
        wheel->Init(100);
    }
    MiniGameCurrencyUI* wheel = nullptr;
    RewardedX3* x3 = nullptr;
};

// A watched ad is left to run to its end: one second to see the needle held, then ten more in
// which the ad must finish, close and collect without any tap.
TEST_F(WheelAdWorld, TheNeedleStopsForTheAdAndAWatchedAdCollectsOnce) {
    MakeRewardedAdsReady();
    MonetizationManager& mm = CreateMonetizationManager();
    Make();
    RunFor(0.6f);
    ASSERT_TRUE(x3->gameObject()->activeSelf()) << "shown while an ad is ready";
    x3->OnTap();
    Step(2);
    ASSERT_TRUE(AdOnScreen());
    // Sampled only once the ad is up. The same value is compared during the ad and again after the
    // payout, so a needle that moved on before collecting would fail the second check.
    const float stopped = wheel->currentAngle;
    RunFor(1.0f);
    EXPECT_EQ(wheel->currentAngle, stopped) << "the needle waits while the ad plays";
    RunFor(10.0f);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_TRUE(wheel->collected());
    EXPECT_EQ(wheel->currentAngle, stopped) << "the multiplier under the needle was the one paid";
    EXPECT_EQ(mm.rewardedWatchedTotalCount, 1);
    // The screen paid out: the offer has shrunk away and the needle stopped for good.
    RunFor(2.0f);
    EXPECT_EQ(x3->transform().localScale, Vector3::zero());
    EXPECT_EQ(wheel->idMoveNeedle, -1);
}

// Same start as the watched case, but the close button is tapped after one second, so the round
// must stay uncollected and go on.
TEST_F(WheelAdWorld, AnAdClosedEarlySwingsTheNeedleAgainAndPaysNothing) {
    MakeRewardedAdsReady();
    CreateMonetizationManager();
    Make();
    RunFor(0.6f);
    x3->OnTap();
    Step(2);
    ASSERT_TRUE(AdOnScreen());
    const float stopped = wheel->currentAngle;
    RunFor(1.0f);
    ASSERT_TRUE(Tap(HouseAdScreen::kCloseButton));
    Step(2);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_FALSE(wheel->collected());
    // The needle needs some time to leave the stored angle; comparing right after the close could
    // find it still there.
    RunFor(0.3f);
    EXPECT_NE(wheel->currentAngle, stopped) << "the needle swings again";
}

// OnTap is called directly, so the tap arrives whether or not the button is visible while no ad is
// ready.
TEST_F(WheelAdWorld, ATapWithNoAdToShowLeavesTheNeedleSwinging) {
    MakeRewardedAdsNeverReady();
    CreateMonetizationManager();
    Make();
    RunFor(0.6f);
    x3->OnTap();
    Step(2);
    EXPECT_FALSE(AdOnScreen());
    // Taken after the tap, so the later difference proves that the needle is moving now and not
    // merely that it moved before the tap.
    const float at = wheel->currentAngle;
    RunFor(0.3f);
    EXPECT_NE(wheel->currentAngle, at);
    EXPECT_FALSE(wheel->collected());
}

// ---------------------------------------------------------------- the start offer

class StartOfferWorld : public AdWorld {
public:
    // The level is stored under "Key_" plus the name before the component exists, so the upgrade
    // finds it when it loads. Each level past the end of the price list costs 10 more.
    Upgrade* MakeUpgrade(const std::string& name, std::vector<int> prices, int level) {
        PlayerPrefs::SetInt("Key_" + name, level);
        return AddConfigured<Upgrade>(NewGameObject(name), [&](Upgrade& u) {
            u.UpgradeName = name;
            // The list is this call's own copy, so moving it out leaves the caller's case table
            // intact. The callback must run just once, since a second run would find the list
            // empty.
            u.PriceMap = std::move(prices);
            u.MaxPriceBumpPerLevel = 10;
        });
    }
    // Replaces label on each call, so label belongs to the newest offer. The same upgrade may be
    // passed twice.
    StartRewardedButton* MakeOffer(Upgrade* first, Upgrade* second) {
        label = NewGameObject("Label")->AddComponent<Text>();
        return AddConfigured<StartRewardedButton>(NewGameObject("Start Offer"), [&](StartRewardedButton& b) {
            b.FirstUpgrade = first;
            b.SecondUpgrade = second;
            b.RewardText = label;
        });
    }
    Text* label = nullptr;
};

// The expected texts are the two current prices added and divided by four: (10 + 15) / 4 = 6.25,
// one level up (20 + 30) / 4 = 12.5, and (40 + 60) / 4 = 25, written without trailing zeros.
TEST_F(StartOfferWorld, TheLabelShowsAQuarterOfEachUpgradesCurrentCost) {
    struct Case {
        std::vector<int> firstPrices;
        int firstLevel;
        std::vector<int> secondPrices;
        int secondLevel;
        const char* text;
    };
    const Case cases[] = {
        {{10, 20}, 0, {15, 30}, 0, "+$6.25"},
        {{10, 20}, 1, {15, 30}, 1, "+$12.5"},
        {{40}, 0, {60}, 0, "+$25"},
        {{10}, 3, {15}, 0, "+$13.75"},  // past its list: 10 + 3 bumps of 10
    };
    MakeRewardedAdsReady();
    CreateMonetizationManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Upgrade* a = MakeUpgrade("A", c.firstPrices, c.firstLevel);
        Upgrade* b = MakeUpgrade("B", c.secondPrices, c.secondLevel);
        StartRewardedButton* offer = MakeOffer(a, b);
        RunFor(0.6f);
        ASSERT_TRUE(offer->gameObject()->activeSelf());
        EXPECT_EQ(label->text, c.text);
        // Every round reuses the names A and B, so the old objects are destroyed and given a step
        // to go before the next pair is made.
        for (GameObject* g : {a->gameObject(), b->gameObject(), offer->gameObject(), label->gameObject()})
            Destroy(g);
        Step();
    }
}

TEST_F(StartOfferWorld, WithoutAnAdvertisingManagerTheLabelIsLeftAsAuthored) {
    Upgrade* a = MakeUpgrade("A", {10}, 0);
    StartRewardedButton* offer = MakeOffer(a, a);
    // Written after the offer is made, so the final check can tell an untouched label from one
    // that EnableButton filled in.
    label->text = "authored";
    offer->EnableButton();
    Step();
    EXPECT_EQ(label->text, "authored");
    EXPECT_TRUE(offer->gameObject()->activeSelf());
}

TEST_F(StartOfferWorld, AWatchedAdPaysTheWholePartOfTheValueOnce) {
    MakeRewardedAdsReady();
    MonetizationManager& mm = CreateMonetizationManager();
    // The starting cash has to be stored before the UpgradeManager is created, because the manager
    // takes its balance from there.
    PlayerPrefs::SetInt(UpgradeManager::Key_CurrentCash, 7);
    auto* store = NewGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
    StartRewardedButton* offer = MakeOffer(MakeUpgrade("A", {10}, 0), MakeUpgrade("B", {15}, 0));
    RunFor(0.6f);
    offer->OnTap();
    Step(2);
    ASSERT_TRUE(AdOnScreen());
    RunFor(10.0f);
    EXPECT_EQ(store->CurrentCash(), 7 + 6) << "6.25 is paid as 6";
    EXPECT_EQ(mm.rewardedWatchedTotalCount, 1);
    // Two more seconds give a late or repeated payout the chance to show up; the balance must
    // still be 13 and not 19.
    RunFor(2.0f);
    EXPECT_EQ(store->CurrentCash(), 13) << "paid once";
}

// With both stores alive the reward of (40 + 60) / 4 = 25 goes to MoneyManager alone.
// CollectReward is called directly, so no ad is needed.
TEST_F(StartOfferWorld, TheDoubleCashStoreIsPaidWhereThereIsOne) {
    PlayerPrefs::SetInt(UpgradeManager::Key_CurrentCash, 0);
    auto* money = NewGameObject("Money")->AddComponent<MoneyManager>();
    auto* store = NewGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
    StartRewardedButton* offer = MakeOffer(MakeUpgrade("A", {40}, 0), MakeUpgrade("B", {60}, 0));
    Step();
    offer->CollectReward();
    EXPECT_EQ(money->CurrentMoney(), 25);
    EXPECT_EQ(store->CurrentCash(), 0);
}

TEST_F(StartOfferWorld, AnAdClosedEarlyPaysNothing) {
    MakeRewardedAdsReady();
    CreateMonetizationManager();
    auto* store = NewGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
    StartRewardedButton* offer = MakeOffer(MakeUpgrade("A", {40}, 0), MakeUpgrade("B", {60}, 0));
    RunFor(0.6f);
    offer->OnTap();
    Step(2);
    RunFor(1.0f);
    ASSERT_TRUE(Tap(HouseAdScreen::kCloseButton));
    // Leaves time for the offer to come back after the close, which the last check relies on.
    RunFor(1.0f);
    EXPECT_EQ(store->CurrentCash(), 0);
    EXPECT_TRUE(offer->gameObject()->activeSelf()) << "offered again while an ad is ready";
}

// ---------------------------------------------------------------- the limited cash offer

TEST_F(StartOfferWorld, TheCashOfferPaysWhenWatchedAndClosesEitherWay) {
    // The reward of 40 goes to MoneyManager where there is one and otherwise to UpgradeManager;
    // money and cash hold the expected balance of each. An early close pays neither.
    struct Case {
        const char* name;
        bool watched;
        bool withMoneyManager;
        double money;
        int cash;
    };
    const Case cases[] = {
        {"watched, double store", true, true, 40, 0},
        {"watched, integer store only", true, false, 0, 40},
        {"closed early", false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Storage outlives the objects of a round, so without this the 40 paid in one case would
        // count towards the next.
        PlayerPrefs::DeleteAll();
        MoneyManager* money =
            c.withMoneyManager ? NewGameObject("Money")->AddComponent<MoneyManager>() : nullptr;
        auto* store = NewGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
        int hidden = 0;
        auto* offer = AddConfigured<LimitedCashRewardedButton>(NewGameObject("Offer"),
                                                               [&](LimitedCashRewardedButton& b) {
                                                                   b.CashReward = 40;
                                                                   // Holds a reference to this round's counter, so the
                                                                   // offer must be destroyed before the round ends.
                                                                   b.onOfferHidden = [&] { ++hidden; };
                                                               });
        Step();
        // The two outcomes are called directly in place of playing an ad. Both must report the
        // offer hidden exactly once.
        if (c.watched)
            offer->CollectReward();
        else
            offer->RewardedClosed();
        EXPECT_EQ(hidden, 1);
        if (money) {
            EXPECT_EQ(money->CurrentMoney(), c.money);
        }
        EXPECT_EQ(store->CurrentCash(), c.cash);
        // Only a watched offer switches its object off. After an early close the object stays
        // active even though onOfferHidden has run.
        EXPECT_EQ(offer->gameObject()->activeSelf(), !c.watched);
        for (GameObject* g : {offer->gameObject(), store->gameObject()}) Destroy(g);
        // A MoneyManager left over from the first case would take the 40 that the second case
        // expects in the integer store.
        if (money) Destroy(money->gameObject());
        Step();
    }
}

}  // namespace
