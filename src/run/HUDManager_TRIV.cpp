/*
 * Forwards the run's calls to the screen panels, so callers hold neither a panel nor its type.
 * Each operation asks Route for one panel by name and kind and makes a single call on it when
 * found. The map behind Route is either given beforehand or filled from a UIController, in Awake
 * or at the first call that finds it empty. InitItemUI is the exception to plain forwarding: it
 * reaches through the gameplay panel to the item cases beneath it.
 */
#include "run/HUDManager_TRIV.h"

#include "framework/UIController.h"
#include "progression/CaseItem_TRIV_V2.h"
#include "progression/Items.h"
#include "run/GamePlayPanel_TRIV_V2.h"
#include "run/MenuPanel_TRIV_V2.h"
#include "run/PopUpPanel_TRIV_V2.h"
#include "run/SuccessPanel_TRIV_V2.h"
#include "run/TutorialPanel_TRIV_V2.h"

void HUDManager_TRIV::Awake() {
    instance = this;
    // A map that already has entries is kept as it is, and the switcher's panels are not added to
    // it.
    if (listUI.empty()) FillFromSwitcher();
}

void HUDManager_TRIV::FillFromSwitcher() {
    // The switcher on this object goes first; the shared instance serves only when there is none
    // here. With neither, the map stays empty and the next Route tries again.
    const UIController* ui = gameObject()->GetComponent<UIController>();
    if (!ui) ui = UIController::Instance.get();
    if (!ui) return;
    // Empty references are skipped. If two panels carry the same name, the later one in the list
    // takes the entry.
    for (const Ref<UIPanel>& r : ui->UIPanels)
        if (UIPanel* p = r.get()) listUI[p->PanelName] = p;
}

// ---------------------------------------------------------------- GAMEPLAY

void HUDManager_TRIV::SetInfo(const std::string& infoText, const std::string& imageName) {
    if (auto* p = Route<GamePlayPanel_TRIV_V2>(UIPanelName::GAMEPLAY)) p->SetTextInfo(infoText, imageName);
}

// Needs SetInfo first for the same question, because the panel picks its layout by the picture
// that call loaded.
void HUDManager_TRIV::SetQuestion(const std::string& questionText) {
    if (auto* p = Route<GamePlayPanel_TRIV_V2>(UIPanelName::GAMEPLAY)) p->SetTextQuestion(questionText);
}

void HUDManager_TRIV::HideQuestion() {
    if (auto* p = Route<GamePlayPanel_TRIV_V2>(UIPanelName::GAMEPLAY)) p->HideQuestion();
}

void HUDManager_TRIV::DisplayTimer(bool display) {
    if (auto* p = Route<GamePlayPanel_TRIV_V2>(UIPanelName::GAMEPLAY)) p->DisplayTimer(display);
}

// Also shows the timer's holder, so no DisplayTimer call is needed before it.
void HUDManager_TRIV::StartTimer(float timer) {
    if (auto* p = Route<GamePlayPanel_TRIV_V2>(UIPanelName::GAMEPLAY)) p->StartTimer(timer);
}

void HUDManager_TRIV::StopTimer() {
    if (auto* p = Route<GamePlayPanel_TRIV_V2>(UIPanelName::GAMEPLAY)) p->StopTimer();
}

void HUDManager_TRIV::DisplayProgressBar(bool display, int countQuestion) {
    if (auto* p = Route<GamePlayPanel_TRIV_V2>(UIPanelName::GAMEPLAY))
        p->DisplayProgressBar(display, countQuestion);
}

void HUDManager_TRIV::SetCountQuestion(int index, int maxIndex) {
    if (auto* p = Route<GamePlayPanel_TRIV_V2>(UIPanelName::GAMEPLAY)) p->SetCountQuestion(index, maxIndex);
}

