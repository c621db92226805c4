// The question cycle on the answer platforms: answers appearing, dispatch, recall, validation wait,
// opening, perfect, the fall into the water and the return of the survivors.
#include <gtest/gtest.h>

#include <algorithm>

#include "RunCoreWorld.h"
#include "platform/ui/EventSystem.h"

namespace runcore {
namespace {

using QuestionCycle = RunCoreWorld;

// How many frames until the condition holds (or -1 after `limit` frames).
template <class F>
int FramesUntil(TestWorld& w, F&& condition, int limit = 1200) {
    // The condition is tested before each step, so one that already holds gives 0 without a frame
    // passing; the last test below covers the frame of the final step.
    for (int f = 0; f < limit; ++f) {
        if (condition()) return f;
        w.Step();
    }
    return condition() ? limit : -1;
}

bool AnswerShown(const BehaviourTrap_TRIV_V2* trap) {
    return trap->TextAnswer->gameObject()->activeSelf();
}

TEST_F(QuestionCycle, AnswersAppearLeftToRightOneTenthOfASecondApart) {
    Build();
    Step();
    gm->StartGame(false);
    RunFor(gm->delayShowingQuestion + 0.05f);
    PlatformScript_TRIV_V2* platform = Platform();
    ASSERT_EQ(platform, PlatformWith(4));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(AnswerShown(Trap(i)));

    gm->DisplayAnswer();
    std::vector<float> shownAt(4, -1);
    const float start = Time::time;
    // Each look comes before its step, so an answer shown inside DisplayAnswer itself is recorded
    // at 0. The later gaps may be off by a frame, since time here moves in whole frames.
    for (int f = 0; f < 60; ++f) {
        for (int i = 0; i < 4; ++i)
            if (shownAt[static_cast<size_t>(i)] < 0 && AnswerShown(Trap(i)))
                shownAt[static_cast<size_t>(i)] = Time::time - start;
        Step();
    }
    EXPECT_FLOAT_EQ(shownAt[0], 0);
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(shownAt[static_cast<size_t>(i)] - shownAt[static_cast<size_t>(i) - 1], 0.1f,
                    kFrame + 1e-4f)
            << i;
    EXPECT_TRUE(gm->canReply);

    // The right answer is on one trap, the three wrong answers on the others, each once.
    std::vector<std::string> written;
    for (int i = 0; i < 4; ++i) written.push_back(Trap(i)->TextAnswer->text);
    EXPECT_EQ(written[static_cast<size_t>(RightIndex())], gm->currentQuestion->goodAnswer);
    std::sort(written.begin(), written.end());
    const std::vector<std::string> expected{"right 0", "wrong a", "wrong b", "wrong c"};
    EXPECT_EQ(written, expected);
}

TEST_F(QuestionCycle, TheRightAnswerLandsOnEveryTrapOverManyQuestions) {
    Build();
    Step();
    PlatformScript_TRIV_V2* platform = PlatformWith(3);
    std::vector<int> hits(3, 0);
    for (int round = 0; round < 300; ++round) {
        platform->InitTrapsAnswer("R", {"a", "", "b"});
        ++hits[static_cast<size_t>(platform->indexGoodAnswer)];
        std::vector<std::string> texts;
        for (const auto& t : platform->listTrap) texts.push_back(t->TextAnswer->text);
        std::sort(texts.begin(), texts.end());
        ASSERT_EQ(texts, (std::vector<std::string>{"R", "a", "b"}));
    }
    // An even draw gives each trap about 100 of the 300 rounds, with a spread of about 8, so the
    // bound of 60 catches a skewed draw and is hardly ever missed by chance.
    for (int h : hits) EXPECT_GT(h, 60);
}

// The pause after the first send is 0.325 - 0.1 = 0.225 s, which is 13.5 frames at 60 a second and
// so 14; the next is 0.125 s, 7.5 frames and so 8, and it stays there. The second hold shows that
// a release puts the pace back to slow. Five sends and three use up the crowd of 8.
TEST_F(QuestionCycle, DispatchStartsAtOnceShrinksToTheFastestAndRestartsSlowAfterARelease) {
    Build(8);
    Step();
    StartPlaying();
    const Vector2 at = ScreenOfTrap(0);

    // Frames between sends while the finger stays down.
    const auto holdAndMeasure = [&](int sends) {
        std::vector<int> frames;
        size_t last = gm->listCharactersOnTraps.size();
        int since = 0;
        Press(at);
        // The bound on since ends the measurement when no further character goes, for example with
        // the spawn zone empty.
        while (static_cast<int>(frames.size()) < sends && since < 200) {
            Step();
            ++since;
            if (gm->listCharactersOnTraps.size() != last) {
                frames.push_back(since);
                since = 0;
                last = gm->listCharactersOnTraps.size();
            }
        }
        // The step after the release lets the lifted finger be handled before the next hold
        // begins; the second measurement depends on it.
        Release(at);
        Step();
        return frames;
    };
    // Slowest 0.325 s, minus 0.1 s per character, down to 0.125 s: the first goes in the frame of the press.
    EXPECT_EQ(holdAndMeasure(5), (std::vector<int>{1, 14, 8, 8, 8}));
    EXPECT_EQ(holdAndMeasure(3), (std::vector<int>{1, 14, 8}));
    EXPECT_EQ(gm->listCharacters.size(), 0u);
    EXPECT_EQ(Trap(0)->listPlayerOnTrap.size(), 8u);
}

TEST_F(QuestionCycle, TheCrowdFollowsTheFingerFromTrapToTrap) {
    Build(6);
    Step();
    StartPlaying();
    Press(ScreenOfTrap(0));
    Step();
    ASSERT_EQ(Trap(0)->listPlayerOnTrap.size(), 1u);
    // A small move is a drag at once: the play area turns the drag threshold off.
    const Vector2 nudge = ScreenOfTrap(0) + Vector2{3, 0};
    Drag(nudge);
    Step();
    EXPECT_TRUE(EventSystem::Current()->isDragging());
    EXPECT_EQ(tap->posTouch, nudge);
    // The finger never lifts between the traps. The first character stays where it was sent and
    // the following ones go to the trap under the finger; the count on that trap is only a lower
    // bound, as the exact pace is tested above.
    Drag(ScreenOfTrap(3));
    for (int f = 0; f < 40; ++f) Step();
    Release(ScreenOfTrap(3));
    Step();
    EXPECT_EQ(Trap(0)->listPlayerOnTrap.size(), 1u);
    EXPECT_GE(Trap(3)->listPlayerOnTrap.size(), 2u);
    EXPECT_FALSE(tap->PointerDown);
}

TEST_F(QuestionCycle, NoTouchReachesTheCrowdOnTheTitleScreen) {
    Build(3);
    Step();
    ASSERT_TRUE(gm->Menu);
    gm->ChooseQuestion(false);  // a platform up behind the title screen
    RunFor(1.1f);
    // Forced on so that the title screen alone has to hold the touch back; with canReply off the
    // test could pass for the wrong reason.
    gm->canReply = true;
    Press(ScreenOfTrap(0));
    Step(30);
    Release(ScreenOfTrap(0));
    Step();
    EXPECT_FALSE(tap->PointerDown);
    EXPECT_TRUE(gm->listCharactersOnTraps.empty());
}

TEST_F(QuestionCycle, ARecallBringsEveryCharacterBackInTheOrderSent) {
    Build(6);
    Step();
    StartPlaying();
    std::vector<CharactereScript_TRIV_V2*> order;
    for (const auto& c : gm->listCharacters) order.push_back(c.get());
    // Characters leave from the front of the list: order 0 and 1 go to the first trap, 2, 3 and 4
    // to the third, and 5 is never sent. The recall appends the sent ones behind it.
    SendTo(0, 2);
    SendTo(2, 3);
    EXPECT_EQ(Trap(0)->listPlayerOnTrap.size(), 2u);
    EXPECT_EQ(Trap(2)->listPlayerOnTrap.size(), 3u);
    EXPECT_TRUE(Trap(2)->CountPlayer->gameObject()->activeSelf());

    Press(ScreenOfSpawn());
    Step();
    Release(ScreenOfSpawn());
    Step();
    EXPECT_TRUE(gm->listCharactersOnTraps.empty());
    ASSERT_EQ(gm->listCharacters.size(), 6u);
    // The one never sent stays first; the others follow in the order they went.
    std::vector<CharactereScript_TRIV_V2*> now;
    for (const auto& c : gm->listCharacters) now.push_back(c.get());
    const std::vector<CharactereScript_TRIV_V2*> expected{order[5], order[0], order[1],
                                                          order[2], order[3], order[4]};
    EXPECT_EQ(now, expected);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Trap(i)->listPlayerOnTrap.empty());
        EXPECT_FALSE(Trap(i)->CountPlayer->gameObject()->activeSelf()) << "an emptied trap hides its value";
    }
    // They walk back into the spawn zone.
    RunFor(1.0f);
    for (const auto& c : gm->listCharacters) EXPECT_NEAR(c->transform().position().z, kSpawnZ, 1.5f + 1e-3f);
}

