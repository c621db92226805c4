#pragma once
// UI layout: a rectangle anchored in its parent's rectangle. The object's Transform gives the offset of
// the pivot from the anchors (localPosition x, y), its scale and its rotation about the screen axis.
#include "platform/core/GameObject.h"

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(const Vector2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2D Inverse() const;
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const { return {transform().localPosition.x, transform().localPosition.y}; }
    void SetAnchoredPosition(const Vector2& p) {
        transform().localPosition.x = p.x;
        transform().localPosition.y = p.y;
    }
    // Stretches over the whole parent.
    void StretchToParent(float margin = 0);
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }

    // Size in canvas units after anchoring (a canvas's own rectangle is the whole screen).
    Vector2 size() const;
    // The local rectangle, pivot at the origin.
    Rect rect() const;
    // Maps this element's local coordinates (pivot at origin) to screen pixels.
    Affine2D LocalToScreen() const;
    // Maps the parent's local coordinates (the frame of localPosition) to screen pixels.
    Affine2D ParentToScreen() const;
    // The parent's local rectangle, the one the anchors refer to.
    Rect ParentRect() const;
    // Corners on screen: bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(Vector2 out[4]) const;
    Rect ScreenRect() const;  // bounding box of the corners
    // False for an element squashed to nothing (a popup at scale 0 catches no touch).
    bool ContainsScreenPoint(const Vector2& screen) const;

private:
    void OnScreen(Rect& r, Affine2D& m) const;
};

// The root of a UI tree: canvas units are scaled to the screen from a 1080x1920 reference.
class Canvas : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    int sortingOrder = 0;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    Vector2 canvasSize() const;  // the screen in canvas units
};

// Makes a UI object with a RectTransform under a UI parent.
GameObject* CreateUIObject(const std::string& name, Transform* parent);
