/*
 * Decides the result before anything moves: StartTurning has SetEndStop draw a stop for each reel,
 * then starts them all. Update only watches the clock, and after timeTurn seconds StopTurning
 * snaps the reels to the stops already drawn. The scrolling in SlotReel is therefore pure show and
 * has no effect on the outcome. The original weights stay in elementsSlot, while
 * currentElementSlot is the working copy that is rescaled and shortened.
 */
#include "economy/SlotMachine.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

bool SlotMachine::Rescale(std::vector<SlotElement>& elements) {
    float sum = 0;
    for (const SlotElement& e : elements) sum += e.pourcent;
    if (sum <= 0) return false;
    // Weights 1, 1, 2 become 25, 25, 50.
    for (SlotElement& e : elements) e.pourcent = e.pourcent * 100.0f / sum;
    return true;
}

bool SlotMachine::CheckPourcentElements() {
    currentElementSlot = elementsSlot;
    if (!Rescale(currentElementSlot)) {
        Log::Error(kNoWeights);
        return false;
    }
    return true;
}

void SlotMachine::Start() {
    CheckPourcentElements();
    for (int i = 0; i < countSlot; ++i) {
        GameObject* reel = slotTemplate ? Instantiate(slotTemplate, &transform())
                                        : NewGameObject("Reel " + std::to_string(i), &transform());
        SlotReel* slot = reel->GetComponent<SlotReel>();
        if (!slot) slot = reel->AddComponent<SlotReel>();
        slot->InitSlot(this, elementsSlot);
        listSlots.emplace_back(slot);
    }
}

void SlotMachine::StartTurning() {
    if (turning) return;
    // The stops must be set before the reels turn, as StopTurn jumps to posStop. The turning check
    // above keeps a second call from redrawing them mid-spin.
    SetEndStop();
    startTimeTurning = Time::time;
    for (Ref<SlotReel>& s : listSlots)
        if (s) s->StartTurn();
    turning = true;
}

void SlotMachine::Update() {
    if (turning && Time::time - startTimeTurning >= timeTurn) StopTurning();
}

void SlotMachine::StopTurning() {
    for (Ref<SlotReel>& s : listSlots)
        if (s) s->StopTurn();
    turning = false;
}

void SlotMachine::SetEndStop() {
    const int n = static_cast<int>(elementsSlot.size());
    listIndex.clear();
    for (int i = 0; i < n; ++i) listIndex.push_back(i);
    currentElementSlot = elementsSlot;
    Rescale(currentElementSlot);
    countPourcentSupeZero = 0;
    for (const SlotElement& e : elementsSlot)
        if (e.pourcent > 0) ++countPourcentSupeZero;
    // Without repeats each reel uses up one element, so there must be at least as many positive
    // weights as reels. Otherwise repeats are allowed, and canBeSame stays true for later spins
    // too.
    if (!canBeSame && countPourcentSupeZero < countSlot) {
        Log::Warning(kTooFewElements);
        canBeSame = true;
    }
    std::vector<int> indices = listIndex;
    for (size_t reel = 0; reel < listSlots.size(); ++reel) {
        const float r = Random::Range(0.0f, 100.0f);
        float sum = 0;
        for (size_t j = 0; j < currentElementSlot.size(); ++j) {
            sum += currentElementSlot[j].pourcent;
            // The draw takes the first element whose running sum reaches r. With 25, 25, 50 and r
            // = 40, the sum 25 is too small and 50 is enough, so the second is chosen.
            if (r > sum) continue;
            if (listSlots[reel]) listSlots[reel]->SetStopIndex(indices[j]);
            if (!canBeSame) {
                // The element and its original index leave both lists together, so position j
                // still leads to the right stop. Taking the second of 25, 25, 50 leaves indices 0
                // and 2, rescaled to about 33.3 and 66.7 for the next reel.
                currentElementSlot.erase(currentElementSlot.begin() + static_cast<long>(j));
                indices.erase(indices.begin() + static_cast<long>(j));
                if (reel + 1 < listSlots.size()) Rescale(currentElementSlot);
            }
            break;
        }
    }
    if (!canBeSame) currentElementSlot = elementsSlot;
}

void SlotMachine::ReciveData(int index) {
    if (index < 0 || index >= static_cast<int>(elementsSlot.size())) return;
    lastReported = elementsSlot[static_cast<size_t>(index)].spriteElement;
    Log::Error(lastReported);
}

void SlotReel::InitSlot(SlotMachine* machine, const std::vector<SlotElement>& elements) {
    parentScript = machine;
    const int n = static_cast<int>(elements.size());
    totalWitdh = machine->pitch * static_cast<float>(n);
    const int s = Random::Range(0, std::max(1, n));
    currentProgress = machine->pitch * static_cast<float>(s);
    transform().localPosition.y = -currentProgress;
}

void SlotReel::StartTurn() {
    turning = true;
    turnTime = 0;
    currentSpeedTurn = 0;
}

void SlotReel::Update() {
    if (!turning) return;
    turnTime += Time::deltaTime;
    // Speed climbs linearly to speedTurn; a ramp time of 0 or less starts at full speed and avoids
    // the division.
    currentSpeedTurn = timeToGetMaxSpeed > 0 ? speedTurn * std::min(1.0f, turnTime / timeToGetMaxSpeed) : speedTurn;
    currentProgress += currentSpeedTurn * Time::deltaTime;
    if (currentProgress >= totalWitdh) currentProgress = 0;
    transform().localPosition.y = -currentProgress;
}

void SlotReel::StopTurn() {
    turning = false;
    currentProgress = posStop;
    transform().localPosition.y = -posStop;
}

void SlotReel::SetStopIndex(int index) {
    indexToStop = index;
    // Index 2 at a pitch of 100 stops at 200; without a machine the stop is 0.
    posStop = (parentScript ? parentScript->pitch : 0) * static_cast<float>(index);
}

void SlotReel::ClickOnSlot() {
    if (parentScript) parentScript->ReciveData(indexToStop);
}

int SlotReel::ShownIndex() const {
    const float p = parentScript ? parentScript->pitch : 0;
    // Rounds to the nearest element: progress 140 at pitch 100 shows index 1.
    return p > 0 ? static_cast<int>(std::lround(currentProgress / p)) : 0;
}
