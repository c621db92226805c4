// The software renderer on tiny scenes: what the camera sees, in which order, and how the UI fills.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "platform/core/Camera.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/ParticleSystem.h"
#include "platform/sdl/MeshLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// All three colour channels stay above 0.3, so a sky pixel counts neither as Mostly one primary
// nor as dark text in the tests below.
constexpr Color kSky{0.5f, 0.7f, 0.9f, 1};

// Compares channel by channel and ignores alpha. At the default tolerance a red of 0.5 matches
// anything from 0.44 to 0.56.
bool Near(const Color& a, const Color& b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

// A lit pixel of a pure primary colour: that channel clearly on, the two others off.
bool Mostly(const Color& c, int channel) {
    // Copied into an array so that the channel can be picked by index: 0 is red, 1 green, 2 blue.
    // With channel 0, {0.5, 0.1, 0.1} passes, while {0.5, 0.2, 0.1} fails because its green is
    // above 0.15. The low bound of 0.3 lets a shaded face still count as lit.
    const float v[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
        if (i == channel ? v[i] < 0.3f : v[i] > 0.15f) return false;
    return true;
}

// Each test builds its objects in the engine of TestWorld, then calls Render for a picture of
// them. World objects need MakeCamera first; the tests of UI alone make no camera and get a black
// background.
class Renderer : public TestWorld {
protected:
    Camera* MakeCamera(Vector3 position = {}, Vector3 euler = {}) {
        GameObject* g = NewGameObject("Main Camera");
        // Code that looks the main camera up by tag, as Unity does, needs this tag; the object's
        // name alone is not enough.
        g->tag = "MainCamera";
        g->transform.localPosition = position;
        g->transform.SetLocalEulerAngles(euler);
        auto* cam = g->AddComponent<Camera>();
        cam->backgroundColor = kSky;
        return cam;
    }
    PixelImage Render(int w = 96, int h = 96) {
        // A new renderer is made for each picture, so a test may change the scene and render again
        // without pixels of the earlier picture staying behind. The engine is not stepped here:
        // anything that needs a frame to happen, such as a particle burst, must be stepped by the
        // test before this call.
        OffscreenRenderer r(w, h);
        EXPECT_TRUE(r.ok());
        r.Render(engine());
        return r.Capture();
    }
    // A full-screen canvas and an element on it covering `anchors` of the screen.
    RectTransform* UiElement(Vector2 anchorMin = {0, 0}, Vector2 anchorMax = {1, 1}, int sortingOrder = 0) {
        // Every element gets a canvas of its own, so the sorting orders of two elements can be
        // compared directly, whatever the order in which they were made.
        GameObject* c = NewGameObject("Canvas");
        c->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        GameObject* e = CreateUIObject("Element", &c->transform);
        auto* rt = e->GetComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        // With no size added to the anchors, the rectangle is exactly the anchored share of the
        // screen: anchors of 0.25 to 0.75 on a picture 96 pixels wide cover pixels 24 to 72.
        rt->sizeDelta = {0, 0};
        return rt;
    }
};

TEST_F(Renderer, CubeInFrontOfTheCameraFillsTheCentre) {
    MakeCamera();
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube, "Cube", Color::red());
    cube->transform.localPosition = {0, 0, 5};
    const PixelImage img = Render();
    // Screen points count from the lower left corner, so (48, 48) is the middle of the 96 by 96
    // picture and (2, 2) is close to its lower left corner.
    const Color c = img.AtScreenPoint({48, 48});
    EXPECT_GT(c.r, 0.4f);
    EXPECT_LT(c.g, 0.1f);
    EXPECT_LT(c.b, 0.1f);
    EXPECT_TRUE(Near(img.AtScreenPoint({2, 2}), kSky)) << "outside the cube is the camera's background";
}

TEST_F(Renderer, NearerShapesCoverFartherOnesWhateverTheirOrder) {
    MakeCamera();
    GameObject* front = CreatePrimitive(PrimitiveType::Sphere, "Front", Color::red());
    front->transform.localPosition = {0, 0, 5};
    GameObject* back = CreatePrimitive(PrimitiveType::Cube, "Back", {0, 0, 1, 1});  // made last, drawn first
    back->transform.localPosition = {0, 0, 8};
    // The cube has to show around the sphere. Its near face is 7.5 away and reaches 2 to each
    // side, about 0.27 of its distance, while the sphere reaches about 0.1 of its own. The sample
    // 16 pixels beside the centre falls between the two outlines.
    back->transform.localScale = {4, 4, 1};
    const PixelImage img = Render();
    // Painting in order of creation would put the blue cube over the sphere here, since it was
    // made last. Red at the centre shows that distance decides.
    const Color centre = img.AtScreenPoint({48, 48});
    EXPECT_GT(centre.r, 0.4f);
    EXPECT_LT(centre.b, 0.1f);
    const Color side = img.AtScreenPoint({48 + 16, 48});
    EXPECT_GT(side.b, 0.4f) << "the far cube shows beside the sphere";
    EXPECT_LT(side.r, 0.1f);
}

TEST_F(Renderer, GroundReachingBehindTheCameraIsClippedNotFolded) {
    MakeCamera({0, 1, 0}, {15, 0, 0});  // the horizon a quarter of the view above the centre
    GameObject* ground = CreatePrimitive(PrimitiveType::Plane, "Ground", Color::green());
    // The ground runs far both ahead of the camera and behind it, so some of its triangles cross
    // the camera's plane. Dividing by the depth of a corner behind the camera would flip that
    // corner to the other side of the picture, so such triangles have to be cut before they are
    // projected.
    ground->transform.localScale = {400, 1, 400};
    GameObject* behind = CreatePrimitive(PrimitiveType::Cube, "Behind", Color::red());
    // At the camera's own height and straight behind it, this cube would appear mirrored in the
    // picture if its negative depth were projected like any other.
    behind->transform.localPosition = {0, 1, -4};
    const PixelImage img = Render();
    // A quarter of the 96 pixels is 24, which puts the horizon near y = 72. These points lie well
    // below it, and the sky sample at y = 93 lies well above it.
    for (const Vector2 p : {Vector2{48, 2}, Vector2{2, 2}, Vector2{93, 20}, Vector2{48, 40}})
        EXPECT_TRUE(Mostly(img.AtScreenPoint(p), 1)) << "ground at " << p.x << ", " << p.y;
    EXPECT_TRUE(Near(img.AtScreenPoint({48, 93}), kSky)) << "sky above the horizon";
    // The whole picture is searched because a wrongly projected cube could land anywhere. The
    // assertion ends the test at the first red pixel instead of reporting thousands of them.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            ASSERT_FALSE(Mostly(img.At(x, y), 0)) << "a cube behind the camera shows at " << x << ", " << y;
}

TEST_F(Renderer, TextMeshIsDrawnOnItsFrontSideOnly) {
    MakeCamera();
    GameObject* g = NewGameObject("Answer");
    g->transform.localPosition = {0, 0, 4};
    auto* text = g->AddComponent<TextMesh>("金星");
    text->characterSize = 1.5f;
    // Counts the pixels of the glyphs. Both red and blue must be low, and the sky has 0.5 and 0.9
    // there, so the background adds nothing to the count.
    auto darkPixels = [](const PixelImage& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.At(x, y).r < 0.3f && img.At(x, y).b < 0.3f) ++n;
        return n;
    };
    EXPECT_GT(darkPixels(Render()), 100) << "the CJK glyphs are drawn";
    // Half a turn about the vertical axis keeps the text at the same place and distance, so only
    // the side facing the camera differs from the first picture.
    g->transform.SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(darkPixels(Render()), 0) << "seen from behind, the text is not drawn";
}

