/*
 * Chooses the theme of the current level, works out how many questions it has and hands them out
 * one by one. Awake settles the tutorial flag before the first draw, because the first ordinary or
 * tutorial draw writes the stored position that the flag is decided from. UpdateTheme then shows
 * one theme and passes it to the run controller, and SetQuestion supplies a question per call. Two
 * counters work side by side: the stored list position, which outlives the session, and
 * currentGameQuestionIndex, which counts within the level. PassNextWorld stores the next level and
 * loads the scene again.
 */
#include "run/LevelManager_TRIV_V2.h"

#include <algorithm>

#include "framework/LevelSeam.h"
#include "framework/Singleton.h"
#include "framework/UIController.h"
#include "framework/VibrationManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "questions/QuestionManager_V2_TRIV.h"
#include "run/RunAnalytics.h"

namespace {
// The first live component of the scene that offers the link, as a handle that reads null once it is gone.
template <class Link>
Link* FindLink(Ref<Component>& cache) {
    // The cache holds a Component while Link is a separate interface, so a dynamic_cast is needed
    // to cross between them. A handle that reads null falls through to a new search.
    if (Component* cached = cache.get())
        if (Link* link = dynamic_cast<Link*>(cached)) return link;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    Link* found = engine->FindObjectOfType<Link>();
    // A failed search stores null, so the next call searches again and can still find a component
    // that appears later.
    cache = dynamic_cast<Component*>(found);
    return found;
}
}  // namespace

void LevelManager_TRIV_V2::Awake() {
    LevelManager::Awake();
    // This class declares its own Instance, which hides the base one. Both are registered so that
    // code knowing only LevelManager reaches the same object.
    SingleInstance::RegisterLast(Instance, this);
    // The settings, language and consent code reach the tutorial through the seam.
    LevelSeam::InstallTutorial(
        {[] {
             // The callbacks capture nothing and read Instance at each call, so they act on the
             // manager registered at that moment, not on the one that installed them.
             const LevelManager_TRIV_V2* level = Instance.get();
             return level && level->tutorial;
         },
         [] {
             LevelManager_TRIV_V2* level = Instance.get();
             if (!level || !level->tutorial) return;
             if (ILevelRunController* run = level->RunController()) run->UpdateQuestionTutoDisplay();
         },
         [] {
             LevelManager_TRIV_V2* level = Instance.get();
             if (!level || !level->tutorial) return;
             // The returned question is dropped; the call is made for its effects on the HUD count
             // and the stored position.
             level->SetQuestion(false);
             if (ILevelRunController* run = level->RunController()) run->TestResetTuto();
         }});
    // A missing key means that no list position was ever stored. SetQuestion writes it on the
    // tutorial path too, so a later Awake that finds the key leaves the flag false.
    if (!PlayerPrefs::HasKey(Key_IndexQuestion)) {
        tutorial = true;
        tutoState = 1;
    }
}

void LevelManager_TRIV_V2::Start() {
    // These calls only fill the cached links; one that finds nothing is tried again at its next
    // use.
    Hud();
    QuestionBank();
    RunController();
}

ILevelRunController* LevelManager_TRIV_V2::RunController() {
    return FindLink<ILevelRunController>(gm);
}

ILevelHud* LevelManager_TRIV_V2::Hud() {
    return FindLink<ILevelHud>(hudM);
}

QuestionManager_V2_TRIV* LevelManager_TRIV_V2::QuestionBank() {
    if (!API) API = QuestionManager_V2_TRIV::instance.get();
    return API.get();
}

void LevelManager_TRIV_V2::UpdateTheme() {
    // Hide the whole list first, so that the theme shown last is the only one of them left
    // visible.
    for (const Ref<Theme_TRIV_V2>& theme : listLevel)
        if (theme) theme->Show(false);

    const int n = static_cast<int>(listLevel.size());
    Theme_TRIV_V2* chosen = nullptr;
    if (n > 0) {
        // Themes change every ten level numbers and wrap round. With 3 themes, levels 1 to 9 use
        // entry 0, level 10 uses entry 1, and level 35 gives 3, which wraps to entry 0.
        int t = std::max(CurrentLevelIndex, 0) / 10;
        if (t >= n) t %= n;
        chosen = listLevel[static_cast<size_t>(t)].get();
    }
    currentLevelTheme = chosen;

    ILevelRunController* run = RunController();
    if (run && run->IsBonusLevel()) {
        if (Theme_TRIV_V2* bonus = bonusLevel.get())
            currentLevelTheme = bonus;
        else
            Log::Error(kNoBonusTheme);
        if (GameObject* banner = _bonusLevelBanner.get()) banner->SetActive(true);
        if (maxQuestion.empty())
            maxQuestion.push_back(1);
        else
            maxQuestion[0] = 1;
        IsBonusLevel = true;
    }
    Theme_TRIV_V2* shown = currentLevelTheme.get();
    // Without a theme the run controller gets no InitPlatform call, since it would have nothing to
    // build on.
    if (!shown) {
        Log::Error(kNoTheme);
        return;
    }
    shown->Show(true);
    if (run)
        run->InitPlatform(shown);
    else
        Log::Error(kNoRunController);
}

int LevelManager_TRIV_V2::GetmaxQuestion() const {
    if (infinteQuestions) return kEndlessQuestions;
    if (maxQuestion.empty()) {
        Log::Error(kEmptyMaxQuestion);
        return 1;
    }
    const int last = static_cast<int>(maxQuestion.size()) - 1;
    // With {3, 5, 7}, level 1 reads 3, level 2 reads 5, and level 9 is clamped to the last entry,
    // 7. A level below 1 reads the first entry.
    const int entry = std::clamp(CurrentLevelIndex - 1, 0, last);
    return maxQuestion[static_cast<size_t>(entry)];
}

