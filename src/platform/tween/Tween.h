#pragma once
// The tweening library: move, scale, rotate, colour, opacity and value tweens with easing curves,
// delays, loops and ping-pong, update and completion actions, cancel, pause and resume by id or by object.
// The engine owns one TweenEngine and updates it every frame after the delayed calls; game code uses the
// free functions of namespace Tween below.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

enum class TweenKind : uint8_t {
    Move,
    MoveLocal,
    MoveX,
    MoveY,
    MoveZ,
    MoveLocalX,
    MoveLocalY,
    MoveLocalZ,
    Scale,
    ScaleX,
    ScaleY,
    ScaleZ,
    Rotate,
    RotateX,
    RotateY,
    RotateZ,
    RotateAround,
    Color,
    Alpha,
    CanvasAlpha,
    Value,
    Value3,
    ValueColor,
    Delayed
};

// Up to four numbers: the start or end value of a tween (one value, a vector, a colour or an axis and angle).
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
    static TweenValue Of(float x) { return {{x, 0, 0, 0}}; }
    static TweenValue Of(const Vector3& p) { return {{p.x, p.y, p.z, 0}}; }
    static TweenValue Of(const Color& c) { return {{c.r, c.g, c.b, c.a}}; }
};

class TweenEngine {
public:
    static constexpr int kDefaultCapacity = 256;
    static constexpr const char* kPoolFullWarning =
        "Tween pool full: growing it (give the tween library more room with Tween::SetCapacity)";
    static constexpr const char* kNoTargetError = "Tween started without a target object";
    static constexpr const char* kNoColorError = "Tween target has no Graphic, MeshRenderer or TextMesh: ";
    static constexpr const char* kNoCanvasGroupError = "Tween target has no CanvasGroup: ";
    static constexpr const char* kFromMismatchError = "Tween setFrom value does not match the tween's kind";
    static constexpr const char* kUpdateMismatchError =
        "Tween setOnUpdate action does not match the tween's kind";
    static constexpr const char* kActionException = "Exception in a tween action: ";

    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // One frame: delays count down, tweens advance on scaled dt (or unscaled when they ignore the time
    // scale), values are applied, then update and completion actions run. Tweens started during the
    // update wait for the next frame.
    void Update(float dt, float unscaledDt);

    // Starts a tween of `kind` on `target` (the owner for Value and Delayed tweens, which may be null).
    TweenHandle Add(TweenKind kind, GameObject* target, const TweenValue& to, float time);

    void Cancel(int id, bool callOnComplete = false);
    void Cancel(const GameObject* target);
    void CancelAll();
    void Pause(int id) { SetPaused(id, true); }
    void Resume(int id) { SetPaused(id, false); }
    void Pause(const GameObject* target) { SetPaused(target, true); }
    void Resume(const GameObject* target) { SetPaused(target, false); }
    bool IsTweening(int id) const;
    bool IsTweening(const GameObject* target) const;  // paused and delayed tweens count

    // Preallocates room for n simultaneous tweens (never shrinks). A full pool grows on its own and
    // warns once.
    void SetCapacity(int n);
    int Capacity() const { return static_cast<int>(keys_.size()); }
    int ActiveCount() const { return active_; }

private:
    friend class TweenHandle;
    enum class Loop : uint8_t { None, Restart, PingPong };
    enum class Paint : uint8_t { None, Graphic, MeshRenderer, TextMesh, CanvasGroup };

