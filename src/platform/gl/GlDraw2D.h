#pragma once
// The 2D pass on the GPU: the UI, 3D texts and particles drawn with OpenGL ES over the world's
// picture, in the same order and with the same blending as SDL's renderer draws them. A frame's
// triangles are gathered in one buffer, in batches that break where the texture, the blending or the
// clip rectangle changes, and drawn at Flush. Each SDL texture's pixels go to a GL texture once, when
// it is made, so a text is rasterised once and re-used while it stays in the text cache.
#include <GLES3/gl3.h>

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/sdl/Draw2D.h"

class GlDraw2D final : public Draw2D {
public:
    // `makeCurrent` makes the GL context current (textures can come and go outside a frame).
    explicit GlDraw2D(std::function<void()> makeCurrent);
    ~GlDraw2D() override;
    GlDraw2D(const GlDraw2D&) = delete;
    GlDraw2D& operator=(const GlDraw2D&) = delete;
    bool ok() const { return program_ != 0; }

    // The frame buffer drawn into and its size (the context is current).
    void Begin(GLuint framebuffer, int width, int height);

    void Clear(SDL_Color colour) override;
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, bool blend) override;
    void Copy(SDL_Texture* texture, const SDL_FRect& rect, SDL_Color colour) override;
    void Clip(const SDL_Rect* rect) override;
    void Flush() override;
    void TextureMade(SDL_Texture* texture, SDL_Surface* surface) override;
    void TextureGone(SDL_Texture* texture) override;

    size_t textureCount() const { return textures_.size(); }
    int lastBatchCount() const { return lastBatches_; }

private:
    struct Batch {
        GLuint texture;
        bool blend;
        bool clip;
        SDL_Rect clipRect;
        GLint first;
        GLsizei count;
    };
    GLuint TextureOf(SDL_Texture* texture) const;
    Batch& BatchFor(GLuint texture, bool blend);

    std::function<void()> makeCurrent_;
    GLuint program_ = 0, vao_ = 0, buffer_ = 0, white_ = 0;
    GLint uScale_ = -1;
    GLuint framebuffer_ = 0;
    int width_ = 1, height_ = 1;
    bool clip_ = false;
    SDL_Rect clipRect_{0, 0, 0, 0};
    std::vector<SDL_Vertex> vertices_;
    std::vector<Batch> batches_;
    std::unordered_map<SDL_Texture*, GLuint> textures_;
    int lastBatches_ = 0;
};
