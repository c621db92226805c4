#include "app/PlaySession.h"

#include <cstdio>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/SoakReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"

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
    if (options.seed) out.botSeed = *options.seed;
    if (!options.trace.empty()) {
        std::error_code ec;
        const std::filesystem::path folder = options.trace.parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            error = "--trace folder does not exist: " + folder.string();
            return false;
        }
    }
    out.trace = options.trace;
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
    GameObject* host = engine.CreateGameObject("Play Driver");
    host->dontDestroyOnLoad = true;
    auto* driver = host->AddComponent<PlayDriver>();
    if (settings.hasBot) driver->bot = std::make_unique<PlayBot>(settings.bot, settings.botSeed);
    driver->settings = std::move(settings);
    driver->trace = trace_ && trace_->ok() ? trace_.get() : nullptr;
    driver_ = driver;
}

PlaySession::~PlaySession() {
    if (PlayDriver* d = driver_.get()) d->trace = nullptr;
    if (trace_) trace_->Uninstall();
}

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

void PlayDriver::RunScript(float now) {
    while (next_ < settings.script.size() && settings.script[next_].at <= now + 1e-4f)
        Execute(settings.script[next_++]);
}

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

void PlayDriver::CountLevelEnds() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    if (engine->sceneLoadCount() != sceneLoads_) {
        // A new scene after an ended level: that level is over, its end screen left.
        if (sceneLoads_ >= 0 && levelOver_) {
            ++levelsEnded_;
            if (settings.reportEvery > 0 && levelsEnded_ % settings.reportEvery == 0) {
                std::printf("%s\n", SoakReport::Line(levelsEnded_).c_str());
                std::fflush(stdout);
            }
            if (settings.levels > 0 && levelsEnded_ >= settings.levels) engine->Quit();
        }
        sceneLoads_ = engine->sceneLoadCount();
        levelOver_ = false;
    }
    const GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    const LevelManager_TRIV_V2* level = LevelManager_TRIV_V2::Instance.get();
    if (gm && gm->successGame) levelOver_ = true;
    if (level && level->tutorial && level->tutoState >= 4) levelOver_ = true;
}
