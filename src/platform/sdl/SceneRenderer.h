#pragma once
// Draws one frame of the engine's scene into an SDL renderer: the 3D pass, then the UI on top.
#include <SDL.h>

#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/sdl/WorldRenderer.h"

class Engine;

class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer)
        : renderer_(renderer), text_(renderer), world_(renderer, text_), ui_(renderer, text_) {}
    // Draws into the renderer's whole output, which is Screen::width x Screen::height pixels.
    void Render(const Engine& engine, int width, int height) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        world_.Draw(engine, width, height);
        ui_.Draw(engine, width, height);
        text_.EndFrame();
    }
    int lastTriangleCount() const { return world_.lastTriangleCount(); }
    // The 3D pass draws only texts and particles, over meshes another renderer drew.
    void SetWorldOverlayOnly(bool overlay) { world_.SetOverlayOnly(overlay); }
    const TextRenderer& text() const { return text_; }

private:
    SDL_Renderer* renderer_;
    TextRenderer text_;
    WorldRenderer world_;
    UiRenderer ui_;
};
