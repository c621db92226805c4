/*
 * Leads through the tutorial's parts and ends with a coin transfer. ActivatePartTuto swaps the
 * parts and their click zones, and its step 4 schedules DisplayEndTuto, which takes the purse as
 * the count to move. GetReward opens the chest, or starts the transfer itself when there is none.
 * While getGold is set, Update moves the coins one by one and finally reveals the continue button.
 */
#include "run/TutorialPanel_TRIV_V2.h"

#include "framework/UIController.h"
#include "platform/ui/Button.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/core/Time.h"
#include "run/ChestAnimation_TRIV_V2.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/MenuPanel_TRIV_V2.h"

namespace {
GameManager_TRIV_V2* Run() {
    return GameManager_TRIV_V2::instance.get();
}

void SetShown(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get()) o->SetActive(shown);
}

void SetShown(const Ref<Button>& b, bool shown) {
    if (Button* button = b.get()) button->gameObject()->SetActive(shown);
}
}  // namespace

void TutorialPanel_TRIV_V2::Start() {
    SetShown(zoneClickPart1, false);
    SetShown(zoneClickPart2, false);
    SetShown(part1, false);
    SetShown(part2, false);
    SetShown(part3, false);
    SetShown(part5_FinalScreen, false);
    if (ChestAnimation_TRIV_V2* chest = chestAnim.get()) chest->PlayClosedAnimation();
    SetShown(buttonReward, true);
    SetShown(buttonContinue, false);
}

// With countToGo 3 the text runs 2, 1, 0 over three frames, and the third also ends the transfer.
// A count of 0 moves no coin and goes straight to the continue button.
void TutorialPanel_TRIV_V2::Update() {
    if (!getGold || Time::time - lastTime <= speedFill) return;
    // lastTime stays put: after the first wait one coin moves every frame.
    if (currentCount < countToGo) {
        ++currentCount;
        if (GameManager_TRIV_V2* gm = Run()) {
            gm->AddTMPMoney(-1, false, false);
            gm->AddMoney(1);
        }
        if (Text* t = textGold.get()) t->text = std::to_string(countToGo - currentCount);
    }
    if (currentCount >= countToGo) {
        getGold = false;
        SetShown(buttonContinue, true);
    }
}

// Steps are expected in order, as each hides only what the one before it showed. Other indexes do
// nothing.
void TutorialPanel_TRIV_V2::ActivatePartTuto(int indexPart) {
    switch (indexPart) {
        case 1:
            SetShown(part1, true);
            SetShown(zoneClickPart1, true);
            break;
        case 2:
            SetShown(part1, false);
            SetShown(zoneClickPart1, false);
            SetShown(part2, true);
            SetShown(zoneClickPart2, true);
            break;
        case 3:
            SetShown(part3, true);
            SetShown(part2, false);
            SetShown(zoneClickPart2, false);
            break;
        case 4:
            Invoke("DisplayEndTuto", timerBeforeEnd, [this] { DisplayEndTuto(); });
            break;
        default:
            break;
    }
}

void TutorialPanel_TRIV_V2::DisplayEndTuto() {
    GameManager_TRIV_V2* gm = Run();
    if (gm) gm->SendAnalyticsPair(kFourthStep);
    if (UIController* ui = UIController::Instance.get()) ui->HidePanelInstantly(UIPanelName::GAMEPLAY);
    SetShown(part3, false);
    SetShown(part5_FinalScreen, true);
    // The count is fixed before the transfer starts, because Update takes coins out of the purse
    // it is read from.
    countToGo = gm ? gm->TmpCurrentAMoundGold : 0;
    if (Text* t = textGold.get()) t->text = std::to_string(countToGo);
}

void TutorialPanel_TRIV_V2::GetReward() {
    const GameManager_TRIV_V2* gm = Run();
    // The progress to add is stored while the purse is still full; once coins move, it would come
    // out too small.
    PlayerPrefs::SetInt(MenuPanel_TRIV_V2::PP_progress_ToADD, gm ? gm->TmpCurrentAMoundGold : 0);
    if (ChestAnimation_TRIV_V2* chest = chestAnim.get())
        chest->PlayOpenAnimation(this);
    else
        StartGoldTransfer();  // no chest to open: the coins move at once
    // The wait of speedFill seconds in Update is measured from this moment.
    lastTime = Time::time;
    SetShown(buttonReward, false);
}

void TutorialPanel_TRIV_V2::Continue() {
    if (GameManager_TRIV_V2* gm = Run()) gm->Restart();
}
