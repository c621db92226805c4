#pragma once
// The versus scene: the main run's crowd, platforms and themes against a simulated opponent, with its
// own controller, level manager, league and screens, assembled from content/levels/versus.json. Every
// game is played in a fresh load of it.
#include "app/LevelData.h"
#include "app/scenes/GameWorld.h"

class Engine;
class GameManager_TRIV_Multi;
class LeagueManager_TRIV_Multi;
class TraductionManager;

class VersusScene {
public:
    static constexpr const char* kSceneName = "versus";
    static constexpr const char* kLevelDataName = "versus";

    static void Register(Engine& engine);
    static void Build();
    // Reads the versus controller's and the league's authored values by field name.
    static void ReadController(const LevelData& data, GameManager_TRIV_Multi& gm);
    static void ReadLeague(const LevelData& data, LeagueManager_TRIV_Multi& league);
};

namespace VersusCanvas {
// Screen names the scripts and bots press (`click NAME`).
inline constexpr const char* kSearchButton = "Versus Search Button";
inline constexpr const char* kCancelSearchButton = "Versus Cancel Search Button";
inline constexpr const char* kResultContinueButton = "Versus Continue Button";
inline constexpr const char* kTutoContinueButton = "Versus Tuto Continue Button";
inline constexpr const char* kNextWorldButton = "Versus Next World Button";
inline constexpr const char* kProfileButton = "Versus Profile Button";
inline constexpr const char* kCloseProfileButton = "Versus Close Profile Button";
inline constexpr const char* kBackButton = "Versus Back Button";
inline constexpr const char* kStatsButton = "Versus Statistics Button";
inline constexpr const char* kCloseStatsButton = "Versus Close Statistics Button";
inline constexpr const char* kLeaderBoardButton = "Versus Leaderboard Button";
inline constexpr const char* kCloseLeaderBoardButton = "Versus Close Leaderboard Button";
inline constexpr const char* kNameField = "Versus Name Field";
inline constexpr const char* kSaveNameButton = "Versus Save Name Button";

void Build(const LevelData& data, const GameWorld::Built& world, GameManager_TRIV_Multi& gm,
           LeagueManager_TRIV_Multi& league, TraductionManager& traduction, int questionRows);
}  // namespace VersusCanvas
