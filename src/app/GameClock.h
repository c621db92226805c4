#pragma once
// The wall clock of a game started with --now: it starts at the given moment and then moves with the
// game's own time (unscaled), headless included, so idle rewards and daily features can be played
// across days with one data folder.
#include <cstdint>

#include "platform/core/GameObject.h"

class GameClock : public Component {
public:
    int64_t startEpoch = 0;
    float startTime = 0;

    // Fixes the clock at `epoch` now and makes the object that moves it on; kept across scene loads.
    static GameClock* Start(int64_t epoch);
    void Update() override;
};
