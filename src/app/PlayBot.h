#pragma once
// A player for tests, designers and benchmarks. Once the answers of a question are shown it holds a trap
// (the right one, a random one or a wrong one), lets go when the spawn zone is empty and the traps are
// about to open, and presses play, collect and continue on every screen that waits for them. In the
// tutorial it follows the guided traps. It draws from its own generator, so it leaves the game's alone.
#include <cstdint>
#include <random>
#include <string>

class PointerHand;

class PlayBot {
public:
    enum class Kind { Perfect, Random, Wrong };
    static bool ParseKind(const std::string& name, Kind& out);
    static const char* Name(Kind kind);

    PlayBot(Kind kind, uint32_t seed) : kind_(kind), rng_(seed) {}

    // Once a frame.
    void Think(PointerHand& hand, float now);

    // Questions it has answered (a trap held until the traps opened).
    int answered() const { return answered_; }

private:
    int ChooseTrap(int trapCount, int goodTrap);
    bool PressScreenButton(PointerHand& hand, float now);

    Kind kind_;
    std::mt19937 rng_;
    bool answering_ = false;
    int target_ = -1;
    int answered_ = 0;
    int questsStarted_ = 0;
    int levelsLeft_ = 0;  // level-end screens left through continue
    std::string seenButton_;
    float seenSince_ = 0;
};
