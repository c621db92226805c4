// Scenarios played through pointer input on the real game scene: the tutorial, a question answered
// perfectly, wrongly, or recalled, the crowd lost with and without the continue offer, a whole level.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "GameSceneWorld.h"
#include "framework/UIController.h"
#include "platform/core/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/GamePlayPanel_TRIV_V2.h"
#include "progression/JokerButton.h"
#include "run/TutorialPanel_TRIV_V2.h"

namespace {
constexpr int kCrowd = 10;  // the level data's crowd of characters worth one coin each
const std::string kUnit = "continue-unit";

bool PanelShown(UIPanelName name) {
    const UIController* ui = UIController::Instance.get();
    const UIPanel* p = ui ? ui->GetPanel(name) : nullptr;
    return p && p->gameObject()->activeInHierarchy();
}

bool AnswerShown(BehaviourTrap_TRIV_V2& trap) {
    const TextMesh* t = trap.TextAnswer.get();
    return t && t->gameObject()->activeInHierarchy() && t->enabled() && !t->text.empty();
}

using GameScenario = GameSceneWorld;

// The shown "PERFECT" banner, if any.
const TextMesh* PerfectBanner(Engine& engine) {
    for (const TextMesh* t : engine.FindObjectsOfType<TextMesh>())
        if (t->text == "PERFECT" && t->gameObject()->activeInHierarchy()) return t;
    return nullptr;
}

TEST_F(GameScenario, TheTutorialGoesThroughItsFourSteps) {
    Load(/*tutorial=*/true);
    ASSERT_TRUE(level().tutorial);
    ASSERT_TRUE(WaitForAnswers());
    EXPECT_EQ(level().tutoState, 1);
    EXPECT_EQ(DesignEvents("Version1.0:L_00000_Tuto:First Step"), 1);
    auto* tuto = engine().FindObjectOfType<TutorialPanel_TRIV_V2>();
    ASSERT_NE(tuto, nullptr);
    EXPECT_TRUE(tuto->zoneClickPart1->activeInHierarchy());
    // The tutorial teaches the traps alone: no joker and no item drawer to press.
    const auto jokersShown = [&] {
        int shown = 0, all = 0;
        for (const JokerButton* j : engine().FindObjectsOfType<JokerButton>(true)) {
            ++all;
            shown += j->gameObject()->activeInHierarchy();
        }
        return std::pair{shown, all};
    };
    const auto drawerShown = [&] {
        for (const auto& obj : engine().objects())
            if (obj->name == "Items Rail" && !obj->IsPendingDestroy()) return obj->activeInHierarchy();
        ADD_FAILURE() << "no item drawer";
        return false;
    };
    EXPECT_EQ(jokersShown(), (std::pair{0, 3}));
    EXPECT_FALSE(drawerShown());

    // Step 1 takes only the first trap: a press on the second sends nobody.
    ASSERT_TRUE(PressTrap(1));
    RunFor(0.5f);
    EXPECT_EQ(static_cast<int>(gm().listCharacters.size()), kCrowd);
    ASSERT_TRUE(PressTrap(0));
    ASSERT_TRUE(RunUntil([&] { return level().tutoState == 2; }, 5));
    EXPECT_EQ(static_cast<int>(gm().listCharacters.size()), kCrowd / 2);
    EXPECT_EQ(DesignEvents("Version1.0:L_00000_Tuto:Second Step"), 1);
    EXPECT_TRUE(tuto->zoneClickPart2->activeInHierarchy());

    // Step 2 takes only the second trap.
    RunFor(0.5f);
    EXPECT_EQ(static_cast<int>(gm().listCharacters.size()), kCrowd / 2) << "the first trap takes nobody now";
    ASSERT_TRUE(SendAllTo(1));
    ASSERT_TRUE(RunUntil([&] { return level().tutoState == 3; }, 3));
    EXPECT_EQ(DesignEvents("Version1.0:L_00000_Tuto:Third Step"), 1);
    EXPECT_TRUE(tuto->part3->activeInHierarchy());

    // Step 4: the survivors are back and the end screen comes with the purse.
    ASSERT_TRUE(RunUntil([&] { return tuto->part5_FinalScreen->activeInHierarchy(); }, 15));
    EXPECT_EQ(level().tutoState, 4);
    EXPECT_EQ(DesignEvents("Version1.0:L_00000_Tuto:fourth Step"), 1);
    const int purse = gm().TmpCurrentAMoundGold;
    EXPECT_GT(purse, 0);
    ASSERT_TRUE(ClickWhenShown(GameCanvas::kTutoCollectButton));
    ASSERT_TRUE(ClickWhenShown(GameCanvas::kTutoContinueButton, 15));
    EXPECT_EQ(Money(), purse);
    const int loads = engine().sceneLoadCount();
    ASSERT_TRUE(RunUntil([&] { return engine().sceneLoadCount() > loads; }, 2));
    Step();
    EXPECT_FALSE(level().tutorial) << "the next scene is a normal level";
    EXPECT_TRUE(PanelShown(UIPanelName::TITLE_SCREEN));
    // Its questions come with the jokers and the drawer.
    ASSERT_TRUE(ClickWhenShown(GameCanvas::kPlayButton));
    ASSERT_TRUE(WaitForAnswers());
    EXPECT_EQ(jokersShown(), (std::pair{3, 3}));
    EXPECT_TRUE(drawerShown());
}

TEST_F(GameScenario, APerfectQuestionPaysEveryCharacterTwiceWithItsTimings) {
    Load();
    ASSERT_TRUE(ClickWhenShown(GameCanvas::kPlayButton));
    // The answers appear left to right, 0.1 s (6 frames) apart.
    ASSERT_TRUE(RunUntil([&] { return gm().currentPlatform && AnswerShown(*platform().listTrap[0]); }));
    const int traps = static_cast<int>(platform().listTrap.size());
    for (int i = 1; i < traps; ++i)
        EXPECT_EQ(FramesUntil([&] { return AnswerShown(*platform().listTrap[static_cast<size_t>(i)]); }, 1),
                  6)
            << "answer " << i;
    ASSERT_TRUE(WaitForAnswers());

    const int good = GoodTrap();
    ASSERT_TRUE(PressTrap(good));
    ASSERT_TRUE(RunUntil([&] { return gm().listCharacters.empty(); }, 5));
    // The traps open 1.5 s (90 frames) after the spawn zone emptied.
    EXPECT_EQ(FramesUntil([&] { return gm().trapOpenning; }, 3), 91)
        << "one frame to see the zone empty, then 1.5 s";
    Release();
    EXPECT_EQ(gm().countPerfect, 1);
    EXPECT_EQ(gm().TmpCurrentAMoundGold, kCrowd) << "the perfect bonus: one coin per character";
    EXPECT_EQ(DesignEvents("Version1.0:Perfect:Q_1"), 1);

    // The survivors come back one every 0.1 s, each paying its coin.
    ASSERT_TRUE(RunUntil([&] { return gm().listCharactersOnTraps.size() < static_cast<size_t>(kCrowd); }, 5));
    for (int left = kCrowd - 2; left >= 0; --left)
        EXPECT_EQ(
            FramesUntil([&] { return gm().listCharactersOnTraps.size() == static_cast<size_t>(left); }, 1),
            6);
    ASSERT_TRUE(WaitForQuestionEnd());
    EXPECT_EQ(gm().TmpCurrentAMoundGold, 2 * kCrowd);
    EXPECT_EQ(gm().CountCharactersAlive(), kCrowd);
    EXPECT_EQ(PlayerPrefs::GetInt("Save_Perfect0", 0), 1);
}

TEST_F(GameScenario, ThePerfectBannerShowsUnderTheQuestionCard) {
    Load();
    ASSERT_TRUE(StartLevel());
    const auto* panel = engine().FindObjectOfType<GamePlayPanel_TRIV_V2>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->questionParent);
    const auto* card = panel->questionParent->GetComponent<RectTransform>();
    ASSERT_NE(card, nullptr);
    const Rect cardRect = card->ScreenRect();  // origin bottom-left: below the card is y < cardRect.y
    ASSERT_GT(cardRect.y, static_cast<float>(Screen::height) * 0.5f) << "the card sits at the top";
    // Three questions answered perfectly, so the banner is seen over several traps.
    for (int question = 0; question < 3; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        ASSERT_TRUE(SendAllTo(GoodTrap()));
        ASSERT_TRUE(RunUntil([&] { return PerfectBanner(engine()) != nullptr; }, 5));
        const Vector3 at = Camera::main()->WorldToScreenPoint(PerfectBanner(engine())->transform().position());
        EXPECT_GT(at.z, 0) << "in front of the camera";
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, static_cast<float>(Screen::width));
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, cardRect.y) << "the banner appears below the question card";
        // Risen to its full height it is still clear of the card (near a side its middle may pass the edge).
        RunFor(0.4f);
        ASSERT_NE(PerfectBanner(engine()), nullptr);
        const Vector3 risen = Camera::main()->WorldToScreenPoint(PerfectBanner(engine())->transform().position());
        EXPECT_GT(risen.y, at.y) << "it rises up the screen";
        EXPECT_LT(risen.y, cardRect.y);
        if (!WaitForQuestionEnd() || !gm().canReply) break;
    }
}

