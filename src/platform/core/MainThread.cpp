#include "platform/core/MainThread.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace MainThread {
bool Post(const std::weak_ptr<void>& owner, std::function<void()> fn, std::string_view what) {
    Engine* const engine = Engine::Current();
    if (!engine) {
        Log::Error("NO ENGINE TO DELIVER " + std::string(what));
        return false;
    }
    engine->Post([owner, fn = std::move(fn)] {
        if (!owner.expired()) fn();
    });
    return true;
}
}  // namespace MainThread

struct FramePump::State {
    std::function<bool()> tick;
    std::function<void()> onEngineGone;
    bool scheduled = false;
};

// Rides in the engine's posted queue; destroyed unrun only when the engine itself goes away.
struct FramePump::Ticket {
    std::weak_ptr<State> state;
    bool ran = false;
    ~Ticket() {
        if (ran) return;
        if (const auto s = state.lock()) {
            s->scheduled = false;
            if (s->onEngineGone) s->onEngineGone();
        }
    }
};

FramePump::FramePump(std::function<bool()> tick, std::function<void()> onEngineGone)
    : state_(std::make_shared<State>()) {
    state_->tick = std::move(tick);
    state_->onEngineGone = std::move(onEngineGone);
}

FramePump::~FramePump() {
    // A ticket still queued sees the expired state and does nothing.
    state_->onEngineGone = nullptr;
}

bool FramePump::scheduled() const {
    return state_->scheduled;
}

bool FramePump::Wake() {
    if (state_->scheduled) return true;
    if (!Engine::Current()) return false;
    Schedule(state_);
    return true;
}

void FramePump::Schedule(const std::shared_ptr<State>& state) {
    state->scheduled = true;
    auto ticket = std::make_shared<Ticket>();
    ticket->state = state;
    Engine::Current()->Post([ticket] {
        ticket->ran = true;
        const auto s = ticket->state.lock();
        if (!s) return;
        s->scheduled = false;
        // The tick may wake the pump itself (a callback that starts new work); schedule once.
        if (s->tick() && !s->scheduled && Engine::Current()) Schedule(s);
    });
}
