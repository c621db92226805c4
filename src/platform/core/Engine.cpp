#include "platform/core/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/ui/EventSystem.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/tween/Tween.h"

Engine::Engine() : previous_(current_) {
    current_ = this;
    Time::Reset();
    tweens_ = std::make_unique<TweenEngine>();
    physics_ = std::make_unique<PhysicsWorld>();
    events_ = std::make_unique<EventSystem>();
    // Progress reaches the disk when the app goes to the background or quits.
    AddPauseListener([](bool paused) {
        PreferenceStore& store = PlayerPrefs::Store();
        if (paused && store.dirty()) store.Save();
    });
}

Engine::~Engine() {
    // Tear the scene down with its hooks while this engine is still current.
    current_ = this;
    for (size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->transform.parent()) DestroyNow(objects_[i].get());
    SceneMakeupChanged();
    objects_.clear();
    SceneMakeupChanged();
    invokes_.clear();
    freeInvokes_.clear();
    invokeQueue_.clear();
    tweens_.reset();
    physics_.reset();
    events_.reset();
    current_ = previous_;
}

namespace {
// Runs game code; whatever it throws is logged under `what` and goes no further.
// Runs f; an exception is logged as "Exception in <what>" and goes no further. `what` is only built
// when something was thrown, so the every-frame hooks cost no string.
template <class Describe, class F>
void GuardedAs(Describe&& what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Exception in " + std::string(what()) + ": " + e.what());
    } catch (...) {
        Log::Error("Exception in " + std::string(what()));
    }
}

template <class F>
void Guarded(const char* what, F&& f) {
    GuardedAs([what] { return std::string(what); }, std::forward<F>(f));
}
}  // namespace

void Engine::CallHook(Component* c, void (Component::*hook)(), const char* hookName) {
    GuardedAs([&] { return std::string(hookName) + " of " + c->gameObject()->name; }, [&] { (c->*hook)(); });
}

void Engine::Wake(Component* c) {
    if (buildDepth_ > 0) {
        toWake_.emplace_back(c);
        return;
    }
    if (c->destroyed_ || !c->gameObject_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        CallHook(c, &Component::Awake, "Awake");
    }
    if (!c->destroyed_ && c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        CallHook(c, &Component::OnEnable, "OnEnable");
    }
    if (c->parked_ && !c->destroyed_ && c->isActiveAndEnabled()) Unpark(c);
}

void Engine::Unpark(Component* c) {
    c->parked_ = false;
    const uint32_t at = c->parkedIndex_;
    if (at < parked_.size() && parked_[at].component.get() == c) {
        if (at + 1 != parked_.size()) {
            parked_[at] = std::move(parked_.back());
            if (Component* moved = parked_[at].component.get()) moved->parkedIndex_ = at;
        }
        parked_.pop_back();
    }
    // Back to its place, so components switched on together start in the order they were added; one
    // switched on by a Start of this pass starts in the same pass when its place is still ahead.
    const auto pos = std::lower_bound(toStart_.begin(), toStart_.end(), c->startOrder_,
                                      [](const StartEntry& e, uint64_t order) { return e.order < order; });
    const size_t index = static_cast<size_t>(pos - toStart_.begin());
    toStart_.insert(pos, {c, c->startOrder_});
    if (startCursor_ != SIZE_MAX && index <= startCursor_) ++startCursor_;
}

void Engine::PruneParked() {
    std::erase_if(parked_, [](const StartEntry& e) { return !e.component; });
    for (size_t i = 0; i < parked_.size(); ++i) parked_[i].component->parkedIndex_ = static_cast<uint32_t>(i);
}

std::vector<Engine::UpdateEntry>::iterator Engine::FindUpdater(const Component* c) {
    return std::lower_bound(updaters_.begin(), updaters_.end(), c->startOrder_,
                            [](const UpdateEntry& e, uint64_t order) { return e.order < order; });
}

void Engine::SleepUpdates(Component* c) {
    if (!c || !c->updates_ || c->sleeping_) return;
    const auto it = FindUpdater(c);
    if (it == updaters_.end() || it->order != c->startOrder_) return;  // not in this engine's pass
    c->sleeping_ = true;
    it->asleep = true;
    ++asleepUpdaters_;
}

