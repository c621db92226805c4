#pragma once
// Where the 2D drawing of a frame goes: the UI, the 3D texts and the particles hand their triangles,
// text copies and clip rectangles to a Draw2D. SdlDraw2D draws them with an SDL renderer; the GPU
// renderer has its own, which draws them with OpenGL ES over its picture of the world.
// Textures stay SDL textures: whoever makes one from a surface tells the Draw2D (TextureMade), so a
// target that does not draw with SDL can take the pixels.
#include <SDL.h>

#include <unordered_map>

class Draw2D {
public:
    virtual ~Draw2D() = default;
    // Fills the whole target with an opaque colour.
    virtual void Clear(SDL_Color colour) = 0;
    // Triangles (three vertices each) in target pixels, row 0 at the top; the vertex colours
    // multiply the texture (none: plain colour). Blended with the texture's alpha times the vertex
    // alpha, or copied as they are when `blend` is false.
    virtual void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, bool blend = true) = 0;
    // Triangles of the 3D pass (texts, particles) with each vertex's distance along the camera's view:
    // a target that holds the world's depth hides what lies behind its meshes; others draw them as
    // Geometry does, in the order given.
    virtual void WorldGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, const float* /*depths*/,
                               int count, bool blend) {
        Geometry(texture, vertices, count, blend);
    }
    // The 3D pass is over; the UI follows.
    virtual void BeginUi() {}
    // The whole texture stretched over `rect`, multiplied by `colour`, blended.
    virtual void Copy(SDL_Texture* texture, const SDL_FRect& rect, SDL_Color colour) = 0;
    // Later drawing stays inside `rect` (null: the whole target).
    virtual void Clip(const SDL_Rect* rect) = 0;
    // The end of a frame's 2D drawing.
    virtual void Flush() {}
    // Copies what has been drawn so far inside `area` (inside the target) into `argb`, ARGB8888 rows
    // of area.w pixels, top row first. False when the target cannot be read.
    virtual bool ReadPixels(const SDL_Rect& /*area*/, Uint32* /*argb*/) { return false; }
    // A texture was made from `surface` (which the caller frees after the call) / is about to go.
    virtual void TextureMade(SDL_Texture* /*texture*/, SDL_Surface* /*surface*/) {}
    virtual void TextureGone(SDL_Texture* /*texture*/) {}
};

class SdlDraw2D final : public Draw2D {
public:
    explicit SdlDraw2D(SDL_Renderer* renderer) : renderer_(renderer) {}
    void Clear(SDL_Color colour) override;
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, bool blend) override;
    void Copy(SDL_Texture* texture, const SDL_FRect& rect, SDL_Color colour) override;
    void Clip(const SDL_Rect* rect) override;
    bool ReadPixels(const SDL_Rect& area, Uint32* argb) override;

private:
    SDL_Renderer* renderer_;
};

// Sends the drawing to SDL, or to the target set with Use (the GPU's). Keeps, when asked, a copy of
// every texture's pixels, so a target set later (a new GPU renderer after the window's size changed)
// gets the textures made before it.
class Draw2DRouter final : public Draw2D {
public:
    Draw2DRouter(SDL_Renderer* renderer, bool keepPixels);
    ~Draw2DRouter() override;
    Draw2DRouter(const Draw2DRouter&) = delete;
    Draw2DRouter& operator=(const Draw2DRouter&) = delete;
    // Null: back to SDL. The target must outlive its use or be replaced first.
    void Use(Draw2D* target);
    bool onSdl() const { return target_ == &sdl_; }

    void Clear(SDL_Color colour) override { target_->Clear(colour); }
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, bool blend) override {
        target_->Geometry(texture, vertices, count, blend);
    }
    void Copy(SDL_Texture* texture, const SDL_FRect& rect, SDL_Color colour) override {
        target_->Copy(texture, rect, colour);
    }
    void WorldGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, const float* depths, int count,
                       bool blend) override {
        target_->WorldGeometry(texture, vertices, depths, count, blend);
    }
    void BeginUi() override { target_->BeginUi(); }
    void Clip(const SDL_Rect* rect) override { target_->Clip(rect); }
    void Flush() override { target_->Flush(); }
    bool ReadPixels(const SDL_Rect& area, Uint32* argb) override { return target_->ReadPixels(area, argb); }
    void TextureMade(SDL_Texture* texture, SDL_Surface* surface) override;
    void TextureGone(SDL_Texture* texture) override;

private:
    SdlDraw2D sdl_;
    Draw2D* target_ = &sdl_;
    bool keepPixels_;
    std::unordered_map<SDL_Texture*, SDL_Surface*> pixels_;
};
