#pragma once
// The three ways a manager becomes the single reachable instance of its class. The static handle is
// never cleared by destruction; a destroyed instance simply reads as absent.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace SingleInstance {
// Last one wins: the newcomer takes the handle, no test.
template <class T>
void RegisterLast(Ref<T>& handle, T* self) {
    handle = self;
}

// First one wins: when a live instance is already registered, the newcomer destroys its whole object
// and returns false; otherwise it registers. With `persistent`, the registered one survives scene loads.
template <class T>
bool RegisterFirst(Ref<T>& handle, T* self, bool persistent = false) {
    if (handle && handle.get() != self) {
        Destroy(self->gameObject());
        return false;
    }
    handle = self;
    if (persistent) DontDestroyOnLoad(self->gameObject());
    return true;
}

template <class T>
std::string ClassName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
    std::string full = status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    // The bare class name, as the scene's error lines show it.
    const size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}
}  // namespace SingleInstance

// Found or made on first use: the cached instance, else the first one found in the loaded scene, else a
// fresh component on a new hidden holder object that is never saved with the scene.
template <class T>
class LazySingleton : public Component {
public:
    static T* Instance() {
        if (T* cached = instance_.get()) return cached;
        Engine* engine = Engine::Current();
        if (!engine) return nullptr;
        const auto found = engine->FindObjectsOfType<T>();
        if (found.size() > 1)
            Log::Error("There is more than one " + SingleInstance::ClassName<T>() + " in the scene.");
        if (!found.empty()) {
            instance_ = found.front();
            return found.front();
        }
        GameObject* holder = engine->CreateGameObject(SingleInstance::ClassName<T>() + " (lazy)");
        holder->dontDestroyOnLoad = true;  // not part of the scene: kept like the engine's unsaved objects
        T* made = holder->AddComponent<T>();
        instance_ = made;
        return made;
    }
    static bool HasInstance() { return static_cast<bool>(instance_); }

private:
    static inline Ref<T> instance_;
};
