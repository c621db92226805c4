#pragma once
// The 3D pass on the GPU: OpenGL ES 3.0 in an EGL context on Mesa's surfaceless platform (no display
// needed; llvmpipe where there is no GPU). Every primitive of the scene is drawn instanced, one draw
// per kind of mesh and form (round shapes small on screen in their coarse form; spheres and capsules
// as squares over their outline), with a depth buffer, 4x multisampling and per-pixel sunlight over a
// sky gradient, at most kMostWorldRows rows tall.
// The 2D pass (overlay) then draws the UI, 3D texts and particles over it; the picture stays on the
// GPU until someone reads it (screenshots, the window, checks).
#include <cstdint>
#include <memory>
#include <vector>

class Engine;
class Draw2D;

class GlWorldRenderer {
public:
    // A picture taller than this has its 3D pass (meshes, 3D texts, particles) drawn this many rows
    // tall, as wide as keeps its shape, and scaled up into it; the UI is drawn at the picture's size.
    static constexpr int kMostWorldRows = 1440;
    GlWorldRenderer(int width, int height, int samples = 4, int mostWorldRows = kMostWorldRows);
    ~GlWorldRenderer();
    GlWorldRenderer(const GlWorldRenderer&) = delete;
    GlWorldRenderer& operator=(const GlWorldRenderer&) = delete;

    // False when no OpenGL ES 3 context could be made (the reason is logged).
    bool ok() const;
    enum class PixelOrder { Rgba, Bgra };
    // Draws the scene's primitives through the main camera (the picture stays on the GPU) and makes
    // the overlay ready for the frame's 2D drawing.
    void Render(const Engine& engine);
    // Where the frame's 2D drawing goes, over the world (null when the GPU renderer did not start).
    Draw2D* overlay();
    // The frame is complete: the GPU works on it while the caller goes on. At most one frame is left
    // in work: this waits for the one before.
    void EndFrame();
    // Copies the last picture, row 0 at the top, opaque, into rows of `pitch` bytes in the given byte
    // order (Bgra is SDL's ARGB8888 on little-endian machines). False when nothing could be read.
    bool ReadInto(uint8_t* destination, int pitch, PixelOrder order);
    // The last picture, RGBA, row 0 at the top (read back on first use after a frame).
    const std::vector<uint8_t>& pixels();
    int width() const;
    int height() const;
    int lastTriangleCount() const;
    int lastDrawCalls() const;
    // The overlay's batches (draw calls) in the last frame.
    int lastOverlayBatches() const;
    // The GL_RENDERER string of the context ("llvmpipe ..." on Mesa's software rasteriser).
    const char* rendererName() const;
    // The crowd's round shapes are drawn instanced, one draw a kind of shape; on Mesa's software
    // rasterisers as plain corners instead (one draw too), which their vertex stage runs faster.
    void DrawRoundShapesAsCorners(bool corners);
    bool drawsRoundShapesAsCorners() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
