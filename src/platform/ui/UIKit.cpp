/*
 * Builds styled widgets from nested rectangles, rounded images and autosized texts, and returns
 * structs of plain pointers into the created objects. Centred and Inset place the layers,
 * RoundImage and AddText fill them, and the style calls then colour them. Later changes go through
 * SetStyle, SetValue and SetNotification, which skip parts that are null. PressMotion runs each
 * frame on the kit's buttons and moves their registered parts when the pressed state changes.
 */
#include "platform/ui/UIKit.h"

#include <algorithm>

#include "platform/tween/Tween.h"

namespace {
// A centred element of that size.
RectTransform* Centred(UIParent parent, const std::string& name, Vector2 size) {
    GameObject* g = CreateUIObject(name, parent.transform);
    RectTransform* rt = g->GetComponent<RectTransform>();
    rt->sizeDelta = size;
    return rt;
}

// Stretched over the parent, inset by the given margins (left, right, bottom, top).
RectTransform* Inset(UIParent parent, const std::string& name, float left, float right, float bottom,
                     float top) {
    GameObject* g = CreateUIObject(name, parent.transform);
    RectTransform* rt = g->GetComponent<RectTransform>();
    // With anchors on the parent's corners, sizeDelta is the difference from the parent's size,
    // and uneven margins shift the centre by half their difference. Margins of 0, 0, 12, 0 give a
    // size delta of {0, -12} and a position of {0, 6}: the top edge stays and the bottom rises by
    // 12.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {-(left + right), -(bottom + top)};
    rt->SetAnchoredPosition({0.5f * (left - right), 0.5f * (bottom - top)});
    return rt;
}

Image* RoundImage(RectTransform* rt, Color colour, float radius, bool catchesTouch = false) {
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->color = colour;
    image->cornerRadius = radius;
    // Touch is off unless asked for, so decorative layers let a press through to the image meant
    // to take it.
    image->raycastTarget = catchesTouch;
    return image;
}

// Moves each channel the given fraction of the way to 1 and keeps alpha: 0.5 with an amount of
// 0.18 becomes 0.59.
Color Lighter(Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

Text* AddText(RectTransform* rt, const std::string& text, float fontSize) {
    Text* t = rt->gameObject()->AddComponent<Text>(text);
    t->fontSize = fontSize;
    t->fontSizeMax = fontSize;
    // The requested size is the upper limit and long text may shrink to 32. A smaller request is
    // its own minimum, so a size of 24 stays at 24 and the minimum never exceeds the maximum.
    t->fontSizeMin = std::min(fontSize, 32.0f);
    t->enableAutoSizing = true;
    t->bold = true;
    return t;
}
}  // namespace

// Null parts are ignored. The height taken here is provisional, as Start measures it again.
void PressMotion::AddPart(GameObject* part) {
    if (part) parts_.push_back({part, part->transform.localPosition.y});
}

// Heights are read once. A part moved later returns to its old height at the next press or
// release.
void PressMotion::Start() {
    // A screen may move a part after making its button (a price set at the face's foot): each part
    // rests where the screen left it.
    for (Part& part : parts_)
        if (const GameObject* g = part.object.get()) part.restY = g->transform.localPosition.y;
}

void PressMotion::Update() {
    if (!control) return;
    const bool pressed = control->isPressed();
    // Acts on the change of state only, so the return tween is started once per release and can
    // run undisturbed between frames.
    if (pressed == down_) return;
    down_ = pressed;
    for (const Part& part : parts_) {
        GameObject* g = part.object.get();
        if (!g) continue;
        // Stops a return still in progress; otherwise a quick second press would be pulled back up
        // while held.
        Tween::Cancel(g);
        // The press is immediate and measured from the rest height, not the current one, so rapid
        // presses do not add up: a part resting at 6 goes to -2 each time. The release ignores the
        // time scale and so also plays while the game is paused.
        if (pressed)
            g->transform.localPosition.y = part.restY - kDepth;
        else
            Tween::MoveLocalY(g, part.restY, kReturnTime).setEase(Ease::OutBack).setIgnoreTimeScale();
    }
}

namespace UIKit {
Color FaceColor(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary:
            return kPrimary;
        case ButtonStyle::Secondary:
            return kSecondary;
        case ButtonStyle::Warning:
            return kWarning;
        case ButtonStyle::Neutral:
            return kNeutral;
        case ButtonStyle::Gold:
            return kGold;
        case ButtonStyle::Disabled:
            return kDisabled;
    }
    // Reached only with a value outside the enum, since each named style returns above. A new
    // style needs a case both here and in EdgeColor.
    return kPrimary;
}

Color EdgeColor(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary:
            return kPrimaryEdge;
        case ButtonStyle::Secondary:
            return kSecondaryEdge;
        case ButtonStyle::Warning:
            return kWarningEdge;
        case ButtonStyle::Neutral:
            return kNeutralEdge;
        case ButtonStyle::Gold:
            return kGoldEdge;
        case ButtonStyle::Disabled:
            return kDisabledEdge;
    }
    return kPrimaryEdge;
}

