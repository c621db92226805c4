#pragma once
// The treasure room, a scene of its own: a row of closed chests, the keys held, the skin hidden in one
// chest, the rewarded more-keys offer and the home button back to the game scene.
class Engine;

class TreasureScene {
public:
    static constexpr const char* kSceneName = "treasure";
    static constexpr const char* kLevelDataName = "treasure";
    // Screen names the scripts and bots press (`click NAME`); chests are "Chest Button 1" ... "3".
    static constexpr const char* kChestButton = "Chest Button";
    static constexpr const char* kHomeButton = "Treasure Home Button";
    static constexpr const char* kMoreKeysButton = "More Keys Button";
    static constexpr const char* kNoThanksButton = "Treasure No Thanks Button";

    static void Register(Engine& engine);
    static void Build();
};
