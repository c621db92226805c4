#include "platform/sdl/WorldRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "platform/sdl/MeshLibrary.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/Draw2D.h"

namespace {
// Sunlight from above, a little from the left and from behind the camera.
const Vector3 kToLight = Vector3{0.3f, 1.0f, -0.55f}.Normalized();
constexpr float kAmbient = 0.45f;
constexpr float kDiffuse = 0.6f;
// Triangles are clipped to twice the view on each side, so projected corners stay in a small range.
constexpr float kGuardBand = 2.0f;
constexpr int kTextPixelSize = 64;
constexpr int kTextColumns = 4, kTextRows = 2;

Color Lit(const Color& c, const Vector3& normal) {
    const float light = std::min(1.0f, kAmbient + kDiffuse * std::max(0.0f, Vector3::Dot(normal, kToLight)));
    return {c.r * light, c.g * light, c.b * light, c.a};
}

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// Columns of the inverse transpose of a 3x3 matrix, up to the determinant: normals through a scale.
struct NormalMatrix {
    Vector3 c0, c1, c2;
    float det;
    NormalMatrix(const Matrix4x4& m) {
        const Vector3 a{m.m[0], m.m[1], m.m[2]}, b{m.m[4], m.m[5], m.m[6]}, c{m.m[8], m.m[9], m.m[10]};
        c0 = Vector3::Cross(b, c);
        c1 = Vector3::Cross(c, a);
        c2 = Vector3::Cross(a, b);
        det = Vector3::Dot(a, c0);
    }
    Vector3 Apply(const Vector3& n) const {
        const Vector3 r = c0 * n.x + c1 * n.y + c2 * n.z;
        return (det < 0 ? -r : r).Normalized();
    }
};
}  // namespace

WorldRenderer::WorldRenderer(TextRenderer& text, Draw2D& draw) : text_(text), draw_(draw) {}

void WorldRenderer::BeginFrame(const Camera& camera, int width, int height) {
    const Transform& t = camera.transform();
    const Quaternion inv = t.rotation().Inverse();
    cameraPosition_ = t.position();
    view_ = Matrix4x4::TRS(inv * -cameraPosition_, inv, Vector3::one());
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    ky_ = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    kx_ = ky_ * (width_ / std::max(1.0f, height_));
    near_ = std::max(1e-3f, camera.nearClipPlane);
    far_ = std::max(near_ * 2, camera.farClipPlane);
    vertices_.clear();
    depths_.clear();
    items_.clear();
    triangles_ = 0;
}

void WorldRenderer::Draw(const Engine& engine, int width, int height) {
    const Camera* camera = Camera::main();
    const Color bg = camera ? camera->backgroundColor : Color::black();
    if (!overlayOnly_) draw_.Clear({ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255});
    if (!camera) return;
    if (camera->horizonColor.a > 0 && !overlayOnly_) {
        // The sky: a gradient from the top of the view to the bottom.
        const Color& h = camera->horizonColor;
        const SDL_Color top{ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255};
        const SDL_Color bottom{ToByte(h.r), ToByte(h.g), ToByte(h.b), 255};
        const float w = static_cast<float>(width), ht = static_cast<float>(height);
        const SDL_Vertex sky[6] = {{{0, 0}, top, {0, 0}},      {{w, 0}, top, {0, 0}},      {{w, ht}, bottom, {0, 0}},
                                   {{0, 0}, top, {0, 0}},      {{w, ht}, bottom, {0, 0}}, {{0, ht}, bottom, {0, 0}}};
        draw_.Geometry(nullptr, sky, 6);
    }
    BeginFrame(*camera, width, height);
    for (const auto& obj : engine.objects()) {
        if (obj->IsPendingDestroy() || !obj->activeInHierarchy()) continue;
        if (obj->layer < 0 || obj->layer > 31 || (camera->cullingMask & (1 << obj->layer)) == 0) continue;
        for (const auto& c : obj->components()) {
            if (!c->enabled()) continue;
            if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get())) {
                if (!overlayOnly_) AddMesh(*mesh);
            }
            else if (const auto* text = dynamic_cast<const TextMesh*>(c.get()))
                AddTextMesh(*text);
            else if (const auto* particles = dynamic_cast<const ParticleSystem*>(c.get()))
                AddParticles(*particles);
        }
    }
    Flush();
}

void WorldRenderer::BeginItem(float depth, SDL_Texture* texture, bool opaque) {
    current_ = {depth, static_cast<uint32_t>(vertices_.size()), 0, texture, opaque};
}

void WorldRenderer::EndItem() {
    current_.count = static_cast<uint32_t>(vertices_.size()) - current_.first;
    if (current_.count > 0) items_.push_back(current_);
}

