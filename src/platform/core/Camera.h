#pragma once
// A perspective camera. The renderer draws through Camera::main(); rays from screen points pick 3D objects.
#include "platform/core/GameObject.h"

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.47f, 0.75f, 0.93f, 1};
    // When set, the background fades from backgroundColor at the top of the view to this at its bottom.
    Color horizonColor = Color::clear();
    int cullingMask = ~0;  // layers this camera draws; 0 draws nothing

    void OnEnable() override;
    void OnDisable() override;

    // The enabled camera tagged "MainCamera" (else the first enabled camera); null when none.
    static Camera* main();

    // Screen pixels (origin bottom-left, Screen::width x Screen::height) to a world ray.
    Ray ScreenPointToRay(const Vector2& screen) const;
    // World point to screen pixels; z is the distance along the view direction (negative: behind).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // World point into camera space (x right, y up, z forward).
    Vector3 WorldToCameraPoint(const Vector3& world) const;
};
