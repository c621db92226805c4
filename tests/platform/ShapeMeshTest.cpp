// The UI's vector shapes: areas and colours of the meshes, and the icon set.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/IconShapes.h"
#include "platform/ui/ShapeMesh.h"

namespace {
// Reads the vertices as a plain list of triangles, three at a time. Each area counts as positive,
// so the winding does not matter, but triangles that overlap are counted twice. A shape drawn over
// itself therefore comes out too large.
float Area(const ShapeMesh& m) {
    float area = 0;
    for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
        const Vector2 a = m.vertices[i].position, b = m.vertices[i + 1].position,
                      c = m.vertices[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

Rect Bounds(const ShapeMesh& m) {
    // The limits start inside out so that the first vertex sets all four. An empty mesh keeps them
    // and yields a large negative size, so callers need a mesh with vertices.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const ShapeVertex& v : m.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

struct RoundCase {
    const char* label;
    Rect rect;
    float radius;
    float effectiveRadius;  // after holding it to half the shorter side
};

class RoundedRectArea : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundedRectArea, IsTheRectangleLessItsCutCorners) {
    const RoundCase& c = GetParam();
    ShapeMesh m;
    m.RoundedRect(c.rect, c.radius, Color::white());
    const float r = c.effectiveRadius;
    // Each corner loses the part of an r by r square outside a quarter circle, together (4 - pi)
    // r². For the button that is 89600 - 0.858 x 1600, about 88227. The tolerance of one percent
    // leaves room for arcs made of straight pieces.
    const float expected = c.rect.width * c.rect.height - (4 - Mathf::PI) * r * r;
    EXPECT_NEAR(Area(m), expected, expected * 0.01f) << c.label;
    const Rect b = Bounds(m);
    EXPECT_NEAR(b.width, c.rect.width, 0.01f) << c.label;
    EXPECT_NEAR(b.height, c.rect.height, 0.01f) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundedRectArea,
    ::testing::Values(RoundCase{"square corners", {0, 0, 200, 100}, 0, 0},
                      RoundCase{"button", {10, 20, 560, 160}, 40, 40},
                      RoundCase{"pill: radius held to half the height", {0, 0, 300, 96}, 80, 48},
                      RoundCase{"circle", {-50, -50, 100, 100}, 50, 50}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(ShapeMesh, BorderIsTheBandBetweenTheEdgeAndItsInset) {
    // A small round dot with a thick white ring: the band must leave the middle empty.
    for (const auto& [rect, radius, width] : {std::tuple{Rect{0, 0, 39, 39}, 19.5f, 4.0f},
                                              {Rect{0, 0, 300, 64}, 32.0f, 4.0f},
                                              {Rect{0, 0, 400, 200}, 36.0f, 10.0f}}) {
        // The expected band is the outer shape less one inset by the width, with its radius
        // reduced by as much. For the dot these are circles of radius 19.5 and 15.5, so about 440
        // square units. A filled middle would give about 1195.
        ShapeMesh outer, inner, band;
        outer.RoundedRect(rect, radius, Color::white());
        inner.RoundedRect({rect.x + width, rect.y + width, rect.width - 2 * width, rect.height - 2 * width},
                          radius - width, Color::white());
        band.RoundedBorder(rect, radius, width, Color::white());
        const float expected = Area(outer) - Area(inner);
        EXPECT_NEAR(Area(band), expected, expected * 0.03f) << rect.width << "x" << rect.height;
    }
}

TEST(ShapeMesh, GradientRunsFromTheTopColourToTheBottomColour) {
    ShapeMesh m;
    const Color top{1, 0, 0, 1}, bottom{0, 0, 1, 1};
    m.RoundedRect({0, 0, 100, 50}, 10, top, bottom);
    int tops = 0, bottoms = 0;
    for (const ShapeVertex& v : m.vertices) {
        // Height runs upwards, so t is 0 at the bottom edge and 1 at the top. Red follows t and
        // blue the rest; halfway up, both would be 0.5.
        const float t = v.position.y / 50.0f;
        EXPECT_NEAR(v.color.r, t, 1e-4f);
        EXPECT_NEAR(v.color.b, 1 - t, 1e-4f);
        // The counts make sure that vertices lie on both edges. Without them the test would pass
        // on a mesh with no vertices at all.
        tops += v.position.y > 49.99f;
        bottoms += v.position.y < 0.01f;
    }
    EXPECT_GT(tops, 0);
    EXPECT_GT(bottoms, 0);
}

TEST(ShapeMesh, SoftEdgeFadesToNothingAFeatherOutside) {
    ShapeMesh m;
    m.SoftRoundedRect({0, 0, 200, 100}, 36, 24, {0, 0, 0, 0.25f});
    const Rect b = Bounds(m);
    EXPECT_NEAR(b.x, -24, 0.05f);
    // The feather is added on both sides: 200 + 2 x 24 = 248 across and 100 + 48 = 148 up.
    EXPECT_NEAR(b.width, 248, 0.1f);
    EXPECT_NEAR(b.height, 148, 0.1f);
    for (const ShapeVertex& v : m.vertices) {
        const bool outside = v.position.x < -0.01f || v.position.x > 200.01f || v.position.y < -0.01f ||
                             v.position.y > 100.01f;
        if (outside) {
            // The fade has to end at exactly zero, or a faint outline would show where the mesh
            // stops.
            EXPECT_EQ(v.color.a, 0) << v.position.x << ", " << v.position.y;
        }
    }
}

TEST(IconShapes, EveryIconIsDrawnInsideItsBoxAndKnownByName) {
    // Count closes the range, so a kind added ahead of it is tested without a change here. None is
    // left out of the loop and checked on its own below, as its mesh must be empty.
    for (int i = 1; i < static_cast<int>(IconKind::Count); ++i) {
        const auto kind = static_cast<IconKind>(i);
        const ShapeMesh& m = IconShapes::Mesh(kind);
        // Stops the test here, since the bounds of an empty mesh mean nothing.
        ASSERT_FALSE(m.empty()) << IconShapes::Name(kind);
        const Rect b = Bounds(m);
        // Icons are drawn around the origin in a box one unit wide, with 0.05 to spare on each
        // side.
        EXPECT_GE(b.x, -0.55f) << IconShapes::Name(kind);
        EXPECT_LE(b.x + b.width, 0.55f) << IconShapes::Name(kind);
        EXPECT_GE(b.y, -0.55f) << IconShapes::Name(kind);
        EXPECT_LE(b.y + b.height, 0.55f) << IconShapes::Name(kind);
        EXPECT_GT(b.width, 0.5f) << IconShapes::Name(kind) << " fills most of its box";
        // The way back from the name also catches two kinds that share one, as a name can lead to
        // only one of them.
        EXPECT_EQ(IconShapes::FromName(IconShapes::Name(kind)), kind);
    }
    EXPECT_TRUE(IconShapes::Mesh(IconKind::None).empty());
    EXPECT_EQ(IconShapes::FromName("no such icon"), IconKind::None);
}

TEST(IconShapes, TheMoneyAndThePurseLookDifferent) {
    const ShapeMesh& money = IconShapes::Mesh(IconKind::Money);
    const ShapeMesh& purse = IconShapes::Mesh(IconKind::Purse);
    EXPECT_NE(money.vertices.size(), purse.vertices.size());
    // The difference is in square units of a box whose whole area is about 1, so 0.01 is one
    // percent of it.
    EXPECT_GT(std::fabs(Area(money) - Area(purse)), 0.01f);
}
}  // namespace
