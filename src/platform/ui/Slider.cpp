/*
 * Keeps one clamped value and shows it by moving the anchors of a fill and a handle. A pointer
 * position becomes a 0 to 1 share along the slide direction, then a value through
 * SetNormalizedValue. Pointer and code changes alike end in Set, which updates the visuals before
 * it tells listeners.
 */
#include "platform/ui/Slider.h"

#include <cmath>

float Slider::ClampValue(float v) const {
    // Limits may run backwards: from 10 to 0, a value of 2 normalizes to 0.8.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float c = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) c = std::round(c);
    return c;
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

bool Slider::Set(float v, bool notify) {
    const float c = ClampValue(v);
    if (c == value_) {
        // Equal values still refresh, since the anchors also depend on limits and direction.
        UpdateVisuals();
        return false;
    }
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
    return true;
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n)));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(const Vector2& screen) {
    // The finger slides over the handle's parent when there is one, else over the slider itself.
    const RectTransform* area = GetComponent<RectTransform>();
    // Anchors are shares of the parent's rectangle, so measuring there matches what UpdateVisuals
    // sets.
    if (const RectTransform* handle = handleRect.get())
        if (const Transform* p = handle->transform().parent())
            if (const auto* prt = p->gameObject()->GetComponent<RectTransform>()) area = prt;
    if (!area) return;
    const Affine2D m = area->LocalToScreen();
    // An area scaled to nothing has no inverse.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return;
    const Vector2 local = m.Inverse().Apply(screen);
    const Rect r = area->rect();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float extent = horizontal ? r.width : r.height;
    if (extent <= 0) return;
    // With a centred pivot and width 200, r.x is -100, so local x 50 gives 0.75, or 0.25 from
    // right to left.
    float n = horizontal ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    auto setAxis = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    // Only the slide axis changes. At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when
    // reversed.
    if (RectTransform* fill = fillRect.get()) {
        setAxis(fill->anchorMin, reversed ? 1 - n : 0);
        setAxis(fill->anchorMax, reversed ? 1 : n);
    }
    if (RectTransform* handle = handleRect.get()) {
        setAxis(handle->anchorMin, reversed ? 1 - n : n);
        setAxis(handle->anchorMax, reversed ? 1 - n : n);
    }
}
