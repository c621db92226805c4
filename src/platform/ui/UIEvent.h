#pragma once
// A list of listeners called in order, like a button's onClick. A listener may add or remove listeners,
// or destroy the owner, while the event runs; an exception in one is logged and the others still run.
#include <utility>

#include "platform/core/ListenerList.h"

template <class... Args>
class UIEvent {
public:
    using Listener = typename ListenerList<Args...>::Handler;

    // Returns an id for RemoveListener.
    int AddListener(Listener fn) { return list_.Add(std::move(fn)); }
    void RemoveListener(int id) { list_.Remove(id); }
    void RemoveAllListeners() { list_.Clear(); }
    int listenerCount() const { return static_cast<int>(list_.size()); }

    void Invoke(Args... args) const { list_.RaiseGuarded("UI listener", args...); }

private:
    ListenerList<Args...> list_;
};
