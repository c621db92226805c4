/*
 * Builds the primitives' triangle meshes from a few parameters and hands out references to shared
 * constant copies. Round shapes are described as rings that Revolve sweeps about Y, flat faces go
 * through AddQuad, and both end in AddTriangle, which settles the winding from the vertex normals.
 * Vertices must therefore be added, with their normals, before the triangles that use them. Get
 * and GetCoarse each build their whole set on their first call, and the references stay valid
 * until the program exits.
 */
#include "platform/sdl/MeshLibrary.h"

#include <cmath>

namespace {
constexpr int kSlices = 12;  // enough for characters a few dozen pixels tall
// The coarse forms: round shapes small on screen, where a pixel or two hides the difference.
constexpr int kCoarseSlices = 10;

void AddTriangle(UnitMesh& m, int a, int b, int c) {
    // Keeps the outward winding whatever order the builder produced the corners in.
    const Vector3 n = Vector3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // The sum of the three corner normals stands for the face's outward side, since on a curved
    // surface no single corner's normal is the face's own.
    const Vector3 outward = m.normals[a] + m.normals[b] + m.normals[c];
    if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
    // Indices are 16 bits wide, so a mesh must stay within 65536 vertices or they would wrap; the
    // shapes here have at most about a hundred.
    m.indices.push_back(static_cast<uint16_t>(a));
    m.indices.push_back(static_cast<uint16_t>(b));
    m.indices.push_back(static_cast<uint16_t>(c));
}

int AddVertex(UnitMesh& m, Vector3 p, Vector3 n) {
    m.positions.push_back(p);
    m.normals.push_back(n.Normalized());
    return static_cast<int>(m.positions.size()) - 1;
}

// The corners must follow the outline, in either direction, because the quad is split along its
// a-c diagonal. Its four vertices are its own, so faces that meet at an edge keep separate
// normals: the cube gets 24 vertices, not 8.
void AddQuad(UnitMesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    const int ia = AddVertex(m, a, n), ib = AddVertex(m, b, n), ic = AddVertex(m, c, n),
              id = AddVertex(m, d, n);
    AddTriangle(m, ia, ib, ic);
    AddTriangle(m, ia, ic, id);
}

UnitMesh BuildCube() {
    UnitMesh m;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n, u, v;
            // Only one component of each vector is set, so Vector3 must start at zero. For axis 0
            // and sign 1, n is (1, 0, 0), u is (0, 0.5, 0), v is (0, 0, 0.5) and the first corner
            // is (0.5, -0.5, -0.5). With sign -1 the same corner order winds inwards, and
            // AddTriangle turns it round.
            n[axis] = sign;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const Vector3 c = n * 0.5f;
            AddQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    return m;
}

// A surface of revolution about Y from a profile of (radius, height, normal) rings, bottom to top.
struct Ring {
    float radius, y;
    Vector2 normal;  // (outward, up)
};

UnitMesh Revolve(const std::vector<Ring>& rings, int slices) {
    // Each corner once: a pole is one vertex, and a ring's seam is its first vertex, so the renderers
    // transform no corner twice.
    UnitMesh m;
    std::vector<int> rowStart;
    // A tolerance, not a test for zero: the cosine of a quarter turn in floats leaves a pole's
    // radius a tiny amount off zero.
    const auto isPole = [](const Ring& r) { return r.radius <= 1e-6f; };
    for (const Ring& r : rings) {
        // Rows differ in length, one vertex for a pole and `slices` for a ring, so each row's
        // first index is recorded rather than computed.
        rowStart.push_back(static_cast<int>(m.positions.size()));
        for (int s = 0; s < (isPole(r) ? 1 : slices); ++s) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(slices);
            const float cx = std::cos(a), sz = std::sin(a);
            AddVertex(m, {r.radius * cx, r.y, r.radius * sz}, {r.normal.x * cx, r.normal.y, r.normal.x * sz});
        }
    }
    const auto corner = [&](size_t ring, int s) {
        // The remainder closes the seam: with 12 slices, corner 12 is vertex 0 of the ring again.
        return rowStart[ring] + (isPole(rings[ring]) ? 0 : s % slices);
    };
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int s = 0; s < slices; ++s) {
            const int a = corner(i, s), b = corner(i, s + 1), c = corner(i + 1, s + 1), d = corner(i + 1, s);
            // Each band cell is two triangles, but at a lower pole a and b are the same vertex and
            // at an upper pole c and d are, so the triangle that would have no area is left out.
            if (!isPole(rings[i])) AddTriangle(m, a, b, c);
            if (!isPole(rings[i + 1])) AddTriangle(m, a, c, d);
        }
    return m;
}

