/*
 * Offers the choice between resuming an interrupted run and dropping it. Continue reloads the
 * run's data and brings the gameplay panel up, while GiveUp clears the stored start flag.
 */
#include "run/PopUpPanel_TRIV_V2.h"

#include "framework/UIController.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "questions/TraductionManager.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"

// With lvl 4 of 10, the second line reads "4 / 10"; without a level manager the total shows as 0.
void PopUpPanel_TRIV_V2::InitPopUp(int lvl) {
    const LevelManager_TRIV_V2* level = LevelManager_TRIV_V2::Instance.get();
    const int maxQuestion = level ? level->GetmaxQuestion() : 0;
    if (Text* t = textLevel.get())
        t->text = TraductionManager::Translate("QUESTION") + "\n" + std::to_string(lvl) + " / " + std::to_string(maxQuestion);
}

void PopUpPanel_TRIV_V2::Continue() {
    if (GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get()) {
        // The data has to be loaded before StartGame, which starts from it.
        gm->SetDatas();
        gm->StartGame(true);
    }
    if (UIController* ui = UIController::Instance.get()) ui->ShowPanelInstantly(UIPanelName::GAMEPLAY, true);
}

void PopUpPanel_TRIV_V2::GiveUp() {
    if (UIController* ui = UIController::Instance.get()) ui->HidePanel(UIPanelName::POPUP);
    // The crowd upgrades will show their upgrade pointer here when their tutorial game is this one.
    PlayerPrefs::SetInt(GameManager_TRIV_V2::Key_GameStart, 0);
}
