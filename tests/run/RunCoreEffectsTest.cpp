// The run's feedback effects and the small crowd components: floating texts, splashes, perfect
// particles, the character's colour, the collider switch, skins and hops.
#include <gtest/gtest.h>

#include "RunCoreWorld.h"
#include "run/RandomPlayerColor_TRIV.h"
#include "run/SwitchCollider_TRIV.h"

namespace runcore {
namespace {

using Effects = RunCoreWorld;

// Returns the first visible child, or null when all are hidden. Hidden children are finished texts
// waiting to be used again.
GameObject* ShownText(FeedBackManager_SW* fb) {
    for (Transform* child : fb->transform().children())
        if (child->gameObject()->activeSelf()) return child->gameObject();
    return nullptr;
}

TEST_F(Effects, AFloatingTextGrowsStaysAndShrinksAway) {
    Build();
    Step();
    // The 1.0f is the full-grown scale; the attached text below passes 2.0f and grows to 2.
    feedback->Show3DTMPFeedback("+7", {1, 2, 3}, 0.7f, Color::red(), 1.0f, nullptr);
    GameObject* text = ShownText(feedback.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<TextMesh>()->text, "+7");
    EXPECT_EQ(text->GetComponent<TextMesh>()->color, Color::red());
    // The place is random within 1 unit either way in x and up to 1 unit upwards in y, so it is
    // remembered here to measure the rise from.
    const Vector3 placed = text->transform.position();
    EXPECT_NEAR(placed.x, 1, 1.0f + 1e-4f);
    EXPECT_GE(placed.y, 2 - 1e-4f);
    EXPECT_LE(placed.y, 3 + 1e-4f);
    EXPECT_FLOAT_EQ(placed.z, 3);
    // It faces the camera: its forward is the camera's, give or take its small tilt about that axis.
    EXPECT_NEAR(Vector3::Dot(text->transform.forward(), Camera::main()->transform().forward()), 1.0f, 1e-4f);
    // Nothing is visible in the first instant; the growth starts with the frames that follow.
    EXPECT_EQ(text->transform.localScale, Vector3::zero());

    // The extra frame makes sure that the 0.15 s have passed whatever the rounding of frame times.
    RunFor(0.15f + kFrame);
    EXPECT_NEAR(text->transform.localScale.x, 1.0f, 1e-3f) << "fully grown after 0.15 s";
    RunFor(0.2f);
    EXPECT_NEAR(text->transform.position().y, placed.y + 2, 1e-3f) << "risen 2 units in 0.3 s";
    // The three runs add up to 0.85 s less one frame, the last moment before the text starts to
    // shrink.
    RunFor(0.85f - 0.35f - 2 * kFrame);
    EXPECT_NEAR(text->transform.localScale.x, 1.0f, 1e-3f) << "still whole just before 0.85 s";
    EXPECT_TRUE(text->activeSelf());
    RunFor(0.2f);
    EXPECT_FALSE(text->activeSelf()) << "gone at 1.0 s";

    // The hidden text is the next one shown: texts do not pile up under the manager.
    feedback->Show3DTMPFeedback("+8", {0, 0, 0}, 0.7f, Color::white(), 1.0f, nullptr);
    EXPECT_EQ(ShownText(feedback.get()), text);
    EXPECT_EQ(feedback->PooledTextCount(), 1);
    // "+8" is still showing, so there is no hidden text to reuse and a second one is made.
    feedback->Show3DTMPFeedback("+9", {0, 0, 0}, 0.7f, Color::white(), 1.0f, nullptr);
    EXPECT_EQ(feedback->PooledTextCount(), 2) << "two at once need two";
}

TEST_F(Effects, AFloatingTextAttachedToAnObjectRisesWithIt) {
    Build();
    Step();
    GameObject* holder = NewGameObject("Holder");
    holder->transform.localPosition = {5, 0, 0};
    feedback->Show3DTMPFeedback("+1", {5, 0, 0}, 0.7f, Color::white(), 2.0f, &holder->transform);
    ASSERT_EQ(holder->transform.childCount(), 1);
    GameObject* text = holder->transform.GetChild(0)->gameObject();
    const float startY = text->transform.localPosition.y;
    // Moving the holder by 10 during the rise shows that the text moves in local space: its local
    // height still gains 2, whatever its parent does.
    holder->transform.localPosition = {5, 10, 0};
    RunFor(0.35f);
    EXPECT_NEAR(text->transform.localPosition.y, startY + 2, 1e-3f);
    EXPECT_NEAR(text->transform.localScale.x, 2.0f, 1e-3f);
    RunFor(1.0f);
    EXPECT_FALSE(text->activeSelf());
    // Going back under the manager makes the text available for reuse and frees it from the
    // holder's lifetime.
    EXPECT_EQ(text->transform.parent(), &feedback->transform()) << "handed back to the manager";
}

TEST_F(Effects, APerfectPlaysTheEffectOfItsTrapCountAndShowsItsBanner) {
    Build();
    Step();
    for (int i = 0; i < 3; ++i) {
        auto* ps = NewGameObject("Perfect" + std::to_string(i))->AddComponent<ParticleSystem>();
        // Off, so that a playing effect can only have been started by Perfectparticules.
        ps->playOnAwake = false;
        feedback->listPerfectparticules.emplace_back(ps);
    }
    Step();
    // The count of 4 picks the third effect, the position places it, and the 6 becomes the "+6"
    // bonus text.
    feedback->Perfectparticules({2, 0, 3}, 4, 6);
    EXPECT_FALSE(feedback->listPerfectparticules[0]->isPlaying());
    EXPECT_FALSE(feedback->listPerfectparticules[1]->isPlaying());
    EXPECT_TRUE(feedback->listPerfectparticules[2]->isPlaying());
    EXPECT_EQ(feedback->listPerfectparticules[2]->transform().position(), (Vector3{2, 0, 3}));
    // Without a coin burst the banner and the bonus still show.
    std::vector<std::string> texts;
    for (Transform* child : feedback->transform().children())
        if (child->gameObject()->activeSelf())
            texts.push_back(child->gameObject()->GetComponent<TextMesh>()->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"PERFECT", "+6"}));
}

