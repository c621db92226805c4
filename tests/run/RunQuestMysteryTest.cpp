// A daily quest played on the run controller, and the mystery panel's way on after a level.
#include <gtest/gtest.h>

#include "RunCoreWorld.h"
#include "economy/TR_KeyManager.h"
#include "progression/MysteryManager.h"
#include "progression/TriviaQuest.h"

namespace runcore {
namespace {

struct RuleCase {
    TriviaQuestRuleType rule;
    // The test gives the quest 7 s in each case, but just TIMED_ANSWER may pass it on; the other
    // rules expect -1.
    float expectedTimer;
    int valueFactor;  // the character value times the crowd for one-answer quests
};

class QuestRules : public RunCoreWorld, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(QuestRules, PlayingAQuestSetsItsRulesAndCarriesNoTableReward) {
    const RuleCase c = GetParam();
    Build(4, 3);
    Step();
    // Read before the quest is played, since PlayQuest can multiply the price.
    const int price = gm->priceCharacter;
    auto* quest = NewGameObject("Quest")->AddComponent<TriviaQuest>();
    quest->QuestRuleSet = c.rule;
    quest->QuestionCount = 6;
    quest->MaxAnswersPerQuestion = 2;
    quest->TimeToAnswerQuestions = 7;
    quest->QuestName = "TIMED ANSWERS";
    // Runs the quest's set-up with the fields above already in place.
    Step();
    quest->PlayQuest();
    EXPECT_TRUE(gm->QuestOn());
    EXPECT_EQ(gm->CurrentPlayedQuest.get(), quest);
    EXPECT_EQ(gm->maxAnswerQuestion, 2);
    EXPECT_EQ(level->maxQuestion.front(), 6);
    EXPECT_FLOAT_EQ(gm->timerToAnswer, c.expectedTimer);
    EXPECT_EQ(gm->priceCharacter, price * c.valueFactor);
    EXPECT_FALSE(quest->isNew);
    EXPECT_EQ(gm->CurrentRewardType, TriviaRewardType::DIAMONDS) << "a quest pays its fixed diamonds";
    EXPECT_EQ(gm->CurrentRewardAmount, 250);
}

// The last factor, 4, is the crowd size passed to Build in the test; changing one means changing
// the other.
INSTANTIATE_TEST_SUITE_P(Table, QuestRules,
                         ::testing::Values(RuleCase{TriviaQuestRuleType::CLASSIC, -1, 1},
                                           RuleCase{TriviaQuestRuleType::TIMED_ANSWER, 7, 1},
                                           RuleCase{TriviaQuestRuleType::ONLY_ONE_ANSWER, -1, 4}));

TEST_F(RunCoreWorld, ContinuingFromTheMysteryPanelRaisesTheLevelUnlessItWasAQuest) {
    Build(4, 3);
    Step();
    auto* mystery = NewGameObject("Mystery")->AddComponent<MysteryManager>();
    const int start = level->CurrentLevelIndex;
    mystery->Continue();
    EXPECT_EQ(level->CurrentLevelIndex, start + 1);
    // Set by hand on the same level, so the second Continue takes the quest's way and the index
    // stays at start + 1.
    gm->QuestON = true;
    mystery->Continue();
    EXPECT_EQ(level->CurrentLevelIndex, start + 1) << "a quest level does not raise the level";
}

TEST_F(RunCoreWorld, AFullKeyRoadLeadsFromTheMysteryPanelToTheTreasureRoom) {
    bool room = false;
    // Gives the load a target; the builder just sets the flag, which shows that the room was
    // entered.
    engine().RegisterScene("treasure", [&] { room = true; });
    Build(4, 3);
    Step();
    // Stored before the key manager is added, so its set-up finds the road full at 3 keys.
    PlayerPrefs::SetInt(TR_KeyManager::CURRENT_TREASURE_KEY_NUMBER_KEY, 3);
    NewGameObject("Keys")->AddComponent<TR_KeyManager>();
    auto* mystery = NewGameObject("Mystery")->AddComponent<MysteryManager>();
    Step();
    mystery->Continue();
    // Gives the load asked for by Continue a frame to run before the flag is read.
    Step();
    EXPECT_TRUE(room);
}

}  // namespace
}  // namespace runcore
