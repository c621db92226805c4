/*
 * Builds a playable level from code-made objects, drives it with simulated presses and records the
 * analytics it reports. A test calls Build, then Step so that the set-up runs, then StartPlaying;
 * from there SendTo and SendAllAndOpen put characters on traps. The helpers work through the
 * references that Build fills, so they must not be used before it or between UnloadScene and the
 * next Build. Stored progress lives outside the objects, which lets a test unload and build again
 * to act out a second launch.
 */
#pragma once
// A small level scene built in code for the run's gameplay tests: the main camera at the run's tilt, a
// theme with 2-, 3- and 4-trap platforms of box traps over the water, a spawn zone, a crowd template, a
// question bank, the level manager, the run controller, the feedback effects and the play-area input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/core/Camera.h"
#include "platform/core/MeshRenderer.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/core/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "questions/QuestionManager_V2_TRIV.h"
#include "run/BehaviourCoin_TRIV_V2.h"
#include "run/BehaviourTrap_TRIV_V2.h"
#include "run/CharactereScript_TRIV_V2.h"
#include "run/ControlTap_TRIV.h"
#include "run/FeedBackManager_SW.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/Out_Of_Game_TRIV_V2.h"
#include "run/PlatformScript_TRIV_V2.h"
#include "run/RunAnalytics.h"
#include "run/Theme_TRIV_V2.h"

namespace runcore {

// Every design and progression event of the run, in order.
class RecordingSink : public RunAnalytics::Sink {
public:
    // Keeps the score optional, so a test can tell an event without a score from one that scored
    // 0.
    struct Progress {
        ProgressionStatus status;
        std::string part1, part2, part3;
        std::optional<int> score;
    };
    void Design(const std::string& text) override { designs.push_back(text); }
    void Progression(ProgressionStatus status, const std::string& part1, const std::string& part2,
                     const std::string& part3, std::optional<int> score) override {
        progressions.push_back({status, part1, part2, part3, score});
    }
    bool HasDesign(const std::string& text) const {
        for (const auto& d : designs)
            if (d == text) return true;
        return false;
    }
    // Counts repeats, so a test can tell an event sent once from one sent twice, which HasDesign
    // cannot.
    int CountDesign(const std::string& text) const {
        int n = 0;
        for (const auto& d : designs)
            if (d == text) ++n;
        return n;
    }
    std::vector<std::string> designs;
    std::vector<Progress> progressions;
};

class RunCoreWorld : public TestWorld {
public:
    static constexpr int kCharacterLayer = 8;
    // Distance between trap centres. A trap is 2.4 wide, so 3 leaves a gap of 0.6; at less than
    // 2.4 neighbouring volumes would overlap and a character could stand in two at once.
    static constexpr float kTrapSpacing = 3.0f;
    static constexpr float kTrapZ = 3.0f;
    // The spawn box is 3 deep, so it covers z -4.5 to -1.5, while the traps cover 1.8 to 4.2: the
    // two areas do not touch.
    static constexpr float kSpawnZ = -3.0f;

    // Set before Build so that events sent during the set-up are caught. The destructor must clear
    // it, because the pointer aims at a member that dies with the fixture.
    RunCoreWorld() { RunAnalytics::sink = &events; }
    ~RunCoreWorld() override { RunAnalytics::sink = nullptr; }

