// A character's arms: at rest while it stands, swinging while it walks, raised while it falls.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "run/CharacterLimbs.h"

namespace {
class Limbs : public TestWorld {
protected:
    Limbs() {
        GameObject* root = NewGameObject("Character");
        agent = root->AddComponent<NavMeshAgent>();
        agent->speed = 5;
        body = root->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        arm = NewGameObject("Left Arm", &root->transform);
        limbs = root->AddComponent<CharacterLimbs>();
        limbs->leftArm = arm;
        limbs->agent = agent;
        limbs->body = body;
    }
    // The arm's largest swing forward or back over a second, in degrees from hanging down.
    float Swing() {
        float most = 0;
        for (int i = 0; i < 60; ++i) {
            Step();
            const Vector3 down = arm->transform.localRotation * Vector3{0, -1, 0};
            most = std::max(most, std::acos(std::clamp(-down.y, -1.0f, 1.0f)) * Mathf::Rad2Deg);
        }
        return most;
    }
    NavMeshAgent* agent;
    Rigidbody* body;
    GameObject* arm;
    CharacterLimbs* limbs;
};

TEST_F(Limbs, ArmsRestSwingAndGoUpWithWhatTheCharacterDoes) {
    EXPECT_LT(Swing(), 1.0f) << "standing still";
    agent->Warp({0, 0, 0});
    agent->SetDestination({0, 0, 100});
    const float walking = Swing();
    EXPECT_GT(walking, 15.0f) << "walking";
    EXPECT_LE(walking, CharacterLimbs::kSwing + 0.5f);
    agent->isStopped = true;
    body->isKinematic = false;
    body->useGravity = true;
    body->velocity = {0, -3, 0};
    Step(3);
    EXPECT_TRUE(limbs->falling());
    EXPECT_GT(Swing(), 120.0f) << "falling: the arms are up over the head";
}
}  // namespace
