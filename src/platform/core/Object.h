#pragma once
// Base of every engine object, and the handle that reads as null once its object is destroyed.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }
    // Looks an object up by its handle parts; null once it is destroyed. Inline: every handle read
    // of every frame comes here.
    static Object* Find(uint32_t slot, uint32_t generation) {
        if (slot >= table_.size()) return nullptr;
        const Entry& e = table_[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    // Live objects, for leak checks in tests.
    static size_t LiveCount();

private:
    // One entry per slot: the object living there and the generation its handles must carry. Slot 0
    // is never used, so a handle never set finds nothing.
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static inline std::vector<Entry> table_;

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A handle to an engine object: reads as null once the object is destroyed (never dangles).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit like a pointer
        if (p) { slot_ = p->Slot(); generation_ = p->Generation(); }
    }
    // From a handle to a derived class only; going down the hierarchy needs a checked cast.
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(Object::Find(slot_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    // True when this handle was ever set (even if its object is gone since).
    bool WasSet() const { return generation_ != 0; }
    void Reset() { slot_ = 0; generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};