void Engine::WakeUpdates(Component* c) {
    if (!c || !c->sleeping_) return;
    c->sleeping_ = false;
    const auto it = FindUpdater(c);
    if (it != updaters_.end() && it->order == c->startOrder_) {
        if (it->asleep) --asleepUpdaters_;
        it->asleep = false;
        return;
    }
    // Back into its place; a place the running pass has gone by is this frame's call already made.
    const size_t index = static_cast<size_t>(it - updaters_.begin());
    updaters_.insert(it, {c, c->startOrder_});
    if (updateCursor_ != SIZE_MAX) {
        if (index <= updateCursor_) ++updateCursor_;
        if (c->startOrder_ <= passOrderLimit_) ++updateEnd_;  // not one added during the pass
    }
}

void Engine::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Hooks may build more objects; those builds wake their own components.
    std::vector<Ref<Component>> waking;
    waking.swap(toWake_);
    for (const Ref<Component>& r : waking)
        if (Component* c = r.get()) Wake(c);
}

void Engine::RegisterComponent(Component* c) {
    behaviours_.emplace_back(c);
    c->startOrder_ = ++nextStartOrder_;
    if (c->updates_) updaters_.push_back({c, c->startOrder_});
    if (c->lateUpdates_) lateUpdaters_.emplace_back(c);
    toStart_.push_back({c, c->startOrder_});
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    if (parent) raw->transform.SetParent(parent, false);
    return raw;
}

uint64_t Engine::makeupVersion_ = 0;

size_t Engine::NextFoundSlot() {
    static size_t slots = 0;
    return slots++;
}

const Engine::FoundOfType& Engine::Found(size_t slot, void* (*match)(Component*)) const {
    if (slot >= found_.size()) found_.resize(slot + 1);
    FoundOfType& found = found_[slot];
    if (found.version == makeupVersion_) return found;
    found.items.clear();
    for (const auto& o : objects_)
        for (const auto& c : o->components())
            if (void* m = match(c.get())) found.items.push_back({o.get(), m});
    found.version = makeupVersion_;
    return found;
}

GameObject* Engine::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->name == name && o->activeInHierarchy() && !o->IsPendingDestroy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->tag == tag && o->activeInHierarchy() && !o->IsPendingDestroy()) out.push_back(o.get());
    return out;
}

void Engine::Destroy(GameObject* obj, float delay) {
    if (!obj) return;
    if (delay <= 0) MarkPendingDestroy(obj);
    pendingDestroy_.push_back({obj, Time::time + std::max(0.0f, delay)});
}

void Engine::MarkPendingDestroy(GameObject* obj) {
    obj->pendingDestroy_ = true;
    for (Transform* ch : obj->transform.children()) MarkPendingDestroy(ch->gameObject());
}

void Engine::Destroy(Component* c) {
    if (c) pendingComponentDestroy_.emplace_back(c);
}

void Engine::DestroyImmediate(GameObject* obj) {
    if (!obj) return;
    if (obj->dead_) return;
    DestroyNow(obj);
    RemoveDead();
}

// Runs the disable and destroy hooks of the object and its descendants, detaches it and marks every
// object of the hierarchy for removal; the memory goes at the end of FlushDestroyed.
void Engine::DestroyNow(GameObject* obj) {
    std::vector<GameObject*> hierarchy{obj};
    for (size_t i = 0; i < hierarchy.size(); ++i)
        for (Transform* ch : hierarchy[i]->transform.children()) hierarchy.push_back(ch->gameObject());
    for (GameObject* g : hierarchy) {
        g->pendingDestroy_ = true;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                CallHook(c, &Component::OnDisable, "OnDisable");
            }
            if (c->awoken_) CallHook(c, &Component::OnDestroy, "OnDestroy");
        }
    }
    if (Transform* p = obj->transform.parent()) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &obj->transform), sib.end());
        obj->transform.parent_ = nullptr;
        obj->RefreshActiveInHierarchy();
    }
    for (GameObject* g : hierarchy) g->dead_ = true;
}

