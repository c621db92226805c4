#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/Time.h"

namespace {
bool ToLocal(const Affine2D& m, Vector2 screen, Vector2& out) {
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    out = m.Inverse().Apply(screen);
    return true;
}

// The box around a rectangle's screen corners, in the frame `toFrame` maps them into.
void BoxIn(const RectTransform& rt, const Affine2D& toFrame, Vector2& lo, Vector2& hi) {
    Vector2 corners[4];
    rt.GetScreenCorners(corners);
    lo = hi = toFrame.Apply(corners[0]);
    for (const Vector2& s : corners) {
        const Vector2 p = toFrame.Apply(s);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
}

// The shift along one axis: content longer than the view may not uncover an edge; a shorter one sits
// against the view's low edge (atLow) or high edge.
float AxisOffset(float contentMin, float contentMax, float viewMin, float viewMax, bool atLow) {
    if (contentMax - contentMin >= viewMax - viewMin) {
        if (contentMin > viewMin) return viewMin - contentMin;
        if (contentMax < viewMax) return viewMax - contentMax;
        return 0;
    }
    return atLow ? viewMin - contentMin : viewMax - contentMax;
}
}  // namespace

bool ScrollRect::PointerInParent(Vector2 screen, Vector2& out) const {
    const RectTransform* c = content.get();
    return c && ToLocal(c->ParentToScreen(), screen, out);
}

bool ScrollRect::GetBounds(Bounds& b) const {
    const RectTransform* c = content.get();
    if (!c) return false;
    const RectTransform* view = viewport.get() ? viewport.get() : GetComponent<RectTransform>();
    if (!view) return false;
    // Everything in the frame of the content's parent, where the content's position lives.
    const Affine2D toParent = c->ParentToScreen().Inverse();
    BoxIn(*c, toParent, b.contentMin, b.contentMax);
    BoxIn(*view, toParent, b.viewMin, b.viewMax);
    return true;
}

Vector2 ScrollRect::ClampOffset() const {
    Bounds b;
    if (movementType == ScrollMovementType::Unrestricted || !GetBounds(b)) return {};
    // A narrow content sits at the left, a short one at the top.
    return {AxisOffset(b.contentMin.x, b.contentMax.x, b.viewMin.x, b.viewMax.x, true),
            AxisOffset(b.contentMin.y, b.contentMax.y, b.viewMin.y, b.viewMax.y, false)};
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 before = c->anchoredPosition();
    if (!horizontal) anchored.x = before.x;
    if (!vertical) anchored.y = before.y;
    c->SetAnchoredPosition(anchored);
    const Vector2 off = ClampOffset();
    Vector2 fixed = anchored;
    if (horizontal) fixed.x += off.x;
    if (vertical) fixed.y += off.y;
    if (!(fixed == anchored)) {
        c->SetAnchoredPosition(fixed);
        // Stopped by an edge: the glide ends on that axis.
        if (off.x != 0) velocity_.x = 0;
        if (off.y != 0) velocity_.y = 0;
    }
    if (!(c->anchoredPosition() == before)) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    // From the press point, so the content stays under the finger across the drag threshold.
    if (!content || !PointerInParent(e.pressPosition, pointerStart_)) return;
    dragging_ = true;
    contentStart_ = content->anchoredPosition();
    velocity_ = {};
    // The first drag event gives the first sample: the jump across the threshold is no speed.
    tracker_.Reset();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    Vector2 p;
    if (!dragging_ || !content || !PointerInParent(e.position, p)) return;
    MoveContentTo(contentStart_ + (p - pointerStart_));
    tracker_.Add(Time::unscaledTime, content->anchoredPosition());
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    velocity_ = inertia ? tracker_.Velocity(Time::unscaledTime) : Vector2{};
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
}

void ScrollRect::LateUpdate() {
    if (dragging_ || !content) return;
    const float dt = Time::unscaledDeltaTime;
    if (dt <= 0 || (velocity_.x == 0 && velocity_.y == 0)) return;
    MoveContentTo(content->anchoredPosition() + velocity_ * dt);
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    if (velocity_.Magnitude() < 1) velocity_ = {};
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!GetBounds(b)) return {};
    const float spareX = (b.contentMax.x - b.contentMin.x) - (b.viewMax.x - b.viewMin.x);
    const float spareY = (b.contentMax.y - b.contentMin.y) - (b.viewMax.y - b.viewMin.y);
    return {spareX > 0 ? (b.viewMin.x - b.contentMin.x) / spareX : 0,
            spareY > 0 ? (b.viewMin.y - b.contentMin.y) / spareY : 0};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    Bounds b;
    RectTransform* c = content.get();
    if (!c || !GetBounds(b)) return;
    const float spareX = (b.contentMax.x - b.contentMin.x) - (b.viewMax.x - b.viewMin.x);
    const float spareY = (b.contentMax.y - b.contentMin.y) - (b.viewMax.y - b.viewMin.y);
    Vector2 pos = c->anchoredPosition();
    if (spareX > 0) pos.x += (b.viewMin.x - b.contentMin.x) - Mathf::Clamp01(n.x) * spareX;
    if (spareY > 0) pos.y += (b.viewMin.y - b.contentMin.y) - Mathf::Clamp01(n.y) * spareY;
    velocity_ = {};
    MoveContentTo(pos);
}