TEST_F(QuestionCycle, TheTrapsOpenOneAndAHalfSecondsAfterTheSpawnZoneEmpties) {
    Build(3);
    Step();
    StartPlaying();
    const Vector2 at = ScreenOfTrap(RightIndex());
    Press(at);
    const int framesToEmpty = FramesUntil(*this, [&] { return gm->listCharacters.empty(); });
    ASSERT_GE(framesToEmpty, 0);
    // Read in the frame in which the zone was found empty; the two frames of tolerance below cover
    // the late start of the wait and the rounding of the 1.5 s to frames.
    const float emptiedAt = Time::time;
    const int framesToOpen = FramesUntil(*this, [&] { return gm->trapOpenning; });
    ASSERT_GE(framesToOpen, 0);
    // The wait starts in the frame after the zone empties, with the finger still down.
    EXPECT_NEAR(Time::time - emptiedAt, gm->timerValidation, 2 * kFrame + 1e-4f);
    EXPECT_FALSE(gm->canReply);
    Release(at);
    Step();
}

TEST_F(QuestionCycle, ATapOnTheSpawnZoneDuringTheWaitCancelsTheOpening) {
    Build(3);
    Step();
    StartPlaying();
    SendTo(RightIndex(), 3);
    // The crowd is already on the trap; this further press, with the spawn zone empty, makes sure
    // that the wait has started.
    Press(ScreenOfTrap(RightIndex()));
    Step(2);
    Release(ScreenOfTrap(RightIndex()));
    Step();
    ASSERT_TRUE(gm->startCounterEnd);
    RunFor(1.0f);
    Press(ScreenOfSpawn());
    Step();
    Release(ScreenOfSpawn());
    EXPECT_FALSE(gm->startCounterEnd);
    EXPECT_EQ(gm->listCharacters.size(), 3u);
    // The recall came 1 s into a wait of 1.5 s; 2 s more goes well past the moment the traps would
    // have opened.
    RunFor(2.0f);
    EXPECT_FALSE(gm->trapOpenning);
    EXPECT_TRUE(gm->canReply);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Trap(i)->openingTrap);
}

