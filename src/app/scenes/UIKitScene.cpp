/*
 * Build creates a camera tagged as the main one with a sky-blue background, then a single canvas,
 * and places the kit's widgets on it at fixed positions, top to bottom. The kit functions return
 * small structs of parts. These stay local and serve to position and adjust a widget once, so
 * nothing is kept after Build returns. The buttons get empty callbacks, so a press runs no code of
 * this scene.
 */
#include "app/scenes/UIKitScene.h"

#include <string>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIKit.h"

void UIKitScene::Build() {
    GameObject* cam = NewGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = UIKit::Hex(0x4FC3F7);

    Canvas* canvas = UIFactory::CreateCanvas("Kit Canvas");
    // Chips, badges, bars and gauges expose a back image while buttons and popups expose their
    // rect directly, so callers pass the rect in both cases.
    auto place = [](RectTransform* rt, float x, float y) { rt->SetAnchoredPosition({x, y}); };

    KitChip money = UIKit::CreateChip(canvas, "Money", IconKind::Money, "12.5K");
    place(money.back->GetComponent<RectTransform>(), -330, 860);
    KitChip purse = UIKit::CreateChip(canvas, "Purse", IconKind::Purse, "340");
    place(purse.back->GetComponent<RectTransform>(), 20, 860);
    KitIconButton gear = UIKit::CreateIconButton(canvas, "Settings", IconKind::Gear, {});
    UIKit::SetNotification(gear, true);
    place(gear.root, 420, 860);

    // styles and labels are parallel arrays read by the same index, so a new style needs a label
    // at the same place and a higher loop bound.
    const ButtonStyle styles[] = {ButtonStyle::Primary, ButtonStyle::Secondary, ButtonStyle::Warning,
                                  ButtonStyle::Neutral, ButtonStyle::Gold,      ButtonStyle::Disabled};
    const char* labels[] = {"PLAY", "CONTINUE", "NO THANKS", "CLOSE", "x2", "LOCKED"};
    for (int i = 0; i < 6; ++i) {
        KitButton b = UIKit::CreateButton(canvas, std::string("Button ") + labels[i], labels[i], styles[i],
                                          {}, {440, 150}, i == 4 ? IconKind::Coin : IconKind::None);
        // Even indices go left and odd ones right, and i / 2 is the row: i = 4 gives x = -250, y =
        // 680 - 380 = 300.
        place(b.root, i % 2 == 0 ? -250.0f : 250.0f, 680.0f - 190.0f * static_cast<float>(i / 2));
    }

    // The count starts at 1, so the kind with value 0 gets no icon. A kind added before Count
    // appears here by itself.
    for (int i = 1; i < static_cast<int>(IconKind::Count); ++i) {
        const auto kind = static_cast<IconKind>(i);
        VectorIcon* icon = UIKit::CreateIcon(canvas, std::string("Icon ") + IconShapes::Name(kind), kind, 96);
        // Nine icons make a row: i = 10 gives column 0 and row 1, so x = -440 and y = 60 - 115 =
        // -55.
        const int col = (i - 1) % 9, row = (i - 1) / 9;
        place(icon->GetComponent<RectTransform>(), -440.0f + 110.0f * static_cast<float>(col),
              60.0f - 115.0f * static_cast<float>(row));
    }

    KitBadge badge = UIKit::CreateBadge(canvas, "New", "NEW", UIKit::kWarning);
    place(badge.back->GetComponent<RectTransform>(), -380, -360);
    KitBar bar = UIKit::CreateProgressBar(canvas, "World", {520, 56}, UIKit::kPrimary, 0.62f);
    // The label is set apart from the 0.62 fill, so the two must be changed together. The gauge
    // below works the same way with 0.7 and "7/10".
    bar.label->text = "62%";
    place(bar.back->GetComponent<RectTransform>(), 60, -360);
    KitGauge gauge = UIKit::CreateGauge(canvas, "Chest Fill", 150, UIKit::kGold, 0.7f);
    gauge.label->text = "7/10";
    place(gauge.back->GetComponent<RectTransform>(), 420, -360);

    KitPopup popup = UIKit::CreatePopup(canvas, "Popup", "REWARD", {820, 440});
    place(popup.window, 0, -680);
    popup.veil->color.a = 0;  // the kit's sheet shows the popup over the sky, not veiled
    popup.veil->blurBehind = false;
    UIKit::CreateBodyText(popup.body, "Info", "Watch a video to double your coins", 44, {700, 120})
        ->GetComponent<RectTransform>()
        ->SetAnchoredPosition({0, 60});
    KitButton claim = UIKit::CreateButton(popup.body, "Claim", "CLAIM", ButtonStyle::Primary, {}, {420, 140});
    place(claim.root, 0, -70);
}
