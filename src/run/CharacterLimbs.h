#pragma once
// Brings a crowd character's arms and legs to life: they swing while it runs, rest while it stands,
// and the arms go up and flail while it falls. When it stops after a run it lands with a small hop and
// a squash (its figure only: the character itself, its collider and its path stay where they are).
#include "platform/core/GameObject.h"

class NavMeshAgent;
class Rigidbody;

class CharacterLimbs : public Component {
public:
    static constexpr float kSwing = 40;       // degrees of a full stride
    static constexpr float kStrideRate = 12;  // radians a second at full speed
    static constexpr float kFlailRate = 25;
    static constexpr float kArmsUp = 160;  // degrees: arms raised over the head while falling
    static constexpr float kHopHeight = 0.2f;    // of the figure, in the model's units
    static constexpr float kHopTime = 0.26f;     // seconds in the air
    static constexpr float kSettleTime = 0.12f;  // seconds of the squash on touching down

    Ref<GameObject> leftArm, rightArm, leftLeg, rightLeg;
    Ref<NavMeshAgent> agent;
    Ref<Rigidbody> body;
    Ref<GameObject> figure;  // the body, head, limbs and skin above the shadow: the part that hops

    void Start() override;
    void Update() override;
    // True while the character drops (its body is under gravity and going down).
    bool falling() const;
    // True from the stop that ends a run until the hop has settled.
    bool hopping() const { return hopAge_ >= 0; }

private:
    void Hop(float dt);
    static void Swing(GameObject* limb, float x, float z);
    static void Turn(GameObject* limb, const Quaternion& q);
    float phase_ = 0;
    bool running_ = false;
    float hopAge_ = -1;
    bool figureAtRest_ = false;  // the figure stands unlifted and unsquashed
    bool limbsAtRest_ = false;   // the arms and legs hang straight
};
