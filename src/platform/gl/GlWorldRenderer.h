#pragma once
// The 3D pass on the GPU: OpenGL ES 3.0 in an EGL context on Mesa's surfaceless platform (no display
// needed; llvmpipe where there is no GPU). Every primitive of the scene is drawn instanced, one draw
// per kind of mesh, with a depth buffer, 4x multisampling and per-pixel sunlight over a sky gradient;
// the picture is read back for the UI pass, screenshots and benchmarks.
#include <cstdint>
#include <memory>
#include <vector>

class Engine;

class GlWorldRenderer {
public:
    GlWorldRenderer(int width, int height, int samples = 4);
    ~GlWorldRenderer();
    GlWorldRenderer(const GlWorldRenderer&) = delete;
    GlWorldRenderer& operator=(const GlWorldRenderer&) = delete;

    // False when no OpenGL ES 3 context could be made (the reason is logged).
    bool ok() const;
    // Draws the scene's primitives through the main camera and reads the picture back.
    void Render(const Engine& engine);
    // The last picture, RGBA, row 0 at the top.
    const std::vector<uint8_t>& pixels() const;
    int width() const;
    int height() const;
    int lastTriangleCount() const;
    int lastDrawCalls() const;
    // The GL_RENDERER string of the context ("llvmpipe ..." on Mesa's software rasteriser).
    const char* rendererName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