// Rows of the picture holding dark (text) pixels, top to bottom extent.
int TextRows(const PixelImage& img) {
    // A top of -1 means that no dark row has been found yet. Rows are visited from the top down,
    // so the first dark one sets the top and each later one moves the bottom.
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.At(x, y).r < 0.3f && img.At(x, y).b < 0.3f) {
                if (top < 0) top = y;
                bottom = y;
                // One dark pixel is enough for a row, so the rest of it is skipped.
                break;
            }
    // Both end rows count, and so do the light rows between them: dark pixels in rows 40 and 51
    // give 12. A picture without text gives 0.
    return top < 0 ? 0 : bottom - top + 1;
}

TEST_F(Renderer, ALongAnswerOfSeveralWordsWrapsRatherThanShrinkingOnOneLine) {
    MakeCamera();
    GameObject* g = NewGameObject("Answer");
    g->transform.localPosition = {0, 0, 4};
    auto* text = g->AddComponent<TextMesh>("Paraguayan Guarani Currency");
    text->characterSize = 0.6f;
    // Both texts have the same letters, character size and width limit, so the spaces alone decide
    // whether the text can be broken into lines.
    text->maxWidth = 2.0f;
    const int wrappedRows = TextRows(Render());
    text->text = "ParaguayanGuaraniCurrency";  // one word: it can only shrink
    const int shrunkRows = TextRows(Render());
    // Without this check an undrawn second text would give 0 rows, and any visible first text
    // would pass the comparison below.
    ASSERT_GT(shrunkRows, 0);
    // The factor leaves room for glyphs of uneven height: if the single word takes 10 rows, the
    // wrapped text must take more than 15.
    EXPECT_GT(wrappedRows, shrunkRows * 3 / 2) << "the words go on two lines at a larger size";
}

