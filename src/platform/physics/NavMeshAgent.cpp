#include "platform/physics/NavMeshAgent.h"

#include <cmath>

#include "platform/core/Time.h"

namespace {
// Rounding left over after many small steps; far below anything the eye or a trigger box notices.
constexpr float kArriveSlack = 1e-4f;
// Turns smaller than this (degrees) are rounding of the walk direction.
constexpr float kFacingSlack = 1e-3f;

bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Ground offset (x, z) from a to b.
Vector3 GroundDelta(const Vector3& a, const Vector3& b) {
    return {b.x - a.x, 0, b.z - a.z};
}

float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace

void NavMeshAgent::Update() {
    velocity_ = Vector3::zero();
    if (!hasPath_) {
        SleepUpdates();  // standing still until the next destination
        return;
    }
    if (isStopped) return;
    const float dt = Time::deltaTime;
    Transform& t = transform();
    const Vector3 pos = t.position();
    const Vector3 delta = GroundDelta(pos, destination_);
    const float distance = delta.Magnitude();
    const float stop = std::max(0.0f, stoppingDistance);
    if (distance <= stop) {
        hasPath_ = false;
        return;
    }
    if (dt <= 0) return;
    const Vector3 dir = delta / distance;
    const float maxStep = std::max(0.0f, speed) * dt;
    // Within a step (and a hair of rounding) of the stopping point: arrive there exactly.
    const bool arrives = distance - stop <= maxStep + kArriveSlack;
    const float step = arrives ? distance - stop : maxStep;
    t.SetPosition(arrives && stop == 0 ? Vector3{destination_.x, pos.y, destination_.z} : pos + dir * step);
    velocity_ = dir * (step / dt);
    if (arrives) hasPath_ = false;

    if (updateRotation && step > 0) FaceTowards(std::atan2(dir.x, dir.z) * Mathf::Rad2Deg, dt);
}

void NavMeshAgent::FaceTowards(float targetYaw, float dt) {
    Transform& t = transform();
    const Quaternion current = t.rotation();
    // While nothing else turned the object, the yaw this agent set last is still its yaw: no need to
    // decompose the rotation every frame of a straight walk.
    const bool unchanged = SameRotation(current, faceRotation_);
    const float yaw = unchanged ? faceYaw_ : current.EulerAngles().y;
    const float turn = DeltaAngle(yaw, targetYaw);
    if (unchanged && std::fabs(turn) < kFacingSlack) return;
    const float maxTurn = angularSpeed > 0 ? angularSpeed * dt : 360.0f;
    faceYaw_ = yaw + (std::fabs(turn) <= maxTurn ? turn : std::copysign(maxTurn, turn));
    t.SetRotation(Quaternion::Euler(0, faceYaw_, 0));
    faceRotation_ = t.rotation();
}

void NavMeshAgent::OnDisable() {
    hasPath_ = false;
    velocity_ = Vector3::zero();
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!isActiveAndEnabled()) return false;
    transform().SetPosition(position);
    hasPath_ = false;
    velocity_ = Vector3::zero();
    return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled()) return false;
    destination_ = {target.x, transform().position().y, target.z};
    hasPath_ = true;
    WakeUpdates();
    for (const Ref<Component>& w : walkWatchers_)
        if (Component* c = w.get()) c->WakeUpdates();
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = Vector3::zero();
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    return GroundDelta(transform().position(), destination_).Magnitude();
}
