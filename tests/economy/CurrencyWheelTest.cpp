// The currency wheel: the multiplier under the swinging needle, its text, and one payout per screen.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "economy/MiniGameCurrencyUI.h"
#include "platform/ui/Text.h"

namespace {

// Each entry pairs a list of angle intervals, written upper bound first, with its multiplier. The
// 3 covers a band on both sides of the centre, while the 5 exists on the positive side only.
std::vector<multiplicatorAngle> Sectors() {
    return {{{{30, -30}}, 2}, {{{60, 30}, {-30, -60}}, 3}, {{{90, 60}}, 5}};
}

struct AngleCase {
    float angle;
    float multiplier;
};

class WheelSectors : public ::testing::TestWithParam<AngleCase> {};

TEST_P(WheelSectors, TheIntervalHoldingTheNeedleGivesTheMultiplier) {
    const AngleCase c = GetParam();
    EXPECT_EQ(MiniGameCurrencyUI::MultiplierAt(Sectors(), c.angle), c.multiplier) << c.angle;
}

// Both ends of an interval are excluded: 30 borders two sectors and belongs to neither, so it
// falls back to 1, as does -60. An angle outside the whole table, such as 95, gives 1 too.
INSTANTIATE_TEST_SUITE_P(Table, WheelSectors,
                         ::testing::Values(AngleCase{45, 3}, AngleCase{30, 1}, AngleCase{0, 2},
                                           AngleCase{-45, 3}, AngleCase{75, 5}, AngleCase{95, 1},
                                           AngleCase{-60, 1}));

// The search does not stop at the first match. An angle of 10 lies in both intervals and takes the
// later 4, while 30 lies only in the wider one.
TEST(WheelOverlap, TheLastEntryHoldingTheAngleWins) {
    const std::vector<multiplicatorAngle> sectors = {{{{50, -50}}, 2}, {{{20, -20}}, 4}};
    EXPECT_EQ(MiniGameCurrencyUI::MultiplierAt(sectors, 10), 4);
    EXPECT_EQ(MiniGameCurrencyUI::MultiplierAt(sectors, 30), 2);
}

class Wheel : public TestWorld {
protected:
    void SetUp() override {
        wheel = NewGameObject("Wheel")->AddComponent<MiniGameCurrencyUI>();
        // One sector spans the whole swing, so the multiplier is 2.5 wherever the needle happens
        // to be and 120 becomes 300.
        wheel->listMultiplicator = {{{{90, -90}}, 2.5f}};
        wheel->rewardedCurrency = NewGameObject("Rewarded Amount")->AddComponent<Text>();
        wheel->normalCurrency = NewGameObject("Normal Amount")->AddComponent<Text>();
        wheel->buttonRewardedCollect = NewGameObject("Rewarded Collect");
        wheel->buttonNormalCollect = NewGameObject("Normal Collect");
        wheel->pivotNeedle = NewGameObject("Needle");
    }
    MiniGameCurrencyUI* wheel = nullptr;
};

TEST_F(Wheel, TheMultipliedAmountIsTruncatedAndTheNeedleSwings) {
    wheel->Init(120);
    EXPECT_EQ(wheel->rewardedCurrency->text, "300");
    EXPECT_EQ(wheel->normalCurrency->text, "120");
    EXPECT_FALSE(wheel->buttonNormalCollect->activeSelf()) << "the plain collect pops in after a delay";
    const float before = wheel->currentAngle;
    RunFor(0.3f);
    EXPECT_NE(wheel->currentAngle, before);
    RunFor(wheel->delayCollectDisplay);
    EXPECT_TRUE(wheel->buttonNormalCollect->activeSelf());
}

TEST_F(Wheel, TheNeedleStopsWhileTheAdPlays) {
    wheel->Init(100);
    RunFor(0.2f);
    wheel->PressReward();
    const float paused = wheel->currentAngle;
    RunFor(0.5f);
    // Exact equality is intended: a stopped needle must not be updated at all, and the same angle
    // is then the starting point for ContinueReward.
    EXPECT_EQ(wheel->currentAngle, paused);
    wheel->ContinueReward();
    RunFor(0.2f);
    EXPECT_NE(wheel->currentAngle, paused);
}

TEST_F(Wheel, ANothingPurseHidesTheRewardedCollectAndKeepsTheNeedleStill) {
    // With nothing to multiply there is no offer to time, so the needle must not start either.
    wheel->Init(0);
    EXPECT_FALSE(wheel->buttonRewardedCollect->activeSelf());
    const float angle = wheel->currentAngle;
    RunFor(0.5f);
    EXPECT_EQ(wheel->currentAngle, angle);
}

}  // namespace
