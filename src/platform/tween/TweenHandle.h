#pragma once
// A running tween, by id: the chain methods look the tween up each time, so a handle stays safe to use
// after its tween has ended (the call then does nothing) or after the tween pool has grown.
#include <cstdint>
#include <functional>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"
#include "platform/core/Math.h"

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(int id, uint32_t slot) : id_(id), slot_(slot) {}

    // The tween's id (> 0), or -1 when no tween was started.
    int id() const { return id_; }
    bool valid() const { return id_ > 0; }

    // Curve of the motion; Linear unless set. An authored curve is read over times 0..1.
    TweenHandle setEase(Ease ease) const;
    TweenHandle setEase(const AnimationCurve& curve) const;
    // Seconds before the tween starts; its start value is read when the delay is over.
    TweenHandle setDelay(float seconds) const;
    // Plays n times in all, each time from the start value (1: once; 0 or less: for ever).
    TweenHandle setLoopCount(int n) const;
    // Goes there and back n times (0 or -1: for ever); it ends on its start value.
    TweenHandle setLoopPingPong(int n = -1) const;
    // Loops for ever, restarting (or ping-ponging if that was set).
    TweenHandle setRepeatForever() const;
    // Runs on unscaled time, so it plays on while the game is paused or slowed down.
    TweenHandle setIgnoreTimeScale(bool ignore = true) const;
    // Runs once after the final value is applied; never when the tween is cancelled or its target dies.
    TweenHandle setOnComplete(std::function<void()> fn) const;
    // Runs every frame after the value is applied. The float form gets the value of one-value tweens
    // (Value, MoveX, Alpha...) and the eased progress of the others; the Vector3 and Color forms get
    // the value of three-value and colour tweens.
    TweenHandle setOnUpdate(std::function<void(float)> fn) const;
    TweenHandle setOnUpdate(std::function<void(Vector3)> fn) const;
    TweenHandle setOnUpdate(std::function<void(Color)> fn) const;
    // Start value instead of the target's value at start (of the tween's kind: one value, three, or a
    // colour).
    TweenHandle setFrom(float from) const;
    TweenHandle setFrom(const Vector3& from) const;
    TweenHandle setFrom(const Color& from) const;

private:
    // Runs f(engine, slot) on the live tween; nothing once it has ended. Returns this handle.
    template <class F>
    TweenHandle Edit(F&& f) const;
    // The same for a setting that fits only tweens of `dims` values; on others it logs `mismatch`.
    template <class F>
    TweenHandle EditOfDims(int dims, const char* mismatch, F&& f) const;

    int id_ = -1;
    uint32_t slot_ = 0;
};
