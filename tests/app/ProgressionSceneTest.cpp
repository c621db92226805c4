// The shipped game scene's upgrades, track, jokers and items drawer, played through the pointer.
#include "GameSceneWorld.h"
#include "app/scenes/ProgressionScreens.h"
#include "platform/ui/Text.h"
#include "progression/CaseItem_TRIV_V2.h"
#include "progression/Joker.h"
#include "progression/TriviaProgressDot.h"
#include "progression/TriviaProgressManager.h"
#include "progression/UpgradeManager_TRIV_V2.h"

namespace {

// Loads the game scene inside the test and compares what its managers hold with what their texts
// show. Stored money and counts must be set in PlayerPrefs before Load, so that the scene starts
// from them. The tests then press buttons by name and let game time pass before checking, since a
// press does not show all its effects at once.
class ProgressionScene : public GameSceneWorld {};

TEST_F(ProgressionScene, TheTitleScreenSellsTheFirstStepsAtTheShippedPrices) {
    PlayerPrefs::SetInt(GameManager_TRIV_V2::kMoney, 100);
    Load();
    UpgradeManager_TRIV_V2* u = UpgradeManager_TRIV_V2::InScene();
    ASSERT_NE(u, nullptr);
    EXPECT_FALSE(Log::Contains("Level data")) << "the shipped values have their fields' types";
    EXPECT_EQ(u->UpgradeCost_CharacterCount(), 60);
    EXPECT_EQ(u->UpgradeCost_CharacterValue(), 150);
    EXPECT_EQ(u->UpgradeCost_IdleReward(), 80);
    EXPECT_EQ(u->textPriceCount->text, "60");
    EXPECT_EQ(u->NotificationDotText->text, "2");  // 60 and 80 are within 100 coins
    EXPECT_EQ(static_cast<int>(gm().listCharacters.size()), u->BeginCountCharacter);

    ASSERT_TRUE(ClickWhenShown(ProgressionScreens::kUpgradeCountButton));
    // The price of 60 leaves 40 of the 100 coins. The wait can also end at its limit, so the
    // amount is checked again below.
    RunUntil([&] { return gm().CurrentAmountGold == 40; }, 2);
    EXPECT_EQ(gm().CurrentAmountGold, 40);
    EXPECT_EQ(u->textLevelCount->text, std::to_string(u->BeginCountCharacter + 1));
    // The 40 coins left cover no step, and the dot's text is then empty rather than 0.
    EXPECT_EQ(u->NotificationDotText->text, "");
    RunFor(1.0f);
    EXPECT_EQ(static_cast<int>(gm().listCharacters.size()), u->BeginCountCharacter + 1);

    const TriviaProgressManager* track = TriviaProgressManager::Instance.get();
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->ProgressDots.size(), 10u);
    EXPECT_EQ(track->ProgressDots[0]->LevelNumber->text, "1");
    EXPECT_EQ(track->GetLevelRewardType(5), TriviaRewardType::BONUS_LEVEL);
}

TEST_F(ProgressionScene, TheGameplayScreenShowsTheJokersAndTheOwnedItems) {
    PlayerPrefs::SetInt("moreCharacters", 2);
    PlayerPrefs::SetInt("SKIP", 1);
    Load();
    ASSERT_TRUE(ClickWhenShown(GameCanvas::kPlayButton));
    RunFor(0.5f);
    int jokers = 0;
    for (Joker* j : engine().FindObjectsOfType<Joker>(true)) {
        ++jokers;
        // SKIP shows its stored 1 while the other two, with nothing stored, show 3, which proves
        // that the counts are kept apart.
        EXPECT_EQ(j->JokerCountDisplayer->text, j->Name == JokerName::SKIP ? "1" : "3");
    }
    EXPECT_EQ(jokers, 3);
    std::vector<CaseItem_TRIV_V2*> slots = engine().FindObjectsOfType<CaseItem_TRIV_V2>(true);
    ASSERT_EQ(slots.size(), 3u);
    int filled = 0;
    for (CaseItem_TRIV_V2* s : slots)
        if (s->itemCount > 0) {
            ++filled;
            EXPECT_EQ(s->itemCount, 2);
        }
    // Two items of one kind share a single slot with a count of 2; they do not fill two slots.
    EXPECT_EQ(filled, 1);
}

}  // namespace
