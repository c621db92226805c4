#pragma once
// The marks over the answers a hint joker eliminated: one list of marks per number of answers, one
// mark per answer position.
#include <vector>

#include "platform/core/Engine.h"

class JokerHintTrapManager : public Component {
public:
    static inline Ref<JokerHintTrapManager> Instance;

    std::vector<Ref<GameObject>> Trap_Q2;
    std::vector<Ref<GameObject>> Trap_Q3;
    std::vector<Ref<GameObject>> Trap_Q4;

    void Awake() override;
    void Start() override;

    void ShowHintTrap(int answerCount, int answerIndex);
    void HideAllHintTraps(bool instantly);
};
