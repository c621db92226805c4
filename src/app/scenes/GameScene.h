#pragma once
// The game scene a person plays: the run's managers, the 3D level (themes, platforms, crowd) and the
// screens, assembled from content/levels/game.json. Every level is played in a fresh load of it.
#include <string>

class Engine;

class GameScene {
public:
    static constexpr const char* kSceneName = "game";
    static constexpr const char* kLevelDataName = "game";

    static void Register(Engine& engine);
    static void Build();
    // The launch counters that outlive scene loads, made by the first scene that needs them.
    static void EnsureLaunchCounters();

    // Why the scene could not be built (its level data is missing or broken): the game stops with this
    // message and status 1 rather than showing an empty scene. Empty while the scene builds.
    static inline std::string stopReason;
};
