#pragma once
// The desktop window: a resizable portrait window whose drawable size is the engine's screen, the
// frame loop at measured time steps, mouse, touch and keys fed to Input, pause on focus loss, and
// quit on close. On a machine with no display it runs on SDL's dummy video driver.
#include <filesystem>
#include <memory>
#include <string>

class Engine;

struct WindowSettings {
    std::string title = "Quiz Crowd";
    int width = 540;
    int height = 960;
    // Where F12 writes screenshots (empty: no screenshots).
    std::filesystem::path screenshotFolder;
    // The frame drawn by the GPU renderer (OpenGL ES through EGL), world and UI, then shown by SDL.
    bool gpu = false;
};

class GameWindow {
public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window and its renderer; false (with a log line) when it cannot.
    bool Open(const WindowSettings& settings);
    // Steps and draws the engine frame after frame until it quits; with maxSeconds > 0, quits after
    // that much unscaled time.
    void Run(Engine& engine, float maxSeconds = 0);
    // Handles the pending window events once: input, pause and resume, resizing, close.
    void ProcessEvents(Engine& engine);
    // Draws the current frame and shows it.
    void Present(const Engine& engine);
    bool paused() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
