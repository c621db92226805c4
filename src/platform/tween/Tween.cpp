/*
 * Animates objects and plain values from a pool of slots. The functions in the Tween namespace
 * pass a kind, target and end value to Add on the current engine, which fills a slot and returns a
 * handle. Update then visits the used slots: Step deals with dead owners, pauses and delays, Begin
 * fixes the start value once, and Advance eases, applies the value and runs the actions. Slots
 * hold the full state; the hot records copy what the frequent path reads, so Refresh must follow a
 * change to it. Actions may cancel or add tweens in mid-update, which shapes much of the order
 * here.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <string>

#include "platform/ui/CanvasGroup.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/core/Log.h"
#include "platform/core/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "platform/tween/EasingCurves.h"

namespace {
// Float sums of frame times land a hair short of round durations; this much short counts as reached.
constexpr double kTimeSlack = 1e-5;
constexpr const char* kNoEngineError = "Tween used with no running engine";

Vector3 V3(const float* v) {
    return {v[0], v[1], v[2]};
}
void Set3(float* v, const Vector3& p) {
    v[0] = p.x;
    v[1] = p.y;
    v[2] = p.z;
}
void Set4(float* v, const Color& c) {
    v[0] = c.r;
    v[1] = c.g;
    v[2] = c.b;
    v[3] = c.a;
}

// The angle equal to `a` (mod 360) that lies within 180 degrees of `target`.
float Nearest(float a, float target) {
    // fmod keeps the sign of its first argument, so both corrections are needed. With a = 350 and
    // target = 10, d goes from 340 to -20 and the result is -10: a turn of 20 degrees, not 340.
    float d = std::fmod(a - target, 360.0f);
    if (d >= 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return target + d;
}

// These kinds write to no object, so they may run without one. Add refuses a null target for the
// others, and Begin and Apply count on that when they use the object unchecked.
bool OwnerOptional(TweenKind k) {
    return k == TweenKind::Value || k == TweenKind::Value3 || k == TweenKind::ValueColor ||
           k == TweenKind::Delayed;
}

// Turns an exception from an action into a log line. The update loop can then go on to the next
// slot, and RunInPlace gets to reset its running state.
template <class F, class... A>
[[gnu::always_inline]] inline void RunAction(F& fn, A... args) {
    try {
        fn(args...);
    } catch (const std::exception& e) {
        Log::Error(std::string(TweenEngine::kActionException) + e.what());
    } catch (...) {
        Log::Error(TweenEngine::kActionException);
    }
}

// Logs and gives null when no engine is running, so callers must test the result.
TweenEngine* Tweens() {
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error(kNoEngineError);
        return nullptr;
    }
    return &e->tweens();
}
}  // namespace

// The component index for single-axis kinds. X kinds share 0 with the kinds that have no axis;
// those do not use it.
int TweenEngine::Axis(TweenKind k) {
    switch (k) {
        case TweenKind::MoveY:
        case TweenKind::MoveLocalY:
        case TweenKind::ScaleY:
        case TweenKind::RotateY:
            return 1;
        case TweenKind::MoveZ:
        case TweenKind::MoveLocalZ:
        case TweenKind::ScaleZ:
        case TweenKind::RotateZ:
            return 2;
        default:
            return 0;
    }
}

// How many numbers the tween's value has: 1, 3 (a vector), 4 (a colour) or 0 (a turn, a delayed call).
int TweenEngine::Dims(TweenKind k) {
    switch (k) {
        case TweenKind::Move:
        case TweenKind::MoveLocal:
        case TweenKind::Scale:
        case TweenKind::Rotate:
        case TweenKind::Value3:
            return 3;
        case TweenKind::Color:
        case TweenKind::ValueColor:
            return 4;
        case TweenKind::RotateAround:
        case TweenKind::Delayed:
            return 0;
        default:
            return 1;
    }
}

TweenEngine::TweenEngine() {
    Grow(kDefaultCapacity);
}
TweenEngine::~TweenEngine() = default;

// ---- Pool ----

void TweenEngine::Grow(size_t n) {
    // The pool only gets bigger. Resizing may move keys_, hot_ and slots_, so a reference into
    // them must not be used after anything that can add a tween.
    const size_t old = keys_.size();
    if (n <= old) return;
    keys_.resize(n);
    hot_.resize(n);
    slots_.resize(n);
    while (blocks_.size() * kBlockSize < n) {
        blocks_.push_back(std::make_unique<Actions[]>(kBlockSize));
        floatBlocks_.push_back(std::make_unique<std::function<void(float)>[]>(kBlockSize));
    }
    // New slots go under the free ones already there, so low indices are used first.
    std::vector<uint32_t> fresh;
    fresh.reserve(n - old);
    free_.reserve(n);  // every slot can be free at once: releasing never allocates
    // Listed from high to low because Allocate takes from the back: growing from 0 to 4 gives 3,
    // 2, 1, 0, and slot 0 goes out first.
    for (size_t k = n; k > old; --k) fresh.push_back(static_cast<uint32_t>(k - 1));
    free_.insert(free_.begin(), fresh.begin(), fresh.end());
}

void TweenEngine::SetCapacity(int n) {
    // Checked before the cast, which would turn a negative number into a huge size.
    if (n > 0) Grow(static_cast<size_t>(n));
}

uint32_t TweenEngine::Allocate() {
    if (free_.empty()) {
        // The pool may grow many times, but the warning is logged once per engine.
        if (!warnedFull_) {
            warnedFull_ = true;
            Log::Warning(kPoolFullWarning);
        }
        // Doubling keeps growth rare, and the minimum of 16 covers an empty pool. Either way the
        // size rises, so free_ has an entry for the lines below.
        Grow(std::max<size_t>(16, keys_.size() * 2));
    }
    const uint32_t i = free_.back();
    free_.pop_back();
    // One past the highest slot handed out so far. Release leaves it alone, and the scans over
    // slots stop at it.
    highWater_ = std::max<size_t>(highWater_, i + 1);
    return i;
}

// Frees the slot at once. The update action running now is left alone (it is cleared once it returns),
// so this is safe from inside an action, and a slot reused in the same update waits for the next one
// (see `pass`).
void TweenEngine::Release(uint32_t i) {
    // The address serves only as a map key and is not followed, since the object may be destroyed
    // by now. The entry goes when its last tween does, so a lookup in byTarget_ tells whether an
    // object has tweens.
    if (const GameObject* at = keys_[i].targetAddress) {
        const auto it = byTarget_.find(at);
        if (it != byTarget_.end() && --it->second == 0) byTarget_.erase(it);
        keys_[i].targetAddress = nullptr;
    }
    // An id of 0 marks the slot as free. Callers check the id first: releasing a slot twice would
    // list it twice in free_ and give it to two tweens.
    keys_[i].id = 0;
    keys_[i].target.Reset();
    hot_[i].flags = 0;
    slots_[i].paint.Reset();
    Actions& a = ActionsAt(i);
    const auto clear = [this](auto& fn) {
        // Assigning to a std::function while it executes would destroy the callable in the middle
        // of its own call. RunInPlace replaces that one after it returns.
        if (static_cast<const void*>(&fn) != runningAction_) fn = nullptr;
    };
    clear(FloatActionAt(i));
    clear(a.onVector);
    clear(a.onColor);
    // The tween is being ended by its own action. The flag makes RunInPlace overwrite the held
    // action, and the emptied pending ones make sure that a replacement set before the cancel is
    // not installed.
    if (i == running_) {
        runningChanged_ = true;
        pendingFloat_ = nullptr;
        pendingVector_ = nullptr;
        pendingColor_ = nullptr;
    }
    a.onComplete = nullptr;
    a.curve.Clear();
    // The list is last in, first out, so the next Add takes this very slot, possibly while the old
    // tween's action is still running.
    free_.push_back(i);
    --active_;
}

// Direct lookup through the slot index kept in a handle. The id must match as well, which turns
// away a handle whose tween has ended even when the slot holds a new one. The pointer goes stale
// when the pool grows.
TweenEngine::Slot* TweenEngine::Find(int id, uint32_t slot) {
    if (id <= 0 || slot >= keys_.size() || keys_[slot].id != id) return nullptr;
    return &slots_[slot];
}

// For callers that have an id but no slot index: a linear scan, giving -1 for an id that is not in
// use.
int TweenEngine::FindIndex(int id) const {
    if (id <= 0) return -1;
    for (size_t i = 0; i < highWater_; ++i)
        if (keys_[i].id == id) return static_cast<int>(i);
    return -1;
}

TweenHandle TweenEngine::Add(TweenKind kind, GameObject* target, const TweenValue& to, float time) {
    if (!target && !OwnerOptional(kind)) {
        Log::Error(kNoTargetError);
        return {};
    }
    const uint32_t i = Allocate();
    const int id = nextId_;
    // Wraps to 1, since 0 and negative ids mean no tween to the lookups.
    nextId_ = nextId_ == INT_MAX ? 1 : nextId_ + 1;
    keys_[i].id = id;
    keys_[i].target = target;
    // Kept beside the weak reference because Release has to find the byTarget_ count even after
    // the object is gone.
    keys_[i].targetAddress = target;
    if (target) ++byTarget_[target];
    Slot& s = slots_[i];
    // Clears what the slot's previous tween left behind, such as its delay, loop, pause and start
    // value.
    s = Slot{};
    std::copy(std::begin(to.v), std::end(to.v), s.to);
    s.kind = kind;
    Hot& h = hot_[i];
    h = Hot{};
    // A negative, infinite or NaN time becomes 0, and such a tween finishes on its first step.
    h.duration = std::isfinite(time) ? std::max(0.0f, time) : 0.0f;
    h.invDuration = h.duration > 0 ? 1.0 / h.duration : 0.0;
    // Counts as already stepped in the current pass. A tween added by an action during Update
    // therefore waits for the next Update, even when its slot lies ahead of the loop.
    h.pass = pass_;
    Refresh(i);
    ++active_;
    return TweenHandle(id, i);
}

// ---- Control ----

void TweenEngine::Cancel(int id, bool callOnComplete) {
    const int i = FindIndex(id);
    if (i < 0) return;
    const Key& k = keys_[static_cast<size_t>(i)];
    // A tween with no owner counts as alive; one whose owner was destroyed does not, and its
    // completion is not run.
    const bool alive = !k.target.WasSet() || k.target.get() != nullptr;
    std::function<void()> done;
    // Taken out first because Release clears it, and run last so that the action finds this tween
    // ended and can start others freely.
    if (callOnComplete && alive) done = std::move(ActionsAt(static_cast<uint32_t>(i)).onComplete);
    Release(static_cast<uint32_t>(i));
    if (done) RunAction(done);
}

template <class F>
void TweenEngine::ForEachOf(const GameObject* target, F&& f) const {
    // The count map settles the case of an object without tweens before any scan.
    if (!target || !byTarget_.contains(target)) return;
    const Ref<GameObject> r(const_cast<GameObject*>(target));
    for (size_t i = 0; i < highWater_; ++i)
        if (keys_[i].id != 0 && keys_[i].target == r) f(static_cast<uint32_t>(i));
}

void TweenEngine::Cancel(const GameObject* target) {
    ForEachOf(target, [this](uint32_t i) { Release(i); });
}

// Completion actions are dropped without running, as in the cancel by target. The id test skips
// slots that are already free.
void TweenEngine::CancelAll() {
    for (size_t i = 0; i < highWater_; ++i)
        if (keys_[i].id != 0) Release(static_cast<uint32_t>(i));
}

void TweenEngine::SetPaused(int id, bool paused) {
    const int i = FindIndex(id);
    if (i < 0) return;
    // Refresh takes kQuick away on pause and can give it back on resume; without it the shortcuts
    // in Update and Step would keep moving a paused tween.
    slots_[static_cast<size_t>(i)].paused = paused;
    Refresh(static_cast<uint32_t>(i));
}

void TweenEngine::SetPaused(const GameObject* target, bool paused) {
    ForEachOf(target, [this, paused](uint32_t i) {
        slots_[i].paused = paused;
        Refresh(i);
    });
}

// Paused and delayed tweens count as tweening. A tween whose target was destroyed does not,
// although it holds its slot until the next step releases it.
bool TweenEngine::IsTweening(int id) const {
    const int i = FindIndex(id);
    if (i < 0) return false;
    const Key& k = keys_[static_cast<size_t>(i)];
    return !k.target.WasSet() || k.target.get() != nullptr;
}

bool TweenEngine::IsTweening(const GameObject* target) const {
    if (!target || !byTarget_.contains(target)) return false;
    const Ref<GameObject> r(const_cast<GameObject*>(target));
    for (const Key& k : keys_)
        if (k.id != 0 && k.target == r) return true;  // stops at the first
    return false;
}

// ---- Frame ----

template <class Fn, class Arg>
[[gnu::always_inline]] inline void TweenEngine::RunInPlace(uint32_t i, Fn& held, Fn& pending, Arg arg) {
    // These two fields tell Release which callable is executing. The action stays in its slot
    // during the call, and a replacement waits in pending until it has returned. RunAction catches
    // exceptions, so the fields are reset in that case too.
    running_ = i;
    runningAction_ = &held;
    RunAction(held, arg);
    running_ = kNoSlot;
    runningAction_ = nullptr;
    // A tween that ended drops its action now; one given a new action takes it (so does a reused slot).
    if (runningChanged_) {
        held = std::move(pending);
        pending = nullptr;
        runningChanged_ = false;
    }
}

[[gnu::always_inline]] inline bool TweenEngine::StepInLeg(uint32_t i, double step, float from, float to,
                                                         Ease ease, bool backward) {
    Hot& h = hot_[i];
    // The new time is stored only if the leg goes on. On false nothing has changed, so the caller
    // can pass the same step to Advance without counting it twice.
    const double elapsed = h.elapsed + step;
    if (elapsed + kTimeSlack >= static_cast<double>(h.duration)) return false;
    h.elapsed = elapsed;
    float p = static_cast<float>(std::min(1.0, elapsed * h.invDuration));
    // Progress is reversed before easing, so the way back retraces the same curve: p = 0.25 is
    // eased as 0.75.
    if (backward) p = 1.0f - p;
    const float value = from + (to - from) * EasingCurves::Evaluate(ease, p);
    std::function<void(float)>& action = FloatActionAt(i);
    // Has to come last: the action may grow the pool and leave h pointing at old memory.
    if (action) RunInPlace(i, action, pendingFloat_, value);
    return true;
}

void TweenEngine::Refresh(uint32_t i) {
    // Copies into the hot record what the shortcuts in Update and Step read. Code that changes the
    // start, end, ease, loop, pause or time scale of a slot has to call this, or the tween goes on
    // with the old values.
    const Slot& s = slots_[i];
    Hot& h = hot_[i];
    h.from = s.from[0];
    h.to = s.to[0];
    h.ease = s.ease;
    uint8_t flags = 0;
    // Started implies its delay is over (a delay can only be set before the start).
    if (keys_[i].id != 0 && s.kind == TweenKind::Value && s.started && !s.paused && !s.useCurve && h.duration > 0)
        flags |= kQuick;
    // An odd number of finished legs means that the tween is on its way back.
    if (s.loop == Loop::PingPong && (s.legsDone & 1)) flags |= kBackward;
    if (s.ignoreTimeScale) flags |= kUnscaled;
    if (keys_[i].target.WasSet()) flags |= kOwned;
    h.flags = flags;
}

[[gnu::noinline]] void TweenEngine::Step(uint32_t i, float dt, float unscaledDt) {
    {
        // The common case in place, from the hot record alone: a running number tween with a stock curve
        // whose owner (if any) lives. A frame that ends its leg takes the full step; so does a dead owner.
        if (Hot& h = hot_[i]; (h.flags & kQuick) && (!(h.flags & kOwned) || keys_[i].target.get())) {
            // Added during this pass, so its first step belongs to the next one.
            if (h.pass == pass_) return;
            const double step = (h.flags & kUnscaled) ? unscaledDt : dt;
            if (step <= 0) return;
            // The end of a leg needs the counting in Advance, which adds the step to the still
            // unchanged elapsed time.
            if (!StepInLeg(i, step, h.from, h.to, h.ease, h.flags & kBackward)) Advance(i, step);
            return;
        }
        if (keys_[i].id == 0) return;
        if (keys_[i].target.WasSet() && !keys_[i].target.get()) {
            Release(i);  // the target is gone: dropped without a word
            return;
        }
        Slot& s = slots_[i];
        Hot& h = hot_[i];
        // Tested after the dead-owner check, so a paused tween of a destroyed object still gives
        // its slot back.
        if (s.paused || h.pass == pass_) return;
        double step = s.ignoreTimeScale ? unscaledDt : dt;
        if (s.delay > 0) {
            // Time left over when the delay ends goes to the tween: with 0.05 to wait and a step
            // of 0.08, the first step is 0.03. A remainder within kTimeSlack counts as over.
            s.delay -= step;
            if (s.delay > kTimeSlack) return;
            step = std::max(0.0, -s.delay);
            s.delay = 0;
        }
        // The start value is read here, after the delay, and not when the tween was added. This
        // first step goes through even when step is 0, so the start value is applied at once;
        // later steps of 0 or less change nothing.
        if (!s.started) {
            if (!Begin(i)) {
                Release(i);
                return;
            }
        } else if (step <= 0) {
            return;
        }
        // The common case in place: a number tween with a stock curve that stays inside its leg this
        // frame. Leg ends, completion and every other kind take the full step below.
        if (s.kind == TweenKind::Value && !s.useCurve && h.duration > 0 &&
            StepInLeg(i, step, s.from[0], s.to[0], s.ease, s.loop == Loop::PingPong && (s.legsDone & 1)))
            return;
        Advance(i, step);
    }
}

void TweenEngine::Update(float dt, float unscaledDt) {
    // The new number lets tweens added since the last pass began take their first step.
    ++pass_;
    const size_t n = highWater_;  // no slot above it was ever used
    for (size_t idx = 0; idx < n; ++idx) {
        const uint32_t i = static_cast<uint32_t>(idx);
        // The common case in place, from the hot record alone: a running number tween with a stock curve
        // and no owner that stays inside its leg this frame. Everything else takes the full step.
        Hot& h = hot_[i];
        // An owned tween goes to Step, which checks that its owner lives. The reference h is taken
        // afresh for each slot because the previous action may have moved hot_.
        if ((h.flags & (kQuick | kOwned)) == kQuick && h.pass != pass_) {
            const double step = (h.flags & kUnscaled) ? unscaledDt : dt;
            // A false result has left the elapsed time alone, so the full step below can use the
            // same frame time again.
            if (step > 0 && StepInLeg(i, step, h.from, h.to, h.ease, h.flags & kBackward)) continue;
        }
        Step(i, dt, unscaledDt);
    }
}

// Fixes the start value; one that was given explicitly wins over the object's current state.
// Returns false, with an error logged, if a colour or alpha tween finds nothing to paint, and Step
// then frees the slot without running the completion. Step has already checked that a target which
// was set is still alive.
bool TweenEngine::Begin(uint32_t i) {
    Slot& s = slots_[i];
    GameObject* g = keys_[i].target.get();
    const int axis = Axis(s.kind);
    switch (s.kind) {
        case TweenKind::Move:
            if (!s.hasFrom) Set3(s.from, g->transform.position());
            break;
        case TweenKind::MoveLocal:
            if (!s.hasFrom) Set3(s.from, g->transform.localPosition);
            break;
        case TweenKind::MoveX:
        case TweenKind::MoveY:
        case TweenKind::MoveZ:
            if (!s.hasFrom) s.from[0] = g->transform.position()[axis];
            break;
        case TweenKind::MoveLocalX:
        case TweenKind::MoveLocalY:
        case TweenKind::MoveLocalZ:
            if (!s.hasFrom) s.from[0] = g->transform.localPosition[axis];
            break;
        case TweenKind::Scale:
            if (!s.hasFrom) Set3(s.from, g->transform.localScale);
            break;
        case TweenKind::ScaleX:
        case TweenKind::ScaleY:
        case TweenKind::ScaleZ:
            if (!s.hasFrom) s.from[0] = g->transform.localScale[axis];
            break;
        case TweenKind::Rotate:
            if (!s.hasFrom) {
                const Vector3 cur = g->transform.localEulerAngles();
                // Each angle starts within half a turn of its end, so it takes the short way
                // round.
                for (int k = 0; k < 3; ++k) s.from[k] = Nearest(cur[k], s.to[k]);
            }
            break;
        case TweenKind::RotateX:
        case TweenKind::RotateY:
        case TweenKind::RotateZ: {
            // From here on it runs as a full Euler tween that changes one angle.
            const Vector3 cur = g->transform.localEulerAngles();
            // Both ends are read before Set3 overwrites them with the current angles.
            const float target = s.to[0];
            const float start = s.hasFrom ? s.from[0] : Nearest(cur[axis], target);
            // The other two angles get equal start and end values. Apply writes them back at each
            // step, so changes made to them elsewhere during the tween are lost.
            Set3(s.from, cur);
            Set3(s.to, cur);
            s.from[axis] = start;
            s.to[axis] = target;
            break;
        }
        case TweenKind::RotateAround: {
            // All four start numbers hold the rotation here, while the end numbers hold the axis
            // and the degrees.
            const Quaternion q = g->transform.localRotation;
            s.from[0] = q.x;
            s.from[1] = q.y;
            s.from[2] = q.z;
            s.from[3] = q.w;
            break;
        }
        case TweenKind::Color:
        case TweenKind::Alpha: {
            Color c;
            // The first match wins: an object with both a Graphic and a MeshRenderer has only the
            // Graphic painted. paintKind records the concrete type that Apply needs for its cast.
            if (auto* gr = g->GetComponent<Graphic>()) {
                s.paint = gr;
                s.paintKind = Paint::Graphic;
                c = gr->color;
            } else if (auto* mr = g->GetComponent<MeshRenderer>()) {
                s.paint = mr;
                s.paintKind = Paint::MeshRenderer;
                c = mr->color;
            } else if (auto* tm = g->GetComponent<TextMesh>()) {
                s.paint = tm;
                s.paintKind = Paint::TextMesh;
                c = tm->color;
            } else {
                Log::Error(std::string(kNoColorError) + g->name);
                return false;
            }
            if (!s.hasFrom) {
                if (s.kind == TweenKind::Color)
                    Set4(s.from, c);
                else
                    s.from[0] = c.a;
            }
            break;
        }
        case TweenKind::CanvasAlpha: {
            auto* cg = g->GetComponent<CanvasGroup>();
            if (!cg) {
                Log::Error(std::string(kNoCanvasGroupError) + g->name);
                return false;
            }
            s.paint = cg;
            s.paintKind = Paint::CanvasGroup;
            if (!s.hasFrom) s.from[0] = cg->alpha;
            break;
        }
        case TweenKind::Value:
        case TweenKind::Value3:
        case TweenKind::ValueColor:
        case TweenKind::Delayed:
            break;
    }
    // Set only once the start value is known, since Refresh may hand the tween to the shortcut
    // from here on.
    s.started = true;
    Refresh(i);
    return true;
}

void TweenEngine::Advance(uint32_t i, double step) {
    bool finished = false;
    float eased = 0;
    {
        Slot& s = slots_[i];
        Hot& h = hot_[i];
        float p = 1;
        // Without a duration there are no legs to count, so one step ends the tween whatever its
        // loop settings are.
        if (h.duration <= 0) {
            finished = true;
        } else {
            h.elapsed += step;
            const double d = h.duration;
            if (h.elapsed + kTimeSlack >= d) {
                // A long frame can cross several legs: a duration of 0.5 and 1.7 elapsed make 3
                // legs, with 0.2 spent in the fourth.
                const double legs = std::floor((h.elapsed + kTimeSlack) / d);
                if (s.totalLegs > 0 && s.legsDone + legs >= s.totalLegs) {
                    finished = true;
                } else {
                    // The slack can close a leg slightly early: 0.499995 of 0.5 counts as one leg
                    // and leaves a remainder just below 0, which is cut to 0.
                    h.elapsed = std::max(0.0, h.elapsed - legs * d);
                    // A limited tween needs the full count. An endless one keeps only odd or even,
                    // which is all the direction needs and cannot overflow.
                    if (s.totalLegs > 0)
                        s.legsDone += static_cast<int>(legs);
                    else
                        s.legsDone = (s.legsDone + static_cast<int>(std::fmod(legs, 2.0))) & 1;
                }
            }
            if (!finished) p = static_cast<float>(std::min(1.0, h.elapsed * h.invDuration));
        }
        // A finished ping-pong tween lands on its start, whatever its number of legs. Before that,
        // odd legs run backward.
        if (s.loop == Loop::PingPong && (finished || (s.legsDone & 1))) p = finished ? 0.0f : 1.0f - p;
        eased = s.useCurve ? ActionsAt(i).curve.Evaluate(p) : EasingCurves::Evaluate(s.ease, p);
        Refresh(i);  // a new leg may turn it round
    }
    const TweenKind kind = slots_[i].kind;
    TweenValue value;
    if (kind == TweenKind::Value) {
        // A plain number: nothing to apply, straight to its action.
        const Slot& s = slots_[i];
        value.v[0] = s.from[0] + (s.to[0] - s.from[0]) * eased;
    } else if (!Apply(i, eased, value)) {
        Release(i);  // its Graphic, renderer or canvas group was destroyed
        return;
    }

    // Actions run where they are stored: they may cancel this tween, start others and grow the pool while
    // they run (the action blocks never move). The slot is not touched by reference after an action.
    const int id = keys_[i].id;
    Actions& a = ActionsAt(i);
    // Vector and colour actions are only ever given to tweens of three and four values.
    const int dims = Dims(kind);
    // The float action gets the number itself for one-number kinds; vectors, colours, turns and
    // delayed calls pass the eased progress.
    if (std::function<void(float)>& onFloat = FloatActionAt(i); onFloat)
        RunInPlace(i, onFloat, pendingFloat_, dims == 1 ? value.v[0] : eased);
    if (dims == 3 && keys_[i].id == id && a.onVector) RunInPlace(i, a.onVector, pendingVector_, V3(value.v));
    if (dims == 4 && keys_[i].id == id && a.onColor)
        RunInPlace(i, a.onColor, pendingColor_, ::Color(value.v[0], value.v[1], value.v[2], value.v[3]));
    if (finished && keys_[i].id == id) {
        // Taken out and run after the release, as in Cancel, so the action may start a new tween
        // in this same slot.
        std::function<void()> done = std::move(a.onComplete);
        Release(i);
        if (done) RunAction(done);
    }
}

// Writes the value for eased progress e to the target and leaves it in out for the actions. e can
// pass outside 0..1 with curves that overshoot, and the value then goes beyond its ends. Returns
// false when the component to paint is gone. The target was checked in this same step, before any
// action ran.
bool TweenEngine::Apply(uint32_t i, float e, TweenValue& out) {
    const Slot& s = slots_[i];
    for (int k = 0; k < 4; ++k) out.v[k] = s.from[k] + (s.to[k] - s.from[k]) * e;
    GameObject* g = keys_[i].target.get();
    const int axis = Axis(s.kind);
    switch (s.kind) {
        case TweenKind::Move:
            g->transform.SetPosition(V3(out.v));
            break;
        case TweenKind::MoveLocal:
            g->transform.localPosition = V3(out.v);
            break;
        case TweenKind::MoveX:
        case TweenKind::MoveY:
        case TweenKind::MoveZ: {
            // Reads the current position at each step and replaces one axis, so separate tweens
            // can move the other two at the same time.
            Vector3 p = g->transform.position();
            p[axis] = out.v[0];
            g->transform.SetPosition(p);
            break;
        }
        case TweenKind::MoveLocalX:
        case TweenKind::MoveLocalY:
        case TweenKind::MoveLocalZ:
            g->transform.localPosition[axis] = out.v[0];
            break;
        case TweenKind::Scale:
            g->transform.localScale = V3(out.v);
            break;
        case TweenKind::ScaleX:
        case TweenKind::ScaleY:
        case TweenKind::ScaleZ:
            g->transform.localScale[axis] = out.v[0];
            break;
        case TweenKind::Rotate:
        case TweenKind::RotateX:
        case TweenKind::RotateY:
        case TweenKind::RotateZ:
            g->transform.SetLocalEulerAngles(V3(out.v));
            break;
        case TweenKind::RotateAround: {
            // Turns from the stored start rotation, not from the current one, so rounding errors
            // do not add up over the frames. The blend in out has no meaning for this kind.
            const Quaternion start(s.from[0], s.from[1], s.from[2], s.from[3]);
            g->transform.localRotation = start * Quaternion::AngleAxis(s.to[3] * e, V3(s.to));
            break;
        }
        case TweenKind::Color:
        case TweenKind::Alpha:
        case TweenKind::CanvasAlpha: {
            // The component can be destroyed while its object lives on, so it needs a check of its
            // own.
            Component* c = s.paint.get();
            if (!c) return false;
            // Stays null for a canvas group, which takes its alpha inside the switch; the colour
            // writes below then pass it by.
            Color* col = nullptr;
            switch (s.paintKind) {
                case Paint::Graphic:
                    col = &static_cast<Graphic*>(c)->color;
                    break;
                case Paint::MeshRenderer:
                    col = &static_cast<MeshRenderer*>(c)->color;
                    break;
                case Paint::TextMesh:
                    col = &static_cast<TextMesh*>(c)->color;
                    break;
                case Paint::CanvasGroup:
                    static_cast<CanvasGroup*>(c)->alpha = out.v[0];
                    break;
                case Paint::None:
                    return false;
            }
            if (col && s.kind == TweenKind::Color)
                *col = ::Color(out.v[0], out.v[1], out.v[2], out.v[3]);
            else if (col)
                col->a = out.v[0];
            break;
        }
        case TweenKind::Value:
        case TweenKind::Value3:
        case TweenKind::ValueColor:
        case TweenKind::Delayed:
            break;
    }
    return true;
}

// ---- Game code vocabulary ----

namespace Tween {
namespace {
// The common way in for the functions below. The handle is empty when no engine runs, and also
// when Add refuses a missing target.
TweenHandle Start(TweenKind kind, GameObject* target, const TweenValue& to, float time) {
    TweenEngine* e = Tweens();
    return e ? e->Add(kind, target, to, time) : TweenHandle{};
}
}  // namespace

TweenHandle Move(GameObject* t, const Vector3& to, float time) {
    return Start(TweenKind::Move, t, TweenValue::Of(to), time);
}
TweenHandle MoveLocal(GameObject* t, const Vector3& to, float time) {
    return Start(TweenKind::MoveLocal, t, TweenValue::Of(to), time);
}
TweenHandle MoveX(GameObject* t, float to, float time) {
    return Start(TweenKind::MoveX, t, TweenValue::Of(to), time);
}
TweenHandle MoveY(GameObject* t, float to, float time) {
    return Start(TweenKind::MoveY, t, TweenValue::Of(to), time);
}
TweenHandle MoveZ(GameObject* t, float to, float time) {
    return Start(TweenKind::MoveZ, t, TweenValue::Of(to), time);
}
TweenHandle MoveLocalX(GameObject* t, float to, float time) {
    return Start(TweenKind::MoveLocalX, t, TweenValue::Of(to), time);
}
TweenHandle MoveLocalY(GameObject* t, float to, float time) {
    return Start(TweenKind::MoveLocalY, t, TweenValue::Of(to), time);
}
TweenHandle MoveLocalZ(GameObject* t, float to, float time) {
    return Start(TweenKind::MoveLocalZ, t, TweenValue::Of(to), time);
}
TweenHandle Scale(GameObject* t, const Vector3& to, float time) {
    return Start(TweenKind::Scale, t, TweenValue::Of(to), time);
}
TweenHandle ScaleX(GameObject* t, float to, float time) {
    return Start(TweenKind::ScaleX, t, TweenValue::Of(to), time);
}
TweenHandle ScaleY(GameObject* t, float to, float time) {
    return Start(TweenKind::ScaleY, t, TweenValue::Of(to), time);
}
TweenHandle ScaleZ(GameObject* t, float to, float time) {
    return Start(TweenKind::ScaleZ, t, TweenValue::Of(to), time);
}
TweenHandle Rotate(GameObject* t, const Vector3& to, float time) {
    return Start(TweenKind::Rotate, t, TweenValue::Of(to), time);
}
TweenHandle RotateX(GameObject* t, float to, float time) {
    return Start(TweenKind::RotateX, t, TweenValue::Of(to), time);
}
TweenHandle RotateY(GameObject* t, float to, float time) {
    return Start(TweenKind::RotateY, t, TweenValue::Of(to), time);
}
TweenHandle RotateZ(GameObject* t, float to, float time) {
    return Start(TweenKind::RotateZ, t, TweenValue::Of(to), time);
}
TweenHandle RotateAround(GameObject* t, const Vector3& axis, float degrees, float time) {
    // Axis first and degrees fourth: the layout that Apply reads back.
    return Start(TweenKind::RotateAround, t, TweenValue{{axis.x, axis.y, axis.z, degrees}}, time);
}
// Color names this function inside the namespace, so the type has to be written ::Color.
TweenHandle Color(GameObject* t, const ::Color& to, float time) {
    return Start(TweenKind::Color, t, TweenValue::Of(to), time);
}
TweenHandle Alpha(GameObject* t, float to, float time) {
    return Start(TweenKind::Alpha, t, TweenValue::Of(to), time);
}
TweenHandle CanvasAlpha(GameObject* t, float to, float time) {
    return Start(TweenKind::CanvasAlpha, t, TweenValue::Of(to), time);
}
// The start is passed in because Begin has no object property to read for this kind. The owner
// only ties the tween to its lifetime and may be null.
TweenHandle Value(GameObject* owner, float from, float to, float time) {
    return Start(TweenKind::Value, owner, TweenValue::Of(to), time).setFrom(from);
}
TweenHandle Value(GameObject* owner, const Vector3& from, const Vector3& to, float time) {
    return Start(TweenKind::Value3, owner, TweenValue::Of(to), time).setFrom(from);
}
TweenHandle Value(GameObject* owner, const ::Color& from, const ::Color& to, float time) {
    return Start(TweenKind::ValueColor, owner, TweenValue::Of(to), time).setFrom(from);
}
// A delayed call is a tween whose duration is the wait and whose completion is fn. Cancelling it
// drops fn unless callOnComplete is set, and if the owner is destroyed first, fn does not run.
TweenHandle Delayed(GameObject* owner, float delay, std::function<void()> fn) {
    return Start(TweenKind::Delayed, owner, TweenValue{}, delay).setOnComplete(std::move(fn));
}

void Cancel(int id, bool callOnComplete) {
    if (TweenEngine* e = Tweens()) e->Cancel(id, callOnComplete);
}
void Cancel(const GameObject* target) {
    if (TweenEngine* e = Tweens()) e->Cancel(target);
}
void CancelAll() {
    if (TweenEngine* e = Tweens()) e->CancelAll();
}
void Pause(int id) {
    if (TweenEngine* e = Tweens()) e->Pause(id);
}
void Resume(int id) {
    if (TweenEngine* e = Tweens()) e->Resume(id);
}
void Pause(const GameObject* target) {
    if (TweenEngine* e = Tweens()) e->Pause(target);
}
void Resume(const GameObject* target) {
    if (TweenEngine* e = Tweens()) e->Resume(target);
}
bool IsTweening(int id) {
    TweenEngine* e = Tweens();
    return e && e->IsTweening(id);
}
bool IsTweening(const GameObject* target) {
    TweenEngine* e = Tweens();
    return e && e->IsTweening(target);
}
// Growing ahead of a burst of tweens spares the full-pool warning and the reallocation in
// Allocate. A smaller number than the current size changes nothing.
void SetCapacity(int n) {
    if (TweenEngine* e = Tweens()) e->SetCapacity(n);
}
int Capacity() {
    TweenEngine* e = Tweens();
    return e ? e->Capacity() : 0;
}
int ActiveCount() {
    TweenEngine* e = Tweens();
    return e ? e->ActiveCount() : 0;
}
}  // namespace Tween