void StyleGameText(Text* text, Color colour) {
    text->color = colour;
    text->bold = true;
    text->outlineColor = kInk;
    // Outline and shadow follow the nominal font size within limits: size 40 gives a 4 unit
    // outline and a 2.8 unit drop, size 120 is held at 6 and 4. Set fontSize before styling, and
    // style again after changing it; shrinking by autosizing does not alter these widths.
    text->outlineWidth = std::clamp(text->fontSize * 0.1f, 2.0f, 6.0f);
    text->shadowColor = Hex(0x1B2A49, 0.7f);
    text->shadowOffset = {0, -std::clamp(text->fontSize * 0.07f, 2.0f, 4.0f)};
}

void StyleBodyText(Text* text) {
    text->color = kInk;
    text->bold = true;
    // Clear colours switch off what StyleGameText may have set earlier, so a text can change
    // between the two styles in either direction.
    text->outlineColor = Color::clear();
    text->shadowColor = Color::clear();
}

Text* CreateGameText(UIParent parent, const std::string& name, const std::string& text, float fontSize,
                     Vector2 size) {
    Text* t = AddText(Centred(parent, name, size), text, fontSize);
    StyleGameText(t);
    return t;
}

Text* CreateBodyText(UIParent parent, const std::string& name, const std::string& text, float fontSize,
                     Vector2 size) {
    Text* t = AddText(Centred(parent, name, size), text, fontSize);
    StyleBodyText(t);
    return t;
}

VectorIcon* CreateIcon(UIParent parent, const std::string& name, IconKind icon, float size) {
    return Centred(parent, name, {size, size})->gameObject()->AddComponent<VectorIcon>(icon);
}

Image* CreateCard(UIParent parent, const std::string& name, Vector2 size) {
    // The shadow is a separate sibling, made first so that it lies under the card. Only the card's
    // image is returned, and moving that does not move the shadow.
    RectTransform* window = Centred(parent, name + " Shadow", size);
    Image* shadow = RoundImage(window, kShadow, kPanelRadius);
    shadow->feather = 24;
    window->SetAnchoredPosition({0, -8});
    RectTransform* card = Centred(parent, name, size);
    return RoundImage(card, kWhite, kPanelRadius, true);
}