    // What the update scans to find a tween: its id (0 when the slot is free) and target.
    struct Key {
        int id = 0;
        Ref<GameObject> target;
        const GameObject* targetAddress = nullptr;  // where the target was when the tween began
    };
    // What the update reads every frame of every tween, one small record per slot in a dense array: the
    // clock of the tween, and for a running number tween with a stock curve (the common kind, stepped
    // in place) its two ends and curve. The ends and curve mirror the slot's; Refresh copies them after
    // any change to the slot.
    struct Hot {
        double elapsed = 0;      // in the current leg
        double invDuration = 0;  // spares a division per frame
        float duration = 0;
        float from = 0;
        float to = 0;
        uint32_t pass = 0;  // the update pass it was started in
        uint8_t flags = 0;  // kQuick, kBackward, kUnscaled, kOwned
        Ease ease = Ease::Linear;
    };
    static constexpr uint8_t kQuick = 1;     // a started, unpaused number tween with a stock curve
    static constexpr uint8_t kBackward = 2;  // on the way back of a ping-pong
    static constexpr uint8_t kUnscaled = 4;  // ignores the time scale
    static constexpr uint8_t kOwned = 8;     // has an owner whose death ends it
    // The numbers of a running tween, in one contiguous array.
    struct Slot {
        double delay = 0;
        int legsDone = 0;   // parity only when looping for ever
        int totalLegs = 1;  // -1: for ever
        TweenKind kind = TweenKind::Value;
        Loop loop = Loop::None;
        Ease ease = Ease::Linear;
        bool started = false;
        bool paused = false;
        bool ignoreTimeScale = false;
        bool useCurve = false;
        bool hasFrom = false;
        float from[4] = {0, 0, 0, 0};
        float to[4] = {0, 0, 0, 0};
        Paint paintKind = Paint::None;
        Ref<Component> paint;
    };
    // Actions and the authored curve (the number action, run by most tweens every frame, in blocks of its
    // own so the update reads it densely); kept in fixed blocks that never move, so an action can start tweens
    // (and grow the pool) while it runs.
    struct Actions {
        std::function<void(Vector3)> onVector;
        std::function<void(::Color)> onColor;
        std::function<void()> onComplete;
        AnimationCurve curve;
    };
    static constexpr uint32_t kBlockShift = 8;
    static constexpr uint32_t kBlockSize = 1u << kBlockShift;

    // The number of values a kind animates (1, 3, 4, or 0 for a turn or a delayed call) and its axis.
    static int Dims(TweenKind kind);
    static int Axis(TweenKind kind);
    Slot* Find(int id, uint32_t slot);
    // Runs f(slot) for every live tween of the target.
    template <class F>
    void ForEachOf(const GameObject* target, F&& f) const;
    void SetPaused(int id, bool paused);
    void SetPaused(const GameObject* target, bool paused);
    int FindIndex(int id) const;
    Actions& ActionsAt(uint32_t i) { return blocks_[i >> kBlockShift][i & (kBlockSize - 1)]; }
    std::function<void(float)>& FloatActionAt(uint32_t i) {
        return floatBlocks_[i >> kBlockShift][i & (kBlockSize - 1)];
    }
    // Copies what the quick step needs from the slot into its hot record (after any change to the slot).
    void Refresh(uint32_t i);
    uint32_t Allocate();
    void Grow(size_t n);
    void Release(uint32_t i);
    // One tween's part of a frame.
    void Step(uint32_t i, float dt, float unscaledDt);
    // A number tween moved on by `step` inside its leg, its action called with the eased value; false
    // (nothing done) when the step reaches the leg's end, which the full step handles.
    bool StepInLeg(uint32_t i, double step, float from, float to, Ease ease, bool backward);
    bool Begin(uint32_t i);
    void Advance(uint32_t i, double step);
    bool Apply(uint32_t i, float eased, TweenValue& out);
    // Runs an update action where it is stored. While it runs, a new action given to the same tween
    // waits in `pending` and the running one is never destroyed (not even by a cancel); both are
    // settled once it returns.
    template <class Fn, class Arg>
    void RunInPlace(uint32_t i, Fn& held, Fn& pending, Arg arg);
    // Stores an update action, or keeps it aside when the action it replaces is the one running.
    template <class Fn>
    void AssignAction(Fn& member, Fn& pending, Fn&& fn) {
        if (static_cast<const void*>(&member) == runningAction_) {
            pending = std::move(fn);
            runningChanged_ = true;
        }
        else
            member = std::move(fn);
    }

