/*
 * Builds shapes as loose triangles on one growing vertex list, with no vertex shared between
 * triangles. Curves ask ArcSegments for their step count, using a radius multiplied by
 * detailScale, while the geometry itself keeps the real radius. The rounded rectangles take their
 * points from RoundedRectOutline and join them to a centre or to a second outline. Drawing only
 * appends, so a later shape follows the earlier ones in the list.
 */
#include "platform/ui/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace {
Vector2 Add(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
Vector2 Sub(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
Vector2 Scale(Vector2 a, float s) {
    return {a.x * s, a.y * s};
}
float Length(Vector2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}
Color Lerp(const Color& a, const Color& b, float t) {
    return Color::LerpUnclamped(a, b, Mathf::Clamp01(t));
}
}  // namespace

int ArcSegments(float radius, float sweep) {
    // About one segment per 6 units of arc, never fewer than 3 a quarter turn, at most 64 a turn.
    // Callers scale the radius by their detailScale.
    const float quarter = std::fabs(sweep) / (0.5f * Mathf::PI);
    // A quarter turn at radius 24 is about 37.7 units long, which gives 7 segments, between the
    // bounds of 3 and 16.
    const int byLength = static_cast<int>(std::ceil(std::fabs(sweep) * std::max(radius, 0.0f) / 6.0f));
    const int least = static_cast<int>(std::ceil(3 * quarter));
    // Both bounds are at least 1, so a zero sweep still gives one segment and callers can divide
    // by the count.
    const int most = std::max(1, static_cast<int>(std::ceil(16 * quarter)));
    return std::clamp(byLength, std::max(1, least), most);
}

std::vector<Vector2> RoundedRectOutline(const Rect& r, float radius, int segments) {
    // The sides may not be negative: std::clamp needs its low bound no higher than its high one.
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(r.width, r.height));
    std::vector<Vector2> out;
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // Such a small radius gives just four points, whatever `segments` says.
    if (radius <= 0.01f) return {{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    const int n = segments > 0 ? segments : ArcSegments(radius, 0.5f * Mathf::PI);
    // Corner centres counter-clockwise: bottom right, top right, top left, bottom left.
    const Vector2 centres[4] = {{x1 - radius, y0 + radius},
                                {x1 - radius, y1 - radius},
                                {x0 + radius, y1 - radius},
                                {x0 + radius, y0 + radius}};
    out.reserve(static_cast<size_t>(4 * (n + 1)));
    for (int c = 0; c < 4; ++c) {
        // Corner 0 runs from straight down to straight right, and each next corner starts a
        // quarter turn later.
        const float start = -0.5f * Mathf::PI + static_cast<float>(c) * 0.5f * Mathf::PI;
        // Both ends are included, so a corner has n + 1 points. The straight sides are simply the
        // gaps between one corner's last point and the next one's first.
        for (int i = 0; i <= n; ++i) {
            const float a = start + 0.5f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
            out.push_back({centres[c].x + radius * std::cos(a), centres[c].y + radius * std::sin(a)});
        }
    }
    return out;
}

void ShapeMesh::Triangle(const ShapeVertex& a, const ShapeVertex& b, const ShapeVertex& c) {
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
}

void ShapeMesh::Triangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
    Triangle({a, color}, {b, color}, {c, color});
}

void ShapeMesh::Polygon(const std::vector<Vector2>& points, Color color) {
    // Written as i + 1 < size, because size - 1 would wrap round on an empty list. Fewer than
    // three points add nothing.
    for (size_t i = 1; i + 1 < points.size(); ++i) Triangle(points[0], points[i], points[i + 1], color);
}

void ShapeMesh::Ellipse(Vector2 centre, float radiusX, float radiusY, Color color) {
    // Counting per quarter and multiplying by 4 puts points on the extreme ends of both axes. A
    // circle of radius 6 at detailScale 1 gets 3 per quarter, so 12 triangles.
    const int n = 4 * ArcSegments(std::max(radiusX, radiusY) * detailScale, 0.5f * Mathf::PI);
    Vector2 previous{centre.x + radiusX, centre.y};
    for (int i = 1; i <= n; ++i) {
        const float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        const Vector2 p{centre.x + radiusX * std::cos(a), centre.y + radiusY * std::sin(a)};
        Triangle(centre, previous, p, color);
        previous = p;
    }
}

void ShapeMesh::Ring(Vector2 centre, float innerRadius, float outerRadius, Color color, float startAngle,
                     float sweep) {
    // The longer, outer arc sets the count for both edges. A negative sweep runs clockwise, since
    // ArcSegments takes its absolute value.
    const int n = ArcSegments(outerRadius * detailScale, sweep);
    for (int i = 0; i < n; ++i) {
        const float a0 = startAngle + sweep * static_cast<float>(i) / static_cast<float>(n);
        const float a1 = startAngle + sweep * static_cast<float>(i + 1) / static_cast<float>(n);
        const Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        const Vector2 i0 = Add(centre, Scale(d0, innerRadius)), o0 = Add(centre, Scale(d0, outerRadius));
        const Vector2 i1 = Add(centre, Scale(d1, innerRadius)), o1 = Add(centre, Scale(d1, outerRadius));
        Triangle(i0, o0, o1, color);
        Triangle(i0, o1, i1, color);
    }
}

void ShapeMesh::RoundedRect(const Rect& r, float radius, Color top, Color bottom) {
    if (r.width <= 0 || r.height <= 0) return;
    const std::vector<Vector2> outline =
        RoundedRectOutline(r, radius, ArcSegments(radius * detailScale, 0.5f * Mathf::PI));
    // The colour follows height alone: with r.y = 10 and height 40, a point at y = 30 is an even
    // mix. The early return above keeps this division away from a zero height.
    auto at = [&](Vector2 p) { return ShapeVertex{p, Lerp(bottom, top, (p.y - r.y) / r.height)}; };
    const ShapeVertex centre = at(r.center());
    for (size_t i = 0; i < outline.size(); ++i)
        Triangle(centre, at(outline[i]), at(outline[(i + 1) % outline.size()]));
}

void ShapeMesh::RoundedBorder(const Rect& r, float radius, float width, Color color) {
    if (r.width <= 0 || r.height <= 0 || width <= 0) return;
    width = std::min(width, 0.5f * std::min(r.width, r.height));
    const Rect inner{r.x + width, r.y + width, r.width - 2 * width, r.height - 2 * width};
    // Both edges with the same points a corner, so the band joins them point by point.
    const int n = ArcSegments(radius * detailScale, 0.5f * Mathf::PI);
    const float outerRadius = std::clamp(radius, 0.0f, 0.5f * std::min(r.width, r.height));
    const std::vector<Vector2> outer = RoundedRectOutline(r, std::max(outerRadius, 0.02f), n);
    // Taking the width off the radius keeps both arcs on the same centre, so the band is as thick
    // round the corners as along the sides: radius 20 and width 4 give an inner radius of 16.
    const std::vector<Vector2> in = RoundedRectOutline(inner, std::max(outerRadius - width, 0.02f), n);
    for (size_t i = 0; i < outer.size(); ++i) {
        const size_t j = (i + 1) % outer.size();
        Triangle(in[i], outer[i], outer[j], color);
        Triangle(in[i], outer[j], in[j], color);
    }
}

void ShapeMesh::SoftRoundedRect(const Rect& r, float radius, float feather, Color color) {
    if (r.width <= 0 || r.height <= 0) return;
    // The body and the fade ask for the same outline, so their edge points coincide and no gap
    // opens between them.
    RoundedRect(r, radius, color);
    if (feather <= 0) return;
    // The fade: the outline pushed out along its corner normals, from full colour to none.
    const std::vector<Vector2> in =
        RoundedRectOutline(r, radius, ArcSegments(radius * detailScale, 0.5f * Mathf::PI));
    const Vector2 c = r.center();
    const float rr = std::clamp(radius, 0.0f, 0.5f * std::min(r.width, r.height));
    // Only the alpha differs, so blending across the fade does not shift the hue towards black.
    const Color none = WithAlpha(color, 0);
    std::vector<Vector2> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // The normal at a point of the outline points away from the nearest corner centre.
        const Vector2 inset{std::clamp(in[i].x, r.x + rr, r.x + r.width - rr),
                            std::clamp(in[i].y, r.y + rr, r.y + r.height - rr)};
        Vector2 n = Sub(in[i], inset);
        float len = Length(n);
        // At a square corner the point is its own corner centre and has no normal, so it moves
        // away from the rectangle's centre instead. For a 6 by 8 rectangle and feather 10, the top
        // right corner moves by (6, 8).
        if (len < 1e-4f) {
            n = Sub(in[i], c);
            len = std::max(Length(n), 1e-4f);
        }
        out[i] = Add(in[i], Scale(n, feather / len));
    }
    for (size_t i = 0; i < in.size(); ++i) {
        const size_t j = (i + 1) % in.size();
        Triangle({in[i], color}, {out[i], none}, {out[j], none});
        Triangle({in[i], color}, {out[j], none}, {in[j], color});
    }
}

