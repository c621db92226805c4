// The GPU backend of the offscreen renderer: it starts without a display, draws what the camera sees
// with depth, and gives the same picture as the software renderer within a tolerance.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <tuple>
#include <vector>

#include "TestWorld.h"
#include "app/scenes/ShowcaseScene.h"
#include "platform/core/Camera.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Random.h"
#include "platform/gl/GlWorldRenderer.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace {
constexpr Color kSky{0.5f, 0.7f, 0.9f, 1};

class GpuRenderer : public TestWorld {
protected:
    void MakeCamera() {
        GameObject* g = NewGameObject("Main Camera");
        g->tag = "MainCamera";
        g->AddComponent<Camera>()->backgroundColor = kSky;
    }
    PixelImage Render(RenderBackend backend, int w = 96, int h = 96) {
        OffscreenRenderer r(w, h, backend);
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.backend(), backend) << "the asked backend draws";
        r.Render(engine());
        return r.Capture();
    }
};

// Mean of the channels' absolute differences (0..1) and the share of pixels where one differs clearly.
struct Difference {
    double mean = 0, clearShare = 0;
};
Difference Compare(const PixelImage& a, const PixelImage& b) {
    Difference d;
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return {1, 1};
    double sum = 0;
    size_t clear = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int most = 0;
        for (int c = 0; c < 3; ++c) {
            const int v = std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c]));
            sum += v;
            most = std::max(most, v);
        }
        clear += most > 64;
    }
    const double pixels = static_cast<double>(a.rgba.size() / 4);
    d.mean = sum / (3 * 255 * pixels);
    d.clearShare = static_cast<double>(clear) / pixels;
    return d;
}

TEST_F(GpuRenderer, NearerShapesCoverFartherOnesAndTheUiLiesOnTop) {
    MakeCamera();
    GameObject* back = CreatePrimitive(PrimitiveType::Cube, "Back", {0, 0, 1, 1});
    back->transform.localPosition = {0, 0, 8};
    back->transform.localScale = {4, 4, 1};
    GameObject* front = CreatePrimitive(PrimitiveType::Sphere, "Front", Color::red());  // made last
    front->transform.localPosition = {0, 0, 5};
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    canvas->referenceResolution = {96, 96};
    Image* corner = UIFactory::CreateImage(canvas, "Corner", Color::green(), {20, 20});
    corner->GetComponent<RectTransform>()->SetAnchoredPosition({-38, 38});
    const PixelImage img = Render(RenderBackend::Gpu);
    const Color centre = img.AtScreenPoint({48, 48});
    EXPECT_GT(centre.r, 0.4f);
    EXPECT_LT(centre.b, 0.1f) << "the sphere in front of the cube";
    const Color side = img.AtScreenPoint({48 + 16, 48});
    EXPECT_GT(side.b, 0.4f) << "the cube beside the sphere";
    const Color ui = img.AtScreenPoint({10, 86});
    EXPECT_GT(ui.g, 0.9f);
    EXPECT_LT(ui.r, 0.1f) << "the UI is drawn over the GPU's picture";
    const Color sky = img.AtScreenPoint({2, 2});
    EXPECT_NEAR(sky.b, kSky.b, 0.03f);
}

TEST_F(GpuRenderer, GivesTheSamePictureAsTheSoftwareRenderer) {
    Random::InitState(3);
    ShowcaseScene::Build(40);
    Step();
    const PixelImage gpu = Render(RenderBackend::Gpu, 270, 480);
    const PixelImage software = Render(RenderBackend::Software, 270, 480);
    ASSERT_EQ(gpu.rgba.size(), software.rgba.size());
    double sum = 0;
    size_t changed = 0;
    for (size_t i = 0; i < gpu.rgba.size(); i += 4) {
        int most = 0;
        for (int c = 0; c < 3; ++c) {
            const int d =
                std::abs(static_cast<int>(gpu.rgba[i + c]) - static_cast<int>(software.rgba[i + c]));
            sum += d;
            most = std::max(most, d);
        }
        changed += most > 64;
    }
    const double pixels = static_cast<double>(gpu.rgba.size() / 4);
    EXPECT_LT(sum / (3 * 255 * pixels), 0.02) << "on the whole";
    EXPECT_LT(static_cast<double>(changed) / pixels, 0.04) << "pixels that differ clearly (edges, overlaps)";
}

