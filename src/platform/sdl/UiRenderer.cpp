/*
 * Draws the user interface of an engine: its outermost canvases in sorting order, and each canvas
 * as a tree in which a parent is drawn before its children. Draw sets the output size and clears
 * the clip, DrawTree passes the alpha down and narrows the clip at masks, and the methods for
 * images, icons and texts do the drawing. Those load the element's transform into shared fields,
 * gather triangles in vertices_ and end with Submit, which hands them over and empties the list.
 * Elements have y pointing up and the output has y pointing down, hence the many subtractions from
 * height_.
 */
#include "platform/sdl/UiRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/ShapeMesh.h"
#include "platform/ui/VectorIcon.h"
#include "platform/core/Log.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Resources.h"
#include "platform/ui/Text.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/Draw2D.h"

namespace {
// Values outside 0 to 1 are clamped before the conversion, which could not hold them. The
// element's alpha is multiplied in first: 0.5 at alpha 0.5 gives 0.25, which becomes 64.
SDL_Color ToSdl(const Color& c, float alpha) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

// A canvas inside another is reached by DrawTree through its parent; drawing it as a root as well
// would show it twice.
bool IsAncestorCanvas(const Transform* t) {
    for (const Transform* p = t->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return true;
    return false;
}

// The point where a ray from the centre at `angle` (radians, clockwise from up) leaves the rectangle.
Vector2 RectEdgePoint(const Rect& r, float angle) {
    const Vector2 c = r.center();
    const float dx = std::sin(angle), dy = std::cos(angle);
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // The distance along the ray to the side edges and to the top or bottom; the nearer one is
    // where it leaves. In a rectangle of 200 x 100 at 45 degrees these are about 141 and 71, so
    // the point lies on the top edge, 50 right of the centre. A ray parallel to a pair of edges
    // gets a huge distance, so the other pair wins.
    const float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer, TextRenderer& text, Draw2D& draw)
    : renderer_(renderer), text_(text), draw_(draw) {}

UiRenderer::~UiRenderer() {
    // Sprite and blur textures are owned here, those of texts by the TextRenderer. The draw target
    // is told before each one is destroyed.
    for (auto& [name, s] : sprites_) {
        if (s.texture) draw_.TextureGone(s.texture);
        SDL_DestroyTexture(s.texture);
    }
    if (blurTexture_) {
        draw_.TextureGone(blurTexture_);
        SDL_DestroyTexture(blurTexture_);
    }
}

namespace {
constexpr int kBlurShrink = 4;  // the blur works on a picture a quarter the size each way
constexpr int kBlurRadius = 5;  // of the box blur, in shrunk pixels; run three times it is near Gaussian

// One pass of a box blur along rows (step 1) or columns (step w) of a picture of w x h pixels.
void BoxPass(const std::vector<Uint32>& from, std::vector<Uint32>& to, int w, int h, bool alongRows) {
    const int lines = alongRows ? h : w, length = alongRows ? w : h;
    const int step = alongRows ? 1 : w;
    for (int line = 0; line < lines; ++line) {
        const int start = alongRows ? line * w : line;
        // A running sum per colour channel makes the cost of a pixel independent of the radius.
        // The two pictures must be different ones, because pixels already passed are read again
        // when they leave the window.
        int sum[3] = {0, 0, 0};
        auto channel = [&](int i, int c) {
            // Positions beyond the ends read the border pixel, so the edges do not darken.
            i = std::clamp(i, 0, length - 1);
            return static_cast<int>((from[static_cast<size_t>(start + i * step)] >> (8 * c)) & 0xFF);
        };
        // Fills the window around pixel 0, from -5 to 5. With the clamping, pixel 0 itself is
        // counted six times, and the sum holds 11 values as it does everywhere else.
        for (int i = -kBlurRadius; i <= kBlurRadius; ++i)
            for (int c = 0; c < 3; ++c) sum[c] += channel(i, c);
        constexpr int kWidth = 2 * kBlurRadius + 1;
        for (int i = 0; i < length; ++i) {
            Uint32 v = 0xFF000000u;
            for (int c = 0; c < 3; ++c) v |= static_cast<Uint32>(sum[c] / kWidth) << (8 * c);
            to[static_cast<size_t>(start + i * step)] = v;
            // Moves the window on by one: going from pixel 0 to 1 adds position 6 and takes away
            // position -5.
            for (int c = 0; c < 3; ++c)
                sum[c] += channel(i + kBlurRadius + 1, c) - channel(i - kBlurRadius, c);
        }
    }
}
}  // namespace

// Takes a rectangle in output pixels with y pointing down, unlike the elements' own rectangles. It
// reads back what has been drawn so far, so it has to run before the element itself is drawn.
void UiRenderer::BlurBehind(const Rect& screen, float strength) {
    SDL_Rect area{static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)),
                  static_cast<int>(std::ceil(screen.width)), static_cast<int>(std::ceil(screen.height))};
    const SDL_Rect whole{0, 0, outputWidth_, outputHeight_};
    if (!SDL_IntersectRect(&area, &whole, &area)) return;
    // Reading and drawing stay within the current mask, so hidden pixels cost nothing.
    if (clipping_ && !SDL_IntersectRect(&area, &clip_, &area)) return;
    const int w = std::max(1, area.w / kBlurShrink), h = std::max(1, area.h / kBlurShrink);
    // An area under 8 pixels in either direction gives fewer than two shrunk pixels and is left
    // unblurred.
    if (w < 2 || h < 2) return;
    // The picture is read with rows exactly area.w pixels long, which the row offsets below depend
    // on.
    readBack_.resize(static_cast<size_t>(area.w) * static_cast<size_t>(area.h));
    if (!draw_.ReadPixels(area, readBack_.data())) return;
    // Shrink by averaging whole blocks (the last few rows and columns are left out: the stretch covers
    // them), smooth, and stretch it back with linear filtering.
    small_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    std::vector<uint32_t>& sums = blockSums_;
    // The sums are kept for one row of blocks at a time, three per block. An area 103 pixels wide
    // has 25 blocks and uses 100 columns, so the reads stay inside the picture.
    for (int y = 0; y < h; ++y) {
        sums.assign(static_cast<size_t>(w) * 3, 0);
        for (int dy = 0; dy < kBlurShrink; ++dy) {
            const Uint32* row =
                readBack_.data() + static_cast<size_t>(y * kBlurShrink + dy) * static_cast<size_t>(area.w);
            for (int x = 0; x < w; ++x) {
                uint32_t* sum = sums.data() + static_cast<size_t>(x) * 3;
                for (int dx = 0; dx < kBlurShrink; ++dx) {
                    const Uint32 p = row[x * kBlurShrink + dx];
                    sum[0] += p & 0xFF;
                    sum[1] += (p >> 8) & 0xFF;
                    sum[2] += (p >> 16) & 0xFF;
                }
            }
        }
        // Each block has 16 pixels, so a channel's sum is at most 16 * 255 = 4080, and dividing by
        // 16 brings it back to a byte.
        constexpr uint32_t kBlock = kBlurShrink * kBlurShrink;
        Uint32* out = small_.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) {
            const uint32_t* sum = sums.data() + static_cast<size_t>(x) * 3;
            out[x] = 0xFF000000u | (sum[0] / kBlock) | ((sum[1] / kBlock) << 8) | ((sum[2] / kBlock) << 16);
        }
    }
    smoothed_.resize(small_.size());
    // Each round goes along the rows into smoothed_ and along the columns back into small_, so the
    // result ends up in small_ whatever the number of rounds.
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(small_, smoothed_, w, h, true);
        BoxPass(smoothed_, small_, w, h, false);
    }
    // The texture is kept between calls and made anew only when the shrunk size changes.
    if (!blurTexture_ || blurTextureW_ != w || blurTextureH_ != h) {
        if (blurTexture_) SDL_DestroyTexture(blurTexture_);
        blurTexture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        blurTextureW_ = w;
        blurTextureH_ = h;
        if (!blurTexture_) return;
        SDL_SetTextureScaleMode(blurTexture_, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(blurTexture_, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(blurTexture_, nullptr, small_.data(), w * 4);
    // A target that keeps its own copy of the textures (the GPU's) takes the new pixels too.
    if (SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(small_.data(), w, h, 32, w * 4,
                                                                 SDL_PIXELFORMAT_ARGB8888)) {
        draw_.TextureMade(blurTexture_, pixels);
        SDL_FreeSurface(pixels);
    }
    // The blurred pixels are opaque: shown in full, the blur replaces what is under it.
    const Uint8 alphaMod = static_cast<Uint8>(std::lround(Mathf::Clamp01(strength) * 255.0f));
    draw_.Copy(blurTexture_,
               SDL_FRect{static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                         static_cast<float>(area.h)},
               SDL_Color{255, 255, 255, alphaMod});
}

void UiRenderer::Draw(const Engine& engine, int width, int height) {
    // The height must be set before anything is drawn, as every change from y up to y down uses
    // it.
    height_ = static_cast<float>(height);
    outputWidth_ = width;
    outputHeight_ = height;
    canvases_.clear();
    // The flag and the clip of the draw target are reset together; DrawTree relies on the two
    // agreeing.
    clipping_ = false;
    draw_.Clip(nullptr);
    for (const auto& obj : engine.objects()) {
        if (obj->IsPendingDestroy() || !obj->activeInHierarchy()) continue;
        const Canvas* canvas = obj->GetComponent<Canvas>();
        if (canvas && canvas->enabled() && !IsAncestorCanvas(&obj->transform)) canvases_.push_back(canvas);
    }
    // Stable, so canvases with the same sortingOrder keep the order of the engine's objects and do
    // not swap from frame to frame.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* x, const Canvas* y) { return x->sortingOrder < y->sortingOrder; });
    for (const Canvas* canvas : canvases_) {
        const Transform* parent = canvas->transform().parent();
        // DrawTree multiplies in the groups on the canvas itself, so the start value covers only
        // those above it; including the canvas here would apply them twice.
        DrawTree(canvas->transform(), parent ? CanvasGroup::EffectiveAlpha(parent->gameObject()) : 1.0f);
    }
}

void UiRenderer::DrawTree(const Transform& t, float alpha) {
    const GameObject* g = t.gameObject();
    if (!g->activeSelf() || g->IsPendingDestroy()) return;
    // The same product as CanvasGroup::EffectiveAlpha, gathered on the way down.
    for (const CanvasGroup* group : g->GetComponents<CanvasGroup>())
        if (group->enabled()) alpha *= group->alpha;
    // Alpha is only multiplied on the way down, so once it is zero nothing below can show and the
    // whole subtree is skipped.
    if (alpha <= 0) return;
    const RectTransform* rt = g->GetComponent<RectTransform>();
    // A mask clips its subtree to its rectangle (the bounding box on screen), within any mask above it.
    const bool wasClipping = clipping_;
    // Remembered so that the mask above can be put back once the subtree is drawn.
    const SDL_Rect previous = clip_;
    const RectMask2D* mask = g->GetComponent<RectMask2D>();
    if (rt && mask && mask->enabled()) {
        const Rect r = rt->ScreenRect();
        // Edges are rounded outwards, so a pixel partly covered by the mask is kept. With an
        // output 600 high, a mask at y 100 and 50 high runs from row 450 to row 500.
        const int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.width));
        const int top = static_cast<int>(std::floor(height_ - (r.y + r.height)));
        const int bottom = static_cast<int>(std::ceil(height_ - r.y));
        SDL_Rect own{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
        if (clipping_) SDL_IntersectRect(&previous, &own, &own);
        // Leaves before clip_ is touched, so there is nothing to restore. It also catches masks
        // that do not overlap the one above.
        if (own.w <= 0 || own.h <= 0) return;  // nothing of the subtree shows
        clip_ = own;
        clipping_ = true;
        draw_.Clip(&clip_);
    }
    // An object without a RectTransform draws nothing itself, but its children are still visited.
    if (rt) {
        for (const auto& c : g->components()) {
            if (!c->enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c.get()))
                DrawImage(*image, *rt, alpha);
            else if (const auto* text = dynamic_cast<const Text*>(c.get()))
                DrawText(*text, *rt, alpha);
            else if (const auto* icon = dynamic_cast<const VectorIcon*>(c.get()))
                DrawIcon(*icon, *rt, alpha);
        }
    }
    for (const Transform* child : t.children()) DrawTree(*child, alpha);
    // The children have put back their own changes by now, so a difference can only come from this
    // object's mask. The comparison spares the draw target needless clip calls.
    if (clipping_ != wasClipping || clip_.x != previous.x || clip_.y != previous.y || clip_.w != previous.w ||
        clip_.h != previous.h) {
        clipping_ = wasClipping;
        clip_ = previous;
        draw_.Clip(clipping_ ? &clip_ : nullptr);
    }
}

