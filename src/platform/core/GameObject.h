#pragma once
// Scene objects: a GameObject has a name, tag, layer, active flag, a Transform and components.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class GameObject;
class Component;
class Collider;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}

    GameObject* gameObject() const { return gameObject_; }

    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale = Vector3::one();

    Transform* parent() const { return parent_; }
    // Keeps the world position when worldPositionStays (as the engine does by default).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    Transform* Find(std::string_view childName) const;  // direct children only
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Matrix4x4 localToWorldMatrix() const;
    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 lossyScale() const;
    Vector3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { localRotation = Quaternion::Euler(e); }
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    // A point of this object's own space in the world, and back.
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    void Translate(const Vector3& world) { SetPosition(position() + world); }
    void LookAt(const Vector3& worldTarget);

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{this};

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent up to the root; kept up to date by SetActive and SetParent, so
    // reading it (every component of every frame) walks nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Marked by Destroy; the object is really gone at the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy_; }
    // Kept across scene loads (only root objects can be).
    bool dontDestroyOnLoad = false;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        // A class that keeps the base's empty Update or LateUpdate stays out of that per-frame pass;
        // a hook declared out of reach from here (private) counts as overridden.
        constexpr bool updates = !requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
        constexpr bool lateUpdates =
            !requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
        // Likewise, a class that keeps the base's empty OnTriggerEnter hears nothing of the physics.
        constexpr bool hearsTriggers =
            !requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>; };
        raw->hearsTriggers_ = hearsTriggers;
        Attach(std::move(c), updates, lateUpdates);
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : transform.children())
            if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* ch : transform.children()) ch->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether one of its components (disabled ones too) has an OnTriggerEnter of its own.
    bool HasTriggerHearer() const { return triggerHearers_ > 0; }

private:
    friend class Engine;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c, bool updates, bool lateUpdates);
    void ActivationChanged(bool wasActive);
    // Works activeInHierarchy out again for this object and, where it changed, below it.
    void RefreshActiveInHierarchy();
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t triggerHearers_ = 0;  // components in the list above that hear trigger entries
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool dead_ = false;  // hooks have run; freed at the end of the engine's destruction pass
};

// A behaviour attached to a GameObject. Hooks run on the main thread in this order:
// Awake and OnEnable when created on an active object (or when first activated; inside a template
// copy or a scene builder, when the build ends), Start before its first Update, Update and LateUpdate every frame, OnTriggerEnter on contacts, OnApplicationPause,
// OnDisable and OnDestroy.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const { return gameObject_->transform; }
    const std::string& name() const { return gameObject_->name; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Whether its class has an OnTriggerEnter of its own (made by AddComponent: true when unknown).
    bool hearsTriggers() const { return hearsTriggers_; }
    bool isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }
    // Out of the frame's Update pass while its Update would change nothing, and back into its place
    // (see Engine::SleepUpdates).
    void SleepUpdates();
    void WakeUpdates();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Named delayed and repeating calls of this component (scaled time); a call whose owner is
    // destroyed never runs.
    void Invoke(std::string_view method, float delay, std::function<void()> fn);
    void InvokeRepeating(std::string_view method, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    template <class T>
    T* GetComponent() const { return gameObject_->GetComponent<T>(); }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroyed_ = false;
    bool updates_ = true;      // its class has an Update of its own
    bool lateUpdates_ = true;  // its class has a LateUpdate of its own
    bool hearsTriggers_ = true;  // its class has an OnTriggerEnter of its own
    bool parked_ = false;      // waiting off the start queue until its object is active and it is enabled
    bool sleeping_ = false;    // out of the Update pass until woken (see Engine::SleepUpdates)
    uint32_t parkedIndex_ = 0;
    uint64_t startOrder_ = 0;  // place in the start queue: the order components were added
};