// The 2D pass on the GPU draws what SDL draws: see-through panels, outlined and shadowed texts,
// a filled gauge, and a mask that clips a child larger than itself.
// Frames drawn one after another by the same renderer: each gives the picture a fresh renderer gives
// of the same scene, nothing of the frames before it is left (no depth, no colour), also where the
// sea (a plane, or a box as in the run) covers the lower rows or the whole screen and the sky is then
// left out there.
TEST_F(GpuRenderer, EachFrameShowsOnlyItsOwnScene) {
    MakeCamera();
    Camera* camera = Camera::main();
    camera->horizonColor = {0.9f, 0.8f, 0.6f, 1};
    GameObject* seas[2] = {CreatePrimitive(PrimitiveType::Plane, "Sea", {0.1f, 0.4f, 0.8f, 1}),
                           CreatePrimitive(PrimitiveType::Cube, "Sea Box", {0.1f, 0.4f, 0.8f, 1})};
    for (GameObject* sea : seas) {
        sea->transform.localPosition = {0, -2, 40};
        sea->transform.localScale = {200, 1, 100};
    }
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube, "Cube", Color::red());
    struct Frame {
        float pitch;  // degrees down
        Vector3 cube;
        bool cubeShown;
    };
    const Frame frames[] = {
        {0, {0, 0, 4}, true},      // the cube near, over the horizon
        {0, {3, 1, 12}, true},     // it went away: the sky and the sea are back where it was
        {30, {0, 0, 4}, false},    // looking down: the sky only in the top rows
        {50, {-1, -1, 6}, true},   // the sea under the whole screen
        {10, {0, 0, 4}, false},    // the sky back over the horizon
        {0, {1, 0, 5}, true},
    };
    OffscreenRenderer kept(96, 160, RenderBackend::Gpu);
    ASSERT_EQ(kept.backend(), RenderBackend::Gpu);
    for (int round = 0; round < 4; ++round)
    for (const Frame& f : frames) {
        seas[0]->SetActive(round % 2 == 0);
        seas[1]->SetActive(round % 2 == 1);
        camera->transform().localRotation = Quaternion::Euler(f.pitch, 0, 0);
        cube->transform.localPosition = f.cube;
        cube->SetActive(f.cubeShown);
        Step();
        kept.Render(engine());
        const PixelImage picture = kept.Capture();
        const Difference fresh = Compare(picture, Render(RenderBackend::Gpu, 96, 160));
        EXPECT_LT(fresh.mean, 0.002) << "pitch " << f.pitch << (round % 2 ? ", box" : ", plane");
        EXPECT_LT(fresh.clearShare, 0.005) << "pitch " << f.pitch << (round % 2 ? ", box" : ", plane");
        const Difference software = Compare(picture, Render(RenderBackend::Software, 96, 160));
        EXPECT_LT(software.mean, 0.02) << "pitch " << f.pitch << (round % 2 ? ", box" : ", plane");
        EXPECT_LT(software.clearShare, 0.04) << "pitch " << f.pitch << (round % 2 ? ", box" : ", plane");
    }
}

// A world of more triangles than the rasteriser is handed at once goes to it in parts: every drum
// still has its own place and colour (a part drawn from the wrong instances would move colours).
TEST_F(GpuRenderer, AWorldHandedOverInPartsKeepsEveryShapeInPlace) {
    MakeCamera();
    constexpr int kSide = 36, kSize = 192;
    constexpr float kSpacing = 1.1f, kDistance = 36;
    const auto colourOf = [](int x, int y) {
        return Color{static_cast<float>(x + 1) / (kSide + 1), static_cast<float>(y + 1) / (kSide + 1),
                     static_cast<float>((x * 7 + y * 3) % 5) / 4, 1};
    };
    const auto placeOf = [](int i) { return (static_cast<float>(i) - kSide / 2.0f) * kSpacing; };
    for (int i = 0; i < kSide * kSide; ++i) {
        GameObject* drum = CreatePrimitive(PrimitiveType::Cylinder, "Drum", colourOf(i % kSide, i / kSide));
        drum->transform.localPosition = {placeOf(i % kSide), placeOf(i / kSide), kDistance};
    }
    Step();
    OffscreenRenderer gpu(kSize, kSize, RenderBackend::Gpu);
    ASSERT_EQ(gpu.backend(), RenderBackend::Gpu);
    gpu.Render(engine());
    EXPECT_GT(gpu.lastTriangleCount(), 50000) << "more than one part";
    const PixelImage img = gpu.Capture();
    const float pixelsPerUnit = 1 / std::tan(30 * Mathf::Deg2Rad) * kSize / 2 / kDistance;
    int wrong = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const Color expected = colourOf(x, y), seen = img.AtScreenPoint(
                {kSize / 2.0f + placeOf(x) * pixelsPerUnit, kSize / 2.0f + placeOf(y) * pixelsPerUnit});
            // Lit somewhere between the shade (0.45) and full light: the same colour up to a factor.
            const float e[3] = {expected.r, expected.g, expected.b}, o[3] = {seen.r, seen.g, seen.b};
            float dot = 0, square = 0;
            for (int c = 0; c < 3; ++c) {
                dot += e[c] * o[c];
                square += e[c] * e[c];
            }
            const float light = square > 0 ? dot / square : 0;
            bool off = light < 0.4f || light > 1.05f;
            for (int c = 0; c < 3; ++c) off = off || std::fabs(o[c] - e[c] * light) > 0.04f;
            wrong += off;
        }
    EXPECT_EQ(wrong, 0) << "drums of another colour in a drum's place";
}

