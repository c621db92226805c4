/*
 * Steps the tutorial through its parts by number and ends it once. Start hides the four screens,
 * ActivatePartTuto swaps one part for the next, and its step 4 schedules DisplayEndTuto, which
 * puts up the final screen. Continue then reloads the active scene.
 */
#include "versus/TutorialPanel_TRIV_Multi.h"

#include "framework/UIController.h"
#include "platform/core/Engine.h"
#include "run/RunAnalytics.h"
#include "versus/GameManager_TRIV_Multi.h"

namespace {
void SetShown(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get()) o->SetActive(shown);
}
}  // namespace

void TutorialPanel_TRIV_Multi::Start() {
    for (const Ref<GameObject>& g : {part1, part2, part3, finalScreen}) SetShown(g, false);
}

void TutorialPanel_TRIV_Multi::ActivatePartTuto(int indexPart) {
    switch (indexPart) {
        case 1:
            SetShown(part1, true);
            break;
        case 2:
            SetShown(part1, false);
            SetShown(part2, true);
            break;
        case 3:
            SetShown(part3, true);
            SetShown(part2, false);
            break;
        case 4:
            // Part 3 stays visible during this delay; DisplayEndTuto is what hides it.
            Invoke("DisplayEndTuto", timerBeforeEnd, [this] { DisplayEndTuto(); });
            break;
        default:
            break;
    }
}

void TutorialPanel_TRIV_Multi::DisplayEndTuto() {
    // Step 4 may be requested twice, or the end called directly; the flag keeps the analytics step
    // from being sent again.
    if (ended) return;
    ended = true;
    const GameManager_TRIV_Multi* gm = GameManager_TRIV_Multi::instance.get();
    RunAnalytics::Pair(gm ? gm->Version : std::string(), kFourthStep);
    if (UIController* ui = UIController::Instance.get())
        if (UIPanel* play = ui->GetPanel(UIPanelName::GAMEPLAY)) play->HideInstantly();
    SetShown(part3, false);
    SetShown(finalScreen, true);
}

void TutorialPanel_TRIV_Multi::Continue() {
    if (Engine* e = Engine::Current()) e->LoadScene(e->activeScene());
}
