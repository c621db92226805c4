#pragma once
// Brings a crowd character's arms and legs to life: they swing while it runs, rest while it stands,
// and the arms go up and flail while it falls.
#include "platform/core/GameObject.h"

class NavMeshAgent;
class Rigidbody;

class CharacterLimbs : public Component {
public:
    static constexpr float kSwing = 40;       // degrees of a full stride
    static constexpr float kStrideRate = 12;  // radians a second at full speed
    static constexpr float kFlailRate = 25;
    static constexpr float kArmsUp = 160;  // degrees: arms raised over the head while falling

    Ref<GameObject> leftArm, rightArm, leftLeg, rightLeg;
    Ref<NavMeshAgent> agent;
    Ref<Rigidbody> body;

    void Update() override;
    // True while the character drops (its body is under gravity and going down).
    bool falling() const;

private:
    float phase_ = 0;
};