TEST_F(GpuRenderer, DrawsTheUiAsTheSoftwareRendererDoes) {
    MakeCamera();
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    canvas->referenceResolution = {270, 480};
    Image* panel = UIFactory::CreateImage(canvas, "Panel", {0.1f, 0.14f, 0.36f, 0.7f}, {220, 160});
    panel->GetComponent<RectTransform>()->SetAnchoredPosition({0, 120});
    Text* title = UIFactory::CreateText(panel, "Title", "LEVEL 3", 48);
    title->outlineColor = {0.05f, 0.05f, 0.1f, 1};
    title->shadowColor = {0, 0, 0, 0.5f};
    Image* gauge = UIFactory::CreateImage(canvas, "Gauge", {1, 0.8f, 0.15f, 1}, {200, 30});
    gauge->type = ImageType::Filled;
    gauge->fillMethod = FillMethod::Horizontal;
    gauge->fillAmount = 0.4f;
    gauge->cornerRadius = 8;
    Image* window = UIFactory::CreateImage(canvas, "Window", {1, 1, 1, 1}, {100, 100});
    window->GetComponent<RectTransform>()->SetAnchoredPosition({0, -120});
    window->gameObject()->AddComponent<RectMask2D>();
    UIFactory::CreateImage(window, "Inside", Color::red(), {300, 40});  // wider than its mask
    const PixelImage gpu = Render(RenderBackend::Gpu, 270, 480);
    const PixelImage software = Render(RenderBackend::Software, 270, 480);
    const Difference d = Compare(gpu, software);
    EXPECT_LT(d.mean, 0.01);
    EXPECT_LT(d.clearShare, 0.01) << "only the edges of texts and shapes may differ";
    // The red bar shows inside the mask, and the sky beside it, in both pictures.
    for (const PixelImage* img : {&gpu, &software}) {
        const Color inside = img->AtScreenPoint({135, 120});
        EXPECT_GT(inside.r, 0.9f);
        EXPECT_LT(inside.g, 0.1f);
        const Color outside = img->AtScreenPoint({135 + 80, 120});
        EXPECT_NEAR(outside.b, kSky.b, 0.03f) << "the mask clips its child";
    }
    const Color text = gpu.AtScreenPoint({135, 360});
    EXPECT_LT(text.b, 0.9f) << "the title is drawn over the panel";
}

// A veil that blurs reads back what the GPU drew under it: black and white stripes show grey under
// the veil and sharp beside it, as in software.
TEST_F(GpuRenderer, AVeilBlursWhatLiesUnderItAsInSoftware) {
    MakeCamera();
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    canvas->referenceResolution = {192, 192};
    for (int i = 0; i < 24; ++i) {
        Image* stripe = UIFactory::CreateImage(canvas, "Stripe", i % 2 ? Color::white() : Color::black(),
                                               {8, 192});
        stripe->GetComponent<RectTransform>()->SetAnchoredPosition({-92.0f + 8.0f * i, 0});
    }
    Image* veil = UIFactory::CreateImage(canvas, "Veil", {0, 0, 0, 0.01f}, {96, 192});
    veil->GetComponent<RectTransform>()->SetAnchoredPosition({48, 0});
    veil->blurBehind = true;
    const PixelImage gpu = Render(RenderBackend::Gpu, 192, 192);
    const PixelImage software = Render(RenderBackend::Software, 192, 192);
    auto contrast = [](const PixelImage& img, int fromX, int toX) {
        float most = 0;
        for (int x = fromX; x + 1 < toX; ++x)
            most = std::max(most, std::fabs(img.AtScreenPoint({x + 1.0f, 96}).r -
                                            img.AtScreenPoint({x + 0.0f, 96}).r));
        return most;
    };
    for (const PixelImage* img : {&gpu, &software}) {
        EXPECT_GT(contrast(*img, 4, 90), 0.9f) << "beside the veil the stripes stay sharp";
        EXPECT_LT(contrast(*img, 110, 186), 0.25f) << "under the veil they are smoothed";
        EXPECT_NEAR(img->AtScreenPoint({150, 96}).r, 0.5f, 0.2f);
    }
    EXPECT_LT(Compare(gpu, software).mean, 0.02);
}

