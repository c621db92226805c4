#pragma once
// The unit meshes of the primitives, tessellated once. Every primitive fits the unit cube centred on
// its object (-0.5..0.5 on each axis) and the transform scales it: a cube of side 1, a sphere of
// diameter 1, a capsule of height 1 and diameter 0.5, a cylinder of height 1 and diameter 1, a plane
// of 1x1 in XZ facing +Y, a quad of 1x1 in XY facing -Z and a ring, a flat band in XZ facing +Y from
// diameter 0.72 to 1.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/MeshRenderer.h"

struct UnitMesh {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    // Three indices per triangle, counter-clockwise seen from outside: cross(b - a, c - a) points out.
    std::vector<uint16_t> indices;
    bool twoSided = false;  // planes, quads and rings are seen from both sides
};

struct MeshLibrary {
    static const UnitMesh& Get(PrimitiveType type);
    // The same shape with fewer slices and stacks, for shapes small on screen (the sphere, the capsule
    // and the cylinder; the others have nothing to spare and come as Get gives them).
    static const UnitMesh& GetCoarse(PrimitiveType type);
    // Below this radius on screen, in pixels, a round shape is drawn in its coarse form (its outline
    // then lies within a pixel of the full form's).
    static constexpr float kCoarseBelowRadiusPixels = 20;
};
