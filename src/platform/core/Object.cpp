#include "platform/core/Object.h"

#include <vector>

namespace {
struct Entry {
    Object* object = nullptr;
    uint32_t generation = 1;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries(1);  // slot 0 is never used
    return entries;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
size_t g_live = 0;
}  // namespace

Object::Object() {
    auto& entries = Entries();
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
    auto& e = Entries()[slot_];
    e.object = nullptr;
    ++e.generation;
    if (e.generation == 0) e.generation = 1;
    FreeSlots().push_back(slot_);
    --g_live;
}

Object* Object::Find(uint32_t slot, uint32_t generation) {
    const auto& entries = Entries();
    if (slot >= entries.size()) return nullptr;
    const Entry& e = entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

size_t Object::LiveCount() { return g_live; }