// A mirrored mesh (a negative scale) winds its triangles the other way: its outer side is still
// the one drawn, lit as its unmirrored twin.
TEST_F(GpuRenderer, AMirroredMeshShowsItsOuterSide) {
    MakeCamera();
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube, "Cube", {0.9f, 0.5f, 0.2f, 1});
    cube->transform.localPosition = {0, 0, 6};
    cube->transform.SetLocalEulerAngles({30, 40, 0});
    cube->transform.localScale = {2, 2, 2};
    const PixelImage plain = Render(RenderBackend::Gpu);
    cube->transform.localScale = {-2, 2, 2};
    const PixelImage mirrored = Render(RenderBackend::Gpu);
    const Difference d = Compare(plain, mirrored);
    EXPECT_LT(d.mean, 0.01);
    EXPECT_LT(d.clearShare, 0.01);
    const Color centre = mirrored.AtScreenPoint({48, 48});
    EXPECT_GT(centre.r, 0.6f) << "the cube is there, lit";
}

// The pixels of a picture more than half covered by a shape with next to no blue in front of the sky:
// bluer than half way between the two is the sky's (the smoothed edge of a multisampled outline
// counts as the software renderer's pixel centres do).
std::vector<bool> Covered(const PixelImage& img) {
    std::vector<bool> covered(img.rgba.size() / 4);
    const int halfWay = static_cast<int>(kSky.b * 255 * 0.5f);
    for (size_t i = 0; i < covered.size(); ++i) covered[i] = img.rgba[i * 4 + 2] < halfWay;
    return covered;
}

// Spheres and capsules, stretched, mirrored and tilted, stand where the software renderer's
// triangles put them: the same outline within a pixel, lit on the same side.
TEST_F(GpuRenderer, RoundShapesHaveTheOutlineOfTheirMeshes) {
    MakeCamera();
    const struct Case {
        const char* name;
        PrimitiveType mesh;
        Vector3 scale, turn;
        Vector3 at{0, 0, 5};
    } cases[] = {
        {"sphere", PrimitiveType::Sphere, {1.6f, 1.6f, 1.6f}, {}},
        {"flattened sphere", PrimitiveType::Sphere, {2.2f, 1.0f, 1.4f}, {0, 30, 0}},
        {"mirrored sphere", PrimitiveType::Sphere, {-1.5f, 1.2f, 1.5f}, {20, 0, 10}},
        {"mirrored ball", PrimitiveType::Sphere, {-1.4f, 1.4f, 1.4f}, {20, 40, 10}},
        {"sphere squashed by under half", PrimitiveType::Sphere, {1.3f, 1.6f, 0.9f}, {30, 50, 0}},
        {"squashed sphere near a corner", PrimitiveType::Sphere, {1.6f, 1.1f, 1.2f}, {0, 20, 0}, {-1.8f, 1.7f, 4.0f}},
        {"ball near a corner", PrimitiveType::Sphere, {1.2f, 1.2f, 1.2f}, {0, 0, 0}, {1.9f, -1.8f, 4.0f}},
        {"upright capsule", PrimitiveType::Capsule, {1.2f, 2.0f, 1.2f}, {}},
        {"tilted capsule", PrimitiveType::Capsule, {1.0f, 2.4f, 1.0f}, {25, 0, 60}},
        {"capsule seen end on", PrimitiveType::Capsule, {1.4f, 2.0f, 1.4f}, {80, 0, 0}},
        {"mirrored capsule", PrimitiveType::Capsule, {1.2f, -2.0f, 1.2f}, {0, 0, -35}},
        {"stubby capsule", PrimitiveType::Capsule, {2.2f, 1.4f, 2.0f}, {30, 0, 20}},
        {"capsule near a corner", PrimitiveType::Capsule, {0.9f, 1.8f, 0.9f}, {10, 0, 30}, {1.9f, 1.6f, 4.0f}},
    };
    for (const Case& c : cases) {
        GameObject* shape = CreatePrimitive(c.mesh, c.name, {0.95f, 0.3f, 0.02f, 1});
        shape->transform.localPosition = c.at;
        shape->transform.localScale = c.scale;
        shape->transform.SetLocalEulerAngles(c.turn);
        const PixelImage gpu = Render(RenderBackend::Gpu, 128, 128);
        const PixelImage software = Render(RenderBackend::Software, 128, 128);
        const std::vector<bool> a = Covered(gpu), b = Covered(software);
        int areaGpu = 0, areaSoftware = 0, differ = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            areaGpu += a[i];
            areaSoftware += b[i];
            differ += a[i] != b[i];
        }
        ASSERT_GT(areaSoftware, 150) << c.name << " is on screen";
        // An outline a pixel apart all round: about the outline's length (at most that of a circle of
        // the same area, doubled for the stretched ones).
        const double outline = 2 * std::sqrt(3.1416 * areaSoftware);
        EXPECT_LT(differ, outline) << c.name << ": " << areaGpu << " pixels against " << areaSoftware;
        // The mesh's outline, of twelve sides around, lies inside the true one: up to 5% less area.
        EXPECT_NEAR(areaGpu, areaSoftware, 0.07 * areaSoftware) << c.name;
        const Difference d = Compare(gpu, software);
        EXPECT_LT(d.mean, 0.02) << c.name << " is lit alike";
        engine().DestroyImmediate(shape);
    }
}