void WorldRenderer::AddMesh(const MeshRenderer& renderer) {
    if (renderer.color.a <= 0) return;
    const UnitMesh& mesh = MeshLibrary::Get(renderer.mesh);
    const Matrix4x4 model = renderer.transform().localToWorldMatrix();
    const Matrix4x4 modelView = view_ * model;
    const NormalMatrix normals(model);
    const bool flat = std::fabs(normals.det) < 1e-12f;  // squashed to nothing along an axis
    const size_t n = mesh.positions.size();
    cameraSpace_.resize(n);
    litFront_.resize(n);
    litBack_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        cameraSpace_[i] = modelView.MultiplyPoint(mesh.positions[i]);
        const Vector3 wn =
            flat ? model.MultiplyVector(mesh.normals[i]).Normalized() : normals.Apply(mesh.normals[i]);
        litFront_[i] = Lit(renderer.color, wn);
        if (mesh.twoSided) litBack_[i] = Lit(renderer.color, -wn);
    }
    const bool mirrored = normals.det < 0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint16_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
        const Vector3& a = cameraSpace_[ia];
        const Vector3& b = cameraSpace_[ib];
        const Vector3& c = cameraSpace_[ic];
        const float maxZ = std::max(a.z, std::max(b.z, c.z));
        if (maxZ < near_ || std::min(a.z, std::min(b.z, c.z)) > far_) continue;
        Vector3 facing = Vector3::Cross(b - a, c - a);
        if (mirrored) facing = -facing;
        const bool front = Vector3::Dot(facing, a) < 0;  // the camera sits at the origin
        if (!front && !mesh.twoSided && !flat) continue;
        const std::vector<Color>& lit = (front || !mesh.twoSided) ? litFront_ : litBack_;
        ClipVertex poly[3];
        const uint16_t idx[3] = {ia, ib, ic};
        for (int k = 0; k < 3; ++k) {
            const Color& col = lit[idx[k]];
            poly[k] = {cameraSpace_[idx[k]], col.r, col.g, col.b, col.a, 0, 0};
        }
        BeginItem(maxZ, nullptr, renderer.color.a >= 1.0f);
        AddPolygon(poly, 3);
        EndItem();
    }
}

TextMeshLayout LayOutTextMesh(TextRenderer& text, const TextMesh& tm) {
    TextMeshLayout laid;
    if (tm.text.empty()) return laid;
    const int align = static_cast<int>(tm.alignment) % 3;
    const TextTexture* tex = text.Get(tm.text, kTextPixelSize, 0, align);
    if (!tex) return laid;
    // Size in the world: one line is characterSize high; too wide a text shrinks to maxWidth.
    const auto fit = [&tm](const TextTexture& t, float& w, float& h) {
        h = tm.characterSize * static_cast<float>(t.lines);
        w = h * static_cast<float>(t.width) / static_cast<float>(t.height);
        if (tm.maxWidth > 0 && w > tm.maxWidth) {
            h *= tm.maxWidth / w;
            w = tm.maxWidth;
        }
    };
    float w = 0, h = 0;
    fit(*tex, w, h);
    const TextTexture* const regular = tex;  // the regular face on one line
    // Whichever lays the text out with the tallest lines: another try replaces the layout so far when
    // its lines are taller.
    const auto consider = [&](const TextTexture* t) {
        if (!t) return;
        float tw = 0, th = 0;
        fit(*t, tw, th);
        if (th / static_cast<float>(t->lines) > h / static_cast<float>(tex->lines) * 1.001f) {
            tex = t;
            w = tw;
            h = th;
        }
    };
    // A Latin or Cyrillic text too wide for its place takes a narrower face before it shrinks.
    const TextFont script = TextLayout::FontFor(tm.text);
    const bool latin = script == TextFont::Latin;
    constexpr const char* kNarrower[] = {"condensed", "extra-condensed"};
    const auto shrunk = [&] { return tm.maxWidth > 0 && h < tm.characterSize * static_cast<float>(tex->lines) * 0.999f; };
    for (const char* face : kNarrower)
        if (shrunk() && latin) consider(text.Get(tm.text, kTextPixelSize, 0, align, face));
    // Two lines at most of the text laid out on one as `line`, cut at the given shares of its width.
    const auto considerTwoLines = [&](const TextTexture& line, const char* face, bool wholeKoreanWords,
                                      std::initializer_list<float> shares) {
        for (const float share : shares) {
            const int wrap = static_cast<int>(static_cast<float>(line.width) * share);
            const TextTexture* wrapped = text.Get(tm.text, kTextPixelSize, wrap, align, face, wholeKoreanWords);
            if (wrapped && wrapped->lines == 2) consider(wrapped);
        }
    };
    // A long answer reads better on two lines than shrunk on one, cut where its script allows (between
    // words, or between CJK characters), near the middle (or later, where the words fall unevenly).
    if (tm.maxWidth > 0 && tex->lines == 1 && h < tm.characterSize * 0.8f) {
        for (const char* face : {"", kNarrower[0], kNarrower[1]}) {
            if (face[0] && !latin) continue;
            const TextTexture* line = face[0] ? text.Get(tm.text, kTextPixelSize, 0, align, face) : regular;
            if (line) considerTwoLines(*line, face, true, {0.6f, 0.65f, 0.75f});
        }
    }
    // A Korean text whose words are too long for its place even so is cut between syllables (ICU's
    // rules allow it) rather than shrunk under 0.6 of a line: words are kept whole while they read
    // that big.
    if (tm.maxWidth > 0 && h < tm.characterSize * 0.6f * static_cast<float>(tex->lines) && script == TextFont::Korean)
        considerTwoLines(*regular, "", false, {0.55f, 0.6f, 0.65f, 0.75f});
    laid.texture = tex;
    laid.width = w;
    laid.height = h;
    laid.lines = tex->lines;
    return laid;
}