KitButton CreateButton(UIParent parent, const std::string& name, const std::string& label, ButtonStyle style,
                       std::function<void()> onClick, Vector2 size, IconKind icon) {
    KitButton k;
    k.root = Centred(parent, name, size);
    // The root's own image is the edge and the touch area. It stays still while the face sinks, so
    // the pressable area does not move under the finger.
    k.edge = RoundImage(k.root, EdgeColor(style), kButtonRadius, true);
    RectTransform* face = Inset(k.root, "Face", 0, 0, kButtonEdge, 0);
    k.face = RoundImage(face, FaceColor(style), kButtonRadius);
    k.face->bottomColor = FaceColor(style);
    // The top of the face is lighter than the style's colour at the bottom, giving a vertical
    // gradient. SetStyle repeats the same pair.
    k.face->color = Lighter(FaceColor(style), 0.18f);
    // Icon and label are sized from the face height without the edge. At the default height of 160
    // that is 148, so the icon is about 92 wide and the label starts at about 132: a margin of 28,
    // the icon, then a gap of 12.
    const float h = size.y - kButtonEdge;
    float left = 28;
    if (icon != IconKind::None) {
        const float iconSize = h * 0.62f;
        k.icon = CreateIcon(k.root, "Icon", icon, iconSize);
        RectTransform* irt = k.icon->GetComponent<RectTransform>();
        irt->SetAnchors({0, 0.5f}, {0, 0.5f});
        // Raised by half the edge height, to be centred on the face and not on the whole button.
        irt->SetAnchoredPosition({28 + iconSize * 0.5f, kButtonEdge * 0.5f});
        left = 28 + iconSize + 12;
    }
    // The bottom inset includes the edge, leaving 8 units free above and below on the face. The
    // font is capped at half the face height: a button 96 high has a face of 84 and a label of 42.
    k.label = AddText(Inset(k.root, "Label", left, 28, kButtonEdge + 8, 8), label, std::min(kLabelSize, h * 0.5f));
    StyleGameText(k.label);
    // The neutral face is pale, so its label is dark with no outline.
    if (style == ButtonStyle::Neutral) StyleBodyText(k.label);
    k.button = k.root->gameObject()->AddComponent<Button>();
    k.button->targetGraphic = k.face;
    k.button->colors.pressedColor = {0.9f, 0.9f, 0.9f, 1};
    if (onClick) k.button->onClick.AddListener(std::move(onClick));
    auto* motion = k.root->gameObject()->AddComponent<PressMotion>();
    motion->control = k.button;
    // Face, icon and label are siblings under the root, so each is registered. Were the icon a
    // child of the face, it would sink twice.
    motion->AddPart(face->gameObject());
    if (k.icon) motion->AddPart(k.icon->gameObject());
    motion->AddPart(k.label->gameObject());
    // The colours are already right; this call is needed for the icon's grey, and so comes after
    // the icon exists.
    if (style == ButtonStyle::Disabled) SetStyle(k, style);
    return k;
}

void SetStyle(const KitButton& button, ButtonStyle style) {
    if (button.edge) button.edge->color = EdgeColor(style);
    if (button.face) {
        button.face->color = Lighter(FaceColor(style), 0.18f);
        button.face->bottomColor = FaceColor(style);
    }
    // Assigned in both directions, so leaving Disabled gives the icon its colours back.
    if (button.icon) button.icon->grayscale = style == ButtonStyle::Disabled;
    if (button.label) {
        // Restyling sets the label's colour again, so a custom colour must be reapplied after
        // SetStyle.
        if (style == ButtonStyle::Neutral)
            StyleBodyText(button.label);
        else
            StyleGameText(button.label);
    }
}

KitIconButton CreateIconButton(UIParent parent, const std::string& name, IconKind icon,
                               std::function<void()> onClick, float diameter) {
    KitIconButton k;
    k.root = Centred(parent, name, {diameter, diameter});
    Image* edge = RoundImage(k.root, kSecondaryEdge, diameter * 0.5f, true);
    (void)edge;
    RectTransform* face = Inset(k.root, "Face", 0, 0, 8, 0);
    k.disc = RoundImage(face, Lighter(kSecondary, 0.18f), diameter * 0.5f);
    k.disc->bottomColor = kSecondary;
    // The icon is a child of the face and sinks with it, so the face is the one part registered
    // below. The dot hangs on the root and keeps still.
    k.icon = CreateIcon(face, "Icon", icon, diameter * 0.62f);
    k.dot =
        RoundImage(Centred(k.root, "Dot", {diameter * 0.3f, diameter * 0.3f}), kWarning, diameter * 0.15f);
    k.dot->borderWidth = 4;
    k.dot->borderColor = kWhite;
    RectTransform* drt = k.dot->GetComponent<RectTransform>();
    drt->SetAnchors({1, 1}, {1, 1});
    // The dot's centre lies a tenth of the diameter inside the top right corner: at 130, a dot 39
    // wide sits 13 in from both edges.
    drt->SetAnchoredPosition({-diameter * 0.1f, -diameter * 0.1f});
    k.dot->gameObject()->SetActive(false);
    k.button = k.root->gameObject()->AddComponent<Button>();
    k.button->targetGraphic = k.disc;
    k.button->colors.pressedColor = {0.9f, 0.9f, 0.9f, 1};
    if (onClick) k.button->onClick.AddListener(std::move(onClick));
    auto* motion = k.root->gameObject()->AddComponent<PressMotion>();
    motion->control = k.button;
    motion->AddPart(face->gameObject());
    return k;
}

