/*
 * Gathers 2D triangles on the CPU during a frame and draws them in two stages, those placed in the
 * 3D world first and the interface over them. Begin opens the world stage; BeginUi, which
 * Geometry, Flush and ReadPixels also call, sets the world's lists aside. DrawWorld later swaps
 * them back in, draws them and runs the resolve before the interface's batches go out. Add fills
 * the working lists vertices_, depths_ and batches_, and DrawBatches draws and empties them. A
 * texture is looked up by its SDL pointer, so TextureMade has to come before its first use.
 */
#include "platform/gl/GlDraw2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/core/Log.h"
#include "platform/gl/GlShader.h"

namespace {
// Target pixels, row 0 at the top, are GL's rows from 0 up: the picture is read back top row first.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aDistance;
uniform vec2 uScale;
uniform vec2 uDepth;  // depth = x + y / distance, as the world's projection gives it
uniform bool uWorld;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = vec4(aPosition * uScale - 1.0, uWorld ? uDepth.x + uDepth.y / aDistance : 0.0, 1.0);
}
)";
// Plain and textured triangles share this shader: with the white texel bound, the product is the
// vertex colour itself.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

GlDraw2D::GlDraw2D(std::function<void()> makeCurrent) : makeCurrent_(std::move(makeCurrent)) {
    makeCurrent_();
    const GLuint p = LinkProgram({kVertex}, {kFragment}, "GPU 2D pass");
    // program_ stays 0 here, which is what ok() reports, and the other GL names stay 0 as well.
    if (!p) return;
    program_ = p;
    uScale_ = glGetUniformLocation(p, "uScale");
    uDepth_ = glGetUniformLocation(p, "uDepth");
    uWorld_ = glGetUniformLocation(p, "uWorld");
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "uTexture"), 0);

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    // The attribute keeps the buffer bound at this call, so one vertex array can read corners from
    // buffer_ and distances from depthBuffer_.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SDL_Vertex),
                          reinterpret_cast<void*>(offsetof(SDL_Vertex, position)));
    glEnableVertexAttribArray(1);
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SDL_Vertex),
                          reinterpret_cast<void*>(offsetof(SDL_Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SDL_Vertex),
                          reinterpret_cast<void*>(offsetof(SDL_Vertex, tex_coord)));
    glGenBuffers(1, &depthBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, depthBuffer_);
    glEnableVertexAttribArray(3);
    // The distances have their own tightly packed buffer because SDL_Vertex has no field for them;
    // entry i belongs to vertex i.
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
    glBindVertexArray(0);

    // Plain colours sample a white texel.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Needs the GL context to exist still, so the owner must destroy this object before the context.
// GL ignores the name 0 when deleting, so this also works after a failed constructor.
GlDraw2D::~GlDraw2D() {
    makeCurrent_();
    for (auto& [sdl, gl] : textures_) glDeleteTextures(1, &gl);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &buffer_);
    glDeleteBuffers(1, &depthBuffer_);
    glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

// Draws nothing: it stores the frame's targets and drops whatever an unfinished frame left
// gathered. Until BeginUi, added triangles belong to the world.
void GlDraw2D::Begin(GLuint world, GLuint ui, int width, int height, int worldWidth, int worldHeight, float a,
                     float b, GLenum depthTest, std::function<void()> resolve) {
    depthTest_ = depthTest;
    worldFramebuffer_ = world;
    uiFramebuffer_ = ui;
    // At least 1, since DrawBatches divides by the picture's size.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    worldWidth_ = std::max(1, worldWidth);
    worldHeight_ = std::max(1, worldHeight);
    depthA_ = a;
    depthB_ = b;
    resolve_ = std::move(resolve);
    inUi_ = false;
    worldPending_ = false;
    clip_ = false;
    vertices_.clear();
    depths_.clear();
    batches_.clear();
    worldVertices_.clear();
    worldDepths_.clear();
    worldBatches_.clear();
}