void WorldRenderer::AddTextMesh(const TextMesh& tm) {
    if (tm.text.empty() || tm.color.a <= 0) return;
    const Transform& t = tm.transform();
    // Drawn on the object's XY plane, readable from its -Z side only.
    const Vector3 facing = t.rotation() * Vector3{0, 0, -1};
    if (Vector3::Dot(facing, cameraPosition_ - t.position()) <= 0) return;
    const int align = static_cast<int>(tm.alignment) % 3;
    const TextMeshLayout laid = LayOutTextMesh(text_, tm);
    const TextTexture* tex = laid.texture;
    if (!tex) return;
    const float w = laid.width, h = laid.height;
    const int row = static_cast<int>(tm.alignment) / 3;  // 0 top, 1 middle, 2 bottom
    const float x0 = align == 0 ? 0 : (align == 1 ? -w * 0.5f : -w);
    const float y1 = row == 0 ? 0 : (row == 1 ? h * 0.5f : h);
    const Matrix4x4 modelView = view_ * t.localToWorldMatrix();
    Vector3 grid[kTextRows + 1][kTextColumns + 1];
    float maxZ = -1e30f;
    for (int r = 0; r <= kTextRows; ++r)
        for (int c = 0; c <= kTextColumns; ++c) {
            const float fu = static_cast<float>(c) / kTextColumns, fv = static_cast<float>(r) / kTextRows;
            grid[r][c] = modelView.MultiplyPoint({x0 + fu * w, y1 - fv * h, 0});
            maxZ = std::max(maxZ, grid[r][c].z);
        }
    if (maxZ < near_) return;
    const Color& col = tm.color;
    BeginItem(maxZ, tex->texture, false);
    for (int r = 0; r < kTextRows; ++r)
        for (int c = 0; c < kTextColumns; ++c) {
            const float u0 = static_cast<float>(c) / kTextColumns,
                        u1 = static_cast<float>(c + 1) / kTextColumns;
            const float v0 = static_cast<float>(r) / kTextRows, v1 = static_cast<float>(r + 1) / kTextRows;
            const ClipVertex quad[4] = {{grid[r][c], col.r, col.g, col.b, col.a, u0, v0},
                                        {grid[r][c + 1], col.r, col.g, col.b, col.a, u1, v0},
                                        {grid[r + 1][c + 1], col.r, col.g, col.b, col.a, u1, v1},
                                        {grid[r + 1][c], col.r, col.g, col.b, col.a, u0, v1}};
            AddPolygon(quad, 4);
        }
    EndItem();
}

void WorldRenderer::AddParticles(const ParticleSystem& system) {
    // Each particle is a small round disc (an octagon) facing the camera, unlit, at its own depth:
    // coins of a burst read as coins, drops of a splash as drops.
    static const std::array<Vector2, 8> kDisc = [] {
        std::array<Vector2, 8> d{};
        for (int i = 0; i < 8; ++i) {
            const float a = (static_cast<float>(i) + 0.5f) * Mathf::PI / 4.0f;
            d[static_cast<size_t>(i)] = {std::cos(a), std::sin(a)};
        }
        return d;
    }();
    for (const Particle& p : system.particles()) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        const Vector3 c = view_.MultiplyPoint(p.position);
        const float h = p.size * 0.5f;
        if (c.z - h < near_ || c.z > far_) continue;
        const Color& col = p.color;
        ClipVertex disc[8];
        for (size_t i = 0; i < kDisc.size(); ++i)
            disc[i] = {{c.x + kDisc[i].x * h, c.y + kDisc[i].y * h, c.z}, col.r, col.g, col.b, col.a, 0, 0};
        BeginItem(c.z, nullptr, col.a >= 1.0f);
        AddPolygon(disc, 8);
        EndItem();
    }
}

