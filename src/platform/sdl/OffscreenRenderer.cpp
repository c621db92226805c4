/*
 * Draws engine frames into a memory target chosen once, at construction: an SDL surface, or the
 * GPU renderer's picture with the 2D pass sent to its overlay. A null `gpu` means the software
 * path in every method, and a null `scene` means that start-up failed, which ok() reports and the
 * other methods answer with empty results. Render must run before Capture or SavePng for the
 * picture to hold a frame.
 */
#include "platform/sdl/OffscreenRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/gl/GlWorldRenderer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SurfacePixels.h"

struct OffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<GlWorldRenderer> gpu;
    // The scene goes first because it holds the SDL renderer and perhaps the GPU overlay; the SDL
    // renderer goes before the surface it draws on.
    ~Impl() {
        scene.reset();
        gpu.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenRenderer::OffscreenRenderer(int width, int height, RenderBackend backend, int mostWorldRows)
    : impl_(std::make_unique<Impl>()) {
    Screen::width = width;
    Screen::height = height;
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    // A failed surface leaves the renderer null too, so this one test covers both failures.
    if (!impl_->renderer) {
        Log::Error(std::string("Offscreen renderer could not start: ") + SDL_GetError());
        return;
    }
    impl_->scene = std::make_unique<SceneRenderer>(impl_->renderer);
    if (backend == RenderBackend::Gpu) {
        impl_->gpu = std::make_unique<GlWorldRenderer>(width, height, 4, mostWorldRows);
        // Dropping a GPU renderer that did not start is the whole fallback: the lines below and
        // every later frame then take the software path.
        if (!impl_->gpu->ok()) impl_->gpu.reset();
    }
    // With a GPU the scene must skip the meshes, which are already drawn; without one it has to
    // draw them itself.
    impl_->scene->SetWorldOverlayOnly(impl_->gpu != nullptr);
    if (impl_->gpu) impl_->scene->UseTarget(impl_->gpu->overlay());
}

RenderBackend OffscreenRenderer::backend() const {
    return impl_->gpu ? RenderBackend::Gpu : RenderBackend::Software;
}

OffscreenRenderer::~OffscreenRenderer() = default;

TextMeshLayout OffscreenRenderer::LayOut(const TextMesh& text) {
    if (!ok()) return {};
    return LayOutTextMesh(impl_->scene->text(), text);
}

bool OffscreenRenderer::ok() const {
    return impl_->scene != nullptr;
}

void OffscreenRenderer::Render(const Engine& engine) {
    if (!ok()) return;
    if (GlWorldRenderer* gpu = impl_->gpu.get()) {
        // The world, then the 2D pass over it, all on the GPU; the picture stays there.
        gpu->Render(engine);
        // This has to fall between the GPU's Render and EndFrame, so that the texts and UI land
        // over the meshes of the same frame.
        impl_->scene->Render(engine, gpu->width(), gpu->height());
        gpu->EndFrame();
        return;
    }
    impl_->scene->Render(engine, impl_->surface->w, impl_->surface->h);
    // SDL may hold drawing commands back in a queue; presenting carries them out, so the surface
    // has the full frame when Capture copies it.
    SDL_RenderPresent(impl_->renderer);
}

int OffscreenRenderer::lastTriangleCount() const {
    if (impl_->gpu) return impl_->gpu->lastTriangleCount();
    return ok() ? impl_->scene->lastTriangleCount() : 0;
}

PixelImage OffscreenRenderer::Capture() const {
    if (!ok()) return {};
    PixelImage out;
    if (GlWorldRenderer* gpu = impl_->gpu.get()) {
        out.width = gpu->width();
        out.height = gpu->height();
        out.rgba = gpu->pixels();
    } else {
        out = CopySurfacePixels(impl_->surface);
    }
    // The picture is opaque whatever alpha the blending left in the target.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& file) const {
    return Capture().SavePng(file);
}
