#include "app/scenes/GameScenes.h"

#include "app/scenes/ShowcaseScene.h"
#include "platform/Engine.h"

namespace GameScenes {
void RegisterAll(Engine& engine) {
    engine.RegisterScene(ShowcaseScene::kSceneName, [] { ShowcaseScene::Build(); });
}
}  // namespace GameScenes
