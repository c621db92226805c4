#include "platform/physics/Physics.h"

#include <algorithm>
#include <bit>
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
// The grid column (or row) of a coordinate, clamped into the grid; infinities go to the edges.
int CellOf(float v, float origin, float inv, int count) {
    if (!(v == v)) return 0;
    const float c = std::clamp((v - origin) * inv, 0.0f, static_cast<float>(count - 1));
    return static_cast<int>(c);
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

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (Engine* engine = Engine::Current()) engine->physics().IgnoreLayerCollision(a, b, ignore);
}

void Physics::SkipUnheardContacts(bool skip) {
    if (Engine* engine = Engine::Current()) engine->physics().SkipUnheardContacts(skip);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    Engine* engine = Engine::Current();
    return engine && engine->physics().GetIgnoreLayerCollision(a, b);
}

PhysicsWorld::PhysicsWorld() {
    for (uint32_t& m : layerMasks_) m = ~0u;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return;
    const uint32_t bitA = 1u << static_cast<unsigned>(a), bitB = 1u << static_cast<unsigned>(b);
    if (ignore) {
        layerMasks_[a] &= ~bitB;
        layerMasks_[b] &= ~bitA;
    } else {
        layerMasks_[a] |= bitB;
        layerMasks_[b] |= bitA;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return false;
    return (layerMasks_[a] & (1u << static_cast<unsigned>(b))) == 0;
}

// ---- Pair key set ----

void PhysicsWorld::KeySet::Clear(size_t expected) {
    size_t want = 16;
    while (want < expected * 2) want *= 2;
    // Grown for a crowd once, the table shrinks back when far too large, so clearing it stays cheap.
    if (slots_.size() < want || slots_.size() > want * 8) slots_.assign(want, 0);
    else std::fill(slots_.begin(), slots_.end(), 0);
    count_ = 0;
}

namespace {
size_t SlotOf(uint64_t key, size_t mask) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<size_t>(key) & mask;
}
}  // namespace

void PhysicsWorld::KeySet::Insert(uint64_t key) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = SlotOf(key, mask);; i = (i + 1) & mask) {
        if (slots_[i] == key) return;
        if (slots_[i] == 0) {
            slots_[i] = key;
            ++count_;
            return;
        }
    }
}