TEST_F(GameScenario, AWrongAnswerLosesTheCharactersSentToIt) {
    Load();
    ASSERT_TRUE(StartLevel());
    const int good = GoodTrap(), wrong = WrongTrap();
    ASSERT_TRUE(PressTrap(good));
    ASSERT_TRUE(RunUntil([&] { return gm().listCharacters.size() == 6u; }, 5));
    Release();
    Step();
    ASSERT_TRUE(SendAllTo(wrong));
    EXPECT_EQ(platform().listTrap[static_cast<size_t>(wrong)]->listPlayerOnTrap.size(), 6u);
    ASSERT_TRUE(WaitForQuestionEnd());
    EXPECT_EQ(gm().CountCharactersAlive(), 4) << "the six on the wrong trap fell into the water";
    EXPECT_EQ(gm().countPerfect, 0);
    EXPECT_EQ(gm().TmpCurrentAMoundGold, 4);
    EXPECT_FALSE(gm().successGame);
    // The fallen characters are gone from the scene, not only from the lists.
    RunFor(2.5f);
    EXPECT_EQ(static_cast<int>(engine().FindGameObjectsWithTag("Player").size()), 4);
}

TEST_F(GameScenario, ARecallBeforeTheTrapsOpenBringsTheCrowdBack) {
    Load();
    ASSERT_TRUE(StartLevel());
    ASSERT_TRUE(SendAllTo(WrongTrap()));
    RunFor(1.0f);
    ASSERT_TRUE(TapSpawn());
    ASSERT_TRUE(RunUntil([&] { return gm().listCharacters.size() == static_cast<size_t>(kCrowd); }, 1));
    EXPECT_FALSE(gm().startCounterEnd);
    // The opening that was counted down never comes: the question is still open.
    RunFor(2.0f);
    EXPECT_FALSE(gm().trapOpenning);
    EXPECT_TRUE(gm().canReply);
    EXPECT_EQ(gm().CountCharactersAlive(), kCrowd);
    for (const auto& trap : platform().listTrap) EXPECT_TRUE(trap->listPlayerOnTrap.empty());
    // The crowd can answer again.
    ASSERT_TRUE(SendAllTo(GoodTrap()));
    ASSERT_TRUE(WaitForQuestionEnd());
    EXPECT_EQ(gm().CountCharactersAlive(), kCrowd);
}

