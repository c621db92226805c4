#include <gtest/gtest.h>

#include "UITestSupport.h"

namespace {

class PageViewTest : public TestWorld {
protected:
    PageViewTest() {
        canvas = UIFactory::CreateCanvas("Canvas");
        view = UIFactory::CreatePageView(canvas, "Tabs", 4);
        view->onPageChanged.AddListener([this](int p) { changes.push_back(p); });
        Step();
    }
    float ContentX() const { return view->content->transform().localPosition.x; }
    // A drag from x0 to x1 across the middle of the screen over `frames` frames, then `rest` frames
    // held still, then the release.
    void Swipe(float x0, float x1, int frames, int rest = 0) {
        Press({x0, 960});
        Step();
        DragAlong(*this, {x0, 960}, {x1, 960}, frames);
        Step(rest);
        Release({x1, 960});
        Step();
    }
    Canvas* canvas;
    PageView* view;
    std::vector<int> changes;
};

TEST_F(PageViewTest, PagesSitSideBySideOneViewportWide) {
    EXPECT_EQ(view->pageCount(), 4);
    EXPECT_FLOAT_EQ(view->pageWidth(), 1080);
    for (int i = 0; i < 4; ++i) {
        const Rect r = UIFactory::GetPage(view, i)->ScreenRect();
        EXPECT_NEAR(r.x, 1080.0f * static_cast<float>(i), 1e-2f) << "page " << i;
        EXPECT_NEAR(r.width, 1080, 1e-2f);
        EXPECT_NEAR(r.height, 1920, 1e-2f);
    }
    // Only the page in the viewport can be touched.
    EXPECT_EQ(engine().events().RaycastUI({540, 960}), UIFactory::GetPage(view, 0)->gameObject());
}

struct SwipeCase {
    const char* name;
    int startPage;
    float x0, x1;
    int frames, rest;
    int expectedPage;
};

class PageViewSwipeTest : public PageViewTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(PageViewSwipeTest, SnapsToNearestOrNextPage) {
    const SwipeCase& c = GetParam();
    view->SetPage(c.startPage, false);
    changes.clear();
    Swipe(c.x0, c.x1, c.frames, c.rest);
    EXPECT_EQ(view->currentPage(), c.expectedPage);
    RunFor(1.0f);
    EXPECT_FALSE(view->isSnapping());
    EXPECT_FLOAT_EQ(ContentX(), -1080.0f * static_cast<float>(c.expectedPage));
    const std::vector<int> expectedChanges =
        c.expectedPage == c.startPage ? std::vector<int>{} : std::vector<int>{c.expectedPage};
    EXPECT_EQ(changes, expectedChanges);
}

INSTANTIATE_TEST_SUITE_P(Cases, PageViewSwipeTest,
                         ::testing::Values(
                             // Slow drags (about 400 units a second) land on the nearest page.
                             SwipeCase{"SlowShortStays", 0, 800, 400, 60, 0, 0},
                             SwipeCase{"SlowPastHalfNext", 0, 900, 300, 90, 0, 1},
                             SwipeCase{"SlowPastHalfBack", 2, 200, 800, 90, 0, 1},
                             // A quick flick of 150 units in 3 frames turns the page although it is short.
                             SwipeCase{"FlickNext", 0, 700, 550, 3, 0, 1},
                             SwipeCase{"FlickBack", 2, 500, 650, 3, 0, 1},
                             // A flick that rested before the release is a slow drag.
                             SwipeCase{"FlickThenRest", 0, 700, 550, 3, 20, 0},
                             // A flick shorter than the minimum distance (about 54 units) is a jitter.
                             SwipeCase{"TinyFlick", 1, 540, 510, 2, 0, 1},
                             // The ends do not turn further.
                             SwipeCase{"FlickBeforeFirst", 0, 300, 700, 3, 0, 0},
                             SwipeCase{"FlickAfterLast", 3, 700, 300, 3, 0, 3},
                             SwipeCase{"NearlyAWholePage", 0, 1070, 10, 30, 30, 1}),
                         [](const ::testing::TestParamInfo<SwipeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PageViewTest, DragMovesTheContentWithTheFinger) {
    Press({800, 960});
    Step();
    DragAlong(*this, {800, 960}, {500, 960}, 5);
    EXPECT_TRUE(view->isDragging());
    EXPECT_FLOAT_EQ(ContentX(), -300);  // the whole way from the press, threshold included
    DragAlong(*this, {500, 960}, {1000, 960}, 5);
    EXPECT_FLOAT_EQ(ContentX(), 0);  // no gap before the first page
    Release({1000, 960});
    Step();
}

TEST_F(PageViewTest, SnapGlidesAndAFingerCatchesIt) {
    Swipe(900, 300, 90);
    ASSERT_EQ(view->currentPage(), 1);
    EXPECT_TRUE(view->isSnapping());
    const float afterRelease = ContentX();
    Step();
    const float oneFrameLater = ContentX();
    EXPECT_LT(oneFrameLater, afterRelease);
    EXPECT_GT(oneFrameLater, -1080);

    // A finger landing mid-glide holds the content where it is.
    Press({540, 960});
    Step();
    EXPECT_FALSE(view->isSnapping());
    const float held = ContentX();
    Step(10);
    EXPECT_FLOAT_EQ(ContentX(), held);
    Release({540, 960});
    Step();
    // A tap without a drag leaves it there; the view is put on its page again by code.
    view->SetPage(1);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(ContentX(), -1080);
}

TEST_F(PageViewTest, SnapRunsWhileTheGameIsPaused) {
    Time::timeScale = 0;
    Swipe(700, 550, 3);
    RunFor(1.0f);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_FLOAT_EQ(ContentX(), -1080);
    Time::timeScale = 1;
}

TEST_F(PageViewTest, SetPageClampsAndReportsChanges) {
    view->SetPage(2, false);
    EXPECT_FLOAT_EQ(ContentX(), -2160);
    EXPECT_FALSE(view->isSnapping());
    view->SetPage(10);
    EXPECT_EQ(view->currentPage(), 3);
    EXPECT_TRUE(view->isSnapping());
    view->SetPage(3);
    view->SetPage(-4, false);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 0}));
    view->NextPage(false);
    view->PreviousPage(false);
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 0, 1, 0}));
}

