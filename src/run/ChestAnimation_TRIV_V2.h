#pragma once
// A chest of the level-end screen (and of the tutorial's end screen): it hovers, its lid wiggles while it
// is shut, and it spins, opens and bursts with gold when collected.
#include <functional>

#include "platform/tween/Easing.h"
#include "platform/core/GameObject.h"

class ParticleSystem;
class SuccessPanel_TRIV_V2;
class TutorialPanel_TRIV_V2;

class ChestAnimation_TRIV_V2 : public Component {
public:
    Ref<GameObject> TopPivotGO;
    float HoverY = 1.0f;
    float OpeningDuration = 0.25f;
    Ease OpeningEase = Ease::OutBack;
    Ease OpeningRotationEase = Ease::InOutQuad;
    float OpenAngleZ = 90.0f;
    float ClosedAngleY = 10.0f;
    float ClosedAnimationDelay = 0.5f;
    int ClosedAnimationLoops = 3;
    float ClosedAnimationDuration = 0.1f;
    Ref<ParticleSystem> GoldGlowParticles;
    Ref<ParticleSystem> GoldCoinBurstParticles;

    void Start() override;

    void PlayClosedAnimation();
    // The opening ends in the level-end screen's GiveMoney.
    void PlayOpenAnimation(SuccessPanel_TRIV_V2* script);
    // The opening ends in the tutorial end screen's coin transfer.
    void PlayOpenAnimation(TutorialPanel_TRIV_V2* script);

    bool isOpen() const { return open_; }

private:
    void Wiggle();
    void StopGlow();
    void Open(float dropTime, std::function<void()> whenOpen);

    int idMove_ = -1;
    bool open_ = false;
};
