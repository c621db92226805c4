/*
 * Ties the wall clock to unscaled game time: Start pins it to an epoch, and each Update pins it
 * again to that epoch plus the whole seconds elapsed.
 */
#include "app/GameClock.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

GameClock* GameClock::Start(int64_t epoch) {
    WallClock::SetFixedEpoch(epoch);
    GameObject* holder = NewGameObject("Game Clock");
    DontDestroyOnLoad(holder);
    auto* clock = holder->AddComponent<GameClock>();
    clock->startEpoch = epoch;
    clock->startTime = Time::unscaledTime;
    return clock;
}

void GameClock::Update() {
    // Counted from the start, so rounding never adds up: 2.9 seconds give 2.
    const double elapsed = std::floor(static_cast<double>(Time::unscaledTime) - startTime);
    WallClock::SetFixedEpoch(startEpoch + static_cast<int64_t>(std::max(0.0, elapsed)));
}
