/*
 * Checks the joker buttons in a running quiz: when a joker is spent, when it is refused and kept,
 * and how rewards refill it. BuildJokers sets up the run, the three buttons and their manager,
 * then takes one step; StartPlaying brings up a question, without which a joker is refused. Action
 * is the click on a button, and its effect is read from the stored count, the button's text and
 * the game manager's state. Counts and hint marks that a test needs are prepared before
 * BuildJokers.
 */
#include "ProgressionWorld.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "progression/Joker.h"
#include "progression/JokerHintTrapManager.h"
#include "progression/JokerManager.h"
#include "progression/RewardSeams.h"

namespace {

class JokerWorld : public ProgressionWorld {
public:
    // payKeys is static and outlives the fixture. One test stores a lambda that refers to its own
    // local counter, so leaving it set would let a later test write to a variable that is gone.
    ~JokerWorld() override { RewardSeams::payKeys = nullptr; }

    // The three joker buttons and their manager, beside the run of `crowd` characters on `answers`-answer
    // questions.
    void BuildJokers(int crowd = 4) {
        Build(crowd);
        GameObject* g = NewGameObject("Jokers");
        manager = g->AddComponent<JokerManager>();
        // Of() uses the enum's value as an index into jokers, so this order has to match the order
        // of the enum values.
        for (const JokerName name : {JokerName::SKIP, JokerName::REVIVE, JokerName::HINT}) {
            GameObject* b = NewGameObject(JokerKey(name));
            // Inactive until its name, text and tooltip are set, so the joker does not wake with
            // these fields empty.
            b->SetActive(false);
            Joker* j = b->AddComponent<Joker>();
            j->Name = name;
            j->JokerCountDisplayer = NewGameObject("Count", &b->transform)->AddComponent<Text>();
            j->TooltipGO = NewGameObject("Tooltip", &b->transform);
            b->SetActive(true);
            manager->AvailableJokers.emplace_back(j);
            jokers.push_back(j);
        }
        Step();
    }
    Joker* Of(JokerName n) const { return jokers[static_cast<size_t>(n)]; }
    // Falls back to the starting count, so a joker that was never used or paid reads as 3 even if
    // nothing is stored yet.
    static int Stored(JokerName n) { return PlayerPrefs::GetInt(JokerKey(n), Joker::kStartingCount); }

