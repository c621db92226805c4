/*
 * Provides the building blocks of the screens, plus two components that work while the scene runs.
 * UiRect places the rectangle that Panel and Label fill, while TextButton places a kit button by
 * the same anchor rule. Texts marked for translation gather in one shared pending list until
 * RegisterTranslatables hands them over, so that call belongs after the screens are built.
 * FollowWorldPoint uses WorldToScreen to pin an element over a 3D point.
 */
#include "app/scenes/SceneWidgets.h"

#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/ui/UIKit.h"
#include "questions/TraductionManager.h"
#include "questions/Translatable.h"
#include "run/GameManager_TRIV_V2.h"

namespace {
// One list for the whole program, created on first use. It holds Refs so that a text destroyed
// before the hand-over can be recognised and skipped.
std::vector<Ref<Translatable>>& Pending() {
    static std::vector<Ref<Translatable>> pending;
    return pending;
}

}  // namespace

// Call this once the text has its final English wording and font size, since both are taken as
// they stand now. The size becomes the upper limit for shrinking: 96 may shrink to 32, while 24
// stays at 24 because the lower limit never exceeds the font size.
void SceneWidgets::MarkTranslatable(Text* text) {
    auto* t = text->gameObject()->AddComponent<Translatable>();
    t->_textToTranslate = text;
    t->_originalText = text->text;
    text->enableAutoSizing = true;
    text->fontSizeMax = text->fontSize;
    text->fontSizeMin = std::min(text->fontSize, 32.0f);
    Pending().emplace_back(t);
}

namespace SceneWidgets {
RectTransform* UiRect(UIParent parent, const std::string& name, Vector2 anchor, Vector2 size,
                      Vector2 position) {
    GameObject* g = CreateUIObject(name, parent.transform);
    auto* rt = g->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    // With the pivot on the anchor, the position is the gap from that edge or corner: anchor {0.5,
    // 1} and position {0, -60} put the top edge 60 units below the parent's top.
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
    // The radius is capped at half the shorter side, so a panel of 200 by 60 gets at most 30 and
    // its ends become round at most.
    image->cornerRadius = std::min(UIKit::kPanelRadius, std::min(size.x, size.y) * 0.5f);
    return image;
}

Image* Veil(UIParent parent, float alpha) {
    GameObject* g = CreateUIObject("Veil", parent.transform);
    g->GetComponent<RectTransform>()->StretchToParent();
    auto* image = g->AddComponent<Image>();
    image->color = {0.03f, 0.05f, 0.12f, alpha};
    image->blurBehind = true;  // the world and the screens under it are softened, not only darkened
    return image;
}

Text* Label(UIParent parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 size,
            Vector2 position, float fontSize, Color colour, bool translate) {
    RectTransform* rt = UiRect(parent, name, anchor, size, position);
    auto* t = rt->gameObject()->AddComponent<Text>(text);
    t->fontSize = fontSize;
    t->color = colour;
    t->bold = true;
    // Set here too, so that labels which are not translated also shrink to fit their rectangle.
    t->enableAutoSizing = true;
    t->fontSizeMax = fontSize;
    t->fontSizeMin = std::min(fontSize, 32.0f);
    // Light texts stand on the world or on dark chips: game texts, outlined; dark ones sit on cards.
    const bool light = colour.r + colour.g + colour.b > 1.8f;
    if (light) UIKit::StyleGameText(t, colour);
    if (translate) MarkTranslatable(t);
    return t;
}

Text* Translated(Text* text) {
    MarkTranslatable(text);
    return text;
}

// The colour only selects a style and is not applied itself. The smallest squared RGB distance
// wins: {0.2, 0.7, 0.3} is 0.0012 from the green and about 0.485 from the blue, so it becomes
// Primary. On a tie the earlier entry stays.
Button* TextButton(UIParent parent, const std::string& name, const std::string& label, Vector2 anchor,
                   Vector2 size, Vector2 position, Color colour, std::function<void()> onClick) {
    // The kit's button of the nearest style: green is the screen's action, blue the second one,
    // red refuses, gold pays, grey closes.
    struct Pick {
        Color colour;
        ButtonStyle style;
    };
    static constexpr Pick kPicks[] = {{{0.18f, 0.72f, 0.32f, 1}, ButtonStyle::Primary},
                                      {{0.2f, 0.45f, 0.95f, 1}, ButtonStyle::Secondary},
                                      {{0.9f, 0.3f, 0.3f, 1}, ButtonStyle::Warning},
                                      {{1.0f, 0.82f, 0.12f, 1}, ButtonStyle::Gold},
                                      {{0.45f, 0.48f, 0.56f, 1}, ButtonStyle::Neutral}};
    ButtonStyle style = ButtonStyle::Primary;
    float best = 1e9f;
    for (const Pick& p : kPicks) {
        const float d = (p.colour.r - colour.r) * (p.colour.r - colour.r) +
                        (p.colour.g - colour.g) * (p.colour.g - colour.g) +
                        (p.colour.b - colour.b) * (p.colour.b - colour.b);
        if (d < best) {
            best = d;
            style = p.style;
        }
    }
    KitButton k = UIKit::CreateButton(parent, name, label, style, std::move(onClick), size);
    k.root->SetAnchors(anchor, anchor);
    k.root->pivot = anchor;
    k.root->SetAnchoredPosition(position);
    // The label takes half the height of the face without its edge, up to the kit's label size.
    // This must come before MarkTranslatable, which derives the shrinking limits from the font
    // size.
    k.label->fontSize = std::min(UIKit::kLabelSize, (size.y - UIKit::kButtonEdge) * 0.5f);
    k.label->fontSizeMax = k.label->fontSize;
    MarkTranslatable(k.label);
    return k.button;
}

// Clearing the list afterwards means a second call passes on only texts marked since the first,
// without duplicates.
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
    // A point behind the camera would still project to some pixel, so it is refused; on either
    // false return `screen` is left unchanged.
    if (p.z <= 0) return false;
    screen = {p.x, p.y};
    return true;
}

// Runs late in the frame, after ordinary updates may have moved the target. If the target, the
// rectangle or the projection is missing, the element keeps its last place.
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
    // Anchors are set to the corner whatever the builder chose, so the position must be measured
    // from there. Subtracting the rectangle's origin does that: if the parent starts at x -540, a
    // local x of 0 becomes 540.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0.5f, 0.5f};
    rt->SetAnchoredPosition({local.x - parent.x, local.y - parent.y});
}

// The result is read only when the object is enabled, so realSuccess must be settled before the
// screen is shown. Without a game manager the level counts as lost.
void LevelEndTitle::OnEnable() {
    const GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    const bool hasWon = gm && gm->realSuccess;
    if (Text* w = won.get()) w->gameObject()->SetActive(hasWon);
    if (Text* l = lost.get()) l->gameObject()->SetActive(!hasWon);
}