void SetNotification(const KitIconButton& button, bool on) {
    if (button.dot) button.dot->gameObject()->SetActive(on);
}

KitPopup CreatePopup(UIParent parent, const std::string& name, const std::string& title, Vector2 size) {
    KitPopup k;
    k.root = UIFactory::CreatePanel(parent, name);
    RectTransform* veil = Inset(k.root, "Veil", 0, 0, 0, 0);
    // The veil catches touches across the whole root, keeping them from what lies beneath the
    // popup.
    k.veil = RoundImage(veil, kVeil, 0, true);
    k.veil->blurBehind = true;  // what lies under a popup is softened, not only darkened
    k.window = Centred(k.root, "Window", size);
    // Shadow and panel both live inside the window, so scaling the window, as PopIn does, keeps
    // them together.
    RectTransform* shadow = Inset(k.window, "Shadow", 0, 0, 0, 0);
    shadow->SetAnchoredPosition({0, -8});
    RoundImage(shadow, kShadow, kPanelRadius)->feather = 24;
    RectTransform* panel = Inset(k.window, "Panel", 0, 0, 0, 0);
    k.panel = RoundImage(panel, kWhite, kPanelRadius, true);
    float top = 40;
    if (!title.empty()) {
        // Takes 80% of the width but leaves at least 40 units free on each side: a 900 wide popup
        // gets 720, a 300 wide one gets 220 and not 240.
        const Vector2 ribbonSize{std::min(size.x * 0.8f, size.x - 80), 130};
        RectTransform* ribbon = Centred(panel, "Ribbon", ribbonSize);
        ribbon->SetAnchors({0.5f, 1}, {0.5f, 1});
        // The ribbon's centre is 10 below the panel's top edge, so at 130 high it rises 55 above
        // the edge and covers 75 below it.
        ribbon->SetAnchoredPosition({0, -10});
        k.ribbon = RoundImage(ribbon, kPrimaryEdge, kButtonRadius);
        RectTransform* band = Inset(ribbon, "Band", 0, 0, kButtonEdge, 0);
        Image* face = RoundImage(band, Lighter(kPrimary, 0.18f), kButtonRadius);
        face->bottomColor = kPrimary;
        k.title = AddText(Inset(band, "Title", 30, 30, 6, 6), title, 64);
        StyleGameText(k.title);
        // Clears the 75 units the ribbon covers and leaves a gap of 30. A 900x1200 popup with a
        // title has a body of 820x1055.
        top = 65 + 40;
    }
    k.body = Inset(panel, "Body", 40, 40, 40, top);
    return k;
}

void PopIn(GameObject* target) {
    if (!target) return;
    // An earlier scale tween would compete with this one if the popup were reopened quickly.
    Tween::Cancel(target);
    target->transform.localScale = {0.8f, 0.8f, 1};
    // The end scale is fixed at 1, so an object that rests at another scale does not return to it.
    // It overshoots slightly before settling, and runs while the game is paused.
    Tween::Scale(target, {1, 1, 1}, 0.3f).setEase(Ease::OutBack).setIgnoreTimeScale();
}

