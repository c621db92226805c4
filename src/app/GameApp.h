#pragma once
// The game's start-up and run: data and content folders, the preference store (saved when the app
// pauses or quits), the random seed, the start scene, then the window, headless steps or a screenshot.
#include "app/CommandLine.h"

class GameApp {
public:
    static constexpr int kWindowWidth = 540, kWindowHeight = 960;
    static constexpr int kScreenshotWidth = 1080, kScreenshotHeight = 1920;
    static constexpr float kFixedStep = 1.0f / 60.0f;
    static constexpr const char* kPrefsFile = "prefs.json";
    static constexpr const char* kLogFile = "log.txt";

    // Returns the process exit status: 0 when the run ended normally, 1 when it could not start, 2 for a
    // content folder that does not exist.
    static int Run(const AppOptions& options);
};
