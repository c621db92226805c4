/*
 * Checks the crowd, value and idle reward upgrades, together with the idle coins that build up
 * between visits. Stored values go into the prefs before BuildWithUpgrades, because the manager
 * takes them over as it is set up; price lists are changed in the configure callback for the same
 * reason. A purchase moves the gold, the step index and the stored value together, and the tests
 * check both the live fields and the prefs. Idle coins follow from WallClock and the date of the
 * last collection, so time is moved by hand.
 */
#include <limits>

#include "ProgressionWorld.h"
#include "platform/core/Clock.h"
#include "platform/ui/Text.h"

namespace {

using U = UpgradeManager_TRIV_V2;

TEST(UpgradePrices, PastTheListTheLastPriceRepeatsAsMultiplesOfItself) {
    const std::vector<int> list{100, 250, 600};
    // The list ends at step 2 with 600. Step 3 costs twice that, step 4 three times and step 5
    // four times: 1200, 1800, 2400.
    const int expected[] = {100, 250, 600, 1200, 1800, 2400};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(U::PriceOf(list, i), expected[i]) << "step " << i;
    EXPECT_EQ(U::PriceOf(list, -3), 100) << "a negative step reads as the first";
    // Step 10 of a list with one price asks for eleven times that price, far beyond what an int
    // holds.
    EXPECT_EQ(U::PriceOf({std::numeric_limits<int>::max() / 2}, 10), std::numeric_limits<int>::max())
        << "saturates instead of wrapping to a cheap price";
}

TEST_F(ProgressionWorld, AnEmptyPriceListIsAnErrorAndNeverAFreeStep) {
    // Cleared inside the callback, so the manager never sees the filled list.
    U* u = BuildWithUpgrades(1000000, [](U& m) { m.ListPriceCharacterCount.clear(); });
    EXPECT_GE(CountErrorsStartingWith(U::kEmptyPriceList), 1);
    EXPECT_EQ(u->UpgradeCost_CharacterCount(), std::numeric_limits<int>::max());
    EXPECT_FALSE(u->TryBuyCharacterCountUpgrade(false));
    // The huge price alone would not stop a rewarded step, which needs no coins; the empty list
    // has to be refused for both ways of buying.
    EXPECT_FALSE(u->TryBuyCharacterCountUpgrade(true));
    EXPECT_EQ(gm->CurrentAmountGold, 1000000);
    EXPECT_EQ(PlayerPrefs::GetInt(U::kCountCharacterIndex, 0), 0);
}

TEST_F(ProgressionWorld, TheRunSpawnsTheUpgradedCrowdWorthTheUpgradedValue) {
    // Both values must be stored before the build, as the run spawns its crowd from them during
    // set-up.
    PlayerPrefs::SetInt(U::kCountCharacter, 7);
    PlayerPrefs::SetInt(U::kPriceCharacter, 3);
    BuildWithUpgrades(0);
    EXPECT_EQ(gm->countCharacter, 7);
    EXPECT_EQ(gm->priceCharacter, 3);
    EXPECT_EQ(LivingCharacters(), 7);
    EXPECT_EQ(gm->GetFlawlessAmount(1), 10);  // 7 x 3 / 2
}

TEST_F(ProgressionWorld, BuyingACountStepPaysAddsACharacterAndSendsItsEvents) {
    U* u = BuildWithUpgrades(130);
    // The new character does not have to appear at once, so the crowd is counted again after a
    // second of play.
    const int before = LivingCharacters();
    EXPECT_TRUE(u->TryBuyCharacterCountUpgrade(false));
    EXPECT_EQ(gm->CurrentAmountGold, 30);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager_TRIV_V2::kMoney, -1), 30);
    EXPECT_EQ(PlayerPrefs::GetInt(U::kCountCharacter, 0), u->BeginCountCharacter + 1);
    EXPECT_EQ(PlayerPrefs::GetInt(U::kCountCharacterIndex, 0), 1);
    // The index has moved to 1, so the price is now the second of the list.
    EXPECT_EQ(u->UpgradeCost_CharacterCount(), 250);
    RunFor(1.0f);
    EXPECT_EQ(LivingCharacters(), before + 1);
    EXPECT_TRUE(events.HasDesign("Version2.0:Upgrade:Upgrade_Count_ 001"));
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // sent. The texts are compared exactly, including the space before the three-digit step
    // number.
    ASSERT_FALSE(events.progressions.empty());
    EXPECT_EQ(events.progressions.back().part1, "Version 2.0:Upgrade");
    EXPECT_EQ(events.progressions.back().part2, ":Upgrade_Count_ 001");

    EXPECT_FALSE(u->TryBuyCharacterCountUpgrade(false)) << "30 coins do not buy a 250 step";
    EXPECT_EQ(gm->CurrentAmountGold, 30);
    EXPECT_TRUE(u->TryBuyIDLERewardUpgrade(true)) << "a rewarded step needs no coins";
    EXPECT_TRUE(events.HasDesign("Version2.0:Upgrade:Upgrade_Price_ 001"));
    EXPECT_EQ(gm->CurrentAmountGold, 30);
}

