#pragma once
// The 2D pass on the GPU: the 3D texts and particles drawn with OpenGL ES into the world's
// multisampled picture, hidden where its meshes lie nearer, then (once the picture is resolved) the
// UI over it, in the same order and with the same blending as SDL's renderer draws them. A frame's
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

    // The frame's targets (the context is current): the world's frame buffer with its depth, whose
    // depth values are a + b / distance along the view, drawn where `depthTest` passes (the world's
    // test for nearer or as near); `resolve` makes the UI's frame buffer from it, after the 3D pass.
    // The picture is width x height pixels; the world's frame buffer may be smaller (the 3D pass's
    // triangles, given in the picture's pixels, are drawn scaled down into it).
    void Begin(GLuint world, GLuint ui, int width, int height, int worldWidth, int worldHeight, float a, float b,
               GLenum depthTest, std::function<void()> resolve);

    void Clear(SDL_Color colour) override;
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, bool blend) override;
    void WorldGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, const float* depths, int count,
                       bool blend) override;
    void BeginUi() override;
    void Copy(SDL_Texture* texture, const SDL_FRect& rect, SDL_Color colour) override;
    void Clip(const SDL_Rect* rect) override;
    void Flush() override;
    bool ReadPixels(const SDL_Rect& area, Uint32* argb) override;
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
    void Add(SDL_Texture* texture, const SDL_Vertex* vertices, const float* depths, int count, bool blend);
    void DrawBatches(bool world);
    // Draws the 3D pass's triangles gathered before the UI, then has the picture resolved.
    void DrawWorld();

    std::function<void()> makeCurrent_;
    GLuint program_ = 0, vao_ = 0, buffer_ = 0, depthBuffer_ = 0, white_ = 0;
    GLint uScale_ = -1, uDepth_ = -1, uWorld_ = -1;
    GLuint worldFramebuffer_ = 0, uiFramebuffer_ = 0;
    float depthA_ = 0, depthB_ = 0;
    GLenum depthTest_ = GL_LEQUAL;
    std::function<void()> resolve_;
    bool inUi_ = true;
    int width_ = 1, height_ = 1, worldWidth_ = 1, worldHeight_ = 1;
    bool clip_ = false;
    SDL_Rect clipRect_{0, 0, 0, 0};
    std::vector<SDL_Vertex> vertices_;
    std::vector<float> depths_;
    std::vector<Batch> batches_;
    // The 3D pass's triangles, kept while the UI is gathered.
    std::vector<SDL_Vertex> worldVertices_;
    std::vector<float> worldDepths_;
    std::vector<Batch> worldBatches_;
    bool worldPending_ = false;
    std::unordered_map<SDL_Texture*, GLuint> textures_;
    int lastBatches_ = 0;
};
