/*
 * Draws 2D geometry with an SDL renderer, and routes the same calls to another target when one is
 * set. The router owns its converted pixel copies, keyed by texture, until the texture goes or the
 * router is destroyed.
 */
#include "platform/sdl/Draw2D.h"

void SdlDraw2D::Clear(SDL_Color colour) {
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlDraw2D::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, bool blend) {
    if (count <= 0) return;
    // A texture blends by its own mode; plain triangles by the renderer's.
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, texture, vertices, count, nullptr, 0);
    // Blending is the state left between calls, so an opaque draw puts it back.
    if (!blend) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlDraw2D::Copy(SDL_Texture* texture, const SDL_FRect& rect, SDL_Color colour) {
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    SDL_RenderCopyF(renderer_, texture, nullptr, &rect);
    // The tint is stored in the texture itself and would colour its next use if not reset.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

void SdlDraw2D::Clip(const SDL_Rect* rect) {
    SDL_RenderSetClipRect(renderer_, rect);
}

bool SdlDraw2D::ReadPixels(const SDL_Rect& area, Uint32* argb) {
    // The row pitch is four bytes per pixel: an area 100 wide needs rows of 400 bytes.
    return SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, argb, area.w * 4) == 0;
}

Draw2DRouter::Draw2DRouter(SDL_Renderer* renderer, bool keepPixels)
    : sdl_(renderer), keepPixels_(keepPixels) {}

Draw2DRouter::~Draw2DRouter() {
    for (auto& [texture, surface] : pixels_) SDL_FreeSurface(surface);
}

void Draw2DRouter::Use(Draw2D* target) {
    target_ = target ? target : &sdl_;
    // Replays the kept textures; without kept pixels the map is empty and the target hears only of
    // later ones.
    if (target_ != &sdl_)
        for (auto& [texture, surface] : pixels_) target_->TextureMade(texture, surface);
}

void Draw2DRouter::TextureMade(SDL_Texture* texture, SDL_Surface* surface) {
    if (!texture || !surface) return;
    if (keepPixels_) {
        // RGBA bytes in memory, as the GPU takes them.
        if (SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0)) {
            // The map holds bare pointers, so a replaced copy must be freed by hand.
            if (auto it = pixels_.find(texture); it != pixels_.end()) SDL_FreeSurface(it->second);
            pixels_[texture] = copy;
        }
    }
    if (target_ != &sdl_) target_->TextureMade(texture, surface);
}

void Draw2DRouter::TextureGone(SDL_Texture* texture) {
    if (auto it = pixels_.find(texture); it != pixels_.end()) {
        SDL_FreeSurface(it->second);
        pixels_.erase(it);
    }
    if (target_ != &sdl_) target_->TextureGone(texture);
}