void GlDraw2D::BeginUi() {
    if (inUi_) return;
    inUi_ = true;
    // The 3D pass's triangles wait for the frame's drawing (DrawWorld): resolving the world waits for
    // the rasteriser to finish it, and the UI is gathered meanwhile.
    worldVertices_.swap(vertices_);
    worldDepths_.swap(depths_);
    worldBatches_.swap(batches_);
    vertices_.clear();
    depths_.clear();
    batches_.clear();
    worldPending_ = true;
}

// DrawBatches reads just the working lists, so the world's are swapped in and the interface's wait
// in their place. The second swap brings the interface back and leaves the emptied lists on the
// world's side.
void GlDraw2D::DrawWorld() {
    if (!worldPending_) return;
    // Lowered first, so a frame resolves once however often Flush or ReadPixels is called.
    worldPending_ = false;
    vertices_.swap(worldVertices_);
    depths_.swap(worldDepths_);
    batches_.swap(worldBatches_);
    DrawBatches(true);
    vertices_.swap(worldVertices_);
    depths_.swap(worldDepths_);
    batches_.swap(worldBatches_);
    // Runs even when no world triangle was gathered, because the interface is drawn onto the
    // picture this makes.
    if (resolve_) resolve_();
}

void GlDraw2D::Clear(SDL_Color colour) {
    // Whatever was gathered is covered anyway.
    vertices_.clear();
    depths_.clear();
    batches_.clear();
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const SDL_Vertex quad[6] = {{{0, 0}, colour, {0, 0}}, {{w, 0}, colour, {0, 0}}, {{w, h}, colour, {0, 0}},
                                {{0, 0}, colour, {0, 0}}, {{w, h}, colour, {0, 0}}, {{0, h}, colour, {0, 0}}};
    // The fill has to reach the whole picture, so clipping is off while its batch is made and then
    // restored.
    const bool clipped = clip_;
    clip_ = false;
    Geometry(nullptr, quad, 6, false);
    clip_ = clipped;
}

// No texture means the white texel; 0 means a texture with no GL copy, which Add skips.
GLuint GlDraw2D::TextureOf(SDL_Texture* texture) const {
    if (!texture) return white_;
    const auto it = textures_.find(texture);
    return it != textures_.end() ? it->second : 0;
}

// Only the last batch may be extended, which keeps the drawing order: textures A, A, B, A give
// three batches. The rectangles are compared only while clipping is on. The reference holds until
// the next batch is added.
GlDraw2D::Batch& GlDraw2D::BatchFor(GLuint texture, bool blend) {
    if (!batches_.empty()) {
        Batch& b = batches_.back();
        const bool sameClip =
            b.clip == clip_ && (!clip_ || (b.clipRect.x == clipRect_.x && b.clipRect.y == clipRect_.y &&
                                           b.clipRect.w == clipRect_.w && b.clipRect.h == clipRect_.h));
        if (b.texture == texture && b.blend == blend && sameClip) return b;
    }
    batches_.push_back({texture, blend, clip_, clipRect_, static_cast<GLint>(vertices_.size()), 0});
    return batches_.back();
}

void GlDraw2D::Add(SDL_Texture* texture, const SDL_Vertex* vertices, const float* depths, int count,
                   bool blend) {
    if (count < 3 || !vertices) return;
    const GLuint gl = TextureOf(texture);
    if (gl == 0) return;  // a texture this pass never got the pixels of
    // Drops an incomplete last triangle: 8 vertices become 6.
    count -= count % 3;
    // Must come before the insertion, as a new batch takes the current vertex count as its first
    // index.
    Batch& b = BatchFor(gl, blend);
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    // depths_ has to stay as long as vertices_. The filler 1 also keeps the shader's division by
    // distance away from zero.
    if (depths)
        depths_.insert(depths_.end(), depths, depths + count);
    else
        depths_.resize(vertices_.size(), 1.0f);
    b.count += count;
}

void GlDraw2D::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, bool blend) {
    BeginUi();  // anything but the 3D pass's triangles lies over the whole world
    Add(texture, vertices, nullptr, count, blend);
}

