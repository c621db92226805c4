#include "run/CharacterLimbs.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

bool CharacterLimbs::falling() const {
    const Rigidbody* b = body.get();
    return b && !b->isKinematic && b->velocity.y < -0.5f;
}

void CharacterLimbs::Start() {
    // A character standing at rest sleeps until it is sent walking or starts to fall.
    if (NavMeshAgent* a = agent.get()) a->WakeOnWalk(this);
    if (Rigidbody* b = body.get()) b->WakeOnMove(this);
}

void CharacterLimbs::Update() {
    const float dt = Time::deltaTime;
    float arm = 0, leg = 0, spread = 0;
    const bool down = falling();
    if (down) {
        phase_ += kFlailRate * dt;
        arm = kArmsUp + 25 * std::sin(phase_);
        spread = 20 * std::sin(phase_ * 1.3f);
        leg = 30 * std::sin(phase_);
        running_ = false;
        hopAge_ = -1;
    } else {
        const NavMeshAgent* a = agent.get();
        const Vector3 v = a ? a->velocity() : Vector3::zero();
        const float speed = std::sqrt(v.x * v.x + v.z * v.z);
        const float amount = a && a->speed > 0 ? Mathf::Clamp01(speed / a->speed) : 0;
        if (amount > 0) {
            phase_ += kStrideRate * amount * dt;
            arm = leg = kSwing * amount * std::sin(phase_);
        }
        // A run that comes to a stop ends in a hop.
        if (amount > 0.5f) {
            running_ = true;
        } else if (running_ && amount < 0.05f) {
            running_ = false;
            hopAge_ = 0;
        }
    }
    Hop(dt);
    // Limbs at rest stay so while the character stands: they are not looked at again, and with no
    // path to walk and no fall to come, nothing changes until the agent or the body wakes this.
    if (!down && arm == 0 && limbsAtRest_) {
        const NavMeshAgent* a = agent.get();
        const Rigidbody* b = body.get();
        if (!running_ && hopAge_ < 0 && figureAtRest_ && (!a || !a->hasPath()) && (!b || b->isKinematic))
            SleepUpdates();
        return;
    }
    limbsAtRest_ = !down && arm == 0;
    if (down) {
        Swing(leftArm.get(), -arm, -spread);
        Swing(rightArm.get(), -arm, spread);
        Swing(leftLeg.get(), leg, 0);
        Swing(rightLeg.get(), -leg, 0);
        return;
    }
    // Running or standing, every limb swings by the same angle, forwards or back: one sine serves all.
    const float h = arm * Mathf::Deg2Rad * 0.5f;
    const float sx = arm == 0 ? 0 : std::sin(h), cx = arm == 0 ? 1 : std::cos(h);
    Turn(leftArm.get(), {-sx, 0, 0, cx});
    Turn(rightArm.get(), {sx, 0, 0, cx});
    Turn(leftLeg.get(), {sx, 0, 0, cx});
    Turn(rightLeg.get(), {-sx, 0, 0, cx});
}

// A limb turned about its pivot's X (the stride) and then Z (the spread while falling), in degrees: the
// rotation of the Euler angles (x, 0, z), worked out directly.
void CharacterLimbs::Swing(GameObject* limb, float x, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx), sz = std::sin(hz), cz = std::cos(hz);
    Turn(limb, {sx * cz, -sx * sz, cx * sz, cx * cz});
}

// Sets a limb's rotation; a standing crowd's limbs, already at rest, are left as they are.
void CharacterLimbs::Turn(GameObject* limb, const Quaternion& q) {
    if (!limb) return;
    Quaternion& now = limb->transform.localRotation;
    if (now.x == q.x && now.y == q.y && now.z == q.z && now.w == q.w) return;
    now = q;
}

void CharacterLimbs::Hop(float dt) {
    // Between hops the figure stands as the last frame left it.
    if (hopAge_ < 0 && figureAtRest_) return;
    GameObject* f = figure.get();
    if (!f) {
        figureAtRest_ = true;
        return;
    }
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
    figureAtRest_ = hopAge_ < 0;
}
