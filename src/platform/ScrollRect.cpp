/*
 * Scrolls content inside a view by dragging, by gliding after release, or to a normalized
 * position. All three end in MoveContentTo, which applies the axis locks, pushes the content back
 * inside its limits and reports a change. Positions and bounds are measured in the frame of the
 * content's parent, so a difference between bounds can be added to the content's position
 * directly. The drag handlers share dragging_, which also holds back the glide in LateUpdate.
 */
#include "platform/ScrollRect.h"

#include <cmath>

#include "platform/Time.h"

namespace {
bool ToLocal(const Affine2D& m, Vector2 screen, Vector2& out) {
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    out = m.Inverse().Apply(screen);
    return true;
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
    Vector2 corners[4];
    c->GetScreenCorners(corners);
    Vector2 lo = toParent.Apply(corners[0]), hi = lo;
    // The box is taken over all four corners because a rotated rectangle can have its extremes at
    // any of them.
    for (const Vector2& s : corners) {
        const Vector2 p = toParent.Apply(s);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    view->GetScreenCorners(corners);
    Vector2 vlo = toParent.Apply(corners[0]), vhi = vlo;
    for (const Vector2& s : corners) {
        const Vector2 p = toParent.Apply(s);
        vlo = {std::min(vlo.x, p.x), std::min(vlo.y, p.y)};
        vhi = {std::max(vhi.x, p.x), std::max(vhi.y, p.y)};
    }
    b = {lo, hi, vlo, vhi};
    return true;
}

// Gives the correction to add to the content's position. On x, with a view from 0 to 100, content
// from 20 to 320 gives -20, and content from -250 to 50 gives +50.
Vector2 ScrollRect::ClampOffset() const {
    Bounds b;
    if (movementType == ScrollMovementType::Unrestricted || !GetBounds(b)) return {};
    Vector2 off;
    // Horizontal: content wider than the view may not uncover an edge; a narrow one sits at the left.
    if (b.contentMax.x - b.contentMin.x >= b.viewMax.x - b.viewMin.x) {
        if (b.contentMin.x > b.viewMin.x)
            off.x = b.viewMin.x - b.contentMin.x;
        else if (b.contentMax.x < b.viewMax.x)
            off.x = b.viewMax.x - b.contentMax.x;
    } else {
        off.x = b.viewMin.x - b.contentMin.x;
    }
    // Vertical: the same, a short content sits at the top.
    if (b.contentMax.y - b.contentMin.y >= b.viewMax.y - b.viewMin.y) {
        if (b.contentMin.y > b.viewMin.y)
            off.y = b.viewMin.y - b.contentMin.y;
        else if (b.contentMax.y < b.viewMax.y)
            off.y = b.viewMax.y - b.contentMax.y;
    } else {
        off.y = b.viewMax.y - b.contentMax.y;
    }
    return off;
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 before = c->anchoredPosition();
    if (!horizontal) anchored.x = before.x;
    if (!vertical) anchored.y = before.y;
    c->SetAnchoredPosition(anchored);
    // The limits are measured from where the content now stands, so it has to be placed before
    // asking for the correction.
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
    // Compared with the position before the move, so pushing against an edge sends no event.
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
    // Worked out from the drag's start instead of adding up steps, so distance lost at an edge
    // does not shift the content from the finger when it comes back.
    MoveContentTo(contentStart_ + (p - pointerStart_));
    // Samples the content and not the pointer: a drag held against an edge gives no speed.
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
    // The power of dt makes the slowdown independent of frame rate: two half steps shrink the
    // speed as much as one whole step.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    if (velocity_.Magnitude() < 1) velocity_ = {};
}

// An axis reads 0 when the minimum edges of content and view meet and 1 when the maximum edges do.
// A view from 0 to 100 and content from -50 to 250 leave 200 spare, giving 50 / 200 = 0.25.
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
    // Lines up the minimum edges, then moves back by the wanted share: for a view from 0 to 100,
    // content from 0 to 300 and n.x 0.25, the shift is 0 - 0.25 * 200 = -50.
    if (spareX > 0) pos.x += (b.viewMin.x - b.contentMin.x) - Mathf::Clamp01(n.x) * spareX;
    if (spareY > 0) pos.y += (b.viewMin.y - b.contentMin.y) - Mathf::Clamp01(n.y) * spareY;
    velocity_ = {};
    MoveContentTo(pos);
}