// Once the interface has begun, late world triangles lose their distances and are drawn flat, in
// call order, with the interface.
void GlDraw2D::WorldGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, const float* depths, int count,
                             bool blend) {
    Add(texture, vertices, inUi_ ? nullptr : depths, count, blend);
}

void GlDraw2D::Copy(SDL_Texture* texture, const SDL_FRect& rect, SDL_Color colour) {
    // Whole pixels, as SDL places a copy, so a text lies on the pixel grid it was rasterised for.
    const float x0 = std::round(rect.x), y0 = std::round(rect.y);
    // The size is rounded apart from the position, so it does not change as the copy moves: x 10.4
    // and width 20.4 give 10 to 30, though the sum 30.8 would round to 31.
    const float x1 = x0 + std::round(rect.w), y1 = y0 + std::round(rect.h);
    const SDL_Vertex quad[6] = {{{x0, y0}, colour, {0, 0}}, {{x1, y0}, colour, {1, 0}},
                                {{x1, y1}, colour, {1, 1}}, {{x0, y0}, colour, {0, 0}},
                                {{x1, y1}, colour, {1, 1}}, {{x0, y1}, colour, {0, 1}}};
    Geometry(texture, quad, 6, true);
}

// Affects triangles added afterwards, since each batch copies the clip state when it is made. The
// rectangle is in the picture's pixels.
void GlDraw2D::Clip(const SDL_Rect* rect) {
    clip_ = rect != nullptr;
    if (rect) clipRect_ = *rect;
}

// The context must already be current. BeginUi comes first so that a frame without any interface
// still has its world drawn and resolved.
void GlDraw2D::Flush() {
    BeginUi();
    DrawWorld();
    DrawBatches(false);
}

// The area must lie wholly inside the picture, as nothing is clamped, and `argb` needs room for w
// * h pixels without gaps between rows.
bool GlDraw2D::ReadPixels(const SDL_Rect& area, Uint32* argb) {
    if (!program_ || area.w <= 0 || area.h <= 0) return false;
    if (area.x < 0 || area.y < 0 || area.x + area.w > width_ || area.y + area.h > height_) return false;
    makeCurrent_();
    // What was gathered so far goes onto the picture first (the 3D pass ends here if it had not).
    BeginUi();
    DrawWorld();
    DrawBatches(false);
    glBindFramebuffer(GL_FRAMEBUFFER, uiFramebuffer_);
    // Clears older errors so that the check after the read speaks for the read alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Rows from the top are GL's rows from 0 up (see the vertex shader), RGBA bytes in memory.
    glReadPixels(area.x, area.y, area.w, area.h, GL_RGBA, GL_UNSIGNED_BYTE, argb);
    if (glGetError() != GL_NO_ERROR) return false;
    const size_t count = static_cast<size_t>(area.w) * static_cast<size_t>(area.h);
    for (size_t i = 0; i < count; ++i) {
        const auto* rgba = reinterpret_cast<const uint8_t*>(argb + i);
        // Rebuilt in place, each pixel being read before it is overwritten: bytes 10 20 30 (hex)
        // become 0xFF102030, with alpha forced to opaque.
        argb[i] = 0xFF000000u | (Uint32{rgba[0]} << 16) | (Uint32{rgba[1]} << 8) | Uint32{rgba[2]};
    }
    return true;
}