TEST_F(Renderer, ParticlesAreDrawnAsSquaresWhereTheyFly) {
    MakeCamera();
    GameObject* g = NewGameObject("Burst");
    g->transform.localPosition = {0, 0, 5};
    auto* ps = g->AddComponent<ParticleSystem>();
    // With no speed, a burst of one and no steady rate, there is a single particle and it stays at
    // the emitter, in the middle of the picture.
    ps->startSpeed = 0;
    ps->startSize = 0.8f;
    ps->startColor = Color::red();
    ps->burstCount = 1;
    ps->rateOverTime = 0;
    // The burst is emitted while a frame is simulated, so rendering right after the setup would
    // find no particles.
    Step();
    ASSERT_GT(ps->particleCount(), 0);
    const PixelImage img = Render();
    EXPECT_TRUE(Mostly(img.AtScreenPoint({48, 48}), 0)) << "a particle at the centre";
    EXPECT_FALSE(Mostly(img.AtScreenPoint({48 + 20, 48}), 0)) << "only a small square";
}

// One row of the fill table. The sample points are fractions of the screen counted from the lower
// left, so they do not depend on the picture's size. The label also becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct FillCase {
    const char* label;
    ImageType type;
    FillMethod method;
    float amount;
    bool clockwise;
    std::vector<std::pair<Vector2, bool>> samples;  // (fraction of the screen, filled?)
};

// GoogleTest finds this overload by argument lookup and prints the label for a failed case instead
// of the raw bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.label;
}

class ImageFill : public Renderer, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, FillsThePartOfItsRectangleGivenByTheAmount) {
    const FillCase& c = GetParam();
    // The element covers the whole screen, so a fraction of the screen is the same fraction of the
    // image.
    auto* image = UiElement()->gameObject()->AddComponent<Image>();
    image->color = Color::red();
    image->type = c.type;
    image->fillMethod = c.method;
    image->fillAmount = c.amount;
    image->fillClockwise = c.clockwise;
    const PixelImage img = Render(108, 192);
    for (const auto& [f, filled] : c.samples) {
        // For horizontalHalf the filled part ends at x = 54 of 108. The sample at 0.25 lands on x
        // = 27 and must be red; the one at 0.55 lands on 59.4 and must not be.
        const Color px = img.AtScreenPoint({f.x * 108, f.y * 192});
        EXPECT_EQ(px.r > 0.9f && px.g < 0.1f, filled) << c.label << " at " << f.x << ", " << f.y;
    }
}