TEST_F(ProgressionWorld, TheWorldLockAllowsThreeStepsAWorld) {
    // UpgradeBlockWorld is 3 in this set-up, so world 1 allows steps 0 to 2, which cost 100, 250
    // and 600.
    U* u = BuildWithUpgrades(100000);
    GameObject* lock = NewGameObject("Lock");
    lock->SetActive(false);
    u->lockCountCharacter = lock;
    Text* caption = NewGameObject("Caption")->AddComponent<Text>();
    u->lockCountWorld = caption;
    EXPECT_TRUE(u->TryBuyCharacterCountUpgrade(false));
    EXPECT_TRUE(u->TryBuyCharacterCountUpgrade(false));
    const int beforeThird = gm->CurrentAmountGold;
    // A false result does not mean that nothing was bought: this call takes the 600 coins and
    // moves the index to 3, and returns false because the lock has closed.
    EXPECT_FALSE(u->TryBuyCharacterCountUpgrade(false)) << "the third step is applied, then the lock shows";
    EXPECT_EQ(gm->CurrentAmountGold, beforeThird - 600);
    EXPECT_EQ(u->currentIndexCount, 3);
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_EQ(caption->text, "Reach World 2");
    const int beforeFourth = gm->CurrentAmountGold;
    EXPECT_FALSE(u->TryBuyCharacterCountUpgrade(false));
    EXPECT_FALSE(u->TryBuyCharacterCountUpgrade(true)) << "a rewarded step respects the lock too";
    EXPECT_EQ(gm->CurrentAmountGold, beforeFourth);
    EXPECT_EQ(u->currentIndexCount, 3);

    // World 2 raises the limit to six steps. The fourth costs 1200, which the remaining 99050
    // coins cover.
    level->CurrentLevelIndex = 2;  // world 2 opens three more
    EXPECT_TRUE(u->TryBuyCharacterCountUpgrade(false));
    EXPECT_EQ(u->currentIndexCount, 4);
}

TEST_F(ProgressionWorld, TheBadgeCountsAffordableStepsEvenLocked) {
    // Index 3 is one past the price list, so the count step costs twice 600. The badge goes by
    // price alone and counts it although the lock forbids buying it.
    PlayerPrefs::SetInt(U::kCountCharacterIndex, 3);  // locked at world 1
    U* u = BuildWithUpgrades(1500);
    GameObject* dot = NewGameObject("Dot");
    Text* text = NewGameObject("DotText")->AddComponent<Text>();
    u->NotificationDotGO = dot;
    u->NotificationDotText = text;
    u->UpdateNotificationDot();
    EXPECT_EQ(text->text, "3");  // 1200, 150 and 80 are all within 1500
    gm->SetMoney(100);
    gm->AddMoney(0);  // every coin change refreshes the buttons and the badge
    // With 100 coins only the idle reward step at 80 is within reach.
    EXPECT_EQ(text->text, "1");
    gm->SetMoney(0);
    gm->AddMoney(0);
    EXPECT_FALSE(dot->activeSelf());
    EXPECT_EQ(text->text, "");
}

