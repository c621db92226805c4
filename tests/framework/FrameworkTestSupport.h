#pragma once
// Helpers of the framework tests: configured components and recorders of object activation.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

// Adds T to a switched-off object, lets `configure` set its fields as the level data would, then switches
// the object on, so the component wakes with its configuration (as a scene builder does it).
template <class T, class F>
T* AddConfigured(GameObject* g, F configure) {
    const bool wasActive = g->activeSelf();
    g->SetActive(false);
    T* c = g->AddComponent<T>();
    configure(*c);
    g->SetActive(wasActive);
    return c;
}

// Counts the hide and show notifications its object gets.
class ActivationRecorder : public Component {
public:
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// Every error line, in order, that starts with `prefix`.
inline std::vector<std::string> ErrorsStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const LogLine& l : Log::Lines())
        if (l.level == LogLevel::Error && l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
    return out;
}

inline int CountErrors(const std::string& text) {
    int n = 0;
    for (const LogLine& l : Log::Lines())
        if (l.level == LogLevel::Error && l.text == text) ++n;
    return n;
}
