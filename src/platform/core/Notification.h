#pragma once
// A list of parameterless listeners that can be added and removed at any time, even while it is raised.
#include <functional>
#include <utility>
#include <vector>

class Notification {
public:
    // Returns the id to remove the listener with.
    int Add(std::function<void()> fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void Remove(int id) {
        for (size_t i = 0; i < listeners_.size(); ++i)
            if (listeners_[i].first == id) {
                listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    // Calls every listener present when raised and still present when its turn comes.
    void Raise() {
        const auto snapshot = listeners_;
        for (const auto& [id, fn] : snapshot)
            if (Has(id) && fn) fn();
    }
    bool Has(int id) const {
        for (const auto& l : listeners_)
            if (l.first == id) return true;
        return false;
    }
    size_t count() const { return listeners_.size(); }

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int lastId_ = 0;
};
