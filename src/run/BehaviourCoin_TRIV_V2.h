#pragma once
// The coin a returning character shows over its head: it pops up, flies into the purse and pays the
// character's value.
#include "platform/core/GameObject.h"

class ParticleSystem;

class BehaviourCoin_TRIV_V2 : public Component {
public:
    Ref<GameObject> modelCoin;
    Ref<GameObject> modelDiamond;  // worn instead on a bonus level
    Ref<ParticleSystem> explosionParticules;
    Vector3 saveScaleCoin = Vector3::one();
    Vector3 saveScaleDiamond = Vector3::one();
    Vector3 savePosLocal{};

    void Start() override;

    virtual void PickUpAnimation(Transform* parent);

private:
    void Landed();
};