TEST_F(QuestionCycle, ATapOnTheSpawnZoneWhileTheTrapsOpenDoesNothing) {
    Build(3);
    Step();
    StartPlaying();
    SendTo(RightIndex(), 3);
    gm->OpeningTrapFunction();
    ASSERT_TRUE(gm->trapOpenning);
    gm->canReply = true;  // the finger's ray runs only while answering; the opening flag alone must hold
    Press(ScreenOfSpawn());
    Step();
    Release(ScreenOfSpawn());
    EXPECT_EQ(gm->listCharactersOnTraps.size(), 3u);
    EXPECT_TRUE(gm->listCharacters.empty());
}

// The perfect rule: one coin per character on top of the ordinary coins, only when nobody chose wrong and
// the crowd is more than one character.
TEST_F(QuestionCycle, PerfectOnlyWhenTheWholeCrowdOfMoreThanOneIsRight) {
    struct Case {
        const char* name;
        int crowd;
        int onWrong;
        bool perfect;
    } const cases[] = {{"all right", 4, 0, true}, {"one wrong", 4, 1, false}, {"crowd of one", 1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own scene, so that countPerfect and the purse start from zero
        // again.
        ClearScene();
        Build(c.crowd);
        Step();
        StartPlaying();
        if (c.onWrong > 0) SendTo(WrongIndex(), c.onWrong);
        SendTo(RightIndex(), c.crowd - c.onWrong);
        // Read before the opening, because the perfect event carries this stored number.
        const int stored = PlayerPrefs::GetInt("indexQuestion", 0);
        const bool perfect = Platform()->OpenTraps();
        EXPECT_EQ(perfect, c.perfect);
        EXPECT_EQ(gm->countPerfect, c.perfect ? 1 : 0);
        EXPECT_EQ(gm->TmpCurrentAMoundGold, c.perfect ? c.crowd : 0);
        EXPECT_EQ(events.HasDesign("Version2.0:Perfect:Q_" + std::to_string(stored)), c.perfect);
        EXPECT_EQ(feedback->PooledTextCount(), c.perfect ? 2 : 0) << "the PERFECT banner and its bonus";
    }
}

TEST_F(QuestionCycle, AWrongAnswerDropsItsCharactersAndTheSurvivorsPayOnTheirWayBack) {
    Build(5);
    Step();
    // Not 1, so that the purse tells the price from a plain count: three survivors at 3 pay 9
    // further down.
    gm->priceCharacter = 3;
    StartPlaying();
    const int firstIndex = gm->currentQuestion->index;
    SendTo(WrongIndex(), 2);
    SendTo(RightIndex(), 3);
    // The references are copied while the characters still stand on the trap, so that their
    // destruction can be checked later: each copy then tests as false.
    std::vector<Ref<CharactereScript_TRIV_V2>> wrong(Trap(WrongIndex())->listPlayerOnTrap);
    Press(ScreenOfTrap(RightIndex()));
    Step(2);
    Release(ScreenOfTrap(RightIndex()));
    ASSERT_GE(FramesUntil(*this, [&] { return gm->trapOpenning; }), 0);

    // Those on the wrong trap fall into the water and are gone well before their 2 s.
    EXPECT_EQ(gm->listCharactersOnTraps.size(), 3u);
    RunFor(1.2f);
    for (const auto& c : wrong) EXPECT_FALSE(c) << "destroyed by the water";
    EXPECT_EQ(LivingCharacters(), 3);

    // The wrong traps close 2.5 s after opening; then one survivor every 0.1 s walks back and pays.
    std::vector<float> returns;
    const auto backCount = [&] { return gm->listCharacters.size(); };
    size_t before = backCount();
    // Only the times at which the list grows are kept; the 240 frames have to cover the 1.3 s left
    // until the closing at 2.5 s and the three returns.
    for (int f = 0; f < 240 && returns.size() < 3; ++f) {
        Step();
        if (backCount() != before) {
            returns.push_back(Time::time);
            before = backCount();
        }
    }
    ASSERT_EQ(returns.size(), 3u);
    EXPECT_NEAR(returns[1] - returns[0], gm->timeReturnCharacterEnd, kFrame + 1e-4f);
    EXPECT_NEAR(returns[2] - returns[1], gm->timeReturnCharacterEnd, kFrame + 1e-4f);
    EXPECT_EQ(gm->TmpCurrentAMoundGold, 0) << "the coins are still flying";

    // The last coin in starts the next question.
    RunFor(0.5f);
    EXPECT_EQ(gm->TmpCurrentAMoundGold, 9);
    EXPECT_EQ(gm->AmountTmpGoldText[0]->text, "9");
    EXPECT_EQ(level->currentGameQuestionIndex, 2);
    EXPECT_NE(gm->currentQuestion->index, firstIndex);
    EXPECT_TRUE(events.HasDesign("Version2.0:Q_" + GameManager_TRIV_V2::Pad3(firstIndex) + ":Success"));
    RunFor(0.6f);
    EXPECT_TRUE(
        events.HasDesign("Version2.0:Q_" + GameManager_TRIV_V2::Pad3(gm->currentQuestion->index) + ":Show"));
    EXPECT_EQ(feedback->PooledTextCount(), 3) << "one floating coin text per survivor";
}

TEST_F(QuestionCycle, ATrapShowsTheValueOfItsCharactersInDollars) {
    Build(3);
    Step();
    gm->priceCharacter = 25;
    StartPlaying();
    BehaviourTrap_TRIV_V2* trap = Trap(1);
    EXPECT_FALSE(trap->CountPlayer->gameObject()->activeSelf());
    SendTo(1, 3);
    EXPECT_TRUE(trap->CountPlayer->gameObject()->activeSelf());
    EXPECT_EQ(trap->CountPlayer->text, "75 $");
    // The label is worked out again when a character leaves the trap: two remain at the new price,
    // and 2 times 500 is 1000, written as 1.00K.
    gm->priceCharacter = 500;
    trap->RemovePlayer(trap->listPlayerOnTrap.back().get());
    EXPECT_EQ(trap->CountPlayer->text, "1.00K $");
}

TEST_F(QuestionCycle, HintsDisableWrongTrapsUntilNoneIsLeft) {
    Build(3);
    Step();
    StartPlaying();
    PlatformScript_TRIV_V2* platform = Platform();
    // Four traps hold three wrong answers, so three hints succeed and the fourth must fail with
    // the log line. The right trap is never taken.
    ASSERT_TRUE(gm->Joker_Hint());
    ASSERT_TRUE(gm->Joker_Hint());
    ASSERT_TRUE(gm->Joker_Hint());
    EXPECT_FALSE(Log::Contains("No remaining trap to open"));
    EXPECT_FALSE(gm->Joker_Hint());
    EXPECT_TRUE(Log::Contains("No remaining trap to open"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Trap(i)->DisabledByHint, i != RightIndex());
        if (i != RightIndex()) {
            EXPECT_EQ(Trap(i)->TextAnswer->text, "");
        }
    }
    // A disabled trap ignores the finger.
    Press(ScreenOfTrap(WrongIndex()));
    Step(30);
    Release(ScreenOfTrap(WrongIndex()));
    Step();
    EXPECT_TRUE(gm->listCharactersOnTraps.empty());

    // At the opening every wrong trap opens, and the question ends only when the last has closed.
    SendTo(RightIndex(), 3);
    gm->OpeningTrapFunction();
    // A hinted trap enters the list when its hint opens it and again at the question's opening: 3
    // + 3 = 6. The survivors may start back only when the list is empty.
    EXPECT_EQ(platform->listOpenTraps.size(), 6u) << "hinted, then opened";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Trap(i)->openingTrap, i != RightIndex());
    // 2.4 s is just short of the closing at 2.5 s, so nobody may have come back yet; with 0.2 s
    // more the list is empty and the return has begun.
    RunFor(2.4f);
    EXPECT_FALSE(platform->listOpenTraps.empty());
    EXPECT_EQ(gm->listCharacters.size(), 0u);
    RunFor(0.2f);
    EXPECT_TRUE(platform->listOpenTraps.empty());
    EXPECT_FALSE(gm->listCharacters.empty()) << "the survivors are coming back";
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Trap(i)->DisabledByHint);
}