// Rings of a half sphere of radius r centred at height cy, from its pole (top or bottom) to its equator.
void HalfSphere(std::vector<Ring>& rings, float r, float cy, bool top, int stacks) {
    for (int i = 0; i <= stacks; ++i) {
        // The top half runs from equator to pole and the bottom half from pole to equator, so
        // rings always rise in y, as Revolve expects. With 3 stacks, phi goes 0, 30, 60, 90
        // degrees for the top and the reverse for the bottom; stacks must be at least 1.
        const int k = top ? i : stacks - i;                                   // walk bottom to top
        const float phi = Mathf::PI * 0.5f * static_cast<float>(k) / stacks;  // 0 at the equator
        const float up = top ? std::sin(phi) : -std::sin(phi);
        rings.push_back({r * std::cos(phi), cy + r * up, {std::cos(phi), up}});
    }
}

UnitMesh BuildSphere(int slices, int stacks) {
    std::vector<Ring> rings;
    HalfSphere(rings, 0.5f, 0, false, stacks);
    // Both halves contain the equator at height 0; one copy is dropped, or Revolve would fill a
    // band of no height between them. With 4 stacks this leaves 9 rings.
    rings.pop_back();
    HalfSphere(rings, 0.5f, 0, true, stacks);
    return Revolve(rings, slices);
}

UnitMesh BuildCapsule(int slices, int stacks) {
    std::vector<Ring> rings;
    HalfSphere(rings, 0.25f, -0.25f, false, stacks);
    // Here both equators stay: they lie at -0.25 and 0.25, and the band Revolve puts between them
    // is the capsule's straight side.
    HalfSphere(rings, 0.25f, 0.25f, true, stacks);
    return Revolve(rings, slices);
}

UnitMesh BuildCylinder(int slices) {
    // The side's two rings have level normals. The caps below add their own rim vertices with
    // vertical normals, which keeps the edge sharp in shading.
    UnitMesh m = Revolve({{0.5f, -0.5f, {1, 0}}, {0.5f, 0.5f, {1, 0}}}, slices);
    for (float y : {-0.5f, 0.5f}) {
        const Vector3 n{0, y * 2, 0};
        const int centre = AddVertex(m, {0, y, 0}, n);
        for (int s = 0; s < slices; ++s) {
            const float a0 = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(slices);
            const float a1 = 2.0f * Mathf::PI * static_cast<float>(s + 1) / static_cast<float>(slices);
            const int p = AddVertex(m, {0.5f * std::cos(a0), y, 0.5f * std::sin(a0)}, n);
            const int q = AddVertex(m, {0.5f * std::cos(a1), y, 0.5f * std::sin(a1)}, n);
            AddTriangle(m, centre, p, q);
        }
    }
    return m;
}

UnitMesh BuildPlane() {
    UnitMesh m;
    // In this order the corners wind towards -Y; AddTriangle reverses them to match the +Y normal.
    AddQuad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
    m.twoSided = true;
    return m;
}

UnitMesh BuildQuad() {
    UnitMesh m;
    AddQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    m.twoSided = true;
    return m;
}

UnitMesh BuildRing() {
    UnitMesh m;
    constexpr int kSegments = 2 * kSlices;  // a ring grows wide on screen: rounder than the solids
    constexpr float kInner = 0.36f, kOuter = 0.5f;
    for (int s = 0; s < kSegments; ++s) {
        const float a0 = 2.0f * Mathf::PI * static_cast<float>(s) / kSegments;
        const float a1 = 2.0f * Mathf::PI * static_cast<float>(s + 1) / kSegments;
        const Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        // Each segment is a flat four-cornered piece between the two radii, with vertices of its
        // own: 24 segments give 96 vertices and 48 triangles.
        AddQuad(m, d0 * kInner, d0 * kOuter, d1 * kOuter, d1 * kInner, {0, 1, 0});
    }
    m.twoSided = true;
    return m;
}
}  // namespace

const UnitMesh& MeshLibrary::GetCoarse(PrimitiveType type) {
    // A coarse sphere has 100 triangles against 168 in the full form. The capsule saves on slices
    // only, as its stack count is 3 in both forms.
    static const UnitMesh sphere = BuildSphere(kCoarseSlices, 3), capsule = BuildCapsule(kCoarseSlices, 3),
                          cylinder = BuildCylinder(kCoarseSlices);
    switch (type) {
        case PrimitiveType::Sphere:
            return sphere;
        case PrimitiveType::Capsule:
            return capsule;
        case PrimitiveType::Cylinder:
            return cylinder;
        default:
            return Get(type);
    }
}

const UnitMesh& MeshLibrary::Get(PrimitiveType type) {
    static const UnitMesh cube = BuildCube(), sphere = BuildSphere(kSlices, 4),
                          capsule = BuildCapsule(kSlices, 3), cylinder = BuildCylinder(kSlices),
                          plane = BuildPlane(), quad = BuildQuad(), ring = BuildRing();
    switch (type) {
        case PrimitiveType::Sphere:
            return sphere;
        case PrimitiveType::Capsule:
            return capsule;
        case PrimitiveType::Cylinder:
            return cylinder;
        case PrimitiveType::Plane:
            return plane;
        case PrimitiveType::Quad:
            return quad;
        case PrimitiveType::Ring:
            return ring;
        case PrimitiveType::Cube:
            // The cube is returned after the switch, so a value outside the enum also yields a
            // usable mesh.
            break;
    }
    return cube;
}