// Horizontal fills grow from the left and vertical ones from the bottom. Radial fills start at the
// top: a quarter clockwise covers the upper right quadrant, a quarter counter-clockwise the upper
// left, and three quarters clockwise leave only the upper left empty. Quarter turns end on the
// axes, so these quadrants hold on a screen that is taller than wide.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageFill,
    ::testing::Values(
        FillCase{
            "horizontalHalf",
            ImageType::Filled,
            FillMethod::Horizontal,
            0.5f,
            true,
            {{{0.25f, 0.5f}, true}, {{0.45f, 0.9f}, true}, {{0.55f, 0.5f}, false}, {{0.9f, 0.1f}, false}}},
        FillCase{"verticalQuarter",
                 ImageType::Filled,
                 FillMethod::Vertical,
                 0.25f,
                 true,
                 {{{0.5f, 0.1f}, true}, {{0.5f, 0.3f}, false}, {{0.9f, 0.9f}, false}}},
        FillCase{"radialQuarterClockwise",
                 ImageType::Filled,
                 FillMethod::Radial360,
                 0.25f,
                 true,
                 {{{0.75f, 0.75f}, true},
                  {{0.9f, 0.55f}, true},
                  {{0.25f, 0.75f}, false},
                  {{0.75f, 0.25f}, false}}},
        FillCase{"radialQuarterCounterClockwise",
                 ImageType::Filled,
                 FillMethod::Radial360,
                 0.25f,
                 false,
                 {{{0.25f, 0.75f}, true}, {{0.75f, 0.75f}, false}}},
        FillCase{"radialThreeQuarters",
                 ImageType::Filled,
                 FillMethod::Radial360,
                 0.75f,
                 true,
                 {{{0.25f, 0.25f}, true}, {{0.75f, 0.25f}, true}, {{0.25f, 0.75f}, false}}},
        FillCase{
            "emptyFill", ImageType::Filled, FillMethod::Horizontal, 0.0f, true, {{{0.02f, 0.5f}, false}}},
        FillCase{"simpleIgnoresTheAmount",
                 ImageType::Simple,
                 FillMethod::Horizontal,
                 0.3f,
                 true,
                 {{{0.9f, 0.5f}, true}, {{0.1f, 0.5f}, true}}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.label); });

TEST_F(Renderer, CanvasGroupAlphaFadesTheWholeSubtree) {
    RectTransform* panel = UiElement();
    // The group sits on the parent and the image on its child, so the picture changes only if the
    // alpha is passed down the hierarchy.
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    GameObject* child = CreateUIObject("Child", &panel->transform());
    child->GetComponent<RectTransform>()->StretchToParent();
    child->AddComponent<Image>()->color = Color::white();
    group->alpha = 0.5f;
    EXPECT_NEAR(Render().AtScreenPoint({48, 48}).r, 0.5f, 0.03f) << "white at half alpha over black";
    group->alpha = 0;
    EXPECT_NEAR(Render().AtScreenPoint({48, 48}).r, 0.0f, 0.01f);
}

// Black and white stripes 8 px wide across the screen, and over their right half a veil that may blur.
class VeilBlur : public Renderer {
protected:
    Image* Stripes() {
        for (int i = 0; i < 24; ++i) {
            // On a picture 192 pixels wide each stripe takes 192 / 24 = 8 pixels. Even stripes are
            // black, odd ones white.
            Image* stripe =
                UiElement({i / 24.0f, 0}, {(i + 1) / 24.0f, 1})->gameObject()->AddComponent<Image>();
            stripe->color = i % 2 ? Color::white() : Color::black();
        }
        // Sorting order 3 draws the veil after the stripes, which are all at 0, so that they are
        // already in the picture when it blurs what is behind it.
        Image* veil = UiElement({0.5f, 0}, {1, 1}, 3)->gameObject()->AddComponent<Image>();
        veil->color = {0, 0, 0, 0.01f};  // all but clear: what shows under it is the blur
        return veil;
    }
    // The largest brightness step between neighbouring pixels along a row, in 0..1.
    static float Contrast(const PixelImage& img, int fromX, int toX) {
        // Reading red alone is enough because the scene holds only black, white and greys. A sharp
        // stripe edge gives a step near 1, while a blurred edge spreads the same change over
        // several small steps.
        float most = 0;
        for (int x = fromX; x + 1 < toX; ++x)
            most = std::max(
                most, std::fabs(img.AtScreenPoint({x + 1.0f, 96}).r - img.AtScreenPoint({x + 0.0f, 96}).r));
        return most;
    }
};