void Engine::FlushDestroyed() {
    for (size_t i = 0; i < pendingComponentDestroy_.size(); ++i) {
        Component* c = pendingComponentDestroy_[i].get();
        if (!c || c->destroyed_) continue;
        c->destroyed_ = true;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            CallHook(c, &Component::OnDisable, "OnDisable");
        }
        if (c->awoken_) CallHook(c, &Component::OnDestroy, "OnDestroy");
        auto& comps = c->gameObject_->components_;
        // Before and after: a destructor that looks the scene up sees neither a stale list nor this one.
        SceneMakeupChanged();
        GameObject* owner = c->gameObject_;
        const bool hearer = c->hearsTriggers();  // c is freed by the erase
        if (std::erase_if(comps, [c](const std::unique_ptr<Component>& p) { return p.get() == c; }) > 0 && hearer)
            --owner->triggerHearers_;
        SceneMakeupChanged();
    }
    pendingComponentDestroy_.clear();

    bool any = false;
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        if (pendingDestroy_[i].due > Time::time) continue;
        GameObject* g = pendingDestroy_[i].obj.get();
        if (g && !g->dead_) {
            DestroyNow(g);
            any = true;
        }
        pendingDestroy_[i].obj.Reset();
    }
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.obj.WasSet(); });
    if (any) RemoveDead();
}

void Engine::RemoveDead() {
    // Objects leave the list before they are freed, so no destructor sees a half-removed list.
    std::vector<std::unique_ptr<GameObject>> dead;
    for (auto& o : objects_)
        if (o->dead_) dead.push_back(std::move(o));
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
    SceneMakeupChanged();
    dead.clear();
    SceneMakeupChanged();
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void Engine::LoadScene(const std::string& name) { sceneToLoad_ = name; }

void Engine::UnloadScene() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* g = objects_[i].get();
        if (!g->transform.parent() && !g->dontDestroyOnLoad && !g->dead_)
            pendingDestroy_.push_back({g, -1e30f});
    }
    FlushDestroyed();
}

void Engine::LoadSceneNow(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("Scene not registered: " + name);
        return;
    }
    UnloadScene();
    activeScene_ = name;
    ++sceneLoads_;
    const SceneBuilder builder = it->second;
    // Listeners added by the new scene itself do not hear of its own load.
    const size_t listeners = sceneLoadListeners_.size();
    BeginBuild();
    GuardedAs([&] { return "building scene " + name; }, builder);
    EndBuild();
    for (size_t i = 0; i < listeners; ++i) Guarded("scene load listener", [&] { sceneLoadListeners_[i](); });
}

void Engine::Invoke(Component* owner, std::string_view method, float delay, float rate, std::function<void()> fn) {
    uint32_t slot;
    if (freeInvokes_.empty()) {
        slot = static_cast<uint32_t>(invokes_.size());
        invokes_.emplace_back();
    } else {
        slot = freeInvokes_.back();
        freeInvokes_.pop_back();
    }
    InvokeEntry& e = invokes_[slot];
    e.owner = owner;
    e.method.assign(method);
    e.due = Time::time + std::max(0.0f, delay);
    e.rate = rate;
    e.fn = std::move(fn);
    e.cancelled = false;
    e.made = ++invokesMade_;
    QueueInvoke(slot);
}

namespace {
// The heap's order of queued calls, reversed for std::push_heap: the earliest due, then the earliest
// made, on top.
constexpr auto kLaterInvoke = [](const auto& a, const auto& b) {
    return b.due < a.due || (b.due == a.due && b.made < a.made);
};
}  // namespace

void Engine::QueueInvoke(uint32_t slot) {
    invokeQueue_.push_back({invokes_[slot].due, invokes_[slot].made, slot});
    std::push_heap(invokeQueue_.begin(), invokeQueue_.end(), kLaterInvoke);
}

void Engine::FreeInvoke(uint32_t slot) {
    InvokeEntry& e = invokes_[slot];
    e.owner = nullptr;
    e.fn = nullptr;
    e.cancelled = true;
    freeInvokes_.push_back(slot);
}

void Engine::CancelInvoke(const Component* owner, std::string_view method) {
    for (InvokeEntry& e : invokes_)
        if (!e.cancelled && e.owner.get() == owner && e.method == method) Cancel(e);
}

void Engine::CancelInvoke(const Component* owner) {
    for (InvokeEntry& e : invokes_)
        if (!e.cancelled && e.owner.get() == owner) Cancel(e);
}

// The entry waits in the heap until its time comes, or until such entries are most of the heap.
void Engine::Cancel(InvokeEntry& e) {
    e.cancelled = true;
    e.fn = nullptr;
    ++staleInvokes_;
}

bool Engine::IsInvoking(const Component* owner, std::string_view method) const {
    for (const InvokeEntry& e : invokes_)
        if (!e.cancelled && e.owner.get() == owner && e.method == method) return true;
    return false;
}

