/*
 * Checks where UI elements land on the screen and which points they catch. Each layout case sets
 * the shared screen size, builds a canvas with an optional parent and one element, and compares
 * the element's pixel rectangle with a literal one. The separate tests cover rotation, the
 * canvas's own rectangle, zero scale and the frame of the parent. Sizes and offsets are in canvas
 * units, which equal pixels on a 1080x1920 screen and half pixels at 540x960; screen coordinates
 * start at the bottom left with y going up.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"

namespace {

// One row of the table. In "LargeScreenScale" a unit is 2 pixels and the anchor is the corner
// (2160, 0); the offset (-10, 10) puts the bottom-right pivot at (2140, 20), and a size of 200x100
// pixels leaves x = 1940, y = 20.
struct LayoutCase {
    const char* name;
    int screenW, screenH;
    // Optional parent between the canvas and the element (size 0: none).
    Vector2 parentSize;
    // Used only when there is a parent; it scales everything below that parent as well.
    float parentScale;
    // The element.
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
    float scale;
    float rotationZ;
    Rect expected;  // screen rectangle (bounding box), pixels
};

// TestWorld is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RectLayoutTest : public TestWorld, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, ScreenRect) {
    const LayoutCase& c = GetParam();
    Screen::width = c.screenW;
    Screen::height = c.screenH;
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    Transform* parent = &canvas->transform();
    // In "ScaledParentCorner" the 400-unit parent at scale 2 covers 800 pixels around (540, 960),
    // so its top-right corner is (940, 1360). The element hangs from there with 200 pixels a side,
    // starting at (740, 1160).
    if (c.parentSize.x > 0) {
        GameObject* p = CreateUIObject("Parent", parent);
        p->GetComponent<RectTransform>()->sizeDelta = c.parentSize;
        p->transform.localScale = {c.parentScale, c.parentScale, 1};
        parent = &p->transform;
    }
    GameObject* g = CreateUIObject("Element", parent);
    auto* rt = g->GetComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->SetAnchoredPosition(c.position);
    g->transform.localScale = {c.scale, c.scale, 1};
    // "Rotated90" turns a 200x100 element about its centre, so the bounding box becomes 100 wide
    // and 200 high and starts at (490, 860).
    g->transform.SetLocalEulerAngles({0, 0, c.rotationZ});

    const Rect r = rt->ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.01f);
    EXPECT_NEAR(r.y, c.expected.y, 0.01f);
    EXPECT_NEAR(r.width, c.expected.width, 0.01f);
    EXPECT_NEAR(r.height, c.expected.height, 0.01f);
    // The centre of the element is inside, a point just beyond its bounding box is not.
    EXPECT_TRUE(rt->ContainsScreenPoint(r.center()));
    EXPECT_FALSE(rt->ContainsScreenPoint({r.x + r.width + 1, r.y + r.height + 1}));
}

// The centre as anchor or pivot. With anchors stretched from {0, 0} to {1, 1}, sizeDelta is added
// to the parent's size: in "StretchMargin" 1080 - 40 = 1040, which leaves 20 on each side.
const Vector2 kMid{0.5f, 0.5f};
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"Centred", 1080, 1920, {}, 1, kMid, kMid, kMid, {100, 100}, {}, 1, 0, {490, 910, 100, 100}},
        LayoutCase{"Offset", 1080, 1920, {}, 1, kMid, kMid, kMid, {100, 100}, {100, -200}, 1, 0, {590, 710, 100, 100}},
        LayoutCase{"BottomLeftPivot", 1080, 1920, {}, 1, {0, 0}, {0, 0}, {0, 0}, {200, 50}, {10, 20}, 1, 0,
                   {10, 20, 200, 50}},
        LayoutCase{"StretchMargin", 1080, 1920, {}, 1, {0, 0}, {1, 1}, kMid, {-40, -40}, {}, 1, 0,
                   {20, 20, 1040, 1880}},
        LayoutCase{"TopBar", 1080, 1920, {}, 1, {0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {}, 1, 0, {0, 1820, 1080, 100}},
        LayoutCase{"HalfSizeScreen", 540, 960, {}, 1, kMid, kMid, kMid, {100, 100}, {}, 1, 0, {245, 455, 50, 50}},
        LayoutCase{"TallScreenTopAnchor", 1080, 2400, {}, 1, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {100, 100}, {}, 1, 0,
                   {490, 2300, 100, 100}},
        LayoutCase{"WideScreenStretch", 2160, 1920, {}, 1, {0, 0}, {1, 1}, kMid, {}, {}, 1, 0, {0, 0, 2160, 1920}},
        LayoutCase{"LargeScreenScale", 2160, 3840, {}, 1, {1, 0}, {1, 0}, {1, 0}, {100, 50}, {-10, 10}, 1, 0,
                   {1940, 20, 200, 100}},
        LayoutCase{"ScaledParentCorner", 1080, 1920, {400, 400}, 2, {1, 1}, {1, 1}, {1, 1}, {100, 100}, {}, 1, 0,
                   {740, 1160, 200, 200}},
        LayoutCase{"StretchInParent", 1080, 1920, {400, 400}, 1, {0, 0}, {1, 1}, kMid, {-20, -20}, {}, 1, 0,
                   {350, 770, 380, 380}},
        LayoutCase{"OwnScale", 1080, 1920, {}, 1, kMid, kMid, {0, 0}, {100, 50}, {}, 3, 0, {540, 960, 300, 150}},
        LayoutCase{"Rotated90", 1080, 1920, {}, 1, kMid, kMid, kMid, {200, 100}, {}, 1, 90, {490, 860, 100, 200}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });
// clang-format on

using RectTransformTest = TestWorld;

TEST_F(RectTransformTest, RotatedElementContainsOnlyItsOwnShape) {
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    Image* diamond = UIFactory::CreateImage(canvas, "Diamond", Color::white(), {100, 100});
    diamond->transform().SetLocalEulerAngles({0, 0, 45});
    const RectTransform* rt = diamond->GetComponent<RectTransform>();
    // Inside the bounding box near its corner, but outside the diamond.
    EXPECT_FALSE(rt->ContainsScreenPoint({540 + 60, 960 + 60}));
    // Half a side is 50, so the corners lie 50 * sqrt(2) from the centre along the axes: 65 is
    // inside and 75 outside. The point (60, 60) fails because its offsets add up to 120, more than
    // 70.7.
    EXPECT_TRUE(rt->ContainsScreenPoint({540 + 65, 960}));  // along the diagonal reach of ~70.7
    EXPECT_FALSE(rt->ContainsScreenPoint({540 + 75, 960}));
}

TEST_F(RectTransformTest, CanvasOwnRectangleIsTheScreen) {
    Screen::width = 540;
    Screen::height = 960;
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    const RectTransform* rt = canvas->GetComponent<RectTransform>();
    const Rect r = rt->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.width, 540);
    EXPECT_FLOAT_EQ(r.height, 960);
    EXPECT_FLOAT_EQ(rt->size().x, 1080);  // canvas units
    // A background image on the canvas object itself covers the whole screen.
    canvas->gameObject()->AddComponent<Image>();
    // The point lies close to the top-left corner, where only an image filling the whole screen
    // can be hit.
    EXPECT_EQ(engine().events().RaycastUI({5, 950}), canvas->gameObject());
}

TEST_F(RectTransformTest, ZeroScaleCatchesNoTouch) {
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    Image* popup = UIFactory::CreateImage(canvas, "Popup", Color::white(), {600, 600});
    popup->transform().localScale = {0, 0, 1};
    const RectTransform* rt = popup->GetComponent<RectTransform>();
    // At scale zero the element covers no area, so neither its own centre nor the screen origin
    // may count as inside.
    EXPECT_FALSE(rt->ContainsScreenPoint({540, 960}));
    EXPECT_FALSE(rt->ContainsScreenPoint({0, 0}));
    EXPECT_EQ(engine().events().RaycastUI({540, 960}), nullptr);
    // The same element catches touches again once scaled up: 600 * 0.5 = 300 pixels wide, so it
    // reaches 150 from the centre, between the two probes.
    popup->transform().localScale = {0.5f, 0.5f, 1};
    EXPECT_TRUE(rt->ContainsScreenPoint({540 + 140, 960}));
    EXPECT_FALSE(rt->ContainsScreenPoint({540 + 160, 960}));
}

TEST_F(RectTransformTest, ParentFrameMapsTheOffsetOfTheElement) {
    Screen::width = 540;
    Screen::height = 960;
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    Image* box = UIFactory::CreateImage(canvas, "Box", Color::white(), {100, 100});
    const RectTransform* rt = box->GetComponent<RectTransform>();
    // Moving the element by one canvas unit moves it by the canvas scale on screen.
    const Vector2 before = rt->ScreenRect().center();
    box->transform().localPosition.x += 10;
    // Ten units at half a pixel each make 5 pixels.
    EXPECT_NEAR(rt->ScreenRect().center().x - before.x, 5, 1e-4f);
    EXPECT_NEAR(rt->ParentToScreen().a, 0.5f, 1e-6f);
    // The parent rectangle stays in canvas units, hence 1080 on a screen only 540 pixels wide.
    EXPECT_FLOAT_EQ(rt->ParentRect().width, 1080);
}

}  // namespace
