#pragma once
// The one list of listeners of the engine and the game: static events that components join when created
// and leave when destroyed, and (through UIEvent) a button's onClick and the other UI events.
// Listeners may be added and removed at any time, even while the list is raised. A listener tied to an
// owner is skipped (and dropped) once its owner is destroyed, so a forgotten removal never calls into a
// dead component.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

template <class... Args>
class ListenerList {
public:
    using Handler = std::function<void(Args...)>;

    // Returns the id to remove the listener with.
    int Add(Handler fn) { return Push(Ref<Object>(), false, std::move(fn)); }
    int Add(Object* owner, Handler fn) { return Push(Ref<Object>(owner), owner != nullptr, std::move(fn)); }

    void Remove(int id) {
        for (size_t i = 0; i < listeners_.size(); ++i)
            if (listeners_[i].id == id) {
                listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    void Clear() { listeners_.clear(); }

    // Calls every listener present when raised and still present (and alive) when its turn comes.
    void Raise(Args... args) {
        DropDead();
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            if (!Has(e.id) || (e.owned && !e.owner)) continue;
            if (e.fn) e.fn(args...);
        }
    }

    // Calls every listener present when raised, in order, even one an earlier listener removed; an
    // exception in one is logged as "Exception in <what>" and the others still run. The list may be
    // changed, or the object owning it destroyed, by a listener.
    void RaiseGuarded(const char* what, Args... args) const {
        const std::vector<Entry> running = listeners_;
        for (const Entry& e : running) {
            if (!e.fn || (e.owned && !e.owner)) continue;
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Exception in ") + what + ": " + ex.what());
            } catch (...) {
                Log::Error(std::string("Exception in ") + what);
            }
        }
    }

    bool Has(int id) const {
        for (const Entry& e : listeners_)
            if (e.id == id) return true;
        return false;
    }
    // Live listeners.
    size_t count() const {
        size_t n = 0;
        for (const Entry& e : listeners_)
            if (!e.owned || e.owner) ++n;
        return n;
    }
    bool empty() const { return count() == 0; }
    // Every listener held, a dead owner's included until the next raise drops it.
    size_t size() const { return listeners_.size(); }

private:
    struct Entry {
        int id;
        Ref<Object> owner;
        bool owned;
        Handler fn;
    };

    int Push(Ref<Object> owner, bool owned, Handler fn) {
        listeners_.push_back({++lastId_, owner, owned, std::move(fn)});
        return lastId_;
    }
    void DropDead() {
        std::erase_if(listeners_, [](const Entry& e) { return e.owned && !e.owner; });
    }

    std::vector<Entry> listeners_;
    int lastId_ = 0;
};
