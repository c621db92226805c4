#pragma once
// Base of every engine object, and the handle that reads as null once its object is destroyed.
#include <cstdint>
#include <string>
#include <type_traits>

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }
    // Looks an object up by its handle parts; null once it is destroyed.
    static Object* Find(uint32_t slot, uint32_t generation);
    // Live objects, for leak checks in tests.
    static size_t LiveCount();

private:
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
