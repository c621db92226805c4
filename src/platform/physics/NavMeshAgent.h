#pragma once
// A navigation agent: walks its object in a straight line over the ground to a destination, at its
// speed, keeping its height, and turns it to face where it walks.
#include "platform/core/GameObject.h"

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;           // units per second
    float angularSpeed = 120.0f;  // degrees per second of turn towards the walk direction
    float stoppingDistance = 0.0f;
    bool updateRotation = true;
    // Stops walking while set; the path is kept and resumes when cleared.
    bool isStopped = false;

    void Update() override;
    void OnDisable() override;

    // Moves the agent at once and drops its path; false (and nothing moves) when it is switched off.
    bool Warp(const Vector3& position);
    // Starts a walk to the point (its height is ignored); false when the agent is switched off.
    bool SetDestination(const Vector3& target);
    // Drops the path; the agent stands.
    void ResetPath();

    const Vector3& destination() const { return destination_; }
    // Ground distance left to the destination; 0 once arrived or without a path.
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    // World velocity of the last frame's walk (zero while standing).
    const Vector3& velocity() const { return velocity_; }
    // The component's Update comes back (see Component::WakeUpdates) whenever the agent is given a
    // destination: what follows its walk may sleep while it stands without a path.
    void WakeOnWalk(Component* c) { walkWatchers_.emplace_back(c); }

private:
    void FaceTowards(float targetYaw, float dt);

    Vector3 destination_ = Vector3::zero();
    Vector3 velocity_ = Vector3::zero();
    bool hasPath_ = false;
    Quaternion faceRotation_{0, 0, 0, 0};  // the rotation it set last (none yet)
    float faceYaw_ = 0;
    std::vector<Ref<Component>> walkWatchers_;
};