TEST_F(GameScenario, TheWholeCrowdLostWithoutAnAdEndsTheLevelAtOnce) {
    Load();
    ASSERT_TRUE(StartLevel());
    ASSERT_TRUE(SendAllTo(WrongTrap()));
    ASSERT_TRUE(RunUntil([&] { return gm().successGame; }, 10));
    EXPECT_FALSE(gm().realSuccess);
    EXPECT_FALSE(PanelShown(UIPanelName::ASK_REVIVE));
    ASSERT_TRUE(RunUntil([&] { return PanelShown(UIPanelName::LEVEL_SUCCESS); }, 2));
    EXPECT_TRUE(Find("Lost Title") != nullptr);
    EXPECT_TRUE(Find("Won Title") == nullptr);
    // An empty purse: only continue, which starts the level again.
    const int loads = engine().sceneLoadCount();
    ASSERT_TRUE(ClickWhenShown(GameCanvas::kSuccessContinueButton));
    ASSERT_TRUE(RunUntil([&] { return engine().sceneLoadCount() > loads; }, 2));
    EXPECT_EQ(PlayerPrefs::GetInt(LevelManager::kCurrentLevel, 1), 1) << "a lost level is played again";
}

TEST_F(GameScenario, TheContinueOfferCountsDownFiveSecondsThenEndsTheLevel) {
    ads().SetReady(AdFormat::Rewarded, Services::Settings().rewardedAdUnitId, true);
    Load();
    ASSERT_TRUE(StartLevel());
    ASSERT_TRUE(SendAllTo(WrongTrap()));
    ASSERT_TRUE(RunUntil([&] { return PanelShown(UIPanelName::ASK_REVIVE); }, 10));
    EXPECT_FALSE(gm().successGame);
    EXPECT_EQ(gm().ContinueCountdownText->text, "5");
    RunFor(0.9f);
    EXPECT_EQ(gm().ContinueCountdownText->text, "5") << "rounded up for the whole first second";
    EXPECT_NEAR(gm().ContinueCountdownImageFill->fillAmount, 0.82f, 0.02f);
    // Refused when it runs out, 5 s (300 frames) after it began.
    EXPECT_EQ(FramesUntil([&] { return gm().successGame; }, 6), 300 - 54);
    EXPECT_FALSE(gm().realSuccess);
    EXPECT_FALSE(gm().CanContinue);
}

