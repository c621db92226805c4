#include "app/scenes/GameScene.h"

#include "app/AnalyticsLinks.h"
#include "app/LevelData.h"
#include "app/scenes/GameCanvas.h"
#include "app/scenes/GameWorld.h"
#include "framework/LevelCount.h"
#include "platform/Engine.h"
#include "questions/QuestionManager_V2_TRIV.h"
#include "questions/TraductionManager.h"
#include "run/ChestManager_TRIV_V2.h"
#include "run/FeedBackManager_SW.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"

void GameScene::Register(Engine& engine) {
    AnalyticsLinks::Connect();
    engine.RegisterScene(kSceneName, [] { Build(); });
}

void GameScene::Build() {
    const LevelData data = LevelData::Load(kLevelDataName);

    // The level counter lives across scene loads; it is made once, by the first load.
    if (!LevelCount::Instance) {
        GameObject* counter = NewGameObject("Level Count");
        counter->AddComponent<LevelCount>();
        DontDestroyOnLoad(counter);
    }

    GameObject* managers = NewGameObject("Managers");
    auto* traduction = managers->AddComponent<TraductionManager>();
    managers->AddComponent<QuestionManager_V2_TRIV>();
    auto* level = managers->AddComponent<LevelManager_TRIV_V2>();
    GameWorld::ReadLevelManager(data, *level);
    auto* gm = managers->AddComponent<GameManager_TRIV_V2>();
    GameWorld::ReadRunController(data, *gm);
    gm->characterTemplate = GameWorld::CharacterTemplate(data);
    auto* chests = managers->AddComponent<ChestManager_TRIV_V2>();
    const LevelData::Section chestValues = data.Component("ChestManager_TRIV_V2");
    chestValues.Read("timeToGoSky", chests->timeToGoSky);
    chestValues.Read("skyEase", chests->skyEase);
    auto* feedback = managers->AddComponent<FeedBackManager_SW>();
    GameWorld::BuildFeedback(data, *feedback);

    const GameWorld::Built world = GameWorld::Build(data, *level);
    GameCanvas::Build(data, world, *gm, *chests, *traduction);
}
