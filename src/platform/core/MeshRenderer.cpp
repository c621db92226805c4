/*
 * Creates an object and gives it a renderer carrying the chosen shape and colour.
 */
#include "platform/core/MeshRenderer.h"

#include "platform/core/Engine.h"

GameObject* CreatePrimitive(PrimitiveType type, const std::string& name, Color color, Transform* parent) {
    GameObject* g = NewGameObject(name, parent);
    g->AddComponent<MeshRenderer>(type, color);
    return g;
}
