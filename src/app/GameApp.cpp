/*
 * Runs the game once from parsed options to an exit status. The play settings are checked first,
 * then the folders, log, preference store, seed, level overrides and granted items are set up,
 * since the scenes built later draw on this process-wide state. An engine then lives in an inner
 * block, where the start scene runs either in a window or in fixed steps with an optional
 * screenshot. After that block the audio hooks, wall clock, store and log are put back or closed,
 * in that order. Failures before the engine exists return at once; later ones are carried in a
 * status, so the closing steps still run.
 */
#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <system_error>

#include "app/GameClock.h"
#include "app/LevelData.h"
#include "app/PlaySession.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/GameScenes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlPlatform.h"
#include "progression/ItemsManager_TRIV_V2.h"

namespace fs = std::filesystem;

namespace {
#ifndef QC_INSTALLED_CONTENT
// Relative to the install prefix; a build may define its own. An absolute path here would replace
// the prefix, because that is how path's / operator joins.
#define QC_INSTALLED_CONTENT "share/quizcrowd/content"
#endif

// Goes two levels up from the running program: /opt/quiz/bin/quizcrowd gives /opt/quiz, then the
// content path is added. The result counts only if it holds a levels folder; otherwise, or when
// the link cannot be read, an empty path tells PrepareFolders to leave the content root alone.
fs::path InstalledContent() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.has_parent_path()) return {};
    const fs::path content = exe.parent_path().parent_path() / QC_INSTALLED_CONTENT;
    return fs::is_directory(content / "levels", ec) ? content : fs::path();
}

// 0 when the folders are ready; otherwise the exit status (2 for a content folder that is not there).
int PrepareFolders(const AppOptions& o) {
    fs::path data = o.dataDir.empty() ? SdlPlatform::PreferenceFolder("QuizCrowd", "QuizCrowd") : o.dataDir;
    if (data.empty()) {
        Log::Error("No data folder: give one with --data-dir");
        return 1;
    }
    std::error_code ec;
    fs::create_directories(data, ec);
    // The outcome is tested rather than the error of create_directories, so a folder that already
    // existed passes and a plain file of that name does not.
    if (!fs::is_directory(data, ec)) {
        Log::Error("Data folder could not be made: " + data.string());
        return 1;
    }
    Resources::SetDataFolder(data);
    if (o.contentDir.empty()) {
        // An installed game finds its content beside it (<prefix>/bin/../share/quizcrowd/content);
        // a game run from its build folder keeps the checkout's content.
        const fs::path installed = InstalledContent();
        if (!installed.empty()) Resources::SetContentRoot(installed);
    } else {
        if (!fs::is_directory(o.contentDir, ec)) {
            Log::Error("Content folder not found: " + o.contentDir.string());
            return CommandLine::kUsageError;
        }
        Resources::SetContentRoot(o.contentDir);
    }
    return 0;
}

