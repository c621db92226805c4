/*
 * Checks that the camera's screen and world conversions agree with each other and with physics
 * raycasts. A ray made from a screen point is cast at box colliders, and world points are
 * projected back to the screen to find where a finger would be. The tests share the tilted run
 * camera and the flat trap boxes built by the fixture. Depth is the z of a projected point:
 * positive in front of the camera, negative behind it.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/core/Camera.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

namespace {

class CameraTest : public TestWorld {
protected:
    // The run's camera: above and behind the traps, tilted down 65.5 degrees.
    Camera* RunCamera() {
        GameObject* g = NewGameObject("Main Camera");
        g->tag = "MainCamera";
        g->transform.localPosition = {0, 12, -6};
        g->transform.localRotation = Quaternion::Euler(65.5f, 0, 0);
        return g->AddComponent<Camera>();
    }
    // The position is the centre of a box 2 wide, 0.5 high and 2 deep, so its top lies 0.25 above
    // that point.
    BoxCollider* Trap(const std::string& name, Vector3 pos, int layer = 0) {
        GameObject* g = NewGameObject(name);
        g->transform.localPosition = pos;
        g->layer = layer;
        auto* box = g->AddComponent<BoxCollider>();
        box->size = {2, 0.5f, 2};
        return box;
    }
};

TEST_F(CameraTest, RayThroughTheScreenCentreHitsTheBoxInFront) {
    Camera* cam = RunCamera();
    ASSERT_EQ(Camera::main(), cam);
    const Vector3 ahead = cam->transform().position() + cam->transform().forward() * 10;
    BoxCollider* box = Trap("trap", ahead);
    // A second box at the same distance behind the camera; a ray that ran both ways could report
    // it instead.
    Trap("behind", cam->transform().position() - cam->transform().forward() * 10);
    const Ray ray = cam->ScreenPointToRay({Screen::width * 0.5f, Screen::height * 0.5f});
    EXPECT_NEAR(Vector3::Dot(ray.direction, cam->transform().forward()), 1, 1e-5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, box);
    // The distance is to the surface, not to the centre 10 units away. The tilted ray enters
    // through the top face, about 0.25 / sin(65.5°) = 0.27 before the centre, so the hit is near
    // 9.73.
    EXPECT_GT(hit.distance, 8.5f);
    EXPECT_LT(hit.distance, 10.0f);
}

TEST_F(CameraTest, TouchOnATrapFindsItUnderTheFingerAndIgnoresCharacters) {
    Camera* cam = RunCamera();
    BoxCollider* left = Trap("left trap", {-3, 0, 0});
    BoxCollider* right = Trap("right trap", {3, 0, 0});
    const int characterLayer = 8;
    // Stands on the right trap, with its box reaching from y = 0 to 1. The line from the camera at
    // (0, 12, -6) to the trap's centre enters that box at about (2.88, 0.5, -0.25), above the
    // trap's top at 0.25, so the trap is hit first only when this layer is left out.
    BoxCollider* character = Trap("character", {3, 0.5f, 0}, characterLayer);
    character->size = {0.5f, 1, 0.5f};
    struct Case {
        BoxCollider* trap;
    };
    for (const Case c : {Case{left}, Case{right}}) {
        const Vector3 screen = cam->WorldToScreenPoint(c.trap->transform().position());
        RaycastHit hit;
        // The mask is inverted: every layer except the characters' takes part in the cast.
        ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay({screen.x, screen.y}), hit, INFINITY,
                                     ~LayerMask::GetMask({characterLayer})));
        EXPECT_EQ(hit.collider, c.trap) << c.trap->name();
    }
    const Vector3 screen = cam->WorldToScreenPoint(character->transform().position());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay({screen.x, screen.y}), hit));
    EXPECT_EQ(hit.collider, character) << "without the mask the character is in the way";
}

TEST_F(CameraTest, WorldToScreenPointInvertsScreenPointToRay) {
    Camera* cam = RunCamera();
    // The corners, the centre and two uneven points, so an error in scale, offset or a swapped
    // axis would show.
    const Vector2 points[] = {{0, 0}, {540, 960}, {1080, 1920}, {100, 1700}, {1000, 50}};
    for (const Vector2& s : points) {
        const Ray ray = cam->ScreenPointToRay(s);
        // Points at different depths on one ray must all project back to the same pixel, within
        // 0.05.
        for (const float d : {1.0f, 7.5f, 40.0f}) {
            const Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(d));
            EXPECT_NEAR(back.x, s.x, 0.05f) << s.x << "," << s.y << " at " << d;
            EXPECT_NEAR(back.y, s.y, 0.05f) << s.x << "," << s.y << " at " << d;
            EXPECT_GT(back.z, 0);
        }
    }
    // A point behind the camera reports a negative depth.
    EXPECT_LT(cam->WorldToScreenPoint(cam->transform().position() - cam->transform().forward()).z, 0);
}

}  // namespace