TEST_F(VeilBlur, AVeilThatBlursSoftensOnlyWhatLiesUnderIt) {
    Image* veil = Stripes();
    veil->blurBehind = true;
    const PixelImage img = Render(192, 192);
    // The veil starts at x = 96. This range stops short of it and the next begins at 110, so
    // neither measures the transition at the veil's edge. Both ranges still cross many stripe
    // edges.
    EXPECT_GT(Contrast(img, 4, 90), 0.9f) << "beside the veil the stripes stay sharp";
    EXPECT_LT(Contrast(img, 110, 186), 0.25f) << "under the veil they are smoothed";
    // Pixel 150 lies in stripe 18, which is black, so without blur it would read about 0. A value
    // near 0.5 means that the white neighbours have been mixed in.
    const float grey = img.AtScreenPoint({150, 96}).r;
    EXPECT_NEAR(grey, 0.5f, 0.2f) << "black and white blur to grey, not to either";
}

TEST_F(VeilBlur, AVeilThatDoesNotBlurOnlyDarkens) {
    // The veil keeps its default of not blurring. At an alpha of 0.01 it takes white down only to
    // about 0.99, so the stripe edges keep nearly their full step.
    Stripes();
    EXPECT_GT(Contrast(Render(192, 192), 110, 186), 0.9f);
}

TEST_F(VeilBlur, AFadingVeilBlursLessThanAShownOne) {
    Image* veil = Stripes();
    veil->blurBehind = true;
    // The group is on the veil's own object, and the stripes are on other canvases, so its alpha
    // changes the veil and nothing else.
    auto* group = veil->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.3f;
    const float fading = Contrast(Render(192, 192), 110, 186);
    group->alpha = 1;
    const float shown = Contrast(Render(192, 192), 110, 186);
    // Weaker blur leaves more contrast. The margin of 0.2 keeps a tiny rounding difference from
    // passing as a fade.
    EXPECT_GT(fading, shown + 0.2f);
}

TEST_F(Renderer, HigherSortingOrderDrawsOnTopAndScaleShrinksTheRectangle) {
    // The image meant to be on top is made first, so drawing the canvases in order of creation
    // would cover it with the blue one.
    auto* top = UiElement({0, 0}, {1, 1}, 5)->gameObject()->AddComponent<Image>();
    top->color = Color::red();
    // Halving the scale about the centre leaves the image on pixels 24 to 72 of 96, so (48, 48) is
    // inside it and (10, 10) shows the blue image below.
    top->transform().localScale = {0.5f, 0.5f, 1};
    UiElement({0, 0}, {1, 1}, 1)->gameObject()->AddComponent<Image>()->color = {0, 0, 1, 1};
    const PixelImage img = Render();
    EXPECT_TRUE(Near(img.AtScreenPoint({48, 48}), Color::red()));
    EXPECT_TRUE(Near(img.AtScreenPoint({10, 10}), {0, 0, 1, 1})) << "outside the scaled-down image";
}

TEST_F(Renderer, MaskClipsItsSubtreeToItsRectangle) {
    // The viewport covers pixels 24 to 72, so the sample at x = 20 is just four pixels outside its
    // left edge.
    RectTransform* viewport = UiElement({0.25f, 0.25f}, {0.75f, 0.75f});
    viewport->gameObject()->AddComponent<RectMask2D>();
    GameObject* content = CreateUIObject("Content", &viewport->transform());
    content->GetComponent<RectTransform>()->StretchToParent(-40);  // larger than the viewport
    content->AddComponent<Image>()->color = Color::red();
    // This square covers the lower left 9.6 pixels, outside the viewport, and is drawn after it.
    // It would vanish if the clip rectangle were still in force once the masked subtree had been
    // drawn.
    UiElement({0, 0}, {0.1f, 0.1f}, 1)->gameObject()->AddComponent<Image>()->color = {0, 0, 1, 1};
    const PixelImage img = Render();
    EXPECT_TRUE(Mostly(img.AtScreenPoint({48, 48}), 0)) << "inside the mask";
    EXPECT_FALSE(Mostly(img.AtScreenPoint({20, 48}), 0)) << "outside the mask";
    EXPECT_TRUE(Mostly(img.AtScreenPoint({4, 4}), 2)) << "a canvas drawn after the mask is not clipped";
}