// Takes the next forced question, or null so that the normal draw goes on. The result points into
// the capture component's own list.
QA_V2* LevelManager_TRIV_V2::OverriddenQuestion() {
    Engine* engine = Engine::Current();
    IQuestionOverride* capture = engine ? engine->FindObjectOfType<IQuestionOverride>() : nullptr;
    if (!capture || !capture->OverrideQuestions()) return nullptr;
    std::vector<QA_V2>& forced = capture->OverrideList();
    if (currentGameQuestionIndex < 0 || static_cast<size_t>(currentGameQuestionIndex) >= forced.size())
        return nullptr;
    Log::Error(kOverridingQuestion);
    QA_V2* question = &forced[static_cast<size_t>(currentGameQuestionIndex)];
    // SetQuestion returns before its own increment when a question is forced, so the count moves
    // here.
    ++currentGameQuestionIndex;
    return question;
}

void LevelManager_TRIV_V2::SendDesignAndProgression(const std::string& design,
                                                    const std::string& progression) const {
    // A test's recorder when one is set; otherwise the run's analytics, which reach the analytics service.
    if (ILevelAnalytics* analytics = ILevelAnalytics::current) {
        analytics->DesignEvent(design);
        analytics->ProgressionComplete(progression);
        return;
    }
    RunAnalytics::Design(design);
    RunAnalytics::Progression(ProgressionStatus::Complete, progression);
}

QA_V2* LevelManager_TRIV_V2::SetQuestion(bool bySkippingWithJoker) {
    ILevelRunController* run = RunController();
    const bool debugMode = run && run->IsDebugMode();
    // A joker replaces the question without taking a new place in the level, so neither the HUD
    // count here nor the index further down moves for it.
    if (!debugMode && !bySkippingWithJoker)
        if (ILevelHud* hud = Hud()) hud->SetCountQuestion(currentGameQuestionIndex, GetmaxQuestion());

    // Tested before the index is raised: with 5 questions the fifth ordinary draw sees index 4,
    // and 4 + 1 reaches 5.
    if (currentGameQuestionIndex + 1 >= GetmaxQuestion()) isLastQuestion = true;

    QuestionManager_V2_TRIV* bank = QuestionBank();
    if (QA_V2* forced = OverriddenQuestion()) return forced;

    if (tutorial) {
        // Creates the key that Awake looks for, and makes the first draw after the tutorial start
        // at the head of the list.
        PlayerPrefs::SetInt(Key_IndexQuestion, 0);
        if (!bank) {
            Log::Error(kNoQuestionBank);
            return nullptr;
        }
        return &bank->GetListQuestionTutorial();
    }
    if (!bank) {
        Log::Error(kNoQuestionBank);
        return nullptr;
    }
    std::vector<QA_V2>& list = bank->GetListQuestion();
    // Nothing to draw: the position and the end-of-list mark stay for when content is back.
    if (list.empty()) {
        Log::Error(kEmptyQuestionList);
        return nullptr;
    }

    if (!bySkippingWithJoker) ++currentGameQuestionIndex;

    const std::string version = "Version" + (run ? run->VersionLabel() : std::string());
    const int size = static_cast<int>(list.size());
    // A negative stored position cannot come from play; it starts the list again.
    int i = std::max(PlayerPrefs::GetInt(Key_IndexQuestion, 0), 0);
    // Only a draw that moves past position 400 counts, so a list of exactly 400 does not repeat the event.
    if (i == kReachQuestion && i < size)
        SendDesignAndProgression(version + kReachQuestion400, version + kReachQuestion400);

    if (i < size) {
        // The position moves on when the question is drawn, not when it is answered. In a list of
        // 500, drawing entry 499 stores 500, and the next draw takes the other branch.
        PlayerPrefs::SetInt(Key_IndexQuestion, i + 1);
    } else {
        // The stored flag keeps this event to the first time the list runs out. The position
        // itself stays at the end, so questions added to the list later are drawn in order before
        // random draws resume.
        if (PlayerPrefs::GetInt(Key_ReachedEndOfQuestions, 0) == 0) {
            PlayerPrefs::SetInt(Key_ReachedEndOfQuestions, 1);
            SendDesignAndProgression(
                version + kReachedEndQuestions + std::to_string(currentGameQuestionIndex),
                version + kQuestionBatch);
        }
        i = Random::Range(0, size);
    }

    QA_V2& question = list[static_cast<size_t>(i)];
    if (debugMode)
        if (Text* counter = countQuestion.get()) counter->text = std::to_string(question.index);
    return &question;
}

void LevelManager_TRIV_V2::LevelUp() {
    LevelManager::LevelUp();
}

void LevelManager_TRIV_V2::PassNextWorld() {
    if (Theme_TRIV_V2* theme = currentLevelTheme.get()) theme->Show(false);
    // The level is stored before the scene is loaded again, because Awake in the new scene reads
    // it back from the preferences.
    LevelUp();
    if (UIController* ui = UIController::Instance.get()) ui->Flash();
    VibrationManager::VibrateHeavy();
    Engine* engine = Engine::Current();
    if (engine && engine->HasScene(engine->activeScene())) engine->LoadScene(engine->activeScene());
}
