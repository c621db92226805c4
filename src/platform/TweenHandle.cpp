/*
 * Adjusts a tween through a small handle. Each setter asks the current engine for its tween
 * engine, looks the tween up by id and slot, and writes only if both are found. Timing and start
 * values go into the state that Find returns, while curves and callbacks go into the actions kept
 * for the slot. A copy of the handle comes back either way, so calls can be chained.
 */
#include "platform/TweenHandle.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Tween.h"

// Chain calls on a tween that has ended (or never started) do nothing.
namespace {
TweenEngine* HandleEngine() {
    Engine* e = Engine::Current();
    return e ? &e->tweens() : nullptr;
}
}  // namespace

TweenHandle TweenHandle::setEase(Ease ease) const {
    if (TweenEngine* e = HandleEngine())
        if (auto* s = e->Find(id_, slot_)) {
            s->ease = ease;
            // Turns off a curve chosen earlier, so the last setEase call decides.
            s->useCurve = false;
        }
    return *this;
}

TweenHandle TweenHandle::setEase(const AnimationCurve& curve) const {
    if (TweenEngine* e = HandleEngine())
        if (auto* s = e->Find(id_, slot_)) {
            e->ActionsAt(slot_).curve = curve;
            s->useCurve = true;
        }
    return *this;
}

// Only a tween that has not started takes a delay. Negative, infinite and NaN values become 0, so
// -2 gives 0 and 1.5 stays 1.5.
TweenHandle TweenHandle::setDelay(float seconds) const {
    if (TweenEngine* e = HandleEngine())
        if (auto* s = e->Find(id_, slot_))
            if (!s->started) s->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

TweenHandle TweenHandle::setLoopCount(int n) const {
    if (TweenEngine* e = HandleEngine())
        if (auto* s = e->Find(id_, slot_)) {
            s->loop = TweenEngine::Loop::Restart;
            // Zero or a negative count stores -1, the same value as setRepeatForever.
            s->totalLegs = n > 0 ? n : -1;
        }
    return *this;
}

TweenHandle TweenHandle::setLoopPingPong(int n) const {
    if (TweenEngine* e = HandleEngine())
        if (auto* s = e->Find(id_, slot_)) {
            s->loop = TweenEngine::Loop::PingPong;
            // One round is two legs, there and back, so 3 gives 6. The bound keeps 2 * n from
            // overflowing; counts at or above it store -1.
            s->totalLegs = n > 0 && n < INT_MAX / 2 ? 2 * n : -1;
        }
    return *this;
}

TweenHandle TweenHandle::setRepeatForever() const {
    if (TweenEngine* e = HandleEngine())
        if (auto* s = e->Find(id_, slot_)) {
            if (s->loop == TweenEngine::Loop::None) s->loop = TweenEngine::Loop::Restart;
            s->totalLegs = -1;
            // Keeps just the odd or even part, 5 becoming 1 and 4 becoming 0, so a ping-pong stays
            // on the same leg of its round.
            s->legsDone &= 1;
        }
    return *this;
}

TweenHandle TweenHandle::setIgnoreTimeScale(bool ignore) const {
    if (TweenEngine* e = HandleEngine())
        if (auto* s = e->Find(id_, slot_)) s->ignoreTimeScale = ignore;
    return *this;
}

// ActionsAt is given only the slot, so Find must first confirm that the id still matches. A second
// call replaces the first callback.
TweenHandle TweenHandle::setOnComplete(std::function<void()> fn) const {
    if (TweenEngine* e = HandleEngine())
        if (e->Find(id_, slot_)) e->ActionsAt(slot_).onComplete = std::move(fn);
    return *this;
}

// A float callback is accepted for a tween of any kind, while the Vector3 and Color forms need
// three and four components.
TweenHandle TweenHandle::setOnUpdate(std::function<void(float)> fn) const {
    if (TweenEngine* e = HandleEngine())
        if (e->Find(id_, slot_)) e->ActionsAt(slot_).onFloat = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::setOnUpdate(std::function<void(Vector3)> fn) const {
    if (TweenEngine* e = HandleEngine())
        if (auto* s = e->Find(id_, slot_)) {
            if (TweenEngine::Dims(s->kind) != 3)
                Log::Error(TweenEngine::kUpdateMismatchError);
            else
                e->ActionsAt(slot_).onVector = std::move(fn);
        }
    return *this;
}

TweenHandle TweenHandle::setOnUpdate(std::function<void(Color)> fn) const {
    if (TweenEngine* e = HandleEngine())
        if (auto* s = e->Find(id_, slot_)) {
            if (TweenEngine::Dims(s->kind) != 4)
                Log::Error(TweenEngine::kUpdateMismatchError);
            else
                e->ActionsAt(slot_).onColor = std::move(fn);
        }
    return *this;
}

TweenHandle TweenHandle::setFrom(float from) const {
    if (TweenEngine* e = HandleEngine())
        if (auto* s = e->Find(id_, slot_)) {
            if (TweenEngine::Dims(s->kind) != 1) {
                Log::Error(TweenEngine::kFromMismatchError);
            } else {
                // These kinds have one component but turn about a chosen axis. Once started, the
                // value goes to the index given by Axis; before that it goes to from[0], as for
                // other one-component kinds.
                const bool oneAngle = s->kind == TweenKind::RotateX || s->kind == TweenKind::RotateY ||
                                      s->kind == TweenKind::RotateZ;
                s->from[s->started && oneAngle ? TweenEngine::Axis(s->kind) : 0] = from;
                s->hasFrom = true;
            }
        }
    return *this;
}

TweenHandle TweenHandle::setFrom(const Vector3& from) const {
    if (TweenEngine* e = HandleEngine())
        if (auto* s = e->Find(id_, slot_)) {
            if (TweenEngine::Dims(s->kind) != 3) {
                Log::Error(TweenEngine::kFromMismatchError);
            } else {
                std::copy_n(TweenValue::Of(from).v, 3, s->from);
                s->hasFrom = true;
            }
        }
    return *this;
}

TweenHandle TweenHandle::setFrom(const Color& from) const {
    if (TweenEngine* e = HandleEngine())
        if (auto* s = e->Find(id_, slot_)) {
            if (TweenEngine::Dims(s->kind) != 4) {
                Log::Error(TweenEngine::kFromMismatchError);
            } else {
                std::copy_n(TweenValue::Of(from).v, 4, s->from);
                s->hasFrom = true;
            }
        }
    return *this;
}