// The points are in the element's local units and go through the transform loaded last. uv is the
// rectangle the whole texture spans, not the triangle's bounds.
void UiRenderer::Triangle(const Vector2& a, const Vector2& b, const Vector2& c, const Rect& uv,
                          SDL_Color col) {
    for (const Vector2& p : {a, b, c}) {
        const float sx = a_ * p.x + c_ * p.y + tx_;
        const float sy = b_ * p.x + d_ * p.y + ty_;
        const float u = uv.width != 0 ? (p.x - uv.x) / uv.width : 0;
        // Texture rows count from the top and local y from the bottom, hence the 1 minus: in a
        // rectangle 100 high, y 100 gives 0 and y 25 gives 0.75. A rectangle without height gives
        // 0 instead of a division by zero.
        const float v = uv.height != 0 ? 1.0f - (p.y - uv.y) / uv.height : 0;
        vertices_.push_back({{sx, height_ - sy}, col, {u, v}});
    }
}

// The same mapping as in Triangle for a single point. The vertices are passed on without indices,
// so the caller has to add them in complete triangles.
void UiRenderer::Vertex(const Vector2& p, const Rect& uv, SDL_Color col) {
    const float sx = a_ * p.x + c_ * p.y + tx_;
    const float sy = b_ * p.x + d_ * p.y + ty_;
    const float u = uv.width != 0 ? (p.x - uv.x) / uv.width : 0;
    const float v = uv.height != 0 ? 1.0f - (p.y - uv.y) / uv.height : 0;
    vertices_.push_back({{sx, height_ - sy}, col, {u, v}});
}

