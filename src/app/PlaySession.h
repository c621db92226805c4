#pragma once
// Scripted play, bots and tracing for one run of the game: made before the start scene loads, it keeps a
// driver object alive across scene loads that feeds the script's inputs or the bot's at their times,
// writes the trace, counts the level ends and asks the engine to quit after the last one wanted.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/PlayBot.h"
#include "app/PlayInput.h"
#include "app/PlayScript.h"
#include "app/PlayTrace.h"
#include "platform/core/GameObject.h"

struct AppOptions;
class Engine;

struct PlaySettings {
    std::vector<ScriptCommand> script;
    bool hasBot = false;
    PlayBot::Kind bot = PlayBot::Kind::Perfect;
    PlayBot::AdChoice botAds = PlayBot::AdChoice::Watch;
    uint32_t botSeed = 1;
    std::filesystem::path trace;
    std::filesystem::path levelLog;  // one JSON line of stored state per ended level; empty: none
    int levels = 0;  // 0: no limit
    int reportEvery = 0;  // print a soak line every this many level ends; 0: never
};

// The per-frame half, on an object kept across scene loads.
class PlayDriver : public Component {
public:
    PlaySettings settings;
    PlayTrace* trace = nullptr;
    std::FILE* levelLog = nullptr;  // owned by the session
    std::unique_ptr<PlayBot> bot;
    PointerHand hand;

    void Update() override;
    void LateUpdate() override;

    int levelsEnded() const { return levelsEnded_; }

    static inline const std::string kNoTrap = "SCRIPT: NO SUCH TRAP ON THE CURRENT PLATFORM, line ";
    static inline const std::string kNoButton = "SCRIPT: NO SUCH BUTTON ON SCREEN, line ";
    static inline const std::string kNoSpawn = "SCRIPT: NO SPAWN ZONE, line ";

private:
    void RunScript(float now);
    void Execute(const ScriptCommand& c);
    void CountLevelEnds();
    void WriteLevelLine();

    size_t next_ = 0;
    bool started_ = false;
    float startTime_ = 0;
    bool levelOver_ = false;
    int sceneLoads_ = -1;
    int levelsEnded_ = 0;
    int questionsRight_ = 0;  // the ended level's count of questions answered right
};

class PlaySession {
public:
    // Reads the script and checks the bot's name; false with a message naming the problem.
    static bool Prepare(const AppOptions& options, PlaySettings& out, std::string& error);

    // Installs the trace and makes the driver; undone when the session ends.
    PlaySession(Engine& engine, PlaySettings settings);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    bool traceOk() const { return !trace_ || trace_->ok(); }
    PlayDriver* driver() const { return driver_.get(); }

private:
    std::unique_ptr<PlayTrace> trace_;
    std::FILE* levelLog_ = nullptr;
    Ref<PlayDriver> driver_;
};
