// The game scene as the level data builds it: values read by field name, a wrong type named, and the
// shipped level data giving every piece the run uses.
#include <gtest/gtest.h>

#include <cmath>

#include <set>
#include <string>

#include "GameSceneWorld.h"
#include "app/LevelData.h"
#include "app/scenes/GameWorld.h"
#include "framework/UIController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/core/MeshRenderer.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "questions/GDPRManager.h"
#include "questions/Translatable.h"
#include "run/BehaviourCoin_TRIV_V2.h"
#include "run/CharactereScript_TRIV_V2.h"
#include "run/Out_Of_Game_TRIV_V2.h"
#include "run/Theme_TRIV_V2.h"

namespace {
using GameSceneData = GameSceneWorld;

// Walks from the component's own transform up to the root and compares each object on the way with
// the six consent window objects, so a button nested at any depth in a window is found. The button
// loop at the end of the last test uses it to leave those labels out of the translation check.
bool InConsentWindow(const Component& c) {
    GDPRManager* consent = GDPRManager::Instance.get();
    // With no consent manager in the scene, nothing counts as inside a consent window, so each
    // button label is then held to the translation rule.
    if (!consent) return false;
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto window : {GDPRManager::ConsentWindow::US, GDPRManager::ConsentWindow::FR,
                                  GDPRManager::ConsentWindow::ES, GDPRManager::ConsentWindow::IT,
                                  GDPRManager::ConsentWindow::DE, GDPRManager::ConsentWindow::PT})
            if (t->gameObject() == consent->WindowObject(window).get()) return true;
    return false;
}

TEST_F(GameSceneData, RunValuesAreReadByFieldNameAndAMissingOneKeepsItsDefault) {
    // The delay pair is given larger first on purpose, and delayNextAnswer is left out, so one
    // text covers both the ordering of bounds and the fallback to a default.
    const LevelData data = LevelData::FromText("levels/test.json", R"({
        "GameManager_TRIV_V2": {"timerValidation": 2.5, "delaySendCharacters": [0.3, 0.04], "countCharacter": 25,
                                "Version": "7.2", "posSpawnCharacter": {"position": [1, 2, 3]}},
        "LevelManager_TRIV_V2": {"maxQuestion": [3, 4]}})");
    GameObject* g = NewGameObject("Run");
    auto* gm = g->AddComponent<GameManager_TRIV_V2>();
    auto* level = g->AddComponent<LevelManager_TRIV_V2>();
    // Both readers get the same data and each takes the section named after its own component, so
    // the order of these two calls does not matter to the checks below.
    GameWorld::ReadRunController(data, *gm);
    GameWorld::ReadLevelManager(data, *level);
    EXPECT_FLOAT_EQ(gm->timerValidation, 2.5f);
    // The smaller delay is the fastest whichever place it has in the list: [0.3, 0.04] gives 0.04
    // as fastest and 0.3 as slowest.
    EXPECT_FLOAT_EQ(gm->delaySendCharactersFastest, 0.04f) << "the bounds in either order";
    EXPECT_FLOAT_EQ(gm->delaySendCharactersSlowest, 0.3f);
    EXPECT_EQ(gm->countCharacter, 25);
    EXPECT_EQ(gm->Version, "7.2");
    EXPECT_FLOAT_EQ(gm->posSpawnCharacterPosition.z, 3.0f);
    EXPECT_FLOAT_EQ(gm->delayNextAnswer, 0.1f) << "missing: the default";
    EXPECT_EQ(level->maxQuestion, (std::vector<int>{3, 4}));
    // A missing field is not a mistake in the data: it must leave no message with the prefix that
    // the type errors in the next test start with.
    EXPECT_FALSE(Log::Contains("Level data"));
}

