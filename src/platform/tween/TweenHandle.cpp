/*
 * Applies chained settings to a tween that the running engine holds. Each setter goes through
 * Edit, which finds the tween by id and slot, changes its record and refreshes it; settings that
 * fit a certain number of values pass the check in EditOfDims first. The callbacks and the
 * authored curve are kept outside that record, under the same slot index. The handle comes back
 * either way, so a chain carries on when the tween is gone.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"

// Chain calls on a tween that has ended (or never started) do nothing.
namespace {
TweenEngine* HandleEngine() {
    Engine* e = Engine::Current();
    return e ? &e->tweens() : nullptr;
}
}  // namespace

template <class F>
TweenHandle TweenHandle::Edit(F&& f) const {
    if (TweenEngine* e = HandleEngine())
        if (auto* s = e->Find(id_, slot_)) {
            f(*e, *s);
            // Looked up a second time because f may have ended the tween, and its slot must then
            // be left alone.
            if (e->Find(id_, slot_)) e->Refresh(slot_);  // the update's hot record follows the change
        }
    return *this;
}

template <class F>
TweenHandle TweenHandle::EditOfDims(int dims, const char* mismatch, F&& f) const {
    return Edit([&](TweenEngine& e, auto& s) {
        // On a mismatch f is skipped, so the setting keeps its old value.
        if (TweenEngine::Dims(s.kind) != dims)
            Log::Error(mismatch);
        else
            f(e, s);
    });
}

TweenHandle TweenHandle::setEase(Ease ease) const {
    return Edit([ease](TweenEngine&, auto& s) {
        s.ease = ease;
        // Without this, a curve set earlier would stay selected over the named ease.
        s.useCurve = false;
    });
}

TweenHandle TweenHandle::setEase(const AnimationCurve& curve) const {
    return Edit([&](TweenEngine& e, auto& s) {
        e.ActionsAt(slot_).curve = curve;
        s.useCurve = true;
    });
}

TweenHandle TweenHandle::setDelay(float seconds) const {
    return Edit([seconds](TweenEngine&, auto& s) {
        // Ignored once the tween has started. A negative, infinite or NaN delay becomes 0: -2
        // gives 0, 1.5 stays 1.5.
        if (!s.started) s.delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    });
}

TweenHandle TweenHandle::setLoopCount(int n) const {
    return Edit([n](TweenEngine&, auto& s) {
        s.loop = TweenEngine::Loop::Restart;
        s.totalLegs = n > 0 ? n : -1;
    });
}

TweenHandle TweenHandle::setLoopPingPong(int n) const {
    return Edit([n](TweenEngine&, auto& s) {
        s.loop = TweenEngine::Loop::PingPong;
        // One round is two legs, so 3 gives 6. From INT_MAX / 2 up, doubling is avoided and the
        // tween loops for ever.
        s.totalLegs = n > 0 && n < INT_MAX / 2 ? 2 * n : -1;
    });
}

TweenHandle TweenHandle::setRepeatForever() const {
    return Edit([](TweenEngine&, auto& s) {
        if (s.loop == TweenEngine::Loop::None) s.loop = TweenEngine::Loop::Restart;
        s.totalLegs = -1;
        // Keeps only whether the count is odd or even (5 becomes 1, 4 becomes 0), so a ping-pong
        // stays on the same kind of leg.
        s.legsDone &= 1;
    });
}

TweenHandle TweenHandle::setIgnoreTimeScale(bool ignore) const {
    return Edit([ignore](TweenEngine&, auto& s) { s.ignoreTimeScale = ignore; });
}

TweenHandle TweenHandle::setOnComplete(std::function<void()> fn) const {
    return Edit([&](TweenEngine& e, auto&) { e.ActionsAt(slot_).onComplete = std::move(fn); });
}

TweenHandle TweenHandle::setOnUpdate(std::function<void(float)> fn) const {
    return Edit([&](TweenEngine& e, auto&) { e.AssignAction(e.FloatActionAt(slot_), e.pendingFloat_, std::move(fn)); });
}

TweenHandle TweenHandle::setOnUpdate(std::function<void(Vector3)> fn) const {
    return EditOfDims(3, TweenEngine::kUpdateMismatchError,
                      [&](TweenEngine& e, auto&) {
                          e.AssignAction(e.ActionsAt(slot_).onVector, e.pendingVector_, std::move(fn));
                      });
}

TweenHandle TweenHandle::setOnUpdate(std::function<void(Color)> fn) const {
    return EditOfDims(4, TweenEngine::kUpdateMismatchError,
                      [&](TweenEngine& e, auto&) {
                          e.AssignAction(e.ActionsAt(slot_).onColor, e.pendingColor_, std::move(fn));
                      });
}

TweenHandle TweenHandle::setFrom(float from) const {
    return EditOfDims(1, TweenEngine::kFromMismatchError, [from](TweenEngine&, auto& s) {
        const bool oneAngle =
            s.kind == TweenKind::RotateX || s.kind == TweenKind::RotateY || s.kind == TweenKind::RotateZ;
        // A one-axis rotation has one value, but once started its start value sits at the index of
        // its axis; before that, and for other one-value kinds, it goes to index 0.
        s.from[s.started && oneAngle ? TweenEngine::Axis(s.kind) : 0] = from;
        s.hasFrom = true;
    });
}

TweenHandle TweenHandle::setFrom(const Vector3& from) const {
    return EditOfDims(3, TweenEngine::kFromMismatchError, [&from](TweenEngine&, auto& s) {
        std::copy_n(TweenValue::Of(from).v, 3, s.from);
        s.hasFrom = true;
    });
}

TweenHandle TweenHandle::setFrom(const Color& from) const {
    return EditOfDims(4, TweenEngine::kFromMismatchError, [&from](TweenEngine&, auto& s) {
        std::copy_n(TweenValue::Of(from).v, 4, s.from);
        s.hasFrom = true;
    });
}