bool Engine::IsInvoking(const Component* owner) const {
    for (const InvokeEntry& e : invokes_)
        if (!e.cancelled && e.owner.get() == owner) return true;
    return false;
}

// A call made a whole number of frames ahead is due on that frame, whatever the float rounding of the
// clock: a delay of 0.1 s at 60 frames a second takes 6 frames, never 7.
constexpr float kDueTolerance = 1e-4f;

void Engine::RunInvokes() {
    // Calls due this frame run in order of their due time, then of the order they were made in; calls
    // added meanwhile wait for a later frame.
    static thread_local std::vector<uint32_t> due;
    due.clear();
    const float limit = Time::time + kDueTolerance;
    while (!invokeQueue_.empty() && invokeQueue_.front().due <= limit) {
        std::pop_heap(invokeQueue_.begin(), invokeQueue_.end(), kLaterInvoke);
        const uint32_t slot = invokeQueue_.back().slot;
        invokeQueue_.pop_back();
        due.push_back(slot);
    }
    for (const uint32_t idx : due) {
        if (invokes_[idx].cancelled) {  // cancelled since it was queued
            --staleInvokes_;
            FreeInvoke(idx);
            continue;
        }
        Component* owner = invokes_[idx].owner.get();
        if (!owner || owner->destroyed_) {
            FreeInvoke(idx);
            continue;
        }
        std::function<void()> fn = std::move(invokes_[idx].fn);
        const bool repeating = invokes_[idx].rate > 0;
        if (!repeating) invokes_[idx].cancelled = true;
        GuardedAs([&] { return invokes_[idx].method; }, fn);
        if (repeating && !invokes_[idx].cancelled) {
            invokes_[idx].fn = std::move(fn);
            invokes_[idx].due += invokes_[idx].rate;
            QueueInvoke(idx);
        } else {
            if (repeating) --staleInvokes_;  // cancelled by its own call, out of the heap already
            FreeInvoke(idx);
        }
    }
    // Calls cancelled long before they fall due leave the heap when they are most of it.
    if (staleInvokes_ > 256 && staleInvokes_ * 2 > invokeQueue_.size()) {
        std::erase_if(invokeQueue_, [this](const QueuedInvoke& q) {
            if (!invokes_[q.slot].cancelled) return false;
            FreeInvoke(q.slot);
            return true;
        });
        std::make_heap(invokeQueue_.begin(), invokeQueue_.end(), kLaterInvoke);
        staleInvokes_ = 0;
    }
}

void Engine::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void Engine::StartNewComponents() {
    // Components created by a Start are started in the same pass.
    for (startCursor_ = 0; startCursor_ < toStart_.size(); ++startCursor_) {
        StartEntry& entry = toStart_[startCursor_];
        Component* c = entry.component.get();
        if (!c) continue;
        if (c->destroyed_ || c->started_) {
            entry.component.Reset();
            continue;
        }
        if (!c->isActiveAndEnabled()) {
            // Off the queue until switched on (Wake puts it back), so frames do not keep checking it.
            c->parked_ = true;
            c->parkedIndex_ = static_cast<uint32_t>(parked_.size());
            parked_.push_back(entry);
            entry.component.Reset();
            continue;
        }
        c->started_ = true;
        entry.component.Reset();
        CallHook(c, &Component::Start, "Start");
    }
    startCursor_ = SIZE_MAX;
    std::erase_if(toStart_, [](const StartEntry& e) { return !e.component.WasSet() || !e.component; });
}