TEST_F(GameSceneData, AWrongTypeIsAnErrorNamingTheFileTheComponentAndTheField) {
    // One level text with a single bad field, and the full message that reading it must log.
    struct Case {
        const char* json;
        const char* error;
    };
    // Near misses as well as plain mismatches: 2.5 is a number but not a whole one, a list of one
    // or two numbers is too short for its field, a bare 5 is not a list, and 1 does not pass for
    // true.
    const Case cases[] = {
        {R"({"GameManager_TRIV_V2": {"timerValidation": "fast"}})",
         "Level data levels/test.json: GameManager_TRIV_V2.timerValidation must be a number"},
        {R"({"GameManager_TRIV_V2": {"countCharacter": 2.5}})",
         "Level data levels/test.json: GameManager_TRIV_V2.countCharacter must be a whole number"},
        {R"({"GameManager_TRIV_V2": {"delaySendCharacters": [0.1]}})",
         "Level data levels/test.json: GameManager_TRIV_V2.delaySendCharacters must be two numbers"},
        {R"({"GameManager_TRIV_V2": {"posSpawnCharacter": {"position": [1, 2]}}})",
         "Level data levels/test.json: GameManager_TRIV_V2.posSpawnCharacter.position must be three numbers"},
        {R"({"LevelManager_TRIV_V2": {"maxQuestion": 5}})",
         "Level data levels/test.json: LevelManager_TRIV_V2.maxQuestion must be a list of whole numbers"},
        {R"({"GameManager_TRIV_V2": {"CanContinueGame": 1}})",
         "Level data levels/test.json: GameManager_TRIV_V2.CanContinueGame must be true or false"},
    };
    for (const Case& c : cases) {
        // The log is emptied for each case so that a match can only come from this case's reads,
        // not from an earlier one.
        Log::ClearSink();
        // Fresh components for each case start from their defaults, which is what lets the checks
        // after the read tell that a bad value was not stored.
        GameObject* g = NewGameObject("Run");
        auto* gm = g->AddComponent<GameManager_TRIV_V2>();
        auto* level = g->AddComponent<LevelManager_TRIV_V2>();
        const LevelData data = LevelData::FromText("levels/test.json", c.json);
        GameWorld::ReadRunController(data, *gm);
        GameWorld::ReadLevelManager(data, *level);
        EXPECT_TRUE(Log::Contains(c.error)) << c.json;
        // The default stays.
        EXPECT_FLOAT_EQ(gm->timerValidation, 1.5f);
        // The 2.5 case must not be rounded or cut to 2 or 3: a value of the wrong type is dropped
        // whole.
        EXPECT_EQ(gm->countCharacter, 10);
        EXPECT_TRUE(gm->CanContinueGame);
        EXPECT_EQ(level->maxQuestion, (std::vector<int>{5}));
    }
}