TEST_F(Renderer, AutosizedTextShrinksIntoItsRectangle) {
    // Dark pixels inside and outside the text's rectangle, on a white screen.
    auto darkPixels = [this](bool autosize) {
        // The white image covers the whole screen below the text, so every dark pixel counted
        // belongs to a glyph.
        UiElement()->gameObject()->AddComponent<Image>()->color = Color::white();
        RectTransform* rt = UiElement({0.2f, 0.4f}, {0.8f, 0.6f}, 1);
        auto* text = rt->gameObject()->AddComponent<Text>("A long question that cannot fit at this size");
        text->color = Color::black();
        text->fontSize = 160;
        text->enableAutoSizing = autosize;
        text->fontSizeMin = 10;
        text->fontSizeMax = 160;
        const Rect box = rt->ScreenRect();
        const PixelImage img = Render(216, 384);
        std::pair<int, int> inOut{0, 0};
        // Picture rows count down from the top while screen points count up from the bottom, so y
        // has to be flipped before the box is tested. The half pixel takes the centre: row 0 of
        // 384 becomes y = 383.5.
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.At(x, y).r < 0.4f)
                    ++(box.Contains({x + 0.5f, static_cast<float>(img.height - y) - 0.5f}) ? inOut.first
                                                                                           : inOut.second);
        // Each call builds its own canvases, so the old ones must be gone before the next call.
        // The step lets the destruction take effect; otherwise the overflowing text of the first
        // run would be counted in the second.
        for (const auto& o : engine().objects()) Destroy(o.get());
        Step();
        return inOut;
    };
    // The fixed size goes first to prove that the text really is too large. Only then does a count
    // of zero outside the box say anything about the shrinking.
    const auto [fixedIn, fixedOut] = darkPixels(false);
    EXPECT_GT(fixedOut, 100) << "at its full size the text overflows its rectangle";
    const auto [fitIn, fitOut] = darkPixels(true);
    EXPECT_GT(fitIn, 100) << "the shrunk text is drawn";
    EXPECT_EQ(fitOut, 0) << "the shrunk text stays inside its rectangle";
}