    std::vector<Key> keys_;
    std::vector<Hot> hot_;
    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<Actions[]>> blocks_;
    std::vector<std::unique_ptr<std::function<void(float)>[]>> floatBlocks_;
    std::vector<uint32_t> free_;  // free slots; the next one used is at the back
    size_t highWater_ = 0;        // one past the highest slot ever used: the scans stop there
    // Live tweens by their target's address at the start: an object none of them began on has none,
    // so the scans by target (a crowd's hops cancelled one by one) stop at once.
    std::unordered_map<const GameObject*, uint32_t> byTarget_;
    int nextId_ = 1;
    int active_ = 0;
    uint32_t pass_ = 0;  // counts updates; a tween started during one skips it
    bool warnedFull_ = false;
    // The update action running now (null between actions), and whether its tween changed meanwhile.
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    uint32_t running_ = kNoSlot;
    const void* runningAction_ = nullptr;
    bool runningChanged_ = false;  // the running action's tween ended or was given a new action
    std::function<void(float)> pendingFloat_;
    std::function<void(Vector3)> pendingVector_;
    std::function<void(::Color)> pendingColor_;
};

// The tween vocabulary of game code, on the current engine. Every call returns a handle to chain settings
// on; a call with a null target logs an error and returns a handle with id -1.
namespace Tween {
TweenHandle Move(GameObject* target, const Vector3& to, float time);  // world position
TweenHandle MoveLocal(GameObject* target, const Vector3& to, float time);
TweenHandle MoveX(GameObject* target, float to, float time);  // one world axis; the others are left alone
TweenHandle MoveY(GameObject* target, float to, float time);
TweenHandle MoveZ(GameObject* target, float to, float time);
TweenHandle MoveLocalX(GameObject* target, float to, float time);
TweenHandle MoveLocalY(GameObject* target, float to, float time);
TweenHandle MoveLocalZ(GameObject* target, float to, float time);
TweenHandle Scale(GameObject* target, const Vector3& to, float time);  // local scale
TweenHandle ScaleX(GameObject* target, float to, float time);
TweenHandle ScaleY(GameObject* target, float to, float time);
TweenHandle ScaleZ(GameObject* target, float to, float time);
// Local Euler angles from the current ones, each angle the short way round (within 180 degrees); for a
// full turn use RotateAround. The per-axis forms keep the other two angles as they were at the start.
TweenHandle Rotate(GameObject* target, const Vector3& toLocalEuler, float time);
TweenHandle RotateX(GameObject* target, float toAngle, float time);
TweenHandle RotateY(GameObject* target, float toAngle, float time);
TweenHandle RotateZ(GameObject* target, float toAngle, float time);
// Turns by `degrees` about a local axis from the rotation at start (360 is a full turn).
TweenHandle RotateAround(GameObject* target, const Vector3& localAxis, float degrees, float time);
// Colour and opacity of the object's Graphic (Image, Text), MeshRenderer or TextMesh.
TweenHandle Color(GameObject* target, const ::Color& to, float time);
TweenHandle Alpha(GameObject* target, float to, float time);
// Opacity of the object's CanvasGroup.
TweenHandle CanvasAlpha(GameObject* target, float to, float time);
// A number, vector or colour handed to setOnUpdate every frame; the owner (may be null) ends it by dying.
TweenHandle Value(GameObject* owner, float from, float to, float time);
TweenHandle Value(GameObject* owner, const Vector3& from, const Vector3& to, float time);
TweenHandle Value(GameObject* owner, const ::Color& from, const ::Color& to, float time);
// Runs fn after `delay` seconds unless the owner (may be null) is gone by then.
TweenHandle Delayed(GameObject* owner, float delay, std::function<void()> fn);

void Cancel(int id, bool callOnComplete = false);
void Cancel(const GameObject* target);
void CancelAll();
void Pause(int id);
void Resume(int id);
void Pause(const GameObject* target);
void Resume(const GameObject* target);
bool IsTweening(int id);
bool IsTweening(const GameObject* target);
void SetCapacity(int n);
int Capacity();
int ActiveCount();
}  // namespace Tween
