#pragma once
// A scroll view: dragging moves `content` inside the viewport (this object's rectangle unless
// `viewport` is set), horizontally and/or vertically. Content is a child of the viewport; when
// clamped it cannot leave a gap at an edge (content smaller than the viewport stays at the top left).
// After the release it glides on and slows down (inertia), in unscaled time.
#include "platform/ui/DragVelocity.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

enum class ScrollMovementType { Unrestricted, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    UIEvent<Vector2> onValueChanged;  // the normalized position

    void LateUpdate() override;

    // 0 at the left/bottom, 1 at the right/top; 0 on an axis where the content fits.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 n);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    struct Bounds {
        Vector2 contentMin, contentMax, viewMin, viewMax;
    };
    bool GetBounds(Bounds& b) const;
    // The shift that puts the content back inside the rules (zero when unrestricted).
    Vector2 ClampOffset() const;
    void MoveContentTo(Vector2 anchored);
    bool PointerInParent(Vector2 screen, Vector2& out) const;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    DragVelocity tracker_;
};
