#pragma once
// The versus level manager: the same question sequencing as the main run (shared position, tutorial
// question, random pick once the list is used up), with one theme per world and the world moving up or
// down one at a time with the league.
#include "run/LevelManager_TRIV_V2.h"

class LevelManager_TRIV_Multi : public LevelManager_TRIV_V2 {
public:
    static inline Ref<LevelManager_TRIV_Multi> instance;
    // The versus world has a key of its own: the main run's level number is not a league, and a
    // promotion or demotion here must not move the player's level in the main run.
    static inline const std::string kCurrentWorld = "LM_CurrentLevel_Multi";

    void Awake() override;

    // Hides every theme and shows the world's one (world W: theme W - 1, or W modulo the theme count
    // beyond the list), handing it to the versus controller.
    void UpdateTheme() override;
    // The theme index a world shows, -1 when there is no theme.
    int ThemeIndexForWorld(int world) const;

    // Promotion and demotion: the theme is hidden, the world number moves by one (world 1 is the
    // lowest), the screen flashes, a heavy vibration plays and the scene reloads.
    void PassNextWorld() { MoveWorld(+1); }
    void PassPreviousWorld() { MoveWorld(-1); }

private:
    void MoveWorld(int step);
};
