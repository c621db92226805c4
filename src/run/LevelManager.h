#pragma once
// The level counter: the current level number, kept under "LM_CurrentLevel".
#include <string>

#include "platform/core/GameObject.h"

class LevelManager : public Component {
public:
    static inline Ref<LevelManager> Instance;
    static inline const std::string kCurrentLevel = "LM_CurrentLevel";

    // The levels a player can reach; a stored level outside is brought back in (and logged).
    static constexpr int kMaxLevel = 100000;

    int CurrentLevelIndex = 1;  // 1 for the first level

    void Awake() override;
    // One level up, stored at once; the new level's theme is chosen at the next scene load.
    virtual void LevelUp();
};