void Engine::Step(float dt) {
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * Time::timeScale;
    // Summed in double: a float sum of frame times drifts visibly within an hour of play. A clock
    // set from outside (another engine, a test) is taken as it is.
    if (Time::time != static_cast<float>(time_)) time_ = Time::time;
    if (Time::unscaledTime != static_cast<float>(unscaledTime_)) unscaledTime_ = Time::unscaledTime;
    time_ += Time::deltaTime;
    unscaledTime_ += dt;
    Time::time = static_cast<float>(time_);
    Time::unscaledTime = static_cast<float>(unscaledTime_);
    ++Time::frameCount;

    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        postedRunning_.swap(posted_);
    }
    for (auto& fn : postedRunning_) Guarded("posted call", fn);
    postedRunning_.clear();

    events_->ProcessInput();
    StartNewComponents();

    // Components added during Update wait for the next frame's Start, so neither pass reaches them.
    const size_t lateUpdating = lateUpdaters_.size();
    updateEnd_ = updaters_.size();
    passOrderLimit_ = nextStartOrder_;
    for (updateCursor_ = 0; updateCursor_ < updateEnd_ && updateCursor_ < updaters_.size(); ++updateCursor_) {
        const UpdateEntry& entry = updaters_[updateCursor_];
        if (entry.asleep) continue;
        Component* c = entry.component.get();
        if (c && c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) CallHook(c, &Component::Update, "Update");
    }
    updateCursor_ = SIZE_MAX;
    // Sleepers leave the list once they are a good part of it.
    if (asleepUpdaters_ > 64 && asleepUpdaters_ * 8 > updaters_.size()) {
        std::erase_if(updaters_, [](const UpdateEntry& e) { return e.asleep; });
        asleepUpdaters_ = 0;
    }
    for (size_t i = 0; i < lateUpdating && i < lateUpdaters_.size(); ++i) {
        Component* c = lateUpdaters_[i].get();
        if (c && c->started_ && !c->destroyed_ && c->isActiveAndEnabled())
            CallHook(c, &Component::LateUpdate, "LateUpdate");
    }

    RunInvokes();
    tweens_->Update(Time::deltaTime, dt);
    physics_->Step(Time::deltaTime);
    FlushDestroyed();

    if (!sceneToLoad_.empty()) {
        const std::string name = std::move(sceneToLoad_);
        sceneToLoad_.clear();
        LoadSceneNow(name);
    }
    if (Time::frameCount % 120 == 0) {
        const auto gone = [](const Ref<Component>& r) { return !r; };
        std::erase_if(behaviours_, gone);
        std::erase_if(updaters_, [this](const UpdateEntry& e) {
            if (e.component) return false;
            if (e.asleep) --asleepUpdaters_;
            return true;
        });
        std::erase_if(lateUpdaters_, gone);
        PruneParked();
    }
}

void Engine::RunFor(float seconds, float dt) {
    if (dt <= 0) {
        Log::Error("RunFor needs a positive frame time");
        return;
    }
    const float end = Time::unscaledTime + seconds - dt * 0.5f;
    while (Time::unscaledTime < end && !quitRequested_) Step(dt);
}

void Engine::SetApplicationPaused(bool paused) {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i].get();
        if (!c || c->destroyed_ || !c->awoken_) continue;
        GuardedAs([&] { return "OnApplicationPause of " + c->gameObject()->name; },
                  [&] { c->OnApplicationPause(paused); });
    }
    NotifyPauseListeners(paused);
}

void Engine::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i].get();
        if (c && !c->destroyed_ && c->awoken_)
            CallHook(c, &Component::OnApplicationQuit, "OnApplicationQuit");
    }
    NotifyPauseListeners(true);
}

void Engine::NotifyPauseListeners(bool paused) {
    for (size_t i = 0; i < pauseListeners_.size(); ++i)
        Guarded("pause listener", [&] { pauseListeners_[i](paused); });
}

GameObject* NewGameObject(std::string name, Transform* parent) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("NewGameObject called with no engine running");
        return nullptr;
    }
    return engine->CreateGameObject(std::move(name), parent);
}

namespace {
// Builds the copy, places it, then wakes it, so its Awake sees where it stands.
GameObject* Build(const Prefab& prefab, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (!prefab) {
        Log::Error("Instantiate called with an empty template");
        return nullptr;
    }
    GameObject* g = nullptr;
    engine->BeginBuild();
    Guarded("Instantiate", [&] { g = prefab(); });
    if (g) {
        if (parent) g->transform.SetParent(parent, false);
        if (position) g->transform.SetPosition(*position);
        if (rotation) g->transform.SetRotation(*rotation);
    }
    engine->EndBuild();
    return g;
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return Build(prefab, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return Build(prefab, parent, &position, &rotation);
}

void Destroy(GameObject* obj, float delay) {
    if (Engine* e = Engine::Current()) e->Destroy(obj, delay);
}
void Destroy(Component* c) {
    if (Engine* e = Engine::Current()) e->Destroy(c);
}
void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->transform.parent()) obj->transform.SetParent(nullptr);
    obj->dontDestroyOnLoad = true;
}
