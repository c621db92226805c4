/*
 * Gives each object a slot in a shared table and frees it on destruction, raising the slot's
 * generation so old handles stop matching.
 */
#include "platform/core/Object.h"

#include <vector>

namespace {
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
size_t g_live = 0;
}  // namespace

Object::Object() {
    auto& entries = table_;
    if (entries.empty()) entries.emplace_back();  // slot 0 is never used
    auto& free = FreeSlots();
    if (free.empty()) {
        entries.push_back({});
        slot_ = static_cast<uint32_t>(entries.size() - 1);
    } else {
        slot_ = free.back();
        free.pop_back();
    }
    entries[slot_].object = this;
    generation_ = entries[slot_].generation;
    ++g_live;
}

Object::~Object() {
    auto& e = table_[slot_];
    e.object = nullptr;
    ++e.generation;
    // Zero marks a handle that was never set, so a wrapped generation skips to 1.
    if (e.generation == 0) e.generation = 1;
    FreeSlots().push_back(slot_);
    --g_live;
}

size_t Object::LiveCount() { return g_live; }
