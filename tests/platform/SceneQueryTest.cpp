// What the per-frame readers of the scene rely on: the components of a class listed in scene order as
// the scene changes, whether an object is active in its hierarchy as objects are switched and moved,
// a deep screen rectangle placed right, and the contacts a crowd makes (by layer, and only where a
// component hears of them when the world is told so).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

class Marker : public Component {};
class Tally {
public:
    virtual ~Tally() = default;
    int count = 0;
};
// A second base ahead of the one asked for, so a lookup through it must move the pointer.
class CountingMarker : public Marker, public Tally {};

// The plain walk over every object and component, as the lists must answer.
template <class T>
std::vector<T*> Walk(const Engine& engine, bool includeInactive) {
    std::vector<T*> out;
    for (const auto& o : engine.objects()) {
        if (o->IsPendingDestroy() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

// Walks up the parents, as activeInHierarchy must answer.
bool ActiveByWalk(const GameObject* g) {
    for (const Transform* t = &g->transform; t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

class SceneQuery : public TestWorld {
public:
    void ExpectListsMatchTheWalk(const std::string& step) {
        for (const bool inactive : {false, true}) {
            EXPECT_EQ(engine().FindObjectsOfType<Marker>(inactive), Walk<Marker>(engine(), inactive)) << step;
            EXPECT_EQ(engine().FindObjectsOfType<Tally>(inactive), Walk<Tally>(engine(), inactive)) << step;
        }
    }
};

TEST_F(SceneQuery, TheListsOfAClassFollowEveryChangeOfTheScene) {
    GameObject* a = NewGameObject("A");
    GameObject* b = NewGameObject("B");
    GameObject* c = NewGameObject("C", &a->transform);
    a->AddComponent<Marker>();
    c->AddComponent<CountingMarker>();
    ExpectListsMatchTheWalk("first look");
    ASSERT_EQ(engine().FindObjectsOfType<Marker>().size(), 2u);

    // A component added later to an older object is listed at that object's place, not at the end.
    b->AddComponent<CountingMarker>();
    ExpectListsMatchTheWalk("added to B");
    EXPECT_EQ(engine().FindObjectsOfType<Marker>()[1]->gameObject(), b);
    // Through the second base the pointer is the one a cast gives, and it reaches the object's data.
    Tally* tally = engine().FindObjectsOfType<Tally>()[0];
    tally->count = 7;
    EXPECT_EQ(dynamic_cast<CountingMarker*>(b->GetComponent<Marker>())->count, 7);

    // Switched off: out of the active list at once, though nothing was added or removed.
    a->SetActive(false);
    ExpectListsMatchTheWalk("A off");
    EXPECT_EQ(engine().FindObjectsOfType<Marker>().size(), 1u);
    a->SetActive(true);

    // Destroyed: left out from the call on, and gone from the scene after the frame.
    Destroy(b);
    ExpectListsMatchTheWalk("B pending");
    Step();
    ExpectListsMatchTheWalk("B gone");
    Destroy(c->GetComponent<Marker>());
    Step();
    ExpectListsMatchTheWalk("C's marker gone");
    EXPECT_TRUE(engine().FindObjectsOfType<Tally>(true).empty());

    // A new object between queries, then the whole scene gone.
    NewGameObject("D")->AddComponent<Marker>();
    ExpectListsMatchTheWalk("D made");
    engine().DestroyImmediate(a);
    ExpectListsMatchTheWalk("A destroyed at once");
    EXPECT_EQ(engine().FindObjectsOfType<Marker>().size(), 1u);
}

TEST_F(SceneQuery, ActiveInHierarchyFollowsSwitchesAndMovesBelowThem) {
    // root > mid > leaf, other > otherChild
    GameObject* root = NewGameObject("root");
    GameObject* mid = NewGameObject("mid", &root->transform);
    GameObject* leaf = NewGameObject("leaf", &mid->transform);
    GameObject* other = NewGameObject("other");
    GameObject* otherChild = NewGameObject("otherChild", &other->transform);
    GameObject* all[] = {root, mid, leaf, other, otherChild};

    struct Move {
        const char* what;
        GameObject* object;
        bool setActive;        // else: moved under `parent`
        bool active;
        GameObject* parent;
    };
    const Move moves[] = {
        {"root off", root, true, false, nullptr},
        {"leaf off under an inactive root", leaf, true, false, nullptr},
        {"root on, leaf stays off", root, true, true, nullptr},
        {"leaf on", leaf, true, true, nullptr},
        {"other off", other, true, false, nullptr},
        {"mid moved under inactive other", mid, false, false, other},
        {"mid back to the root", mid, false, false, root},
        {"mid to the top", mid, false, false, nullptr},
        {"other's child off", otherChild, true, false, nullptr},
        {"other on, its child stays off", other, true, true, nullptr},
        {"the inactive child moved under leaf", otherChild, false, false, leaf},
        {"and switched on there", otherChild, true, true, nullptr},
        {"mid off: leaf and its new child follow", mid, true, false, nullptr},
    };
    for (const Move& m : moves) {
        if (m.setActive)
            m.object->SetActive(m.active);
        else
            m.object->transform.SetParent(m.parent ? &m.parent->transform : nullptr);
        for (const GameObject* g : all) EXPECT_EQ(g->activeInHierarchy(), ActiveByWalk(g)) << m.what << ": " << g->name;
    }
    // Destroyed under an inactive parent, the object stands alone on its own switch.
    const Ref<GameObject> leafRef = leaf;
    engine().DestroyImmediate(leaf);
    EXPECT_FALSE(leafRef);
    for (const GameObject* g : {root, mid, other}) EXPECT_EQ(g->activeInHierarchy(), ActiveByWalk(g)) << g->name;
}

TEST_F(SceneQuery, ADeepScreenRectangleIsPlacedThroughEveryFrameAboveIt) {
    GameObject* canvasObject = CreateUIObject("Canvas", nullptr);
    auto* canvas = canvasObject->AddComponent<Canvas>();
    Transform* parent = &canvasObject->transform;
    const float scale = canvas->scaleFactor();
    const Vector2 size = canvas->canvasSize();
    // Sixteen frames, each inset by 10 units on every side and 5 units to the right.
    constexpr int kDepth = 16;
    RectTransform* rt = nullptr;
    for (int i = 0; i < kDepth; ++i) {
        GameObject* g = CreateUIObject("Frame " + std::to_string(i), parent);
        rt = g->GetComponent<RectTransform>();
        rt->StretchToParent(10);
        rt->SetAnchoredPosition({5, 0});
        parent = &g->transform;
    }
    const Rect r = rt->ScreenRect();
    EXPECT_NEAR(r.width, (size.x - 20 * kDepth) * scale, 0.01f);
    EXPECT_NEAR(r.height, (size.y - 20 * kDepth) * scale, 0.01f);
    EXPECT_NEAR(r.x, (10 * kDepth + 5 * kDepth) * scale, 0.01f);
    EXPECT_NEAR(r.y, 10 * kDepth * scale, 0.01f);
    EXPECT_TRUE(rt->ContainsScreenPoint(r.center()));
    EXPECT_FALSE(rt->ContainsScreenPoint({r.x - 1, r.center().y}));
}

// A crowd whose bodies keep apart on their own layer, each carrying a trigger on the default layer,
// bunched in one cell with one more body: every pair of layers that can meet is a contact.
TEST_F(SceneQuery, ABunchedCrowdMeetsOnTheLayersThatCanMeet) {
    constexpr int kCrowd = 12, kCrowdLayer = 8;
    Physics::IgnoreLayerCollision(kCrowdLayer, kCrowdLayer);
    for (int i = 0; i < kCrowd; ++i) {
        GameObject* body = NewGameObject("character " + std::to_string(i));
        body->layer = kCrowdLayer;
        body->transform.localPosition = {0.01f * static_cast<float>(i), 0, 0};
        body->AddComponent<Rigidbody>()->useGravity = false;
        body->AddComponent<BoxCollider>()->isTrigger = true;
        GameObject* feet = NewGameObject("feet", &body->transform);
        feet->AddComponent<BoxCollider>()->isTrigger = true;
    }
    GameObject* chest = NewGameObject("chest");
    chest->AddComponent<Rigidbody>()->useGravity = false;
    chest->AddComponent<BoxCollider>()->isTrigger = true;
    Step();
    // Crowd layer with default: 12 x 11 (not a body's own feet); default with default: 12 x 11 / 2;
    // the chest with each body and each pair of feet: 24. The crowd layer with itself: none.
    EXPECT_EQ(engine().physics().contactCount(), static_cast<size_t>(kCrowd * (kCrowd - 1) + kCrowd * (kCrowd - 1) / 2 + 2 * kCrowd));
}

// Hears trigger entries and counts them.
class Ear : public Component {
public:
    int entries = 0;
    void OnTriggerEnter(Collider&) override { ++entries; }
};

GameObject* Body(const std::string& name, Vector3 at, Transform* parent = nullptr) {
    GameObject* g = NewGameObject(name, parent);
    g->transform.localPosition = at;
    g->AddComponent<Rigidbody>()->useGravity = false;
    g->AddComponent<BoxCollider>()->isTrigger = true;
    return g;
}

TEST_F(SceneQuery, PairsNobodyHearsAreNoContactsWhenTheWorldSkipsThem) {
    Physics::SkipUnheardContacts();
    // Two plain bodies overlapping: nobody would hear, so no contact.
    Body("plain a", {0, 0, 0});
    Body("plain b", {0.2f, 0, 0});
    Step();
    EXPECT_EQ(engine().physics().contactCount(), 0u);

    // A listening body over both: its two pairs are contacts and it hears both entries.
    GameObject* listener = Body("listener", {0.1f, 0, 0});
    auto* ear = listener->AddComponent<Ear>();
    Step();
    EXPECT_EQ(engine().physics().contactCount(), 2u);
    EXPECT_EQ(ear->entries, 2);

    // A collider on a child whose body's object listens counts as heard, as the body's object is called.
    GameObject* carrier = NewGameObject("carrier");
    carrier->transform.localPosition = {50, 0, 0};
    carrier->AddComponent<Rigidbody>()->useGravity = false;
    auto* carrierEar = carrier->AddComponent<Ear>();
    GameObject* hand = NewGameObject("hand", &carrier->transform);
    hand->AddComponent<BoxCollider>()->isTrigger = true;
    Body("plain near the hand", {50.2f, 0, 0});
    Step();
    EXPECT_EQ(carrierEar->entries, 1);
    EXPECT_EQ(engine().physics().contactCount(), 3u);

    // Told otherwise, the plain pair is a contact again (entering anew).
    Physics::SkipUnheardContacts(false);
    Step();
    EXPECT_EQ(engine().physics().contactCount(), 4u);
    EXPECT_EQ(ear->entries, 2) << "the listener's own contacts did not enter twice";
}

// Names the colliders that entered it, in the order it heard them.
class NamingEar : public Component {
public:
    std::vector<std::string> heard;
    void OnTriggerEnter(Collider& other) override { heard.push_back(other.gameObject()->name); }
};

TEST_F(SceneQuery, AHeardPoolAmongUnheardBodiesHearsEachEntryOnceWhoeverElseListens) {
    Physics::SkipUnheardContacts();
    GameObject* pool = NewGameObject("pool");
    auto* water = pool->AddComponent<BoxCollider>();
    water->isTrigger = true;
    water->size = {4, 1, 4};
    auto* poolEar = pool->AddComponent<NamingEar>();
    Body("in b", {0.5f, 0, 0});
    Body("in a", {-0.5f, 0, 0});
    GameObject* outside = Body("outside", {10, 0, 0});
    Body("far", {-10, 0, 0});
    Step();
    EXPECT_EQ(poolEar->heard, (std::vector<std::string>{"in b", "in a"})) << "in the order the bodies came";
    EXPECT_EQ(engine().physics().contactCount(), 2u);

    // A body that listens: its pairs are looked at as well, and the pool's contacts do not enter again.
    auto* ear = outside->AddComponent<Ear>();
    Step();
    EXPECT_EQ(poolEar->heard.size(), 2u);
    outside->transform.localPosition = {1.5f, 0, 1.5f};
    Step();
    EXPECT_EQ(poolEar->heard.back(), "outside");
    EXPECT_EQ(ear->entries, 1);
    EXPECT_EQ(engine().physics().contactCount(), 3u);

    // Its ear gone, nobody on a body listens again: the contacts stay as they were.
    Destroy(ear);
    Step(2);
    EXPECT_EQ(poolEar->heard.size(), 3u);
    EXPECT_EQ(engine().physics().contactCount(), 3u);
    // A body far wider than the others (a raft) enters once, and leaving and coming back enters anew.
    GameObject* raft = Body("raft", {0, 0, 30});
    raft->GetComponent<BoxCollider>()->size = {40, 1, 1};
    Step();
    raft->transform.localPosition = {0, 0, 1};
    Step();
    outside->transform.localPosition = {10, 0, 0};
    Step();
    outside->transform.localPosition = {1.5f, 0, 1.5f};
    Step();
    EXPECT_EQ(poolEar->heard, (std::vector<std::string>{"in b", "in a", "outside", "raft", "outside"}));
    EXPECT_EQ(engine().physics().contactCount(), 4u);
}
}  // namespace
