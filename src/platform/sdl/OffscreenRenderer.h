#pragma once
// Renders the engine's scene into a picture in memory: needs no display. With the GPU backend OpenGL
// ES (EGL surfaceless, llvmpipe without a GPU) draws everything, the meshes and then the 3D texts,
// particles and UI over them, and the picture is read back only when asked for (Capture); with the
// software backend SDL's software renderer draws everything.
// Used for screenshots, tests and the render benchmarks.
#include <filesystem>
#include <memory>

#include "platform/sdl/PixelImage.h"
#include "platform/sdl/TextMeshLayout.h"

class Engine;
class TextMesh;

enum class RenderBackend { Software, Gpu };

class OffscreenRenderer {
public:
    // Also sets Screen::width and Screen::height to the picture's size, since the scene lays out on it.
    // On the GPU, a picture taller than `mostWorldRows` has its 3D pass drawn that many rows tall.
    OffscreenRenderer(int width, int height, RenderBackend backend = RenderBackend::Software,
                      int mostWorldRows = kDefaultMostWorldRows);
    static constexpr int kDefaultMostWorldRows = 1440;  // as GlWorldRenderer::kMostWorldRows
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const;
    void Render(const Engine& engine);
    PixelImage Capture() const;
    bool SavePng(const std::filesystem::path& file) const;
    int lastTriangleCount() const;
    // How a 3D text lies in the world as this renderer draws it, with its fonts.
    TextMeshLayout LayOut(const TextMesh& text);
    // The backend that draws: Software when the GPU was asked for but could not start.
    RenderBackend backend() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
