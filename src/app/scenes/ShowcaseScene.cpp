/*
 * Builds a self-contained display scene entirely in code and keeps it moving with tweens. Build
 * creates the camera, platform, traps, crowd, coin texts and canvas, and stores in the scene
 * component the objects that will move. Start then attaches the animations to those stored
 * objects, so Build has to have filled them first. Apart from the question's single slide, the
 * motions repeat endlessly; the flaps do so by OpenFlaps and CloseFlaps starting each other on
 * completion.
 */
#include "app/scenes/ShowcaseScene.h"

#include <string>

#include "app/scenes/GameWorld.h"
#include "platform/core/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/tween/Tween.h"

namespace {
// Pitch less width leaves 0.3 between neighbouring traps, exactly the thickness of a post; change
// these together with the post's size.
constexpr float kTrapPitch = 2.6f;
constexpr float kTrapWidth = 2.3f;
constexpr float kTrapDepth = 2.6f;
constexpr float kPlatformZ = 6.6f;
constexpr Color kCrowdColours[] = {{0.92f, 0.22f, 0.2f}, {1.0f, 0.55f, 0.1f},  {0.6f, 0.3f, 0.88f},
                                   {0.2f, 0.4f, 0.95f},  {1.0f, 0.86f, 0.15f}, {1.0f, 0.45f, 0.72f}};
constexpr Color kWood{0.78f, 0.5f, 0.26f};
constexpr Color kFlap{0.96f, 0.94f, 0.88f};

GameObject* Box(const std::string& name, Transform* parent, Vector3 position, Vector3 scale, Color colour) {
    GameObject* g = CreatePrimitive(PrimitiveType::Cube, name, colour, parent);
    g->transform.localPosition = position;
    g->transform.localScale = scale;
    return g;
}

// The game's own figure, so the renderers are measured on what the player sees.
GameObject* Character(int index, Color colour) {
    GameObject* root = NewGameObject("Character " + std::to_string(index));
    GameWorld::BuildCharacterFigure(&root->transform, colour, 1);
    return root;
}

// Unlike the SceneWidgets function of the same name, this one takes the pivot separately from the
// anchor.
RectTransform* UiRect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 size,
                      Vector2 position) {
    GameObject* g = CreateUIObject(name, parent);
    auto* rt = g->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

}  // namespace