bool PhysicsWorld::KeySet::Contains(uint64_t key) const {
    if (slots_.empty()) return false;
    const size_t mask = slots_.size() - 1;
    for (size_t i = SlotOf(key, mask);; i = (i + 1) & mask) {
        if (slots_[i] == key) return true;
        if (slots_[i] == 0) return false;
    }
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
    colliders_.push_back({c, c->attachedRigidbody_, c->WorldBounds(), nextId_++, c->isTrigger, false, true, 0});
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
    anyBodyHeard_ = false;
    const size_t n = colliders_.size();
    for (size_t i = 0; i < n; ++i) {
        ColliderEntry& e = colliders_[i];
        const Collider& c = *e.collider;
        e.body = c.attachedRigidbody_;
        e.trigger = c.isTrigger;
        e.dynamic = e.body && !e.body->isKinematic;
        e.bounds = c.WorldBounds();
        const int layer = c.gameObject()->layer;
        e.layer = layer >= 0 && layer < LayerMask::kLayerCount ? layer : 0;
        // A component of its object (or of its body's) hears trigger entries, disabled ones too.
        e.heard = !skipUnheard_ || c.gameObject()->HasTriggerHearer() ||
                  (e.body && e.body->gameObject() != c.gameObject() && e.body->gameObject()->HasTriggerHearer());
        if (!e.trigger && !e.body) staticSolids_.push_back(static_cast<uint32_t>(i));
        anyBodyHeard_ = anyBodyHeard_ || (e.body && e.heard);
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
        for (const Ref<Component>& w : b.moveWatchers_)
            if (Component* c = w.get()) c->WakeUpdates();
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

void PhysicsWorld::BuildGrid() {
    const size_t n = colliders_.size();
    large_.clear();
    movers_.clear();
    statics_.clear();
    gridWidth_ = gridDepth_ = 0;
    // Every contact has a collider with a body on one side: those go on the grid, the others are
    // checked against it.
    for (size_t i = 0; i < n; ++i) (colliders_[i].body ? movers_ : statics_).push_back(static_cast<uint32_t>(i));
    const size_t m = movers_.size();
    isLarge_.assign(n, 0);
    if (m == 0) return;

    // The cell is twice the median footprint of the bodies' colliders, so a crowd's boxes overlap a
    // few cells each.
    scratch_.resize(m);
    for (size_t k = 0; k < m; ++k) {
        const Bounds& b = colliders_[movers_[k]].bounds;
        scratch_[k] = std::max(b.max.x - b.min.x, b.max.z - b.min.z);
    }
    std::nth_element(scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(m / 2), scratch_.end());
    float cell = std::max(scratch_[m / 2] * 2.0f, 1e-3f);

    float minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
    size_t small = 0;
    for (const uint32_t i : movers_) {
        const Bounds& b = colliders_[i].bounds;
        // Non-finite boxes and those spanning more than four cells a side are checked against all.
        const bool finite = std::isfinite(b.min.x) && std::isfinite(b.max.x) && std::isfinite(b.min.z) &&
                            std::isfinite(b.max.z);
        if (!finite || b.max.x - b.min.x > 4 * cell || b.max.z - b.min.z > 4 * cell) {
            isLarge_[i] = 1;
            large_.push_back(i);
            continue;
        }
        ++small;
        minX = std::min(minX, b.min.x);
        minZ = std::min(minZ, b.min.z);
        maxX = std::max(maxX, b.max.x);
        maxZ = std::max(maxZ, b.max.z);
    }
    if (small == 0) return;

    // Spread-out crowds get coarser cells, so the grid stays within a few cells per body.
    const double limit = 2.0 * static_cast<double>(small) + 64.0;
    for (;;) {
        const double w = std::floor((maxX - minX) / cell) + 1, d = std::floor((maxZ - minZ) / cell) + 1;
        if (w * d <= limit) {
            gridWidth_ = static_cast<int>(w);
            gridDepth_ = static_cast<int>(d);
            break;
        }
        cell *= 2;
    }
    cellSize_ = cell;
    gridOriginX_ = minX;
    gridOriginZ_ = minZ;
    gridMaxX_ = maxX;
    gridMaxZ_ = maxZ;

    // Counting sort of the small bodies' colliders into the cells they overlap.
    const size_t cells = static_cast<size_t>(gridWidth_) * static_cast<size_t>(gridDepth_);
    cellStart_.assign(cells + 1, 0);
    const float inv = 1.0f / cellSize_;
    const auto range = [&](const Bounds& b, int& x0, int& x1, int& z0, int& z1) {
        x0 = CellOf(b.min.x, gridOriginX_, inv, gridWidth_);
        x1 = CellOf(b.max.x, gridOriginX_, inv, gridWidth_);
        z0 = CellOf(b.min.z, gridOriginZ_, inv, gridDepth_);
        z1 = CellOf(b.max.z, gridOriginZ_, inv, gridDepth_);
    };
    for (const uint32_t i : movers_) {
        if (isLarge_[i]) continue;
        int x0, x1, z0, z1;
        range(colliders_[i].bounds, x0, x1, z0, z1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) ++cellStart_[static_cast<size_t>(z) * gridWidth_ + x + 1];
    }
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    cellItems_.resize(cellStart_[cells]);
    cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (const uint32_t i : movers_) {
        if (isLarge_[i]) continue;
        int x0, x1, z0, z1;
        range(colliders_[i].bounds, x0, x1, z0, z1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                cellItems_[cellFill_[static_cast<size_t>(z) * gridWidth_ + x]++] = static_cast<uint32_t>(i);
    }
}

void PhysicsWorld::TestPair(uint32_t ia, uint32_t ib) {
    const ColliderEntry& a = colliders_[ia];
    const ColliderEntry& b = colliders_[ib];
    // The boxes first: most pairs looked at do not overlap, and this reads nothing but the entries.
    if (a.bounds.min.x > b.bounds.max.x || b.bounds.min.x > a.bounds.max.x) return;
    if (a.bounds.min.z > b.bounds.max.z || b.bounds.min.z > a.bounds.max.z) return;
    if (a.bounds.min.y > b.bounds.max.y || b.bounds.min.y > a.bounds.max.y) return;
    if (!a.trigger && !b.trigger) return;
    if (!a.body && !b.body) return;
    if (!a.heard && !b.heard) return;
    if ((layerMasks_[a.layer] & (1u << static_cast<unsigned>(b.layer))) == 0) return;
    if (a.body == b.body || a.collider->gameObject() == b.collider->gameObject()) return;
    // With two triggers, the one further along X hears of the other second.
    const bool aFirst = a.trigger && (!b.trigger || a.bounds.min.x <= b.bounds.min.x);
    contacts_.push_back({PairKey(a.id, b.id), aFirst ? ia : ib, aFirst ? ib : ia});
}

void PhysicsWorld::FindContacts() {
    contacts_.clear();
    if (!FindContactsOfHeardStatics()) FindContactsOnGrid();

    // New contacts are those missing from the last step's keys; they are delivered in key order.
    currentKeys_.Clear(contacts_.size());
    newContacts_.clear();
    for (const Contact& c : contacts_) {
        currentKeys_.Insert(c.key);
        if (!previousKeys_.Contains(c.key)) newContacts_.push_back(c);
    }
    std::sort(newContacts_.begin(), newContacts_.end(),
              [](const Contact& x, const Contact& y) { return x.key < y.key; });
    enters_.clear();
    for (const Contact& c : newContacts_)
        enters_.push_back({colliders_[c.first].collider, colliders_[c.second].collider});
    std::swap(previousKeys_, currentKeys_);
    contactCount_ = previousKeys_.size();
}

namespace {
bool Finite(const Bounds& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.max.x) && std::isfinite(b.min.y) && std::isfinite(b.max.y) &&
           std::isfinite(b.min.z) && std::isfinite(b.max.z);
}
}  // namespace

// When no body's collider is heard (a crowd walking among the traps), a contact needs a heard collider
// without a body on one side: those few are tested against every body's collider, with no grid. The
// pairs, and the side each pair is tested from, are those the grid would give; where that cannot be
// told cheaply (a box that is not finite, or one the grid would hold as large), it answers false.
bool PhysicsWorld::FindContactsOfHeardStatics() {
    if (anyBodyHeard_ || !skipUnheard_) return false;
    heardStatics_.clear();
    for (uint32_t i = 0; i < colliders_.size(); ++i) {
        const ColliderEntry& e = colliders_[i];
        if (e.body || !e.heard) continue;
        if (!Finite(e.bounds)) return false;
        heardStatics_.push_back(i);
    }
    if (heardStatics_.empty()) return true;  // every pair would have two unheard sides
    // The grid holds a box as large when it spans more than eight times the median footprint; none does
    // while the widest is within eight times the narrowest.
    float narrowest = INFINITY, widest = 0;
    for (const ColliderEntry& e : colliders_) {
        if (!e.body) continue;
        if (!Finite(e.bounds)) return false;
        const float footprint = std::max(e.bounds.max.x - e.bounds.min.x, e.bounds.max.z - e.bounds.min.z);
        narrowest = std::min(narrowest, footprint);
        widest = std::max(widest, footprint);
    }
    if (!(widest <= 8 * narrowest)) return false;
    for (const uint32_t s : heardStatics_)
        for (uint32_t j = 0; j < colliders_.size(); ++j)
            if (colliders_[j].body) TestPair(s, j);
    return true;
}

void PhysicsWorld::FindContactsOnGrid() {
    BuildGrid();

    // Pairs of bodies' colliders on the grid, each reported once: in the cell holding the lower corner
    // of the pair's overlap.
    const float inv = 1.0f / cellSize_;
    const auto cellX = [&](float v) { return CellOf(v, gridOriginX_, inv, gridWidth_); };
    const auto cellZ = [&](float v) { return CellOf(v, gridOriginZ_, inv, gridDepth_); };
    // A crowd whose layers the matrix keeps apart (the run's characters) has no pairs to look at.
    uint32_t moverLayers = 0;
    for (const uint32_t i : movers_) moverLayers |= 1u << static_cast<unsigned>(colliders_[i].layer);
    bool moversMeet = false;
    for (int layer = 0; layer < LayerMask::kLayerCount && !moversMeet; ++layer)
        moversMeet = (moverLayers >> layer & 1u) && (layerMasks_[layer] & moverLayers);
    const auto testInCell = [&](uint32_t ia, uint32_t ib, int x, int z) {
        // The lower index first, as the cell lists them.
        if (ia > ib) std::swap(ia, ib);
        const Bounds& a = colliders_[ia].bounds;
        const Bounds& b = colliders_[ib].bounds;
        if (cellX(std::max(a.min.x, b.min.x)) != x || cellZ(std::max(a.min.z, b.min.z)) != z) return;
        TestPair(ia, ib);
    };
    for (int z = 0; moversMeet && z < gridDepth_; ++z)
        for (int x = 0; x < gridWidth_; ++x) {
            const size_t c = static_cast<size_t>(z) * gridWidth_ + x;
            const uint32_t begin = cellStart_[c], end = cellStart_[c + 1];
            if (end - begin < 2) continue;
            uint32_t layers = 0;
            bool heard = false;
            for (uint32_t p = begin; p < end; ++p) {
                const ColliderEntry& e = colliders_[cellItems_[p]];
                layers |= 1u << static_cast<unsigned>(e.layer);
                heard = heard || e.heard;
            }
            if (!heard) continue;  // no pair of the cell would call anybody
            if ((layers & (layers - 1)) == 0) {
                // One layer in the cell: every pair, unless the layer keeps away from itself (a crowd).
                if ((layerMasks_[std::countr_zero(layers) & 31] & layers) == 0) continue;
                for (uint32_t p = begin; p < end; ++p)
                    for (uint32_t q = p + 1; q < end; ++q) testInCell(cellItems_[p], cellItems_[q], x, z);
                continue;
            }
            // Several layers: the cell's colliders grouped by layer, and only the groups that can meet
            // are paired, so a crowd passing one other body costs the crowd's size, not its square.
            cellGroups_.clear();
            for (uint32_t p = begin; p < end; ++p) cellGroups_.push_back(cellItems_[p]);
            std::stable_sort(cellGroups_.begin(), cellGroups_.end(), [this](uint32_t a, uint32_t b) {
                return colliders_[a].layer < colliders_[b].layer;
            });
            const size_t count = cellGroups_.size();
            for (size_t g = 0; g < count;) {
                const int layerA = colliders_[cellGroups_[g]].layer;
                size_t gEnd = g;
                while (gEnd < count && colliders_[cellGroups_[gEnd]].layer == layerA) ++gEnd;
                for (size_t h = g; h < count;) {
                    const int layerB = colliders_[cellGroups_[h]].layer;
                    size_t hEnd = h;
                    while (hEnd < count && colliders_[cellGroups_[hEnd]].layer == layerB) ++hEnd;
                    if (layerMasks_[layerA] >> layerB & 1u) {
                        for (size_t p = g; p < gEnd; ++p)
                            for (size_t q = (h == g ? p + 1 : h); q < hEnd; ++q)
                                testInCell(cellGroups_[p], cellGroups_[q], x, z);
                    }
                    h = hEnd;
                }
                g = gEnd;
            }
        }
    // A large body's collider against every other collider (two large ones once).
    const uint32_t n = static_cast<uint32_t>(colliders_.size());
    for (const uint32_t l : large_)
        for (uint32_t i = 0; i < n; ++i)
            if (i != l && (!isLarge_[i] || i > l)) TestPair(l, i);
    if (gridWidth_ == 0) return;

    // A collider without a body against the bodies on the grid: through the cells it covers, or the
    // bodies one by one when it covers more cells than there are of them.
    const size_t onGrid = movers_.size() - large_.size();
    for (const uint32_t s : statics_) {
        const Bounds& sb = colliders_[s].bounds;
        if (sb.min.x > gridMaxX_ || sb.max.x < gridOriginX_ || sb.min.z > gridMaxZ_ || sb.max.z < gridOriginZ_)
            continue;
        const int x0 = cellX(sb.min.x), x1 = cellX(sb.max.x), z0 = cellZ(sb.min.z), z1 = cellZ(sb.max.z);
        const size_t covered = static_cast<size_t>(x1 - x0 + 1) * static_cast<size_t>(z1 - z0 + 1);
        // The entries of the cells it covers (a row of cells is one run of the list): when they are as
        // many as the bodies on the grid (a trap under the whole crowd), the bodies one by one cost less.
        size_t entries = 0;
        for (int z = z0; covered <= onGrid && z <= z1; ++z) {
            const size_t row = static_cast<size_t>(z) * gridWidth_;
            entries += cellStart_[row + x1 + 1] - cellStart_[row + x0];
        }
        if (covered > onGrid || entries >= onGrid) {
            for (const uint32_t i : movers_)
                if (!isLarge_[i]) TestPair(s, i);
            continue;
        }
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const size_t c = static_cast<size_t>(z) * gridWidth_ + x;
                for (uint32_t p = cellStart_[c]; p < cellStart_[c + 1]; ++p) {
                    const uint32_t i = cellItems_[p];
                    const Bounds& b = colliders_[i].bounds;
                    if (cellX(std::max(sb.min.x, b.min.x)) != x || cellZ(std::max(sb.min.z, b.min.z)) != z)
                        continue;
                    TestPair(s, i);
                }
            }
    }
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
