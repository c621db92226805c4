#pragma once
// The UI pass: canvases by sorting order, each tree in hierarchy order; images (sprites, colour
// rectangles, filled images) and texts, through their rect transforms, faded by their canvas groups.
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/ShapeMesh.h"

class Engine;
class Canvas;
class Image;
class Text;
class VectorIcon;
class Transform;
class TextRenderer;
class RectTransform;
class Draw2D;

class UiRenderer {
public:
    // Textures are made with `renderer`; everything is drawn through `draw`.
    UiRenderer(SDL_Renderer* renderer, TextRenderer& text, Draw2D& draw);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    void Draw(const Engine& engine, int width, int height);

private:
    void DrawTree(const Transform& t, float alpha);
    void DrawImage(const Image& image, const RectTransform& rt, float alpha);
    void DrawText(const Text& text, const RectTransform& rt, float alpha);
    // Rounded corners, gradient, border and soft edge; `r` is the image's local rectangle.
    void DrawShapedImage(const Image& image, const Rect& r, float fill, SDL_Texture* texture, float alpha);
    void DrawIcon(const VectorIcon& icon, const RectTransform& rt, float alpha);
    void Vertex(const Vector2& p, const Rect& uvRect, SDL_Color col);
    void Emit(const ShapeMesh& mesh, const Rect& uvRect, float alpha, bool grayscale);
    SDL_Texture* SpriteTexture(const std::string& name, int& w, int& h);
    // Appends a triangle in the element's local coordinates (mapped to the screen by `toScreen_`).
    void Triangle(const Vector2& a, const Vector2& b, const Vector2& c, const Rect& uvRect, SDL_Color col);
    void Submit(SDL_Texture* texture);
    // Blurs the output already drawn inside that screen rectangle (SDL pixels, top-left origin).
    void BlurBehind(const Rect& screen, float strength);

    struct SpriteEntry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    SDL_Renderer* renderer_;
    TextRenderer& text_;
    Draw2D& draw_;
    std::unordered_map<std::string, SpriteEntry> sprites_;
    std::vector<const Canvas*> canvases_;
    std::vector<SDL_Vertex> vertices_;
    ShapeMesh mesh_;
    float height_ = 0;
    int outputWidth_ = 0, outputHeight_ = 0;  // the target's pixels
    bool clipping_ = false;  // a mask above the element being drawn clips it to clip_
    SDL_Rect clip_{0, 0, 0, 0};
    // The blurred picture behind a veil: read back, shrunk, smoothed and drawn back stretched.
    std::vector<Uint32> readBack_, small_, smoothed_;
    std::vector<uint32_t> blockSums_;
    SDL_Texture* blurTexture_ = nullptr;
    int blurTextureW_ = 0, blurTextureH_ = 0;
    // The current element's local-to-screen map.
    float a_ = 1, b_ = 0, c_ = 0, d_ = 1, tx_ = 0, ty_ = 0;
};