    // Builds the scene; call Step() afterwards to run the set-up (the title screen of a normal level).
    // `tutorialPlayed` false leaves "indexQuestion" absent, so the scene plays the tutorial.
    void Build(int crowd = 4, int questionsPerLevel = 3, bool tutorialPlayed = true) {
        // An index that is already stored is left alone, so a Build after UnloadScene carries on
        // from the saved question. Passing false does not remove a stored index; the key must be
        // absent beforehand.
        if (tutorialPlayed && !PlayerPrefs::HasKey(LevelManager_TRIV_V2::Key_IndexQuestion))
            PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, 0);
        MakeCamera();
        MakeBank();
        theme = MakeTheme();
        level = NewGameObject("Level")->AddComponent<LevelManager_TRIV_V2>();
        level->listLevel = {theme};
        level->maxQuestion = {questionsPerLevel};
        feedback = MakeFeedback();
        gm = NewGameObject("Run")->AddComponent<GameManager_TRIV_V2>();
        gm->Version = "2.0";
        gm->countCharacter = crowd;
        gm->characterTemplate = [] { return MakeCharacter(); };
        gm->delaySendCharactersFastest = 0.125f;
        gm->delaySendCharactersSlowest = 0.325f;
        gm->speedDecrement = 0.1f;
        for (int i = 0; i < 2; ++i) {
            GameObject* t = NewGameObject("Purse" + std::to_string(i));
            gm->AmountTmpGoldText.emplace_back(t->AddComponent<Text>());
        }
        gm->amountGoldText = NewGameObject("Money")->AddComponent<Text>();
        gm->ContinueCountdownText = NewGameObject("CountdownText")->AddComponent<Text>();
        gm->ContinueCountdownImageFill = NewGameObject("CountdownFill")->AddComponent<Image>();
        tap = MakePlayArea();
    }

    // Removes every object, as a scene load does; the stored progress stays (the next launch).
    void UnloadScene() {
        if (!engine().HasScene("Empty")) engine().RegisterScene("Empty", [] {});
        engine().LoadSceneNow("Empty");
    }
    // Removes every object and the stored progress, for the next case of a table.
    void ClearScene() {
        // Comes first, so that whatever the objects store or report while being destroyed is wiped
        // by the lines below.
        UnloadScene();
        PlayerPrefs::DeleteAll();
        events.designs.clear();
        events.progressions.clear();
        Log::ClearSink();
    }

    // Title screen -> playing; the answers of the first question are all up when it returns.
    void StartPlaying() {
        gm->StartGame(false);
        ShowAnswers();
    }

    // The gameplay panel's part: once the question has been written, the answers are asked for; then
    // waits until every answer is up and the platform has finished rising.
    void ShowAnswers() {
        // The extra 0.05 s takes the clock past the question's delay, so rounding in the frame
        // times cannot leave it short.
        RunFor(gm->delayShowingQuestion + 0.05f);
        gm->DisplayAnswer();
        RunFor(1.1f);
        // A failed ASSERT leaves this helper, not the test that called it; the test carries on
        // with the failure recorded.
        ASSERT_TRUE(gm->canReply);
    }

    PlatformScript_TRIV_V2* Platform() const { return gm->currentPlatform.get(); }
    BehaviourTrap_TRIV_V2* Trap(int i) const { return Platform()->listTrap[static_cast<size_t>(i)].get(); }
    int RightIndex() const { return Platform()->indexGoodAnswer; }
    // With the right answer at 0 this gives 1, with it at 2 it gives 0. Two traps are enough, and
    // no platform built here has fewer.
    int WrongIndex() const { return RightIndex() == 0 ? 1 : 0; }
    PlatformScript_TRIV_V2* PlatformWith(int traps) const {
        for (const auto& p : theme->listPlatform)
            if (auto* s = p->GetComponent<PlatformScript_TRIV_V2>(); s && s->CheckAnswerCount(traps))
                return s;
        return nullptr;
    }

    // Where a world point is on screen.
    Vector2 ScreenOf(const Vector3& world) const {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        // z is the depth in front of the camera; a point behind it can still give plausible x and
        // y. These are EXPECTs because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_GT(s.z, 0);
        EXPECT_TRUE(s.x > 0 && s.x < Screen::width && s.y > 0 && s.y < Screen::height) << s.x << "," << s.y;
        return {s.x, s.y};
    }
    Vector2 ScreenOfTrap(int i) const { return ScreenOf(Trap(i)->transform().position()); }
    Vector2 ScreenOfSpawn() const { return ScreenOf(theme->SpawnZone->transform.position()); }

    // Sends the whole crowd to one trap and opens the traps at once.
    void SendAllAndOpen(int trap) {
        SendTo(trap, static_cast<int>(gm->listCharacters.size()));
        gm->OpeningTrapFunction();
    }

