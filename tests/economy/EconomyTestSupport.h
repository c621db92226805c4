#pragma once
// Helpers of the economy tests: a component woken with its configuration, and error-line counts.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

template <class T, class F>
T* AddConfigured(GameObject* g, F configure) {
    const bool wasActive = g->activeSelf();
    g->SetActive(false);
    T* c = g->AddComponent<T>();
    configure(*c);
    g->SetActive(wasActive);
    return c;
}

inline int CountErrorsStartingWith(const std::string& prefix) {
    int n = 0;
    for (const LogLine& l : Log::Lines())
        if (l.level == LogLevel::Error && l.text.rfind(prefix, 0) == 0) ++n;
    return n;
}