TEST_F(GameScenario, TheContinueAdRefillsTheCrowdAndTheLevelGoesOn) {
    ServiceSettings settings;
    settings.rewardedAdUnitId = kUnit;
    Services::SetSettings(settings);
    ads().SetReady(AdFormat::Rewarded, kUnit, true);
    Load();
    ads().CompleteInitialize(false);  // the ad network is up: the advertising manager hears its ads
    ASSERT_TRUE(StartLevel());
    const int first = level().currentGameQuestionIndex;
    ASSERT_TRUE(SendAllTo(WrongTrap()));
    ASSERT_TRUE(RunUntil([&] { return PanelShown(UIPanelName::ASK_REVIVE); }, 10));
    RunFor(1.0f);
    ASSERT_TRUE(ClickWhenShown(GameCanvas::kReviveButton));
    Step(3);
    int shows = 0;
    for (const std::string& call : ads().calls()) shows += call.rfind("ShowRewarded " + kUnit, 0) == 0;
    EXPECT_EQ(shows, 1);
    // The countdown stopped when the ad began: it does not end the level while the ad runs.
    RunFor(6.0f);
    EXPECT_FALSE(gm().successGame);
    ads().EmitReward(kUnit, "reward", 1);
    ads().Emit(AdNotificationKind::Hidden, AdFormat::Rewarded, kUnit);
    ASSERT_TRUE(RunUntil([&] { return gm().canReply; }, 10));
    EXPECT_EQ(gm().CountCharactersAlive(), kCrowd);
    EXPECT_EQ(level().currentGameQuestionIndex, first + 1) << "the next question";
    EXPECT_TRUE(PanelShown(UIPanelName::GAMEPLAY));
    // The offer is made once a level: losing the crowd again ends the level.
    ASSERT_TRUE(SendAllTo(WrongTrap()));
    ASSERT_TRUE(RunUntil([&] { return gm().successGame; }, 10));
    EXPECT_FALSE(PanelShown(UIPanelName::ASK_REVIVE));
}
// The continue ad closed before its end pays nothing: the offer counts as refused and the level ends lost.
TEST_F(GameScenario, TheContinueAdClosedEarlyEndsTheLevelWithoutARefill) {
    ServiceSettings settings;
    settings.rewardedAdUnitId = kUnit;
    Services::SetSettings(settings);
    ads().SetReady(AdFormat::Rewarded, kUnit, true);
    Load();
    ads().CompleteInitialize(false);
    ASSERT_TRUE(StartLevel());
    ASSERT_TRUE(SendAllTo(WrongTrap()));
    ASSERT_TRUE(RunUntil([&] { return PanelShown(UIPanelName::ASK_REVIVE); }, 10));
    ASSERT_TRUE(ClickWhenShown(GameCanvas::kReviveButton));
    Step(3);
    ads().Emit(AdNotificationKind::Hidden, AdFormat::Rewarded, kUnit);
    ASSERT_TRUE(RunUntil([&] { return gm().successGame; }, 2));
    EXPECT_FALSE(gm().realSuccess);
    EXPECT_EQ(gm().CountCharactersAlive(), 0);
    const std::vector<std::string> designs = analytics().DesignEventIds();
    EXPECT_NE(std::find(designs.begin(), designs.end(), "Rewarded:Closed:Continue"), designs.end());
}
}  // namespace
