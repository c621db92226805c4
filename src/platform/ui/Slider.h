#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider. The fill and
// the handle follow the value through their anchors.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    Ref<RectTransform> fillRect;    // stretched from the start edge to the value
    Ref<RectTransform> handleRect;  // placed at the value; its parent is the area the finger slides over
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    void Start() override { UpdateVisuals(); }

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); listeners hear of a real change only.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    // Call after changing minValue, maxValue or wholeNumbers.
    void Refresh() { SetValue(value_); }

    void OnPointerDown(const PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float ClampValue(float v) const;
    void SetFromPointer(const Vector2& screen);
    void UpdateVisuals();
    bool Set(float v, bool notify);
    float value_ = 0;
};
