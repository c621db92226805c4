/*
 * Checks the play options, then runs the script and the bot from a component that lives across
 * scene loads. Prepare turns the options into settings before anything is opened; the session
 * opens the trace and level log and lends them to the driver as plain pointers. Each frame the
 * driver ages the shared hand, looks for a finished level, fires the script commands that are due
 * and lets the bot act. A finished level is counted when the next scene load shows up, and the log
 * line, the progress report and the quit request follow from that count.
 */
#include "app/PlaySession.h"

#include <cstdio>
#include <filesystem>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/SoakReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Time.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"

// Stops at the first problem, with its message in `error`. `out` is reset first, so options that
// were not given keep the defaults of PlaySettings, such as seed 1.
bool PlaySession::Prepare(const AppOptions& options, PlaySettings& out, std::string& error) {
    out = PlaySettings();
    if (!options.script.empty() && !PlayScript::ParseFile(options.script, out.script, error)) return false;
    if (!options.bot.empty()) {
        if (!PlayBot::ParseKind(options.bot, out.bot)) {
            error = "--bot must be perfect, random or wrong, not '" + options.bot + "'";
            return false;
        }
        out.hasBot = true;
    }
    // Checked even when no bot was asked for, so a mistyped value is reported either way.
    if (!PlayBot::ParseAdChoice(options.botAds, out.botAds)) {
        error = "--bot-ads must be watch, skip or close, not '" + options.botAds + "'";
        return false;
    }
    if (options.seed) out.botSeed = *options.seed;
    // Only the folder is checked here; the file itself is opened by the session. A bare file name
    // has an empty parent path and passes. The error_code overload makes a failed lookup count as
    // "no folder" instead of throwing.
    for (const auto& [option, file] : {std::pair{"--trace", &options.trace}, std::pair{"--level-log", &options.levelLog}}) {
        if (file->empty()) continue;
        std::error_code ec;
        const std::filesystem::path folder = file->parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            error = std::string(option) + " folder does not exist: " + folder.string();
            return false;
        }
    }
    out.trace = options.trace;
    out.levelLog = options.levelLog;
    out.levels = options.levels;
    out.reportEvery = options.reportEvery;
    return true;
}

PlaySession::PlaySession(Engine& engine, PlaySettings settings) {
    if (!settings.trace.empty()) {
        trace_ = std::make_unique<PlayTrace>(settings.trace);
        if (trace_->ok())
            trace_->Install();
        else
            Log::Error("Trace file could not be written: " + settings.trace.string());
    }
    if (!settings.levelLog.empty()) {
        // "wb" empties an earlier log and keeps line ends as plain '\n' on every platform. A
        // failed open is logged and the run goes on without a level log.
        levelLog_ = std::fopen(settings.levelLog.string().c_str(), "wb");
        if (!levelLog_) Log::Error("Level log could not be written: " + settings.levelLog.string());
    }
    GameObject* host = engine.CreateGameObject("Play Driver");
    host->dontDestroyOnLoad = true;
    auto* driver = host->AddComponent<PlayDriver>();
    if (settings.hasBot) driver->bot = std::make_unique<PlayBot>(settings.bot, settings.botSeed, settings.botAds);
    // Moved only now, because the paths and the bot's choices above are still read from
    // `settings`.
    driver->settings = std::move(settings);
    driver->trace = trace_ && trace_->ok() ? trace_.get() : nullptr;
    driver->levelLog = levelLog_;
    driver_ = driver;
}

// The driver's object belongs to the engine and may outlive the session, so its borrowed pointers
// are cleared before the trace and the file go away.
PlaySession::~PlaySession() {
    if (PlayDriver* d = driver_.get()) {
        d->trace = nullptr;
        d->levelLog = nullptr;
    }
    if (trace_) trace_->Uninstall();
    if (levelLog_) std::fclose(levelLog_);
}

// The hand is updated before new input is made, so a tap started in this frame is not aged in the
// same frame. The bot comes after the script and acts on the hand as the script left it.
void PlayDriver::Update() {
    const float now = Time::unscaledTime;
    hand.Update();
    CountLevelEnds();
    RunScript(now);
    if (bot) bot->Think(hand, now);
}

void PlayDriver::LateUpdate() {
    if (trace) trace->Poll();
}

