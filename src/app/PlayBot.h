#pragma once
// A player for tests, designers and benchmarks. Once the answers of a question are shown it holds a trap
// (the right one, a random one or a wrong one), lets go when the spawn zone is empty and the traps are
// about to open, and presses play, collect and continue on every screen that waits for them (and
// "later" on the rating prompt). In the
// tutorial it follows the guided traps. It draws from its own generator, so it leaves the game's alone.
// It is thrifty: on the title screen it collects the idle reward when there is one and buys the
// cheapest upgrade it can afford; the random bot fires a skip (else a hint) joker when its pick would
// lose the question. The wrong bot never saves a question: it is there to lose levels.
#include <cstdint>
#include <random>
#include <string>

#include "app/TemplateBot.h"
#include "platform/core/Object.h"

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
    // A button by name, once it has stayed on screen a moment; true when it was tapped.
    bool PressNamed(PointerHand& hand, const std::string& name, float now);
    // The title screen's errands before play: collect the idle reward, buy one upgrade.
    bool TitleErrands(PointerHand& hand, float now);
    // Fires a joker when the chosen trap would lose the question; true when it tapped one.
    bool SaveQuestionWithJoker(PointerHand& hand, int goodTrap);

    bool HandleAds(PointerHand& hand, float now);

    Kind kind_;
    AdChoice ads_;
    std::mt19937 rng_;
    TemplateBot template_;
    bool answering_ = false;
    int target_ = -1;
    int answered_ = 0;
    int questsStarted_ = 0;
    int levelsLeft_ = 0;  // level-end screens left through continue
    std::string seenButton_;
    float seenSince_ = 0;
    Ref<Object> scene_;  // the run controller of the scene the errands were done in
    bool idleCollected_ = false;
    bool upgradeBought_ = false;
    bool jokerTried_ = false;
};
