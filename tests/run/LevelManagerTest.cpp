/*
 * Drives the level manager through a small scene and checks which theme, question count and
 * question a level gets, then checks how stored or extreme numbers are brought into range
 * elsewhere in the game. Input goes in through PlayerPrefs keys and through components placed in
 * the scene; results come back as returned records, stored keys, log lines and recorded events.
 * Preferences must be written before the manager is added, because the level number and the
 * tutorial state are already set when AddComponent returns. The question position lives in
 * PlayerPrefs, not in the manager, so a second manager continues where the first stopped.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "TestWorld.h"
#include "framework/UIController.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "questions/GDPRManager.h"
#include "questions/QuestionManager_V2_TRIV.h"
#include "run/LevelManager_TRIV_V2.h"

namespace {

// The manager finds this component through RunController(), so adding it to the scene is enough to
// connect it. InitPlatform keeps each theme it receives, which lets a test check both which theme
// was started and that it was started once.
class FakeRun : public Component, public ILevelRunController {
public:
    bool IsBonusLevel() const override { return bonus; }
    bool IsDebugMode() const override { return debug; }
    const std::string& VersionLabel() const override { return version; }
    void InitPlatform(Theme_TRIV_V2* theme) override { initialised.push_back(theme); }
    void TestResetTuto() override {}
    bool bonus = false;
    bool debug = false;
    // Appears inside event names: "Version1.2:Reach question 400" with this controller, but
    // "Version:QuestionBatch" when the scene has none.
    std::string version = "1.2";
    std::vector<Theme_TRIV_V2*> initialised;
};

// Keeps the raw pairs in call order, so a test sees the zero-based index as it was sent: the first
// of five questions arrives as (0, 5).
class FakeHud : public Component, public ILevelHud {
public:
    void SetCountQuestion(int index, int maxIndex) override { counts.emplace_back(index, maxIndex); }
    std::vector<std::pair<int, int>> counts;
};

// Forcing is on from the start, so adding the component already changes the next draw. The list is
// handed out by reference and must outlive the draws that return its records.
class FakeCapture : public Component, public IQuestionOverride {
public:
    bool OverrideQuestions() const override { return on; }
    std::vector<QA_V2>& OverrideList() override { return list; }
    bool on = true;
    std::vector<QA_V2> list;
};

// Design and progression texts are kept apart because the end of the list sends a different text
// to each.
class RecordingAnalytics : public ILevelAnalytics {
public:
    void DesignEvent(const std::string& text) override { designs.push_back(text); }
    void ProgressionComplete(const std::string& text) override { progressions.push_back(text); }
    std::vector<std::string> designs, progressions;
};

class Levels : public TestWorld {
protected:
    // The sink is a static pointer, so it has to be set before a manager draws its first question.
    Levels() { ILevelAnalytics::current = &analytics; }
    // The recorder is a member and dies with the fixture; clearing the pointer first keeps the
    // static from dangling into the next test.
    ~Levels() override { ILevelAnalytics::current = nullptr; }

    // A bank holding `count` questions per language, "US 0?" ... and "DE 0?" ...
    QuestionManager_V2_TRIV* MakeBank(int count) {
        auto* bank = NewGameObject("Questions")->AddComponent<QuestionManager_V2_TRIV>();
        // Set before the first Step, so the lists hold just what the loop below puts in them.
        bank->loadContentAtStart = false;
        // Every language gets the same positions, and the text names both language and position. A
        // drawn "DE 0?" therefore proves which list was used and where in it.
        for (const QuestionLanguageInfo& info : QuestionLanguages::All()) {
            for (int i = 0; i < count; ++i)
                bank->ListQuestion(info.language)
                    .push_back(QA_V2{i,
                                     std::string(info.suffix) + " " + std::to_string(i) + "?",
                                     "right",
                                     {"a", "b", "c"},
                                     ""});
            bank->QuestionTutorial(info.language) =
                QA_V2{0, std::string("Tutorial ") + info.suffix, "r", {}, ""};
        }
        return bank;
    }
    // A normal level (the tutorial already played) at `level`.
    LevelManager_TRIV_V2* MakeLevel(int level = 1, bool tutorialPlayed = true) {
        // Written before the component is added, since the manager reads its level at that moment.
        PlayerPrefs::SetInt(LevelManager::kCurrentLevel, level);
        // A missing position key means a first launch. The 0 is stored only when the key is
        // absent, so a position set earlier by a test, such as 399, survives; with tutorialPlayed
        // false the key stays absent and the tutorial starts.
        if (tutorialPlayed && !PlayerPrefs::HasKey(LevelManager_TRIV_V2::Key_IndexQuestion))
            PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, 0);
        return NewGameObject("Level")->AddComponent<LevelManager_TRIV_V2>();
    }
    Theme_TRIV_V2* MakeTheme(const std::string& name) {
        return NewGameObject(name)->AddComponent<Theme_TRIV_V2>();
    }
    std::vector<Ref<Theme_TRIV_V2>> MakeThemes(int n) {
        std::vector<Ref<Theme_TRIV_V2>> themes;
        for (int i = 0; i < n; ++i) themes.emplace_back(MakeTheme("Theme" + std::to_string(i)));
        return themes;
    }
    // The default of -1 tells a key that was never written from a stored position of 0.
    static int StoredPosition() { return PlayerPrefs::GetInt(LevelManager_TRIV_V2::Key_IndexQuestion, -1); }

    RecordingAnalytics analytics;
};

// ---- Themes ----

TEST_F(Levels, ThemeChangesEveryTenLevelsAndRepeats) {
    // The expected index is level / 10 modulo the number of themes. Level 25 gives 2; level 45
    // gives 4, and 4 % 3 = 1; level 30 gives 3 and wraps to 0. The first theme covers only levels
    // 1 to 9, because the change comes at 10 and not at 11.
    struct Case {
        int level;
        int themes;
        int expected;
    } const cases[] = {{1, 3, 0},  {9, 3, 0},  {10, 3, 1}, {19, 3, 1},
                       {25, 3, 2}, {30, 3, 0}, {45, 3, 1}, {10, 1, 0}};
    for (const Case& c : cases) {
        auto* run = NewGameObject("Run")->AddComponent<FakeRun>();
        LevelManager_TRIV_V2* level = MakeLevel(c.level);
        level->listLevel = MakeThemes(c.themes);
        // All themes start visible, so the check below proves that UpdateTheme hides the others as
        // well as showing the right one.
        for (auto& t : level->listLevel) t->Show(true);
        level->UpdateTheme();
        ASSERT_EQ(run->initialised.size(), 1u);
        EXPECT_EQ(run->initialised[0], level->listLevel[static_cast<size_t>(c.expected)].get())
            << "level " << c.level;
        for (int t = 0; t < c.themes; ++t)
            EXPECT_EQ(level->listLevel[static_cast<size_t>(t)]->gameObject()->activeSelf(), t == c.expected);
        EXPECT_FALSE(level->IsBonusLevel);
        // Both objects must be gone before the next case, or its manager could find this case's
        // controller. The Step lets the destruction go through.
        Destroy(run->gameObject());
        Destroy(level->gameObject());
        Step();
    }
}

// Level 12 with two themes would normally show index 1, so finding that theme hidden proves that
// the bonus theme replaces it.
TEST_F(Levels, ABonusLevelPlaysTheBonusThemeWithOneQuestion) {
    auto* run = NewGameObject("Run")->AddComponent<FakeRun>();
    run->bonus = true;
    LevelManager_TRIV_V2* level = MakeLevel(12);
    level->listLevel = MakeThemes(2);
    level->bonusLevel = MakeTheme("Bonus");
    level->bonusLevel->Show(false);
    GameObject* banner = NewGameObject("Banner");
    banner->SetActive(false);
    level->_bonusLevelBanner = banner;
    // Starts at 5 so that the 1 found later can only have been written by UpdateTheme.
    level->maxQuestion = {5, 7};
    level->UpdateTheme();
    EXPECT_TRUE(level->IsBonusLevel);
    EXPECT_TRUE(level->bonusLevel->gameObject()->activeSelf());
    EXPECT_FALSE(level->listLevel[1]->gameObject()->activeSelf());
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(level->maxQuestion[0], 1);
    EXPECT_EQ(level->currentLevelTheme.get(), level->bonusLevel.get());
    ASSERT_EQ(run->initialised.size(), 1u);
    EXPECT_EQ(run->initialised[0], level->bonusLevel.get());
}

// The two gaps behave differently: without themes the update just logs, while without a run
// controller it logs and still shows the theme.
TEST_F(Levels, MissingThemesAndRunControllerAreReportedNotFatal) {
    LevelManager_TRIV_V2* level = MakeLevel(3);
    level->UpdateTheme();
    EXPECT_TRUE(Log::Contains(LevelManager_TRIV_V2::kNoTheme));
    level->listLevel = MakeThemes(1);
    level->UpdateTheme();
    EXPECT_TRUE(level->listLevel[0]->gameObject()->activeSelf());
    EXPECT_TRUE(Log::Contains(LevelManager_TRIV_V2::kNoRunController));

    // A destroyed run controller counts as absent.
    auto* run = NewGameObject("Run")->AddComponent<FakeRun>();
    // Set to true so that a manager still asking the destroyed controller would give itself away
    // by reporting a bonus level.
    run->bonus = true;
    EXPECT_EQ(level->RunController(), run);
    Destroy(run->gameObject());
    Step();
    EXPECT_EQ(level->RunController(), nullptr);
    level->UpdateTheme();
    EXPECT_FALSE(level->IsBonusLevel);
}

// ---- Questions per level ----

TEST_F(Levels, QuestionCountsFollowTheTableAndItsLastEntry) {
    // The table index is level - 1, held inside the table: level 2 reads index 1 and gets 5, level
    // 8 stays on the last entry, and levels 0 and -4 use the first.
    struct Case {
        int level;
        int expected;
    } const cases[] = {{1, 3}, {2, 5}, {3, 7}, {8, 7}, {0, 3}, {-4, 3}};
    for (const Case& c : cases) {
        LevelManager_TRIV_V2* level = MakeLevel(c.level);
        level->maxQuestion = {3, 5, 7};
        EXPECT_EQ(level->GetmaxQuestion(), c.expected) << "level " << c.level;
        // The endless flag takes priority over the table, whatever the level.
        level->infinteQuestions = true;
        EXPECT_EQ(level->GetmaxQuestion(), 9999999);
    }
    LevelManager_TRIV_V2* level = MakeLevel(2);
    // An empty table has no last entry to fall back on, so the count becomes 1 and the problem is
    // logged.
    level->maxQuestion.clear();
    EXPECT_EQ(level->GetmaxQuestion(), 1);
    EXPECT_TRUE(Log::Contains(LevelManager_TRIV_V2::kEmptyMaxQuestion));
}

// ---- Drawing questions ----

TEST_F(Levels, QuestionsFollowTheStoredPositionAndTheHudCountsFromZero) {
    MakeBank(20);
    auto* hud = NewGameObject("Hud")->AddComponent<FakeHud>();
    NewGameObject("Run")->AddComponent<FakeRun>();
    // Must come before MakeLevel, which would otherwise store 0.
    PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, 4);
    LevelManager_TRIV_V2* level = MakeLevel(1);
    level->maxQuestion = {5};
    Step();
    for (int q = 0; q < 5; ++q) {
        // The flag changes during the draw itself: it is still false just before the fifth call
        // and true just after it.
        EXPECT_FALSE(level->isLastQuestion) << q;
        const QA_V2* question = level->SetQuestion(false);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->question, "US " + std::to_string(4 + q) + "?");
        EXPECT_EQ(level->isLastQuestion, q == 4) << "the fifth draw is the last";
    }
    // Each draw uses the stored position and then moves it on: 4 is drawn first, 8 last, and 9 is
    // left for the next level.
    EXPECT_EQ(StoredPosition(), 9);
    EXPECT_EQ(level->currentGameQuestionIndex, 5);
    ASSERT_EQ(hud->counts.size(), 5u);
    // The HUD receives the counter before it is raised, so it sees 0 to 4 while
    // currentGameQuestionIndex ends at 5.
    EXPECT_EQ(hud->counts[0], std::make_pair(0, 5));
    EXPECT_EQ(hud->counts[4], std::make_pair(4, 5));
    EXPECT_TRUE(analytics.designs.empty());
}

// Two counters are involved. The two normal draws use positions 0 and 1; the skip uses position 2
// and leaves 3 stored, but the level's own counter stays at 2, so the replacement is still the
// last question.
TEST_F(Levels, ASkipOnTheLastQuestionDrawsAnotherLastQuestion) {
    MakeBank(20);
    auto* hud = NewGameObject("Hud")->AddComponent<FakeHud>();
    LevelManager_TRIV_V2* level = MakeLevel(1);
    level->maxQuestion = {2};
    level->SetQuestion(false);
    const QA_V2* last = level->SetQuestion(false);
    ASSERT_TRUE(level->isLastQuestion);
    const QA_V2* skipped = level->SetQuestion(true);
    ASSERT_NE(skipped, nullptr);
    EXPECT_NE(skipped, last);
    EXPECT_EQ(level->currentGameQuestionIndex, 2) << "a skip does not move the level's counter";
    EXPECT_TRUE(level->isLastQuestion);
    EXPECT_EQ(StoredPosition(), 3) << "but the list position moves on";
    EXPECT_EQ(hud->counts.size(), 2u) << "a skip reports no progress dot";
}

TEST_F(Levels, AUsedUpListDrawsAtRandomAndReportsTheEndOnce) {
    MakeBank(3);
    PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, 2);
    LevelManager_TRIV_V2* level = MakeLevel(1);
    // Large enough that the 31 draws below never reach the level's own limit.
    level->maxQuestion = {50};
    EXPECT_EQ(level->SetQuestion(false)->question, "US 2?");
    EXPECT_EQ(StoredPosition(), 3);
    // Drawing the last question is not yet the end. The flag is set only by the next draw, which
    // finds position 3 in a list of three.
    EXPECT_EQ(PlayerPrefs::GetInt(LevelManager_TRIV_V2::Key_ReachedEndOfQuestions, 0), 0);

    // With even odds, 30 draws miss one of three questions less than once in 50,000 runs, so the
    // exact size of the set can be checked.
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        const QA_V2* q = level->SetQuestion(false);
        ASSERT_NE(q, nullptr);
        seen.insert(q->question);
    }
    EXPECT_EQ(seen.size(), 3u) << "random draws over the whole list";
    EXPECT_EQ(StoredPosition(), 3) << "the position keeps its value";
    EXPECT_EQ(PlayerPrefs::GetInt(LevelManager_TRIV_V2::Key_ReachedEndOfQuestions, 0), 1);
    ASSERT_EQ(analytics.designs.size(), 1u);
    EXPECT_EQ(analytics.progressions, std::vector<std::string>{"Version:QuestionBatch"})
        << "no run controller: an empty version label";
    // The number is 2 for a list of three: one less than the stored position of 3.
    EXPECT_EQ(analytics.designs[0], "Version:ReachedEndQuestions:2");

    // Once per install: a later scene does not send it again.
    LevelManager_TRIV_V2* next = MakeLevel(1);
    // The flag is kept in PlayerPrefs, so it also silences a new manager that finds the same
    // used-up position.
    next->SetQuestion(false);
    EXPECT_EQ(analytics.designs.size(), 1u);
}

// The event belongs to the question at position 400, not to the moment when 400 is stored. The
// first draw uses 399 and leaves 400 behind without an event; the second draw uses 400 and sends
// both; the third uses 401 and sends nothing.
TEST_F(Levels, Position400SendsItsEventsOnThatDrawOnly) {
    MakeBank(450);
    NewGameObject("Run")->AddComponent<FakeRun>();
    PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, 399);
    LevelManager_TRIV_V2* level = MakeLevel(1);
    level->maxQuestion = {10};
    level->SetQuestion(false);
    EXPECT_TRUE(analytics.designs.empty());
    EXPECT_EQ(level->SetQuestion(false)->question, "US 400?");
    EXPECT_EQ(analytics.designs, std::vector<std::string>{"Version1.2:Reach question 400"});
    EXPECT_EQ(analytics.progressions, std::vector<std::string>{"Version1.2:Reach question 400"});
    level->SetQuestion(false);
    EXPECT_EQ(analytics.designs.size(), 1u);
}

// With 400 questions, position 400 lies past the end and random draws leave it there. Every later
// draw therefore meets the number 400 again, and matching it alone must not send the event.
TEST_F(Levels, AListOfExactly400DoesNotRepeatThe400Event) {
    MakeBank(400);
    PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, 400);
    // Marks the end as already reported, so that any event recorded here would have to be the one
    // for 400.
    PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_ReachedEndOfQuestions, 1);
    LevelManager_TRIV_V2* level = MakeLevel(1);
    for (int i = 0; i < 3; ++i) ASSERT_NE(level->SetQuestion(false), nullptr);
    EXPECT_TRUE(analytics.designs.empty());
}

TEST_F(Levels, TheFirstLaunchPlaysTheTutorialThenStartsTheList) {
    MakeBank(5);
    PlayerPrefs::SetString(GDPRManager::kGeoPosKey, "DEU");
    LevelManager_TRIV_V2* tutorialLevel = MakeLevel(1, false);
    EXPECT_TRUE(tutorialLevel->tutorial);
    EXPECT_EQ(tutorialLevel->tutoState, 1);
    const QA_V2* tutorial = tutorialLevel->SetQuestion(false);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->question, "Tutorial DE");
    // The tutorial draw turns the missing key into 0. That is what makes the next manager a normal
    // level, and it starts at question 0 because the tutorial used up no list position.
    EXPECT_EQ(StoredPosition(), 0);
    EXPECT_EQ(tutorialLevel->currentGameQuestionIndex, 0);

    // The next scene is a normal level that begins with the first question.
    LevelManager_TRIV_V2* firstLevel = MakeLevel(1);
    EXPECT_FALSE(firstLevel->tutorial);
    EXPECT_EQ(firstLevel->tutoState, 0);
    EXPECT_EQ(firstLevel->SetQuestion(false)->question, "DE 0?");
}

// There is one position for all languages, not one for each. The country is read again on each
// draw, so the same manager moves from "US 6?" to "ITA 7?" without a new scene.
TEST_F(Levels, AChangeOfLanguageContinuesAtTheSamePosition) {
    MakeBank(10);
    PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, 6);
    LevelManager_TRIV_V2* level = MakeLevel(1);
    level->maxQuestion = {5};
    EXPECT_EQ(level->SetQuestion(false)->question, "US 6?");
    PlayerPrefs::SetString(GDPRManager::kGeoPosKey, "ITA");
    EXPECT_EQ(level->SetQuestion(false)->question, "ITA 7?");
}

TEST_F(Levels, DrawsReturnTheStoredRecord) {
    QuestionManager_V2_TRIV* bank = MakeBank(3);
    LevelManager_TRIV_V2* level = MakeLevel(1);
    QA_V2* q = level->SetQuestion(false);
    // Compares addresses, not texts, because a copy with the same text would pass a comparison of
    // contents.
    EXPECT_EQ(q, &bank->ListQuestion(QuestionLanguage::US)[0])
        << "blanking answers must reach the stored list";
}

TEST_F(Levels, TheCaptureModeForcesItsQuestionsFirst) {
    MakeBank(5);
    auto* capture = NewGameObject("UA")->AddComponent<FakeCapture>();
    capture->list = {QA_V2{90, "Forced 1", "r", {}, ""}, QA_V2{91, "Forced 2", "r", {}, ""}};
    LevelManager_TRIV_V2* level = MakeLevel(1);
    EXPECT_EQ(level->SetQuestion(false)->question, "Forced 1");
    EXPECT_TRUE(Log::Contains("OVERRIDING QUESTION FOR UA !"));
    EXPECT_EQ(level->SetQuestion(false)->question, "Forced 2");
    EXPECT_EQ(level->SetQuestion(false)->question, "US 0?") << "past the forced list, the normal draw";
    // Three draws have been made but the position moved by one: forced questions do not use up the
    // list.
    EXPECT_EQ(StoredPosition(), 1);
    capture->on = false;
    EXPECT_EQ(level->SetQuestion(false)->question, "US 1?");
}

TEST_F(Levels, DeveloperModeShowsTheIndexAndReportsNoDots) {
    MakeBank(5);
    auto* run = NewGameObject("Run")->AddComponent<FakeRun>();
    run->debug = true;
    auto* hud = NewGameObject("Hud")->AddComponent<FakeHud>();
    PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, 3);
    LevelManager_TRIV_V2* level = MakeLevel(1);
    level->countQuestion = NewGameObject("Counter")->AddComponent<Text>();
    level->SetQuestion(false);
    // Shows the position that was drawn, 3, and not the 4 stored for the next draw.
    EXPECT_EQ(level->countQuestion->text, "3");
    EXPECT_TRUE(hud->counts.empty());
}

// The bank is looked for at draw time, so one added after a failed draw is noticed by the same
// manager.
TEST_F(Levels, NoBankOrAnEmptyListGivesNoQuestionAndTouchesNothing) {
    LevelManager_TRIV_V2* level = MakeLevel(1);
    EXPECT_EQ(level->SetQuestion(false), nullptr);
    EXPECT_TRUE(Log::Contains(LevelManager_TRIV_V2::kNoQuestionBank));

    MakeBank(0);
    EXPECT_EQ(level->SetQuestion(false), nullptr);
    EXPECT_TRUE(Log::Contains(LevelManager_TRIV_V2::kEmptyQuestionList));
    EXPECT_EQ(StoredPosition(), 0);
    // In an empty list position 0 is already past the end, so the emptiness has to be caught
    // first; otherwise the end would be recorded with no question asked.
    EXPECT_EQ(PlayerPrefs::GetInt(LevelManager_TRIV_V2::Key_ReachedEndOfQuestions, 0), 0);
    EXPECT_EQ(level->currentGameQuestionIndex, 0);
    EXPECT_TRUE(analytics.designs.empty());
}

// The position is brought to 0 before use, so the draw stores 1; simply adding one to -3 would
// have stored -2.
TEST_F(Levels, ANegativeStoredPositionStartsTheListAgain) {
    MakeBank(4);
    PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, -3);
    EXPECT_EQ(MakeLevel(1)->SetQuestion(false)->question, "US 0?");
    EXPECT_EQ(StoredPosition(), 1);
}

// ---- Level up and worlds ----

TEST_F(Levels, LevelUpIsStoredAndReadByTheNextManager) {
    LevelManager_TRIV_V2* level = MakeLevel(7);
    // The base class and the derived class each have an Instance, and both must point to the same
    // object.
    EXPECT_EQ(LevelManager::Instance.get(), level);
    EXPECT_EQ(LevelManager_TRIV_V2::Instance.get(), level);
    level->LevelUp();
    EXPECT_EQ(level->CurrentLevelIndex, 8);
    // Reopening the preferences makes the next manager read what was saved, not a value left in
    // memory.
    ReopenPrefs();
    // Added directly because MakeLevel would write level 1 over the stored 8.
    auto* next = NewGameObject("Level")->AddComponent<LevelManager_TRIV_V2>();
    EXPECT_EQ(next->CurrentLevelIndex, 8);
    EXPECT_EQ(LevelManager_TRIV_V2::Instance.get(), next) << "the last one made wins";
}

TEST_F(Levels, PassingToTheNextWorldHidesFlashesAndReloads) {
    int builds = 0;
    engine().RegisterScene("Level", [&] { ++builds; });
    // The first build happens here, before the objects below are made; the reload then brings the
    // count to 2.
    engine().LoadSceneNow("Level");
    NewGameObject("UI")->AddComponent<UIController>();  // no flash image: it says so when asked to flash
    NewGameObject("Run")->AddComponent<FakeRun>();
    LevelManager_TRIV_V2* level = MakeLevel(9);
    level->listLevel = MakeThemes(2);
    level->UpdateTheme();
    // This plain pointer is used only up to the Step, which reloads the scene.
    Theme_TRIV_V2* shown = level->currentLevelTheme.get();
    ASSERT_TRUE(shown->gameObject()->activeSelf());
    level->PassNextWorld();
    EXPECT_FALSE(shown->gameObject()->activeSelf());
    // The new level is stored before the reload, so the manager of the next scene can read it.
    EXPECT_EQ(PlayerPrefs::GetInt(LevelManager::kCurrentLevel, 0), 10);
    EXPECT_TRUE(Log::Contains("Can't flash because FlashImage is null"));
    Step();
    EXPECT_EQ(builds, 2) << "the level scene is loaded again";
}

}  // namespace

namespace {
class LevelCounterRange : public TestWorld {};

TEST_F(LevelCounterRange, AStoredLevelPastTheLastIsBroughtBackAndWinningItNeverWraps) {
    // A stored number below 1 becomes 1 and one above kMaxLevel becomes kMaxLevel, each with a
    // warning. The bounds themselves are valid and stay quiet.
    struct Case {
        int32_t stored, level;
        bool logged;
    } const cases[] = {
        {1, 1, false},
        {42, 42, false},
        {LevelManager::kMaxLevel, LevelManager::kMaxLevel, false},
        {2147483647, LevelManager::kMaxLevel, true},
        {-2147483648, 1, true},
        {0, 1, true},
    };
    for (const Case& c : cases) {
        // Cases check for a missing warning as well as for a present one, so lines from the
        // previous case have to go first.
        Log::ClearSink();
        PlayerPrefs::SetInt(LevelManager::kCurrentLevel, c.stored);
        auto* level = NewGameObject("Level" + std::to_string(c.stored))->AddComponent<LevelManager>();
        Step();
        EXPECT_EQ(level->CurrentLevelIndex, c.level) << c.stored;
        EXPECT_EQ(Log::Contains("Preference \"LM_CurrentLevel\" = " + std::to_string(c.stored) +
                                    " is out of range 1.." + std::to_string(LevelManager::kMaxLevel),
                                LogLevel::Warning),
                  c.logged)
            << c.stored;
        level->LevelUp();
        EXPECT_GE(PlayerPrefs::GetInt(LevelManager::kCurrentLevel), 1) << "a won level is never stored negative";
        // A win adds one but stops at the top: 42 becomes 43, a repaired 0 becomes 1 and then 2,
        // and kMaxLevel stays where it is.
        EXPECT_EQ(PlayerPrefs::GetInt(LevelManager::kCurrentLevel), std::min(c.level + 1, LevelManager::kMaxLevel));
    }
}
}  // namespace

#include "framework/UserConfig.h"
#include "run/StatsPlayer_TRIV.h"

namespace {
class StoredSettingsRange : public TestWorld {};

// A volume of 7 is cut to 1. NaN needs its own check, because every comparison with it is false
// and a plain range test can let it through; here it gives 0.35.
TEST_F(StoredSettingsRange, VolumesOutsideZeroToOneAndRankingsAtTheBoundsStayPlayable) {
    PlayerPrefs::SetFloat(UserConfig::kSoundFXVolume, 7.0f);
    PlayerPrefs::SetFloat(UserConfig::kBackgroundMusicVolume, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(UserConfig::SoundFXVolume(), 1.0f);
    EXPECT_FLOAT_EQ(UserConfig::BackgroundMusicVolume(), 0.35f);
    EXPECT_TRUE(Log::Contains("Preference \"" + UserConfig::kSoundFXVolume + "\" = 7", LogLevel::Warning));

    // Earning more climbs the ranking; a ranking already at the lowest number stays there.
    PlayerPrefs::SetInt(StatsPlayer_TRIV::kClassementX, std::numeric_limits<int>::min());
    // Earning 10 lowers this ranking by 50, from 120 to 70. The same subtraction from the lowest
    // int would overflow, which is undefined for signed numbers, so the other ranking has to stop
    // there.
    PlayerPrefs::SetInt(StatsPlayer_TRIV::kClassementY, 120);
    StatsPlayer_TRIV::Set_money_Earn(StatsPlayer_TRIV::money_Earn() + 10);
    EXPECT_EQ(PlayerPrefs::GetInt(StatsPlayer_TRIV::kClassementX), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt(StatsPlayer_TRIV::kClassementY), 70);
}
}  // namespace

#include "run/GameManager_TRIV_V2.h"

namespace {
class WorldPurseRange : public TestWorld {};

// Levels 1 to 3 read the list, and each level past it doubles the last entry: 800 for level 4,
// 1600 for level 5. Levels below 1 use the first entry. From 400, 22 doublings give 1677721600 and
// one more would pass the int range, so the result stays at 2147483647.
TEST_F(WorldPurseRange, ThePurseOfAWorldIsDefinedForEveryLevelNumber) {
    auto* gm = NewGameObject("Run")->AddComponent<GameManager_TRIV_V2>();
    gm->listLimitMoney = {100, 200, 400};
    struct Case {
        int level;
        int purse;
    } const cases[] = {
        {1, 100},
        {3, 400},
        {4, 800},
        {5, 1600},
        {0, 100},
        {-2147483647 - 1, 100},
        {100000, 2147483647},
        {2147483647, 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(gm->getMoneyToWorld(c.level), c.purse) << c.level;
}
}  // namespace

#include "run/MenuPanel_TRIV_V2.h"

namespace {
class TitleScreenContentProblem : public TestWorld {};

// The message depends on whether the player can be asked anything, not on whether the player's own
// language has questions.
TEST_F(TitleScreenContentProblem, TheTitleScreenSaysWhyNoQuestionCanBeAskedAndOnlyThen) {
    auto* bank = NewGameObject("Questions")->AddComponent<QuestionManager_V2_TRIV>();
    bank->loadContentAtStart = false;  // no list at all: as if every file stopped its conversion
    PlayerPrefs::SetString(GDPRManager::kGeoPosKey, "DEU");
    auto* menu = NewGameObject("Title")->AddComponent<MenuPanel_TRIV_V2>();
    GameObject* panel = NewGameObject("Problem");
    menu->contentProblem = panel;
    // A child of the panel, so hiding the panel hides the text too.
    menu->contentProblemText = NewGameObject("Problem Text", &panel->transform)->AddComponent<Text>();

    menu->ShowContentProblem();
    EXPECT_TRUE(panel->activeSelf());
    // Names the US file although the player is German, because the US list is the one used when
    // the player's own list is empty.
    EXPECT_EQ(menu->contentProblemText->text, "No question can be read\n" + bank->QuestionFile(QuestionLanguage::US) +
                                                  " holds no question");
    EXPECT_TRUE(Log::Contains("No question can be read: "));

    // One English question is enough: the German player is asked it, and the title screen is clear.
    bank->ListQuestion(QuestionLanguage::US).push_back(QA_V2{0, "Q?", "A", {"B", "C", "D"}, ""});
    menu->ShowContentProblem();
    EXPECT_FALSE(panel->activeSelf());
    // Equal addresses show that the fallback hands out the US list itself.
    EXPECT_EQ(&bank->GetListQuestion(), &bank->ListQuestion(QuestionLanguage::US));
}
}  // namespace
