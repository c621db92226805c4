// Scenes: built by registered builders, loaded at the end of the frame, survivors kept.
#include <gtest/gtest.h>

#include <stdexcept>

#include "HookJournal.h"
#include "support/TestWorld.h"

namespace {

// Reads a value the builder sets, as level data reaches a component.
class Tuned : public Component {
public:
    // The default and the value a builder sets differ on purpose, and -1 stands for an Awake that
    // has not run. So seenInAwake tells the cases apart: 5 if the component woke before its field
    // was set, 12 if it woke after the Level builder was done.
    int questionCount = 5;  // default of a new component
    int seenInAwake = -1;
    void Awake() override { seenInAwake = questionCount; }
};

class Scenes : public TestWorld {
public:
    // The journal is reached through a free function and so is shared between tests. It is emptied
    // here because the tests compare it whole and would trip over entries left by an earlier one.
    Scenes() {
        Hooks().clear();
        engine().RegisterScene("Title", [] {
            GameObject* root = NewGameObject("TitleRoot");
            root->AddComponent<Probe>();
            NewGameObject("TitleChild", &root->transform)->AddComponent<Probe>();
        });
        engine().RegisterScene("Level", [] {
            GameObject* g = NewGameObject("LevelRoot");
            g->AddComponent<Probe>();
            // The field is written after AddComponent has returned, so the value reaches Awake
            // only if waking waits until the builder is done.
            g->AddComponent<Tuned>()->questionCount = 12;
        });
    }
};

TEST_F(Scenes, BuilderMakesTheSceneAndItsObjectsWakeWithTheirData) {
    EXPECT_TRUE(engine().HasScene("Level"));
    EXPECT_FALSE(engine().HasScene("Versus"));
    engine().LoadSceneNow("Level");
    EXPECT_EQ(engine().activeScene(), "Level");
    EXPECT_EQ(engine().sceneLoadCount(), 1);
    GameObject* root = engine().Find("LevelRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Tuned>()->seenInAwake, 12) << "Awake runs after the builder set the fields";
    // No frame has run yet, so neither Start nor Update may be in the journal.
    EXPECT_EQ(Hooks(), (Journal{"LevelRoot.Awake", "LevelRoot.OnEnable"}));
}

TEST_F(Scenes, LoadSceneTakesEffectAtTheEndOfTheFrame) {
    engine().LoadSceneNow("Title");
    // One frame runs first to get the Start calls out of the way. After the clear, the journal
    // holds just the frame in which the load is asked for.
    Step();
    Hooks().clear();
    // Refs are taken because they turn false when their object is destroyed; plain pointers would
    // dangle after the load.
    const Ref<GameObject> title = engine().Find("TitleRoot");
    const Ref<GameObject> titleChild = engine().Find("TitleChild");

    Probe* p = title->GetComponent<Probe>();
    // The load is asked for in the middle of the frame, by the first object to update.
    // TitleChild's Update and both LateUpdate calls must still follow.
    p->onUpdate = [&] { engine().LoadScene("Level"); };
    Step();
    EXPECT_EQ(engine().activeScene(), "Level");
    EXPECT_FALSE(title);
    EXPECT_FALSE(titleChild);
    // The whole frame ran for the old scene, then it was torn down, then the new one was built.
    EXPECT_EQ(Hooks(), (Journal{"TitleRoot.Update", "TitleChild.Update", "TitleRoot.LateUpdate",
                                "TitleChild.LateUpdate", "TitleRoot.OnDisable", "TitleRoot.OnDestroy",
                                "TitleChild.OnDisable", "TitleChild.OnDestroy", "LevelRoot.Awake",
                                "LevelRoot.OnEnable"}));
    Hooks().clear();
    Step();
    // The new objects woke at the end of the last frame, but their Start waits for the first frame
    // they take part in, just ahead of Update.
    EXPECT_EQ(Hooks(), (Journal{"LevelRoot.Start", "LevelRoot.Update", "LevelRoot.LateUpdate"}));
}

TEST_F(Scenes, ObjectsMarkedToSurviveAreKeptWithTheirChildren) {
    engine().LoadSceneNow("Title");
    GameObject* ads = NewGameObject("MonetizationManager");
    // The banner is never marked itself; it must live on through its parent.
    GameObject* adsChild = NewGameObject("Banner", &ads->transform);
    ads->AddComponent<Probe>();
    DontDestroyOnLoad(ads);
    // A child marked to survive leaves its parent, as only whole roots survive.
    GameObject* counter = NewGameObject("LevelCount", &engine().Find("TitleRoot")->transform);
    DontDestroyOnLoad(counter);
    EXPECT_EQ(counter->transform.parent(), nullptr);

    const Ref<GameObject> refs[] = {ads, adsChild, counter};
    // Level comes round twice, so the survivors pass both into and out of each scene.
    for (const char* scene : {"Level", "Title", "Level"}) {
        engine().LoadScene(scene);
        Step();
        for (const Ref<GameObject>& r : refs) EXPECT_TRUE(r) << scene;
    }
    // One immediate load and three from the loop make four.
    EXPECT_EQ(engine().sceneLoadCount(), 4);
    EXPECT_TRUE(EntriesOf(Hooks(), "MonetizationManager.OnDestroy").empty());
    // Level has been built twice. A single Tuned shows that the first LevelRoot went with its
    // scene while the marked objects stayed.
    EXPECT_EQ(engine().FindObjectsOfType<Tuned>().size(), 1u);
}

TEST_F(Scenes, ASurvivorStillDiesOnItsOwnDelayedDestroy) {
    engine().LoadSceneNow("Title");
    GameObject* fx = NewGameObject("Effect");
    DontDestroyOnLoad(fx);
    Destroy(fx, 1.0f);
    const Ref<GameObject> ref = fx;
    // The load falls inside the one-second delay, so the countdown has to carry on across the
    // change of scene. At 0.5 s the effect is still there; at 1.1 s it must be gone.
    engine().LoadScene("Level");
    RunFor(0.5f);
    EXPECT_TRUE(ref);
    RunFor(0.6f);
    EXPECT_FALSE(ref);
}

TEST_F(Scenes, UnknownSceneIsLoggedAndTheCurrentOneStays) {
    engine().LoadSceneNow("Title");
    engine().LoadScene("Treasure");
    // The request is only acted on at the end of a frame, so the log is read after a step.
    Step();
    EXPECT_TRUE(Log::Contains("Scene not registered: Treasure"));
    EXPECT_EQ(engine().activeScene(), "Title");
    EXPECT_NE(engine().Find("TitleRoot"), nullptr);
}

TEST_F(Scenes, BuilderThatThrowsIsLoggedAndWhatItBuiltWakes) {
    engine().RegisterScene("Broken", [] {
        // The object is made before the throw, so it is left in a scene whose builder never
        // finished, and it must still be woken.
        NewGameObject("Half")->AddComponent<Probe>();
        throw std::runtime_error("missing level data");
    });
    engine().LoadSceneNow("Broken");
    EXPECT_TRUE(Log::Contains("Exception in building scene Broken: missing level data"));
    EXPECT_EQ(Hooks(), (Journal{"Half.Awake", "Half.OnEnable"}));
    // The engine is no longer inside a build.
    NewGameObject("After")->AddComponent<Probe>();
    // Outside a build a component wakes as soon as it is added. If the throw had left the engine
    // in its building state, the last entry would still be Half's.
    EXPECT_EQ(Hooks().back(), "After.OnEnable");
}

TEST_F(Scenes, LoadListenersHearEachLoadAfterTheNewSceneWoke) {
    std::vector<int> heard;
    // The listener that throws is added first, so the second one hears anything only if the
    // exception is caught for each listener by itself.
    engine().AddSceneLoadListener([] { throw std::runtime_error("counter broke"); });
    engine().AddSceneLoadListener([&] {
        const GameObject* root = engine().Find("LevelRoot");
        // A 12 means that LevelRoot had already woken with the builder's value when the listener
        // ran. A 0 means that LevelRoot was not found, as after the load of Title.
        heard.push_back(root ? root->GetComponent<Tuned>()->seenInAwake : 0);
    });
    engine().LoadSceneNow("Level");
    engine().LoadScene("Title");
    Step();
    EXPECT_EQ(heard, (std::vector<int>{12, 0}));
    EXPECT_TRUE(Log::Contains("Exception in scene load listener: counter broke"));
}

TEST_F(Scenes, TemplateCopiedInsideABuilderWakesAtTheEndOfTheBuild) {
    engine().RegisterScene("Shop", [] {
        GameObject* item = Instantiate([] {
            GameObject* g = NewGameObject("Item");
            g->AddComponent<Tuned>();
            return g;
        });
        // The value is set after Instantiate has returned. If the copy woke inside that call,
        // seenInAwake would be the default 5 and not 3.
        item->GetComponent<Tuned>()->questionCount = 3;
    });
    engine().LoadSceneNow("Shop");
    EXPECT_EQ(engine().Find("Item")->GetComponent<Tuned>()->seenInAwake, 3);
}

}  // namespace