void UiRenderer::Emit(const ShapeMesh& mesh, const Rect& uv, float alpha, bool grayscale) {
    vertices_.reserve(vertices_.size() + mesh.vertices.size());
    for (const ShapeVertex& v : mesh.vertices) {
        Color c = v.color;
        if (grayscale) {
            // The weights reflect how bright each colour looks and add up to 1, so white stays
            // white while pure green becomes 0.59. Alpha is left as it is.
            const float y = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            c = {y, y, y, c.a};
        }
        Vertex(v.position, uv, ToSdl(c, alpha));
    }
}

// One batch has one texture, or none for plain colours. It must be sent before the texture or the
// clip changes, which is why the drawing methods submit before they return.
void UiRenderer::Submit(SDL_Texture* texture) {
    if (!vertices_.empty()) draw_.Geometry(texture, vertices_.data(), static_cast<int>(vertices_.size()));
    vertices_.clear();
}

SDL_Texture* UiRenderer::SpriteTexture(const std::string& name, int& w, int& h) {
    auto it = sprites_.find(name);
    // A failure is stored as well, with a null texture and size zero, so a missing sprite is
    // looked up and logged once instead of every frame.
    if (it == sprites_.end()) {
        SpriteEntry entry;
        if (const auto sprite = Resources::LoadSprite(name)) {
            if (SDL_Surface* surface = IMG_Load(sprite->path.c_str())) {
                entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                // The draw target gets the pixels while the surface still exists; it is freed on
                // the next line.
                if (entry.texture) draw_.TextureMade(entry.texture, surface);
                SDL_FreeSurface(surface);
            }
            if (entry.texture) {
                SDL_QueryTexture(entry.texture, nullptr, nullptr, &entry.width, &entry.height);
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            } else {
                Log::Warning("Sprite could not be read: " + sprite->path.string() + ": " + IMG_GetError());
            }
        } else {
            Log::Warning("Sprite not found: " + name);
        }
        it = sprites_.emplace(name, entry).first;
    }
    w = it->second.width;
    h = it->second.height;
    return it->second.texture;
}

