#pragma once
// One character of the crowd: hops in the spawn zone, walks onto traps and back, falls, pays its coin.
#include "platform/core/Engine.h"

class NavMeshAgent;
class Rigidbody;
class ParticleSystem;
class BehaviourCoin_TRIV_V2;

class CharactereScript_TRIV_V2 : public Component {
public:
    Ref<NavMeshAgent> IANavMesh;
    Ref<Rigidbody> rigd;
    Ref<GameObject> model3D;
    float hauteurJumpIDLE = 0.5f;
    float TimeJump = 0.2f;
    float randomRangeJump[2] = {0.2f, 1.0f};
    Ref<BehaviourCoin_TRIV_V2> scriptCoin;
    Vector3 target{};
    bool goingThere = false;  // set by GotTo, which also brings its Update back
    Ref<ParticleSystem> winCoin;
    Ref<ParticleSystem> IncrementPrice;
    Ref<GameObject> parentSkin;
    Ref<GameObject> defaultSkin;

    void Start() override;
    void Update() override;

    void GotTo(const Vector3& posToGo, bool onPlatform);
    void Fall();
    void GainMoney();
    void IncrementPriceFunction();
    void ChangeSkin(const Prefab& newSkin);
    void MakeJump();

private:
    static void SetLayerRecursively(GameObject* g, int layer);
    float modelRestY = 0;  // the model's local height between hops
};
