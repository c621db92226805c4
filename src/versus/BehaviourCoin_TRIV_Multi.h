#pragma once
// The versus coin: it pops up over a returning character, spins once, flies into the score and shrinks
// away, then scores the character's point and waits on the character for the next question.
#include "run/BehaviourCoin_TRIV_V2.h"

class BehaviourCoin_TRIV_Multi : public BehaviourCoin_TRIV_V2 {
public:
    static constexpr float kRiseTime = 0.5f;
    static constexpr float kSpinTime = 0.2f;
    static constexpr float kFlyDelay = 0.2f;
    static constexpr float kFlyTime = 1.0f;

    void PickUpAnimation(Transform* parent) override;

private:
    void Spin();
    void Fly();
    void Scored();
    Ref<GameObject> home_;  // the character the coin returns to
};
