#pragma once
// Renders the engine's scene into a picture in memory with SDL's software renderer: needs no display.
// Used for screenshots, tests and the render benchmark.
#include <filesystem>
#include <memory>

#include "platform/sdl/PixelImage.h"

class Engine;

class OffscreenRenderer {
public:
    // Also sets Screen::width and Screen::height to the picture's size, since the scene lays out on it.
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const;
    void Render(const Engine& engine);
    PixelImage Capture() const;
    bool SavePng(const std::filesystem::path& file) const;
    int lastTriangleCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