TEST_F(Effects, TheWaterSplashesInItsColourLightenedAndRemovesTheCharacter) {
    Build(1);
    Step();
    CharactereScript_TRIV_V2* c = gm->listCharacters.front().get();
    // A Ref turns false once its object is destroyed, while the plain pointer c must not be used
    // after the fall.
    Ref<GameObject> character = c->gameObject();
    EXPECT_EQ(water->SplashColor(), (Color{0.6f, 0.7f, 0.8f, 1}));
    // Something that is not a character only splashes nothing.
    GameObject* crate = NewGameObject("Crate");
    crate->AddComponent<BoxCollider>()->isTrigger = true;
    // The body lets the crate fall, so the water gets a moving object that is not a character.
    crate->AddComponent<Rigidbody>();
    crate->transform.localPosition = {0, 1, 0};
    c->Fall();
    RunFor(1.0f);
    EXPECT_FALSE(character) << "destroyed by the water before its 2 s";
    EXPECT_NE(crate->transform.position().y, 1.0f);
    EXPECT_FALSE(crate->IsPendingDestroy());
    std::vector<ParticleSystem*> splashes = engine().FindObjectsOfType<ParticleSystem>();
    // Both systems belong to the one character, the second 1 unit above the first; the crate added
    // none.
    ASSERT_EQ(splashes.size(), 2u);
    EXPECT_TRUE(splashes[0]->colorOverLifetime);
    EXPECT_NEAR(splashes[0]->colorOverLifetimeStart.b, 0.8f, 1e-5f);
    EXPECT_NEAR(splashes[1]->transform().position().y - splashes[0]->transform().position().y, 1.0f, 1e-4f);
    RunFor(1.1f);
    EXPECT_TRUE(engine().FindObjectsOfType<ParticleSystem>().empty()) << "finished splashes are cleared";
}