TEST_F(PageViewTest, ButtonOnAPageClicksOnTapButNotOnSwipe) {
    view->SetPage(1, false);
    changes.clear();
    int clicks = 0;
    UIFactory::CreateButton(UIFactory::GetPage(view, 1), "Buy", "BUY", [&] { ++clicks; });
    Press({540, 960});
    Step();
    Release({540, 960});
    Step();
    EXPECT_EQ(clicks, 1);

    Swipe(540, 240, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view->currentPage(), 2);
}

TEST_F(PageViewTest, DragIsMeasuredInCanvasUnitsOnAnotherScreen) {
    Screen::width = 540;
    Screen::height = 960;
    // 300 pixels are 600 canvas units here: more than half a page.
    Press({400, 480});
    Step();
    DragAlong(*this, {400, 480}, {100, 480}, 90);
    Release({100, 480});
    Step();
    RunFor(1.0f);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_NEAR(UIFactory::GetPage(view, 1)->ScreenRect().x, 0, 1e-2f);
    EXPECT_NEAR(UIFactory::GetPage(view, 1)->ScreenRect().width, 540, 1e-2f);
}

TEST_F(PageViewTest, HiddenPageIsSkipped) {
    UIFactory::GetPage(view, 1)->gameObject()->SetActive(false);
    view->LayoutPages();
    EXPECT_EQ(view->pageCount(), 3);
    EXPECT_NEAR(UIFactory::GetPage(view, 2)->ScreenRect().x, 1080, 1e-2f);
    view->SetPage(5, false);
    EXPECT_EQ(view->currentPage(), 2);
}

}  // namespace
