/*
 * Exercises the physics world through ray casts, falling bodies, trigger contacts and the layer
 * matrix. The fixture's Box and Body build the scene, and Record attaches a component that writes
 * trigger enters into one shared log. Ray casts and collider switches are checked at once, while
 * movement, contacts and Destroy need a Step or RunFor before their effect is read. The last test
 * compares the world's contacts with a plain check of all pairs in a seeded crowd.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <stdexcept>
#include <tuple>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace {
// Remembers who entered, as "<own object> <- <other object>".
struct EnterLog {
    std::vector<std::string> lines;
};

// Writes to a log it does not own. The fixture holds that log, so recorders on several objects
// append to the same list and a test can check both sides of a contact.
class TriggerRecorder : public Component {
public:
    explicit TriggerRecorder(EnterLog* log) : log_(log) {}
    void OnTriggerEnter(Collider& other) override { log_->lines.push_back(name() + " <- " + other.name()); }

private:
    EnterLog* log_;
};

class PhysicsTest : public TestWorld {
protected:
    // The collider is added first and configured afterwards. Ray tests cast right after this call
    // without a Step, so they rely on the world using the current position, size and trigger flag,
    // not those at the time of adding.
    BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 size = Vector3::one(),
                     bool trigger = false, int layer = 0) {
        GameObject* g = NewGameObject(name);
        g->transform.localPosition = pos;
        g->layer = layer;
        auto* box = g->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    // Puts the body on the collider's own object. A box that never goes through here is static,
    // unless an object above it has a body.
    Rigidbody* Body(BoxCollider* box, bool gravity = true, bool kinematic = false) {
        auto* rb = box->gameObject()->AddComponent<Rigidbody>();
        rb->useGravity = gravity;
        rb->isKinematic = kinematic;
        return rb;
    }
    void Record(Collider* c) { c->gameObject()->AddComponent<TriggerRecorder>(&log); }
    // Compares whole lines, so "a <- b" and "b <- a" count separately.
    static int Count(const EnterLog& log, const std::string& line) {
        int n = 0;
        for (const std::string& l : log.lines) n += l == line ? 1 : 0;
        return n;
    }
    EnterLog log;
};

// Starts at height 10 on the vertical axis, so the expected distance to a box is 10 minus the
// height of its top.
const Ray kDown{{0, 10, 0}, {0, -1, 0}};

// ---- Ray casts ----

TEST_F(PhysicsTest, RayReportsTheNearestBoxWithPointDistanceAndNormal) {
    Box("low", {0, 0, 0});
    BoxCollider* high = Box("high", {0, 3, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDown, hit));
    EXPECT_EQ(hit.collider, high);
    EXPECT_EQ(hit.gameObject(), high->gameObject());
    // The upper box is centred at 3 with half height 0.5, so its top is at 3.5 and the distance is
    // 10 - 3.5 = 6.5.
    EXPECT_FLOAT_EQ(hit.distance, 6.5f);
    EXPECT_FLOAT_EQ(hit.point.y, 3.5f);
    EXPECT_EQ(hit.normal, (Vector3{0, 1, 0}));
}

TEST_F(PhysicsTest, LayerMaskChoosesWhichBoxesTheRaySees) {
    const int characters = 8;
    Box("character", {0, 3, 0}, Vector3::one(), false, characters);
    Box("trap", {0, 0, 0}, Vector3::one(), false, 0);
    Box("ignored", {0, 5, 0}, Vector3::one(), false, 2);  // the "Ignore Raycast" layer
    struct Case {
        const char* what;
        int mask;
        const char* expected;  // null: no hit
    };
    // Going down, the ray meets "ignored" (top at 5.5), "character" (3.5) and "trap" (0.5). The
    // answer for a mask is the first of these whose layer bit is set.
    const Case cases[] = {
        {"default layers skip Ignore Raycast", Physics::DefaultRaycastLayers, "character"},
        {"every layer but the characters' (Ignore Raycast included)", ~LayerMask::GetMask({characters}),
         "ignored"},
        {"default layers but the characters'",
         Physics::DefaultRaycastLayers & ~LayerMask::GetMask({characters}), "trap"},
        {"characters only", LayerMask::GetMask({characters}), "character"},
        {"all layers", Physics::AllLayers, "ignored"},
        {"no layer", 0, nullptr},
        {"a layer with nothing on it", LayerMask::GetMask({9}), nullptr},
    };
    for (const Case& c : cases) {
        // A fresh hit for each case, so the null check after a miss cannot see the collider of an
        // earlier case.
        RaycastHit hit;
        const bool found = Physics::Raycast(kDown, hit, INFINITY, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(found) << c.what;
            EXPECT_EQ(hit.collider, nullptr) << c.what;
        } else {
            ASSERT_TRUE(found) << c.what;
            EXPECT_EQ(hit.collider->name(), c.expected) << c.what;
        }
    }
}

TEST_F(PhysicsTest, TriggersMaxDistanceAndRaysFromInside) {
    Box("volume", {0, 3, 0}, Vector3::one(), true);
    Box("floor", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDown, hit));
    EXPECT_EQ(hit.collider->name(), "floor") << "triggers are skipped by default";
    ASSERT_TRUE(Physics::Raycast(kDown, hit, INFINITY, Physics::AllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->name(), "volume");
    EXPECT_FALSE(Physics::Raycast(kDown, hit, 9.4f)) << "the floor's top is 9.5 away";
    // The maximum distance is inclusive: a face exactly 9.5 away is still hit.
    EXPECT_TRUE(Physics::Raycast(kDown, hit, 9.5f));
    // Starting inside the floor, the ray does not report it.
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, -1, 0}}, hit));
    // Parallel to a face and outside it: a miss.
    EXPECT_FALSE(Physics::Raycast({{0, 0.6f, -5}, {0, 0, 1}}, hit));
}

TEST_F(PhysicsTest, ScaledRotatedAndParentedBoxesUseTheirWorldBox) {
    BoxCollider* box = Box("plank", {0, 0, 0}, {4, 1, 1});
    box->center = {0, 1, 0};
    box->transform().localScale = {1, 2, 1};
    Bounds b = box->WorldBounds();
    EXPECT_FLOAT_EQ(b.min.x, -2);
    EXPECT_FLOAT_EQ(b.max.y, 3);  // centre 2, half height 1
    // A quarter turn about the vertical axis swaps the box's extents: the length of 4 now runs
    // along z (half 2) and the width of 1 along x (half 0.5).
    box->transform().localRotation = Quaternion::Euler(0, 90, 0);
    b = box->WorldBounds();
    EXPECT_NEAR(b.max.z, 2, 1e-5);
    EXPECT_NEAR(b.max.x, 0.5f, 1e-5);

    GameObject* parent = NewGameObject("platform");
    parent->transform.localPosition = {10, 0, 0};
    // With false the local position is kept, so the plank moves along with the parent to x = 10.
    box->transform().SetParent(&parent->transform, false);
    RaycastHit hit;
    // z = 1.5 is inside the plank only because its long side now runs along z; unrotated it would
    // end at 0.5. The second ray checks that nothing remains at the old place.
    EXPECT_TRUE(Physics::Raycast({{10, 10, 1.5f}, {0, -1, 0}}, hit));
    EXPECT_FALSE(Physics::Raycast({{0, 10, 0}, {0, -1, 0}}, hit));
}

TEST_F(PhysicsTest, SwitchedOffAndDestroyedCollidersLeaveTheWorld) {
    BoxCollider* box = Box("trap floor", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDown, hit));
    EXPECT_EQ(engine().physics().colliderCount(), 1u);

    // Disabling takes the collider out of the world at once; no Step is needed before the ray
    // misses it.
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(kDown, hit));
    EXPECT_EQ(engine().physics().colliderCount(), 0u);
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(kDown, hit));

    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(kDown, hit));
    box->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(kDown, hit));

    // Destroy, unlike switching off, takes a Step before the collider is expected to be gone.
    Destroy(box->gameObject());
    Step();
    EXPECT_EQ(engine().physics().colliderCount(), 0u);
    EXPECT_FALSE(Physics::Raycast(kDown, hit));
}

TEST_F(PhysicsTest, DestroyingOneColliderKeepsTheOthersFindable) {
    // Removal swaps the last collider into the freed slot: every survivor must still be found.
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 5; ++i)
        boxes.push_back(Box("b" + std::to_string(i), {static_cast<float>(i) * 3, 0, 0}));
    // Two ways of removal are mixed: Destroy on a component and DestroyImmediate on a whole
    // object. Both take colliders from the front of the list, so later ones have to change slots.
    Destroy(boxes[1]);  // the component alone
    engine().DestroyImmediate(boxes[0]->gameObject());
    Step();
    EXPECT_EQ(engine().physics().colliderCount(), 3u);
    for (int i = 2; i < 5; ++i) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({{static_cast<float>(i) * 3, 10, 0}, {0, -1, 0}}, hit)) << i;
        // Comparing the pointer as well as the hit catches a slot that still refers to another
        // collider after a swap.
        EXPECT_EQ(hit.collider, boxes[static_cast<size_t>(i)]);
        EXPECT_EQ(boxes[static_cast<size_t>(i)]->bounds().center().x, static_cast<float>(i) * 3);
    }
}

TEST_F(PhysicsTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("no such layer"), -1);
    ASSERT_TRUE(LayerMask::RegisterLayer(8, "Character"));
    // A mask is a 32-bit integer, so 31 is the last layer and 32 is refused.
    EXPECT_FALSE(LayerMask::RegisterLayer(32, "Nowhere"));
    EXPECT_EQ(LayerMask::LayerToName(8), "Character");
    EXPECT_EQ(LayerMask::GetMask({"Default", "Character", "no such layer"}), 1 | (1 << 8));
    // Layers outside 0 to 31 add no bit. Layer 31 is the sign bit, so the expected value is built
    // unsigned and then cast.
    EXPECT_EQ(LayerMask::GetMask({0, 31, 40, -1}), static_cast<int>(1u | (1u << 31)));
    const LayerMask m = LayerMask::GetMask({8});
    EXPECT_EQ(~m, ~(1 << 8));
}

// ---- Bodies ----

TEST_F(PhysicsTest, BodyFallsUnderGravityThenRestsOnTheFloor) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});  // top at 0
    // The fall to rest is 19.5 units and takes about 2 s, so the body is still in the air at the
    // first check and has landed by the second. It rests at 0.5, half its own height above the
    // floor.
    Rigidbody* rb = Body(Box("character", {0, 20, 0}));
    RunFor(1.0f);
    // Free fall of one second: about g/2 (the step integrates velocity first).
    EXPECT_NEAR(rb->transform().position().y, 20 - 4.905f, 0.1f);
    EXPECT_LT(rb->velocity.y, -9.0f);
    RunFor(2.0f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(rb->velocity.y, 0);
    RunFor(5.0f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 1e-3f) << "it stays, without sinking or jittering";
}

TEST_F(PhysicsTest, FastBodyStillLandsOnAThinFloor) {
    Box("thin floor", {0, 0, 0}, {4, 0.02f, 4});
    Rigidbody* rb = Body(Box("stone", {0, 300, 0}, {0.2f, 0.2f, 0.2f}));
    // At 60 frames a second this is over 3 units a frame, while the floor is 0.02 thick. A test of
    // the end positions alone could step right over it, so the path between them has to count.
    rb->velocity = {0, -200, 0};  // several metres per frame
    RunFor(3.0f);
    // Half the floor (0.01) plus half the stone (0.1).
    EXPECT_NEAR(rb->transform().position().y, 0.11f, 1e-3f);
}

TEST_F(PhysicsTest, WhatMovesAndWhatHoldsABodyUp) {
    struct Case {
        const char* what;
        bool gravity, kinematic, floorIsTrigger, floorHasBody, bodyIsTrigger;
        float expectedY;  // after 3 s, starting at y 5 above a floor whose top is 0
    };
    // Free fall for 3 s covers about 44.1 units, and integrating velocity first adds about 0.25,
    // so 5 becomes about -39.4. A floor holds a body up only if it is solid and has no body of its
    // own, and the falling box must be solid too.
    const Case cases[] = {
        {"lands on a static solid floor", true, false, false, false, false, 0.5f},
        {"falls through a trigger floor", true, false, true, false, false, -39.4f},
        {"falls through a floor that is itself a body", true, false, false, true, false, -39.4f},
        {"a trigger body falls through", true, false, false, false, true, -39.4f},
        {"no gravity: stays", false, false, false, false, false, 5.0f},
        {"kinematic: stays", true, true, false, false, false, 5.0f},
    };
    for (const Case& c : cases) {
        // Each case needs an empty world. Walking objects() here requires that Destroy leaves the
        // list unchanged until the Step below.
        for (const auto& o : engine().objects()) Destroy(o.get());
        Step();
        BoxCollider* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10}, c.floorIsTrigger);
        // Kinematic and without gravity, so the floor itself stays where it is and only its having
        // a body differs from the first case.
        if (c.floorHasBody) Body(floor, false, true);
        Rigidbody* rb =
            Body(Box("character", {0, 5, 0}, Vector3::one(), c.bodyIsTrigger), c.gravity, c.kinematic);
        RunFor(3.0f);
        EXPECT_NEAR(rb->transform().position().y, c.expectedY, 0.5f) << c.what;
    }
}

TEST_F(PhysicsTest, OpeningTheTrapFloorDropsTheCharacter) {
    BoxCollider* floor = Box("colliderTrap", {0, -0.5f, 0}, {2, 1, 2});
    Rigidbody* rb = Body(Box("character", {0, 0.5f, 0}));
    RunFor(1.0f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 1e-3f);
    floor->gameObject()->SetActive(false);
    RunFor(0.5f);
    // Half a second of fall is about 1.2 units, taking the character from 0.5 to about -0.7. A
    // body that has come to rest must therefore start falling again when its support goes.
    EXPECT_LT(rb->transform().position().y, -0.5f);
}

TEST_F(PhysicsTest, BodyMovesItsChildCollidersAndDropsWhenTheBodyGoes) {
    GameObject* root = NewGameObject("character");
    root->transform.localPosition = {0, 10, 0};
    auto* rb = root->AddComponent<Rigidbody>();
    GameObject* child = NewGameObject("model", &root->transform);
    auto* box = child->AddComponent<BoxCollider>();
    // The box is on the child and the body on the parent: attachment looks up the hierarchy, not
    // just on the collider's own object.
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    RunFor(3.0f);
    EXPECT_NEAR(root->transform.position().y, 0.5f, 1e-3f) << "the child's box holds the body up";
    // A body added after the collider takes it along too.
    BoxCollider* late = Box("late", {20, 5, 0});
    EXPECT_EQ(late->attachedRigidbody(), nullptr);
    Rigidbody* lateBody = Body(late);
    EXPECT_EQ(late->attachedRigidbody(), lateBody);

    // Only the body component goes. Its collider must let go of it, while the unrelated pair keeps
    // its link.
    Destroy(rb);
    Step();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_EQ(late->attachedRigidbody(), lateBody);
    EXPECT_EQ(engine().physics().bodyCount(), 1u);
}

// ---- Trigger enter ----

TEST_F(PhysicsTest, TriggerEnterFiresOnceOnBothSidesAndAgainAfterLeaving) {
    BoxCollider* water = Box("water", {0, 0, 0}, {4, 1, 4}, true);
    BoxCollider* character = Box("character", {10, 0, 0});
    // Without gravity the character moves only when the test moves it.
    Body(character, false);
    Record(water);
    Record(character);

    Step();
    EXPECT_TRUE(log.lines.empty());
    // The water reaches x = 2 and the character now spans 0.5 to 1.5, so they overlap.
    character->transform().localPosition = {1, 0, 0};
    Step();
    EXPECT_EQ(Count(log, "water <- character"), 1);
    EXPECT_EQ(Count(log, "character <- water"), 1);
    Step(10);
    EXPECT_EQ(log.lines.size(), 2u) << "no repeat while they keep overlapping";

    character->transform().localPosition = {10, 0, 0};
    // The world must see the boxes apart for one step; moving out and back between two steps would
    // not end the contact.
    Step();
    character->transform().localPosition = {0, 0, 0};
    Step();
    EXPECT_EQ(Count(log, "water <- character"), 2);
    // A contact is counted per pair, although both sides are told about it.
    EXPECT_EQ(engine().physics().contactCount(), 1u);
}

TEST_F(PhysicsTest, WhichPairsMakeATriggerContact) {
    struct Case {
        const char* what;
        bool aTrigger, aBody, bTrigger, bBody, bKinematic;
        int expectedEnters;  // calls on a's side
    };
    // An enter needs at least one trigger and at least one body among the two; a kinematic body is
    // enough. Two solids make no trigger contact even when both have bodies.
    const Case cases[] = {
        {"trigger and body", true, false, false, true, false, 1},
        {"trigger and kinematic body", true, false, false, true, true, 1},
        {"two triggers, one with a body", true, false, true, true, false, 1},
        {"trigger and a static collider", true, false, false, false, false, 0},
        {"two static triggers", true, false, true, false, false, 0},
        {"two solid bodies (a collision, not a trigger)", false, true, false, true, false, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Pairs of earlier cases stay in the world, so each case gets its own place 100 units
        // further along. Their contacts are already known and add no new enters to the log.
        const float x = static_cast<float>(index++) * 100;
        BoxCollider* a = Box("a" + std::to_string(index), {x, 0, 0}, Vector3::one(), c.aTrigger);
        // Half a unit of offset leaves two boxes of width 1 overlapping by half.
        BoxCollider* b = Box("b" + std::to_string(index), {x + 0.5f, 0, 0}, Vector3::one(), c.bTrigger);
        if (c.aBody) Body(a, false);
        if (c.bBody) Body(b, false, c.bKinematic);
        Record(a);
        log.lines.clear();
        Step();
        EXPECT_EQ(static_cast<int>(log.lines.size()), c.expectedEnters) << c.what;
    }
}

TEST_F(PhysicsTest, DisabledColliderNeitherTriggersNorHitsAndEntersAnewWhenBack) {
    BoxCollider* trap = Box("trap", {0, 0, 0}, {2, 1, 2}, true);
    BoxCollider* character = Box("character", {0, 0, 0});
    Body(character, false);
    Record(trap);
    trap->SetEnabled(false);
    Step(3);
    EXPECT_TRUE(log.lines.empty());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDown, hit, INFINITY, Physics::AllLayers, QueryTriggerInteraction::Collide));
    // The trap's top is at the same height as the character's, so a disabled trap still in the
    // world would compete for this hit.
    EXPECT_EQ(hit.collider, character);

    trap->SetEnabled(true);
    Step();
    EXPECT_EQ(Count(log, "trap <- character"), 1);
    // Switched off while overlapping and on again: a new entry.
    character->SetEnabled(false);
    Step();
    character->SetEnabled(true);
    Step();
    EXPECT_EQ(Count(log, "trap <- character"), 2);
}

// The water of the run: a character tagged "Player" that enters is destroyed at once.
class Water : public Component {
public:
    int splashes = 0;
    void OnTriggerEnter(Collider& other) override {
        if (!other.gameObject()->CompareTag("Player")) return;
        // Counted before the destruction, since other belongs to the object being destroyed and
        // must not be used after it.
        ++splashes;
        // This removes a collider and its body while the world is still delivering enters, which
        // is the situation the test below is about.
        Engine::Current()->DestroyImmediate(other.gameObject());
    }
};

TEST_F(PhysicsTest, FallingCharacterIsRemovedByTheWaterEvenWhenTheHandlerDestroysIt) {
    BoxCollider* floor = Box("colliderTrap", {0, -0.5f, 0}, {2, 1, 2});
    auto* water = Box("water", {0, -6, 0}, {20, 2, 20}, true)->gameObject()->AddComponent<Water>();
    // These references turn false once their object is destroyed, so they can be tested after the
    // water has removed the characters; a raw pointer would dangle.
    std::vector<Ref<GameObject>> characters;
    for (int i = 0; i < 3; ++i) {
        BoxCollider* c =
            Box("character", {static_cast<float>(i) * 0.5f - 0.5f, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
        c->gameObject()->tag = "Player";
        Body(c);
        Record(c);  // the character's own handler runs after the water destroyed it: it must not
        characters.emplace_back(c->gameObject());
    }
    RunFor(0.5f);
    EXPECT_EQ(water->splashes, 0);
    floor->gameObject()->SetActive(false);
    // The water's top is at -5 and the characters' undersides start at 0; falling 5 units takes
    // about 1 s, so 2 s is enough for all three.
    RunFor(2.0f);
    EXPECT_EQ(water->splashes, 3);
    for (const auto& c : characters) EXPECT_FALSE(c);
    EXPECT_EQ(engine().physics().bodyCount(), 0u);
}

TEST_F(PhysicsTest, AnObjectsOwnCollidersNeverEnterEachOther) {
    // A character with a trigger on its body and a solid model box below it, and an object with two
    // boxes of its own: neither meets itself.
    BoxCollider* body = Box("character", {0, 0, 0}, Vector3::one(), true);
    Body(body, false);
    GameObject* model = NewGameObject("model", &body->transform());
    // The model shares the character's body through its parent and overlaps it. As a trigger and a
    // solid with a body they would make a contact if they belonged to different objects.
    model->AddComponent<BoxCollider>();
    Record(body);
    model->AddComponent<TriggerRecorder>(&log);
    BoxCollider* twin = Box("twin", {50, 0, 0}, Vector3::one(), true);
    // The twin has both boxes on one object, so here the colliders share the object itself and not
    // just the body.
    twin->gameObject()->AddComponent<BoxCollider>()->isTrigger = true;
    Body(twin, false);
    Record(twin);
    Step(2);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(engine().physics().contactCount(), 0u);
}

class ThrowingHandler : public Component {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

TEST_F(PhysicsTest, AThrowingHandlerIsLoggedAndTheOtherSideStillHears) {
    BoxCollider* trap = Box("trap", {0, 0, 0}, Vector3::one(), true);
    trap->gameObject()->AddComponent<ThrowingHandler>();
    BoxCollider* character = Box("character", {0, 0, 0});
    Body(character, false);
    Record(character);
    Step();
    // The exception must not leave Step: it is caught per handler and logged with the callback and
    // the object's name.
    EXPECT_TRUE(Log::Contains("Exception in OnTriggerEnter of trap: boom"));
    EXPECT_EQ(Count(log, "character <- trap"), 1);
}

}  // namespace

namespace {
// ---- Layer collision matrix ----

TEST_F(PhysicsTest, LayersKeptApartByTheMatrixNeverTouch) {
    constexpr int kCrowd = 8, kTraps = 9;
    struct Case {
        const char* what;
        int layerA, layerB;
        bool ignoreCrowdPairs;
        int expectedEnters;
    };
    // Both boxes are triggers with kinematic bodies in all cases, so the layers alone decide. The
    // third case shows that ignoring crowd against crowd leaves crowd against traps untouched.
    const Case cases[] = {
        {"crowd against crowd, matrix open", kCrowd, kCrowd, false, 1},
        {"crowd against crowd, kept apart", kCrowd, kCrowd, true, 0},
        {"crowd against a trap while crowd pairs are kept apart", kCrowd, kTraps, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in both directions, so a case does not depend on what the previous one left in the
        // matrix.
        Physics::IgnoreLayerCollision(kCrowd, kCrowd, c.ignoreCrowdPairs);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(kCrowd, kCrowd), c.ignoreCrowdPairs);
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kCrowd, kTraps));
        log.lines.clear();
        BoxCollider* a = Box("a", {0, 0, 0}, Vector3::one(), true, c.layerA);
        BoxCollider* b = Box("b", {0.5f, 0, 0}, Vector3::one(), true, c.layerB);
        Body(a, false, true);
        Body(b, false, true);
        Record(a);
        Step();
        EXPECT_EQ(Count(log, "a <- b"), c.expectedEnters);
        // Removed at once, because the next case puts its boxes at the same place and must not
        // meet these.
        engine().DestroyImmediate(a->gameObject());
        engine().DestroyImmediate(b->gameObject());
    }
    // Layers outside 0..31 change nothing and read as touching.
    Physics::IgnoreLayerCollision(-1, 40);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 40));
}

// ---- Contacts of a crowd ----

// A seeded crowd of small trigger bodies among large floors and traps, moved about for a few steps:
// every enter the world reports must be exactly the pairs that newly overlap, found by checking
// every pair by hand.
TEST_F(PhysicsTest, ACrowdGetsExactlyTheEntersOfCheckingEveryPair) {
    // The fixed seed gives the generator the same sequence on each run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spread(-12, 12), small(0.2f, 0.9f);
    std::vector<BoxCollider*> all;
    for (int i = 0; i < 300; ++i) {
        // All crowd boxes share the same height range, so only x and z decide who overlaps. Two of
        // three are triggers; the solid rest gives pairs that must be left out.
        BoxCollider* c = Box("c" + std::to_string(i), {spread(rng), 0, spread(rng)},
                             {small(rng), 1, small(rng)}, i % 3 != 0);
        // Kinematic and without gravity: positions change only in the loop below, so the hand
        // check and the world see the same boxes.
        Body(c, false, true);
        Record(c);
        all.push_back(c);
    }
    // Large statics: a solid floor, two trigger traps and one long beam beside the crowd.
    for (const auto& [name, pos, size, trigger] :
         std::vector<std::tuple<std::string, Vector3, Vector3, bool>>{
             {"floor", {0, -0.5f, 0}, {30, 0.2f, 30}, false},
             {"trapL", {-5, 0, 0}, {8, 1, 8}, true},
             {"trapR", {6, 0, 3}, {6, 1, 10}, true},
             {"beam", {0, 0, 14}, {40, 1, 1}, true}}) {
        BoxCollider* c = Box(name, pos, size, trigger);
        Record(c);
        all.push_back(c);
    }
    // The reference answer: it repeats the contact rules without any grid. Names are unique and i
    // < j fixes their order, so a pair has the same key in every step and can be looked up in the
    // previous set.
    const auto overlapping = [&] {
        std::set<std::pair<std::string, std::string>> pairs;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                const Collider& a = *all[i];
                const Collider& b = *all[j];
                if (!a.isTrigger && !b.isTrigger) continue;
                // The large boxes have no bodies, so this drops the pairs they form among
                // themselves.
                if (!a.attachedRigidbody() && !b.attachedRigidbody()) continue;
                const Bounds x = a.WorldBounds(), y = b.WorldBounds();
                // Strict comparisons: boxes that just touch count as overlapping.
                if (x.min.x > y.max.x || y.min.x > x.max.x || x.min.y > y.max.y || y.min.y > x.max.y ||
                    x.min.z > y.max.z || y.min.z > x.max.z)
                    continue;
                pairs.insert({a.name(), b.name()});
            }
        return pairs;
    };
    // Starts empty, so in the first step all overlapping pairs are expected to enter.
    std::set<std::pair<std::string, std::string>> before;
    for (int step = 0; step < 6; ++step) {
        const auto now = overlapping();
        // A multiset, so an enter reported twice fails as well as one that is missing.
        std::multiset<std::string> expected;
        for (const auto& [a, b] : now)
            if (!before.count({a, b})) {
                expected.insert(a + " <- " + b);
                expected.insert(b + " <- " + a);
            }
        log.lines.clear();
        Step();
        EXPECT_EQ(std::multiset<std::string>(log.lines.begin(), log.lines.end()), expected) << "step " << step;
        // The log shows only new pairs; the count also covers old ones, so a contact that should
        // have ended is noticed here.
        EXPECT_EQ(engine().physics().contactCount(), now.size());
        before = now;
        // Half the crowd walks on; some far out, so the grid grows coarse.
        for (size_t i = 0; i < 300; i += 2) {
            // The bound of 300 leaves the large statics in place. A shift is at most 1.2 units
            // along x and z, so some pairs can part while others last.
            Transform& t = all[i]->transform();
            t.localPosition = t.localPosition + Vector3{spread(rng) * 0.1f, 0, spread(rng) * 0.1f};
        }
        // One box goes to 0, then 500, 1000 and so on, stretching the occupied area far beyond the
        // crowd.
        all[1]->transform().localPosition = {500.0f * static_cast<float>(step), 0, 0};
    }
    // Without any overlap the comparisons above would pass on empty sets and prove nothing.
    EXPECT_FALSE(before.empty()) << "the crowd really overlapped";
}
}  // namespace
