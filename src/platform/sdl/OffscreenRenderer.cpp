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
    ~Impl() {
        scene.reset();
        gpu.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenRenderer::OffscreenRenderer(int width, int height, RenderBackend backend)
    : impl_(std::make_unique<Impl>()) {
    Screen::width = width;
    Screen::height = height;
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    if (!impl_->renderer) {
        Log::Error(std::string("Offscreen renderer could not start: ") + SDL_GetError());
        return;
    }
    impl_->scene = std::make_unique<SceneRenderer>(impl_->renderer);
    if (backend == RenderBackend::Gpu) {
        impl_->gpu = std::make_unique<GlWorldRenderer>(width, height, 4);
        if (!impl_->gpu->ok()) impl_->gpu.reset();
    }
    impl_->scene->SetWorldOverlayOnly(impl_->gpu != nullptr);
}

RenderBackend OffscreenRenderer::backend() const {
    return impl_->gpu ? RenderBackend::Gpu : RenderBackend::Software;
}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::ok() const {
    return impl_->scene != nullptr;
}

void OffscreenRenderer::Render(const Engine& engine) {
    if (!ok()) return;
    if (GlWorldRenderer* gpu = impl_->gpu.get()) {
        // The GPU's picture becomes the target the texts, particles and UI are drawn over.
        gpu->Render(engine);
        SDL_Surface* s = impl_->surface;
        SDL_LockSurface(s);
        // ARGB8888 lies in memory as B, G, R, A on little-endian machines.
        const auto order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? GlWorldRenderer::PixelOrder::Bgra
                                                            : GlWorldRenderer::PixelOrder::Rgba;
        if (order == GlWorldRenderer::PixelOrder::Bgra) {
            gpu->ReadInto(static_cast<uint8_t*>(s->pixels), s->pitch, order);
        } else {
            const std::vector<uint8_t>& rgba = gpu->pixels();
            for (int y = 0; y < s->h; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                        static_cast<size_t>(y) * s->pitch);
                const uint8_t* in = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(s->w) * 4;
                for (int x = 0; x < s->w; ++x, in += 4)
                    row[x] = 0xFF000000u | (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | uint32_t{in[2]};
            }
        }
        SDL_UnlockSurface(s);
    }
    impl_->scene->Render(engine, impl_->surface->w, impl_->surface->h);
    SDL_RenderPresent(impl_->renderer);
}

int OffscreenRenderer::lastTriangleCount() const {
    if (impl_->gpu) return impl_->gpu->lastTriangleCount();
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
