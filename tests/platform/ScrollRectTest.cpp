/*
 * Drives a vertical scroll list with a simulated finger and checks where its content ends up. The
 * fixture builds the list and DragUp plays a whole gesture, after which the tests read the
 * content's anchored position, which grows from 0 at the top to 600 at the bottom. That range is
 * the 1000 units of content less the 400 of the viewport. Whether the finger rests before it lifts
 * decides if a glide follows.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"

namespace {

// A 600x400 list viewport at the centre (x 240..840, y 760..1160) over a 1000-unit-tall content.
class ScrollRectTest : public TestWorld {
protected:
    ScrollRectTest() {
        canvas = UIFactory::CreateCanvas("Canvas");
        scroll = UIFactory::CreateScrollRect(canvas, "List", {600, 400}, {600, 1000});
        scroll->horizontal = false;
        Step();
    }
    Vector2 ContentPos() const { return scroll->content->anchoredPosition(); }
    // Takes heights on the screen; a `to` below `from` drags down. The finger also drifts 20 units
    // sideways, which would show if the horizontal axis moved. The `rest` frames hold it still
    // before the release, so that no speed is left and the end position is exact.
    void DragUp(float from, float to, int frames, int rest = 0) {
        Press({540, from});
        Step();
        DragAlong(*this, {540, from}, {560, to}, frames);
        Step(rest);
        Release({560, to});
        Step();
    }
    Canvas* canvas;
    ScrollRect* scroll;
};

TEST_F(ScrollRectTest, DragMovesContentOnItsAxisWithinTheEdges) {
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);  // at the top
    DragUp(800, 1000, 20, 10);
    EXPECT_FLOAT_EQ(ContentPos().y, 200);
    EXPECT_FLOAT_EQ(ContentPos().x, 0);  // horizontal scrolling is off
    // The normalized position is 1 at the top and 0 at the bottom: 200 of 600 units scrolled gives
    // 0.667.
    EXPECT_NEAR(scroll->normalizedPosition().y, 1 - 200.0f / 600.0f, 1e-4f);

    // The finger travels 530 units from 200, which would reach 730, so the position is held at
    // 600.
    DragUp(770, 1300, 10, 10);  // past the bottom of the content, the finger leaving the list
    EXPECT_FLOAT_EQ(ContentPos().y, 600);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0);

    DragUp(1100, 770, 10, 10);  // back down past the top
    EXPECT_FLOAT_EQ(ContentPos().y, 600 - 330);
    // From 270 another 330 down would give -60, which is held at 0.
    DragUp(1100, 770, 10, 10);
    EXPECT_FLOAT_EQ(ContentPos().y, 0);
}

TEST_F(ScrollRectTest, FlickGlidesOnAndStops) {
    DragUp(800, 900, 2);
    const float atRelease = ContentPos().y;
    EXPECT_GT(atRelease, 100);  // the glide starts in the frame of the release
    Step(5);
    EXPECT_GT(ContentPos().y, atRelease);
    RunFor(5.0f);
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(ContentPos().y, 600 + 1e-3f);
    const float settled = ContentPos().y;
    Step(10);
    EXPECT_FLOAT_EQ(ContentPos().y, settled);
}

TEST_F(ScrollRectTest, NoInertiaStopsAtRelease) {
    scroll->inertia = false;
    DragUp(800, 900, 2);
    Step(10);
    EXPECT_FLOAT_EQ(ContentPos().y, 100);
}

TEST_F(ScrollRectTest, NormalizedPositionCanBeSet) {
    std::vector<float> heard;
    scroll->onValueChanged.AddListener([&](Vector2 n) { heard.push_back(n.y); });
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(ContentPos().y, 600);
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(ContentPos().y, 300);
    EXPECT_EQ(heard, (std::vector<float>{0, 0.5f}));
}

TEST_F(ScrollRectTest, ShortContentStaysAtTheTop) {
    // Content shorter than the 400-unit viewport leaves no range to scroll.
    scroll->content->sizeDelta = {600, 200};
    DragUp(800, 1000, 10, 10);
    EXPECT_FLOAT_EQ(ContentPos().y, 0);
}

}  // namespace
