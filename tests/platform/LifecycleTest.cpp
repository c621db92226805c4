// Component hooks in the order game code relies on: creation, first frame, activation, destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>
#include <thread>

#include "HookJournal.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace {

// Keeps only the hooks that happen once or on state changes (drops the per-frame ones).
Journal WithoutFrames(const Journal& journal) {
    Journal out;
    // Both names are needed: ".LateUpdate" doesn't contain ".Update", since its dot stands before
    // "Late".
    for (const std::string& e : journal)
        if (e.find(".Update") == std::string::npos && e.find(".LateUpdate") == std::string::npos)
            out.push_back(e);
    return out;
}

// Checks when the engine calls each component hook. Probe and the small components below write
// "object.hook" entries to the one journal behind Hooks(), and a test makes objects, steps frames
// and compares the whole list, so a missing, doubled or misplaced hook shows. That journal is
// shared by the tests, so the constructor empties it. Creation and activation call their hooks at
// once, Start and the updates wait for a step, and destruction comes at the end of a frame.
class Lifecycle : public TestWorld {
public:
    Lifecycle() { Hooks().clear(); }
};

TEST_F(Lifecycle, ActiveObjectWakesAtCreationAndStartsBeforeItsFirstUpdate) {
    Journal& j = Hooks();
    GameObject* a = NewGameObject("A");
    a->AddComponent<Probe>();
    // Both hooks have run by the time AddComponent returns, so anything the caller sets on the
    // component afterwards comes too late for its Awake.
    EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable"}));

    Step();
    EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
    Step();
    EXPECT_EQ(j.size(), 7u);
    EXPECT_EQ(j[5], "A.Update");
    EXPECT_EQ(j[6], "A.LateUpdate");
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrameBeforeItsUpdate) {
    Journal& j = Hooks();
    GameObject* a = NewGameObject("A");
    Probe* p = a->AddComponent<Probe>();
    GameObject* b = NewGameObject("B");
    p->onUpdate = [&] {
        // onUpdate runs every frame, and the check keeps it from adding a second Probe in the next
        // one.
        if (!b->GetComponent<Probe>()) b->AddComponent<Probe>();
    };
    Step();
    // B wakes inside A's Update, when the Start pass of this frame is already over. It gets no
    // Update either, as no component may update before its Start.
    EXPECT_EQ(EntriesOf(j, "B"), (Journal{"B.Awake", "B.OnEnable"}));
    Step();
    EXPECT_EQ(EntriesOf(j, "B"), (Journal{"B.Awake", "B.OnEnable", "B.Start", "B.Update", "B.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWaitsForActivationBeforeAwake) {
    Journal& j = Hooks();
    GameObject* a = NewGameObject("A");
    // Switched off before the component is added, as on an active object Awake would run inside
    // AddComponent.
    a->SetActive(false);
    a->AddComponent<Probe>();
    Step(3);
    EXPECT_TRUE(j.empty());

    a->SetActive(true);
    EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable"}));
    Step();
    EXPECT_EQ(WithoutFrames(j), (Journal{"A.Awake", "A.OnEnable", "A.Start"}));

    a->SetActive(false);
    Step();
    a->SetActive(true);
    Step();
    // Awake and Start happen once in a component's life; enable and disable on every change.
    EXPECT_EQ(WithoutFrames(j), (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable"}));
}

TEST_F(Lifecycle, ChildrenFollowTheActivationOfTheirParent) {
    Journal& j = Hooks();
    GameObject* parent = NewGameObject("Parent");
    // The parent is off before the children exist, so their components are added asleep.
    parent->SetActive(false);
    GameObject* child = NewGameObject("Child", &parent->transform);
    GameObject* hidden = NewGameObject("Hidden", &parent->transform);
    hidden->SetActive(false);
    child->AddComponent<Probe>();
    hidden->AddComponent<Probe>();
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf is the object's own switch and stays true; activeInHierarchy also needs every
    // parent to be on.
    EXPECT_TRUE(child->activeSelf());
    Step();
    EXPECT_TRUE(j.empty());

    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"Child.Awake", "Child.OnEnable"}));  // a child hidden by itself stays asleep
    parent->SetActive(false);
    EXPECT_EQ(j.back(), "Child.OnDisable");
    EXPECT_TRUE(EntriesOf(j, "Hidden").empty());
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    Journal& j = Hooks();
    GameObject* shelf = NewGameObject("Shelf");
    shelf->SetActive(false);
    GameObject* item = NewGameObject("Item");
    item->AddComponent<Probe>();
    item->transform.SetParent(&shelf->transform);
    // The hook runs inside SetParent, with no step between, just as it does for SetActive.
    EXPECT_EQ(j, (Journal{"Item.Awake", "Item.OnEnable", "Item.OnDisable"}));
    // The item's own switch was never touched, so leaving the inactive shelf is enough to enable
    // it again.
    item->transform.SetParent(nullptr);
    EXPECT_EQ(j.back(), "Item.OnEnable");
}

TEST_F(Lifecycle, DisabledComponentSkipsStartAndUpdateUntilEnabled) {
    Journal& j = Hooks();
    GameObject* a = NewGameObject("A");
    Probe* p = a->AddComponent<Probe>();
    // The component is already awake here, so disabling it holds back only Start and the updates.
    // Start stays owed and comes in the first frame after it is enabled.
    p->SetEnabled(false);
    Step(2);
    EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    EXPECT_FALSE(p->isActiveAndEnabled());
    p->SetEnabled(true);
    Step();
    EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start", "A.Update",
                          "A.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    Journal& j = Hooks();
    GameObject* parent = NewGameObject("Parent");
    GameObject* child = NewGameObject("Child", &parent->transform);
    GameObject* grandchild = NewGameObject("Grandchild", &child->transform);
    parent->AddComponent<Probe>();
    child->AddComponent<Probe>();
    grandchild->AddComponent<Probe>();
    Step();
    j.clear();
    // A Ref turns false once its object is gone, where the raw pointers would dangle after the
    // step below.
    const Ref<GameObject> refs[] = {parent, child, grandchild};

    Destroy(parent);
    for (const Ref<GameObject>& r : refs) {
        ASSERT_TRUE(r) << "still there until the end of the frame";
        // The mark reaches the whole tree at once, though the objects are still alive.
        EXPECT_TRUE(r->IsPendingDestroy());
    }
    // Find already passes over objects that wait for destruction, while a Ref still reaches them.
    EXPECT_EQ(engine().Find("Grandchild"), nullptr);
    EXPECT_TRUE(j.empty());

    Step();
    for (const char* who : {"Parent", "Child", "Grandchild"}) {
        const std::string w = who;
        // This frame still ran for them; the destruction hooks come last.
        EXPECT_EQ(EntriesOf(j, w),
                  (Journal{w + ".Update", w + ".LateUpdate", w + ".OnDisable", w + ".OnDestroy"}));
    }
    for (const Ref<GameObject>& r : refs) EXPECT_FALSE(r);
    EXPECT_TRUE(engine().objects().empty());
}

TEST_F(Lifecycle, DestroyWithDelayWaitsThatLongInScaledTime) {
    GameObject* a = NewGameObject("A");
    const Ref<GameObject> ref = a;
    Destroy(a, 0.5f);
    // 27 of the 30 frames that make 0.5 s. The object isn't marked until the delay has run out, so
    // it still counts as a normal one.
    RunFor(0.45f);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->IsPendingDestroy());

    Time::timeScale = 0;
    // 60 frames with no scaled time: the 3 frames still owed stay owed, and the 0.1 s after the
    // pause covers them.
    RunFor(1.0f);
    EXPECT_TRUE(ref) << "a paused game keeps the object";
    Time::timeScale = 1;
    RunFor(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyComponentKeepsItsObject) {
    Journal& j = Hooks();
    GameObject* a = NewGameObject("A");
    Probe* p = a->AddComponent<Probe>();
    const Ref<Probe> ref = p;
    Step();
    j.clear();
    Destroy(p);
    Step();
    EXPECT_EQ(j, (Journal{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
    Step();
    // Still the four entries from before: the object lives on but has nothing left to call.
    EXPECT_EQ(j.size(), 4u);
}

TEST_F(Lifecycle, NeverWokenComponentGetsNoDestroyHook) {
    Journal& j = Hooks();
    GameObject* a = NewGameObject("A");
    a->SetActive(false);
    a->AddComponent<Probe>();
    // Awake never ran, so neither OnDisable nor OnDestroy does. An OnDestroy can count on its
    // Awake having been called.
    Destroy(a);
    Step();
    EXPECT_TRUE(j.empty());
}

TEST_F(Lifecycle, TeardownOfTheEngineDestroysWhatIsLeft) {
    Journal& j = Hooks();
    {
        // While it lives, this second engine is the current one, and NewGameObject puts its
        // objects there. Its destructor at the end of the block runs the last hooks.
        Engine inner;
        NewGameObject("A")->AddComponent<Probe>();
        inner.Step(kFrame);
    }
    EXPECT_EQ(WithoutFrames(j), (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnDestroy"}));
    // The inner engine must hand the current place back, or the rest of the fixture would work on
    // an engine that is gone.
    EXPECT_EQ(Engine::Current(), &engine());
}

// A component that throws from one hook, with a standard exception or anything else.
class Thrower : public Component {
public:
    Thrower(std::string hook, bool standard) : hook_(std::move(hook)), standard_(standard) {}
    void Awake() override { Maybe("Awake"); }
    void OnEnable() override { Maybe("OnEnable"); }
    void Start() override { Maybe("Start"); }
    void Update() override { Maybe("Update"); }
    void OnDestroy() override { Maybe("OnDestroy"); }

private:
    // Called from each hook, but throws only in the one the test chose, so the others run as
    // usual.
    void Maybe(const char* hook) {
        if (hook_ != hook) return;
        if (standard_) throw std::runtime_error("boom");
        // An int is no std::exception, so only a handler that catches everything can stop it.
        throw 42;
    }
    std::string hook_;
    bool standard_;
};

TEST_F(Lifecycle, ExceptionInAHookIsLoggedAndOthersCarryOn) {
    for (const char* hook : {"Awake", "OnEnable", "Start", "Update", "OnDestroy"}) {
        for (const bool standard : {true, false}) {
            SCOPED_TRACE(std::string(hook) + (standard ? " std::exception" : " int"));
            // Both kinds of exception log the same "Exception in Awake of Bad" start, so a message
            // left from the first pass would satisfy the check of the second.
            Log::ClearSink();
            Journal& j = Hooks();
            j.clear();
            GameObject* bad = NewGameObject("Bad");
            // For Awake and OnEnable the throw happens inside this call. It must not come out of
            // AddComponent, or the test would end here.
            bad->AddComponent<Thrower>(hook, standard);
            GameObject* good = NewGameObject("Good");
            good->AddComponent<Probe>();
            Step(2);
            Destroy(bad);
            Destroy(good);
            Step();
            EXPECT_TRUE(Log::Contains(std::string("Exception in ") + hook + " of Bad"));
            EXPECT_EQ(WithoutFrames(j), (Journal{"Good.Awake", "Good.OnEnable", "Good.Start",
                                                 "Good.OnDisable", "Good.OnDestroy"}));
            // Two updates from Step(2) and one in the frame that ends with the destruction. When
            // Bad throws from Update it does so in each of these frames, ahead of Good.
            EXPECT_EQ(std::count(j.begin(), j.end(), "Good.Update"), 3);
        }
    }
}

// Records where it stood, and under whom, when it woke.
class Placed : public Component {
public:
    void Awake() override {
        awakePosition = transform().position();
        awakeParent = transform().parent();
        awakeChildren = transform().childCount();
    }
    Vector3 awakePosition{};
    Transform* awakeParent = nullptr;
    // -1 can't be a real count, so it would show that Awake never ran.
    int awakeChildren = -1;
};

GameObject* MakeCrate() {
    GameObject* crate = NewGameObject("Crate");
    crate->transform.localPosition = {1, 0, 0};
    // Added before the lid exists. Outside Instantiate, Awake would run right here and see no
    // children; inside it, waking is held back until the template is complete and placed.
    crate->AddComponent<Placed>();
    GameObject* lid = NewGameObject("Lid", &crate->transform);
    lid->transform.localPosition = {0, 2, 0};
    return crate;
}

TEST_F(Lifecycle, InstantiatePlacesTheCopyBeforeItWakes) {
    GameObject* shelf = NewGameObject("Shelf");
    shelf->transform.localPosition = {10, 0, 0};

    // The position is in world space: with the shelf at x 10, world x 3 becomes local x -7. The
    // lid sits 2 above the crate, so its world y is 4 + 2 = 6.
    GameObject* atPosition = Instantiate(MakeCrate, Vector3{3, 4, 5}, Quaternion{}, &shelf->transform);
    ASSERT_NE(atPosition, nullptr);
    const Placed* placed = atPosition->GetComponent<Placed>();
    EXPECT_EQ(placed->awakeParent, &shelf->transform);
    EXPECT_EQ(placed->awakeChildren, 1);
    EXPECT_NEAR(placed->awakePosition.x, 3, 1e-5);
    EXPECT_NEAR(placed->awakePosition.y, 4, 1e-5);
    EXPECT_NEAR(placed->awakePosition.z, 5, 1e-5);
    EXPECT_NEAR(atPosition->transform.localPosition.x, -7, 1e-5);
    EXPECT_NEAR(atPosition->transform.Find("Lid")->position().y, 6, 1e-5);

    // Under a parent without a position, the template's own local position is kept.
    GameObject* local = Instantiate(MakeCrate, &shelf->transform);
    // Here the crate's local x of 1 is kept, and the shelf's 10 makes it 11 in the world.
    EXPECT_NEAR(local->GetComponent<Placed>()->awakePosition.x, 11, 1e-5);
    EXPECT_EQ(shelf->transform.childCount(), 2);
}

TEST_F(Lifecycle, InstantiateOfABrokenTemplateIsLoggedAndReturnsNull) {
    // An empty template is refused with a message instead of being called.
    EXPECT_EQ(Instantiate(Prefab{}), nullptr);
    EXPECT_TRUE(Log::Contains("Instantiate called with an empty template"));
    EXPECT_EQ(Instantiate([]() -> GameObject* { throw std::runtime_error("no mesh"); }), nullptr);
    EXPECT_TRUE(Log::Contains("Exception in Instantiate: no mesh"));
    // The engine is not left inside a build: the next object wakes at once.
    Journal& j = Hooks();
    NewGameObject("After")->AddComponent<Probe>();
    EXPECT_EQ(j, (Journal{"After.Awake", "After.OnEnable"}));
}

TEST_F(Lifecycle, SetParentRefusesALoop) {
    GameObject* a = NewGameObject("A");
    GameObject* b = NewGameObject("B", &a->transform);
    GameObject* c = NewGameObject("C", &b->transform);
    // C is already below A through B, so this would close a ring, and a walk up the parents would
    // never reach a root. The refusal leaves both links as they were.
    a->transform.SetParent(&c->transform);
    EXPECT_EQ(a->transform.parent(), nullptr);
    EXPECT_EQ(c->transform.parent(), &b->transform);
    EXPECT_TRUE(Log::Contains("SetParent refused"));
}

TEST_F(Lifecycle, PostedWorkFromAnotherThreadRunsAtTheNextStepOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int runs = 0;
    std::thread worker([&] {
        engine().Post([&] {
            ranOn = std::this_thread::get_id();
            ++runs;
            // Work posted by posted work waits for the step after.
            engine().Post([&] { ++runs; });
        });
    });
    // Joining first makes certain that the work has been posted, so the zero below shows that it
    // waits for a step, not that the thread was slow.
    worker.join();
    EXPECT_EQ(runs, 0);
    Step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, mainThread);
    Step();
    EXPECT_EQ(runs, 2);
}

TEST_F(Lifecycle, PostedWorkThatThrowsIsLogged) {
    int after = 0;
    // The first call's exception must not take the rest of the queue with it: the second still
    // runs in the same step.
    engine().Post([] { throw std::runtime_error("reward lost"); });
    engine().Post([&] { ++after; });
    Step();
    EXPECT_TRUE(Log::Contains("Exception in posted call: reward lost"));
    EXPECT_EQ(after, 1);
}

TEST_F(Lifecycle, RunForStepsFixedFramesOfUnscaledTime) {
    // RunFor counts unscaled time: 1 s is 60 frames whatever the scale, while the game clock moves
    // only 0.5 s. The 0.25 s after it adds 15 frames, which makes 75.
    Time::timeScale = 0.5f;
    RunFor(1.0f);
    EXPECT_EQ(Time::frameCount, 60);
    EXPECT_NEAR(Time::unscaledTime, 1.0f, 1e-4);
    EXPECT_NEAR(Time::time, 0.5f, 1e-4);
    EXPECT_NEAR(Time::deltaTime, kFrame * 0.5f, 1e-6);

    RunFor(0.25f);
    EXPECT_EQ(Time::frameCount, 75);

    // A frame time of 0 would never use up the second, so the call is refused with a message and
    // no frame runs.
    engine().RunFor(1.0f, 0);
    EXPECT_EQ(Time::frameCount, 75);
    EXPECT_TRUE(Log::Contains("RunFor needs a positive frame time"));
}

TEST_F(Lifecycle, RunForStopsWhenTheGameQuits) {
    Journal& j = Hooks();
    Probe* p = NewGameObject("A")->AddComponent<Probe>();
    p->onUpdate = [&] {
        // Asked in the middle of frame 10, the quit lets that frame finish and ends the run there,
        // instead of after the 300 frames that 5 s would take.
        if (Time::frameCount == 10) engine().Quit();
    };
    RunFor(5.0f);
    EXPECT_EQ(Time::frameCount, 10);
    EXPECT_TRUE(engine().quitRequested());
    // Components hear of the quit once, though the run goes on to the end of the frame.
    EXPECT_EQ(std::count(j.begin(), j.end(), "A.Quit"), 1);
}

TEST_F(Lifecycle, PauseAndQuitReachComponentsAndListeners) {
    Journal& j = Hooks();
    std::vector<bool> heard;
    engine().AddPauseListener([&](bool paused) { heard.push_back(paused); });
    // This one throws every time, to show that the first listener and the components are still
    // told.
    engine().AddPauseListener([](bool) { throw std::runtime_error("listener failed"); });
    NewGameObject("A")->AddComponent<Probe>();
    GameObject* asleep = NewGameObject("Asleep");
    asleep->SetActive(false);
    asleep->AddComponent<Probe>();

    engine().SetApplicationPaused(true);
    engine().SetApplicationPaused(false);
    engine().Quit();
    // The sleeping object appears nowhere: pause and quit go only to components that are awake and
    // active.
    EXPECT_EQ(WithoutFrames(j), (Journal{"A.Awake", "A.OnEnable", "A.Pause", "A.Resume", "A.Quit"}));
    // The third entry comes from Quit, which tells the pause listeners true once more. Components
    // get only their Quit, with no second Pause.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(Log::Contains("Exception in pause listener: listener failed"));
}

// Components that override only some of the frame hooks, directly, through a base class or privately.
class Mover : public Component {
public:
    void Update() override { Hooks().push_back(name() + ".Update"); }
};
class Runner : public Mover {  // inherits Mover's Update
public:
    void Start() override { Hooks().push_back(name() + ".Start"); }
};
class Follower : public Component {
public:
    void LateUpdate() override { Hooks().push_back(name() + ".LateUpdate"); }
};
class Hidden : public Component {
private:
    // Private here, but the engine calls through Component, and access is checked on the type used
    // for the call. So these hooks must be found just like public ones.
    void Update() override { Hooks().push_back(name() + ".Update"); }
    void LateUpdate() override { Hooks().push_back(name() + ".LateUpdate"); }
};
class Still : public Component {  // no frame hook at all
public:
    void Start() override { Hooks().push_back(name() + ".Start"); }
    void OnApplicationPause(bool) override { Hooks().push_back(name() + ".Pause"); }
    void OnDisable() override { Hooks().push_back(name() + ".OnDisable"); }
    void OnDestroy() override { Hooks().push_back(name() + ".OnDestroy"); }
};

TEST_F(Lifecycle, EachFrameHookReachesTheClassesThatHaveIt) {
    Journal& j = Hooks();
    NewGameObject("M")->AddComponent<Mover>();
    NewGameObject("R")->AddComponent<Runner>();
    NewGameObject("F")->AddComponent<Follower>();
    NewGameObject("H")->AddComponent<Hidden>();
    NewGameObject("S")->AddComponent<Still>();
    NewGameObject("P")->AddComponent<Probe>();
    Step();
    // All Starts come before the first Update. Only P shows Awake and OnEnable because the other
    // classes don't note them, and R updates through the method it inherits from Mover.
    EXPECT_EQ(j, (Journal{"P.Awake", "P.OnEnable", "R.Start", "S.Start", "P.Start", "M.Update", "R.Update",
                          "H.Update", "P.Update", "F.LateUpdate", "H.LateUpdate", "P.LateUpdate"}))
        << "every Update in the order of creation, then every LateUpdate";
    j.clear();
    Step();
    EXPECT_EQ(j, (Journal{"M.Update", "R.Update", "H.Update", "P.Update", "F.LateUpdate", "H.LateUpdate",
                          "P.LateUpdate"}));
}

TEST_F(Lifecycle, AComponentWithoutFrameHooksStillGetsEveryOtherHook) {
    Journal& j = Hooks();
    GameObject* s = NewGameObject("S");
    s->AddComponent<Still>();
    // Three frames but one Start in the journal: being left out of the frame passes must not make
    // the engine start it again, or forget it.
    Step(3);
    engine().SetApplicationPaused(true);
    s->SetActive(false);
    Destroy(s);
    Step();
    EXPECT_EQ(j, (Journal{"S.Start", "S.Pause", "S.OnDisable", "S.OnDestroy"}));
}

TEST_F(Lifecycle, FrameHooksSkipDisabledAndDestroyedComponentsAndResumeOnEnable) {
    Journal& j = Hooks();
    auto* f = NewGameObject("F")->AddComponent<Follower>();
    GameObject* m = NewGameObject("M");
    m->AddComponent<Mover>();
    Step();
    f->SetEnabled(false);
    Destroy(m);
    // The disable is done and the destruction is only marked, so what follows is just what these
    // two still get.
    j.clear();
    Step();
    EXPECT_EQ(j, (Journal{"M.Update"})) << "a destroyed object lives to the end of its frame";
    j.clear();
    Step(2);
    EXPECT_TRUE(j.empty());
    f->SetEnabled(true);
    Step(130);  // past the engine's periodic sweep of dead entries
    // One entry for each of the 130 frames: a sweep that dropped the component enabled again, or
    // listed it twice, would change the count.
    EXPECT_EQ(j.size(), 130u);
    EXPECT_EQ(j.back(), "F.LateUpdate");
}

// Starts of components that waited on inactive objects, by frame: switched on together they start in
// the order they were added; switched on by a Start, one added later starts in that same pass and one
// added earlier at the next frame.
class StartNote : public Component {
public:
    std::function<void()> onStart;
    void Start() override {
        // The frame number in the entry tells two Starts in one pass from Starts in two frames,
        // which the order alone can't show.
        Hooks().push_back(name() + ".Start@" + std::to_string(Time::frameCount));
        if (onStart) onStart();
    }
};

TEST_F(Lifecycle, WaitingComponentsStartInTheOrderTheyWereAdded) {
    Journal& j = Hooks();
    GameObject* first = NewGameObject("First");
    GameObject* second = NewGameObject("Second");
    first->SetActive(false);
    second->SetActive(false);
    first->AddComponent<StartNote>();
    second->AddComponent<StartNote>();
    Step(3);
    EXPECT_TRUE(j.empty());
    // Switched on in the reverse of the order they were added, so the two orders can't be mistaken
    // for each other.
    second->SetActive(true);
    first->SetActive(true);
    Step();
    // Read after the step, frameCount is still the number of the frame that just ran.
    const std::string f = std::to_string(Time::frameCount);
    EXPECT_EQ(j, (Journal{"First.Start@" + f, "Second.Start@" + f}));
}

TEST_F(Lifecycle, AComponentSwitchedOnByAStartStartsInThatPassOnlyWhenAddedAfterIt) {
    Journal& j = Hooks();
    GameObject* earlier = NewGameObject("Earlier");
    earlier->SetActive(false);
    earlier->AddComponent<StartNote>();
    GameObject* opener = NewGameObject("Opener");
    auto* open = opener->AddComponent<StartNote>();
    // Opener stays active but disabled, so its Start is held back by its own switch and can be let
    // go after the frames of waiting.
    open->SetEnabled(false);
    GameObject* later = NewGameObject("Later");
    later->SetActive(false);
    later->AddComponent<StartNote>();
    // Runs inside Opener's Start. The pass moves on in the order of adding, so Later is still
    // ahead of it while Earlier has been passed.
    open->onStart = [&] {
        earlier->SetActive(true);
        later->SetActive(true);
    };
    Step(2);  // all three wait
    EXPECT_TRUE(j.empty());
    open->SetEnabled(true);
    Step(2);
    // After the two steps, now is the second frame and now - 1 the first. If now is 4, Opener and
    // Later started in frame 3 and Earlier in frame 4.
    const int64_t now = Time::frameCount;
    EXPECT_EQ(j, (Journal{"Opener.Start@" + std::to_string(now - 1), "Later.Start@" + std::to_string(now - 1),
                          "Earlier.Start@" + std::to_string(now)}));
}

}  // namespace

// A component that leaves the update pass when told to, and may wake others from its Update.
class Dozer : public Component {
public:
    bool doze = false;
    std::vector<Dozer*> wakes;  // woken by this one's Update
    void Update() override {
        Hooks().push_back(name() + ".Update");
        for (Dozer* d : wakes) {
            // The flag has to go down as well: a woken Dozer with doze still set would leave the
            // pass again at the end of its next Update.
            d->doze = false;
            d->WakeUpdates();
        }
        // The list is used up, so each wake happens once and the next frame starts without it.
        wakes.clear();
        if (doze) SleepUpdates();
    }
};

TEST_F(Lifecycle, ASleeperWokenDuringTheFrameRunsThenOnlyWhenItsPlaceIsStillAhead) {
    Journal& j = Hooks();
    std::vector<Dozer*> d;
    // The order of creation is the order of the update pass, which is what "ahead" and "behind"
    // rest on below.
    for (const char* n : {"A", "B", "C", "D"}) d.push_back(NewGameObject(n)->AddComponent<Dozer>());
    d[1]->doze = d[2]->doze = true;  // B and C fall asleep after their first Update
    Step();
    j.clear();
    // A separate frame, because in the first one B and C still ran the Update that put them to
    // sleep.
    Step();
    EXPECT_EQ(j, (Journal{"A.Update", "D.Update"}));

    // A wakes C, which comes after it: C runs this frame. D wakes B, which it has gone by: B runs next.
    d[0]->wakes = {d[2]};
    d[3]->wakes = {d[1]};
    j.clear();
    Step();
    EXPECT_EQ(j, (Journal{"A.Update", "C.Update", "D.Update"}));
    j.clear();
    Step();
    EXPECT_EQ(j, (Journal{"A.Update", "B.Update", "C.Update", "D.Update"})) << "each back in its own place";
}

TEST_F(Lifecycle, SleepersTakenOutOfThePassComeBackInTheirOrder) {
    Journal& j = Hooks();
    std::vector<Dozer*> d;
    for (int i = 0; i < 300; ++i) {
        d.push_back(NewGameObject("D" + std::to_string(i))->AddComponent<Dozer>());
        // D0, D3, D6 and so on stay awake: 100 of the 300, which is the count checked below.
        d.back()->doze = i % 3 != 0;  // two in three go to sleep: enough to be taken out of the list
    }
    Step(2);
    j.clear();
    Step();
    EXPECT_EQ(j.size(), 100u);
    // Woken from the first one's Update, in reverse order: all run this frame, each in its place.
    for (int i = 299; i > 0; --i)
        if (i % 3 != 0) d[0]->wakes.push_back(d[static_cast<size_t>(i)]);
    j.clear();
    Step();
    // An ASSERT, since the loop after it indexes 300 entries and would read past the end of a
    // shorter journal.
    ASSERT_EQ(j.size(), 300u);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(j[static_cast<size_t>(i)], "D" + std::to_string(i) + ".Update");
    // A sleeper woken as it is destroyed lives to the end of its frame, and no longer.
    d[1]->doze = true;
    // D1 goes to sleep again in its next Update, so the wake below meets a sleeper that is already
    // marked for destruction.
    Step(2);
    Destroy(d[1]->gameObject());
    d[1]->WakeUpdates();
    Step();
    j.clear();
    // The frame before was the last one of D1. Now the other 299 run and D1 must not, even though
    // it was woken after the Destroy.
    Step();
    EXPECT_EQ(std::count(j.begin(), j.end(), "D1.Update"), 0);
    EXPECT_EQ(j.size(), 299u);
}
