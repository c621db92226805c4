// What the software renderer draws for the UI kit's shapes: rounded corners, gradients, soft
// shadows, vector icons (in colour and greyed) and outlined game texts.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "platform/core/Camera.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/ui/UIKit.h"

namespace {
constexpr Color kSky{0.5f, 0.7f, 0.9f, 1};
// Used for both the picture and the canvas's reference resolution, so one canvas unit is one pixel
// and the sample points can be worked out from element sizes.
constexpr int kSize = 200;

// Compares channel by channel and leaves alpha out. The default tolerance of 0.06 is about 15
// steps of 255, enough for rounding and smoothed edges.
bool Near(const Color& a, const Color& b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

// Sets up a camera that clears to kSky and a canvas over it, so a pixel that still reads as kSky
// was not painted by the element under test.
class KitRender : public TestWorld {
protected:
    KitRender() {
        GameObject* cam = NewGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = kSky;
        canvas = UIFactory::CreateCanvas("Canvas");
        canvas->referenceResolution = {kSize, kSize};
    }
    // Draws the scene as it stands with a fresh renderer, so a test can change a property and call
    // it again to compare. The check is an EXPECT because a fatal assertion cannot be used in a
    // function that returns a value.
    PixelImage Render() {
        OffscreenRenderer r(kSize, kSize);
        EXPECT_TRUE(r.ok());
        r.Render(engine());
        return r.Capture();
    }
    // An element over the whole picture.
    RectTransform* Whole(const std::string& name) {
        RectTransform* rt = CreateUIObject(name, &canvas->transform())->GetComponent<RectTransform>();
        rt->StretchToParent();
        return rt;
    }
    Canvas* canvas;
};

TEST_F(KitRender, RoundedCornersLeaveTheCornerToWhatIsBehind) {
    Image* image = Whole("Card")->gameObject()->AddComponent<Image>();
    image->color = Color::red();
    image->cornerRadius = 60;
    const PixelImage img = Render();
    // The corner's arc is centred at (60, 60) with radius 60. The point (3, 3) is about 81 away
    // and so outside, while (25, 25), checked last, is about 49 away and inside.
    EXPECT_TRUE(Near(img.AtScreenPoint({3, 3}), kSky)) << "the corner is cut";
    EXPECT_TRUE(Near(img.AtScreenPoint({197, 196}), kSky));
    EXPECT_TRUE(Near(img.AtScreenPoint({100, 2}), Color::red())) << "the middle of an edge is filled";
    EXPECT_TRUE(Near(img.AtScreenPoint({25, 25}), Color::red())) << "inside the corner's arc";
}

TEST_F(KitRender, GradientGoesFromTheTopColourToTheBottomColour) {
    Image* image = Whole("Face")->gameObject()->AddComponent<Image>();
    image->color = Color::red();
    image->bottomColor = {0, 0, 1, 1};
    image->cornerRadius = 10;
    const PixelImage img = Render();
    // Screen points count y upwards, so 196 is near the top and 4 near the bottom. Both lie about
    // 2% from their edge, which is why the limits are 0.9 and 0.1 rather than pure colours.
    const Color top = img.AtScreenPoint({100, 196}), bottom = img.AtScreenPoint({100, 4});
    EXPECT_GT(top.r, 0.9f);
    EXPECT_LT(top.b, 0.1f);
    EXPECT_GT(bottom.b, 0.9f);
    EXPECT_LT(bottom.r, 0.1f);
}

TEST_F(KitRender, SoftShadowDarkensJustOutsideItsEdgeAndFades) {
    Image* shadow = UIFactory::CreateImage(canvas, "Shadow", {0, 0, 0, 0.5f}, {100, 100});
    shadow->cornerRadius = 10;
    shadow->feather = 30;
    const PixelImage img = Render();
    // The centred shadow covers x from 50 to 150, so the samples at 155, 185 and 195 lie 5, 35 and
    // 45 pixels past its edge. Blue is compared because it is the sky's brightest channel and
    // shows the darkening best.
    const float inside = img.AtScreenPoint({100, 100}).b, near = img.AtScreenPoint({155, 100}).b,
                far = img.AtScreenPoint({185, 100}).b;
    EXPECT_LT(inside, near) << "the shadow fades out from its edge";
    EXPECT_LT(near, far);
    EXPECT_TRUE(Near(img.AtScreenPoint({195, 100}), kSky)) << "nothing beyond the feather";
}

TEST_F(KitRender, CoinIconIsGoldAndGreysWhenAsked) {
    VectorIcon* coin = UIKit::CreateIcon(canvas, "Coin", IconKind::Coin, 160);
    const Color face = Render().AtScreenPoint({120, 90});
    EXPECT_GT(face.r, 0.9f);
    EXPECT_GT(face.g, 0.7f);
    EXPECT_LT(face.b, 0.4f) << "a gold coin";
    // The icon's box spans 20 to 180, so (22, 22) is inside the box but about 110 from its centre,
    // well past the coin's radius of at most 80.
    EXPECT_TRUE(Near(Render().AtScreenPoint({22, 22}), kSky)) << "round: the box's corner stays clear";
    coin->grayscale = true;
    const Color grey = Render().AtScreenPoint({120, 90});
    EXPECT_NEAR(grey.r, grey.g, 0.02f);
    EXPECT_NEAR(grey.g, grey.b, 0.02f);
}

TEST_F(KitRender, GameTextIsRingedByItsDarkOutline) {
    Text* text = UIKit::CreateGameText(canvas, "Banner", "OK", 120, {200, 200});
    // Counts pixels low in both red and blue. The sky (0.5 and 0.9) and white letters fail both
    // limits, so only the outline and shadow are counted.
    auto dark = [](const PixelImage& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) n += img.At(x, y).r < 0.25f && img.At(x, y).b < 0.4f;
        return n;
    };
    // Counted before the two colours are cleared, since each render shows the text's current
    // state.
    const int outlined = dark(Render());
    text->outlineColor = Color::clear();
    text->shadowColor = Color::clear();
    EXPECT_EQ(dark(Render()), 0) << "white text alone has no dark pixel";
    EXPECT_GT(outlined, 200) << "the outline and shadow draw dark around the white letters";
}
}  // namespace