// Unlike a wrong type, which keeps the default, a number outside its range is replaced by the
// nearest bound and logged as a warning: a countCharacter of 0 becomes 1, not the default 10.
TEST_F(GameSceneData, ANumberTheGameCannotPlayIsBroughtIntoItsRangeAndLogged) {
    struct Case {
        const char* json;
        const char* log;
    };
    // The extremes matter here: 99999999999999 does not fit a 32-bit int and 1e300 does not fit a
    // float, yet both must be logged as written, so the range has to be checked before the value
    // is narrowed. The maxQuestion text appears twice because one read logs a warning for each bad
    // entry, named by its index.
    const Case cases[] = {
        {R"({"GameManager_TRIV_V2": {"countCharacter": 100000000}})",
         "Level data levels/test.json: GameManager_TRIV_V2.countCharacter = 100000000 is out of range 1..1000; "
         "using 1000"},
        {R"({"GameManager_TRIV_V2": {"countCharacter": 0}})",
         "GameManager_TRIV_V2.countCharacter = 0 is out of range 1..1000; using 1"},
        {R"({"GameManager_TRIV_V2": {"countCharacter": 99999999999999}})",
         "GameManager_TRIV_V2.countCharacter = 99999999999999 is out of range 1..1000; using 1000"},
        {R"({"GameManager_TRIV_V2": {"priceCharacter": -3}})",
         "GameManager_TRIV_V2.priceCharacter = -3 is out of range 0..1000000; using 0"},
        {R"({"GameManager_TRIV_V2": {"timerValidation": 1e300}})",
         "GameManager_TRIV_V2.timerValidation = 1e+300 is out of range 0..600; using 600"},
        {R"({"GameManager_TRIV_V2": {"delaySuccess": -1}})",
         "GameManager_TRIV_V2.delaySuccess = -1 is out of range 0..600; using 0"},
        {R"({"LevelManager_TRIV_V2": {"maxQuestion": [5, 0, 100000]}})",
         "LevelManager_TRIV_V2.maxQuestion[1] = 0 is out of range 1..100; using 1"},
        {R"({"LevelManager_TRIV_V2": {"maxQuestion": [5, 0, 100000]}})",
         "LevelManager_TRIV_V2.maxQuestion[2] = 100000 is out of range 1..100; using 100"},
        {R"({"GameManager_TRIV_V2": {"posSpawnCharacter": {"position": [1e300, 0, 0]}}})",
         "GameManager_TRIV_V2.posSpawnCharacter.position = 1e+300 is out of range"},
    };
    for (const Case& c : cases) {
        Log::ClearSink();
        GameObject* g = NewGameObject("Run");
        auto* gm = g->AddComponent<GameManager_TRIV_V2>();
        auto* level = g->AddComponent<LevelManager_TRIV_V2>();
        const LevelData data = LevelData::FromText("levels/test.json", c.json);
        GameWorld::ReadRunController(data, *gm);
        GameWorld::ReadLevelManager(data, *level);
        EXPECT_TRUE(Log::Contains(c.log, LogLevel::Warning)) << c.json;
        // These bounds are checked in every case, including those that leave the field out, where
        // the default must lie within the range too.
        EXPECT_GE(gm->countCharacter, 1);
        EXPECT_LE(gm->countCharacter, 1000) << "the crowd stays one the frame can walk";
        EXPECT_GE(gm->priceCharacter, 0);
        // Converting 1e300 straight to float would not give a finite number, so this fails if the
        // limit of 600 is applied too late.
        EXPECT_TRUE(std::isfinite(gm->timerValidation) && gm->timerValidation <= 600.0f);
        // Each entry is limited by itself: from [5, 0, 100000] the logged replacements are 1 and
        // 100, while 5 is already in range.
        for (const int n : level->maxQuestion) {
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 100);
        }
    }
}

