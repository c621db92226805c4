/*
 * Checks three chance games of the template: a prize wheel, a slot machine and a loot box. Each
 * draws its result first and shows it afterwards, so the tests either call the draw directly many
 * times and compare shares, or run time and check where the show ends. Wheel and box pay into
 * UpgradeManager, which must exist before a prize is collected. The ad buttons lead back to the
 * same wheel, whose later spins wait for their reward.
 */
#include <cmath>
#include <map>
#include <vector>

#include "EconomyTestSupport.h"
#include "economy/LotteryManager.h"
#include "economy/LotteryReward.h"
#include "economy/LotterySpinAgainRewardedButton.h"
#include "economy/RB_RespinLottery.h"
#include "economy/SlotMachine.h"
#include "economy/UIPanelLootBox.h"
#include "economy/UpgradeManager.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "services/MonetizationManager.h"

namespace {

class DrawWorld : public TestWorld {
public:
    // Drops the handlers of this test's objects from the static event before the next test builds
    // its own.
    ~DrawWorld() override { UpgradeManager::OnCashUpdate.Clear(); }

    LotteryManager* wheel = nullptr;
    std::vector<LotteryReward*> cells;

    // Builds one cell for each pair of cash value and weight, as children of the wheel. The
    // UpgradeManager comes first because the cells credit their prizes to it.
    void BuildWheel(const std::vector<std::pair<int, float>>& valueAndWeight) {
        NewGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
        GameObject* wheelGo = NewGameObject("Wheel");
        cells.clear();
        for (size_t i = 0; i < valueAndWeight.size(); ++i) {
            auto* c = NewGameObject("Cell " + std::to_string(i), &wheelGo->transform)->AddComponent<LotteryRewardMoney>();
            c->rewardValue = valueAndWeight[i].first;
            c->rewardRarity = valueAndWeight[i].second;
            c->rewardText = NewGameObject("Text", &c->transform())->AddComponent<Text>();
            cells.push_back(c);
        }
        wheel = AddConfigured<LotteryManager>(NewGameObject("Lottery"), [&](LotteryManager& m) {
            m.prizeWheel = wheelGo;
            // Both lists get the cells in the same order, so cells[i] is also entry i of the
            // rarity order, which the tests below rely on.
            for (LotteryReward* c : cells) {
                m.currentLotteryRewards.emplace_back(c);
                m.LotteryRewardsRarityOrder.emplace_back(c);
            }
        });
        Step();
    }
};

TEST_F(DrawWorld, WheelCellsAreLaidOutEvenlyWithTheirCashText) {
    BuildWheel({{10, 1}, {20, 1}, {30, 1}, {40, 1}});
    for (size_t i = 0; i < cells.size(); ++i) {
        // Four cells share the circle, 360 / 4 = 90 degrees each, and the pivot lies half a cell
        // back, at -45.
        EXPECT_FLOAT_EQ(cells[i]->angle, 90.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(cells[i]->pivotAngle, -45.0f);
    }
    EXPECT_EQ(cells[2]->rewardText->text, "+30");
}

TEST_F(DrawWorld, TheRunningWeightPicksTheFirstCellItExceeds) {
    BuildWheel({{1, 70}, {2, 20}, {3, 10}});
    // The weights add up to 70, 90 and 100, and the first sum above r wins. A number equal to a
    // sum goes to the next cell: 70 is not above 70, so cell 1 is taken.
    const std::pair<float, int> cases[] = {{0, 0}, {69.9f, 0}, {70, 1}, {75, 1}, {90, 2}, {99.9f, 2}};
    for (const auto& [r, expected] : cases)
        EXPECT_EQ(LotteryManager::PickByWeight(wheel->LotteryRewardsRarityOrder, r), cells[static_cast<size_t>(expected)]) << r;
    // The total of 100 is not above 100, so no cell is left; a draw has to stay below the sum of
    // the weights.
    EXPECT_EQ(LotteryManager::PickByWeight(wheel->LotteryRewardsRarityOrder, 100), nullptr);
}

TEST_F(DrawWorld, ManyWheelDrawsFollowTheWeights) {
    BuildWheel({{1, 70}, {2, 20}, {3, 10}});
    // The first win is a fixed prize, as a later test shows; marking it as done leaves these draws
    // to the weights.
    PlayerPrefs::SetInt(LotteryManager::kFirstWon, 1);
    // A fixed seed makes the shares the same on every run.
    Random::InitState(777);
    std::map<LotteryReward*, int> wins;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        wheel->SelectPrize();
        ++wins[wheel->wonReward.get()];
    }
    // With 20000 draws the share strays by about 0.003 in the usual case, so 0.015 leaves room for
    // chance but not for a wrong weight.
    EXPECT_NEAR(wins[cells[0]] / double(n), 0.70, 0.015);
    EXPECT_NEAR(wins[cells[1]] / double(n), 0.20, 0.015);
    EXPECT_NEAR(wins[cells[2]] / double(n), 0.10, 0.015);
}

TEST_F(DrawWorld, FirstSpinIsFreeWinsTheSecondRarityEntryAndCreditsIt) {
    MakeRewardedAdsReady();
    CreateMonetizationManager();
    RunFor(0.1f);
    // The second cell has a weight of only 5 in 100, so its win points to the fixed first prize
    // and hardly to luck.
    BuildWheel({{100, 90}, {250, 5}, {500, 5}});
    wheel->respinButton = NewGameObject("Respin")->AddComponent<RB_RespinLottery>();
    // Starts as the opposite of the expected value, so the check below fails if the callback never
    // ran.
    bool costsAd = true;
    wheel->onSpinLook = [&](bool ad) { costsAd = ad; };
    wheel->Initialize();
    EXPECT_FALSE(costsAd);
    wheel->PressSpinButton();
    EXPECT_TRUE(PlayerPrefs::HasKey(LotteryManager::kAlreadyPlayed));
    // The prize is known as soon as the button is pressed; the turning that follows only leads the
    // wheel to it.
    EXPECT_EQ(wheel->wonReward.get(), cells[1]);
    RunFor(5.5f);
    EXPECT_EQ(UpgradeManager::Instance->CurrentCash(), 250);
    EXPECT_EQ(wheel->currentSpins, 1);
    EXPECT_TRUE(costsAd);
    // The wheel stopped with the prize's centre under the pointer: -(angle + pivot angle).
    const float z = wheel->prizeWheel->transform.localEulerAngles().z;
    // Three cells are 120 degrees wide, so cell 1 stands at 120 with a pivot of -60, written here
    // as 300. The sum gives -420, the same stop as -60.
    const float expected = -(120.0f + (360.0f - 60.0f));
    // Adding 720 keeps the value positive, as fmod would return a negative remainder for a
    // negative one. For a stop at 300 it is 300 + 420 + 720 = 1440, which leaves 0.
    const float turn = std::fmod(z - expected + 720.0f, 360.0f);  // 0 and 360 are the same stop
    EXPECT_NEAR(std::min(turn, 360.0f - turn), 0.0f, 0.5f);
    // The second spin waits for the ad: nothing turns until its reward arrives.
    wheel->PressSpinButton();
    EXPECT_FALSE(wheel->spinning());
    EXPECT_EQ(wheel->currentSpins, 1);
    // Delivers the ad's reward directly, and that alone starts the waiting spin.
    wheel->respinButton->CollectReward();
    EXPECT_TRUE(wheel->spinning());
    RunFor(4.5f);
    EXPECT_EQ(wheel->currentSpins, 2);
}

TEST_F(DrawWorld, ACellWorthNothingPulsesButCreditsNothing) {
    BuildWheel({{0, 1}, {0, 1}});
    cells[0]->CollectLotteryReward();
    EXPECT_EQ(UpgradeManager::Instance->CurrentCash(), 0);
    EXPECT_EQ(cells[0]->credits, 0);
    // The value is read when the prize is collected, so changing it after set-up still takes
    // effect.
    cells[1]->rewardValue = 40;
    cells[1]->CollectLotteryReward();
    EXPECT_EQ(UpgradeManager::Instance->CurrentCash(), 40);
}

TEST_F(DrawWorld, TheGameOverAndSpinAgainButtonsBringTheWheelBackOnceAGame) {
    BuildWheel({{10, 1}, {20, 1}});
    // The flag is static and keeps its value between tests, so it is reset here and again at the
    // end.
    LotterySpinAgainRewardedButton::collectedThisGame = false;
    int shown = 0;
    wheel->showLotteryPanel = [&] { ++shown; };
    // The wheel's set-up switches this button on. It is switched off before each step so that its
    // state tells whether the set-up ran again.
    wheel->spinButton = NewGameObject("Spin");
    wheel->spinButton->SetActive(false);
    auto* gameOver = NewGameObject("GameOverLottery")->AddComponent<GameOverLotteryRewardedButton>();
    gameOver->CollectReward();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(wheel->spinButton->activeSelf());  // the wheel is set up again
    EXPECT_FALSE(gameOver->gameObject()->activeSelf());
    wheel->spinButton->SetActive(false);
    auto* again = NewGameObject("SpinAgain")->AddComponent<LotterySpinAgainRewardedButton>();
    again->CollectReward();  // the flag of this game is already set
    EXPECT_FALSE(wheel->spinButton->activeSelf());
    // Clearing the flag stands for a new game, after which the same button works again.
    LotterySpinAgainRewardedButton::collectedThisGame = false;
    again->CollectReward();
    EXPECT_TRUE(wheel->spinButton->activeSelf());
    LotterySpinAgainRewardedButton::collectedThisGame = false;
}

// Makes a slot machine with one element per weight, named by its index, and a turn time of one
// second. It needs a Step() before its reels can be used.
SlotMachine* MakeMachine(const std::vector<float>& weights, int reels, bool canBeSame) {
    return AddConfigured<SlotMachine>(NewGameObject("Slots"), [&](SlotMachine& m) {
        for (size_t i = 0; i < weights.size(); ++i) m.elementsSlot.push_back({"fruit" + std::to_string(i), weights[i]});
        m.countSlot = reels;
        m.canBeSame = canBeSame;
        m.timeTurn = 1;
    });
}

TEST_F(DrawWorld, SlotReelsStopOnElementsInTheShareOfTheirWeights) {
    SlotMachine* m = MakeMachine({5, 3, 2}, 1, true);  // rescaled to 50, 30, 20
    Step();
    ASSERT_EQ(m->listSlots.size(), 1u);
    // Weights are rescaled to a sum of 100: 5 of 10 becomes 50.
    EXPECT_FLOAT_EQ(m->currentElementSlot[0].pourcent, 50.0f);
    Random::InitState(99);
    std::map<int, int> stops;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        // Draws the stops without turning the reels, so thousands of draws need no running time.
        m->SetEndStop();
        ++stops[m->listSlots[0]->indexToStop];
    }
    EXPECT_NEAR(stops[0] / double(n), 0.5, 0.015);
    EXPECT_NEAR(stops[1] / double(n), 0.3, 0.015);
    EXPECT_NEAR(stops[2] / double(n), 0.2, 0.015);
}

