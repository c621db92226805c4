#pragma once
// A player for tests, designers and benchmarks. Once the answers of a question are shown it holds a trap
// (the right one, a random one or a wrong one), lets go when the spawn zone is empty and the traps are
// about to open, and presses play, collect and continue on every screen that waits for them. In the
// tutorial it follows the guided traps. It draws from its own generator, so it leaves the game's alone.
#include <cstdint>
#include <random>
#include <string>

#include "app/TemplateBot.h"

class PointerHand;

class PlayBot {
public:
    enum class Kind { Perfect, Random, Wrong };
    static bool ParseKind(const std::string& name, Kind& out);
    static const char* Name(Kind kind);
    // What it does with ads: take rewarded offers and watch every ad to its end; refuse rewarded offers
    // and close an interstitial at once; or take the offers and close every ad before its end.
    enum class AdChoice { Watch, Skip, Close };
    static bool ParseAdChoice(const std::string& name, AdChoice& out);
    static const char* Name(AdChoice choice);

    PlayBot(Kind kind, uint32_t seed, AdChoice ads = AdChoice::Watch) : kind_(kind), ads_(ads), rng_(seed) {}

    // Once a frame.
    void Think(PointerHand& hand, float now);

    // Questions it has answered (a trap held until the traps opened).
    int answered() const { return answered_; }

private:
    int ChooseTrap(int trapCount, int goodTrap);
    bool PressScreenButton(PointerHand& hand, float now);

    bool HandleAds(PointerHand& hand, float now);

    Kind kind_;
    AdChoice ads_;
    std::mt19937 rng_;
    TemplateBot template_;
    bool answering_ = false;
    int target_ = -1;
    int answered_ = 0;
    std::string seenButton_;
    float seenSince_ = 0;
};
