#include "platform/physics/Physics.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

namespace {
// How far above a floor's top a falling box may already be sunk and still land on it (float error of
// a body resting there).
constexpr float kSkin = 1e-3f;

uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}
// The handler may have destroyed its own object before throwing.
std::string NameOf(const Ref<GameObject>& g) {
    return g ? g->name : std::string("a destroyed object");
}
}  // namespace

GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    Engine* engine = Engine::Current();
    if (!engine) {
        hit = {};
        return false;
    }
    return engine->physics().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever outlives the world must not reach back into it.
    for (const ColliderEntry& e : colliders_) {
        e.collider->world_ = nullptr;
        e.collider->attachedRigidbody_ = nullptr;
    }
    for (const BodyEntry& e : bodies_) e.body->world_ = nullptr;
}

// ---- Registration ----

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->world_ == this) return rb;
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (!c || c->world_) return;
    c->world_ = this;
    c->index_ = static_cast<uint32_t>(colliders_.size());
    c->attachedRigidbody_ = FindBody(*c);
    colliders_.push_back({c, c->attachedRigidbody_, c->WorldBounds(), nextId_++, c->isTrigger, false});
    orderDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (!c || c->world_ != this) return;
    const uint32_t idx = c->index_;
    if (idx + 1 != colliders_.size()) {
        colliders_[idx] = colliders_.back();
        colliders_[idx].collider->index_ = idx;
    }
    colliders_.pop_back();
    c->world_ = nullptr;
    c->attachedRigidbody_ = nullptr;
    orderDirty_ = true;
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    if (!b || b->world_) return;
    b->world_ = this;
    b->index_ = static_cast<uint32_t>(bodies_.size());
    bodies_.push_back({b, Vector3::zero(), 0});
    // Colliders on the body's object and below now move with it (unless a nearer body holds them).
    walk_.clear();
    walk_.push_back(b->gameObject());
    while (!walk_.empty()) {
        GameObject* g = walk_.back();
        walk_.pop_back();
        for (const auto& comp : g->components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ == this) {
                c->attachedRigidbody_ = FindBody(*c);
                colliders_[c->index_].body = c->attachedRigidbody_;
            }
        for (Transform* ch : g->transform.children()) walk_.push_back(ch->gameObject());
    }
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    if (!b || b->world_ != this) return;
    const uint32_t idx = b->index_;
    if (idx + 1 != bodies_.size()) {
        bodies_[idx] = bodies_.back();
        bodies_[idx].body->index_ = idx;
    }
    bodies_.pop_back();
    b->world_ = nullptr;
    // Every collider is checked, not only those below it, so none keeps a pointer to a body that
    // may be freed next.
    for (ColliderEntry& e : colliders_)
        if (e.collider->attachedRigidbody_ == b) {
            e.collider->attachedRigidbody_ = FindBody(*e.collider);
            e.body = e.collider->attachedRigidbody_;
        }
}

Bounds PhysicsWorld::CachedBounds(const Collider& c) const {
    return c.world_ == this ? colliders_[c.index_].bounds : c.WorldBounds();
}

// ---- Step ----

void PhysicsWorld::Step(float dt) {
    RefreshColliders();
    if (dt > 0) MoveBodies(dt);
    FindContacts();
    DispatchEnters();
}

void PhysicsWorld::RefreshColliders() {
    staticSolids_.clear();
    const size_t n = colliders_.size();
    for (size_t i = 0; i < n; ++i) {
        ColliderEntry& e = colliders_[i];
        const Collider& c = *e.collider;
        e.body = c.attachedRigidbody_;
        e.trigger = c.isTrigger;
        e.dynamic = e.body && !e.body->isKinematic;
        e.bounds = c.WorldBounds();
        if (!e.trigger && !e.body) staticSolids_.push_back(static_cast<uint32_t>(i));
    }
}

void PhysicsWorld::MoveBodies(float dt) {
    for (BodyEntry& be : bodies_) {
        Rigidbody& b = *be.body;
        be.move = Vector3::zero();
        if (b.isKinematic) {
            b.pendingForce_ = b.pendingVelocityChange_ = Vector3::zero();
            be.allowedDy = 0;
            continue;
        }
        const float invMass = b.mass > 0 ? 1.0f / b.mass : 0.0f;
        b.velocity += b.pendingVelocityChange_ + b.pendingForce_ * (invMass * dt);
        b.pendingForce_ = b.pendingVelocityChange_ = Vector3::zero();
        if (b.useGravity) b.velocity += Physics::gravity * dt;
        if (b.drag > 0) b.velocity = b.velocity * std::max(0.0f, 1.0f - b.drag * dt);
        be.move = b.velocity * dt;
        be.allowedDy = be.move.y;
    }

    // Floors: a solid collider of a falling body stops on the highest static top it would pass.
    const size_t n = colliders_.size();
    for (size_t i = 0; i < n; ++i) {
        const ColliderEntry& e = colliders_[i];
        if (!e.dynamic || e.trigger) continue;
        BodyEntry& be = bodies_[e.body->index_];
        if (be.move.y >= 0) continue;
        const float bottom = e.bounds.min.y;
        const float newBottom = bottom + be.move.y;
        const float minX = e.bounds.min.x + be.move.x, maxX = e.bounds.max.x + be.move.x;
        const float minZ = e.bounds.min.z + be.move.z, maxZ = e.bounds.max.z + be.move.z;
        float allowed = be.move.y;
        for (const uint32_t s : staticSolids_) {
            const Bounds& f = colliders_[s].bounds;
            if (f.max.y > bottom + kSkin || f.max.y <= newBottom) continue;
            if (minX >= f.max.x || f.min.x >= maxX || minZ >= f.max.z || f.min.z >= maxZ) continue;
            allowed = std::max(allowed, f.max.y - bottom);
        }
        be.allowedDy = std::max(be.allowedDy, allowed);
    }

    for (BodyEntry& be : bodies_) {
        if (be.allowedDy > be.move.y) {
            be.move.y = be.allowedDy;
            if (be.body->velocity.y < 0) be.body->velocity.y = 0;
        }
        if (be.move == Vector3::zero()) continue;
        Transform& t = be.body->transform();
        t.SetPosition(t.position() + be.move);
    }
    for (size_t i = 0; i < n; ++i) {
        ColliderEntry& e = colliders_[i];
        if (!e.dynamic) continue;
        const Vector3 move = bodies_[e.body->index_].move;
        e.bounds.min += move;
        e.bounds.max += move;
    }
}

