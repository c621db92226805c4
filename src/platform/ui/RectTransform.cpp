/*
 * Works out where UI rectangles lie on the screen from anchors, pivots, sizes and transforms.
 * FrameOf climbs from an object to the nearest canvas, or past the root, and builds each parent's
 * rectangle and screen map on the way back down. SizeIn, RectIn and MapIn place one rectangle
 * inside such a frame, and the public methods combine these. Results are not stored, so each call
 * climbs again and reflects the current hierarchy and screen size.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    // A flattened map, such as one with zero scale, has no inverse; the zero map returned sends
    // every point to the origin, so test the determinant first where that matters.
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is the original one taken back through the inverted 2x2 part.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Canvas::scaleFactor() const {
    // The smaller ratio lets the whole reference area fit. For a 1080x1920 reference on a
    // 2160x4800 screen it is min(2, 2.5) = 2, and the canvas becomes 1080x2400: the spare room
    // goes to the longer side.
    return std::min(static_cast<float>(Screen::width) / referenceResolution.x,
                    static_cast<float>(Screen::height) / referenceResolution.y);
}

Vector2 Canvas::canvasSize() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

namespace {
// The parent's rectangle in its own local coordinates and its local-to-screen map.
struct ParentFrame {
    Rect rect;
    Affine2D toScreen;
};

// A rectangle's size, rectangle and local-to-screen map inside its parent's frame `pf` (the rectangle
// is not a canvas). Each frame up the hierarchy is worked out once, so a deep screen costs in
// proportion to its depth.
Vector2 SizeIn(const RectTransform& rt, const ParentFrame& pf) {
    // The anchors give a share of the parent and sizeDelta is added: anchors 0..1 in a width of
    // 400 with -20 give 380. With equal anchors sizeDelta is the size itself.
    return {(rt.anchorMax.x - rt.anchorMin.x) * pf.rect.width + rt.sizeDelta.x,
            (rt.anchorMax.y - rt.anchorMin.y) * pf.rect.height + rt.sizeDelta.y};
}

Rect RectIn(const RectTransform& rt, const ParentFrame& pf) {
    const Vector2 s = SizeIn(rt, pf);
    // The pivot is the local origin: 100x40 with a centred pivot starts at (-50, -20).
    return {-rt.pivot.x * s.x, -rt.pivot.y * s.y, s.x, s.y};
}

Affine2D MapIn(const RectTransform& rt, const ParentFrame& pf) {
    const Transform& t = rt.transform();
    // Anchor rectangle in the parent's frame, then the pivot's reference point inside it.
    const float axMin = pf.rect.x + rt.anchorMin.x * pf.rect.width;
    const float ayMin = pf.rect.y + rt.anchorMin.y * pf.rect.height;
    const float axMax = pf.rect.x + rt.anchorMax.x * pf.rect.width;
    const float ayMax = pf.rect.y + rt.anchorMax.y * pf.rect.height;
    // localPosition counts from this point. In a parent spanning -200..200, anchors 0..1 with
    // pivot 0.5 put it at 0.
    const float refX = axMin + (axMax - axMin) * rt.pivot.x;
    const float refY = ayMin + (ayMax - ayMin) * rt.pivot.y;
    const float angle = t.localEulerAngles().z * Mathf::Deg2Rad;
    const float cs = std::cos(angle), sn = std::sin(angle);
    // Scales first, then rotates about the pivot, then moves; children inherit all three through
    // the map.
    const Affine2D local{cs * t.localScale.x, sn * t.localScale.x, -sn * t.localScale.y, cs * t.localScale.y,
                         refX + t.localPosition.x, refY + t.localPosition.y};
    return pf.toScreen * local;
}

ParentFrame FrameOf(const Transform* t) {
    if (!t) {
        // With no canvas above, sizes are in screen pixels.
        return {{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)}, {}};
    }
    const GameObject* g = t->gameObject();
    // Asked before RectTransform, since a canvas object may have both. The climb ends here, so the
    // canvas's own anchors and its parents have no effect.
    if (const Canvas* canvas = g->GetComponent<Canvas>()) {
        const float s = canvas->scaleFactor();
        const Vector2 size = canvas->canvasSize();
        return {{0, 0, size.x, size.y}, Affine2D{s, 0, 0, s, 0, 0}};
    }
    if (const RectTransform* rt = g->GetComponent<RectTransform>()) {
        const ParentFrame pf = FrameOf(t->parent());
        // Both come from one parent frame; fetching it separately for each would double the work
        // at every level.
        return {RectIn(*rt, pf), MapIn(*rt, pf)};
    }
    // An object with neither component is passed over, its own position and scale included.
    return FrameOf(t->parent());
}
}  // namespace

Affine2D RectTransform::ParentToScreen() const { return FrameOf(transform().parent()).toScreen; }

Rect RectTransform::ParentRect() const { return FrameOf(transform().parent()).rect; }

Vector2 RectTransform::size() const {
    if (const Canvas* canvas = GetComponent<Canvas>()) return canvas->canvasSize();
    return SizeIn(*this, FrameOf(transform().parent()));
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = GetComponent<Canvas>()) {
        const Vector2 s = canvas->canvasSize();
        // Starts at the corner whatever the pivot, matching the frame FrameOf gives the children.
        return {0, 0, s.x, s.y};
    }
    return RectIn(*this, FrameOf(transform().parent()));
}

Affine2D RectTransform::LocalToScreen() const {
    // A canvas's own rectangle is the screen, as its children see it.
    if (const Canvas* canvas = GetComponent<Canvas>()) {
        const float s = canvas->scaleFactor();
        return {s, 0, 0, s, 0, 0};
    }
    return MapIn(*this, FrameOf(transform().parent()));
}

// The element's own rectangle and its map to the screen, its parents worked out once.
void RectTransform::OnScreen(Rect& r, Affine2D& m) const {
    if (GetComponent<Canvas>()) {
        r = rect();
        m = LocalToScreen();
    } else {
        const ParentFrame pf = FrameOf(transform().parent());
        r = RectIn(*this, pf);
        m = MapIn(*this, pf);
    }
}

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
    Rect r;
    Affine2D m;
    OnScreen(r, m);
    // Bottom-left, top-left, top-right, bottom-right, as seen before any rotation.
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

Rect RectTransform::ScreenRect() const {
    Vector2 c[4];
    GetScreenCorners(c);
    // Starts from a real corner, as zeros would pull the screen's origin into the box. The box is
    // upright, so a 100x100 square turned by 45 degrees gives about 141x141.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
    Rect r;
    Affine2D m;
    OnScreen(r, m);
    // A flattened element can't be hit; its zero inverse would turn every touch into the local
    // origin, often inside the rectangle.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    // Testing in local space keeps the hit exact for rotated elements, where ScreenRect would be
    // too large.
    const Vector2 local = m.Inverse().Apply(screen);
    return r.Contains(local);
}

void RectTransform::StretchToParent(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // The size is the parent's plus sizeDelta: margin 10 in a width of 400 gives 380, 10 free on
    // each side with a centred pivot.
    sizeDelta = {-2 * margin, -2 * margin};
    SetAnchoredPosition({0, 0});
}

GameObject* CreateUIObject(const std::string& name, Transform* parent) {
    GameObject* g = NewGameObject(name, parent);
    g->AddComponent<RectTransform>();
    // The layer is copied once, at creation; without a parent the object keeps the one it was made
    // with.
    if (parent) g->layer = parent->gameObject()->layer;
    return g;
}
