#pragma once
// The 3D pass: every active primitive, 3D text and particle of the scene, projected by the main camera,
// clipped, shaded and drawn back to front (painter's order, no depth buffer) with SDL_RenderGeometry.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/sdl/TextMeshLayout.h"

class Engine;
class Camera;
class MeshRenderer;
class ParticleSystem;
class TextMesh;
class TextRenderer;
class Draw2D;

// How the renderers lay a 3D text out with their fonts.
TextMeshLayout LayOutTextMesh(TextRenderer& text, const TextMesh& tm);

class WorldRenderer {
public:
    WorldRenderer(TextRenderer& text, Draw2D& draw);
    // Clears to the camera's background and draws the scene into a width x height target.
    void Draw(const Engine& engine, int width, int height);
    int lastTriangleCount() const { return triangles_; }
    // Draws only the 3D texts and particles over what the target holds (the GPU drew the meshes).
    void SetOverlayOnly(bool overlay) { overlayOnly_ = overlay; }

private:
    // A vertex in camera space with its colour and texture coordinates, as clipping interpolates it.
    struct ClipVertex {
        Vector3 p;
        float r, g, b, a;
        float u, v;
    };
    // One clipped primitive piece: its triangles sit contiguously in vertices_.
    struct DrawItem {
        float depth;
        uint32_t first;
        uint32_t count;
        SDL_Texture* texture;
        bool opaque;
    };

    void BeginFrame(const Camera& camera, int width, int height);
    void AddMesh(const MeshRenderer& mesh);
    void AddTextMesh(const TextMesh& text);
    void AddParticles(const ParticleSystem& particles);
    // Clips a convex polygon to the view and appends its triangles to the current item.
    void AddPolygon(const ClipVertex* in, int n);
    void BeginItem(float depth, SDL_Texture* texture, bool opaque);
    void EndItem();
    void Flush();

    TextRenderer& text_;
    Draw2D& draw_;
    Matrix4x4 view_;
    Vector3 cameraPosition_;
    float kx_ = 1, ky_ = 1;  // tan of the half field of view, across and up
    float near_ = 0.3f, far_ = 1000;
    float width_ = 1, height_ = 1;
    int triangles_ = 0;
    bool overlayOnly_ = false;
    std::vector<Vector3> cameraSpace_;
    std::vector<Color> litFront_, litBack_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<float> depths_;  // each vertex's distance along the view, for a depth-testing target
    std::vector<SDL_Vertex> sorted_;
    std::vector<float> sortedDepths_;
    std::vector<DrawItem> items_;
    DrawItem current_{};
};