TEST_F(DrawWorld, ReelsWithoutRepeatsNeverShareAnElement) {
    SlotMachine* m = MakeMachine({1, 1, 1, 1}, 3, false);
    Step();
    for (int i = 0; i < 500; ++i) {
        m->SetEndStop();
        const int a = m->listSlots[0]->indexToStop, b = m->listSlots[1]->indexToStop, c = m->listSlots[2]->indexToStop;
        // An assertion rather than an expectation, so a broken draw reports its three stops once
        // and not hundreds of times.
        ASSERT_TRUE(a != b && b != c && a != c) << a << b << c;
    }
    EXPECT_EQ(m->currentElementSlot.size(), 4u);  // the full list is back after each draw
}

TEST_F(DrawWorld, TooFewWeightedElementsForDistinctReelsAllowRepeatsWithAWarning) {
    // There are three elements, but one has no weight and can't be drawn, which leaves two for
    // three distinct reels.
    SlotMachine* m = MakeMachine({1, 1, 0}, 3, false);
    Step();
    m->SetEndStop();
    EXPECT_TRUE(Log::Contains(SlotMachine::kTooFewElements, LogLevel::Warning));
    // The machine's own setting is changed, so later draws allow repeats as well.
    EXPECT_TRUE(m->canBeSame);
}

