/*
 * Checks the progression track: which reward a level carries, how large it is, and how the dots
 * show it. A step names a level number, a type and a size; the size becomes an amount through the
 * upgrade prices for coins and through fixed tables for the other types. The saved level picks the
 * step, and the run holds the resulting type and amount once playing starts. Where the run must
 * find its reward, the track is made before BuildWithUpgrades.
 */
#include "ProgressionWorld.h"
#include "economy/CurrencyManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/RB_LevelBonus.h"
#include "progression/TriviaProgressDot.h"
#include "progression/TriviaRewardDisplayer.h"

namespace {

using T = TriviaRewardType;
using A = RewardDynamicAmount;

class TrackWorld : public ProgressionWorld {
public:
    // The track beside the run, configured before it wakes.
    TriviaProgressManager* MakeTrack(std::vector<TriviaProgressStep> steps, int dots = 0) {
        GameObject* g = NewGameObject("Track");
        // Kept inactive while the steps, sprites and dots are filled in, so the manager wakes with
        // all of them in place.
        g->SetActive(false);
        TriviaProgressManager* m = g->AddComponent<TriviaProgressManager>();
        m->ProgressSteps = std::move(steps);
        m->RewardTypeSprites = {"icons/coins", "icons/key", "icons/chest", "icons/diamonds", "icons/world",
                                "icons/hint", "icons/rally", "icons/skip", "icons/bonus"};
        for (int i = 0; i < dots; ++i) {
            GameObject* d = NewGameObject("Dot" + std::to_string(i));
            auto* dot = d->AddComponent<TriviaProgressDot>();
            dot->DotImage = d->AddComponent<Image>();
            dot->LevelNumber = NewGameObject("Number", &d->transform)->AddComponent<Text>();
            GameObject* badge = NewGameObject("Badge", &d->transform);
            // The reward sits on a child object of its own, so it can be hidden on a done level
            // while the dot and its number stay visible.
            dot->RewardGO = badge;
            auto* shown = badge->AddComponent<TriviaRewardDisplayer>();
            shown->RewardImageDisplayer = badge->AddComponent<Image>();
            dot->RewardDisplayer = shown;
            m->ProgressDots.emplace_back(dot);
        }
        g->SetActive(true);
        return m;
    }
};

TEST_F(TrackWorld, RewardSizesFollowTheUpgradePricesOrTheFixedTables) {
    // One price per list makes the sums easy to follow: 100, 200 and 400 average 233 in whole
    // coins. The small coin reward, 116, is half of that rounded down, and the big one, 600, is
    // one and a half times the dearest price.
    BuildWithUpgrades(0, [](UpgradeManager_TRIV_V2& m) {
        m.ListPriceCharacterCount = {100};
        m.ListPriceCharacterPrice = {200};
        m.ListPriceIDLEReward = {400};
    });
    struct Case {
        T type;
        A size;
        int amount;
    };
    // Keys and chests come one at a time even for the larger sizes, and a size outside the
    // enumeration, such as 9, gives 1 rather than 0.
    const Case cases[] = {
        {T::COINS, A::SMALL_REWARD, 116},     {T::COINS, A::MEDIUM_REWARD, 279},
        {T::COINS, A::BIG_REWARD, 600},       {T::COINS, A::INSANE_REWARD, 1100},
        {T::DIAMONDS, A::SMALL_REWARD, 75},   {T::DIAMONDS, A::BIG_REWARD, 300},
        {T::DIAMONDS, A::INSANE_REWARD, 500}, {T::JOKER_SKIP, A::SMALL_REWARD, 1},
        {T::JOKER_HINT, A::MEDIUM_REWARD, 2}, {T::JOKER_RALLY, A::INSANE_REWARD, 5},
        {T::KEY, A::INSANE_REWARD, 1},        {T::CHEST, A::BIG_REWARD, 1},
        {T::COINS, static_cast<A>(9), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TriviaProgressManager::GetAmountForDynamicRewardAmount(c.type, c.size), c.amount)
            << static_cast<int>(c.type) << "/" << static_cast<int>(c.size);
}

TEST_F(TrackWorld, TheFirstStepOfALevelNumberWinsAndUnlistedLevelsCarryNothing) {
    // Both steps name level 3. The amount of 300 shows that type and size come from the same first
    // step, as a key would give 1.
    TriviaProgressManager* m = MakeTrack({{3, T::DIAMONDS, A::BIG_REWARD}, {3, T::KEY, A::SMALL_REWARD}});
    EXPECT_EQ(m->GetLevelRewardType(3), T::DIAMONDS);
    EXPECT_EQ(m->GetLevelRewardAmount(3), 300);
    EXPECT_EQ(m->GetLevelRewardType(4), T::NONE);
    EXPECT_EQ(m->GetLevelRewardAmount(4), 0);
    EXPECT_EQ(m->GetRewardSprite(T::NONE), "icons/coins");
    EXPECT_EQ(m->GetRewardSprite(T::BONUS_LEVEL), "icons/bonus");
    // A type past the end of the sprite list takes the last sprite instead of reading outside the
    // list.
    EXPECT_EQ(m->GetRewardSprite(static_cast<T>(42)), "icons/bonus");
}

TEST_F(TrackWorld, LevelFortyNineAsksLevelNumberZeroAndABonusLevelPaysFiftyDiamonds) {
    // The saved value is one behind the level to be played, so 49 stands for level 50, whose
    // number wraps round to 0.
    PlayerPrefs::SetInt(LevelManager::kCurrentLevel, 49);
    MakeTrack({{0, T::BONUS_LEVEL, A::SMALL_REWARD}, {1, T::DIAMONDS, A::MEDIUM_REWARD}});
    BuildWithUpgrades(0);
    EXPECT_TRUE(gm->IsBonusLevel());
    StartPlaying();
    EXPECT_EQ(gm->CurrentRewardType, T::DIAMONDS);
    // A bonus level pays its own 50 diamonds; the step's SMALL_REWARD would have given 75.
    EXPECT_EQ(gm->CurrentRewardAmount, 50);
}

TEST_F(TrackWorld, LevelFiftyAsksLevelNumberOne) {
    PlayerPrefs::SetInt(LevelManager::kCurrentLevel, 50);
    // The same steps as in the test before, so the saved level alone moves the result from the
    // bonus step to the diamonds one.
    MakeTrack({{0, T::BONUS_LEVEL, A::SMALL_REWARD}, {1, T::DIAMONDS, A::MEDIUM_REWARD}});
    BuildWithUpgrades(0);
    EXPECT_FALSE(gm->IsBonusLevel());
    StartPlaying();
    EXPECT_EQ(gm->CurrentRewardType, T::DIAMONDS);
    EXPECT_EQ(gm->CurrentRewardAmount, 150);
}

TEST_F(TrackWorld, TheTrackShowsTheBlockOfTenWithTheCurrentLevelPulsing) {
    PlayerPrefs::SetInt(LevelManager::kCurrentLevel, 19);  // level 20 is about to be played
    // The step on level 15 matters: its dot is already done, so the hidden reward checked below is
    // one that exists.
    TriviaProgressManager* m = MakeTrack({{15, T::DIAMONDS, A::SMALL_REWARD}, {20, T::KEY, A::SMALL_REWARD}}, 10);
    BuildWithUpgrades(0);
    Step();
    for (int i = 0; i < 10; ++i) {
        TriviaProgressDot* dot = m->ProgressDots[static_cast<size_t>(i)].get();
        // Level 20 lies in the block that starts at 11, so the ten dots read 11 to 20 and the
        // current level is the last of them.
        EXPECT_EQ(dot->LevelNumber->text, std::to_string(11 + i));
        if (i < 9) {
            EXPECT_EQ(dot->DotImage->color, dot->DotColor_Done) << i;
            EXPECT_FALSE(dot->RewardGO->activeSelf()) << "done levels show no reward";
        }
    }
    TriviaProgressDot* current = m->ProgressDots[9].get();
    EXPECT_EQ(current->DotImage->color, current->DotColor_Current);
    EXPECT_TRUE(current->RewardGO->activeSelf());
    EXPECT_EQ(current->RewardDisplayer->RewardImageDisplayer->sprite, "icons/key");
    RunFor(0.5f);
    // A dot at rest keeps a scale of 1; half a second in, the pulse has carried it past 1.05.
    EXPECT_GT(current->transform().localScale.x, 1.05f);
    EXPECT_EQ(TriviaProgressManager::BlockStart(1), 1);
    // The edge of a block: 10 still belongs to the block of 1, and 11 opens the next. Dividing the
    // level itself by ten would put 10 one block too far.
    EXPECT_EQ(TriviaProgressManager::BlockStart(10), 1);
    EXPECT_EQ(TriviaProgressManager::BlockStart(11), 11);
    EXPECT_EQ(TriviaProgressManager::BlockStart(20), 11);
}

TEST_F(TrackWorld, TheLevelBonusOfferMakesTheReplayABonusLevelOnce) {
    // With no steps on the track, the bonus level can come from nothing but the stored offer.
    MakeTrack({});
    NewGameObject("Offer")->AddComponent<RB_LevelBonus>()->CollectReward();
    EXPECT_EQ(PlayerPrefs::GetInt(RB_LevelBonus::kLevelBonusKey, 0), 1);
    BuildWithUpgrades(0);  // the reloaded level
    EXPECT_TRUE(gm->IsBonusLevel());
    // Building the level uses the offer up: the key goes from 1 back to 0, so one watched offer
    // makes one bonus level.
    EXPECT_EQ(PlayerPrefs::GetInt(RB_LevelBonus::kLevelBonusKey, -1), 0);
    StartPlaying();
    EXPECT_EQ(gm->CurrentRewardType, T::DIAMONDS);
    EXPECT_EQ(gm->CurrentRewardAmount, 50);
}

}  // namespace