    Ref<JokerManager> manager;
    std::vector<Joker*> jokers;
};

TEST_F(JokerWorld, EveryPlayerStartsWithThreeAndASkipUsesOne) {
    BuildJokers();
    for (Joker* j : jokers) {
        EXPECT_EQ(j->CurrentCount(), 3);
        EXPECT_EQ(j->JokerCountDisplayer->text, "3");
    }
    StartPlaying();
    // A copy of the text, not a reference, because the skip replaces the current question.
    const std::string before = gm->currentQuestion->question;
    Of(JokerName::SKIP)->Action();
    EXPECT_EQ(Stored(JokerName::SKIP), 2);
    EXPECT_EQ(Of(JokerName::SKIP)->JokerCountDisplayer->text, "2");
    EXPECT_NE(gm->currentQuestion->question, before);
}

TEST_F(JokerWorld, WithNoneLeftTheButtonShakesAndTheRunIsNotAsked) {
    PlayerPrefs::SetInt("SKIP", 0);
    BuildJokers();
    StartPlaying();
    const std::string before = gm->currentQuestion->question;
    Of(JokerName::SKIP)->Action();
    EXPECT_EQ(gm->currentQuestion->question, before);
    EXPECT_EQ(Stored(JokerName::SKIP), 0);
    // The shake is a tween on the button's own object, which is how the refusal is seen here.
    EXPECT_TRUE(Tween::IsTweening(Of(JokerName::SKIP)->gameObject()));
}

TEST_F(JokerWorld, AJokerWaitsForAQuestionToAnswer) {
    BuildJokers();  // title screen: no question waits for an answer
    Of(JokerName::HINT)->Action();
    EXPECT_EQ(Stored(JokerName::HINT), 3);
}

TEST_F(JokerWorld, ALongPressShowsTheDescriptionAndNeverUsesTheJoker) {
    BuildJokers();
    StartPlaying();
    Joker* skip = Of(JokerName::SKIP);
    EXPECT_FLOAT_EQ(skip->TooltipGO->transform.localScale.x, 0.0f);
    skip->OnPressDown();
    // Held long enough to count as a long press and for the tooltip to grow almost to full size.
    // The tooltip is hidden by a scale of zero, not by being switched off.
    RunFor(0.7f);
    EXPECT_TRUE(skip->triggered);
    EXPECT_GT(skip->TooltipGO->transform.localScale.x, 0.9f);
    skip->OnPressUp();
    // The click still arrives after the release, so the joker has to remember the long press and
    // ignore it; the count stays at 3.
    skip->Action();  // the click that ends the long press
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(skip->TooltipGO->transform.localScale.x, 0.0f);
    EXPECT_EQ(Stored(JokerName::SKIP), 3);
}

TEST_F(JokerWorld, ARallyAddsTenCharactersAndIsRefusedWithoutACrowd) {
    BuildJokers(4);
    StartPlaying();
    Of(JokerName::REVIVE)->Action();
    EXPECT_EQ(Stored(JokerName::REVIVE), 2);
    RunFor(3.0f);
    // 4 + 10 = 14. Characters may have walked onto a trap by now, which puts them in the other
    // list, so both are added up.
    EXPECT_EQ(static_cast<int>(gm->listCharacters.size()) + static_cast<int>(gm->listCharactersOnTraps.size()), 14);

    // The objects are destroyed before the list is cleared, since the list is what leads to them.
    for (auto& c : gm->listCharacters) Destroy(c->gameObject());
    gm->listCharacters.clear();
    Step();
    Of(JokerName::REVIVE)->Action();
    EXPECT_EQ(Stored(JokerName::REVIVE), 2) << "an empty crowd: refused and kept";
}

TEST_F(JokerWorld, AHintMarksOneWrongAnswerAndIsKeptWhenOnlyTheRightOneIsLeft) {
    GameObject* marks = NewGameObject("HintMarks");
    auto* hints = marks->AddComponent<JokerHintTrapManager>();
    for (int i = 0; i < 2; ++i) hints->Trap_Q2.emplace_back(NewGameObject("Mark" + std::to_string(i)));
    questions.clear();
    for (int i = 0; i < 20; ++i)
        questions.push_back(QA_V2{i, "Two answers " + std::to_string(i) + "?", "yes", {"no", "", ""}, ""});
    BuildJokers();
    StartPlaying();
    ASSERT_EQ(Platform()->listTrap.size(), 2u);
    Of(JokerName::HINT)->Action();
    EXPECT_EQ(Stored(JokerName::HINT), 2);
    EXPECT_TRUE(Trap(WrongIndex())->DisabledByHint);
    RunFor(0.6f);
    // Marks and traps share their index, so only the mark at the wrong answer's place grows to
    // full size.
    EXPECT_FLOAT_EQ(hints->Trap_Q2[static_cast<size_t>(WrongIndex())]->transform.localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(hints->Trap_Q2[static_cast<size_t>(RightIndex())]->transform.localScale.x, 0.0f);

    Of(JokerName::HINT)->Action();
    EXPECT_EQ(Stored(JokerName::HINT), 2) << "only the right answer is left: the hint is kept";

    Of(JokerName::SKIP)->Action();  // the skip takes the marks away
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(hints->Trap_Q2[static_cast<size_t>(WrongIndex())]->transform.localScale.x, 0.0f);
}

TEST_F(JokerWorld, HintMarksOutOfRangeShowNothing) {
    auto* hints = NewGameObject("HintMarks")->AddComponent<JokerHintTrapManager>();
    for (int i = 0; i < 4; ++i) hints->Trap_Q4.emplace_back(NewGameObject("Mark" + std::to_string(i)));
    Step();
    // With four answers the valid indexes are 0 to 3, so 4 is the first one past the end. It must
    // log an error instead of reading beyond the list.
    hints->ShowHintTrap(4, 4);
    EXPECT_EQ(CountErrorsStartingWith("Question index (4) is too high for answerCount  (4"), 1);
    hints->ShowHintTrap(5, 1);
    // As long as a mark gets to grow fully in the hint test, so one shown by mistake would be
    // visible by now.
    RunFor(0.6f);
    for (const auto& m : hints->Trap_Q4) EXPECT_FLOAT_EQ(m->transform.localScale.x, 0.0f);
}

TEST_F(JokerWorld, LevelRewardsPayJokersThroughTheirButtonsAndKeysThroughTheSeam) {
    BuildJokers();
    GameManager_TRIV_V2::GiveReward(TriviaRewardType::JOKER_HINT, 2);
    GameManager_TRIV_V2::GiveReward(TriviaRewardType::JOKER_RALLY, 5);
    GameManager_TRIV_V2::GiveReward(TriviaRewardType::JOKER_SKIP, 1);
    // Each joker began with three: 3 + 2 = 5, 3 + 5 = 8 and 3 + 1 = 4. The rally reward is paid to
    // the REVIVE joker.
    EXPECT_EQ(Stored(JokerName::HINT), 5);
    EXPECT_EQ(Stored(JokerName::REVIVE), 8);
    EXPECT_EQ(Stored(JokerName::SKIP), 4);
    GameManager_TRIV_V2::GiveReward(TriviaRewardType::COINS, 40);
    GameManager_TRIV_V2::GiveReward(TriviaRewardType::CHEST, 2);
    // Coins and chests both end up as gold: 40 + 2 = 42.
    EXPECT_EQ(gm->CurrentAmountGold, 42);

    // With no payKeys callback set, the keys cannot be handed over, and a warning names the
    // amount. Once the callback is set, it receives the number of keys.
    GameManager_TRIV_V2::GiveReward(TriviaRewardType::KEY, 2);
    EXPECT_TRUE(Log::Contains(RewardSeams::kNoKeyHolder + "2", LogLevel::Warning));
    int keys = 0;
    RewardSeams::payKeys = [&](int n) { keys += n; };
    GameManager_TRIV_V2::GiveReward(TriviaRewardType::KEY, 3);
    EXPECT_EQ(keys, 3);
}

TEST_F(JokerWorld, TheOfferOfMoreShowsOnlyWhileNoneAreLeft) {
    PlayerPrefs::SetInt("HINT", 1);
    BuildJokers();
    Joker* hint = Of(JokerName::HINT);
    GameObject* offer = NewGameObject("Offer", &hint->gameObject()->transform);
    hint->EmptyOfferGO = offer;
    // The offer was attached after the joker had started, so its own count is set again to make it
    // refresh the offer's visibility.
    hint->SetCurrentCount(hint->CurrentCount());
    EXPECT_FALSE(offer->activeSelf());
    hint->SetCurrentCount(0);
    EXPECT_TRUE(offer->activeSelf());
    // Paid through the manager, not the button, yet the button must still hide the offer and show
    // 0 + 5 = 5.
    manager->AddJoker(JokerName::HINT, 5);
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_EQ(hint->JokerCountDisplayer->text, "5");
}

}  // namespace
