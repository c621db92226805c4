#include "run/CharacterLimbs.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

bool CharacterLimbs::falling() const {
    const Rigidbody* b = body.get();
    return b && !b->isKinematic && b->velocity.y < -0.5f;
}

void CharacterLimbs::Update() {
    const float dt = Time::deltaTime;
    float arm = 0, leg = 0, spread = 0;
    if (falling()) {
        phase_ += kFlailRate * dt;
        arm = kArmsUp + 25 * std::sin(phase_);
        spread = 20 * std::sin(phase_ * 1.3f);
        leg = 30 * std::sin(phase_);
    } else {
        const NavMeshAgent* a = agent.get();
        const Vector3 v = a ? a->velocity() : Vector3::zero();
        const float speed = std::sqrt(v.x * v.x + v.z * v.z);
        const float amount = a && a->speed > 0 ? Mathf::Clamp01(speed / a->speed) : 0;
        phase_ += kStrideRate * amount * dt;
        arm = kSwing * amount * std::sin(phase_);
        leg = kSwing * amount * std::sin(phase_);
        // A run that comes to a stop ends in a hop.
        if (amount > 0.5f) {
            running_ = true;
        } else if (running_ && amount < 0.05f) {
            running_ = false;
            hopAge_ = 0;
        }
    }
    if (falling()) {
        running_ = false;
        hopAge_ = -1;
    }
    Hop(dt);
    if (GameObject* l = leftArm.get()) l->transform.SetLocalEulerAngles({-arm, 0, -spread});
    if (GameObject* r = rightArm.get()) r->transform.SetLocalEulerAngles({falling() ? -arm : arm, 0, spread});
    if (GameObject* l = leftLeg.get()) l->transform.SetLocalEulerAngles({leg, 0, 0});
    if (GameObject* r = rightLeg.get()) r->transform.SetLocalEulerAngles({-leg, 0, 0});
}

void CharacterLimbs::Hop(float dt) {
    GameObject* f = figure.get();
    if (!f) return;
    float lift = 0, squash = 0;
    if (hopAge_ >= 0) {
        hopAge_ += dt;
        if (hopAge_ < kHopTime) {
            const float u = hopAge_ / kHopTime;
            lift = kHopHeight * 4 * u * (1 - u);
            squash = -0.08f * std::sin(Mathf::PI * u);  // stretched in the air
        } else if (hopAge_ < kHopTime + kSettleTime) {
            squash = 0.16f * std::sin(Mathf::PI * (hopAge_ - kHopTime) / kSettleTime);
        } else {
            hopAge_ = -1;
        }
    }
    f->transform.localPosition.y = lift;
    f->transform.localScale = {1 + 0.5f * squash, 1 - squash, 1 + 0.5f * squash};
}
