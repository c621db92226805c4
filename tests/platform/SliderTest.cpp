/*
 * Checks how a slider turns a finger's place into a value, and how that value reaches its
 * listeners and its fill and handle. A table of cases presses once on sliders of differing
 * direction, range and rounding. The fixture tests then drag, set values from code, change the
 * range, switch the slider off and scale it. Both groups work on a 600-unit slider centred on the
 * screen, so a share of its length converts directly to screen coordinates.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"

namespace {

struct SliderCase {
    const char* name;
    SliderDirection direction;
    float minValue, maxValue;
    bool wholeNumbers;
    // The share is measured on the screen whatever the direction, so a reversed slider gets the
    // rest of it: 0.25 from the left on a RightToLeft slider from 0 to 1 is 0.75.
    float along;  // where the finger goes down, as a share of the slider's length from its left/bottom
    float expected;
};

// TestWorld is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second fixture base.
class SliderValueTest : public TestWorld, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValueTest, PressSetsTheValueUnderTheFinger) {
    const SliderCase& c = GetParam();
    const bool horizontal =
        c.direction == SliderDirection::LeftToRight || c.direction == SliderDirection::RightToLeft;
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    // The slider starts at its minimum, which is not the expected value of any case, so a press
    // that does nothing fails.
    Slider* slider =
        UIFactory::CreateSlider(canvas, "Volume", horizontal ? Vector2{600, 60} : Vector2{60, 600},
                                c.minValue, c.maxValue, c.minValue);
    slider->direction = c.direction;
    slider->wholeNumbers = c.wholeNumbers;
    // The 600-unit slider is centred: it spans 240..840 across or 660..1260 up.
    const Vector2 p = horizontal ? Vector2{240 + 600 * c.along, 960} : Vector2{540, 660 + 600 * c.along};
    Press(p);
    Step();
    // With whole numbers the value goes to the nearest one: 0.33 of 10 is 3.3 and gives 3, while
    // 0.36 is 3.6 and gives 4.
    EXPECT_NEAR(slider->value(), c.expected, 1e-4f);
    // Lifting the finger on the same spot must leave the value alone.
    Release(p);
    Step();
    EXPECT_NEAR(slider->value(), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SliderValueTest,
    ::testing::Values(SliderCase{"Quarter", SliderDirection::LeftToRight, 0, 1, false, 0.25f, 0.25f},
                      SliderCase{"WholeRoundsDown", SliderDirection::LeftToRight, 0, 10, true, 0.33f, 3},
                      SliderCase{"WholeRoundsUp", SliderDirection::LeftToRight, 0, 10, true, 0.36f, 4},
                      SliderCase{"NegativeRange", SliderDirection::LeftToRight, -5, 5, false, 0.5f, 0},
                      SliderCase{"RightToLeft", SliderDirection::RightToLeft, 0, 1, false, 0.25f, 0.75f},
                      SliderCase{"BottomToTop", SliderDirection::BottomToTop, 0, 100, false, 0.25f, 25},
                      SliderCase{"TopToBottom", SliderDirection::TopToBottom, 0, 100, false, 0.25f, 75}),
    [](const ::testing::TestParamInfo<SliderCase>& info) { return std::string(info.param.name); });

class SliderTest : public TestWorld {
protected:
    SliderTest() {
        canvas = UIFactory::CreateCanvas("Canvas");
        slider = UIFactory::CreateSlider(canvas, "Volume", {600, 60}, 0, 1, 0.5f);
        // The listener is added after the slider got its starting value of 0.5, so `heard` begins
        // empty and holds just what a test causes.
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
    Canvas* canvas;
    Slider* slider;
    std::vector<float> heard;
};

TEST_F(SliderTest, DragFollowsTheFingerFromTheFirstMoveAndClampsOutside) {
    Press({540, 960});
    Step();
    EXPECT_TRUE(heard.empty());  // pressed on the current value: no change
    Drag({543, 960});            // below the usual drag threshold
    Step();
    // Three units of 600 are 0.005, added to the 0.5 under the press.
    EXPECT_NEAR(slider->value(), 0.505f, 1e-4f);
    // Only the position along the slider counts; the height of 1500 neither changes the value nor
    // ends the drag.
    Drag({1000, 1500});  // far beyond the right end, outside the slider
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 1);
    Drag({-50, 960});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0);
    Release({-50, 960});
    Step();
    // The three changes are to 0.505, to 1 and to 0. The press and the release add none.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(heard.back(), 0);
}

TEST_F(SliderTest, ListenersHearRealChangesOnly) {
    slider->SetValue(0.5f);
    EXPECT_TRUE(heard.empty());
    slider->SetValue(7);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    slider->SetValue(2);  // clamps to the same value
    slider->SetValueWithoutNotify(0.2f);
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    // Of the four calls only the one with 7 is heard, as the clamped 1. Setting 0.5 and then 2
    // changes nothing, and the last call is silent by request.
    EXPECT_EQ(heard, (std::vector<float>{1}));
    slider->SetNormalizedValue(0.75f);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.75f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider->SetValue(0.25f);
    const RectTransform* fill = slider->fillRect.get();
    const RectTransform* handle = slider->handleRect.get();
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(handle, nullptr);
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    // On screen the fill runs from the left end to a quarter of the 600-unit slider.
    const Rect f = fill->ScreenRect();
    EXPECT_NEAR(f.x, 240, 1e-3f);
    EXPECT_NEAR(f.width, 150, 1e-3f);
    // The handle sits where the fill ends: 240 + 0.25 x 600 = 390.
    EXPECT_NEAR(handle->ScreenRect().center().x, 390, 1e-3f);

    // The direction is a plain field, so Refresh is called to lay the parts out again. The value
    // stays 0.25, but the fill now grows from the right end and covers 0.75 to 1.
    slider->direction = SliderDirection::RightToLeft;
    slider->Refresh();
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0.75f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.75f);
}

TEST_F(SliderTest, RangeChangeIsApplied) {
    slider->maxValue = 0.3f;
    // The current 0.5 no longer fits the range. Refresh pulls it down to 0.3, and listeners hear
    // of it like any other change.
    slider->Refresh();
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    EXPECT_EQ(heard, (std::vector<float>{0.3f}));
}

TEST_F(SliderTest, NotInteractableIgnoresTheFinger) {
    slider->interactable = false;
    Press({300, 960});
    Step();
    // The press, the drag and the release are all played, as each of them could move the value.
    DragAlong(*this, {300, 960}, {800, 960}, 3);
    Release({800, 960});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SliderTest, ScaledSliderMapsTheFingerThroughItsScale) {
    slider->transform().localScale = {0.5f, 0.5f, 1};  // now spans 390..690
    // At half scale the slider is 300 units wide, and the press lands at 630. Measured against the
    // unscaled 240 to 840, that would be read as 0.65.
    Press({390 + 300 * 0.8f, 960});
    Step();
    EXPECT_NEAR(slider->value(), 0.8f, 1e-4f);
}

}  // namespace
