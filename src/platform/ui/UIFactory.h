#pragma once
// Short calls that build the usual UI pieces, so scene builders read as a list of elements.
#include <functional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PageView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

// Where a new element goes: a transform, an object or any component of it (null: no parent).
struct UIParent {
    Transform* transform = nullptr;
    UIParent(std::nullptr_t) {}                                                 // NOLINT: implicit
    UIParent(Transform* t) : transform(t) {}                                    // NOLINT: implicit
    UIParent(GameObject* g) : transform(g ? &g->transform : nullptr) {}         // NOLINT: implicit
    UIParent(const Component* c) : transform(c ? &c->transform() : nullptr) {}  // NOLINT: implicit
};

class UIFactory {
public:
    // A root canvas over the whole screen (1080x1920 reference).
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
    // A stretched panel with a canvas group, to fade and to block touches as a whole.
    static CanvasGroup* CreatePanel(UIParent parent, const std::string& name);
    // A centred rectangle of that size (canvas units).
    static Image* CreateImage(UIParent parent, const std::string& name, Color color, Vector2 size);
    // Text stretched over its parent; it lets touches through.
    static Text* CreateText(UIParent parent, const std::string& name, const std::string& text,
                            float fontSize);
    // A white background image and a stretched black label; onClick may be empty.
    static Button* CreateButton(UIParent parent, const std::string& name, const std::string& label,
                                std::function<void()> onClick, Vector2 size = {400, 120});
    // A left-to-right slider: background, a fill area with its fill, a handle area with its handle.
    static Slider* CreateSlider(UIParent parent, const std::string& name, Vector2 size, float minValue = 0,
                                float maxValue = 1, float value = 0);
    // A toggle: a background box with a check mark inside.
    static Toggle* CreateToggle(UIParent parent, const std::string& name, bool isOn,
                                Vector2 size = {100, 100});
    // A clipped viewport of `size` with a content of `contentSize` anchored at its top left.
    static ScrollRect* CreateScrollRect(UIParent parent, const std::string& name, Vector2 size,
                                        Vector2 contentSize);
    // A clipped page view stretched over its parent with `pageCount` empty pages "Page0", "Page1"...
    // (each with a clear image, so a drag anywhere on a page moves the view).
    static PageView* CreatePageView(UIParent parent, const std::string& name, int pageCount);
    // The page of a page view made by CreatePageView.
    static RectTransform* GetPage(const PageView* view, int index);
};