TEST_F(ProgressionWorld, CostQueriesAndWorldTargets) {
    U* u = BuildWithUpgrades(0, [](U& m) {
        m.ListPriceCharacterCount = {100};
        m.ListPriceCharacterPrice = {100};
        m.ListPriceIDLEReward = {101};
    });
    // The sum of 301 over three upgrades is 100 in whole coins; the 101 shows that the dearest
    // price is picked separately.
    EXPECT_EQ(u->GetAverageUpgradeCost(), 100);
    EXPECT_EQ(u->GetHigherUpgradeCost(), 101);
    EXPECT_EQ(u->getMoneyToWorld(1), 1000);
    EXPECT_EQ(u->getMoneyToWorld(2), 2000);
    // Worlds count from 1 and the list holds two limits, 1000 and 2000. From there each world
    // doubles the last limit, giving 4000 and 8000; world 200 would overflow, so it stops at the
    // largest int.
    EXPECT_EQ(u->getMoneyToWorld(3), 4000);
    EXPECT_EQ(u->getMoneyToWorld(4), 8000);
    EXPECT_EQ(u->getMoneyToWorld(200), std::numeric_limits<int>::max());
    EXPECT_EQ(gm->getMoneyToWorld(3), 4000) << "the run asks the upgrades";
}

TEST_F(ProgressionWorld, StoredValuesOutOfRangeFallBackToTheirDefaults) {
    PlayerPrefs::SetInt(U::kCountCharacter, 5000000);
    PlayerPrefs::SetInt(U::kPriceCharacterIndex, -7);
    PlayerPrefs::SetInt(U::kIDLEReward, -1);
    U* u = BuildWithUpgrades(0);
    EXPECT_EQ(u->countCharacter, u->BeginCountCharacter);
    EXPECT_EQ(u->currentIndexPrice, 0);
    EXPECT_EQ(u->UpgradeCost_CharacterValue(), 150);
    EXPECT_EQ(u->IDLEReward, u->BeginIDLEReward);
    // One error for each of the three bad values, and none for the keys that were simply never
    // stored.
    EXPECT_EQ(CountErrorsStartingWith(U::kBadStoredValue), 3);
    EXPECT_EQ(LivingCharacters(), u->BeginCountCharacter);
}

TEST_F(ProgressionWorld, UpgradeTutorialShowsOnceAtItsGameAndAPurchaseEndsIt) {
    // The stored game count has to equal upgradeTuto_game when the manager is set up for the
    // tutorial to show.
    PlayerPrefs::SetInt("CountGame", 2);
    U* u = BuildWithUpgrades(1000, [](U& m) { m.upgradeTuto_game = 2; });
    EXPECT_TRUE(u->tutoDisplay);
    EXPECT_EQ(PlayerPrefs::GetInt(U::kSeenTutoUpgrade, 0), 1);
    EXPECT_TRUE(u->TryBuyCharacterValueUpgrade(false));
    EXPECT_FALSE(u->tutoDisplay);
    // The purchase that closes the tutorial also moves the game count on from 2 to 3.
    EXPECT_EQ(PlayerPrefs::GetInt("CountGame", 0), 3);
    u->DisplayTutoUpgrade(true);
    EXPECT_FALSE(u->tutoDisplay) << "seen once: never again";
}

// ---------------------------------------------------------------- idle reward

TEST(IdleClock, DateTextHasNoLeadingZerosAndReadsBack) {
    DateTime t;
    t.year = 2024, t.month = 3, t.day = 5, t.hour = 7, t.minute = 8, t.second = 9;
    EXPECT_EQ(U::DateText(t), "2024/3/5/7/8/9");
    DateTime back;
    ASSERT_TRUE(U::ParseDateText("2024/3/5/7/8/9", back));
    EXPECT_EQ(U::DateText(back), "2024/3/5/7/8/9");
    // The refused texts cover nothing at all, plain words, five parts, seven parts, month 13, a
    // negative hour, a letter for the seconds, an empty month and a year too large for an int.
    for (const char* bad : {"", "garbage", "2024/3/5/7/8", "2024/3/5/7/8/9/1", "2024/13/5/7/8/9", "2024/3/5/-7/8/9",
                            "2024/3/5/7/8/x", "2024//5/7/8/9", "99999999999/3/5/7/8/9"})
        EXPECT_FALSE(U::ParseDateText(bad, back)) << bad;
}

