#pragma once
// The 3D half of the game scene: camera, themes with their answer platforms, spawn zone and water, the
// character template, the level's chest and the feedback effects, all shaped by the level data.
#include <string>
#include <vector>

#include "app/LevelData.h"
#include "platform/core/Engine.h"

class Camera;
class ChestManager_TRIV_V2;
class FeedBackManager_SW;
class GameManager_TRIV_V2;
class LevelManager_TRIV_V2;
class Theme_TRIV_V2;

namespace GameWorld {
// The characters' layer: touch rays pass through it.
inline constexpr int kCharacterLayer = 8;

struct Built {
    Camera* camera = nullptr;
    // Parent of the themes, the bonus banner, the chest and the score anchor.
    GameObject* world = nullptr;
    std::vector<Theme_TRIV_V2*> themes;
    Theme_TRIV_V2* bonusTheme = nullptr;
    GameObject* bonusBanner = nullptr;
    GameObject* chestInGame = nullptr;
    GameObject* scoreAnchor = nullptr;
};

// Builds the camera, every theme (hidden; the level manager shows the level's one), the chest and the
// score anchor, and hands the themes to the level manager.
Built Build(const LevelData& data, LevelManager_TRIV_V2& level);
// A crowd character's figure under `parent`, `size` times the unit figure: a body and a head in its
// colour, white eyes with pupils, arms and legs on pivots, a soft shadow on the ground, and the
// place its skin is put on.
struct CharacterFigure {
    GameObject* model = nullptr;   // the scaled figure with its shadow
    GameObject* figure = nullptr;  // what hops and leans, above the shadow
    GameObject* arms[2] = {};      // the shoulder pivots, left then right
    GameObject* legs[2] = {};      // the hip pivots
    GameObject* skin = nullptr;
};
CharacterFigure BuildCharacterFigure(Transform* parent, Color colour, float size);
// The character template the run controller makes its crowd from.
Prefab CharacterTemplate(const LevelData& data);
// The templates and effects of the feedback manager.
void BuildFeedback(const LevelData& data, FeedBackManager_SW& feedback);

// Where a line of sight `belowMiddle` degrees below the middle of the view of an eye at `eye` looking
// as `look` turns meets the height `height` above the field: a place that keeps its spot on screen
// wherever the level data puts the camera. `otherwise` when that line never comes down to the height.
Vector3 OnSightLine(const Vector3& eye, const Quaternion& look, float belowMiddle, float height,
                    const Vector3& otherwise);

// Reads the authored values of the run controller and the level manager by field name.
void ReadRunController(const LevelData& data, GameManager_TRIV_V2& gm);
void ReadLevelManager(const LevelData& data, LevelManager_TRIV_V2& level);
}  // namespace GameWorld
