#pragma once
// The GAME_OVER panel: its one control starts the level again.
#include "framework/UIPanel.h"

class GameOverPanel_TRIV_V2 : public UIPanel {
public:
    void RestartGame();
};
