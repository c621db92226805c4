#pragma once
// The frame clock, set by the engine at every step.
#include <cstdint>

struct Time {
    static inline float time = 0;              // scaled seconds since the engine started
    static inline float unscaledTime = 0;      // real seconds of simulated frames
    static inline float deltaTime = 0;         // scaled seconds of this frame
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline int64_t frameCount = 0;
    static inline int targetFrameRate = -1;    // -1: as the platform likes
    static void Reset() {
        time = unscaledTime = deltaTime = unscaledDeltaTime = 0;
        timeScale = 1;
        frameCount = 0;
        targetFrameRate = -1;
    }
};

// Also reachable as Application.targetFrameRate in game code.
struct Application {
    static void SetTargetFrameRate(int fps) { Time::targetFrameRate = fps; }
};