void ShapeMesh::Stroke(const std::vector<Vector2>& points, float width, Color color, bool closed) {
    if (points.empty() || width <= 0) return;
    const float h = 0.5f * width;
    const size_t count = points.size();
    // An open line has one segment fewer than points; the empty check above keeps count - 1 from
    // wrapping. A single point leaves only its dot.
    const size_t segments = closed ? count : count - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % count];
        const Vector2 d = Sub(b, a);
        const float len = Length(d);
        // Coincident points give no direction to divide by; their circles are still drawn below.
        if (len < 1e-5f) continue;
        // The left-hand normal, half the width long. From (0, 0) to (10, 0) at width 4 it is (0,
        // 2), so the quad spans y from -2 to 2.
        const Vector2 n{-d.y / len * h, d.x / len * h};
        Triangle(Add(a, n), Sub(a, n), Sub(b, n), color);
        Triangle(Add(a, n), Sub(b, n), Add(b, n), color);
    }
    // These discs overlap the quads, so a translucent colour covers the joints more than once.
    for (const Vector2& p : points) Circle(p, h, color);
}

// The offset is not scaled: (0.5, 0.25) at scale 100 and offset (10, 20) lands on (60, 45).
// Segment counts were fixed when the other mesh was built, so its detailScale must be set before
// that.
void ShapeMesh::Append(const ShapeMesh& other, Vector2 offset, float scale) {
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const ShapeVertex& v : other.vertices)
        vertices.push_back({{v.position.x * scale + offset.x, v.position.y * scale + offset.y}, v.color});
}