// A round shape meets the others where their surfaces cross: a ball sunk into a wall shows only the
// cap that stands out of it, and a ball sunk into a bigger ball only its part outside.
TEST_F(GpuRenderer, RoundShapesCrossOtherShapesAtTheirTrueSurface) {
    MakeCamera();
    constexpr float kDistance = 5, kSize = 128;
    const float pixelsPerUnit = 1 / std::tan(30 * Mathf::Deg2Rad) * kSize / 2 / kDistance;
    GameObject* wall = CreatePrimitive(PrimitiveType::Cube, "Wall", {0.1f, 0.2f, 0.9f, 1});
    wall->transform.localPosition = {0, 0, kDistance + 1};
    wall->transform.localScale = {4, 4, 2};  // its front face at the ball's distance
    GameObject* ball = CreatePrimitive(PrimitiveType::Sphere, "Ball", Color::white());
    ball->transform.localScale = Vector3::one() * 1.6f;  // radius 0.8
    // The ball's pixels (red even in its shade, where the lit wall has next to none) in a window a
    // little wider than the ball, where the wall lies behind everything.
    const auto whitePixels = [&](const PixelImage& img) {
        int white = 0;
        const float window = 0.95f * pixelsPerUnit;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - kSize / 2, dy = static_cast<float>(y) + 0.5f - kSize / 2;
                if (dx * dx + dy * dy > window * window) continue;
                white += img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4] > 70;
            }
        return white;
    };
    for (const float sunk : {0.0f, 0.4f, 0.6f}) {
        ball->transform.localPosition = {0, 0, kDistance + sunk};
        // The cap out of the wall: a disc of the radius where the wall's face cuts the ball.
        const float cut = std::sqrt(0.64f - sunk * sunk) * pixelsPerUnit;
        const double expected = 3.1416 * cut * cut;
        const int seen = whitePixels(Render(RenderBackend::Gpu, 128, 128));
        EXPECT_NEAR(seen, expected, 0.1 * expected + 2 * 3.1416 * cut) << "sunk " << sunk;
    }
    // A capsule pointing at the eye, its near round end sunk into the wall: the cap out of it.
    ball->transform.localScale = Vector3::zero();
    GameObject* rod = CreatePrimitive(PrimitiveType::Capsule, "Rod", Color::white());
    // Radius 0.4; the round ends (stretched as the rod is: half-ellipsoids 0.6 long) from 0.6 off the
    // middle.
    rod->transform.localScale = {1.6f, 2.4f, 1.6f};
    rod->transform.SetLocalEulerAngles({90, 0, 0});
    for (const float sunk : {0.1f, 0.45f}) {
        rod->transform.localPosition = {0, 0, kDistance + sunk + 0.6f};
        const float cut = 0.4f * std::sqrt(1 - sunk * sunk / 0.36f) * pixelsPerUnit;
        const double expected = 3.1416 * cut * cut;
        const int seen = whitePixels(Render(RenderBackend::Gpu, 128, 128));
        EXPECT_NEAR(seen, expected, 0.1 * expected + 2 * 3.1416 * cut) << "a round end sunk " << sunk;
    }
    engine().DestroyImmediate(rod);
    engine().DestroyImmediate(wall);
    // A small white ball half inside a big red one, beside its middle: the part outside shows, the
    // part inside does not.
    GameObject* head = CreatePrimitive(PrimitiveType::Sphere, "Head", {0.9f, 0.1f, 0.1f, 1});
    head->transform.localPosition = {0, 0, kDistance + 2};
    head->transform.localScale = Vector3::one() * 4;  // radius 2
    ball->transform.localPosition = {2, 0, kDistance + 2};  // on the head's rim, seen from the side
    ball->transform.localScale = Vector3::one();             // radius 0.5
    const PixelImage img = Render(RenderBackend::Gpu, 128, 128);
    const float scale = pixelsPerUnit * kDistance / (kDistance + 2);
    const Vector2 middle{kSize / 2 + 2 * scale, kSize / 2};
    EXPECT_GT(img.AtScreenPoint({middle.x + 0.3f * scale, middle.y}).g, 0.6f) << "the part outside is white";
    EXPECT_LT(img.AtScreenPoint({middle.x - 0.3f * scale, middle.y}).g, 0.3f) << "the part inside is hidden";
}