KitChip CreateChip(UIParent parent, const std::string& name, IconKind icon, const std::string& value,
                   Vector2 size) {
    KitChip k;
    RectTransform* rt = Centred(parent, name, size);
    k.back = RoundImage(rt, kChip, kChipRadius);
    const float iconSize = size.y * 0.86f;
    k.icon = CreateIcon(rt, "Icon", icon, iconSize);
    RectTransform* irt = k.icon->GetComponent<RectTransform>();
    irt->SetAnchors({0, 0.5f}, {0, 0.5f});
    irt->SetAnchoredPosition({iconSize * 0.5f + 6, 0});
    // The left inset leaves 12 units after the icon: at a height of 96 the icon ends near 88.6 and
    // the value starts near 100.6.
    k.value = AddText(Inset(rt, "Value", iconSize + 18, 24, 4, 4), value, std::min(56.0f, size.y * 0.6f));
    // Right alignment holds the value's end in place as its length changes. Without wrapping, a
    // long value shrinks on one line.
    k.value->alignment = TextAlignment::Right;
    k.value->wrap = false;
    StyleGameText(k.value);
    return k;
}

KitBadge CreateBadge(UIParent parent, const std::string& name, const std::string& text, Color colour,
                     Vector2 size) {
    KitBadge k;
    RectTransform* rt = Centred(parent, name, size);
    k.back = RoundImage(rt, colour, size.y * 0.5f);
    k.back->borderWidth = 4;
    k.back->borderColor = kWhite;
    // The font follows the height but starts no lower than 32: a badge 64 high uses 35.2, one 50
    // high uses 32. AddText may not shrink it below that.
    k.value = AddText(Inset(rt, "Value", 14, 14, 4, 4), text, std::max(32.0f, size.y * 0.55f));
    k.value->wrap = false;
    StyleGameText(k.value);
    return k;
}

KitBar CreateProgressBar(UIParent parent, const std::string& name, Vector2 size, Color fill, float value) {
    KitBar k;
    RectTransform* rt = Centred(parent, name, size);
    k.back = RoundImage(rt, Hex(0x1B2A49, 0.45f), size.y * 0.5f);
    k.back->borderWidth = 4;
    k.back->borderColor = kInk;
    const float inset = 7;
    k.fill = RoundImage(Inset(rt, "Fill", inset, inset, inset, inset), Lighter(fill, 0.25f),
                        size.y * 0.5f - inset);
    k.fill->bottomColor = fill;
    // The fill keeps its full rectangle; SetValue changes just the share of it that is shown.
    k.fill->type = ImageType::Filled;
    k.fill->fillMethod = FillMethod::Horizontal;
    k.label = AddText(Inset(rt, "Label", 16, 16, 0, 0), "", std::max(32.0f, size.y * 0.7f));
    k.label->wrap = false;
    StyleGameText(k.label);
    SetValue(k, value);
    return k;
}

void SetValue(const KitBar& bar, float value) {
    // Values outside the range are clamped, so 1.3 shows a full bar. The label is left to the
    // caller.
    if (bar.fill) bar.fill->fillAmount = Mathf::Clamp01(value);
}

KitGauge CreateGauge(UIParent parent, const std::string& name, float diameter, Color fill, float value) {
    KitGauge k;
    RectTransform* rt = Centred(parent, name, {diameter, diameter});
    k.back = RoundImage(rt, Hex(0x1B2A49, 0.45f), diameter * 0.5f);
    k.fill = RoundImage(Inset(rt, "Fill", 0, 0, 0, 0), fill, diameter * 0.5f);
    k.fill->type = ImageType::Filled;
    k.fill->fillMethod = FillMethod::Radial360;
    // A disc over the filled circle leaves a ring 14% of the diameter thick: at 160 the hole is
    // 115.2 and the ring 22.4.
    const float hole = diameter * 0.72f;
    k.hole = RoundImage(Centred(rt, "Hole", {hole, hole}), kChip, hole * 0.5f);
    // The chip colour is translucent, and the fill would show through the middle without full
    // alpha.
    k.hole->color.a = 1;
    k.label = AddText(Centred(rt, "Label", {hole * 0.9f, hole * 0.6f}), "", std::max(32.0f, hole * 0.4f));
    k.label->wrap = false;
    StyleGameText(k.label);
    SetValue(k, value);
    return k;
}

void SetValue(const KitGauge& gauge, float value) {
    if (gauge.fill) gauge.fill->fillAmount = Mathf::Clamp01(value);
}
}  // namespace UIKit