TEST_F(QuestionCycle, ABoxTrapIsOpenAfterOneSecondAndSolidAgainFromTwoAndAQuarter) {
    Build(2);
    Step();
    StartPlaying();
    BehaviourTrap_TRIV_V2* trap = Trap(WrongIndex());
    trap->OpenTrap();
    EXPECT_FALSE(trap->colliderTrap->activeSelf());
    RunFor(1.0f + kFrame);
    // The right half turns to 90 degrees and the left one to -90, which reads back as 270.
    EXPECT_NEAR(trap->rightTrap->transform.localEulerAngles().z, 90, 0.5f);
    EXPECT_NEAR(trap->leftTrap->transform.localEulerAngles().z, 270, 0.5f);
    // The clock now stands near 2.2 s, before the collider returns at 2.25 s; the next 0.1 s
    // passes that, and the 0.25 s after it pass the end of the opening at 2.5 s. Between 2.25 and
    // 2.5 s the trap is solid but still counts as opening.
    RunFor(1.2f);
    EXPECT_FALSE(trap->colliderTrap->activeSelf());
    RunFor(0.1f);
    EXPECT_TRUE(trap->colliderTrap->activeSelf());
    EXPECT_TRUE(trap->openingTrap);
    RunFor(0.25f);
    EXPECT_FALSE(trap->openingTrap);
    EXPECT_NEAR(trap->rightTrap->transform.localEulerAngles().z, 0, 0.5f);
}

