#include "platform/sdl/OffscreenRenderer.h"

#include <SDL.h>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SurfacePixels.h"

struct OffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    ~Impl() {
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenRenderer::OffscreenRenderer(int width, int height) : impl_(std::make_unique<Impl>()) {
    Screen::width = width;
    Screen::height = height;
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    if (!impl_->renderer) {
        Log::Error(std::string("Offscreen renderer could not start: ") + SDL_GetError());
        return;
    }
    impl_->scene = std::make_unique<SceneRenderer>(impl_->renderer);
}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::ok() const {
    return impl_->scene != nullptr;
}

void OffscreenRenderer::Render(const Engine& engine) {
    if (!ok()) return;
    impl_->scene->Render(engine, impl_->surface->w, impl_->surface->h);
    SDL_RenderPresent(impl_->renderer);
}

int OffscreenRenderer::lastTriangleCount() const {
    return ok() ? impl_->scene->lastTriangleCount() : 0;
}

PixelImage OffscreenRenderer::Capture() const {
    if (!ok()) return {};
    PixelImage out = CopySurfacePixels(impl_->surface);
    // The picture is opaque whatever alpha the blending left in the target.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& file) const {
    return Capture().SavePng(file);
}
