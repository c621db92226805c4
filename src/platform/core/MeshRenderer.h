#pragma once
// A shaded primitive drawn by the renderer at its object's transform (unit size, scaled by the transform).
#include "platform/core/GameObject.h"

// A ring is a flat band in XZ facing +Y (a splash ring on the water), between diameters 0.72 and 1.
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad, Ring };

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(PrimitiveType m, Color c) : mesh(m), color(c) {}
    PrimitiveType mesh = PrimitiveType::Cube;
    Color color = Color::white();
};

// Builds an object with a primitive renderer (and, for solid shapes, a matching box collider when asked).
GameObject* CreatePrimitive(PrimitiveType type, const std::string& name, Color color = Color::white(),
                            Transform* parent = nullptr);
