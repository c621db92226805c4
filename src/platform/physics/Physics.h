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

    // The layer collision matrix of the current engine's world: whether colliders on layers a and
    // b can touch (all pairs can until told otherwise). Layers outside 0..31 are ignored.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // On the current engine's world: pairs of colliders of which neither side has a component that
    // hears trigger entries (an OnTriggerEnter of its own, on the collider's object or its body's) are
    // no contacts, since entering would call nobody (off until told otherwise).
    static void SkipUnheardContacts(bool skip = true);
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
// Pairs on two layers the collision matrix keeps apart never touch. The entries of one step are
// delivered in the order the colliders were registered (the older pair first).
//
// Contacts are found on a grid over the ground plane holding the colliders of bodies, sized from them,
// so a crowd costs in proportion to its size; colliders without a body are checked against the grid,
// and bodies' boxes much larger than a cell against all.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float dt);

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers) const;

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    // Trigger contacts found at the last step.
    size_t contactCount() const { return contactCount_; }

    // The layer collision matrix (see Physics::IgnoreLayerCollision).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // See Physics::SkipUnheardContacts.
    void SkipUnheardContacts(bool skip) { skipUnheard_ = skip; }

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
        bool heard;    // a component of its object (or its body's) hears trigger entries
        int layer;     // the object's layer at the last refresh, clamped to 0..31
    };
    struct BodyEntry {
        Rigidbody* body;
        Vector3 move;     // displacement of this step
        float allowedDy;  // the fall allowed by the floors below
    };
    struct Contact {
        uint64_t key;
        uint32_t first;  // the trigger side when only one is a trigger
        uint32_t second;
    };
    // Open-addressed set of the pair keys of one step (a key is never 0).
    class KeySet {
    public:
        void Clear(size_t expected);
        void Insert(uint64_t key);
        bool Contains(uint64_t key) const;
        size_t size() const { return count_; }

    private:
        std::vector<uint64_t> slots_;
        size_t count_ = 0;
    };
    struct Enter {
        Ref<Collider> first;
        Ref<Collider> second;
    };

    Rigidbody* FindBody(const Collider& c) const;
    void RefreshColliders();
    void MoveBodies(float dt);
    void FindContacts();
    bool FindContactsOfHeardStatics();
    void FindContactsOnGrid();
    void BuildGrid();
    void TestPair(uint32_t ia, uint32_t ib);
    void DispatchEnters();
    void Deliver(Collider& self, Collider& other);

    std::vector<ColliderEntry> colliders_;
    std::vector<BodyEntry> bodies_;
    std::vector<uint32_t> staticSolids_;
    std::vector<Contact> contacts_;
    std::vector<Contact> newContacts_;
    KeySet previousKeys_;
    KeySet currentKeys_;
    size_t contactCount_ = 0;
    // The grid of the step: cells of cellSize_ over the ground plane (x, z) from gridOrigin*, each
    // listing the small colliders that overlap it; the large ones are in large_.
    float cellSize_ = 1;
    float gridOriginX_ = 0, gridOriginZ_ = 0;
    int gridWidth_ = 0, gridDepth_ = 0;
    std::vector<uint32_t> cellStart_;
    std::vector<uint32_t> cellFill_;
    std::vector<uint32_t> cellItems_;
    std::vector<uint32_t> large_;    // bodies' colliders too large for the grid
    std::vector<uint32_t> movers_;   // colliders with a body
    std::vector<uint32_t> statics_;  // colliders without one
    float gridMaxX_ = 0, gridMaxZ_ = 0;
    std::vector<float> scratch_;
    std::vector<uint32_t> cellGroups_;  // one cell's colliders grouped by layer
    std::vector<uint8_t> isLarge_;
    std::vector<uint32_t> heardStatics_;
    bool anyBodyHeard_ = false;  // a body's collider heard at the last refresh
    uint32_t layerMasks_[32];
    std::vector<Enter> enters_;
    std::vector<GameObject*> walk_;
    uint32_t nextId_ = 1;
    bool skipUnheard_ = false;
};
