/*
 * Builds UI pieces by creating an object under a parent, sizing or stretching its RectTransform
 * and adding components, then returning the main component. Larger pieces are composed from the
 * simpler calls, and their child references are wired in before the first refresh or layout. The
 * caller gets a plain pointer, while the object itself belongs to the scene hierarchy. GetPage
 * reads back by child order what CreatePageView made.
 */
#include "platform/ui/UIFactory.h"

#include "platform/ui/RectMask2D.h"

Canvas* UIFactory::CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* g = CreateUIObject(name, nullptr);
    Canvas* canvas = g->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

CanvasGroup* UIFactory::CreatePanel(UIParent parent, const std::string& name) {
    GameObject* g = CreateUIObject(name, parent.transform);
    g->GetComponent<RectTransform>()->StretchToParent();
    return g->AddComponent<CanvasGroup>();
}

Image* UIFactory::CreateImage(UIParent parent, const std::string& name, Color color, Vector2 size) {
    GameObject* g = CreateUIObject(name, parent.transform);
    g->GetComponent<RectTransform>()->sizeDelta = size;
    Image* image = g->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* UIFactory::CreateText(UIParent parent, const std::string& name, const std::string& text,
                            float fontSize) {
    GameObject* g = CreateUIObject(name, parent.transform);
    g->GetComponent<RectTransform>()->StretchToParent();
    Text* t = g->AddComponent<Text>(text);
    t->fontSize = fontSize;
    return t;
}

Button* UIFactory::CreateButton(UIParent parent, const std::string& name, const std::string& label,
                                std::function<void()> onClick, Vector2 size) {
    Image* background = CreateImage(parent, name, Color::white(), size);
    Button* button = background->gameObject()->AddComponent<Button>();
    button->targetGraphic = background;
    // The label does not catch touches, so a press over the words still lands on the background,
    // whose object carries the Button.
    Text* text = CreateText(background, "Label", label, 48);
    text->color = Color::black();
    // An empty function is not registered, since calling one would throw std::bad_function_call.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

Slider* UIFactory::CreateSlider(UIParent parent, const std::string& name, Vector2 size, float minValue,
                                float maxValue, float value) {
    GameObject* g = CreateUIObject(name, parent.transform);
    g->GetComponent<RectTransform>()->sizeDelta = size;
    // Background, fill area and handle area are created in drawing order, so the handle ends up on
    // top.
    Image* background = CreateImage(g, "Background", Color{0.3f, 0.3f, 0.3f, 1}, {});
    background->GetComponent<RectTransform>()->StretchToParent();
    GameObject* fillArea = CreateUIObject("Fill Area", &g->transform);
    fillArea->GetComponent<RectTransform>()->StretchToParent();
    Image* fill = CreateImage(fillArea, "Fill", Color::white(), {});
    GameObject* handleArea = CreateUIObject("Handle Slide Area", &g->transform);
    handleArea->GetComponent<RectTransform>()->StretchToParent();
    // The width is the slider's height and the height delta is 0. With the vertical stretch set
    // below, a 400x40 slider gets a 40x40 handle.
    Image* handle = CreateImage(handleArea, "Handle", Color::white(), {size.y, 0});

    Slider* slider = g->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->targetGraphic = handle;
    // The fill starts as a strip of no width on the left edge, as tall as its area. With a zero
    // sizeDelta its size comes from the anchors alone, which the slider moves to show the value.
    fill->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 1});
    fill->GetComponent<RectTransform>()->sizeDelta = {0, 0};
    handle->GetComponent<RectTransform>()->anchorMin = {0, 0};
    handle->GetComponent<RectTransform>()->anchorMax = {0, 1};
    // The range goes in before the value, because the value is clamped against it: 5 in a 0 to 10
    // slider would be cut to 1 by the default range.
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->SetValueWithoutNotify(value);
    slider->Refresh();
    return slider;
}

Toggle* UIFactory::CreateToggle(UIParent parent, const std::string& name, bool isOn, Vector2 size) {
    Image* background = CreateImage(parent, name, Color::white(), size);
    // The mark takes 60% of each side, so a 100x100 box holds a 60x60 mark.
    Image* check = CreateImage(background, "Checkmark", Color::black(), {size.x * 0.6f, size.y * 0.6f});
    // Clicks on the mark must reach the box under it, which carries the Toggle.
    check->raycastTarget = false;
    Toggle* toggle = background->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = background;
    toggle->graphic = check;
    // Set after the graphic is assigned, so that a toggle created off hides its mark at once; no
    // listener is told of the initial state.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

ScrollRect* UIFactory::CreateScrollRect(UIParent parent, const std::string& name, Vector2 size,
                                        Vector2 contentSize) {
    // The image is invisible but gives the viewport a surface for touches to hit.
    Image* view = CreateImage(parent, name, Color::clear(), size);
    view->gameObject()->AddComponent<RectMask2D>();
    GameObject* content = CreateUIObject("Content", &view->transform());
    RectTransform* crt = content->GetComponent<RectTransform>();
    // Anchor and pivot both sit at the top left, so the content starts in the viewport's corner
    // and a larger sizeDelta extends it to the right and down.
    crt->SetAnchors({0, 1}, {0, 1});
    crt->pivot = {0, 1};
    crt->sizeDelta = contentSize;
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = crt;
    return scroll;
}

PageView* UIFactory::CreatePageView(UIParent parent, const std::string& name, int pageCount) {
    GameObject* g = CreateUIObject(name, parent.transform);
    g->GetComponent<RectTransform>()->StretchToParent();
    g->AddComponent<RectMask2D>();
    GameObject* content = CreateUIObject("Content", &g->transform);
    // Pages are added in index order, which GetPage relies on. They start with a zero sizeDelta,
    // and a count of 0 or less adds none.
    for (int i = 0; i < pageCount; ++i) CreateImage(content, "Page" + std::to_string(i), Color::clear(), {});
    PageView* view = g->AddComponent<PageView>();
    view->content = content->GetComponent<RectTransform>();
    // Runs last, when the content is assigned and its pages exist.
    view->LayoutPages();
    return view;
}

// Finds the page by its place among the content's children, so extra or reordered children change
// the result. Gives null for a missing view or content and for an index out of range: with three
// pages, 0 to 2 are valid.
RectTransform* UIFactory::GetPage(const PageView* view, int index) {
    if (!view || !view->content) return nullptr;
    const Transform& c = view->content->transform();
    if (index < 0 || index >= c.childCount()) return nullptr;
    return c.GetChild(index)->gameObject()->GetComponent<RectTransform>();
}
