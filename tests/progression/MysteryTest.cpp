// The mystery gauge after a won level and the exclusive skin it unlocks.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "economy/ShopManager.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "progression/MysteryManager.h"

namespace {

// The gauge in percent before and after a won level. Level 7 with frequency 5 is the second of its
// cycle, so the gauge goes from 20 to 40; levels 5 and 10 close a cycle and read 100, not 0.
struct GaugeCase {
    int level, frequency;
    float start, end;
};

class MysteryGauge : public ::testing::TestWithParam<GaugeCase> {};

TEST_P(MysteryGauge, FillsOneStepALevel) {
    const GaugeCase c = GetParam();
    const float end = MysteryManager::GaugeAfterLevel(c.level, c.frequency);
    EXPECT_NEAR(end, c.end, 0.05f);
    // The start is worked out from the end, not from the level. With frequency 3 the end is 33.33
    // but the start 0.33, so the step taken back is 33; the tolerance of 0.05 is tight enough to
    // tell that from 0.
    EXPECT_NEAR(MysteryManager::GaugeStart(end, c.frequency), c.start, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Table, MysteryGauge,
                         ::testing::Values(GaugeCase{10, 5, 80, 100}, GaugeCase{7, 5, 20, 40},
                                           GaugeCase{1, 3, 0.33f, 33.33f}, GaugeCase{5, 5, 80, 100},
                                           GaugeCase{1, 5, 0, 20}));

class Mystery : public TestWorld {
protected:
    void SetUp() override {
        mystery = NewGameObject("Mystery")->AddComponent<MysteryManager>();
        // With the owned skin left out, three skins still leave two to draw from.
        mystery->listSkins.resize(3);
        mystery->mysteryItemPercentage = NewGameObject("Percent")->AddComponent<Text>();
        mystery->continueButton = NewGameObject("Continue");
        mystery->unlockDanceButton = NewGameObject("Unlock");
        mystery->noThanksButton = NewGameObject("No Thanks");
    }
    MysteryManager* mystery = nullptr;
};

TEST_F(Mystery, AFullGaugeOffersTheUnlockAndAPartGaugeTheContinue) {
    mystery->currentLevel = 0;
    mystery->mysteryAnimationTime = 0.5f;
    mystery->DisplayMysteryPanel();  // no level manager: level 0 reads as a full gauge
    EXPECT_EQ(mystery->mysteryItemPercentage->text, "80%");
    // The animation lasts 0.5 seconds, so after 0.8 the buttons have reached their final scales.
    RunFor(0.8f);
    EXPECT_EQ(mystery->unlockDanceButton->transform.localScale, Vector3::one());
    EXPECT_EQ(mystery->continueButton->transform.localScale, Vector3::zero());
}

TEST_F(Mystery, TheUnlockNeverDrawsTheOwnedSkinAndIsWornAsTheExclusive) {
    // The draw is random and a single seed could pass by luck.
    for (uint32_t seed = 0; seed < 30; ++seed) {
        Random::InitState(seed);
        // Each seed must begin with no owned skin, or its first unlock would depend on the seed
        // before.
        PlayerPrefs::DeleteAll();
        mystery->UnlockCurrentSkin();
        EXPECT_NE(mystery->currentMysteryIndex, 0) << "the first unlock never gives skin 0";
        const int owned = MysteryManager::OwnedSkin();
        mystery->UnlockCurrentSkin();
        EXPECT_NE(MysteryManager::OwnedSkin(), owned);
    }
    ReopenPrefs();
    EXPECT_EQ(PlayerPrefs::GetString(ShopManager::Key_CustomCarID), "Exclus");
}

}  // namespace
