/*
 * Shows and hides the marks over eliminated answers by stretching and flattening their horizontal
 * scale. Start flattens them all, so that ShowHintTrap can later widen a single one from nothing.
 */
#include "progression/JokerHintTrapManager.h"

#include <string>

#include "framework/Singleton.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"

void JokerHintTrapManager::Awake() {
    SingleInstance::RegisterLast(Instance, this);
}

void JokerHintTrapManager::Start() {
    HideAllHintTraps(true);
}

void JokerHintTrapManager::ShowHintTrap(int answerCount, int answerIndex) {
    // Positions count from 0, so with 3 answers the valid ones are 0 to 2, and 3 is logged and
    // refused.
    if (answerIndex >= answerCount) {
        Log::Error("Question index (" + std::to_string(answerIndex) + ") is too high for answerCount  (" +
                   std::to_string(answerCount));
        return;
    }
    const std::vector<Ref<GameObject>>* list = answerCount == 2   ? &Trap_Q2
                                               : answerCount == 3 ? &Trap_Q3
                                               : answerCount == 4 ? &Trap_Q4
                                                                  : nullptr;
    // Answer counts other than 2, 3 and 4 have no list. The size test also covers a list holding
    // fewer marks than there are answers.
    if (!list || answerIndex < 0 || answerIndex >= static_cast<int>(list->size())) return;
    GameObject* mark = (*list)[static_cast<size_t>(answerIndex)].get();
    if (!mark) return;
    mark->SetActive(true);
    Tween::ScaleX(mark, 1.0f, 0.5f).setEase(Ease::OutBack);
}

void JokerHintTrapManager::HideAllHintTraps(bool instantly) {
    for (const auto* list : {&Trap_Q2, &Trap_Q3, &Trap_Q4})
        for (const Ref<GameObject>& r : *list) {
            GameObject* mark = r.get();
            if (!mark) continue;
            // A widening still in progress would keep changing the scale, so it is stopped before
            // the mark is flattened.
            Tween::Cancel(mark);
            if (instantly) {
                // Only x is cleared; y and z keep their configured size, so widening x to 1 brings
                // the mark back.
                Vector3 s = mark->transform.localScale;
                s.x = 0;
                mark->transform.localScale = s;
            } else {
                Tween::ScaleX(mark, 0.0f, 0.5f).setEase(Ease::InOutSine);
            }
        }
}