void UiRenderer::DrawImage(const Image& image, const RectTransform& rt, float alpha) {
    const SDL_Color col = ToSdl(image.DrawColor(), alpha);
    if (image.blurBehind && alpha > 0) {
        // Full strength once the veil is up, fading in with it.
        const Rect r = rt.ScreenRect();
        // Changes the rectangle from its bottom edge with y up to its top edge with y down, as
        // BlurBehind expects.
        BlurBehind({r.x, height_ - (r.y + r.height), r.width, r.height}, alpha);
    }
    // Tested after the blur, so an image with a fully transparent colour can still blur what lies
    // behind it.
    if (col.a == 0) return;
    int sw = 0, sh = 0;
    // A sprite that is missing draws as a plain rectangle of the image's colour.
    SDL_Texture* texture = image.sprite.empty() ? nullptr : SpriteTexture(image.sprite, sw, sh);
    Rect r = rt.rect();
    if (texture && image.preserveAspect && sw > 0 && sh > 0 && r.width > 0 && r.height > 0) {
        // The smaller of the two scales makes the sprite fit both ways. A 50 x 50 sprite in 200 x
        // 100 gets scale 2, so it is drawn as 100 x 100 with 50 free on either side.
        const float scale = std::min(r.width / static_cast<float>(sw), r.height / static_cast<float>(sh));
        const float w = static_cast<float>(sw) * scale, h = static_cast<float>(sh) * scale;
        r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    }
    const Affine2D m = rt.LocalToScreen();
    // Triangle and Emit read the transform from these fields, so they must be set before any point
    // is added.
    a_ = m.a;
    b_ = m.b;
    c_ = m.c;
    d_ = m.d;
    tx_ = m.tx;
    ty_ = m.ty;
    const Rect uv = r;  // the whole sprite spans the whole rectangle, whatever part is filled
    const float fill = image.type == ImageType::Filled ? Mathf::Clamp01(image.fillAmount) : 1.0f;
    if (fill <= 0) return;
    // Any of these needs a mesh built from shapes; plain images take the shorter way with a few
    // triangles.
    const bool shaped =
        image.cornerRadius > 0 || image.bottomColor.a > 0 || image.borderWidth > 0 || image.feather > 0;
    if (shaped) {
        DrawShapedImage(image, r, fill, texture, alpha);
        return;
    }
    if (image.type != ImageType::Filled || fill >= 1.0f || image.fillMethod != FillMethod::Radial360) {
        // Only the drawn part shrinks while uv stays whole, so the sprite is cut off and not
        // squeezed: with a fill of 0.25, u runs from 0 to 0.25.
        Rect part = r;
        if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Horizontal) part.width *= fill;
        if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Vertical) part.height *= fill;
        const Vector2 p0{part.x, part.y}, p1{part.x, part.y + part.height},
            p2{part.x + part.width, part.y + part.height}, p3{part.x + part.width, part.y};
        Triangle(p0, p1, p2, uv, col);
        Triangle(p0, p2, p3, uv, col);
    } else {
        // A fan from the centre, from the top, clockwise (or not); corners split it so edges stay straight.
        const float total = fill * 2.0f * Mathf::PI;
        const float sign = image.fillClockwise ? 1.0f : -1.0f;
        // The angle from straight up to the upper right corner: 45 degrees for a square, more for
        // a wide rectangle.
        const float cornerAngle = std::atan2(r.width * 0.5f, r.height * 0.5f);
        // Room for the start, four corners and the end.
        float stops[6];
        int n = 0;
        stops[n++] = 0;
        for (const float corner :
             {cornerAngle, Mathf::PI - cornerAngle, Mathf::PI + cornerAngle, 2.0f * Mathf::PI - cornerAngle})
            if (corner < total) stops[n++] = corner;
        stops[n++] = total;
        const Vector2 centre = r.center();
        for (int i = 0; i + 1 < n; ++i)
            Triangle(centre, RectEdgePoint(r, sign * stops[i]), RectEdgePoint(r, sign * stops[i + 1]), uv,
                     col);
    }
    Submit(texture);
}

