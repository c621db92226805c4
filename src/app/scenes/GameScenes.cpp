/*
 * Hands the engine a builder for each scene of the game: three scenes register themselves, and the
 * other three are registered here by name with a lambda that calls their static Build.
 */
#include "app/scenes/GameScenes.h"

#include "app/scenes/GameScene.h"
#include "app/scenes/ShowcaseScene.h"
#include "app/scenes/TreasureScene.h"
#include "app/scenes/TemplateScene.h"
#include "app/scenes/UIKitScene.h"
#include "app/scenes/VersusScene.h"
#include "platform/core/Engine.h"

namespace GameScenes {
void RegisterAll(Engine& engine) {
    GameScene::Register(engine);
    VersusScene::Register(engine);
    TreasureScene::Register(engine);
    engine.RegisterScene(ShowcaseScene::kSceneName, [] { ShowcaseScene::Build(); });
    engine.RegisterScene(UIKitScene::kSceneName, [] { UIKitScene::Build(); });
    engine.RegisterScene(TemplateScene::kSceneName, [] { TemplateScene::Build(); });
}
}  // namespace GameScenes
