#pragma once
// Flat coloured triangles for the UI's vector shapes: rounded rectangles with a vertical gradient,
// feathered (soft) edges for shadows, circles, rings, arcs, polygons and strokes. The shapes are
// built once in local coordinates (y up) and any renderer maps them to the screen, so the software
// and the GPU renderer draw the same pictures.
#include <vector>

#include "platform/core/Math.h"

struct ShapeVertex {
    Vector2 position;
    Color color;
};

class ShapeMesh {
public:
    // Three vertices a triangle.
    std::vector<ShapeVertex> vertices;
    // Units of this mesh per canvas unit at its usual size: curves get segments as if they were that
    // much bigger (an icon built in a unit box sets about 100).
    float detailScale = 1.0f;

    void Clear() { vertices.clear(); }
    bool empty() const { return vertices.empty(); }
    int triangleCount() const { return static_cast<int>(vertices.size() / 3); }

    void Triangle(const ShapeVertex& a, const ShapeVertex& b, const ShapeVertex& c);
    void Triangle(Vector2 a, Vector2 b, Vector2 c, Color color);
    // A convex polygon, filled as a fan from its first point.
    void Polygon(const std::vector<Vector2>& points, Color color);
    // An ellipse (a circle when radiusX == radiusY).
    void Ellipse(Vector2 centre, float radiusX, float radiusY, Color color);
    void Circle(Vector2 centre, float radius, Color color) { Ellipse(centre, radius, radius, color); }
    // A band between two radii from `startAngle` over `sweep` radians (counter-clockwise from +x).
    void Ring(Vector2 centre, float innerRadius, float outerRadius, Color color, float startAngle = 0,
              float sweep = 2 * Mathf::PI);
    // A rounded rectangle filled from `top` at its top edge to `bottom` at its bottom edge.
    void RoundedRect(const Rect& r, float radius, Color top, Color bottom);
    void RoundedRect(const Rect& r, float radius, Color color) { RoundedRect(r, radius, color, color); }
    // A band of `width` inside the edge of a rounded rectangle.
    void RoundedBorder(const Rect& r, float radius, float width, Color color);
    // A rounded rectangle whose edge fades to nothing over `feather` outside it (a soft shadow).
    void SoftRoundedRect(const Rect& r, float radius, float feather, Color color);
    // A line of `width` through the points, with round joints and ends.
    void Stroke(const std::vector<Vector2>& points, float width, Color color, bool closed = false);

    // Appends another mesh, moved by `offset` and scaled about the origin by `scale`.
    void Append(const ShapeMesh& other, Vector2 offset = {0, 0}, float scale = 1.0f);
};

// Points around a rounded rectangle, counter-clockwise from the right end of its bottom edge.
// The radius is held to half the shorter side.
// `segments` per corner (0: enough for the radius).
std::vector<Vector2> RoundedRectOutline(const Rect& r, float radius, int segments = 0);
// Segments for an arc of `sweep` radians at `radius` (local units): enough for a smooth edge.
int ArcSegments(float radius, float sweep);