TEST_F(Effects, ACharacterTakesOneColourOfItsGradient) {
    Build();
    GameObject* g = NewGameObject("Painted");
    auto* body = g->AddComponent<MeshRenderer>();
    auto* head = NewGameObject("Head", &g->transform)->AddComponent<MeshRenderer>();
    auto* paint = g->AddComponent<RandomPlayerColor_TRIV>();
    // Red at 0 and blue at 1. A quarter of the way gives 0.75 red and 0.25 blue, and times outside
    // the range take the nearest end.
    paint->RandomColor = {{0, Color{1, 0, 0, 1}}, {1, Color{0, 0, 1, 1}}};
    EXPECT_EQ(paint->Evaluate(0.25f), (Color{0.75f, 0, 0.25f, 1}));
    EXPECT_EQ(paint->Evaluate(-1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(paint->Evaluate(2), (Color{0, 0, 1, 1}));
    Step();
    EXPECT_EQ(body->color, head->color);
    // Any point between these two colours has red and blue adding up to 1, so the check holds for
    // whatever random colour was picked.
    EXPECT_NEAR(body->color.r + body->color.b, 1.0f, 1e-5f);
    EXPECT_EQ(body->color.g, 0);
}

TEST_F(Effects, ASwitchColliderGivesWayToItsColliderOnceACharacterPasses) {
    Build();
    GameObject* gate = NewGameObject("Gate");
    gate->AddComponent<BoxCollider>()->isTrigger = true;
    auto* sw = gate->AddComponent<SwitchCollider_TRIV>();
    GameObject* wall = NewGameObject("Wall");
    sw->ColliderGame = wall;
    Step();
    EXPECT_FALSE(wall->activeSelf());

    GameObject* stranger = NewGameObject("Stranger");
    stranger->AddComponent<BoxCollider>()->isTrigger = true;
    // Kinematic, so it stays inside the gate instead of falling out of it.
    stranger->AddComponent<Rigidbody>()->isKinematic = true;
    Step(2);
    EXPECT_FALSE(wall->activeSelf()) << "only a character switches it";
    stranger->tag = "Player";
    // The stranger already overlaps the gate, and changing its tag causes no new contact.
    // Switching it off and on makes it enter the trigger again.
    stranger->SetActive(false);
    stranger->SetActive(true);
    Step(2);
    EXPECT_TRUE(wall->activeSelf());
    EXPECT_FALSE(gate->activeSelf());
}

TEST_F(Effects, ACharacterHopsOutOfStepAndArrivesOnItsTrap) {
    Build(6);
    Step();
    // Hops: every model leaves the ground within the longest wait and lands back where it was.
    std::vector<float> highest(gm->listCharacters.size(), 0);
    // Keeps the highest point of each model over 90 frames, since they hop at different times and
    // no single frame shows them all in the air.
    for (int f = 0; f < 90; ++f) {
        Step();
        for (size_t i = 0; i < gm->listCharacters.size(); ++i)
            highest[i] = std::max(highest[i], gm->listCharacters[i]->model3D->transform.localPosition.y);
    }
    for (float h : highest) EXPECT_GT(h, 0.3f);
    RunFor(2.0f);
    for (const auto& c : gm->listCharacters) EXPECT_LE(c->model3D->transform.localPosition.y, 0.5f + 1e-4f);

    StartPlaying();
    // Clears earlier pulses, so that the light impact found below comes from sending this
    // character.
    haptics().played.clear();
    SendTo(0, 1);
    CharactereScript_TRIV_V2* sent = gm->listCharactersOnTraps.front().get();
    EXPECT_TRUE(sent->goingThere);
    RunFor(0.5f);
    EXPECT_FALSE(sent->goingThere) << "arrived";
    const Vector3 p = sent->transform().position();
    const Vector3 trap = Trap(0)->transform().position();
    // Characters spread over the trap, so arrival means within 1.2 units on each axis and not at
    // its centre.
    EXPECT_LE(std::fabs(p.x - trap.x), 1.2f + 1e-3f);
    EXPECT_LE(std::fabs(p.z - trap.z), 1.2f + 1e-3f);
    EXPECT_NE(std::find(haptics().played.begin(), haptics().played.end(), HapticType::LightImpact),
              haptics().played.end());
}

TEST_F(Effects, ASkinChangeReplacesTheWornSkinAndPutsTheCharacterOnLayerZero) {
    Build(2);
    Step();
    // ChangeSkins takes a function that makes a skin, so each character can have its own object.
    // Layer 5 and the 90 degree turn are there to show what changes: the layer becomes 0, the
    // rotation is kept.
    const auto skin = [] {
        GameObject* g = NewGameObject("Skin");
        g->layer = 5;
        g->transform.localRotation = Quaternion::Euler(0, 90, 0);
        return g;
    };
    gm->ChangeSkins(skin);
    Step();
    CharactereScript_TRIV_V2* c = gm->listCharacters.front().get();
    GameObject* first = c->defaultSkin.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform.parent(), &c->transform());
    EXPECT_EQ(first->layer, 0);
    EXPECT_EQ(c->gameObject()->layer, 0);
    EXPECT_NEAR(first->transform.eulerAngles().y, 90, 1e-3f);
    const Ref<GameObject> firstRef = first;  // a handle, read after the old skin is destroyed
    gm->ChangeSkins(skin);
    // The old skin disappears only after this Step.
    Step();
    EXPECT_FALSE(firstRef) << "the old skin is gone";
    EXPECT_NE(c->defaultSkin.get(), nullptr);
}

}  // namespace
}  // namespace runcore