    // Holds the finger on a trap until `count` more characters have been sent (or frames run out).
    void SendTo(int trap, int count) {
        // Counts from those already sent: with 2 on traps and a count of 3 the target is 5.
        const size_t target = gm->listCharactersOnTraps.size() + static_cast<size_t>(count);
        Press(ScreenOfTrap(trap));
        // The limit of 600 frames ends the loop when no more characters can be sent, for example
        // when count exceeds the crowd; the check below then fails instead of the test hanging.
        for (int f = 0; f < 600 && gm->listCharactersOnTraps.size() < target; ++f) Step();
        Release(ScreenOfTrap(trap));
        // Lets the release reach the input. The check wants the exact number, so a character sent
        // in this frame fails it as well.
        Step();
        ASSERT_EQ(gm->listCharactersOnTraps.size(), target);
    }

    // Searches the scene and not the controller's lists, and skips objects already marked for
    // destruction, which the search can still return until they are removed.
    int LivingCharacters() {
        int n = 0;
        for (auto* c : engine().FindObjectsOfType<CharactereScript_TRIV_V2>())
            if (!c->gameObject()->IsPendingDestroy()) ++n;
        return n;
    }

    RecordingSink events;
    Ref<Theme_TRIV_V2> theme;
    Ref<LevelManager_TRIV_V2> level;
    Ref<GameManager_TRIV_V2> gm;
    Ref<FeedBackManager_SW> feedback;
    Ref<ControlTap_TRIV> tap;
    Ref<Out_Of_Game_TRIV_V2> water;
    Ref<QuestionManager_V2_TRIV> bank;
    // Filled by the first Build when empty. A test can put its own questions here before Build,
    // and later Builds reuse the same list.
    std::vector<QA_V2> questions;

private:
    void MakeCamera() {
        GameObject* g = NewGameObject("Main Camera");
        g->tag = "MainCamera";
        // The view centre meets y 0 at 20 / tan(65.5) = about 9.1 ahead of z -6, near z 3.1, so
        // the trap row lies across the middle of the screen.
        g->transform.localPosition = {0, 20, -6};
        g->transform.SetLocalEulerAngles({65.5f, 0, 0});
        g->AddComponent<Camera>();
    }

    void MakeBank() {
        auto* b = NewGameObject("Questions")->AddComponent<QuestionManager_V2_TRIV>();
        b->loadContentAtStart = false;
        if (questions.empty())
            for (int i = 0; i < 60; ++i)
                questions.push_back(QA_V2{100 + i,
                                          "Question " + std::to_string(i) + "?",
                                          "right " + std::to_string(i),
                                          {"wrong a", "wrong b", "wrong c"},
                                          ""});
        for (const QuestionLanguageInfo& info : QuestionLanguages::All()) {
            b->ListQuestion(info.language) = questions;
            b->QuestionTutorial(info.language) = QA_V2{0, "How?", "this one", {"that one"}, ""};
        }
        bank = b;
    }

    static GameObject* MakeCharacter() {
        GameObject* g = NewGameObject("Character");
        g->tag = "Player";
        g->layer = kCharacterLayer;
        g->AddComponent<MeshRenderer>(PrimitiveType::Capsule, Color::white());
        auto* agent = g->AddComponent<NavMeshAgent>();
        agent->speed = 40;
        auto* body = g->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* box = g->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {0.4f, 1, 0.4f};
        auto* c = g->AddComponent<CharactereScript_TRIV_V2>();
        GameObject* model = NewGameObject("Model", &g->transform);
        c->model3D = model;
        GameObject* coinObject = NewGameObject("Coin", &g->transform);
        coinObject->transform.localPosition = {0, 1, 0};
        auto* coin = coinObject->AddComponent<BehaviourCoin_TRIV_V2>();
        coin->modelCoin = NewGameObject("CoinModel", &coinObject->transform);
        c->scriptCoin = coin;
        return g;
    }

