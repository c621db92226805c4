// Handles between objects: a Ref reads as null once its object is gone, and never finds another one.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

using ObjectRef = TestWorld;

// The non-zero default lets a test see that a handle reached a real, constructed component.
class Health : public Component {
public:
    int points = 3;
};

// A handle converts up the class hierarchy, never silently down it.
static_assert(std::is_convertible_v<Ref<Health>, Ref<Component>>);
// Not every Component is a Health, so the downward conversion must fail to compile rather than
// give a wrong handle at run time.
static_assert(!std::is_convertible_v<Ref<Component>, Ref<Health>>);
static_assert(!std::is_convertible_v<Ref<GameObject>, Ref<Component>>);

TEST_F(ObjectRef, ReadsTheObjectWhileItLives) {
    GameObject* g = NewGameObject("Hero");
    Health* h = g->AddComponent<Health>();
    const Ref<GameObject> rg = g;
    const Ref<Health> rh = h;
    const Ref<Component> asComponent = rh;  // a handle to a derived class converts to its base

    EXPECT_EQ(rg.get(), g);
    EXPECT_EQ(rh->points, 3);
    EXPECT_EQ(asComponent.get(), h);
    EXPECT_TRUE(rg == g);
    EXPECT_FALSE(rg == nullptr);
    EXPECT_TRUE(Ref<Health>() == nullptr);
    // WasSet tells a handle that never pointed at anything from one whose object has died; both
    // compare equal to nullptr.
    EXPECT_FALSE(Ref<Health>().WasSet());
    EXPECT_FALSE(Ref<Health>(nullptr));
}

TEST_F(ObjectRef, ReadsNullOnceTheObjectIsDestroyed) {
    GameObject* g = NewGameObject("Hero");
    const Ref<GameObject> rg = g;
    const Ref<Health> rh = g->AddComponent<Health>();
    Destroy(g);
    // Destroy takes effect as the frame runs, so the handles are checked after a Step. The
    // component's handle goes null too, though only its GameObject was destroyed.
    Step();
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rh);
    EXPECT_EQ(rg.get(), nullptr);
    EXPECT_TRUE(rh == nullptr);
    EXPECT_TRUE(rg.WasSet()) << "a handle remembers it once pointed at something";
}

TEST_F(ObjectRef, NeverFindsANewObjectInTheOldPlace) {
    const size_t before = Object::LiveCount();
    GameObject* first = NewGameObject("First");
    const Ref<GameObject> old = first;
    // Takes effect at once, without a Step, so the count is back at its start and the place is
    // free before the new objects are made.
    engine().DestroyImmediate(first);
    EXPECT_EQ(Object::LiveCount(), before);
    // Fill many slots so the freed one is reused.
    std::vector<Ref<GameObject>> fresh;
    for (int i = 0; i < 64; ++i) fresh.emplace_back(NewGameObject("New"));
    EXPECT_FALSE(old);
    for (const Ref<GameObject>& r : fresh) {
        EXPECT_TRUE(r);
        // Even if one of the 64 got the old object's place, its handle must differ from the stale
        // one, so comparing places alone would not do.
        EXPECT_FALSE(r == old);
    }
}

TEST_F(ObjectRef, ReadsNullAfterASceneLoadUnlessKept) {
    GameObject* kept = nullptr;
    GameObject* lost = nullptr;
    // The scene function runs inside LoadSceneNow and fills in the two pointers, so they are
    // declared outside it and read only after the load.
    engine().RegisterScene("Level", [&] {
        kept = NewGameObject("Kept");
        lost = NewGameObject("Lost");
        DontDestroyOnLoad(kept);
    });
    engine().RegisterScene("Next", [] {});
    engine().LoadSceneNow("Level");
    // Taken while both objects live. After the next load the raw pointer lost is stale, so only
    // the handles are asked.
    const Ref<GameObject> rk = kept, rl = lost;
    const Ref<Health> rlh = lost->AddComponent<Health>();
    engine().LoadSceneNow("Next");
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rl);
    EXPECT_FALSE(rlh);
}

TEST_F(ObjectRef, LiveCountReturnsToItsStartWhenTheSceneIsGone) {
    const size_t before = Object::LiveCount();
    for (int i = 0; i < 10; ++i) {
        GameObject* g = NewGameObject("Box");
        g->AddComponent<Health>();
        NewGameObject("Lid", &g->transform)->AddComponent<Health>();
    }
    // Each round makes two GameObjects with one Health each, which is 4 objects, so 10 rounds add
    // 40.
    EXPECT_EQ(Object::LiveCount(), before + 40);
    // Only the boxes, which have no parent, are destroyed; each lid and the components have to go
    // with their box for the count to return to its start.
    for (GameObject* g : engine().FindGameObjectsWithTag("Untagged"))
        if (!g->transform.parent()) Destroy(g);
    Step();
    EXPECT_EQ(Object::LiveCount(), before);
}

}  // namespace