// A see-through closed shape darkens what lies behind it once, as in software, also when mirrored
// and between others that are not: its far side is not blended over its near one. Sunk halfway into
// a wall, its near side still shows in front of it.
TEST_F(GpuRenderer, ASeeThroughShapeBlendsItsNearSideOnly) {
    MakeCamera();
    GameObject* wall = CreatePrimitive(PrimitiveType::Quad, "Wall", Color::white());
    wall->transform.localScale = {20, 20, 1};
    const float xs[] = {-1.6f, 0, 1.6f};
    for (int i = 0; i < 3; ++i) {
        GameObject* glass = CreatePrimitive(PrimitiveType::Cube, "Glass", {0, 0, 0, 0.5f});
        glass->transform.localPosition = {xs[i], 0, 5};
        glass->transform.SetLocalEulerAngles({20, 30, 0});
        glass->transform.localScale = {i == 1 ? -1.0f : 1.0f, 1, 1};  // the middle one mirrored
    }
    const float pixelsPerUnit = 1 / std::tan(30 * Mathf::Deg2Rad) * 64 / 5;
    for (const float wallAt : {9.0f, 5.0f}) {
        wall->transform.localPosition = {0, 0, wallAt};
        const PixelImage gpu = Render(RenderBackend::Gpu, 128, 128);
        const PixelImage software = Render(RenderBackend::Software, 128, 128);
        for (const float x : xs) {
            const Vector2 at{64 + x * pixelsPerUnit, 64};
            const Color seen = gpu.AtScreenPoint(at), bare = gpu.AtScreenPoint({64 + x * pixelsPerUnit, 120});
            EXPECT_GT(seen.r, 0.35f) << "darkened once, not twice, at " << x << ", the wall at " << wallAt;
            EXPECT_LT(seen.r, bare.r * 0.7f) << "darkened at " << x << ", the wall at " << wallAt;
            if (wallAt > 5) {
                EXPECT_NEAR(seen.r, software.AtScreenPoint(at).r, 0.04f) << "the glass at " << x;
            }
        }
    }
}

// The crowd's round shapes look the same drawn instanced (as on a GPU) and as plain corners (as on
// Mesa's software rasteriser, which picks that by itself).
TEST_F(GpuRenderer, RoundShapesLookTheSameInstancedOrAsCorners) {
    Random::InitState(3);
    ShowcaseScene* scene = ShowcaseScene::Build(40);
    engine().Step(1.0f / 60);
    GlWorldRenderer picked(180, 320), other(180, 320);
    ASSERT_TRUE(picked.ok() && other.ok());
    if (std::string(picked.rendererName()).find("llvmpipe") != std::string::npos) {
        EXPECT_TRUE(picked.drawsRoundShapesAsCorners());
    }
    other.DrawRoundShapesAsCorners(!picked.drawsRoundShapesAsCorners());
    const auto draw = [this](GlWorldRenderer& renderer) {
        renderer.Render(engine());
        renderer.EndFrame();
        PixelImage image;
        image.width = renderer.width();
        image.height = renderer.height();
        image.rgba = renderer.pixels();
        return image;
    };
    const PixelImage a = draw(picked), b = draw(other);
    const Difference d = Compare(a, b);
    EXPECT_LT(d.mean, 0.002);
    EXPECT_LT(d.clearShare, 0.001);
    // The crowd is in the picture: without it, a good share of the pixels change.
    for (const auto& member : scene->crowd) member.character->SetActive(false);
    EXPECT_GT(Compare(a, draw(picked)).clearShare, 0.01);
}

