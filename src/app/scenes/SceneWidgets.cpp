#include "app/scenes/SceneWidgets.h"

#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "questions/TraductionManager.h"
#include "questions/Translatable.h"
#include "run/GameManager_TRIV_V2.h"

namespace {
std::vector<Ref<Translatable>>& Pending() {
    static std::vector<Ref<Translatable>> pending;
    return pending;
}

}  // namespace

void SceneWidgets::MarkTranslatable(Text* text) {
    auto* t = text->gameObject()->AddComponent<Translatable>();
    t->_textToTranslate = text;
    t->_originalText = text->text;
    text->enableAutoSizing = true;
    text->fontSizeMax = text->fontSize;
    text->fontSizeMin = std::min(text->fontSize, 24.0f);
    Pending().emplace_back(t);
}

namespace SceneWidgets {
RectTransform* UiRect(UIParent parent, const std::string& name, Vector2 anchor, Vector2 size,
                      Vector2 position) {
    GameObject* g = CreateUIObject(name, parent.transform);
    auto* rt = g->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

Image* Panel(UIParent parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position,
             Color colour, bool catchesTouch) {
    RectTransform* rt = UiRect(parent, name, anchor, size, position);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->color = colour;
    image->raycastTarget = catchesTouch;
    image->cornerRadius = std::min(size.x, size.y) * 0.18f;
    return image;
}

Image* Veil(UIParent parent, float alpha) {
    GameObject* g = CreateUIObject("Veil", parent.transform);
    g->GetComponent<RectTransform>()->StretchToParent();
    auto* image = g->AddComponent<Image>();
    image->color = {0.03f, 0.05f, 0.12f, alpha};
    return image;
}

Text* Label(UIParent parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 size,
            Vector2 position, float fontSize, Color colour, bool translate) {
    RectTransform* rt = UiRect(parent, name, anchor, size, position);
    auto* t = rt->gameObject()->AddComponent<Text>(text);
    t->fontSize = fontSize;
    t->color = colour;
    t->bold = true;
    t->enableAutoSizing = true;
    t->fontSizeMax = fontSize;
    t->fontSizeMin = std::min(fontSize, 24.0f);
    if (translate) MarkTranslatable(t);
    return t;
}

Button* TextButton(UIParent parent, const std::string& name, const std::string& label, Vector2 anchor,
                   Vector2 size, Vector2 position, Color colour, std::function<void()> onClick) {
    Button* button = UIFactory::CreateButton(parent, name, label, std::move(onClick), size);
    auto* rt = button->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = anchor;
    rt->SetAnchoredPosition(position);
    auto* background = button->GetComponent<Image>();
    background->color = colour;
    background->cornerRadius = size.y * 0.3f;
    Text* text = button->gameObject()->transform.Find("Label")->gameObject()->GetComponent<Text>();
    text->color = Color::white();
    text->bold = true;
    text->fontSize = std::min(64.0f, size.y * 0.5f);
    text->outlineColor = {0, 0, 0, 0.35f};
    text->GetComponent<RectTransform>()->StretchToParent(16);
    MarkTranslatable(text);
    return button;
}

void RegisterTranslatables(TraductionManager& manager) {
    for (const Ref<Translatable>& t : Pending())
        if (t) manager._translatables.push_back(t);
    Pending().clear();
}
}  // namespace SceneWidgets

bool WorldToScreen(const Vector3& world, Vector2& screen) {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    const Vector3 p = cam->WorldToScreenPoint(world);
    if (p.z <= 0) return false;
    screen = {p.x, p.y};
    return true;
}

void FollowWorldPoint::LateUpdate() {
    GameObject* t = target.get();
    auto* rt = GetComponent<RectTransform>();
    if (!t || !rt) return;
    Vector2 screen;
    if (!WorldToScreen(t->transform.position() + offset, screen)) return;
    // The element hangs from the bottom-left corner of a full-screen parent, in canvas units.
    const Affine2D toParent = rt->ParentToScreen().Inverse();
    const Rect parent = rt->ParentRect();
    const Vector2 local = toParent.Apply(screen);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0.5f, 0.5f};
    rt->SetAnchoredPosition({local.x - parent.x, local.y - parent.y});
}

void LevelEndTitle::OnEnable() {
    const GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    const bool hasWon = gm && gm->realSuccess;
    if (Text* w = won.get()) w->gameObject()->SetActive(hasWon);
    if (Text* l = lost.get()) l->gameObject()->SetActive(!hasWon);
}
