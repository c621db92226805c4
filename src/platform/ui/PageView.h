#pragma once
// A horizontally snapping page view (tab bars): `content` holds the pages side by side, each as wide
// as the viewport (this object, which should also clip with a RectMask2D). A drag moves the content;
// on release it snaps to the nearest page, or to the next page in the drag's direction when the drag
// was a flick: at least `flickVelocity` canvas units per second over its last tenth of a second and
// at least `flickMinDistance` of a page width in all. The snap glides with smooth damping in
// unscaled time, so it runs the same while the game is paused.
#include "platform/ui/DragVelocity.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

class PageView : public Component,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    Ref<RectTransform> content;  // defaults to the first child with a RectTransform
    bool layoutPages = true;     // size and place every active child of the content as one page
    float smoothTime = 0.12f;    // seconds the snap takes, roughly
    float flickVelocity = 800;
    float flickMinDistance = 0.05f;
    UIEvent<int> onPageChanged;

    void Awake() override;
    void Start() override;
    void Update() override;

    int currentPage() const { return currentPage_; }
    int pageCount() const;
    float pageWidth() const;
    // Clamped to the pages; listeners hear of a change of page at once, before the glide ends.
    void SetPage(int page, bool animate = true);
    void NextPage(bool animate = true) { SetPage(currentPage_ + 1, animate); }
    void PreviousPage(bool animate = true) { SetPage(currentPage_ - 1, animate); }
    bool isDragging() const { return dragging_; }
    bool isSnapping() const { return snapping_; }
    // Sizes the content to the pages and places page i at i page widths (done at Start).
    void LayoutPages();

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    float ContentX() const;
    void SetContentX(float x);
    float PageX(int page) const { return -static_cast<float>(page) * pageWidth(); }
    bool PointerX(Vector2 screen, float& out) const;

    int currentPage_ = 0;
    bool dragging_ = false;
    bool snapping_ = false;
    int dragStartPage_ = 0;
    float pointerStartX_ = 0;
    float contentStartX_ = 0;
    float snapVelocity_ = 0;
    DragVelocity tracker_;
};
