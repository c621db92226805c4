/*
 * Keeps the object hierarchy, its on/off state and the components attached to it, and hands
 * component events to the running engine. World position, rotation and scale are worked out at
 * each call by walking the parent chain, so only local values are stored and changed. The active
 * state is cached instead: a change first refreshes the flag through the whole subtree, then a
 * second walk runs the hooks. Component calls go through the current engine, and without one they
 * do nothing or answer false.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

// ---- Transform ----

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A null parent moves the object to the root. Asking for the parent it already has leaves its
    // place among the siblings unchanged.
    if (parent == parent_ || parent == this) return;
    // A parent below this object would make a loop in the hierarchy.
    for (const Transform* t = parent; t; t = t->parent_) {
        if (t == this) {
            Log::Error("SetParent refused: " + parent->gameObject_->name + " is a child of " +
                       gameObject_->name);
            return;
        }
    }
    // Read before the relink, because these walk parent_ and would give other values under the new
    // parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    const bool wasActive = gameObject_->activeInHierarchy();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    gameObject_->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Local scale is the world scale divided per axis: 6 under a parent of 2 becomes 3. A
        // parent axis of 0 can't be divided by, so the world value is kept there.
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    // Runs last, so OnEnable and OnDisable hooks find the object under its new parent and already
    // in place.
    gameObject_->ActivationChanged(wasActive);
}

// Looks at direct children only, inactive ones included. With duplicate names the first sibling
// wins.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject()->name == childName) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.insert(sib.begin(), this);
}

namespace {
// One level of the hierarchy applied to a point of its own space: scale, turn, then move.
Vector3 ApplyLocal(const Transform& t, const Vector3& p) {
    return t.localPosition + t.localRotation * Vector3::Scale(t.localScale, p);
}

// a * b for matrices whose bottom row is 0 0 0 1 (every TRS and product of them); same sums as the full
// product, without the terms that are always zero.
Matrix4x4 AffineProduct(const Matrix4x4& a, const Matrix4x4& b) {
    // Only rows 0 to 2 are written below, so the bottom row is whatever a default Matrix4x4 holds.
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 3; ++row) {
            // Storage is by column: the element at (row, c) is m[c * 4 + row].
            float s = a.m[row] * b.m[c * 4] + a.m[4 + row] * b.m[c * 4 + 1] + a.m[8 + row] * b.m[c * 4 + 2];
            // b's bottom row is 1 only in the last column, so a's translation enters only there.
            if (c == 3) s += a.m[12 + row];
            r.m[c * 4 + row] = s;
        }
    return r;
}
}  // namespace

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::TRS(localPosition, localRotation, localScale);
    for (const Transform* t = parent_; t; t = t->parent_)
        m = AffineProduct(Matrix4x4::TRS(t->localPosition, t->localRotation, t->localScale), m);
    return m;
}

// Walks up the chain with vector and quaternion steps: the same point a product of world matrices
// gives, without building one matrix per level.
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->parent_) p = ApplyLocal(*t, p);
    return p;
}

Vector3 Transform::position() const {
    // The object's own turn and scale don't move its origin, so the walk starts at the parent.
    Vector3 p = localPosition;
    for (const Transform* t = parent_; t; t = t->parent_) p = ApplyLocal(*t, p);
    return p;
}

// Undoes each level from the root down, so it is the exact inverse of TransformPoint even where a
// stretched parent under a turned one shears the space. A flattened axis (scale 0) gives 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    // With position 1, scale 2 and no turn, a parent-space 5 becomes (5 - 1) / 2 = 2.
    const Vector3 d = localRotation.Inverse() * (p - localPosition);
    return {localScale.x != 0 ? d.x / localScale.x : 0, localScale.y != 0 ? d.y / localScale.y : 0,
            localScale.z != 0 ? d.z / localScale.z : 0};
}

void Transform::SetPosition(const Vector3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(const Quaternion& world) {
    // rotation() puts the parent's turn on the left, so its inverse goes on the left here to
    // cancel it.
    localRotation = parent_ ? parent_->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

void Transform::LookAt(const Vector3& target) {
    const Vector3 f = (target - position()).Normalized();
    // A target at the object's own position gives no direction, and the rotation stays as it was.
    if (f.SqrMagnitude() == 0) return;
    const float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    // Looking up is a negative pitch: f.y = 1 gives -90. The clamp keeps a rounding excess above 1
    // from making asin return NaN.
    const float pitch = -std::asin(Mathf::Clamp(f.y, -1, 1)) * Mathf::Rad2Deg;
    SetRotation(Quaternion::Euler(pitch, yaw, 0));
}

// ---- GameObject ----

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() = default;

// Reads the parent's cached flag, so the parent must be refreshed first; the recursion therefore
// goes top down. No hooks run here.
void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // nothing below changes either
    activeInHierarchy_ = now;
    for (Transform* ch : transform.children()) ch->gameObject()->RefreshActiveInHierarchy();
}

// Under an inactive parent only the object's own switch changes; it takes effect when the parent
// is activated.
void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    ActivationChanged(wasActive);
}

void GameObject::ActivationChanged(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    if (nowActive == wasActive) return;
    Engine* engine = Engine::Current();
    // Components first, then children: each sees the new state of the whole hierarchy.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_ || !engine) continue;
        if (nowActive) {
            engine->Wake(c);
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            engine->CallHook(c, &Component::OnDisable, "OnDisable");
        }
    }
    // A copy, because hooks may reparent children while the loop runs.
    const std::vector<Transform*> kids = transform.children();
    for (Transform* ch : kids) {
        GameObject* g = ch->gameObject();
        // A child switched off itself was inactive before and still is, so its whole subtree is
        // skipped. The others shared this object's old state, which is why wasActive is passed on.
        if (g->activeSelf_) g->ActivationChanged(wasActive);
    }
}

// Takes ownership of the component. The owner and flags are set before the engine hears of it, and
// the found lists are marked stale before Wake, so a search made in Awake can include it.
void GameObject::Attach(std::unique_ptr<Component> c, bool updates, bool lateUpdates) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->updates_ = updates;
    raw->lateUpdates_ = lateUpdates;
    if (raw->hearsTriggers_) ++triggerHearers_;
    components_.push_back(std::move(c));
    Engine::SceneMakeupChanged();
    Engine* engine = Engine::Current();
    if (!engine) return;
    engine->RegisterComponent(raw);
    engine->Wake(raw);
}

// ---- Component ----

void Component::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    Engine* engine = Engine::Current();
    // On an inactive object only the switch is stored, with no hook.
    if (!engine || destroyed_ || !gameObject_->activeInHierarchy()) return;
    if (e) {
        engine->Wake(this);
    } else if (enabledCalled_) {
        // Cleared before the hook, so an OnDisable that deactivates the object doesn't get called
        // a second time.
        enabledCalled_ = false;
        engine->CallHook(this, &Component::OnDisable, "OnDisable");
    }
}

void Component::Invoke(std::string_view method, float delay, std::function<void()> fn) {
    if (Engine* e = Engine::Current()) e->Invoke(this, method, delay, 0, std::move(fn));
}
void Component::InvokeRepeating(std::string_view method, float delay, float rate, std::function<void()> fn) {
    // The engine takes a rate of 0 as a call that runs once, so a zero or negative rate becomes a
    // tiny positive one to keep it repeating.
    if (Engine* e = Engine::Current()) e->Invoke(this, method, delay, rate > 0 ? rate : 0.0001f, std::move(fn));
}
void Component::CancelInvoke(std::string_view method) {
    if (Engine* e = Engine::Current()) e->CancelInvoke(this, method);
}
void Component::CancelInvoke() {
    if (Engine* e = Engine::Current()) e->CancelInvoke(this);
}
bool Component::IsInvoking(std::string_view method) const {
    const Engine* e = Engine::Current();
    return e && e->IsInvoking(this, method);
}
bool Component::IsInvoking() const {
    const Engine* e = Engine::Current();
    return e && e->IsInvoking(this);
}

void Component::SleepUpdates() {
    if (Engine* engine = Engine::Current()) engine->SleepUpdates(this);
}

void Component::WakeUpdates() {
    // Waking a component that isn't asleep stops at this check, without reaching the engine.
    if (sleeping_)
        if (Engine* engine = Engine::Current()) engine->WakeUpdates(this);
}
