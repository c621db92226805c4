/*
 * Checks that capture mode, its forced questions and the test-variant defaults change only what
 * they are meant to. Each test places the component under test in the fixture's engine, then reads
 * the results back from the components or return values. The question test also depends on two
 * stored positions, which must be set before the level object is created.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "questions/QuestionManager_V2_TRIV.h"
#include "run/LevelManager_TRIV_V2.h"
#include "services/ABConfig.h"
#include "services/ABTestingManager.h"
#include "services/UAManager.h"

namespace {

TEST_F(TestWorld, CaptureModeHidesTheInterfaceButTheControlAndTheTexts) {
    GameObject* panel = CreateUIObject("Panel", nullptr);
    auto* image = panel->AddComponent<Image>();
    GameObject* control = CreateUIObject("Control", nullptr);
    auto* kept = control->AddComponent<Image>();
    GameObject* sign = engine().CreateGameObject("Sign");
    auto* text3d = sign->AddComponent<TextMesh>();
    GameObject* frame = engine().CreateGameObject("Frame");
    GameObject* capture = engine().CreateGameObject("Capture");
    // The frame list and the text option are assigned between BeginBuild and EndBuild, so they are
    // in place before the first Step is checked.
    engine().BeginBuild();
    auto* ua = capture->AddComponent<UAManager>();
    ua->framesImages = {frame};
    ua->hideTextElements = true;
    engine().EndBuild();
    Step();
    EXPECT_TRUE(Log::Contains(UAManager::kWarning));
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_FALSE(text3d->enabled());
    EXPECT_TRUE(image->enabled()) << "the interface stays until asked";
    // The key is held for one frame and released, then a second frame passes before the images are
    // read.
    Input::SetKey("h", true);
    Step();
    Input::SetKey("h", false);
    Step();
    EXPECT_FALSE(image->enabled());
    EXPECT_TRUE(kept->enabled());
}

TEST_F(TestWorld, CaptureModeForcesItsQuestionsOnTheLevelManager) {
    auto* bank = NewGameObject("Questions")->AddComponent<QuestionManager_V2_TRIV>();
    bank->loadContentAtStart = false;
    // Five questions go in for every language, so the bank can answer whichever language is
    // current.
    for (const QuestionLanguageInfo& info : QuestionLanguages::All())
        for (int i = 0; i < 5; ++i)
            bank->ListQuestion(info.language).push_back(QA_V2{i, "bank", "r", {"a", "b", "c"}, ""});
    auto* ua = engine().CreateGameObject("Capture")->AddComponent<UAManager>();
    ua->OverrideQuestions_ = true;
    // With a single entry in the forced list, index 0 takes it and the next call already falls
    // past its end.
    ua->ListQuestion = {QA_V2{900, "Forced one", "r", {"a", "b", "c"}, ""}};
    PlayerPrefs::SetInt(LevelManager::kCurrentLevel, 1);
    PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, 0);
    auto* level = NewGameObject("Level")->AddComponent<LevelManager_TRIV_V2>();
    const QA_V2* first = level->SetQuestion(false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->question, "Forced one");
    const QA_V2* second = level->SetQuestion(false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->question, "bank") << "past the forced list, the bank again";
}

TEST_F(TestWorld, TheDefaultsTableIsFreshAtEveryCallAndTheManagerIsMadeOnce) {
    auto* config = engine().CreateGameObject("AB Config")->AddComponent<ABConfig>();
    ABConfig::Table table = config->DefaultConfigValueDictionary();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at(ABConfig::kInterstitialFrequency), 30);
    // Writing 5 into the local table must not leak into the next call, which still has to answer
    // 30.
    table[ABConfig::kInterstitialFrequency] = 5;
    EXPECT_EQ(config->DefaultConfigValueDictionary().at(ABConfig::kInterstitialFrequency), 30);
    ABTestingManager* manager = ABTestingManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(ABTestingManager::Instance(), manager);
}

}  // namespace
