#pragma once
// The engine: owns the scene objects, steps the frame, runs delayed calls, destruction and scene loads.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

class TweenEngine;
class PhysicsWorld;
class EventSystem;

// A template of an object: a function that builds it (and its children) in the current scene.
using Prefab = std::function<GameObject*()>;
using SceneBuilder = std::function<void()>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine (the last one made); null when there is none.
    static Engine* Current() { return current_; }
    // Tells one run of the game from the next: each engine made gets a new number.
    unsigned long RunNumber() const { return runNumber_; }

    // One frame: posted main-thread work, input and UI events, Start of new components, Update,
    // LateUpdate, delayed calls, tweens, physics and triggers, destruction queue, scene load.
    void Step(float dt);
    // Runs fixed steps of dt until `seconds` of unscaled time have passed.
    void RunFor(float seconds, float dt = 1.0f / 60.0f);

    // Objects made inside a build (a template copy or a scene builder) wake (Awake, OnEnable) only
    // when the outermost build ends, so their hooks see the parent, position and fields the builder
    // set. Instantiate and scene loads open a build themselves; builds nest.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // Objects.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject* obj, float delay = 0);
    void Destroy(Component* c);
    void DestroyImmediate(GameObject* obj);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* Find(std::string_view name) const;  // active objects only, like the engine's Find
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // The components of class T on the scene's objects, in the order of the objects, then of their
    // components; objects being destroyed are left out, and inactive ones unless asked for. The walk
    // over every component is made again only when the scene's make-up changed since the last one
    // (a component added or removed, an object gone), so the per-frame readers of the scene (the bot,
    // the trace, the lazily found managers) pay for the few matches rather than for the whole scene.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        const FoundOfType& found = Found(FoundSlot<T>(), +[](Component* c) -> void* { return dynamic_cast<T*>(c); });
        std::vector<T*> out;
        for (const FoundOfType::Item& item : found.items) {
            if (item.object->IsPendingDestroy() || (!includeInactive && !item.object->activeInHierarchy())) continue;
            out.push_back(static_cast<T*>(item.match));
        }
        return out;
    }
    // Called when a component is added to or removed from an object, or an object is freed: the
    // lists FindObjectsOfType keeps are made again at their next use.
    static void SceneMakeupChanged() { ++makeupVersion_; }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
    // Takes effect at the end of the current frame.
    void LoadScene(const std::string& name);
    // Unloads and builds at once (start-up, tests).
    void LoadSceneNow(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }
    int sceneLoadCount() const { return sceneLoads_; }

    // Delayed and repeating calls, owned by a component (see Component::Invoke).
    void Invoke(Component* owner, std::string_view method, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(const Component* owner, std::string_view method);
    void CancelInvoke(const Component* owner);
    bool IsInvoking(const Component* owner, std::string_view method) const;
    bool IsInvoking(const Component* owner) const;

    // Work handed over from other threads (HTTP completions, SDK notifications); runs at the next step.
    void Post(std::function<void()> fn);

    // The app going to the background and back, and quitting.
    void SetApplicationPaused(bool paused);
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    // Called when the app pauses or quits (the preference store saves itself through this).
    void AddPauseListener(std::function<void(bool)> fn) { pauseListeners_.push_back(std::move(fn)); }
    // Called after every scene load (objects kept across loads count the levels with it).
    void AddSceneLoadListener(std::function<void()> fn) { sceneLoadListeners_.push_back(std::move(fn)); }

    TweenEngine& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }
    EventSystem& events() { return *events_; }

    // Internal: called by GameObject and Component.
    void RegisterComponent(Component* c);
    void CallHook(Component* c, void (Component::*hook)(), const char* hookName);
    // Awake (once) and OnEnable of a component whose object is active, or later when inside a build.
    void Wake(Component* c);
    // A component whose Update would change nothing until something wakes it (an effect with nothing
    // left to show) leaves the per-frame pass, and comes back to its own place in it: the frame's
    // calls are those it would make with the component in the pass all along.
    void SleepUpdates(Component* c);
    void WakeUpdates(Component* c);

