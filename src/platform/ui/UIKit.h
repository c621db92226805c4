#pragma once
// The game's UI kit: every screen builds its panels, buttons, chips, badges, bars and icons with these
// calls, so all screens share one palette, one corner radius, one type style and one press motion.
//
// Using it (canvas units, 1080x1920 reference; sizes are the defaults of each call):
//
//   KitPopup popup = UIKit::CreatePopup(canvas, "Shop Popup", "SHOP", {900, 1200});
//       // a stretched CanvasGroup root (popup.root) holding a 55% black veil that catches touches
//       // and blurs what lies under it (popup.veil->blurBehind),
//       // and popup.window, centred: a soft shadow and the white panel (radius 36), a green title
//       // ribbon over the panel's top edge and popup.body: the panel's inside (margin 40, under the
//       // ribbon) for content.
//   UIKit::PopIn(popup.window->gameObject());  // scale from 0.8 with out-back over 0.3 s
//
//   KitButton buy = UIKit::CreateButton(popup.body, "Buy", "BUY", ButtonStyle::Primary, [] { ... });
//       // a coloured face over a darker 12 px bottom edge, a white outlined label; it presses down
//       // 8 px while held and springs back (out-back, 0.12 s). buy.button is the Button, buy.root
//       // its RectTransform (place it with anchors / SetAnchoredPosition), buy.label the Text.
//   KitButton price = UIKit::CreateButton(parent, "Upgrade", "250", ButtonStyle::Secondary, fn,
//                                         {360, 140}, IconKind::Coin);   // icon left of the label
//   UIKit::SetStyle(price, ButtonStyle::Disabled);                         // grey when not affordable
//
//   KitIconButton gear = UIKit::CreateIconButton(canvas, "Settings", IconKind::Gear, fn);
//   UIKit::SetNotification(gear, true);        // the red dot at its top right
//
//   KitChip money = UIKit::CreateChip(canvas, "Money", IconKind::Money, "1.2K");  // dark HUD chip
//   money.value->text = "1.3K";
//
//   KitBadge badge = UIKit::CreateBadge(parent, "New", "NEW", UIKit::kWarning);   // a small pill
//   KitBar bar = UIKit::CreateProgressBar(parent, "World", {600, 48}, UIKit::kPrimary, 0.4f);
//   UIKit::SetValue(bar, 0.6f);
//   KitGauge ring = UIKit::CreateGauge(parent, "Chest Fill", 160, UIKit::kGold, 0.25f);  // fill ring
//   VectorIcon* coin = UIKit::CreateIcon(parent, "Coin", IconKind::Coin, 64);
//   Image* card = UIKit::CreateCard(parent, "Question Card", {900, 420});  // white, radius 36, shadow
//   Text* title = UIKit::CreateGameText(parent, "Banner", "PERFECT", 120);  // white, outline, shadow
//   Text* body = UIKit::CreateBodyText(parent, "Info", "...", 40);          // dark text for panels
//
// Every created element is centred in its parent (anchor and pivot at the middle) unless the call
// says otherwise; move it with its RectTransform. Texts are given already translated. Element
// names: a button (its edge image is the root) holds "Face", "Icon" and "Label", in that order; a popup
// holds "Veil" and "Window", the window "Shadow" and "Panel", the panel "Ribbon" (its "Title") and
// "Body"; chips and badges hold "Icon" and "Value"; bars "Fill" and "Label"; gauges "Fill", "Hole"
// and "Label".
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/IconShapes.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/VectorIcon.h"

enum class ButtonStyle { Primary, Secondary, Warning, Neutral, Gold, Disabled };

struct KitButton {
    Button* button = nullptr;
    RectTransform* root = nullptr;
    Image* edge = nullptr;  // the darker bottom edge (also the touch area)
    Image* face = nullptr;
    Text* label = nullptr;
    VectorIcon* icon = nullptr;  // null unless the button was made with an icon
};

struct KitIconButton {
    Button* button = nullptr;
    RectTransform* root = nullptr;
    Image* disc = nullptr;
    VectorIcon* icon = nullptr;
    Image* dot = nullptr;  // the notification dot, hidden until SetNotification(true)
};

struct KitPopup {
    CanvasGroup* root = nullptr;
    Image* veil = nullptr;
    RectTransform* window = nullptr;  // the panel and its shadow, to move or scale them together
    Image* panel = nullptr;
    Image* ribbon = nullptr;  // null when the popup has no title
    Text* title = nullptr;
    RectTransform* body = nullptr;
};

struct KitChip {
    Image* back = nullptr;
    VectorIcon* icon = nullptr;
    Text* value = nullptr;
};

struct KitBadge {
    Image* back = nullptr;
    Text* value = nullptr;
};