void UiRenderer::DrawShapedImage(const Image& image, const Rect& r, float fill, SDL_Texture* texture,
                                 float alpha) {
    const Color top = image.DrawColor();
    const Color& t = image.tint;
    // A bottom colour with zero alpha means no gradient, and the top colour is used throughout.
    // The tint is applied here so that both ends follow it.
    const Color bottom = image.bottomColor.a > 0 ? Color{image.bottomColor.r * t.r, image.bottomColor.g * t.g,
                                                         image.bottomColor.b * t.b, image.bottomColor.a * t.a}
                                                  : top;
    const float radius = image.cornerRadius;
    // A radius of about half the shorter side or more makes the shape count as round; the small
    // margin absorbs rounding errors.
    const bool round = radius >= 0.5f * std::min(r.width, r.height) - 0.01f;
    mesh_.Clear();
    Rect part = r;
    if (image.type == ImageType::Filled && fill < 1.0f && image.fillMethod == FillMethod::Radial360) {
        // A round image fills as a pie slice of its ellipse, from the top; others as a fan to the edges.
        const Vector2 c = r.center();
        const float rx = 0.5f * r.width, ry = 0.5f * r.height;
        const float total = fill * 2.0f * Mathf::PI;
        const float sign = image.fillClockwise ? 1.0f : -1.0f;
        // A full turn has 48 slices and a part has its share, so a quarter has 12. At least two
        // are kept for very small fills.
        const int n = std::max(2, static_cast<int>(std::ceil(48 * fill)));
        Vector2 previous = round ? Vector2{c.x, c.y + ry} : RectEdgePoint(r, 0);
        for (int i = 1; i <= n; ++i) {
            const float a = sign * total * static_cast<float>(i) / static_cast<float>(n);
            const Vector2 p = round ? Vector2{c.x + rx * std::sin(a), c.y + ry * std::cos(a)} : RectEdgePoint(r, a);
            // The gradient runs by height: the centre gets the half-way mix, and a rim point the
            // share of its height above the bottom edge.
            mesh_.Triangle({c, Color::LerpUnclamped(bottom, top, 0.5f)},
                           {previous, Color::LerpUnclamped(bottom, top, (previous.y - r.y) / r.height)},
                           {p, Color::LerpUnclamped(bottom, top, (p.y - r.y) / r.height)});
            previous = p;
        }
    } else {
        if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Horizontal) part.width *= fill;
        if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Vertical) part.height *= fill;
        if (image.feather > 0)
            mesh_.SoftRoundedRect(part, radius, image.feather, top);
        else
            mesh_.RoundedRect(part, radius, top, bottom);
    }
    // The texture is mapped over the whole rectangle r, not over part, so a partly filled sprite
    // is cut off as in DrawImage.
    Emit(mesh_, r, alpha, false);
    Submit(texture);
    if (image.borderWidth > 0 && image.borderColor.a > 0) {
        mesh_.Clear();
        // The border goes on top of the filling in a batch of its own, because it has no texture.
        // It follows part, so it shrinks with a horizontal or vertical fill but goes round the
        // whole rectangle for a radial one.
        mesh_.RoundedBorder(part, radius, image.borderWidth,
                            {image.borderColor.r * t.r, image.borderColor.g * t.g, image.borderColor.b * t.b,
                             image.borderColor.a * t.a});
        Emit(mesh_, r, alpha, false);
        Submit(nullptr);
    }
}