TEST_F(QuestionCycle, TrapsThatCloseAfterTheLevelEndedDoNotReport) {
    Build(2);
    Step();
    StartPlaying();
    SendTo(RightIndex(), 2);
    gm->OpeningTrapFunction();
    gm->Success();  // the developer's end-game control, while the traps are open
    ASSERT_TRUE(gm->successGame && gm->Menu);
    // The traps close at 2.5 s, after the level has ended. The unreported traps stay in
    // listOpenTraps and the two characters stay on the right one, because a return sequence would
    // pay coins into a finished level.
    RunFor(3.0f);
    EXPECT_FALSE(gm->trapOpenning);
    EXPECT_TRUE(Platform()->listOpenTraps.size() > 0) << "no trap reported its closing";
    EXPECT_EQ(gm->listCharactersOnTraps.size(), 2u) << "no return sequence on the level-end screen";
}

TEST_F(QuestionCycle, ThePlatformRisesFromTwoUnitsBelowWhenTheAnswerCountChanges) {
    // A question with three wrong answers needs the four-trap platform, one with two the
    // three-trap platform. The order 4, 3, 3 gives one change of platform and one repeat.
    questions = {QA_V2{1, "Four?", "r", {"a", "b", "c"}, ""}, QA_V2{2, "Three?", "r", {"a", "b", ""}, ""},
                 QA_V2{3, "Three again?", "r", {"a", "b", ""}, ""}};
    Build(2, 3);
    Step();
    gm->StartGame(false);
    ASSERT_EQ(Platform(), PlatformWith(4));
    EXPECT_FLOAT_EQ(Platform()->transform().localPosition.y, -2.0f);
    RunFor(1.1f);
    EXPECT_NEAR(Platform()->transform().localPosition.y, 0.0f, 1e-4f);

    gm->ChooseQuestion(false);
    ASSERT_EQ(Platform(), PlatformWith(3));
    EXPECT_FALSE(PlatformWith(4)->gameObject()->activeSelf());
    EXPECT_TRUE(PlatformWith(3)->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Platform()->transform().localPosition.y, -2.0f);
    RunFor(0.5f);
    const float halfway = Platform()->transform().localPosition.y;
    EXPECT_GT(halfway, -2.0f);
    RunFor(0.6f);
    EXPECT_NEAR(Platform()->transform().localPosition.y, 0.0f, 1e-4f);

    // The same count again: the platform stays where it is.
    gm->ChooseQuestion(false);
    // No time passes after the choice, so a platform put back to -2 would still be seen down
    // there.
    EXPECT_NEAR(Platform()->transform().localPosition.y, 0.0f, 1e-4f);
}

TEST_F(QuestionCycle, AQuestWithTwoAnswersPlaysOnTheTwoTrapPlatformAndLeavesTheBankWhole) {
    Build(3, 3);
    Step();
    // The second argument is the number of answers: 2 leaves one wrong answer next to the right
    // one, in each of the three questions drawn.
    gm->SetMainRulesQuest(3, 2, false, true, 0, -1);
    EXPECT_TRUE(Log::Contains("I AM CALLED"));
    EXPECT_TRUE(Log::Contains("Setting rules"));
    gm->StartGame(false);
    for (int q = 0; q < 3; ++q) {
        ASSERT_EQ(Platform(), PlatformWith(2)) << q;
        EXPECT_EQ(gm->currentQuestion->wrongAnswer, (std::vector<std::string>{"wrong a", "", ""}));
        gm->ChooseQuestion(false);
    }
    // The cut is made on the question the run plays and must not reach the bank, or a later level
    // with four answers would be short of wrong ones.
    EXPECT_EQ(bank->GetListQuestion()[0].wrongAnswer.size(), 3u);
    EXPECT_EQ(bank->GetListQuestion()[0].wrongAnswer[2], "wrong c");
}

}  // namespace
}  // namespace runcore
