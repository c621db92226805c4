/*
 * Walks agents through simulated frames and checks where they stand, which way they face and
 * whether they still have a path. A test builds an agent with the fixture's helper, sets a
 * destination, then moves time on with Step or RunFor, because walking and turning happen only as
 * frames pass. Expected positions are speed times time at 60 frames a second, so another frame
 * length would shift them. Time::timeScale is shared by everything that runs, so the test that
 * changes it sets it back to 1.
 */
#include <gtest/gtest.h>

#include "platform/physics/NavMeshAgent.h"
#include "support/TestWorld.h"

namespace {

class NavMeshAgentTest : public TestWorld {
protected:
    // With an angular speed of 0 the agent faces its way within one frame; a test about turning
    // sets its own value afterwards.
    NavMeshAgent* Agent(Vector3 pos, float speed) {
        GameObject* g = NewGameObject("character");
        g->transform.localPosition = pos;
        auto* agent = g->AddComponent<NavMeshAgent>();
        agent->speed = speed;
        agent->angularSpeed = 0;  // turn at once
        return agent;
    }
};

TEST_F(NavMeshAgentTest, ArrivesAfterDistanceOverSpeedAndStops) {
    NavMeshAgent* agent = Agent({0, 1.5f, 0}, 2.0f);
    // The ground distance is the root of 6 * 6 + 8 * 8, which is 10; counting the climb from 1.5
    // to 7 would make it longer.
    ASSERT_TRUE(agent->SetDestination({6, 7, 8}));  // 10 units away on the ground; its height is ignored
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 10);
    // 299 frames cover 299 * 2 / 60 = 9.967 units, leaving 2 / 60, exactly one frame's stride, for
    // the single Step below.
    Step(299);  // 5 s at 2 units/s is 300 frames
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), 2.0f / 60, 1e-3f);
    EXPECT_NEAR(agent->velocity().Magnitude(), 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(agent->transform().position().y, 1.5f) << "keeps its height";
    Step();
    const Vector3 p = agent->transform().position();
    EXPECT_NEAR(p.x, 6, 1e-4f);
    EXPECT_NEAR(p.z, 8, 1e-4f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0);
    Step(30);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_NEAR(agent->transform().position().x, 6, 1e-4f) << "stays where it arrived";
}

TEST_F(NavMeshAgentTest, FacesTheWayItWalks) {
    struct Case {
        Vector3 target;
        float yaw;
    };
    // Yaw is measured from +Z towards +X and reads from 0 up to 360, so walking to -X gives 270
    // and not -90.
    const Case cases[] = {{{5, 0, 0}, 90}, {{0, 0, 5}, 0}, {{-5, 0, 0}, 270}, {{0, 0, -5}, 180}};
    for (const Case& c : cases) {
        NavMeshAgent* agent = Agent({0, 0, 0}, 1);
        agent->SetDestination(c.target);
        Step();
        EXPECT_NEAR(agent->transform().eulerAngles().y, c.yaw, 1e-2f) << c.target.x << "," << c.target.z;
        Destroy(agent->gameObject());
    }
}

TEST_F(NavMeshAgentTest, TurnsNoFasterThanItsAngularSpeed) {
    NavMeshAgent* agent = Agent({0, 0, 0}, 1);
    agent->angularSpeed = 60;          // degrees per second
    agent->SetDestination({5, 0, 0});  // a quarter turn away
    // Half a second at 60 degrees a second turns 30 of the 90 degrees, while the position has
    // already moved 0.5 units straight along X.
    RunFor(0.5f);
    EXPECT_NEAR(agent->transform().eulerAngles().y, 30, 0.5f);
    EXPECT_NEAR(agent->transform().position().x, 0.5f, 1e-3f) << "walks straight while it turns";
}

TEST_F(NavMeshAgentTest, StoppingDistanceIsStoppedWarpAndSwitchedOff) {
    NavMeshAgent* agent = Agent({0, 0, 0}, 3);
    agent->stoppingDistance = 1;
    agent->SetDestination({10, 0, 0});
    // The agent halts 1 unit short, at 9, after 3 of the 5 seconds; reaching the stopping distance
    // counts as arriving and ends the path.
    RunFor(5);
    EXPECT_NEAR(agent->transform().position().x, 9, 1e-3f);
    EXPECT_FALSE(agent->hasPath());

    agent->SetDestination({0, 0, 0});
    agent->isStopped = true;
    RunFor(1);
    EXPECT_NEAR(agent->transform().position().x, 9, 1e-3f);
    EXPECT_TRUE(agent->hasPath()) << "a stopped agent keeps its path";
    agent->isStopped = false;
    // Clearing isStopped is enough to resume the kept path: one second at speed 3 leads from 9
    // back to 6.
    RunFor(1);
    EXPECT_NEAR(agent->transform().position().x, 6, 1e-3f);

    // Warp drops the old path (the character's GotTo warps to itself, then walks anew).
    ASSERT_TRUE(agent->Warp({2, 0.5f, 2}));
    EXPECT_FALSE(agent->hasPath());
    RunFor(1);
    EXPECT_EQ(agent->transform().position(), (Vector3{2, 0.5f, 2}));

    // A falling character's agent is off: it neither walks nor takes a destination.
    agent->SetDestination({-10, 0, 2});
    // Switching off drops the path set just above, and until the agent is on again both
    // SetDestination and Warp refuse by returning false and leave the position alone.
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->SetDestination({-10, 0, 2}));
    EXPECT_FALSE(agent->Warp({0, 0, 0}));
    RunFor(1);
    EXPECT_EQ(agent->transform().position(), (Vector3{2, 0.5f, 2}));
}

TEST_F(NavMeshAgentTest, TimeScaleSlowsTheWalk) {
    NavMeshAgent* agent = Agent({0, 0, 0}, 2);
    agent->SetDestination({10, 0, 0});
    Time::timeScale = 0.5f;
    // RunFor counts unscaled time: 2 seconds at half scale are 1 second of walking, so 2 units
    // instead of 4.
    RunFor(2);
    Time::timeScale = 1;
    EXPECT_NEAR(agent->transform().position().x, 2, 1e-3f);
}

}  // namespace