void UiRenderer::DrawIcon(const VectorIcon& icon, const RectTransform& rt, float alpha) {
    const ShapeMesh& unit = IconShapes::Mesh(icon.icon);
    const Color tint = icon.DrawColor();
    if (unit.empty() || tint.a * alpha <= 0) return;
    const Rect r = rt.rect();
    // The shorter side sets the size, so the icon keeps its proportions and is centred in the
    // rest.
    const float size = std::min(r.width, r.height);
    if (size <= 0) return;
    const Affine2D m = rt.LocalToScreen();
    a_ = m.a;
    b_ = m.b;
    c_ = m.c;
    d_ = m.d;
    tx_ = m.tx;
    ty_ = m.ty;
    mesh_.Clear();
    // The icon's mesh is shared, so the tint below is applied to a copy in mesh_. Emit turns it
    // grey only after that, so the tint's brightness counts but not its hue.
    mesh_.Append(unit, r.center(), size);
    for (ShapeVertex& v : mesh_.vertices)
        v.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
    Emit(mesh_, r, alpha, icon.grayscale);
    Submit(nullptr);
}

namespace {
// The text as drawn: size markup ("<size=50>%</size>") is shown as its plain content.
std::string VisibleText(const std::string& text) {
    // Most texts have no markup and are returned at once.
    if (text.find('<') == std::string::npos) return text;
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 6, "<size=") == 0 || text.compare(i, 7, "</size>") == 0) {
            const size_t end = text.find('>', i);
            // A size tag without its closing bracket is kept and shown letter by letter, as is any
            // other use of "<".
            if (end != std::string::npos) {
                i = end + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}
}  // namespace

