// The GPU backend of the offscreen renderer: it starts without a display, draws what the camera sees
// with depth, and gives the same picture as the software renderer within a tolerance.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "app/scenes/ShowcaseScene.h"
#include "platform/core/Camera.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Random.h"
#include "platform/gl/GlWorldRenderer.h"
#include "platform/sdl/OffscreenRenderer.h"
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
        EXPECT_EQ(rgba[static_cast<size_t>(y * kPitch + 64 * 4)], 7) << "the padding of the rows is left alone";
    }
    const uint8_t* top = &rgba[static_cast<size_t>(16 * kPitch + 32 * 4)];
    EXPECT_GT(top[0], 100);
    EXPECT_LT(top[2], 40) << "the red cube in the top half: row 0 is the top";
    EXPECT_EQ(gpu.pixels()[static_cast<size_t>((16 * 64 + 32) * 4)], top[0]) << "pixels() agrees";
    EXPECT_FALSE(gpu.ReadInto(rgba.data(), 63 * 4, GlWorldRenderer::PixelOrder::Rgba));
    EXPECT_FALSE(gpu.ReadInto(nullptr, kPitch, GlWorldRenderer::PixelOrder::Rgba));
}
}  // namespace