void WorldRenderer::AddPolygon(const ClipVertex* in, int n) {
    // Sutherland-Hodgman against the near plane and the guard band; planes as (x, y, z) -> value >= 0.
    constexpr int kMax = 16;
    ClipVertex bufA[kMax], bufB[kMax];
    std::copy(in, in + n, bufA);
    ClipVertex* src = bufA;
    ClipVertex* dst = bufB;
    const float gx = kGuardBand * kx_, gy = kGuardBand * ky_;
    auto plane = [&](int p, const Vector3& v) {
        switch (p) {
            case 0:
                return v.z - near_;
            case 1:
                return gx * v.z - v.x;
            case 2:
                return gx * v.z + v.x;
            case 3:
                return gy * v.z - v.y;
            default:
                return gy * v.z + v.y;
        }
    };
    for (int p = 0; p < 5 && n >= 3; ++p) {
        bool allInside = true;
        for (int i = 0; i < n && allInside; ++i) allInside = plane(p, src[i].p) >= 0;
        if (allInside) continue;
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const ClipVertex& a = src[i];
            const ClipVertex& b = src[(i + 1) % n];
            const float da = plane(p, a.p), db = plane(p, b.p);
            if (da >= 0 && m < kMax) dst[m++] = a;
            if ((da >= 0) != (db >= 0) && m < kMax) {
                // Always from the inside end, so two triangles sharing the edge get the very same point.
                const ClipVertex& in = da >= 0 ? a : b;
                const ClipVertex& out = da >= 0 ? b : a;
                const float din = da >= 0 ? da : db, dout = da >= 0 ? db : da;
                const float s = din / (din - dout);
                dst[m++] = {in.p + (out.p - in.p) * s, in.r + (out.r - in.r) * s, in.g + (out.g - in.g) * s,
                            in.b + (out.b - in.b) * s, in.a + (out.a - in.a) * s, in.u + (out.u - in.u) * s,
                            in.v + (out.v - in.v) * s};
            }
        }
        std::swap(src, dst);
        n = m;
    }
    if (n < 3) return;
    SDL_Vertex out[kMax];
    for (int i = 0; i < n; ++i) {
        const ClipVertex& v = src[i];
        const float sx = (v.p.x / (v.p.z * kx_) + 1.0f) * 0.5f * width_;
        const float sy = (1.0f - v.p.y / (v.p.z * ky_)) * 0.5f * height_;
        out[i] = {{sx, sy}, {ToByte(v.r), ToByte(v.g), ToByte(v.b), ToByte(v.a)}, {v.u, v.v}};
    }
    for (int i = 1; i + 1 < n; ++i) {
        vertices_.push_back(out[0]);
        vertices_.push_back(out[i]);
        vertices_.push_back(out[i + 1]);
        depths_.insert(depths_.end(), {src[0].p.z, src[i].p.z, src[i + 1].p.z});
        ++triangles_;
    }
}

void WorldRenderer::Flush() {
    std::sort(items_.begin(), items_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    sorted_.clear();
    sortedDepths_.clear();
    // Batches break where the texture changes, or where untextured pieces turn see-through: opaque
    // ones are copied without blending, which the software renderer does much faster.
    SDL_Texture* batchTexture = nullptr;
    bool batchOpaque = true;
    auto submit = [&] {
        if (!sorted_.empty())
            draw_.WorldGeometry(batchTexture, sorted_.data(), sortedDepths_.data(),
                                static_cast<int>(sorted_.size()), !batchOpaque);
        sorted_.clear();
        sortedDepths_.clear();
    };
    for (const DrawItem& item : items_) {
        const bool opaque = item.texture == nullptr && item.opaque;
        if (item.texture != batchTexture || opaque != batchOpaque) {
            submit();
            batchTexture = item.texture;
            batchOpaque = opaque;
        }
        sorted_.insert(sorted_.end(), vertices_.begin() + item.first,
                       vertices_.begin() + item.first + item.count);
        sortedDepths_.insert(sortedDepths_.end(), depths_.begin() + item.first,
                             depths_.begin() + item.first + item.count);
    }
    submit();
}