// Runs every command that is due, several in one frame if need be, and each one once since next_
// only moves forward. The small slack absorbs float rounding in the clock: a command at 2.0 still
// fires when `now` is 1.99995.
void PlayDriver::RunScript(float now) {
    while (next_ < settings.script.size() && settings.script[next_].at <= now + 1e-4f)
        Execute(settings.script[next_++]);
}

// Screen points are looked up at the moment of the command, since traps and buttons may have
// moved. A target that can't be found is logged with its script line and skipped, not retried.
void PlayDriver::Execute(const ScriptCommand& c) {
    const std::string line = std::to_string(c.line);
    Vector2 at;
    switch (c.kind) {
        case ScriptCommand::Kind::PressTrap:
            if (!PlayInput::TrapPoint(c.trap, at)) {
                Log::Error(kNoTrap + line);
                return;
            }
            hand.Press(at);
            hand.heldTrap = c.trap;
            return;
        case ScriptCommand::Kind::Release:
            hand.Release();
            return;
        case ScriptCommand::Kind::TapSpawn:
            if (!PlayInput::SpawnPoint(at)) {
                Log::Error(kNoSpawn + line);
                return;
            }
            hand.Tap(at);
            return;
        case ScriptCommand::Kind::Click:
            if (!PlayInput::ButtonPoint(c.argument, at)) {
                Log::Error(kNoButton + line + " (" + c.argument + ")");
                return;
            }
            hand.Tap(at);
            return;
        case ScriptCommand::Kind::Key:
            hand.TapKey(c.argument);
            return;
    }
}

// levelOver_ latches as soon as an end is seen and is cashed in at the next scene load. If the end
// is seen at load count 5, nothing is counted until the count reads 6, so the stored values
// include what was changed on the end screen.
void PlayDriver::CountLevelEnds() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    if (engine->sceneLoadCount() != sceneLoads_) {
        // A new scene after an ended level: that level is over, its end screen left.
        if (sceneLoads_ >= 0 && levelOver_) {
            ++levelsEnded_;
            if (levelLog) WriteLevelLine();
            // With reportEvery 10 this prints after levels 10, 20 and so on; the flush makes the
            // line visible at once when the output goes to a pipe.
            if (settings.reportEvery > 0 && levelsEnded_ % settings.reportEvery == 0) {
                std::printf("%s\n", SoakReport::Line(levelsEnded_).c_str());
                std::fflush(stdout);
            }
            if (settings.levels > 0 && levelsEnded_ >= settings.levels) engine->Quit();
        }
        // Reset after the ended level was written, since WriteLevelLine still needs
        // questionsRight_.
        sceneLoads_ = engine->sceneLoadCount();
        levelOver_ = false;
        questionsRight_ = 0;
    }
    const GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    const LevelManager_TRIV_V2* level = LevelManager_TRIV_V2::Instance.get();
    if (gm && gm->successGame) levelOver_ = true;
    // A tutorial level also counts as over once tutoState reaches 4, without successGame being
    // set.
    if (level && level->tutorial && level->tutoState >= 4) levelOver_ = true;
    // Copied while the ended level's manager is still there; after the load the instance may be
    // another one with its own count.
    if (levelOver_ && gm) questionsRight_ = gm->countPerfect;
}

// The state a balance report needs of one level, taken once its end screen was left: the levels
// ended so far, the simulated seconds since start, the questions answered right and every stored
// value (money, upgrades, keys, diamonds, jokers, skins, the crowd that made it).
void PlayDriver::WriteLevelLine() {
    // The ordered type keeps the keys in the order they are added. The caller has checked that
    // levelLog is open.
    nlohmann::ordered_json line;
    line["level"] = levelsEnded_;
    line["t"] = Time::unscaledTime;
    line["right"] = questionsRight_;
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (const auto& entry : PlayerPrefs::Store().values()) {
        const auto& key = entry.first;
        // The visit stores each value under its own type, so numbers stay numbers in the JSON.
        std::visit([&prefs, &key](const auto& v) { prefs[key] = v; }, entry.second);
    }
    line["prefs"] = std::move(prefs);
    // Indent -1 keeps the object on one line. Invalid UTF-8 in a stored string is replaced, where
    // the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::fwrite(text.data(), 1, text.size(), levelLog);
    // Flushed per level, so finished lines are in the file even if the run ends abruptly.
    std::fflush(levelLog);
}