// A flat see-through cylinder (a character's shadow) darkens a round patch of what lies under it, in
// full in its middle and fading out to its rim, and nothing past the rim; a tall one keeps its sides.
TEST_F(GpuRenderer, AFlatSeeThroughCylinderIsASoftRoundPatch) {
    MakeCamera();
    GameObject* wall = CreatePrimitive(PrimitiveType::Quad, "Wall", Color::white());
    wall->transform.localPosition = {0, 0, 8};
    wall->transform.localScale = {20, 20, 1};
    GameObject* patch = CreatePrimitive(PrimitiveType::Cylinder, "Shadow", {0, 0, 0, 0.4f});
    patch->transform.localPosition = {0, 0, 6};
    patch->transform.localScale = {2.4f, 0.02f, 2.4f};  // radius 1.2, facing the camera
    patch->transform.SetLocalEulerAngles({-90, 0, 0});
    const float pixelsPerUnit = 1 / std::tan(30 * Mathf::Deg2Rad) * 64 / 6;
    const float rim = 1.2f * pixelsPerUnit;
    const PixelImage gpu = Render(RenderBackend::Gpu, 128, 128);
    const float bare = gpu.AtScreenPoint({4, 4}).r;
    ASSERT_GT(bare, 0.5f) << "the wall is lit";
    const float middle = gpu.AtScreenPoint({64, 64}).r;
    EXPECT_NEAR(middle, bare * 0.6f, 0.05f) << "the middle takes the patch's whole darkness";
    for (const float angle : {0.0f, 15.0f, 45.0f, 100.0f, 200.0f}) {
        const Vector2 way{std::cos(angle * Mathf::Deg2Rad), std::sin(angle * Mathf::Deg2Rad)};
        const auto at = [&](float share) { return gpu.AtScreenPoint(Vector2{64, 64} + way * (share * rim)).r; };
        EXPECT_NEAR(at(0.4f), middle, 0.03f) << "full darkness inside, at " << angle;
        EXPECT_GT(at(0.85f), middle + 0.05f) << "lighter towards the rim, at " << angle;
        EXPECT_LT(at(0.85f), bare - 0.02f) << "still darkened near the rim, at " << angle;
        EXPECT_NEAR(at(1.15f), bare, 0.02f) << "nothing past the rim, at " << angle;
    }
    // A see-through cylinder as tall as it is wide, seen from its side, darkens its whole outline.
    patch->transform.localScale = {2.0f, 2.0f, 2.0f};
    patch->transform.SetLocalEulerAngles({0, 0, 0});
    const PixelImage tall = Render(RenderBackend::Gpu, 128, 128);
    const Vector2 nearCorner{64 + 0.9f * pixelsPerUnit, 64 + 0.9f * pixelsPerUnit};
    EXPECT_LT(tall.AtScreenPoint(nearCorner).r, bare - 0.1f) << "the corner of its side is darkened";
}

// A 3D text behind a mesh is hidden by it on the GPU as in software, and one in front shows.
TEST_F(GpuRenderer, ThreeDTextsHideBehindNearerMeshes) {
    MakeCamera();
    GameObject* wall = CreatePrimitive(PrimitiveType::Cube, "Wall", Color::green());
    wall->transform.localPosition = {-1.5f, 0, 6};
    wall->transform.localScale = {2.5f, 4, 0.2f};
    for (float x : {-1.5f, 1.5f}) {  // one behind the wall, one beside it over the sky
        GameObject* g = NewGameObject("Text");
        g->transform.localPosition = {x, 0, 8};
        auto* text = g->AddComponent<TextMesh>("III");
        text->characterSize = 2.5f;
        text->color = Color::red();
    }
    GameObject* front = NewGameObject("Front Text");
    front->transform.localPosition = {-1.5f, -1.4f, 5};
    auto* near = front->AddComponent<TextMesh>("III");
    near->characterSize = 0.8f;
    near->color = Color::red();
    for (RenderBackend backend : {RenderBackend::Gpu, RenderBackend::Software}) {
        const PixelImage img = Render(backend, 120, 96);
        int redBehind = 0, redBeside = 0, redInFront = 0;
        for (int y = 20; y < 60; ++y)
            for (int x = 0; x < 120; ++x) {
                const Color c = img.At(x, y);
                const bool red = c.r > 0.7f && c.g < 0.3f;
                (x < 60 ? redBehind : redBeside) += red;
            }
        for (int y = 62; y < 80; ++y)
            for (int x = 20; x < 50; ++x) {
                const Color c = img.At(x, y);
                redInFront += c.r > 0.7f && c.g < 0.3f;
            }
        const char* name = backend == RenderBackend::Gpu ? "gpu" : "software";
        EXPECT_EQ(redBehind, 0) << name << ": the wall hides the text behind it";
        EXPECT_GT(redBeside, 40) << name << ": the text over the sky shows";
        EXPECT_GT(redInFront, 10) << name << ": the text before the wall shows";
    }
}

