/*
 * Slides a strip of equally wide pages so that page p rests at x = -p * pageWidth(). A press stops
 * a glide, the drag then moves the content directly while sampling its speed, and the release
 * picks a page and passes it to SetPage. SetPage either jumps there or sets snapping_, after which
 * Update glides a little each frame. Update leaves the content alone while dragging_ is set, so
 * finger and glide never compete.
 */
#include "platform/ui/PageView.h"

#include <cmath>

#include "platform/core/Time.h"

namespace {
// Critically damped spring towards a target (the usual game smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when smoothTime is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 however long the frame, which keeps the
    // spring stable. With smoothTime 0.12 and dt 0.016, x is 0.267 and e about 0.766.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}
}  // namespace

void PageView::Awake() {
    // Content assigned beforehand wins over the search.
    if (content) return;
    for (Transform* ch : transform().children())
        if (auto* rt = ch->gameObject()->GetComponent<RectTransform>()) {
            content = rt;
            break;
        }
}

void PageView::Start() {
    LayoutPages();
    // A page chosen before Start is shown at once, without a glide.
    SetContentX(PageX(currentPage_));
}

int PageView::pageCount() const {
    const RectTransform* c = content.get();
    if (!c) return 0;
    // Inactive children don't count, so page numbers run over the active ones only.
    int n = 0;
    for (const Transform* ch : c->transform().children())
        if (ch->gameObject()->activeSelf()) ++n;
    return n;
}

float PageView::pageWidth() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->rect().width : 0;
}

void PageView::LayoutPages() {
    RectTransform* c = content.get();
    if (!c || !layoutPages) return;
    const float w = pageWidth();
    // The content's left edge sits on the viewport's left edge at x = 0.
    c->anchorMin = {0, 0};
    c->anchorMax = {0, 1};
    c->pivot = {0, 0.5f};
    // Equal x anchors make sizeDelta.x the whole width: three pages of 400 give 1200. The y
    // anchors span the viewport, so 0 means full height.
    c->sizeDelta = {w * static_cast<float>(pageCount()), 0};
    c->transform().localPosition.y = 0;
    int i = 0;
    for (Transform* ch : c->transform().children()) {
        if (!ch->gameObject()->activeSelf()) continue;
        if (auto* page = ch->gameObject()->GetComponent<RectTransform>()) {
            page->anchorMin = {0, 0};
            page->anchorMax = {0, 1};
            page->pivot = {0, 0.5f};
            page->sizeDelta = {w, 0};
            page->SetAnchoredPosition({w * static_cast<float>(i), 0});
        }
        // Counts an active child without a RectTransform too, in step with pageCount.
        ++i;
    }
}

float PageView::ContentX() const {
    const RectTransform* c = content.get();
    return c ? c->transform().localPosition.x : 0;
}

void PageView::SetContentX(float x) {
    if (RectTransform* c = content.get()) c->transform().localPosition.x = x;
}

bool PageView::PointerX(Vector2 screen, float& out) const {
    const RectTransform* c = content.get();
    if (!c) return false;
    // Measured in the frame of the content's parent, which stays put as the content moves; the
    // content's own frame would shift under the finger.
    const Affine2D m = c->ParentToScreen();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    out = m.Inverse().Apply(screen).x;
    return true;
}

void PageView::SetPage(int page, bool animate) {
    const int n = pageCount();
    // Without pages the upper bound would be -1, below the lower one, which std::clamp doesn't
    // allow.
    const int target = n > 0 ? std::clamp(page, 0, n - 1) : 0;
    const bool changed = target != currentPage_;
    currentPage_ = target;
    dragging_ = false;
    if (animate) {
        // snapVelocity_ is kept, so a glide sent to another page midway carries its speed on.
        snapping_ = true;
    } else {
        snapping_ = false;
        snapVelocity_ = 0;
        SetContentX(PageX(target));
    }
    // Comes last, so a listener sees the new state and may itself call SetPage.
    if (changed) onPageChanged.Invoke(target);
}

void PageView::Update() {
    if (!snapping_ || dragging_) return;
    const float target = PageX(currentPage_);
    const float x = SmoothDamp(ContentX(), target, snapVelocity_, smoothTime, Time::unscaledDeltaTime);
    // The spring only creeps up on its target, so the last half unit is closed in one step.
    if (std::fabs(x - target) < 0.5f) {
        SetContentX(target);
        snapping_ = false;
        snapVelocity_ = 0;
    } else {
        SetContentX(x);
    }
}

void PageView::OnInitializePotentialDrag(PointerEventData&) {
    // A finger landing on a gliding page holds it where it is.
    snapping_ = false;
    snapVelocity_ = 0;
}

void PageView::OnBeginDrag(const PointerEventData& e) {
    // From the press point, so the page stays under the finger across the drag threshold.
    if (!content || !PointerX(e.pressPosition, pointerStartX_)) return;
    dragging_ = true;
    snapping_ = false;
    // The page last chosen, which a glide caught by the finger may not have reached yet.
    dragStartPage_ = currentPage_;
    contentStartX_ = ContentX();
    // The first drag event gives the first sample: the jump across the threshold is no speed.
    tracker_.Reset();
}

void PageView::OnDrag(const PointerEventData& e) {
    float px;
    if (!dragging_ || !PointerX(e.position, px)) return;
    const float lowest = PageX(std::max(0, pageCount() - 1));
    // Three pages of 400 limit x to -800..0, so the ends can't be pulled past the viewport's
    // edges.
    SetContentX(Mathf::Clamp(contentStartX_ + (px - pointerStartX_), lowest, 0));
    // Samples the clamped content, not the finger, so pushing against an end adds no speed.
    tracker_.Add(Time::unscaledTime, {ContentX(), 0});
}

void PageView::OnEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    const float w = pageWidth();
    if (w <= 0) return;
    const float x = ContentX();
    // Nearest page: x = -500 with width 400 gives 1.25, so page 1.
    int target = static_cast<int>(std::lround(-x / w));
    const float moved = x - contentStartX_;  // negative: dragged left, towards the next page
    const float speed = tracker_.Velocity(Time::unscaledTime).x;
    const bool flick = std::fabs(speed) >= flickVelocity && std::fabs(moved) >= flickMinDistance * w &&
                       (speed < 0) == (moved < 0);
    // A flick adds a step only if rounding led back to the start page. From page 1 at x = -400, a
    // quick drag to -460 rounds to 1 and goes to 2; SetPage clamps a step past either end.
    if (flick && target == dragStartPage_) target = dragStartPage_ + (moved < 0 ? 1 : -1);
    SetPage(target, true);
}
