#pragma once
// Draws one frame of the engine's scene into an SDL renderer: the 3D pass, then the UI on top. The 2D
// drawing can be sent to another target instead (the GPU renderer's, over its picture of the world).
#include <SDL.h>

#include "platform/sdl/Draw2D.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/sdl/WorldRenderer.h"

class Engine;

class SceneRenderer {
public:
    // `keepPixels`: textures keep a copy of their pixels for a 2D target set later (UseTarget).
    explicit SceneRenderer(SDL_Renderer* renderer, bool keepPixels = false)
        : renderer_(renderer),
          draw_(renderer, keepPixels),
          text_(renderer, &draw_),
          world_(text_, draw_),
          ui_(renderer, text_, draw_) {}
    // Draws into the renderer's whole output, which is Screen::width x Screen::height pixels.
    void Render(const Engine& engine, int width, int height) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        world_.Draw(engine, width, height);
        draw_.BeginUi();
        ui_.Draw(engine, width, height);
        text_.EndFrame();
        draw_.Flush();
    }
    int lastTriangleCount() const { return world_.lastTriangleCount(); }
    // The 3D pass draws only texts and particles, over meshes another renderer drew.
    void SetWorldOverlayOnly(bool overlay) { world_.SetOverlayOnly(overlay); }
    // The 2D drawing goes to `target` (null: the SDL renderer); it must outlive its use.
    void UseTarget(Draw2D* target) { draw_.Use(target); }
    const TextRenderer& text() const { return text_; }
    TextRenderer& text() { return text_; }

private:
    SDL_Renderer* renderer_;
    Draw2DRouter draw_;
    TextRenderer text_;
    WorldRenderer world_;
    UiRenderer ui_;
};