void GlDraw2D::DrawBatches(bool world) {
    if (!world) lastBatches_ = static_cast<int>(batches_.size());
    // Without a program the lists are still emptied, or they would keep growing.
    if (batches_.empty() || !program_) {
        vertices_.clear();
        depths_.clear();
        batches_.clear();
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, world ? worldFramebuffer_ : uiFramebuffer_);
    if (world)
        glViewport(0, 0, worldWidth_, worldHeight_);
    else
        glViewport(0, 0, width_, height_);
    // The 3D pass's texts and particles are hidden behind nearer meshes and hide nothing themselves.
    if (world) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(depthTest_);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(program_);
    // Maps the picture's pixels to -1..1: at width 800, x 400 gives 400 * 2 / 800 - 1 = 0. The
    // world pass uses the picture's size too, and its viewport does the shrinking.
    glUniform2f(uScale_, 2.0f / static_cast<float>(width_), 2.0f / static_cast<float>(height_));
    // With near 1 and far 3 the renderer passes a = 2 and b = -3, so distance 1 gives depth -1 and
    // distance 3 gives 1.
    glUniform2f(uDepth_, depthA_, depthB_);
    glUniform1i(uWorld_, world ? 1 : 0);
    glBindVertexArray(vao_);
    // New stores each frame: the ones before may still be read by the frame being drawn.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(SDL_Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, depthBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(depths_.size() * sizeof(float)), depths_.data(),
                 GL_STREAM_DRAW);
    // SDL's blending: colour by the source's alpha; the picture stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    // Add lets no texture 0 into a batch, and -1 equals neither switch value, so the first batch
    // sets all three states.
    GLuint bound = 0;
    int blending = -1, clipping = -1;
    for (const Batch& b : batches_) {
        if (b.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = b.texture);
        if (static_cast<int>(b.blend) != blending) {
            if (b.blend)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            blending = b.blend;
        }
        if (static_cast<int>(b.clip) != clipping) {
            if (b.clip)
                glEnable(GL_SCISSOR_TEST);
            else
                glDisable(GL_SCISSOR_TEST);
            clipping = b.clip;
        }
        if (b.clip && world) {
            // The clip rectangle in the smaller frame buffer's pixels, whole ones that cover it.
            const double sx = static_cast<double>(worldWidth_) / width_, sy = static_cast<double>(worldHeight_) / height_;
            // Rounded outwards: at a scale of 2/3, a clip from 100 to 200 becomes 66 to 134. Row 0
            // is the top in both systems, so y is not flipped.
            const int x0 = static_cast<int>(std::floor(b.clipRect.x * sx)), y0 = static_cast<int>(std::floor(b.clipRect.y * sy));
            const int x1 = static_cast<int>(std::ceil((b.clipRect.x + b.clipRect.w) * sx));
            const int y1 = static_cast<int>(std::ceil((b.clipRect.y + b.clipRect.h) * sy));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else if (b.clip) {
            glScissor(b.clipRect.x, b.clipRect.y, std::max(0, b.clipRect.w), std::max(0, b.clipRect.h));
        }
        if (b.count > 0) glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // Clearing the depth buffer obeys this mask as well, so it must be on again for the renderer's
    // next clear.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    vertices_.clear();
    depths_.clear();
    batches_.clear();
}

// A pointer already known keeps its GL name and gets new pixels. The caller's surface is only
// read; a converted copy is freed here.
void GlDraw2D::TextureMade(SDL_Texture* texture, SDL_Surface* surface) {
    if (!texture || !surface) return;
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    makeCurrent_();
    GLuint gl = 0;
    if (const auto it = textures_.find(texture); it != textures_.end())
        gl = it->second;
    else
        glGenTextures(1, &gl);
    glBindTexture(GL_TEXTURE_2D, gl);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // SDL may pad its rows: a pitch of 32 bytes means 8 pixels a row even if the picture is 5
    // wide. It is reset afterwards because the setting belongs to the whole context.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_[texture] = gl;
    if (rgba != surface) SDL_FreeSurface(rgba);
}

void GlDraw2D::TextureGone(SDL_Texture* texture) {
    const auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    // Copied out first, as erasing the entry invalidates the iterator.
    GLuint gl = it->second;
    textures_.erase(it);
    // Batches of this frame that still name it draw nothing rather than another texture.
    for (auto* batches : {&batches_, &worldBatches_})
        for (Batch& batch : *batches)
            if (batch.texture == gl) batch.count = 0;
    makeCurrent_();
    glDeleteTextures(1, &gl);
}
