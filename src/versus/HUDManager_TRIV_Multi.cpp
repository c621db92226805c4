/*
 * Hands each value of the versus game to the panel that displays it, so that callers need no
 * reference to a panel. Every forwarding method asks Route for one UIPanelName as the concrete
 * versus panel type and passes its arguments on. The manager keeps no copy of scores, names or
 * progress; the panels hold that state. The title screen's bar needs InitProgress before
 * SetProgressWorld, because the second animates from the values the first stores.
 */
#include "versus/HUDManager_TRIV_Multi.h"

#include "versus/GamePlayPanel_TRIV_Multi.h"
#include "versus/MenuPanel_TRIV_Multi.h"
#include "versus/SearchPanel_TRIV_Multi.h"
#include "versus/SuccessPanel_TRIV_Multi.h"
#include "versus/TutorialPanel_TRIV_Multi.h"

void HUDManager_TRIV_Multi::Awake() {
    HUDManager_TRIV::Awake();
    instance = this;
}

// maxIndex goes unused here, because the number of markers comes from SetQuestionCount.
void HUDManager_TRIV_Multi::SetCountQuestion(int index, int /*maxIndex*/) {
    // The level manager reports the questions asked so far; the markers count the one now asked.
    if (auto* p = Route<GamePlayPanel_TRIV_Multi>(UIPanelName::GAMEPLAY)) p->SetCountQuestion(index + 1);
}

void HUDManager_TRIV_Multi::SetScorePlayers(int score) {
    if (auto* p = Route<GamePlayPanel_TRIV_Multi>(UIPanelName::GAMEPLAY)) p->SetScorePlayers(score);
}

void HUDManager_TRIV_Multi::SetScoreOpponent(int score) {
    if (auto* p = Route<GamePlayPanel_TRIV_Multi>(UIPanelName::GAMEPLAY)) p->SetScoreOpponent(score);
}

// The two panels are looked up separately, so a missing one does not keep the count from the
// other.
void HUDManager_TRIV_Multi::SetQuestionCount(int count) {
    if (auto* p = Route<GamePlayPanel_TRIV_Multi>(UIPanelName::GAMEPLAY)) p->SetQuestionCount(count);
    if (auto* p = Route<SuccessPanel_TRIV_Multi>(UIPanelName::LEVEL_SUCCESS)) p->SetQuestionCount(count);
}

void HUDManager_TRIV_Multi::InitProgress(int previous, int current, int max) {
    if (auto* p = Route<MenuPanel_TRIV_Multi>(UIPanelName::TITLE_SCREEN))
        p->InitProgress(previous, current, max);
}

void HUDManager_TRIV_Multi::SetProgressWorld(int toGo) {
    if (auto* p = Route<MenuPanel_TRIV_Multi>(UIPanelName::TITLE_SCREEN)) p->SetProgressWorld(toGo);
}

void HUDManager_TRIV_Multi::SetPlayerInfos(const std::string& name, int cote) {
    if (auto* p = Route<MenuPanel_TRIV_Multi>(UIPanelName::TITLE_SCREEN)) p->SetPlayerInfos(name, cote);
}

// No values are passed, since the panel reads the game, win and loss counters from PlayerPrefs
// itself.
void HUDManager_TRIV_Multi::InitDataPlayer() {
    if (auto* p = Route<MenuPanel_TRIV_Multi>(UIPanelName::TITLE_SCREEN)) p->InitDataPlayer();
}

void HUDManager_TRIV_Multi::FoundOpponent() {
    if (auto* p = Route<SearchPanel_TRIV_Multi>(UIPanelName::LOADING)) p->FoundOpponent();
}

void HUDManager_TRIV_Multi::SetTutorial(int index) {
    if (auto* p = Route<TutorialPanel_TRIV_Multi>(UIPanelName::TUTO)) p->ActivatePartTuto(index);
}

// indexQuestion goes on unshifted, unlike the index in SetCountQuestion: result rows count from 0.
void HUDManager_TRIV_Multi::SetScoreQuestion(int indexQuestion, int score) {
    if (auto* p = Route<SuccessPanel_TRIV_Multi>(UIPanelName::LEVEL_SUCCESS))
        p->SetScoreQuestion(indexQuestion, score);
}

void HUDManager_TRIV_Multi::SetScoreQuestionOpponent(int indexQuestion, int score) {
    if (auto* p = Route<SuccessPanel_TRIV_Multi>(UIPanelName::LEVEL_SUCCESS))
        p->SetScoreQuestionOpponent(indexQuestion, score);
}

void HUDManager_TRIV_Multi::SetTotal(int player, int opponent) {
    if (auto* p = Route<SuccessPanel_TRIV_Multi>(UIPanelName::LEVEL_SUCCESS)) p->SetTotal(player, opponent);
}

void HUDManager_TRIV_Multi::SetCote(int previous, int change) {
    if (auto* p = Route<SuccessPanel_TRIV_Multi>(UIPanelName::LEVEL_SUCCESS)) p->SetCote(previous, change);
}