private:
    // One class's matches at one make-up of the scene (see FindObjectsOfType).
    struct FoundOfType {
        struct Item {
            GameObject* object;
            void* match;  // the component, as a pointer to the class asked for
        };
        uint64_t version = ~0ull;
        std::vector<Item> items;
    };
    static size_t NextFoundSlot();
    template <class T>
    static size_t FoundSlot() {
        static const size_t slot = NextFoundSlot();
        return slot;
    }
    const FoundOfType& Found(size_t slot, void* (*match)(Component*)) const;
    static uint64_t makeupVersion_;
    mutable std::vector<FoundOfType> found_;

    // The delayed calls sit in a pool of entries (a free one is cancelled and has no owner), and a heap
    // orders them by due time, then by the order they were made in.
    struct InvokeEntry {
        Ref<Component> owner;
        std::string method;
        float due = 0;
        float rate = 0;  // 0: runs once
        std::function<void()> fn;
        bool cancelled = false;
        uint64_t made = 0;  // the order the call was made in (a repeating one keeps its own)
    };
    struct QueuedInvoke {
        float due;
        uint64_t made;
        uint32_t slot;
    };
    void QueueInvoke(uint32_t slot);
    void Cancel(InvokeEntry& e);
    void FreeInvoke(uint32_t slot);

    void StartNewComponents();
    void RunInvokes();
    void FlushDestroyed();
    void DestroyNow(GameObject* obj);
    void MarkPendingDestroy(GameObject* obj);
    void RemoveDead();
    void UnloadScene();
    void NotifyPauseListeners(bool paused);

    static inline Engine* current_ = nullptr;
    static inline unsigned long runsMade_ = 0;
    const unsigned long runNumber_ = ++runsMade_;
    Engine* previous_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Ref<Component>> behaviours_;
    // The components whose class has its own Update / LateUpdate, in the order they were added.
    struct UpdateEntry {
        Ref<Component> component;
        uint64_t order;       // its place in the start queue: the list is sorted by it
        bool asleep = false;  // skipped, until taken out of the list at the end of a frame
    };
    std::vector<UpdateEntry>::iterator FindUpdater(const Component* c);
    std::vector<UpdateEntry> updaters_;
    size_t asleepUpdaters_ = 0;  // entries marked asleep
    size_t updateCursor_ = SIZE_MAX, updateEnd_ = 0;  // the Update pass's position and end
    uint64_t passOrderLimit_ = 0;  // components added after the pass began have a later place
    std::vector<Ref<Component>> lateUpdaters_;
    // Components not started yet, in the order they were added. Those of inactive objects (or switched
    // off) wait in parked_ and go back to their place in the queue when they are switched on.
    struct StartEntry {
        Ref<Component> component;
        uint64_t order;
    };
    void Unpark(Component* c);
    void PruneParked();
    std::vector<StartEntry> toStart_;
    std::vector<StartEntry> parked_;
    uint64_t nextStartOrder_ = 0;
    size_t startCursor_ = SIZE_MAX;  // the queue position being started, SIZE_MAX outside the pass
    int buildDepth_ = 0;
    std::vector<Ref<Component>> toWake_;
    std::vector<InvokeEntry> invokes_;
    std::vector<uint32_t> freeInvokes_;
    std::vector<QueuedInvoke> invokeQueue_;  // a min-heap by (due, made)
    uint64_t invokesMade_ = 0;
    size_t staleInvokes_ = 0;  // cancelled entries still in the heap
    struct PendingDestroy {
        Ref<GameObject> obj;
        float due;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::map<std::string, SceneBuilder> builders_;
    std::string activeScene_;
    std::string sceneToLoad_;
    int sceneLoads_ = 0;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> postedRunning_;
    std::vector<std::function<void(bool)>> pauseListeners_;
    std::vector<std::function<void()>> sceneLoadListeners_;
    bool quitRequested_ = false;
    double time_ = 0;
    double unscaledTime_ = 0;
    std::unique_ptr<TweenEngine> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<EventSystem> events_;
};

// The engine vocabulary of game code, on the current engine.
GameObject* NewGameObject(std::string name, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
void Destroy(GameObject* obj, float delay = 0);
void Destroy(Component* c);
void DontDestroyOnLoad(GameObject* obj);