// Loads the real scene and follows it from the run values through themes, platforms and traps to
// the crowd, the screens and the buttons, so a piece left out of the level data or its wiring
// shows up here.
TEST_F(GameSceneData, TheShippedLevelDataBuildsEveryPieceOfTheRun) {
    Load();
    EXPECT_FALSE(Log::Contains("Level data")) << "every value of game.json has its field's type";
    EXPECT_FLOAT_EQ(gm().speedDecrement, 0.02f);
    EXPECT_FLOAT_EQ(gm().delaySendCharactersFastest, 0.05f);
    EXPECT_FLOAT_EQ(gm().delaySendCharactersSlowest, 0.2f);
    EXPECT_EQ(level().maxQuestion, (std::vector<int>{5, 5, 7, 8, 10, 12}));

    // Stops the test early, as the water comparison further down indexes the first two themes.
    ASSERT_GE(level().listLevel.size(), 3u);
    ASSERT_TRUE(level().bonusLevel);
    std::vector<Theme_TRIV_V2*> themes;
    for (const auto& t : level().listLevel) themes.push_back(t.get());
    // The bonus theme is held apart from the normal list but must meet the same requirements, so
    // it joins the loop.
    themes.push_back(level().bonusLevel.get());
    for (Theme_TRIV_V2* theme : themes) {
        // A multiset ignores the order of the platforms but keeps duplicates: trap counts 4, 2, 3
        // pass, while 2, 2, 3, 4 fail, which a plain set would let through. Each theme therefore
        // has exactly three platforms.
        std::multiset<size_t> counts;
        for (const Ref<GameObject>& p : theme->listPlatform) {
            auto* platform = p->GetComponent<PlatformScript_TRIV_V2>();
            ASSERT_NE(platform, nullptr);
            counts.insert(platform->listTrap.size());
            for (const auto& trap : platform->listTrap) {
                EXPECT_TRUE(trap->IsABox);
                EXPECT_TRUE(trap->leftTrap && trap->rightTrap && trap->colliderTrap && trap->TextAnswer &&
                            trap->CountPlayer);
                // The link must run both ways: the platform lists the trap, and the trap points
                // back to that same platform.
                EXPECT_EQ(trap->scriptParent.get(), platform);
            }
        }
        EXPECT_EQ(counts, (std::multiset<size_t>{2, 3, 4})) << theme->name();
        ASSERT_TRUE(theme->SpawnZone);
        EXPECT_EQ(theme->SpawnZone->tag, "Spawn");
        EXPECT_NE(theme->SpawnZone->GetComponent<BoxCollider>(), nullptr);
        ASSERT_TRUE(theme->waterScript);
        EXPECT_TRUE(theme->waterScript->GetComponent<BoxCollider>()->isTrigger);
        EXPECT_NE(theme->waterScript->GetComponent<Out_Of_Game_TRIV_V2>(), nullptr);
    }
    // The themes look different: their water (and so their splash) differs.
    EXPECT_FALSE(themes[0]->waterScript->GetComponent<MeshRenderer>()->color ==
                 themes[1]->waterScript->GetComponent<MeshRenderer>()->color);

    // The crowd, made from the character template.
    Step();
    // The crowd is counted after one frame has run. Stopping here on a wrong count also keeps
    // front() from being called on an empty list.
    ASSERT_EQ(gm().listCharacters.size(), 10u);
    const CharactereScript_TRIV_V2* c = gm().listCharacters.front().get();
    const GameObject* body = c->gameObject();
    EXPECT_EQ(body->tag, "Player");
    EXPECT_NE(body->GetComponent<NavMeshAgent>(), nullptr);
    ASSERT_NE(body->GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(body->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(body->GetComponent<BoxCollider>()->isTrigger);
    // Passing true counts renderers on inactive children as well, so parts that start hidden are
    // included in the two or more required.
    EXPECT_EQ(body->GetComponentsInChildren<MeshRenderer>(true).size() >= 2, true);
    EXPECT_NE(c->scriptCoin.get(), nullptr);

    // Every screen the run switches to, and every button wired to an operation.
    for (UIPanelName name : {UIPanelName::TITLE_SCREEN, UIPanelName::GAMEPLAY, UIPanelName::TUTO,
                             UIPanelName::POPUP, UIPanelName::ASK_REVIVE, UIPanelName::LEVEL_SUCCESS})
        EXPECT_NE(UIController::Instance->GetPanel(name), nullptr) << ToString(name);
    int buttons = 0;
    // Passing true also finds buttons on panels that are hidden at this point, so screens not yet
    // opened are checked too.
    for (Button* b : engine().FindObjectsOfType<Button>(true)) {
        ++buttons;
        // The continue ad button listens from its first frame; every other one from the build.
        if (b->name() != GameCanvas::kReviveButton) {
            EXPECT_GT(b->onClick.listenerCount(), 0) << b->name();
        }
        // The consent windows are written in their own languages; every other label is translated.
        if (const Transform* label = b->transform().Find("Label"); label && !InConsentWindow(*b)) {
            // The Translatable sits on the child named Label, not on the button itself; a button
            // without such a child is skipped.
            EXPECT_NE(label->gameObject()->GetComponent<Translatable>(), nullptr) << b->name() << " is translated";
        }
    }
    // Guards against the loop passing because it found few or no buttons to check.
    EXPECT_GE(buttons, 10);
}
}  // namespace