TEST_F(DrawWorld, TurningReelsSnapToTheirStopsAfterTheTurnTime) {
    SlotMachine* m = MakeMachine({1, 1, 1}, 3, true);
    Step();
    m->StartTurning();
    RunFor(0.5f);
    EXPECT_TRUE(m->turning);
    // Brings the total to 1.1 s, just past the turn time of 1 s; the check before it at 0.5 s
    // falls in mid-turn.
    RunFor(0.6f);
    EXPECT_FALSE(m->turning);
    for (auto& reel : m->listSlots) {
        EXPECT_EQ(reel->ShownIndex(), reel->indexToStop);
        // A reel shows its element by moving down, so the resting height is the negative of the
        // stop position.
        EXPECT_FLOAT_EQ(reel->transform().localPosition.y, -reel->posStop);
    }
}

TEST_F(DrawWorld, WeightsSummingToNothingAreKeptWithAnError) {
    // A sum of 0 can't be rescaled to 100, since that would divide by zero.
    MakeMachine({0, 0}, 1, true);
    Step();
    EXPECT_TRUE(Log::Contains(SlotMachine::kNoWeights));
}

// Builds a loot box panel with its box, reward and close button as children, and an UpgradeManager
// to take the cash. One box serves many openings in a test, as TapsUntilOpen() shows it anew each
// time.
class LootWorld : public TestWorld {
public:
    ~LootWorld() override { UpgradeManager::OnCashUpdate.Clear(); }
    UIPanelLootBox* box = nullptr;
    void Build() {
        NewGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
        GameObject* panel = NewGameObject("LootBox");
        GameObject* boxGo = NewGameObject("Box", &panel->transform);
        GameObject* reward = NewGameObject("Reward", &panel->transform);
        GameObject* close = NewGameObject("Close", &panel->transform);
        auto* amount = NewGameObject("Amount", &reward->transform)->AddComponent<Text>();
        box = AddConfigured<UIPanelLootBox>(panel, [&](UIPanelLootBox& b) {
            b.LootBoxGO = boxGo;
            b.RewardPanel = reward;
            b.CloseButtonGO = close;
            b.CashAmountDisplayer = amount;
            b.AvailableCashRewards = {10, 20, 30, 60};
            // The upper bound is left out, so a box takes 3, 4 or 5 taps but not 6.
            b.TapsToOpen = {3, 6};
        });
        Step();
    }
    int TapsUntilOpen() {
        box->Show(0);
        int taps = 0;
        // The limit ends the loop if the box never opens; the 100 returned then shows up as an
        // unexpected tap count.
        while (!box->opened && taps < 100) {
            box->Action();
            ++taps;
        }
        return taps;
    }
};

