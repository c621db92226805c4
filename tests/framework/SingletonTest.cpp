/*
 * Checks the ways a component can be the single one of its kind: the first registered wins, the
 * last wins, or one is made on first request. The tests create rival components, destroy some and
 * load scenes, then ask which one is registered. Destruction takes effect during a frame, so a
 * step comes before the result is read.
 */
#include "framework/SessionManager.h"
#include "framework/Singleton.h"
#include "TestWorld.h"

namespace {

TEST_F(TestWorld, TwoSessionManagersCountOnce) {
    GameObject* a = NewGameObject("SessionA");
    GameObject* b = NewGameObject("SessionB");
    a->AddComponent<SessionManager>();
    // A Ref turns false once its object is destroyed, which a raw pointer could not tell.
    Ref<GameObject> second = b;
    b->AddComponent<SessionManager>();
    Step();
    EXPECT_EQ(SessionManager::SessionCount(), 1);
    EXPECT_FALSE(second) << "the second manager's whole object is gone";
    EXPECT_EQ(SessionManager::Instance.get()->gameObject(), a);
}

TEST_F(TestWorld, ADestroyedSessionManagerCountsAsAbsent) {
    GameObject* a = NewGameObject("SessionA");
    a->AddComponent<SessionManager>();
    Destroy(a);
    // The first manager is really gone after this frame, so the next one registers as the first
    // and counts a second session.
    Step();
    NewGameObject("SessionB")->AddComponent<SessionManager>();
    EXPECT_EQ(SessionManager::SessionCount(), 2);
    EXPECT_TRUE(SessionManager::Instance);
}

class Holder : public Component {
public:
    static inline Ref<Holder> instance;
    // Each later component replaces the one registered before it.
    void Awake() override { SingleInstance::RegisterLast(instance, this); }
};

TEST_F(TestWorld, LastOneWins) {
    NewGameObject("one")->AddComponent<Holder>();
    Holder* second = NewGameObject("two")->AddComponent<Holder>();
    EXPECT_EQ(Holder::instance.get(), second);
}

class Persistent : public Component {
public:
    static inline Ref<Persistent> Instance;
    // The later copy gives way. With the last argument true the registered object also outlives a
    // scene load, as the test below needs.
    void Awake() override { SingleInstance::RegisterFirst(Instance, this, true); }
};

TEST_F(TestWorld, FirstOneWinsAndSurvivesSceneLoads) {
    engine().RegisterScene("level", [] { NewGameObject("Ads")->AddComponent<Persistent>(); });
    engine().LoadSceneNow("level");
    Persistent* first = Persistent::Instance.get();
    ASSERT_NE(first, nullptr);
    engine().LoadScene("level");
    Step();  // the load happens at the end of the frame; the new scene's copy destroys itself
    Step();
    EXPECT_EQ(Persistent::Instance.get(), first);
    EXPECT_EQ(engine().FindObjectsOfType<Persistent>().size(), 1u);
}

// Each lazy test has a type of its own, so an instance kept by one cannot reach another.
class Lazy : public LazySingleton<Lazy> {};

TEST_F(TestWorld, LazySingletonMadeWhenNoneExists) {
    Lazy* made = Lazy::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Lazy::Instance(), made);
    EXPECT_FALSE(Log::Contains("There is more than one"));
}

class LazyFound : public LazySingleton<LazyFound> {};

TEST_F(TestWorld, LazySingletonFindsTheSceneOnesAndComplainsOfTwo) {
    LazyFound* first = NewGameObject("a")->AddComponent<LazyFound>();
    NewGameObject("b")->AddComponent<LazyFound>();
    // The earlier of the two is used in spite of the complaint.
    EXPECT_EQ(LazyFound::Instance(), first);
    EXPECT_TRUE(Log::Contains("There is more than one LazyFound in the scene."));
}

class LazyGone : public LazySingleton<LazyGone> {};

TEST_F(TestWorld, LazySingletonReplacesADestroyedInstance) {
    LazyGone* first = NewGameObject("a")->AddComponent<LazyGone>();
    EXPECT_EQ(LazyGone::Instance(), first);
    Destroy(first->gameObject());
    Step();
    LazyGone* again = LazyGone::Instance();
    ASSERT_NE(again, nullptr);
    // The replacement is in the scene, and the destroyed one is no longer found.
    EXPECT_EQ(engine().FindObjectsOfType<LazyGone>().size(), 1u);
}

}  // namespace
