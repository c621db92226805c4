/*
 * Shows a challenge's text, fill and status, and slides the daily card open and closed. The daily
 * display polls: a repeating call fetches the manager's current challenge, lets the base class
 * draw it and then switches the status objects. Expand, Collapse and the timed variants all go
 * through MoveTo, which keeps at most one slide running by its id.
 */
#include "economy/ChallengeDisplayer.h"

#include "economy/Challenge.h"
#include "economy/DailyChallengeManager.h"
#include "framework/UIController.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Without a challenge the widgets keep their last contents. The fill is clamped to 0..1, but the
// progress text shows the raw numbers.
void ChallengeDisplayer::UpdateDisplay() {
    Challenge* c = ChallengeToDisplay.get();
    if (!c) return;
    if (Text* t = ChallengeDescription.get()) t->text = c->ShownDescription();
    if (Image* fill = ChallengeProgressFill.get()) fill->fillAmount = Mathf::Clamp01(c->GetProgress01());
    if (Text* t = ChallengeProgressText.get())
        t->text = Challenge::NumberText(c->m_CurrentProgress) + "/" + Challenge::NumberText(c->Target);
}

void DailyChallengeDisplayer::Awake() {
    Instance = this;
}

void DailyChallengeDisplayer::Start() {
    InvokeRepeating("UpdateDisplay", 0, kRefreshSeconds, [this] { UpdateDisplay(); });
}

// Clears the shared pointer only if it still names this object, so a display that registered later
// stays reachable.
void DailyChallengeDisplayer::OnDestroy() {
    if (Instance.get() == this) Instance.Reset();
}

void DailyChallengeDisplayer::UpdateDisplay() {
    DailyChallengeManager* daily = DailyChallengeManager::Instance.get();
    if (daily) ChallengeToDisplay = daily->CurrentChallenge;
    ChallengeDisplayer::UpdateDisplay();
    Challenge* c = ChallengeToDisplay.get();
    // No challenge at all is treated as claimed, which hides the in-progress and completed
    // objects.
    const ChallengeState state = c ? c->CurrentStatus : ChallengeState::CLAIMED;
    if (GameObject* g = IN_PROGRESS_GO.get()) g->SetActive(state == ChallengeState::IN_PROGRESS);
    if (GameObject* g = COMPLETED_GO.get()) g->SetActive(state == ChallengeState::COMPLETED);
    if (GameObject* g = CLAIMED_GO.get()) g->SetActive(state == ChallengeState::CLAIMED);
    if (state == ChallengeState::CLAIMED && daily)
        if (Text* t = TimeUntilNextChallengeDisplayer.get())
            t->text = DailyChallengeManager::RemainingText(daily->RemainingTimeUntilNextChallenge());
}

void DailyChallengeDisplayer::TryClaimGift() {
    if (UIController* ui = UIController::Instance.get()) ui->ShowPanel(UIPanelName::LOOT_BOX);
    if (DailyChallengeManager* daily = DailyChallengeManager::Instance.get()) daily->TryClaimGift();
}

// An ltid of -1 means no slide to cancel. With no marker the card stops where it is. The marker's
// local position is used as the target, so marker and card need the same parent space.
void DailyChallengeDisplayer::MoveTo(GameObject* marker, Ease ease) {
    GameObject* card = SlidingPanel ? SlidingPanel.get() : gameObject();
    if (ltid != -1) Tween::Cancel(ltid);
    ltid = -1;
    if (!marker) return;
    ltid = Tween::MoveLocal(card, marker->transform.localPosition, AnimationDuration).setEase(ease).id();
}

void DailyChallengeDisplayer::Expand() {
    MoveTo(OpenPosition.get(), AnimationEaseExpand);
    // Set as the slide starts, not when it ends, so a toggle halfway reverses the card.
    expanded = true;
}

void DailyChallengeDisplayer::Collapse() {
    MoveTo(ClosedPosition.get(), AnimationEaseCollapse);
    expanded = false;
}

void DailyChallengeDisplayer::ToggleState() {
    if (expanded)
        Collapse();
    else
        Expand();
}

void DailyChallengeDisplayer::ShowTemporarily() {
    // A card that is already open is left alone, and no collapse is scheduled for it.
    if (expanded) return;
    Expand();
    DelayedCollapse(TemporaryDisplayTime);
}

void DailyChallengeDisplayer::DelayedCollapse(float delay) {
    // Replaces a pending collapse, so the latest request wins: a delay of 3 asked at second 0 and
    // again at second 2 closes the card at second 5.
    CancelInvoke("Collapse");
    Invoke("Collapse", delay, [this] { Collapse(); });
}
