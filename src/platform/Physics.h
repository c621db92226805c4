#pragma once
// Box colliders, layers, camera rays, gravity and trigger-enter events.
class PhysicsWorld {
public:
    void Step(float dt);
};