// The window on the GPU shows the picture a screenshot gives (its F12 picture is compared with the
// offscreen one), also after its size changed and a new GPU renderer took over the texts.
TEST_F(GpuRenderer, TheWindowShowsTheScreenshotsPictureAlsoAfterAResize) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("qc_gpu_window_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    MakeCamera();
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube, "Cube", Color::red());
    cube->transform.localPosition = {0, 0, 6};
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    canvas->referenceResolution = {270, 480};
    Image* panel = UIFactory::CreateImage(canvas, "Panel", Color::white(), {240, 120});
    panel->GetComponent<RectTransform>()->SetAnchoredPosition({0, 150});
    Text* label = UIFactory::CreateText(panel, "Label", "QUIZ", 80);
    label->color = {0, 0, 0.5f, 1};
    // A sprite keeps its texture whatever the size: the new renderer gets it from the kept pixels.
    Image* toggle = UIFactory::CreateImage(canvas, "Toggle", Color::white(), {200, 110});
    toggle->sprite = "ui/toggle_on";
    toggle->GetComponent<RectTransform>()->SetAnchoredPosition({0, -150});

    GameWindow window;
    WindowSettings settings;
    settings.width = 270;
    settings.height = 480;
    settings.gpu = true;
    settings.screenshotFolder = folder;
    ASSERT_TRUE(window.Open(settings)) << SDL_GetError();
    auto shoot = [&](int w, int h) {
        for (const auto& f : fs::directory_iterator(folder)) fs::remove(f.path());
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F12;
        EXPECT_EQ(SDL_PushEvent(&key), 1);
        window.ProcessEvents(engine());
        EXPECT_EQ(Screen::width, w);
        EXPECT_EQ(Screen::height, h);
        window.Present(engine());
        std::optional<PixelImage> shown;
        for (const auto& f : fs::directory_iterator(folder)) shown = PixelImage::Load(f.path());
        return shown;
    };
    const std::optional<PixelImage> first = shoot(270, 480);
    ASSERT_TRUE(first.has_value()) << "F12 wrote a screenshot";
    SDL_Window* sdlWindow = nullptr;
    for (Uint32 id = 1; id < 16 && !sdlWindow; ++id) sdlWindow = SDL_GetWindowFromID(id);
    ASSERT_NE(sdlWindow, nullptr);
    SDL_SetWindowSize(sdlWindow, 180, 320);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&resized);
    const std::optional<PixelImage> second = shoot(180, 320);
    ASSERT_TRUE(second.has_value());

    for (const auto& [shown, w, h] : {std::tuple{&*first, 270, 480}, std::tuple{&*second, 180, 320}}) {
        const PixelImage offscreen = Render(RenderBackend::Gpu, w, h);
        ASSERT_EQ(shown->width, w);
        const Difference d = Compare(*shown, offscreen);
        EXPECT_LT(d.mean, 0.002) << w << "x" << h;
        EXPECT_LT(d.clearShare, 0.002) << w << "x" << h;
        // The text shows in its panel: some of the panel's pixels are dark blue.
        int dark = 0;
        for (int y = 0; y < h / 3; ++y)
            for (int x = 0; x < w; ++x) dark += shown->At(x, y).r < 0.3f && shown->At(x, y).b > 0.3f;
        EXPECT_GT(dark, w * h / 400) << "the label is drawn at " << w << "x" << h;
    }
    fs::remove_all(folder);
}

// The world's picture read straight into a target: both byte orders, rows wider than the picture,
// opaque where a see-through surface lies over the sky, and refused when the rows are too short.
TEST_F(GpuRenderer, ReadsThePictureIntoRowsOfEitherByteOrder) {
    MakeCamera();
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube, "Red", Color::red());
    cube->transform.localPosition = {0, 1.2f, 6};  // above the centre: the top half of the picture
    GameObject* glass = CreatePrimitive(PrimitiveType::Cube, "Glass", {0, 1, 0, 0.5f});
    glass->transform.localPosition = {2.5f, -2.5f, 6};
    GlWorldRenderer gpu(64, 48);
    ASSERT_TRUE(gpu.ok());
    gpu.Render(engine());
    constexpr int kPitch = 64 * 4 + 16;
    std::vector<uint8_t> rgba(kPitch * 48, 7), bgra(kPitch * 48, 7);
    ASSERT_TRUE(gpu.ReadInto(rgba.data(), kPitch, GlWorldRenderer::PixelOrder::Rgba));
    ASSERT_TRUE(gpu.ReadInto(bgra.data(), kPitch, GlWorldRenderer::PixelOrder::Bgra));
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            const uint8_t* a = &rgba[static_cast<size_t>(y * kPitch + x * 4)];
            const uint8_t* b = &bgra[static_cast<size_t>(y * kPitch + x * 4)];
            ASSERT_EQ(a[0], b[2]) << x << "," << y;
            ASSERT_EQ(a[1], b[1]);
            ASSERT_EQ(a[2], b[0]);
            ASSERT_EQ(a[3], 255) << "opaque at " << x << "," << y;
        }
        EXPECT_EQ(rgba[static_cast<size_t>(y * kPitch + 64 * 4)], 7)
            << "the padding of the rows is left alone";
    }
    const uint8_t* top = &rgba[static_cast<size_t>(16 * kPitch + 32 * 4)];
    EXPECT_GT(top[0], 100);
    EXPECT_LT(top[2], 40) << "the red cube in the top half: row 0 is the top";
    EXPECT_EQ(gpu.pixels()[static_cast<size_t>((16 * 64 + 32) * 4)], top[0]) << "pixels() agrees";
    EXPECT_FALSE(gpu.ReadInto(rgba.data(), 63 * 4, GlWorldRenderer::PixelOrder::Rgba));
    EXPECT_FALSE(gpu.ReadInto(nullptr, kPitch, GlWorldRenderer::PixelOrder::Rgba));
}
}  // namespace