struct KitBar {
    Image* back = nullptr;
    Image* fill = nullptr;
    Text* label = nullptr;  // empty text until the caller sets it
};

struct KitGauge {
    Image* back = nullptr;
    Image* fill = nullptr;  // a radial fill, clockwise from the top
    Image* hole = nullptr;
    Text* label = nullptr;
};

// Makes a kit button's face (and what is drawn on it) sink while it is held and spring back when
// let go.
class PressMotion : public Component {
public:
    static constexpr float kDepth = 8;           // canvas units
    static constexpr float kReturnTime = 0.12f;  // seconds, out-back
    Ref<Selectable> control;
    // Adds a part that sinks with the face, resting where it stands when the button first runs.
    void AddPart(GameObject* part);
    void Start() override;
    void Update() override;
    bool pressedDown() const { return down_; }

private:
    struct Part {
        Ref<GameObject> object;
        float restY = 0;
    };
    std::vector<Part> parts_;
    bool down_ = false;
};

namespace UIKit {
// The palette.
inline constexpr Color Hex(unsigned rgb, float a = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}
inline constexpr Color kInk = Hex(0x1B2A49);  // dark text and outlines
inline constexpr Color kWhite = Hex(0xFFFFFF);
inline constexpr Color kPrimary = Hex(0x43C15B), kPrimaryEdge = Hex(0x2E8B3F);
inline constexpr Color kSecondary = Hex(0x3D8BFD), kSecondaryEdge = Hex(0x2A62B8);
inline constexpr Color kWarning = Hex(0xF2545B), kWarningEdge = Hex(0xB83238);
inline constexpr Color kNeutral = Hex(0xE6EAF2), kNeutralEdge = Hex(0xA9B3C6);
inline constexpr Color kGold = Hex(0xFFD23F), kGoldEdge = Hex(0xE0A800);
inline constexpr Color kDisabled = Hex(0xB5BCC9), kDisabledEdge = Hex(0x858D9C);
inline constexpr Color kChip = Hex(0x1B2A49, 0.85f);
inline constexpr Color kVeil = Hex(0x000000, 0.55f);
inline constexpr Color kShadow = Hex(0x000000, 0.25f);
inline constexpr Color kDiamond = Hex(0x4DD0E1);
inline constexpr float kPanelRadius = 36, kButtonRadius = 40, kChipRadius = 40;
inline constexpr float kButtonEdge = 12;  // height of a button's darker bottom edge
inline constexpr float kLabelSize = 52, kCaptionSize = 36;

// The face and edge colours of a button style.
Color FaceColor(ButtonStyle style);
Color EdgeColor(ButtonStyle style);

// Makes a text a game text: white (or `colour`), dark 6 px outline, 4 px drop shadow.
void StyleGameText(Text* text, Color colour = kWhite);
// Makes a text a body text of a white panel: dark, no outline.
void StyleBodyText(Text* text);

Text* CreateGameText(UIParent parent, const std::string& name, const std::string& text, float fontSize,
                     Vector2 size = {900, 160});
Text* CreateBodyText(UIParent parent, const std::string& name, const std::string& text, float fontSize,
                     Vector2 size = {800, 120});
VectorIcon* CreateIcon(UIParent parent, const std::string& name, IconKind icon, float size = 80);

// A white rounded card with a soft shadow (no veil).
Image* CreateCard(UIParent parent, const std::string& name, Vector2 size);

KitButton CreateButton(UIParent parent, const std::string& name, const std::string& label, ButtonStyle style,
                       std::function<void()> onClick, Vector2 size = {560, 160},
                       IconKind icon = IconKind::None);
// Recolours a button (Disabled also greys its icon; it stays pressable: set interactable for that).
void SetStyle(const KitButton& button, ButtonStyle style);

KitIconButton CreateIconButton(UIParent parent, const std::string& name, IconKind icon,
                               std::function<void()> onClick, float diameter = 130);
void SetNotification(const KitIconButton& button, bool on);

KitPopup CreatePopup(UIParent parent, const std::string& name, const std::string& title, Vector2 size);
// Scales an object from 0.8 to its full size with out-back over 0.3 s.
void PopIn(GameObject* target);

KitChip CreateChip(UIParent parent, const std::string& name, IconKind icon, const std::string& value,
                   Vector2 size = {320, 96});
KitBadge CreateBadge(UIParent parent, const std::string& name, const std::string& text, Color colour,
                     Vector2 size = {160, 64});

KitBar CreateProgressBar(UIParent parent, const std::string& name, Vector2 size, Color fill, float value);
void SetValue(const KitBar& bar, float value);  // 0..1

KitGauge CreateGauge(UIParent parent, const std::string& name, float diameter, Color fill, float value);
void SetValue(const KitGauge& gauge, float value);  // 0..1
}  // namespace UIKit