// A given seed is used even when it is 0, since only its presence is tested. Otherwise the low 32
// bits of the steady clock's tick count serve, so runs differ.
uint32_t SeedOf(const AppOptions& o) {
    if (o.seed) return *o.seed;
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

int GameApp::Run(const AppOptions& o) {
    PlaySettings play;
    // Comes before PrepareFolders, so refused settings end the run with status 2 before a data
    // folder is made or the log opened here.
    if (std::string error; !PlaySession::Prepare(o, play, error)) {
        std::fprintf(stderr, "quizcrowd: %s\n", error.c_str());
        return CommandLine::kUsageError;
    }
    Log::SetVerbose(o.verbose);
    if (const int failed = PrepareFolders(o)) return failed;
    // Every line of this run also goes to the data folder's log, bounded and rotated.
    if (!Log::OpenFile(Resources::DataFolder() / kLogFile))
        Log::Warning("Log file could not be opened: " + (Resources::DataFolder() / kLogFile).string());
    PlayerPrefs::Open(Resources::DataFolder() / kPrefsFile);
    Random::InitState(SeedOf(o));
    // Overrides are applied while a level file is parsed, so they have to be in place before the
    // first scene loads.
    LevelData::SetOverrides(o.levelOverrides);
    for (const auto& [kind, count] : o.giveItems) {
        Items::typeItem t;
        // A kind that ParseKind refuses is skipped without a message, and t is not read then.
        if (ItemsManager_TRIV_V2::ParseKind(kind, t)) ItemsManager_TRIV_V2::AdditemEditor(t, count);
    }

    // Asking for a screenshot rules out the window even without --headless. Width and height fall
    // back separately: a width of 800 alone gives 800x960 in a window and 800x1920 otherwise.
    const bool window = !o.headless && !o.TakesScreenshot();
    const int width = o.width > 0 ? o.width : (window ? kWindowWidth : kScreenshotWidth);
    const int height = o.height > 0 ? o.height : (window ? kWindowHeight : kScreenshotHeight);
    Screen::width = width;
    Screen::height = height;

    int status = 0;
    {
        // Locals are destroyed in reverse order, so the session goes before the engine, and both
        // are gone before the store and log close below.
        Engine engine;
        // Pausing and quitting save the store, so nothing written before is lost.
        engine.AddPauseListener([](bool paused) {
            if (paused) PlayerPrefs::Save();
        });
        GameScenes::RegisterAll(engine);
        if (o.now) GameClock::Start(*o.now);
        const PlaySession session(engine, std::move(play));
        const std::string startScene = o.scene.empty() ? GameScenes::kStartScene : o.scene;
        // Checked before a window opens, so a mistyped scene name costs only a message and status
        // 2.
        if (!engine.HasScene(startScene)) {
            std::fprintf(stderr, "quizcrowd: no scene named '%s'\n", startScene.c_str());
            status = CommandLine::kUsageError;
        } else if (window) {
            GameWindow gameWindow;
            WindowSettings settings;
            settings.width = width;
            settings.height = height;
            settings.screenshotFolder = Resources::DataFolder();
            settings.gpu = o.renderer == "gpu";
            if (gameWindow.Open(settings)) {
                // Set before the scene loads, so that sound asked for during loading already has a
                // backend.
                Audio::SetBackend(SdlAudio::OpenAudio());
                Audio::SetHaptics(SdlAudio::OpenHaptics());
                engine.LoadSceneNow(startScene);
                // Takes the raw seconds, where 0 means until the window closes; SecondsToRun would
                // turn that 0 into one second.
                gameWindow.Run(engine, o.seconds);
            } else {
                status = 1;
            }
            // Also reached when the window did not open. The test keeps a quit that was already
            // requested from being asked for twice.
            if (!engine.quitRequested()) engine.Quit();
        } else {
            engine.LoadSceneNow(startScene);
            // Loading the scene can itself lead to a quit request, and then no time is played.
            if (!engine.quitRequested()) engine.RunFor(o.SecondsToRun(), kFixedStep);
            if (o.TakesScreenshot()) {
                OffscreenRenderer renderer(width, height,
                                           o.renderer == "gpu" ? RenderBackend::Gpu : RenderBackend::Software);
                // Drawn before Quit is called below, while the scene still stands as the last step
                // left it.
                renderer.Render(engine);
                if (!renderer.ok() || !renderer.SavePng(o.screenshot)) {
                    Log::Error("Screenshot could not be written: " + o.screenshot.string());
                    status = 1;
                } else {
                    Log::Info("Screenshot written: " + o.screenshot.string());
                }
            }
            if (!engine.quitRequested()) engine.Quit();
        }
    }
    Audio::SetBackend(nullptr);
    Audio::SetHaptics(nullptr);
    // The fixed epoch set by GameClock is global and outlasts its object, so it is undone here.
    if (o.now) WallClock::UseSystem();
    PlayerPrefs::Close();
    if (!GameScene::stopReason.empty()) {
        std::fprintf(stderr, "quizcrowd: %s\n", GameScene::stopReason.c_str());
        // A stop reason turns only a success into 1; an earlier status such as 2 is kept.
        if (status == 0) status = 1;
    }
    // Closed last, so that messages logged during the steps above still reach the file.
    Log::CloseFile();
    return status;
}