TEST(MeshLibrary, ClosedPrimitivesFitTheUnitCubeAndFaceOutwards) {
    for (PrimitiveType type :
         {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
          PrimitiveType::Plane, PrimitiveType::Quad, PrimitiveType::Ring})
        for (const UnitMesh* form : {&MeshLibrary::Get(type), &MeshLibrary::GetCoarse(type)}) {
            // A shape without a lighter form returns the same mesh from both calls and is simply
            // checked twice.
            const UnitMesh& m = *form;
            ASSERT_FALSE(m.indices.empty());
            for (const Vector3& p : m.positions)
                for (int a = 0; a < 3; ++a)
                    ASSERT_LE(std::fabs(p[a]), 0.5f + 1e-5f) << static_cast<int>(type);
            // The outward test below needs a solid body. A flat shape through the centre, such as
            // the ring, would give a dot product of 0 and fail, so two-sided meshes stop here.
            if (m.twoSided) continue;
            for (size_t t = 0; t < m.indices.size(); t += 3) {
                const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                              c = m.positions[m.indices[t + 2]];
                // The winding of the corners decides where this normal points. On the cube's top
                // face it points up and the triangle's middle is at y = 0.5, so the dot product is
                // positive; swapping two corners would make it negative.
                const Vector3 n = Vector3::Cross(b - a, c - a);
                ASSERT_GT(n.Magnitude(), 0) << "degenerate triangle in " << static_cast<int>(type);
                // Every primitive is convex around its centre, so outward faces point away from it.
                ASSERT_GT(Vector3::Dot(n, (a + b + c) / 3.0f), 0)
                    << "inward triangle in " << static_cast<int>(type);
            }
        }
}
// The coarse forms of the round shapes (drawn by the GPU where they are small on screen) have fewer
// triangles, and their rings stay so round that below MeshLibrary::kCoarseBelowRadiusPixels of radius
// on screen the outline lies within a pixel of the round one.
TEST(MeshLibrary, CoarseRoundShapesAreLighterAndStayWithinAPixelOfRound) {
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        const UnitMesh& full = MeshLibrary::Get(type);
        const UnitMesh& coarse = MeshLibrary::GetCoarse(type);
        EXPECT_LT(coarse.indices.size(), full.indices.size()) << static_cast<int>(type);
        // The starting values lie outside the range of -0.5 to 0.5 that the vertices keep to, so
        // the first vertex replaces them.
        float top = -1, bottom = 1, fullTop = -1, fullBottom = 1;
        for (const Vector3& p : coarse.positions) top = std::max(top, p.y), bottom = std::min(bottom, p.y);
        for (const Vector3& p : full.positions)
            fullTop = std::max(fullTop, p.y), fullBottom = std::min(fullBottom, p.y);
        EXPECT_FLOAT_EQ(top, fullTop) << "as tall as the full form";
        EXPECT_FLOAT_EQ(bottom, fullBottom);
        int chords = 0;
        for (size_t t = 0; t < coarse.indices.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                const Vector3 a = coarse.positions[coarse.indices[t + static_cast<size_t>(e)]];
                const Vector3 b = coarse.positions[coarse.indices[t + static_cast<size_t>((e + 1) % 3)]];
                const float ra = std::sqrt(a.x * a.x + a.z * a.z), rb = std::sqrt(b.x * b.x + b.z * b.z);
                // Keeps only edges whose two ends have the same height and the same distance from
                // the axis. Edges between rings and spokes to a centre drop out, and a start on
                // the axis is refused before its radius is used as a divisor.
                if (std::fabs(a.y - b.y) > 1e-6f || ra < 1e-4f || std::fabs(ra - rb) > 1e-5f) continue;
                // An edge along a ring: its middle lies inside the circle by a share of the radius.
                const Vector3 mid = (a + b) * 0.5f;
                // For a ring of 12 sides this would be 1 - cos(15 degrees), about 0.034, which
                // stays within one pixel up to a radius of about 29 pixels. The limit below is the
                // same rule solved for the share.
                const float sag = 1 - std::sqrt(mid.x * mid.x + mid.z * mid.z) / ra;
                EXPECT_LE(sag, 1 / MeshLibrary::kCoarseBelowRadiusPixels) << static_cast<int>(type);
                ++chords;
            }
        // If the filter had refused every edge, the loop would have checked nothing and still
        // passed.
        EXPECT_GT(chords, 0);
    }
    // Shapes with nothing to spare come in one form.
    for (PrimitiveType type :
         {PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad, PrimitiveType::Ring})
        EXPECT_EQ(&MeshLibrary::GetCoarse(type), &MeshLibrary::Get(type));
}

TEST(MeshLibrary, ARingIsAFlatBandFacingUpWithNoHoleInItsBand) {
    const UnitMesh& m = MeshLibrary::Get(PrimitiveType::Ring);
    // Seen from below, the band would vanish if back faces were dropped, so the mesh has to be
    // marked as two-sided.
    ASSERT_TRUE(m.twoSided);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vector3 p = m.positions[i];
        EXPECT_FLOAT_EQ(p.y, 0);
        const float r = std::sqrt(p.x * p.x + p.z * p.z);
        EXPECT_GE(r, 0.36f - 1e-5f);
        EXPECT_LE(r, 0.5f + 1e-5f);
        EXPECT_NEAR(m.normals[i].y, 1, 1e-5f);
    }
    // The band's area: every triangle faces up and together they cover the annulus.
    float area = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                      c = m.positions[m.indices[t + 2]];
        const Vector3 n = Vector3::Cross(b - a, c - a);
        EXPECT_GT(n.y, 0);
        // The cross product is twice the triangle's area, and in a flat mesh all of it is in y.
        area += 0.5f * n.y;
    }
    // The annulus has an area of about 0.378. Overlapping triangles would push the sum above it
    // and a gap would pull it below. The tolerance also takes in the small loss from straight
    // edges along the circles.
    EXPECT_NEAR(area, Mathf::PI * (0.25f - 0.36f * 0.36f), 0.02f);
}
}  // namespace