// From 23:00 on the 31st to 00:30 on the 1st. The month fields are equal here, so the last
// argument alone says that the month has changed; without it the day runs backwards from 31 to 1
// and the result is negative.
TEST(IdleClock, AcrossTheMonthEndOnlyTheTimeSinceTheLastCollectCounts) {
    DateTime last, now;
    last.day = 31, last.hour = 23;
    now.day = 1, now.minute = 30;
    EXPECT_EQ(U::IdleElapsedSeconds(last, now, true), 5398);
    EXPECT_LT(U::IdleElapsedSeconds(last, now, false), 0);
}

TEST_F(ProgressionWorld, IdleRewardAccruesCappedAndTripledOnCollection) {
    WallClock::SetFixed(2026, 12, 23, 12, 0, 0);
    U* u = BuildWithUpgrades(0);  // the first start stamps the idle clock
    EXPECT_EQ(PlayerPrefs::GetString(U::kLastConnect), "2026/12/23/12/0/0");
    EXPECT_EQ(PlayerPrefs::GetInt(U::kFirstTimeConnect, 1), 0);
    WallClock::Advance(60);
    // 60 seconds at 200 coins each.
    EXPECT_EQ(u->GetAmountIDLEReward(), 12000);
    u->CollectIDLEReward_TRIPLE();
    EXPECT_EQ(gm->CurrentAmountGold, 36000);
    EXPECT_EQ(u->AmountIDLEReward, 0);
    // Collecting moves the stored date to now, so the same minute cannot be paid twice.
    EXPECT_EQ(PlayerPrefs::GetString(U::kLastConnect), "2026/12/23/12/1/0");
    WallClock::Advance(3600);
    EXPECT_EQ(u->GetAmountIDLEReward(), 200 * 240) << "capped at four minutes";
}

TEST_F(ProgressionWorld, MonthRollOverPaysTheCappedAmount) {
    // Marks the first start as past, so the stored date is used instead of being replaced by a new
    // stamp.
    PlayerPrefs::SetInt(U::kFirstTimeConnect, 0);
    PlayerPrefs::SetString(U::kLastConnect, "2026/12/31/23/0/0");
    WallClock::SetFixed(2027, 1, 1, 0, 30, 0);
    U* u = BuildWithUpgrades(0, [](U& m) { m.IdleRewardMultiplier = 1.5f; });
    // Ninety minutes are cut to 240 seconds: 1.5 x 200 x 240 = 72000. The amount is ready after
    // set-up, with no call to GetAmountIDLEReward.
    EXPECT_EQ(u->AmountIDLEReward, static_cast<int>(1.5f * 200 * 240));
}

TEST_F(ProgressionWorld, AStoredDateThatDoesNotParseRestartsTheClockAndPaysNothing) {
    PlayerPrefs::SetInt(U::kFirstTimeConnect, 0);
    PlayerPrefs::SetString(U::kLastConnect, "12/23/2026 noon");
    U* u = BuildWithUpgrades(0);
    EXPECT_EQ(CountErrorsStartingWith(U::kBadStoredDate), 1);
    EXPECT_EQ(u->AmountIDLEReward, 0);
    EXPECT_EQ(PlayerPrefs::GetString(U::kLastConnect), U::DateText(WallClock::Now()));
}

TEST_F(ProgressionWorld, IdleFillGrowsAndTheFullChestShakes) {
    Image* fill = nullptr;
    GameObject* chest = nullptr;
    // The image and the chest are made inside the callback so that the manager has them when it
    // wakes; the captures are by reference because both pointers are used after the build.
    U* u = BuildWithUpgrades(0, [&](U& m) {
        fill = NewGameObject("Fill")->AddComponent<Image>();
        chest = NewGameObject("Chest");
        m.IdleFillImage = fill;
        m.IdleChestAnimatedImage = chest;
    });
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
    WallClock::Advance(120);
    RunFor(2.1f);  // the fill refreshes every two seconds
    // 120 of the 240 seconds that count make half a chest, which does not shake yet.
    EXPECT_NEAR(fill->fillAmount, 0.5f, 0.01f);
    EXPECT_FALSE(Tween::IsTweening(chest));
    WallClock::Advance(500);
    // Together with the 2.1 seconds before, this passes the second refresh at four seconds.
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    EXPECT_TRUE(Tween::IsTweening(chest));
    u->GetAmountIDLEReward();
    u->CollectIDLEReward(false);
    // Collecting empties the fill at once, without waiting for the next refresh.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
}

}  // namespace
