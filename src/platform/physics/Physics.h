#pragma once
// Box colliders, layers, camera rays, gravity and trigger-enter events: the queries game code calls
// (Physics) and the world the engine steps once per frame after the tweens (PhysicsWorld).
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/physics/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    GameObject* gameObject() const;
    Transform* transform() const;
};

// Whether a query reports trigger volumes.
enum class QueryTriggerInteraction { Ignore, Collide };

struct Physics {
    static inline Vector3 gravity{0, -9.81f, 0};

    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    // The nearest collider on a layer of layerMask that the ray enters within maxDistance, on the
    // current engine's world. A ray starting inside a collider does not report it.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
};

// The registered colliders and bodies of one engine.
//
// Rules of a step: non-kinematic bodies move under gravity and their velocity; a body's solid
// collider moving down stops on the top face of a static solid box (a collider with no rigid body)
// that it overlaps horizontally, and the body's fall speed is cancelled; there is no other collision
// response. Then every pair of overlapping colliders where at least one is a trigger and at least
// one has a rigid body (kinematic counts) is a contact; a contact that was not there at the last
// step calls OnTriggerEnter once on every component of both objects (and of the body's object when
// the body sits on a parent). A collider switched off loses its contacts; on again, it enters anew.
class PhysicsWorld {
public:
    PhysicsWorld() = default;
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float dt);

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers) const;

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    // Trigger contacts found at the last step.
    size_t contactCount() const { return previousKeys_.size(); }

    // Called by Collider and Rigidbody when they are switched on and off.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    Bounds CachedBounds(const Collider& c) const;

private:
    struct ColliderEntry {
        Collider* collider;
        Rigidbody* body;  // copy of the collider's attached body at the last refresh
        Bounds bounds;
        uint32_t id;  // unique per registration, so a re-enabled collider is a new contact
        bool trigger;
        bool dynamic;  // moved by a non-kinematic body
    };
    struct BodyEntry {
        Rigidbody* body;
        Vector3 move;     // displacement of this step
        float allowedDy;  // the fall allowed by the floors below
    };
    struct SortKey {
        float minX;
        uint32_t index;
    };
    struct Contact {
        uint64_t key;
        uint32_t first;  // the trigger side when only one is a trigger
        uint32_t second;
    };
    struct Enter {
        Ref<Collider> first;
        Ref<Collider> second;
    };

    Rigidbody* FindBody(const Collider& c) const;
    void RefreshColliders();
    void MoveBodies(float dt);
    void FindContacts();
    void DispatchEnters();
    void Deliver(Collider& self, Collider& other);

    std::vector<ColliderEntry> colliders_;
    std::vector<BodyEntry> bodies_;
    std::vector<uint32_t> staticSolids_;
    std::vector<SortKey> order_;
    std::vector<Contact> contacts_;
    std::vector<uint64_t> previousKeys_;
    std::vector<Enter> enters_;
    std::vector<GameObject*> walk_;
    uint32_t nextId_ = 1;
    bool orderDirty_ = true;
};
