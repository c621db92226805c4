#pragma once
// Registers every scene builder of the game with the engine.
class Engine;

namespace GameScenes {
// The scene the game opens on.
inline constexpr const char* kStartScene = "game";
void RegisterAll(Engine& engine);
}  // namespace GameScenes
