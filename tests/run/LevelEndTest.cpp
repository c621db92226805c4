// The level's chest, the level-end screen, the final chest and the game-over panel.
#include <gtest/gtest.h>

#include "RunScreens.h"
#include "economy/RB_TripleSuccessReward.h"
#include "platform/ui/Button.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "run/BehaviourChestFinal_TRIV_V2.h"
#include "run/FeedBackManager_SW.h"

namespace {

// Plays the end of a level: coins gather in a temporary purse, the end screen offers to collect
// them, the chest opens, and the purse then flows into the player's money. The purse, the money
// and the extra reward live on the run manager, while the saved balance sits in PlayerPrefs.
// EndLevel fills the screen directly for most tests, and others go through the manager's Success
// to cover winning, losing and moving on. Many checks come in pairs just before and just after a
// moment, because the steps follow each other on timers.
class LevelEndScreen : public RunScreens {
protected:
    // A level whose end screen is being filled, as the run controller does at the level's end.
    void EndLevel(bool won, int purse, TriviaRewardType type = TriviaRewardType::NONE, int amount = 0) {
        // The purse, reward and outcome are set first, as the calls that fill the panel receive
        // only the purse and the win flag and take the reward from the run manager.
        gm->TmpCurrentAMoundGold = purse;
        gm->CurrentRewardType = type;
        gm->CurrentRewardAmount = amount;
        gm->realSuccess = won;
        hud->initGoldSuccess(purse);
        hud->InitSuccessPanel(won);
        ui->ShowPanel(UIPanelName::LEVEL_SUCCESS);
        Step();
    }
    int StoredMoney() const { return PlayerPrefs::GetInt("Money", -1); }
    float LidAngleY() const {
        // Euler angles come back between 0 and 360, so a lid turned by -10 degrees reads 350;
        // taking away 360 restores the sign.
        float y = success->scriptChest->TopPivotGO->transform.localEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
};

TEST_F(LevelEndScreen, ChestIconPulsesAtEveryCoinAndTheChestFliesAway) {
    LoadLevel();
    Step();
    GameObject* icon = gameplay->chestInfo.get();
    EXPECT_EQ(chests->scaleToGO, (Vector3{2, 2, 2})) << "the resting size is the level chest's";
    EXPECT_EQ(chests->getScriptChest(),
              success->gameObject()->GetComponentInChildren<ChestAnimation_TRIV_V2>(true));

    gm->AddTMPMoney(1, false, false);  // a coin comes in
    EXPECT_FLOAT_EQ(icon->transform.localScale.x, 2.0f);
    RunFor(0.1f);
    // At 0.1 s the icon stands a tenth above its resting size: 2 grows to 2.2.
    EXPECT_NEAR(icon->transform.localScale.x, 2.2f, 1e-3);
    // A coin in mid-pulse starts the pulse again from the resting size, so the icon never grows for good.
    chests->SetChest();
    EXPECT_FLOAT_EQ(icon->transform.localScale.x, 2.0f);
    // A full pulse fits in 0.25 s, after which the icon is back at 2 and no tween may still hold
    // it.
    RunFor(0.25f);
    EXPECT_NEAR(icon->transform.localScale.x, 2.0f, 1e-3);
    EXPECT_FALSE(Tween::IsTweening(icon));

    chests->SendChestToSky();
    RunFor(1.05f);
    EXPECT_NEAR(chestInGame->transform.position().y, 100.0f, 1e-3);
}

TEST_F(LevelEndScreen, OtherChestEntriesAreHidden) {
    LoadLevel();
    GameObject* otherIcon = NewGameObject("OtherIcon");
    GameObject* otherSuccess = NewGameObject("OtherChest");
    // The entry is added before the first frame, so that the chest manager meets it when it hides
    // the chests other than the current one.
    chests->listChest.push_back({nullptr, otherIcon, otherSuccess, 0});
    Step();
    EXPECT_FALSE(otherIcon->activeSelf());
    EXPECT_FALSE(otherSuccess->activeSelf());
    EXPECT_TRUE(Active(gameplay->chestInfo));
}

TEST_F(LevelEndScreen, CollectOnlyWithCoinsContinueOnlyWithout) {
    // The boundary lies between 1 and 0. A negative purse also counts as empty, though its figure
    // is still printed as it is.
    struct Case {
        int purse;
        bool collect;
    } const cases[] = {{120, true}, {1, true}, {0, false}, {-3, false}};
    for (const Case& c : cases) {
        LoadLevel();
        Step();
        EndLevel(true, c.purse);
        EXPECT_EQ(Active(success->buttonReward), c.collect) << c.purse;
        EXPECT_EQ(Active(success->buttonContinue), !c.collect) << c.purse;
        EXPECT_EQ(success->textGold->text, std::to_string(c.purse));
        // The wiggle begins only after a delay, so the check waits 0.6 s before asking for a tween
        // on the lid.
        RunFor(0.6f);
        // The chest wiggles its lid only when there is something in it.
        EXPECT_EQ(Tween::IsTweening(success->scriptChest->TopPivotGO.get()), c.collect) << c.purse;
    }
}

// The reward shows only on a won level and only if there is one, while the bonus key needs a win
// outside a quest. A key reward shows its icon without a number, and the next-world reward
// replaces the number with words.
TEST_F(LevelEndScreen, ExtraRewardDisplayRules) {
    struct Case {
        bool won;
        bool quest;
        TriviaRewardType type;
        int amount;
        bool shown;
        const char* text;
        bool key;
    } const cases[] = {
        {true, false, TriviaRewardType::NEXT_WORLD, 0, true, "NEXT WORLD!", true},
        {true, false, TriviaRewardType::KEY, 1, true, "", true},
        {true, false, TriviaRewardType::DIAMONDS, 30, true, "+30", true},
        {true, false, TriviaRewardType::COINS, 2, true, "+2", true},
        {true, false, TriviaRewardType::NONE, 0, false, "", true},
        {true, true, TriviaRewardType::DIAMONDS, 250, true, "+250", false},
        {false, false, TriviaRewardType::DIAMONDS, 30, false, "", false},
    };
    SuccessPanel_TRIV_V2::GetRewardSprite = [](TriviaRewardType t) {
        return "Rewards/" + std::to_string(static_cast<int>(t));
    };
    for (const Case& c : cases) {
        LoadLevel();
        Step();
        gm->QuestON = c.quest;
        // The label is cleared first, so an empty text in the table means the panel wrote nothing
        // visible to it.
        success->RewardAmountText->text = "";
        EndLevel(c.won, 50, c.type, c.amount);
        const std::string label = std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.amount);
        EXPECT_EQ(Active(success->ExtraRewardGO), c.shown) << label;
        EXPECT_EQ(success->RewardAmountText->text, c.text) << label;
        EXPECT_EQ(Active(success->BonusKeyGO), c.key) << label;
        EXPECT_EQ(success->hasWon, c.won) << label;
        if (c.shown) {
            EXPECT_EQ(success->RewardTypeIcon->sprite, "Rewards/" + std::to_string(static_cast<int>(c.type)));
        }
    }
}

TEST_F(LevelEndScreen, TheTripleRewardButtonPaysTheScreensRewardThreeTimesOver) {
    PlayerPrefs::SetInt("Money", 1000);
    LoadLevel();
    Step();
    EndLevel(true, 120, TriviaRewardType::COINS, 30);
    auto* triple = NewGameObject("Triple")->AddComponent<RB_TripleSuccessReward>();
    triple->CollectReward();
    // The purse is tripled in place, 120 to 360, and waits for the transfer. The extra reward goes
    // straight to the money: 1000 + 3 x 30 = 1090.
    EXPECT_EQ(gm->TmpCurrentAMoundGold, 360);
    EXPECT_EQ(gm->CurrentAmountGold, 1090) << "three times the 30-coin extra reward";
    EXPECT_FALSE(triple->gameObject()->activeSelf());
}

TEST_F(LevelEndScreen, TripleCollectMultipliesPurseAndRewardThenThePurseFlowsIntoTheMoney) {
    PlayerPrefs::SetInt("Money", 1000);
    LoadLevel();
    Step();
    EndLevel(true, 120, TriviaRewardType::COINS, 30);
    // Filling the screen must not pay anything yet; the money changes only when the player
    // collects.
    ASSERT_EQ(gm->CurrentAmountGold, 1000);

    success->GetRewardTRIPLE();
    EXPECT_EQ(gm->TmpCurrentAMoundGold, 360);
    EXPECT_EQ(gm->CurrentAmountGold, 1090) << "three times the 30-coin extra reward";
    // All three buttons go at once, so the reward can't be collected twice nor the screen left in
    // the middle of the transfer.
    EXPECT_FALSE(Active(success->buttonReward));
    EXPECT_FALSE(Active(success->buttonRewardCoffre));
    EXPECT_FALSE(Active(success->buttonContinue));

    RunFor(1.05f);  // the chest spins and opens its lid
    ASSERT_TRUE(success->scriptChest->isOpen());
    // The figure kept for the gauge is the tripled purse alone, without the 90 coins of extra
    // reward.
    EXPECT_EQ(PlayerPrefs::GetInt(MenuPanel_TRIV_V2::PP_progress_ToADD, -1), 360) << "for the world gauge";
    RunFor(1.0f);
    EXPECT_GT(gm->TmpCurrentAMoundGold, 0);
    EXPECT_LT(gm->TmpCurrentAMoundGold, 360);
    EXPECT_GT(gm->CurrentAmountGold, 1090);
    EXPECT_LT(gm->CurrentAmountGold, 1450);
    // Purse and money are each cut to whole coins, so their sum can fall one short: with 179.6
    // left and 1270.4 reached, 179 + 180 gives 359.
    const int moved = gm->CurrentAmountGold - 1090 + gm->TmpCurrentAMoundGold;
    EXPECT_TRUE(moved == 359 || moved == 360) << "purse and money move together (each truncated): " << moved;
    EXPECT_FALSE(Active(success->buttonContinue)) << "continue only once the transfer is over";
    RunFor(1.05f);
    EXPECT_EQ(gm->TmpCurrentAMoundGold, 0);
    EXPECT_EQ(success->textGold->text, "0");
    // The final balance must be exact despite the rounding on the way: 1090 + 360 = 1450.
    EXPECT_EQ(gm->CurrentAmountGold, 1450);
    EXPECT_EQ(StoredMoney(), 1450);
    EXPECT_EQ(moneyText->text, "1.45K");
    EXPECT_TRUE(Active(success->buttonContinue));
}

TEST_F(LevelEndScreen, PlainCollectOfALostLevelBanksThePurseWithoutReward) {
    PlayerPrefs::SetInt("Money", 10);
    LoadLevel();
    Step();
    EndLevel(false, 40, TriviaRewardType::NONE, 0);
    success->buttonReward->Press();
    // 3.2 s covers the chest opening, about 1 s, and the transfer after it, about 2 s.
    RunFor(3.2f);
    EXPECT_EQ(gm->CurrentAmountGold, 50);
    EXPECT_EQ(StoredMoney(), 50);
    EXPECT_EQ(gm->TmpCurrentAMoundGold, 0);
    EXPECT_TRUE(Active(success->buttonContinue));
}

TEST_F(LevelEndScreen, TransferOfALargeBalanceLosesNoCoin) {
    // Near two billion a float can only step by 128, so a balance interpolated in single precision
    // would miss the exact sum of 2,000,000,001 + 77.
    PlayerPrefs::SetInt("Money", 2'000'000'001);
    LoadLevel();
    Step();
    EndLevel(true, 77);
    success->GetReward(1);
    RunFor(3.2f);
    EXPECT_EQ(StoredMoney(), 2'000'000'078);
}

TEST_F(LevelEndScreen, FlawlessDisplayGrowsFromHalfASecondToOneAndAHalf) {
    LoadLevel();
    Step();
    EndLevel(true, 100);
    GameObject* badge = success->FlawlessGO.get();
    hud->DislayFlawlessAnimation(25);
    EXPECT_TRUE(Active(success->FlawlessBonusDisplayer));
    EXPECT_EQ(success->FlawlessBonusDisplayer->text, "+25");
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_FLOAT_EQ(badge->transform.localScale.x, 0.0f);
    // 310 degrees is the same as -50: the badge starts tilted and turns upright while it grows.
    EXPECT_NEAR(badge->transform.localEulerAngles().z, 310.0f, 1e-2);
    // Checks at 0.45, 0.75 and 1.55 s lie before the start, during the growth and after the end.
    RunFor(0.45f);
    EXPECT_FLOAT_EQ(badge->transform.localScale.x, 0.0f);
    EXPECT_FALSE(success->FlawlessParticles->isPlaying());
    RunFor(0.3f);
    EXPECT_TRUE(success->FlawlessParticles->isPlaying());
    EXPECT_TRUE(success->particuleFlawless->isPlaying());
    EXPECT_GT(badge->transform.localScale.x, 0.0f);
    RunFor(0.8f);
    EXPECT_NEAR(badge->transform.localScale.x, 1.0f, 1e-4);
    // An upright badge may read just under 360, so the angle is folded to the range around 0
    // before it is compared.
    const float z = badge->transform.localEulerAngles().z;
    EXPECT_NEAR(z > 180 ? z - 360 : z, 0.0f, 1e-2);
}

TEST_F(LevelEndScreen, LostLevelWithAnEmptyPurseContinuesStraightToANewScene) {
    LoadLevel();
    Step();
    // Scene loads are compared with a count taken beforehand, as loading the level has already
    // raised the counter.
    const int loads = engine().sceneLoadCount();
    gm->Success();  // nobody left and no ad ready: the level ends as lost
    EXPECT_TRUE(Log::Contains("SUCCESS Call"));
    EXPECT_FALSE(gm->realSuccess);
    RunFor(1.1f);
    EXPECT_TRUE(success->gameObject()->activeSelf()) << "the level-end screen 1 s later";
    EXPECT_FALSE(Active(success->buttonReward));
    EXPECT_TRUE(Active(success->buttonContinue));
    EXPECT_FALSE(success->hasWon);
    EXPECT_FALSE(Active(success->BonusKeyGO));

    success->buttonContinue->Press();
    Step();
    EXPECT_EQ(engine().sceneLoadCount(), loads + 1);
    EXPECT_EQ(PlayerPrefs::GetInt(LevelManager::kCurrentLevel, 1), 1) << "a lost level does not advance";
}

TEST_F(LevelEndScreen, WonLevelContinuesToTheNextLevel) {
    LoadLevel();
    Step();
    // People still in the crowd are what make this level a win; the lost level above ends with
    // none.
    AddCrowd(3);
    gm->AddTMPMoney(30, false, false);
    gm->Success();
    ASSERT_TRUE(gm->realSuccess);
    RunFor(1.1f);
    ASSERT_TRUE(Active(success->buttonReward));
    success->buttonReward->Press();
    RunFor(3.2f);
    ASSERT_EQ(gm->CurrentAmountGold, 30);
    const int loads = engine().sceneLoadCount();
    success->buttonContinue->Press();
    Step();
    EXPECT_EQ(engine().sceneLoadCount(), loads + 1);
    EXPECT_EQ(PlayerPrefs::GetInt(LevelManager::kCurrentLevel, 1), 2);
    // Pressing the button and one frame load the scene; this further frame lets the new level set
    // itself up before its index and money are read.
    Step();
    EXPECT_EQ(lvl->CurrentLevelIndex, 2) << "the new scene plays level 2";
    EXPECT_EQ(gm->CurrentAmountGold, 30);
}

TEST_F(LevelEndScreen, WonQuestAndMysteryRewardDoNotRaiseTheLevelHere) {
    LoadLevel();
    Step();
    gm->realSuccess = true;
    gm->QuestON = true;
    success->Continue();
    Step();
    EXPECT_EQ(PlayerPrefs::GetInt(LevelManager::kCurrentLevel, 1), 1) << "a quest does not advance the level";

    int mystery = 0;
    // Once this hook is installed, a won level hands over to it instead of loading a scene, so it
    // must be called exactly once and the load count must not move.
    SuccessPanel_TRIV_V2::DisplayMysteryPanel = [&mystery] { ++mystery; };
    const int loads = engine().sceneLoadCount();
    gm->realSuccess = true;
    success->Continue();
    Step();
    EXPECT_EQ(mystery, 1);
    EXPECT_EQ(engine().sceneLoadCount(), loads) << "the mystery reward leads on by itself";
}

TEST_F(LevelEndScreen, ChestWigglesWhileShutAndSpinsOpen) {
    LoadLevel();
    Step();
    EndLevel(true, 10);
    ChestAnimation_TRIV_V2* chest = success->scriptChest.get();
    ASSERT_NE(chest, nullptr);
    EXPECT_NEAR(LidAngleY(), -10.0f, 1e-3);
    RunFor(0.55f);
    EXPECT_GT(LidAngleY(), -10.0f) << "the wiggle starts after its delay";
    // Over two seconds of wiggling must never count as opening; only collecting the reward opens
    // the chest.
    RunFor(2.0f);
    EXPECT_FALSE(chest->isOpen());

    // The height is noted before opening, because the chest moves down and up during the spin and
    // has to end where it began.
    const float y = chest->transform().localPosition.y;
    success->GetReward(1);
    // The spin ends between 0.7 and 0.8 s, which starts the lid and both particle effects. The
    // chest reports itself open only later, by 1.05 s, when the lid has turned.
    RunFor(0.7f);
    EXPECT_FALSE(chest->isOpen());
    EXPECT_FALSE(chest->GoldCoinBurstParticles->isPlaying());
    RunFor(0.1f);
    EXPECT_TRUE(chest->GoldCoinBurstParticles->isPlaying()) << "the lid opens when the spin ends";
    EXPECT_TRUE(chest->GoldGlowParticles->isPlaying());
    RunFor(0.25f);
    EXPECT_TRUE(chest->isOpen());
    const float z = chest->TopPivotGO->transform.localEulerAngles().z;
    EXPECT_NEAR(z, 90.0f, 1e-2);
    EXPECT_NEAR(chest->transform().localPosition.y, y, 0.05f) << "down by HoverY, then up by HoverY";
}

TEST_F(LevelEndScreen, FinalChestDropsOpensPaysAndEndsTheLevel) {
    LoadLevel();
    Step();
    auto* feedback = NewGameObject("Feedback")->AddComponent<FeedBackManager_SW>();
    GameObject* floating = nullptr;
    // The test supplies the floating text itself and keeps the pointer, so it can read the amount
    // and position given to it.
    feedback->TMPFeedback = [&floating] {
        floating = NewGameObject("Floating");
        floating->AddComponent<TextMesh>();
        return floating;
    };
    GameObject* g = NewGameObject("FinalChest");
    auto* chest = g->AddComponent<BehaviourChestFinal_TRIV_V2>();
    // The starting height must be set before the first frame, when the chest moves itself up to
    // it.
    chest->hauteurStart = 3;
    chest->pivotOpenning = NewGameObject("Lid", &g->transform);
    Step();
    EXPECT_FLOAT_EQ(g->transform.localPosition.y, 3.0f);
    chest->AnnimationEnd(40);
    RunFor(1.05f);
    EXPECT_NEAR(g->transform.localPosition.y, 0.0f, 1e-3);
    // The chest lands after about 1 s but pays only around 3 s: nothing at 2.95 s, the full 40 at
    // 3.1 s.
    RunFor(1.9f);
    EXPECT_EQ(gm->TmpCurrentAMoundGold, 0);
    RunFor(0.15f);
    EXPECT_EQ(gm->TmpCurrentAMoundGold, 40);
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->GetComponent<TextMesh>()->text, "+40");
    // The chest rests at height 0 by now, so 5 is the lowest place the text may have.
    EXPECT_GE(floating->transform.position().y, 5.0f) << "5 units above the chest";
    EXPECT_FALSE(Log::Contains("SUCCESS Call"));
    // The level ends about a second after the payment, so the purse is already filled when Success
    // runs.
    RunFor(1.05f);
    EXPECT_TRUE(Log::Contains("SUCCESS Call"));
}

TEST_F(LevelEndScreen, GameOverRestartsTheLevel) {
    LoadLevel();
    Step();
    const int loads = engine().sceneLoadCount();
    gameOver->RestartGame();
    Step();
    EXPECT_EQ(engine().sceneLoadCount(), loads + 1);
}

}  // namespace
