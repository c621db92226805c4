#pragma once
// Brings work from outside services (HTTP replies, SDK notifications) to the engine's main thread.
// Everything here is called on the main thread; other threads hand results over through their own
// locked queues, which a FramePump drains at each step.
#include <functional>
#include <memory>
#include <string_view>

namespace MainThread {
// Runs fn at the next Engine::Step of the current engine, unless owner has expired by then.
// Without a running engine the work is dropped with an error line naming `what`; returns false.
bool Post(const std::weak_ptr<void>& owner, std::function<void()> fn, std::string_view what);
}  // namespace MainThread

// Calls tick once per engine step for as long as it returns true (restart it with Wake).
// If the engine it runs on is destroyed first, onEngineGone runs instead, during that teardown,
// so work that belonged to the dead engine is dropped rather than delivered to the next one.
class FramePump {
public:
    FramePump(std::function<bool()> tick, std::function<void()> onEngineGone);
    ~FramePump();
    FramePump(const FramePump&) = delete;
    FramePump& operator=(const FramePump&) = delete;

    // Makes sure tick runs at the next step; false when no engine runs.
    bool Wake();
    bool scheduled() const;

private:
    struct State;
    struct Ticket;
    static void Schedule(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
};
