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
    enum class PixelOrder { Rgba, Bgra };
    // Draws the scene's primitives through the main camera (the picture stays on the GPU).
    void Render(const Engine& engine);
    // Copies the last picture, row 0 at the top, opaque, into rows of `pitch` bytes in the given byte
    // order (Bgra is SDL's ARGB8888 on little-endian machines). False when nothing could be read.
    bool ReadInto(uint8_t* destination, int pitch, PixelOrder order);
    // The last picture, RGBA, row 0 at the top (read back on first use after a frame).
    const std::vector<uint8_t>& pixels();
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
