// The UI kit's pieces as a player meets them: buttons that sink while held and click, popups whose
// veil keeps touches from what is under them, notification dots, bars and gauges.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/ui/UIKit.h"

namespace {
// Half of the default 1080x1920 screen each way: 1080 / 2 = 540 and 1920 / 2 = 960. An element
// whose anchored position is left at zero sits here, so a press at this point hits a button that
// was never moved.
constexpr Vector2 kCentre{540, 960};

class UIKitTest : public TestWorld {
protected:
    // The canvas is made in the constructor, and the test framework builds a new fixture for each
    // test, so no element is left over from the test before.
    UIKitTest() { canvas = UIFactory::CreateCanvas("Canvas"); }
    Canvas* canvas;
};

TEST_F(UIKitTest, ButtonFaceSinksWhileHeldAndSpringsBackThenClicks) {
    int clicks = 0;
    KitButton b = UIKit::CreateButton(canvas, "Play", "PLAY", ButtonStyle::Primary, [&] { ++clicks; });
    Step();
    const float rest = b.face->transform().localPosition.y;
    EXPECT_FLOAT_EQ(rest, UIKit::kButtonEdge * 0.5f) << "the face sits over the darker bottom edge";
    // The label keeps its own rest height because it need not share the face's. Both checks below
    // measure the sink from the part's own rest, so a change of layout does not break them.
    const float labelRest = b.label->transform().localPosition.y;
    Press(kCentre);
    Step(2);
    EXPECT_FLOAT_EQ(b.face->transform().localPosition.y, rest - PressMotion::kDepth);
    EXPECT_FLOAT_EQ(b.label->transform().localPosition.y, labelRest - PressMotion::kDepth) << "the label sinks too";
    // Holding the button is not a click: the count stays 0 until the release has been handled in
    // the step that follows it.
    EXPECT_EQ(clicks, 0);
    Release(kCentre);
    Step();
    EXPECT_EQ(clicks, 1);
    // The way back is animated over kReturnTime. The extra 0.1 s lets the last frame land past the
    // end, and the small tolerance takes up float error.
    RunFor(PressMotion::kReturnTime + 0.1f);
    EXPECT_NEAR(b.face->transform().localPosition.y, rest, 1e-3f);
    EXPECT_NEAR(b.label->transform().localPosition.y, labelRest, 1e-3f);
    EXPECT_NE(b.root->transform().Find("Label"), nullptr) << "the label is the button's own child";
}

TEST_F(UIKitTest, APartMovedAfterTheButtonWasMadeSpringsBackToWhereItWasMoved) {
    // The title's upgrade cards set the price at the face's foot once the button is made.
    KitButton b =
        UIKit::CreateButton(canvas, "Upgrade", "90", ButtonStyle::Secondary, {}, {320, 250}, IconKind::Coin);
    // Both parts are moved after creation, so a rest position remembered when the button was made
    // would be out of date. The press has to sink each part from where it stands now: the label
    // goes from -70 to -70 - kDepth and then returns to -70.
    b.label->GetComponent<RectTransform>()->SetAnchoredPosition({20, -70});
    b.icon->GetComponent<RectTransform>()->SetAnchoredPosition({-90, -70});
    Step();
    Press(kCentre);
    Step(2);
    EXPECT_FLOAT_EQ(b.label->transform().localPosition.y, -70 - PressMotion::kDepth)
        << "it sinks from its place";
    Release(kCentre);
    Step();
    RunFor(PressMotion::kReturnTime + 0.1f);
    EXPECT_NEAR(b.label->transform().localPosition.y, -70, 1e-3f)
        << "and comes back to it, not to where it was made";
    EXPECT_NEAR(b.icon->transform().localPosition.y, -70, 1e-3f);
}

TEST_F(UIKitTest, ButtonWithAnIconKeepsItsLabelClearOfIt) {
    KitButton b =
        UIKit::CreateButton(canvas, "Buy", "250", ButtonStyle::Gold, {}, {360, 140}, IconKind::Coin);
    ASSERT_NE(b.icon, nullptr);
    EXPECT_EQ(b.icon->icon, IconKind::Coin);
    const Rect icon = b.icon->GetComponent<RectTransform>()->ScreenRect();
    const Rect label = b.label->GetComponent<RectTransform>()->ScreenRect();
    // The label's left edge may touch the icon's right edge but not pass it.
    EXPECT_GE(label.x, icon.x + icon.width);
    UIKit::SetStyle(b, ButtonStyle::Disabled);
    EXPECT_TRUE(b.icon->grayscale);
    // Going back to an enabled style must clear the grey again, since the same icon object is kept
    // through both changes.
    UIKit::SetStyle(b, ButtonStyle::Gold);
    EXPECT_FALSE(b.icon->grayscale);
}

TEST_F(UIKitTest, PopupVeilKeepsTouchesFromWhatIsUnderIt) {
    int under = 0, inside = 0;
    // Made before the popup, so it lies beneath. At 1000x1800 around the centre it covers x 40 to
    // 1040 and y 60 to 1860, which holds both fixed touch points below. Without the veil those
    // taps would reach it and raise the count.
    UIKit::CreateButton(canvas, "Under", "UNDER", ButtonStyle::Secondary, [&] { ++under; }, {1000, 1800});
    KitPopup popup = UIKit::CreatePopup(canvas, "Popup", "REWARD", {800, 600});
    KitButton ok = UIKit::CreateButton(popup.body, "Ok", "OK", ButtonStyle::Primary, [&] { ++inside; });
    ok.root->SetAnchoredPosition({0, -100});
    Step();
    ASSERT_NE(popup.title, nullptr);
    EXPECT_EQ(popup.title->text, "REWARD");
    // Two taps beside the OK button and one on its centre. A step after each press and each
    // release lets the event system handle one change at a time, so every tap is complete before
    // the next begins.
    for (const Vector2 p : {Vector2{100, 100}, Vector2{540, 1700}, ok.root->ScreenRect().center()}) {
        Press(p);
        Step();
        Release(p);
        Step();
    }
    EXPECT_EQ(under, 0) << "the veil and the panel catch every touch";
    EXPECT_EQ(inside, 1);
    // The body lies inside the panel and under the ribbon.
    const Rect panel = popup.panel->GetComponent<RectTransform>()->ScreenRect();
    const Rect body = popup.body->ScreenRect();
    const Rect ribbon = popup.ribbon->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GT(body.x, panel.x);
    EXPECT_LT(body.x + body.width, panel.x + panel.width);
    // Screen y grows upwards, so y + height is the body's top edge and ribbon.y the ribbon's lower
    // one. One pixel of overlap is allowed.
    EXPECT_LE(body.y + body.height, ribbon.y + 1);
}

TEST_F(UIKitTest, PopInGrowsFromFourFifthsToFullSize) {
    KitPopup popup = UIKit::CreatePopup(canvas, "Popup", "", {800, 600});
    // An empty title makes no ribbon, so code that uses popup.ribbon has to expect null.
    EXPECT_EQ(popup.ribbon, nullptr);
    UIKit::PopIn(popup.window->gameObject());
    // Read before any step: PopIn sets the small starting scale at once, so the popup is not seen
    // at full size for a frame first.
    EXPECT_FLOAT_EQ(popup.window->transform().localScale.x, 0.8f);
    Step(3);
    EXPECT_GT(popup.window->transform().localScale.x, 0.8f);
    RunFor(0.4f);
    EXPECT_NEAR(popup.window->transform().localScale.x, 1.0f, 1e-3f);
}

TEST_F(UIKitTest, NotificationDotShowsOnlyWhenAsked) {
    int clicks = 0;
    KitIconButton gear = UIKit::CreateIconButton(canvas, "Settings", IconKind::Gear, [&] { ++clicks; });
    EXPECT_FALSE(gear.dot->gameObject()->activeSelf());
    UIKit::SetNotification(gear, true);
    EXPECT_TRUE(gear.dot->gameObject()->activeSelf());
    UIKit::SetNotification(gear, false);
    EXPECT_FALSE(gear.dot->gameObject()->activeSelf());
    // Calls the button directly, without a pointer, to show that the callback is wired to it
    // whatever the dot's state.
    gear.button->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIKitTest, BarsAndGaugesHoldTheirValueBetweenEmptyAndFull) {
    KitBar bar = UIKit::CreateProgressBar(canvas, "Bar", {600, 48}, UIKit::kPrimary, 0.4f);
    KitGauge gauge = UIKit::CreateGauge(canvas, "Gauge", 160, UIKit::kGold, 0.25f);
    EXPECT_FLOAT_EQ(bar.fill->fillAmount, 0.4f);
    EXPECT_FLOAT_EQ(gauge.fill->fillAmount, 0.25f);
    // Below, inside and above the range: -0.5 becomes 0, 0.7 stays as it is and 3.0 becomes 1. The
    // first entry spells out std::pair because the list's element type is deduced from it.
    for (const auto& [value, expected] : {std::pair{-0.5f, 0.0f}, {0.7f, 0.7f}, {3.0f, 1.0f}}) {
        UIKit::SetValue(bar, value);
        UIKit::SetValue(gauge, value);
        EXPECT_FLOAT_EQ(bar.fill->fillAmount, expected);
        EXPECT_FLOAT_EQ(gauge.fill->fillAmount, expected);
    }
    EXPECT_EQ(gauge.fill->fillMethod, FillMethod::Radial360);
}

TEST_F(UIKitTest, ChipShowsItsIconAndANumberInGameTextStyle) {
    KitChip chip = UIKit::CreateChip(canvas, "Purse", IconKind::Purse, "340");
    EXPECT_EQ(chip.icon->icon, IconKind::Purse);
    EXPECT_EQ(chip.value->text, "340");
    // An alpha of zero would leave the outline or the shadow invisible even when its colour is
    // set, so it is the alpha that is checked.
    EXPECT_GT(chip.value->outlineColor.a, 0) << "numbers on the HUD are outlined";
    EXPECT_GT(chip.value->shadowColor.a, 0);
    EXPECT_FLOAT_EQ(chip.back->cornerRadius, UIKit::kChipRadius);
}
}  // namespace