// More than display: on a resumed run the panel also adds the saved perfect marks to the run
// controller's countPerfect.
void HUDManager_TRIV::SetPassProgress(int index, int maxQuestion) {
    if (auto* p = Route<GamePlayPanel_TRIV_V2>(UIPanelName::GAMEPLAY)) p->SetPassProgress(index, maxQuestion);
}

// Takes the index after the question just answered: 1 marks the first question, and 0 or less does
// nothing.
void HUDManager_TRIV::SetPerfect(int countLevel) {
    if (auto* p = Route<GamePlayPanel_TRIV_V2>(UIPanelName::GAMEPLAY)) p->SetPerfect(countLevel);
}

// Clears saved marks only; flames already lit on the panel stay as they are.
void HUDManager_TRIV::CleanProgressPerfect(int maxLevel) {
    if (auto* p = Route<GamePlayPanel_TRIV_V2>(UIPanelName::GAMEPLAY)) p->CleanPerfectPref(maxLevel);
}

void HUDManager_TRIV::DisableChestUI() {
    if (auto* p = Route<GamePlayPanel_TRIV_V2>(UIPanelName::GAMEPLAY)) p->DisableChestUI();
}

// ---------------------------------------------------------------- TITLE_SCREEN

void HUDManager_TRIV::InitProgress(int current, int max) {
    if (auto* p = Route<MenuPanel_TRIV_V2>(UIPanelName::TITLE_SCREEN)) p->InitProgress(current, max);
}

void HUDManager_TRIV::SetProgressWorld(int toGo) {
    if (auto* p = Route<MenuPanel_TRIV_V2>(UIPanelName::TITLE_SCREEN)) p->SetProgressWorld(toGo);
}

void HUDManager_TRIV::InitItemUI(const std::vector<std::pair<Ref<Items>, int>>& listItems) {
    auto* panel = Route<GamePlayPanel_TRIV_V2>(UIPanelName::GAMEPLAY);
    if (!panel) return;
    // The cases are gathered anew at each call, so ones added under the panel since the last call
    // are filled too.
    std::vector<CaseItem_TRIV_V2*> cases;
    panel->gameObject()->GetComponentsInChildren<CaseItem_TRIV_V2>(cases, true);
    for (size_t i = 0; i < cases.size(); ++i) {
        // Items and cases are paired by position. Three items over five cases fill the first three
        // and empty the last two; five items over three cases leave the last two items without a
        // slot.
        if (i < listItems.size())
            cases[i]->InitCaseItem(listItems[i].first.get(), listItems[i].second, false);
        else
            cases[i]->InitCaseItem(nullptr, 0, true);
    }
}

void HUDManager_TRIV::displayTutoUpgrade(bool display) {
    if (auto* p = Route<MenuPanel_TRIV_V2>(UIPanelName::TITLE_SCREEN)) p->DisplayTuto(display);
}

// ---------------------------------------------------------------- POPUP, TUTO

void HUDManager_TRIV::InitPopUp(int level) {
    if (auto* p = Route<PopUpPanel_TRIV_V2>(UIPanelName::POPUP)) p->InitPopUp(level);
}

void HUDManager_TRIV::SetTutorial(int index) {
    if (auto* p = Route<TutorialPanel_TRIV_V2>(UIPanelName::TUTO)) p->ActivatePartTuto(index);
}

// ---------------------------------------------------------------- LEVEL_SUCCESS

void HUDManager_TRIV::initGoldSuccess(int tmpGold) {
    if (auto* p = Route<SuccessPanel_TRIV_V2>(UIPanelName::LEVEL_SUCCESS)) p->SetGold(tmpGold);
}

void HUDManager_TRIV::InitSuccessPanel(bool realSuccess) {
    if (auto* p = Route<SuccessPanel_TRIV_V2>(UIPanelName::LEVEL_SUCCESS)) p->InitSuccess(realSuccess);
}

void HUDManager_TRIV::DislayFlawlessAnimation(int amount) {
    if (auto* p = Route<SuccessPanel_TRIV_V2>(UIPanelName::LEVEL_SUCCESS)) p->FlawlessAnimation(amount);
}