void PhysicsWorld::FindContacts() {
    const size_t n = colliders_.size();
    if (orderDirty_) {
        order_.resize(n);
        for (size_t i = 0; i < n; ++i) order_[i].index = static_cast<uint32_t>(i);
        orderDirty_ = false;
    }
    for (SortKey& k : order_) k.minX = colliders_[k.index].bounds.min.x;
    // Insertion sort: the order changes little from one frame to the next.
    for (size_t i = 1; i < n; ++i) {
        const SortKey k = order_[i];
        size_t j = i;
        while (j > 0 && order_[j - 1].minX > k.minX) {
            order_[j] = order_[j - 1];
            --j;
        }
        order_[j] = k;
    }

    // Sweep along X: only boxes whose X ranges meet are compared.
    contacts_.clear();
    for (size_t i = 0; i < n; ++i) {
        const ColliderEntry& a = colliders_[order_[i].index];
        const float maxX = a.bounds.max.x;
        for (size_t j = i + 1; j < n && order_[j].minX <= maxX; ++j) {
            const ColliderEntry& b = colliders_[order_[j].index];
            if (!a.trigger && !b.trigger) continue;
            if (!a.body && !b.body) continue;
            if (a.body == b.body || a.collider->gameObject() == b.collider->gameObject()) continue;
            if (a.bounds.min.y > b.bounds.max.y || b.bounds.min.y > a.bounds.max.y) continue;
            if (a.bounds.min.z > b.bounds.max.z || b.bounds.min.z > a.bounds.max.z) continue;
            const bool aFirst = a.trigger;
            const uint32_t ia = order_[i].index, ib = order_[j].index;
            contacts_.push_back({PairKey(a.id, b.id), aFirst ? ia : ib, aFirst ? ib : ia});
        }
    }
    std::sort(contacts_.begin(), contacts_.end(),
              [](const Contact& x, const Contact& y) { return x.key < y.key; });

    // New contacts are those missing from the last step's sorted keys.
    enters_.clear();
    size_t p = 0;
    for (const Contact& c : contacts_) {
        while (p < previousKeys_.size() && previousKeys_[p] < c.key) ++p;
        if (p < previousKeys_.size() && previousKeys_[p] == c.key) continue;
        enters_.push_back({colliders_[c.first].collider, colliders_[c.second].collider});
    }
    previousKeys_.resize(contacts_.size());
    for (size_t i = 0; i < contacts_.size(); ++i) previousKeys_[i] = contacts_[i].key;
}

void PhysicsWorld::DispatchEnters() {
    // Handlers may switch colliders off or destroy objects: each side is looked up again before its call.
    for (size_t i = 0; i < enters_.size(); ++i) {
        Collider* a = enters_[i].first.get();
        Collider* b = enters_[i].second.get();
        if (!a || !b || a->world_ != this || b->world_ != this) continue;
        Deliver(*a, *b);
        a = enters_[i].first.get();
        b = enters_[i].second.get();
        if (!a || !b || a->world_ != this || b->world_ != this) continue;
        Deliver(*b, *a);
    }
    enters_.clear();
}

// Every component of self's object (and of its body's object when that is a parent) hears of
// `other`, disabled behaviours included, so a handler can switch its object back on.
void PhysicsWorld::Deliver(Collider& self, Collider& other) {
    Ref<GameObject> targets[2] = {self.gameObject(), nullptr};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && rb->gameObject() != self.gameObject())
        targets[1] = rb->gameObject();
    const Ref<Collider> otherRef(&other);
    for (const Ref<GameObject>& targetRef : targets) {
        for (size_t k = 0;; ++k) {
            GameObject* target = targetRef.get();
            if (!target || !otherRef || k >= target->components().size()) break;
            Component* comp = target->components()[k].get();
            try {
                comp->OnTriggerEnter(other);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in OnTriggerEnter of ") + NameOf(targetRef) + ": " +
                           e.what());
            } catch (...) {
                Log::Error(std::string("Exception in OnTriggerEnter of ") + NameOf(targetRef));
            }
        }
    }
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) const {
    hit = {};
    float best = maxDistance;
    bool found = false;
    for (const ColliderEntry& e : colliders_) {
        const Collider& c = *e.collider;
        if ((LayerMask::LayerBit(c.gameObject()->layer) & layerMask) == 0) continue;
        if (c.isTrigger && triggers == QueryTriggerInteraction::Ignore) continue;
        float distance = 0;
        Vector3 normal;
        if (!c.WorldBounds().IntersectRay(ray, distance, normal) || distance > best) continue;
        if (found && distance >= hit.distance) continue;
        found = true;
        best = distance;
        hit.collider = e.collider;
        hit.distance = distance;
        hit.normal = normal;
        hit.point = ray.GetPoint(distance);
    }
    return found;
}