ShowcaseScene* ShowcaseScene::Build(int characterCount) {
    GameObject* root = NewGameObject("Showcase");
    // Added first, so that the steps below can record their objects in it as they go.
    auto* scene = root->AddComponent<ShowcaseScene>();

    GameObject* cam = NewGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 15, -4.5f};
    cam->transform.SetLocalEulerAngles({kCameraTilt, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->backgroundColor = {0.45f, 0.74f, 0.95f, 1};

    GameObject* water = CreatePrimitive(PrimitiveType::Plane, "Water", {0.16f, 0.5f, 0.86f});
    water->transform.localPosition = {0, -1.2f, 6};
    water->transform.localScale = {140, 1, 140};
    // Centred at -0.5 with a height of 1, the ground has its top at y 0, the height at which the
    // characters are placed.
    Box("Spawn Zone", nullptr, {0, -0.5f, 0.5f}, {9.6f, 1, 5.6f}, {0.45f, 0.78f, 0.35f});

    // The answer platform: rails front and back, posts between the traps, two flaps per trap.
    GameObject* platform = NewGameObject("Platform");
    platform->transform.localPosition = {0, 0, kPlatformZ};
    // The row of traps is centred on the platform. Three traps, for example, give a half width of
    // 3.9, with posts at -3.9, -1.3, 1.3 and 3.9 and trap centres at -2.6, 0 and 2.6.
    const float halfWidth = kTrapCount * kTrapPitch * 0.5f;
    // The rail centres lie at -1.45 and 1.45; being 0.3 deep, their inner faces meet the trap
    // edges at 1.3 either way.
    for (float z : {-kTrapDepth * 0.5f - 0.15f, kTrapDepth * 0.5f + 0.15f})
        Box("Rail", &platform->transform, {0, -0.15f, z}, {halfWidth * 2 + 0.3f, 0.5f, 0.3f}, kWood);
    // Runs one step further than the trap loop, since a row of traps needs a closing post at its
    // far end.
    for (int i = 0; i <= kTrapCount; ++i)
        Box("Post", &platform->transform, {-halfWidth + kTrapPitch * static_cast<float>(i), -0.15f, 0},
            {0.3f, 0.5f, kTrapDepth}, kWood);
    for (int i = 0; i < kTrapCount; ++i) {
        GameObject* trap = NewGameObject("Trap " + std::to_string(i), &platform->transform);
        trap->transform.localPosition = {-halfWidth + kTrapPitch * (static_cast<float>(i) + 0.5f), 0, 0};
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? -1.0f : 1.0f;
            GameObject* hinge = NewGameObject(side == 0 ? "Left Hinge" : "Right Hinge", &trap->transform);
            // The hinge sits on the trap's outer edge and the flap hangs inward from it, so
            // turning the hinge swings the flap about that edge. The offsets are 1.15 for the
            // hinge and 0.575 back towards the middle for the flap's centre.
            hinge->transform.localPosition = {sign * kTrapWidth * 0.5f, 0, 0};
            Box("Flap", &hinge->transform, {-sign * kTrapWidth * 0.25f, -0.075f, 0},
                {kTrapWidth * 0.5f + 0.03f, 0.15f, kTrapDepth}, kFlap);  // a little overlap hides the seam
            // Only the opening trap's hinges are kept, so the other traps stay shut.
            if (i == kOpeningTrap) (side == 0 ? scene->leftHinge : scene->rightHinge) = hinge;
        }
        // The answer lies on the trap, readable from the camera.
        GameObject* answer = NewGameObject("Answer " + std::to_string(i), &trap->transform);
        // The answer belongs to the trap and not to a flap, so it stays in place while the flaps
        // swing. The flaps' top is at y 0, and the small lift keeps the text from lying in the
        // same plane.
        answer->transform.localPosition = {0, 0.03f, 0};
        answer->transform.SetLocalEulerAngles({90, 0, 0});
        // One entry is read per trap, so kAnswers must have at least kTrapCount texts.
        auto* text = answer->AddComponent<TextMesh>(kAnswers[i]);
        text->characterSize = 0.7f;
        text->maxWidth = kTrapWidth - 0.3f;
        text->color = {0.1f, 0.1f, 0.16f, 1};
        scene->answers.emplace_back(text);
    }

    for (int i = 0; i < characterCount; ++i) {
        // The array's size is passed as the upper bound, so this counts on the integer Range
        // leaving that bound out.
        const Color colour = kCrowdColours[Random::Range(0, static_cast<int>(std::size(kCrowdColours)))];
        GameObject* c = Character(i, colour);
        // These ranges keep the figures inside the spawn zone, which spans -4.8 to 4.8 in x and
        // -2.3 to 3.3 in z, with 0.4 to 0.5 to spare at the edges.
        c->transform.localPosition = {Random::Range(-4.3f, 4.3f), 0, Random::Range(-1.8f, 2.9f)};
        // The entry is filled by position, so the order of Hopper's fields matters. Random values
        // for each figure keep the crowd from hopping in step.
        scene->crowd.push_back(
            {c, Random::Range(0.0f, 0.4f), Random::Range(0.18f, 0.28f), Random::Range(0.2f, 0.4f)});
    }

    for (int i = 0; i < 4; ++i) {
        GameObject* coin = NewGameObject("Coin Text " + std::to_string(i));
        // The four texts stand at x -3, -1, 1 and 3. Their height of 1.4 is also the start of the
        // rise in Start, and the tilt matches the camera's so they face it.
        coin->transform.localPosition = {-3.0f + 2.0f * static_cast<float>(i), 1.4f, -1.0f};
        coin->transform.SetLocalEulerAngles({kCameraTilt, 0, 0});
        auto* text = coin->AddComponent<TextMesh>("+1");
        text->characterSize = 0.6f;
        text->color = {1.0f, 0.82f, 0.1f, 1};
        scene->coins.emplace_back(text);
    }

    GameObject* canvasObject = NewGameObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform* canvas = &canvasObject->transform;
    // The offset of -60 is also where the slide in Start ends; change both together.
    RectTransform* question = UiRect("Question Panel", canvas, {0.5f, 1}, {0.5f, 1}, {980, 320}, {0, -60});
    question->gameObject()->AddComponent<Image>()->color = {1, 1, 1, 0.94f};
    RectTransform* questionText =
        UiRect("Question Text", &question->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Stretching replaces the zero size given above, leaving a margin of 36 inside the panel.
    questionText->StretchToParent(36);
    auto* qt = questionText->gameObject()->AddComponent<Text>(kQuestion);
    qt->color = {0.12f, 0.12f, 0.2f, 1};
    qt->enableAutoSizing = true;
    qt->fontSizeMin = 30;
    qt->fontSizeMax = 84;
    scene->questionPanel = question;
    scene->questionText = qt;

    RectTransform* title = UiRect("Title Panel", canvas, {0.5f, 0}, {0.5f, 0}, {800, 300}, {0, 170});
    title->gameObject()->AddComponent<Image>()->color = {0.1f, 0.14f, 0.36f, 0.88f};
    // The group lets one alpha fade the panel together with its title and gauge.
    scene->titleGroup = title->gameObject()->AddComponent<CanvasGroup>();
    scene->titlePanel = title;
    RectTransform* titleText =
        UiRect("Title Text", &title->transform(), {0.5f, 1}, {0.5f, 1}, {760, 150}, {0, -20});
    auto* tt = titleText->gameObject()->AddComponent<Text>("LEVEL 3");
    tt->fontSize = 96;
    tt->outlineColor = {0.05f, 0.05f, 0.1f, 1};
    RectTransform* bar = UiRect("Gauge Back", &title->transform(), {0.5f, 0}, {0.5f, 0}, {680, 56}, {0, 40});
    bar->gameObject()->AddComponent<Image>()->color = {0.02f, 0.04f, 0.12f, 1};
    RectTransform* fill = UiRect("Gauge", &bar->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill->StretchToParent(6);
    auto* gauge = fill->gameObject()->AddComponent<Image>();
    gauge->color = {1.0f, 0.8f, 0.15f, 1};
    // A filled image shows only the share given by fillAmount, which Start animates, so the
    // rectangle itself keeps its size.
    gauge->type = ImageType::Filled;
    gauge->fillMethod = FillMethod::Horizontal;
    scene->gauge = gauge;
    return scene;
}

void ShowcaseScene::Start() {
    // Easing out slows each figure towards the top of its hop, and the ping-pong brings it back
    // down to where it stood.
    for (const Hopper& h : crowd)
        Tween::MoveLocalY(h.character.get(), h.height, h.hopTime)
            .setEase(Ease::OutQuad)
            .setDelay(h.delay)
            .setLoopPingPong();
    OpenFlaps();

    // Coin texts rise over the front of the crowd and fade, one after another.
    for (size_t i = 0; i < coins.size(); ++i) {
        GameObject* coin = coins[i]->gameObject();
        // Delays of 0, 0.4, 0.8 and 1.2 seconds are shorter than the 1.6 second rise, so the coins
        // overlap. The rise and the fade share delay and duration to stay together.
        const float delay = 0.4f * static_cast<float>(i);
        Tween::MoveLocalY(coin, 3.0f, 1.6f)
            .setFrom(1.4f)
            .setDelay(delay)
            .setEase(Ease::OutCubic)
            .setRepeatForever();
        Tween::Alpha(coin, 0.0f, 1.6f).setFrom(1.0f).setDelay(delay).setRepeatForever();
    }

    // The question slides down; the title panel drifts and fades; the gauge fills again and again.
    Tween::MoveLocalY(questionPanel->gameObject(), -60, 0.5f).setFrom(360).setEase(Ease::OutBack);
    Tween::CanvasAlpha(titleGroup->gameObject(), 0.15f, 1.5f).setEase(Ease::InOutSine).setLoopPingPong();
    Tween::MoveLocalX(titlePanel->gameObject(), 90, 2.4f)
        .setFrom(-90)
        .setEase(Ease::InOutSine)
        .setLoopPingPong();
    // The callback holds a Ref to the image and not the scene, and tests it on every update before
    // writing to it.
    const Ref<Image> fill = gauge;
    Tween::Value(gameObject(), 0.0f, 1.0f, 3.0f)
        .setOnUpdate([fill](float v) {
            if (Image* g = fill.get()) g->fillAmount = v;
        })
        .setRepeatForever();
}

// Opposite signs swing both inner edges downward, because the left flap reaches right from its
// hinge and the right flap reaches left. Without both hinges the cycle does not start.
void ShowcaseScene::OpenFlaps() {
    if (!leftHinge || !rightHinge) return;
    Tween::RotateZ(leftHinge.get(), -90, kFlapSwing).setDelay(kFlapRest).setEase(Ease::InQuad);
    Tween::RotateZ(rightHinge.get(), 90, kFlapSwing)
        .setDelay(kFlapRest)
        .setEase(Ease::InQuad)
        .setOnComplete([self = Ref<ShowcaseScene>(this)] {
            if (self) self->CloseFlaps();
        });
}

// Turns both hinges back to 0, the angle they were built at, after the same rest as before
// opening. Completion starts the next opening, so a full cycle lasts two rests and two swings.
void ShowcaseScene::CloseFlaps() {
    if (!leftHinge || !rightHinge) return;
    Tween::RotateZ(leftHinge.get(), 0, kFlapSwing).setDelay(kFlapRest).setEase(Ease::InOutQuad);
    Tween::RotateZ(rightHinge.get(), 0, kFlapSwing)
        .setDelay(kFlapRest)
        .setEase(Ease::InOutQuad)
        .setOnComplete([self = Ref<ShowcaseScene>(this)] {
            if (self) self->OpenFlaps();
        });
}
