// The sea's looks: the splash rings where a character drops in, and the crests rolling on the water.
// They only show: no collider, no draw from the game's random numbers, nothing left behind.
#include <gtest/gtest.h>

#include "RunCoreWorld.h"
#include "platform/core/Random.h"
#include "run/SplashRing.h"
#include "run/WaterWaves.h"

namespace runcore {
namespace {

using WaterLooks = RunCoreWorld;

// What the game scene lays on the water: a ring that spreads and fades.
Prefab OneRing() {
    // The prefab is a function, so each splash builds a new ring of its own. It starts with alpha
    // 0 and stays invisible until the component gives it a colour.
    return [] {
        GameObject* g = CreatePrimitive(PrimitiveType::Ring, "Splash Ring", {1, 1, 1, 0});
        g->AddComponent<SplashRing>();
        return g;
    };
}

TEST_F(WaterLooks, ACharacterDroppingInLeavesARingOnTheSurfaceThatSpreadsFadesAndGoes) {
    Build(1);
    water->splashRing = OneRing();
    Step();
    CharactereScript_TRIV_V2* c = gm->listCharacters.front().get();
    c->Fall();
    SplashRing* ring = nullptr;
    // The time the fall takes is not fixed here, so the test looks for a ring after every frame
    // and gives up after 120.
    for (int i = 0; i < 120 && !ring; ++i) {
        Step();
        const auto rings = engine().FindObjectsOfType<SplashRing>();
        if (!rings.empty()) ring = rings.front();
    }
    ASSERT_NE(ring, nullptr) << "no ring where the character dropped in";
    // The ring destroys its own object at the end of its life. This reference can still be asked
    // whether the object exists, while the plain ring pointer must not be used after that.
    Ref<GameObject> ringObject = ring->gameObject();
    Step();  // its first frame shown
    // The water's box reaches from y -5 to -3: the ring lies just over its top.
    EXPECT_NEAR(ring->transform().position().y, -3.0f, 0.1f);
    EXPECT_EQ(ringObject->GetComponent<Collider>(), nullptr) << "a ring is only seen";
    // Size and alpha are compared with their own first values, so the test holds for any starting
    // size, speed or strength of the ring.
    const float firstSize = ring->transform().localScale.x;
    const float firstAlpha = ring->ring->color.a;
    Step(20);
    EXPECT_GT(ring->transform().localScale.x, firstSize) << "the ring spreads";
    EXPECT_LT(ring->ring->color.a, firstAlpha) << "and fades";
    RunFor(ring->lifetime + 0.2f);
    EXPECT_FALSE(ringObject) << "a finished ring is gone";
}

TEST_F(WaterLooks, ASecondRingWaitsUnseenThenSpreadsLikeTheFirst) {
    GameObject* g = CreatePrimitive(PrimitiveType::Ring, "Late Ring", {1, 1, 1, 0});
    auto* ring = g->AddComponent<SplashRing>();
    // Set before the first frame, so the ring never begins to spread without its delay.
    ring->delay = 0.3f;
    Step(6);
    EXPECT_EQ(ring->progress(), 0.0f);
    EXPECT_EQ(ring->ring->color.a, 0.0f) << "unseen while it waits";
    EXPECT_NEAR(g->transform.localScale.x, ring->startDiameter, 1e-4f);
    // Together with the six frames before, this passes the 0.3 s delay, so the ring must now be on
    // its way.
    RunFor(0.4f);
    EXPECT_GT(ring->progress(), 0.0f);
    EXPECT_GT(ring->ring->color.a, 0.0f);
}

class Waves : public TestWorld {
protected:
    // All settings are made before the step, because the crests are laid out from them when the
    // component starts.
    WaterWaves* Lay(int crests) {
        GameObject* g = NewGameObject("Waves");
        auto* w = g->AddComponent<WaterWaves>();
        w->surfaceY = -1.1f;
        w->areaMin = {-10, -10};
        w->areaMax = {10, 10};
        w->keepouts.push_back({{-4, -3}, {4, 3}});  // the island
        w->crestCount = crests;
        Step();
        return w;
    }
};

TEST_F(Waves, CrestsLieOnTheSurfaceAroundTheIslandAndNeverUnderIt) {
    WaterWaves* w = Lay(30);
    // A crest that finds no room may be left out, so fewer than 30 is accepted but never more.
    EXPECT_GT(w->crestsLaid(), 15);
    EXPECT_LE(w->crestsLaid(), 30);
    // The crests roll, so their places are read again every ten frames, 24 times in all.
    for (int frame = 0; frame < 240; frame += 10) {
        for (Transform* crest : w->transform().children()) {
            const Vector3 p = crest->localPosition;
            const float half = crest->localScale.x * 0.5f;
            EXPECT_NEAR(p.y, -1.1f, 1e-5f);
            // The crest counts with its full width along x but only with its centre along z. A
            // crest 2 wide at x 4.5 reaches back to 3.5 and so overlaps the island, which ends at
            // 4.
            const bool overIsland = p.x + half > -4 && p.x - half < 4 && p.z > -3 && p.z < 3;
            EXPECT_FALSE(overIsland) << "a crest at " << p.x << ", " << p.z << " lies under the island";
            EXPECT_EQ(crest->gameObject()->GetComponent<Collider>(), nullptr);
        }
        Step(10);
    }
}

TEST_F(Waves, CrestsSwellAndFadeOutOfStepAndTheShallowsBreathe) {
    GameObject* shallow = CreatePrimitive(PrimitiveType::Cube, "Shallow", {0.3f, 0.6f, 0.9f, 1});
    GameObject* g = NewGameObject("Waves");
    auto* w = g->AddComponent<WaterWaves>();
    w->shallow = shallow->GetComponent<MeshRenderer>();
    w->crestCount = 12;
    // With no area kept free, all 12 crests find a place, and the exact count below can be relied
    // on.
    w->keepouts.clear();
    Step();
    std::vector<MeshRenderer*> crests;
    // The renderers are gathered once and read for 480 frames, so the crests must be reused and
    // not replaced while they fade.
    for (Transform* crest : g->transform.children())
        crests.push_back(crest->gameObject()->GetComponent<MeshRenderer>());
    ASSERT_EQ(crests.size(), 12u);
    float least = 1, most = 0, shallowLeast = 1, shallowMost = 0;
    int seenTogether = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Step();
        int shown = 0;
        for (MeshRenderer* r : crests) {
            least = std::min(least, r->color.a);
            most = std::max(most, r->color.a);
            // An alpha above 0.05 counts as seen. The highest number seen in one frame must stay
            // below 12, which means that in every frame at least one crest is hidden.
            shown += r->color.a > 0.05f ? 1 : 0;
        }
        seenTogether = std::max(seenTogether, shown);
        shallowLeast = std::min(shallowLeast, w->shallow->color.r);
        shallowMost = std::max(shallowMost, w->shallow->color.r);
    }
    EXPECT_LT(least, 0.01f) << "a crest fades away";
    EXPECT_GT(most, 0.8f * w->crestColor.a) << "and swells in";
    EXPECT_LT(seenTogether, 12) << "not all in step";
    EXPECT_GT(seenTogether, 1);
    EXPECT_GT(shallowMost - shallowLeast, 0.02f) << "the shallows' colour moves";
    // The shallows start with red at 0.3. A blend toward white can only raise it, so a lower value
    // would mean the colour drifts the wrong way.
    EXPECT_GE(shallowLeast, 0.3f - 1e-5f) << "toward white only";
}

TEST_F(Waves, TheSeaDrawsNothingFromTheGamesRandomNumbers) {
    Random::InitState(11);
    // The whole state is compared, so a single draw is enough to fail. Laying the crests happens
    // after this copy, which covers their placement as well as their movement.
    const Random::State before = Random::GetState();
    Lay(30);
    RunFor(2.0f);
    const Random::State after = Random::GetState();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(after.s[i], before.s[i]) << "the bot's and the run's draws would shift";
}
}  // namespace
}  // namespace runcore
