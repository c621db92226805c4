// A character's arms: at rest while it stands, swinging while it walks, raised while it falls.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "run/CharacterLimbs.h"

namespace {
// One character with a navigation agent, a body and a left arm. The body starts kinematic and
// without gravity, so it stays up until a test switches both to make it fall.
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
            // Turns the hanging direction by the arm's rotation and reads the angle from its
            // height: y of -1 is 0 degrees, 0 is 90 and 1 is 180, straight up.
            const Vector3 down = arm->transform.localRotation * Vector3{0, -1, 0};
            // Rounding can push the value just past 1, where acos has no result, so it is clamped
            // first.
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
    // At speed 5 a target 100 away takes some 20 seconds, so the character is walking for the
    // whole measured second.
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

// A long rest must not stop the component from noticing a fall.
TEST_F(Limbs, ACharacterThatStoodStillALongTimeStillFalls) {
    EXPECT_LT(Swing(), 1.0f);
    EXPECT_LT(Swing(), 1.0f) << "standing";
    // Dropped where it stands, with no walk first: the trap opening under it.
    body->isKinematic = false;
    body->useGravity = true;
    // Unlike the test above, the body gets no starting speed. Gravity has to build it up, so more
    // frames pass before the check.
    Step(20);
    EXPECT_TRUE(limbs->falling());
    EXPECT_GT(Swing(), 120.0f);
}

}  // namespace

namespace {
// A character that runs and stops: its figure hops once and settles; the character itself stays put.
class Hop : public TestWorld {
protected:
    // The figure hangs two levels below the character, so its local height shows the hop apart
    // from any movement of the character.
    Hop() {
        root = NewGameObject("Character");
        agent = root->AddComponent<NavMeshAgent>();
        agent->speed = 6;
        body = root->AddComponent<Rigidbody>();
        body->isKinematic = true;
        GameObject* model = NewGameObject("Model", &root->transform);
        figure = NewGameObject("Figure", &model->transform);
        limbs = root->AddComponent<CharacterLimbs>();
        limbs->agent = agent;
        limbs->body = body;
        limbs->figure = figure;
    }
    // The figure's highest lift over that many frames.
    float HighestLift(int frames) {
        // Starts at 0, so a figure that only dips below its place counts as no lift.
        float most = 0;
        for (int i = 0; i < frames; ++i) {
            Step();
            most = std::max(most, figure->transform.localPosition.y);
        }
        return most;
    }
    GameObject* root;
    GameObject* figure;
    NavMeshAgent* agent;
    Rigidbody* body;
    CharacterLimbs* limbs;
};

TEST_F(Hop, ARunThatStopsEndsInOneHopOfTheFigureThatSettles) {
    EXPECT_LT(HighestLift(30), 1e-4f) << "standing: no hop";
    agent->Warp({0, 0, 0});
    // Three units at speed 6 take at least half a second, about 30 frames, so the 20 frames
    // checked next end before the stop.
    agent->SetDestination({0, 0, 3});
    EXPECT_LT(HighestLift(20), 1e-4f) << "running: no hop yet";
    float arrivalLift = 0;
    // Goes one frame at a time to catch the hop as it begins; the limit of 120 ends the wait if
    // none comes.
    for (int i = 0; i < 120 && arrivalLift <= 0; ++i) arrivalLift = HighestLift(1);
    EXPECT_TRUE(limbs->hopping()) << "the stop starts the hop";
    const Vector3 stoppedAt = root->transform.position();
    // The frame that ended the wait belongs to the hop too, so its lift is included. The tolerance
    // below allows for frames that fall either side of the peak.
    const float lift = std::max(arrivalLift, HighestLift(30));
    EXPECT_NEAR(lift, CharacterLimbs::kHopHeight, 0.02f);
    EXPECT_FALSE(limbs->hopping()) << "the hop has settled";
    EXPECT_NEAR(figure->transform.localPosition.y, 0, 1e-5f);
    EXPECT_NEAR(figure->transform.localScale.y, 1, 1e-5f) << "back to its own shape";
    EXPECT_EQ(root->transform.position(), stoppedAt) << "only the figure moves, never the character";
    EXPECT_LT(HighestLift(60), 1e-4f) << "one hop per stop";
}

// The agent stops here as well, but the body is falling, and that must not count as the end of a
// run.
TEST_F(Hop, AFallIsNoLanding) {
    agent->Warp({0, 0, 0});
    agent->SetDestination({0, 0, 100});
    Step(30);
    agent->isStopped = true;
    body->isKinematic = false;
    body->useGravity = true;
    body->velocity = {0, -3, 0};
    EXPECT_LT(HighestLift(40), 1e-4f);
    EXPECT_FALSE(limbs->hopping());
}

TEST_F(Hop, ACharacterThatStoodStillALongTimeStillRunsAndHops) {
    EXPECT_LT(HighestLift(120), 1e-4f) << "standing";
    agent->SetDestination({0, 0, 3});
    Step(20);
    // These 120 frames cover the rest of the run, the stop and the hop.
    EXPECT_GT(HighestLift(120), 0.1f) << "sent running, it hops when it stops";
    EXPECT_LT(HighestLift(120), 1e-4f) << "standing again";
    // Sends it back over the same distance to show that a finished hop leaves the next one free to
    // start.
    agent->SetDestination({0, 0, 0});
    Step(20);
    EXPECT_GT(HighestLift(120), 0.1f) << "and again";
}
}  // namespace