    Theme_TRIV_V2* MakeTheme() {
        auto* t = NewGameObject("Theme")->AddComponent<Theme_TRIV_V2>();
        for (int traps = 2; traps <= 4; ++traps) {
            GameObject* p = NewGameObject("Platform" + std::to_string(traps), &t->transform());
            auto* platform = p->AddComponent<PlatformScript_TRIV_V2>();
            for (int i = 0; i < traps; ++i) {
                // Centres the row on x 0: 2 traps stand at -1.5 and 1.5, 3 at -3, 0 and 3, 4 at
                // -4.5, -1.5, 1.5 and 4.5.
                const float x = (static_cast<float>(i) - static_cast<float>(traps - 1) / 2) * kTrapSpacing;
                platform->listTrap.emplace_back(MakeTrap(p, platform, {x, 0, kTrapZ}));
            }
            t->listPlatform.emplace_back(p);
        }
        GameObject* spawn = NewGameObject("SpawnZone", &t->transform());
        spawn->tag = "Spawn";
        spawn->transform.localPosition = {0, 0, kSpawnZ};
        auto* box = spawn->AddComponent<BoxCollider>();
        box->size = {8, 0.2f, 3};
        t->SpawnZone = spawn;

        GameObject* w = NewGameObject("Water", &t->transform());
        // With a height of 2 the box spans y -5 to -3, well under the trap floors, so a character
        // has to fall to reach it. It is a trigger, so it reports the contact without stopping the
        // fall.
        w->transform.localPosition = {0, -4, 0};
        auto* wbox = w->AddComponent<BoxCollider>();
        wbox->isTrigger = true;
        wbox->size = {60, 2, 60};
        w->AddComponent<MeshRenderer>(PrimitiveType::Cube, Color{0.2f, 0.4f, 0.6f, 1});
        water = w->AddComponent<Out_Of_Game_TRIV_V2>();
        t->waterScript = w;
        return t;
    }

    static BehaviourTrap_TRIV_V2* MakeTrap(GameObject* platformObject, PlatformScript_TRIV_V2* platform,
                                           const Vector3& at) {
        GameObject* g = NewGameObject("Trap", &platformObject->transform);
        g->transform.localPosition = at;
        auto* trap = g->AddComponent<BehaviourTrap_TRIV_V2>();
        // The standing volume, and the solid floor that the finger's ray finds.
        auto* volume = g->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->size = {2.4f, 1, 2.4f};
        volume->center = {0, 0.5f, 0};
        GameObject* floor = NewGameObject("Floor", &g->transform);
        floor->AddComponent<BoxCollider>()->size = {2.4f, 0.2f, 2.4f};
        // The floor is a child of its own, so it can be switched off while the trigger volume on
        // the trap stays.
        trap->colliderTrap = floor;
        trap->leftTrap = NewGameObject("LeftFlap", &g->transform);
        trap->rightTrap = NewGameObject("RightFlap", &g->transform);
        trap->TextAnswer = NewGameObject("Answer", &g->transform)->AddComponent<TextMesh>();
        GameObject* count = NewGameObject("Count", &g->transform);
        trap->CountPlayer = count->AddComponent<TextMesh>();
        count->SetActive(false);
        trap->scriptParent = platform;
        return trap;
    }

    static FeedBackManager_SW* MakeFeedback() {
        auto* fb = NewGameObject("Feedback")->AddComponent<FeedBackManager_SW>();
        const auto text = [] {
            GameObject* g = NewGameObject("FloatingText");
            g->AddComponent<TextMesh>();
            return g;
        };
        fb->TMPFeedback = text;
        fb->TMPFeedbackPerfect = text;
        fb->TMPFeedbackPerfectValue = text;
        const auto splash = [] {
            GameObject* g = NewGameObject("Splash");
            auto* ps = g->AddComponent<ParticleSystem>();
            ps->loop = false;
            ps->duration = 0.5f;
            ps->startLifetime = 0.5f;
            return g;
        };
        fb->waterEffects = {splash, splash};
        fb->SmokeLand = splash;
        fb->SmokeSpawn = splash;
        return fb;
    }

    static ControlTap_TRIV* MakePlayArea() {
        Canvas* canvas = UIFactory::CreateCanvas("PlayCanvas", -100);
        // Invisible, but present to take the press. The given size does not matter, since the next
        // line stretches it to its parent.
        Image* area = UIFactory::CreateImage(canvas, "PlayArea", Color::clear(), {1080, 1920});
        area->GetComponent<RectTransform>()->StretchToParent();
        auto* input = area->gameObject()->AddComponent<ControlTap_TRIV>();
        input->layerCharacter = LayerMask::GetMask({kCharacterLayer});
        return input;
    }
};

}  // namespace runcore