void UiRenderer::DrawText(const Text& text, const RectTransform& rt, float alpha) {
    if (text.text.empty()) return;
    const std::string shown = VisibleText(text.text);
    const SDL_Color col = ToSdl(text.DrawColor(), alpha);
    if (col.a == 0) return;
    const Affine2D m = rt.LocalToScreen();
    // The lengths of the transform's two columns give the scale from local units to pixels, also
    // when the element is rotated. Very small scales are turned away because the sizes are divided
    // by them later.
    const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (sx < 1e-4f || sy < 1e-4f) return;
    const Rect r = rt.rect();
    const int boxW = static_cast<int>(r.width * sx), boxH = static_cast<int>(r.height * sy);
    // The alignment counts row by row: 5 gives column 2 and row 1, so right and middle.
    const int align = static_cast<int>(text.alignment) % 3;
    const int row = static_cast<int>(text.alignment) / 3;
    // The text is rendered at its size on screen, so it stays sharp: size 24 at a scale of 1.5 is
    // rendered at 36 pixels.
    int px = static_cast<int>(std::lround(text.fontSize * sy));
    if (text.enableAutoSizing)
        px = text_.FitSize(shown, static_cast<int>(text.fontSizeMin * sy),
                           static_cast<int>(text.fontSizeMax * sy), boxW, boxH, text.wrap, text.font);
    // A wrap width of 0 would mean no wrapping, so a box narrower than one pixel still passes 1.
    const TextTexture* tex = text_.Get(shown, px, text.wrap ? std::max(1, boxW) : 0, align, text.font);
    if (!tex) return;
    // The texture's size in the element's local units, placed by the alignment.
    const float w = static_cast<float>(tex->width) / sx, h = static_cast<float>(tex->height) / sy;
    const float x0 = align == 0 ? r.x : (align == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w);
    const float y0 = row == 0 ? r.y + r.height - h : (row == 1 ? r.y + (r.height - h) * 0.5f : r.y);
    const Rect box{x0, y0, w, h};
    a_ = m.a;
    b_ = m.b;
    c_ = m.c;
    d_ = m.d;
    ty_ = m.ty;
    // Upright texts are copied as rectangles: far faster than textured triangles in SDL's software
    // renderer, and the outline takes up to seventeen copies.
    const bool upright = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
    // Stamps the text once, shifted by ox and oy in screen pixels with y pointing up. An upright
    // text is drawn at once; otherwise the triangles wait for Submit.
    auto quad = [&](float ox, float oy, SDL_Color c) {
        if (upright) {
            const SDL_FRect dst{m.a * box.x + m.tx + ox, height_ - (m.d * (box.y + box.height) + m.ty + oy),
                                m.a * box.width, m.d * box.height};
            draw_.Copy(tex->texture, dst, c);
            return;
        }
        tx_ = m.tx + ox;
        ty_ = m.ty + oy;
        const Vector2 p0{box.x, box.y}, p1{box.x, box.y + box.height},
            p2{box.x + box.width, box.y + box.height}, p3{box.x + box.width, box.y};
        Triangle(p0, p1, p2, box, c);
        Triangle(p0, p2, p3, box, c);
    };
    // The outline is the text stamped in its colour all round, the shadow one more stamp below it.
    const float o = text.outlineColor.a > 0 ? std::max(1.0f, text.outlineWidth > 0 ? text.outlineWidth * sy
                                                                                 : static_cast<float>(px) * 0.06f)
                                            : 0.0f;
    if (text.shadowColor.a > 0) {
        const SDL_Color sc = ToSdl(text.shadowColor, alpha);
        const float ox = text.shadowOffset.x * sx, oy = text.shadowOffset.y * sy;
        // With an outline the shadow is stamped in a ring as well, so that it has the shape of the
        // outlined text.
        if (o > 0) {
            for (int i = 0; i < 8; ++i) {
                const float a = static_cast<float>(i) * Mathf::PI / 4.0f;
                quad(ox + o * std::cos(a), oy + o * std::sin(a), sc);
            }
        } else {
            quad(ox, oy, sc);
        }
    }
    if (o > 0) {
        const SDL_Color oc = ToSdl(text.outlineColor, alpha);
        // A wider outline needs more stamps, or gaps would show between them.
        const int steps = o > 3.0f ? 16 : 8;
        for (int i = 0; i < steps; ++i) {
            const float a = static_cast<float>(i) * 2.0f * Mathf::PI / static_cast<float>(steps);
            quad(o * std::cos(a), o * std::sin(a), oc);
        }
    }
    // The text itself comes last, so that it covers the inner parts of the outline and the shadow.
    quad(0, 0, col);
    Submit(tex->texture);
}
