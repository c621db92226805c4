#pragma once
// A chest that drops at the end of a track, opens with a burst of gold, pays its coins into the purse and
// ends the level.
#include "platform/core/GameObject.h"

class ParticleSystem;

class BehaviourChestFinal_TRIV_V2 : public Component {
public:
    static constexpr float kFeedbackHeight = 5.0f;

    float hauteurStart = 5.0f;
    Ref<GameObject> pivotOpenning;
    float timeOpenning = 2.0f;
    Ref<ParticleSystem> goldExplosion;

    void Start() override;

    // Run by an animation event of the level data: drop, open, pay `amount`, then end the level.
    void AnnimationEnd(int amount);
    void PlaySuccess();

private:
    void Opened(int amount);
};