TEST_F(LootWorld, TheBoxOpensAfterThreeFourOrFiveTaps) {
    Build();
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[TapsUntilOpen()];
    // Exactly three different counts, so together with the checks below no other number of taps
    // occurred.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_GT(seen[3], 0);
    EXPECT_GT(seen[4], 0);
    EXPECT_GT(seen[5], 0);
}

TEST_F(LootWorld, RewardsAreDrawnEvenlyShownAndCredited) {
    Build();
    std::map<int, int> seen;
    const int n = 4000;
    int credited = 0;
    for (int i = 0; i < n; ++i) {
        TapsUntilOpen();
        ++seen[box->lastReward];
        // Adds up what each box showed, so the final balance proves that every reward was paid
        // exactly once.
        credited += box->lastReward;
        EXPECT_EQ(box->CashAmountDisplayer->text, "+" + std::to_string(box->lastReward));
    }
    for (int v : {10, 20, 30, 60}) EXPECT_NEAR(seen[v] / double(n), 0.25, 0.03) << v;
    EXPECT_EQ(UpgradeManager::Instance->CurrentCash(), credited);
}

TEST_F(LootWorld, ATapClosesThePanelOnlyOnceASecondPassedAfterTheReward) {
    Build();
    TapsUntilOpen();
    EXPECT_FALSE(box->LootBoxGO->activeSelf());
    EXPECT_TRUE(box->RewardPanel->activeSelf());
    EXPECT_FALSE(box->CloseButtonGO->activeSelf());
    const int cash = UpgradeManager::Instance->CurrentCash();
    // The box is already open, so this tap must not draw again; the balance taken just before
    // would reveal a second payment.
    box->Action();  // too early: neither closes nor pays again
    EXPECT_FALSE(box->canClose);
    EXPECT_EQ(UpgradeManager::Instance->CurrentCash(), cash);
    RunFor(1.1f);
    EXPECT_TRUE(box->canClose);
    EXPECT_TRUE(box->CloseButtonGO->activeSelf());
    box->Action();
    RunFor(0.1f);
    // Closing hides the panel by making it transparent, so the alpha is checked and not the active
    // state.
    EXPECT_EQ(box->canvasGroup()->alpha, 0.0f);
}

}  // namespace
