#pragma once
// A list of listeners called in order, like a button's onClick. A listener may add or remove listeners,
// or destroy the owner, while the event runs; an exception in one is logged and the others still run.
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        // A copy: the listeners may change the list or destroy the object that owns it.
        const std::vector<Entry> running = listeners_;
        for (const Entry& e : running) {
            if (!e.fn) continue;
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Exception in UI listener: ") + ex.what());
            } catch (...) {
                Log::Error("Exception in UI listener");
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};
