/*
 * Passes the restart on to the run controller, if one exists.
 */
#include "run/GameOverPanel_TRIV_V2.h"

#include "run/GameManager_TRIV_V2.h"

void GameOverPanel_TRIV_V2::RestartGame() {
    if (GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get()) gm->Restart();
}
