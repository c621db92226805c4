/*
 * Each skin is turned into a figure in two ways from the same SkinLook: out of 3D primitives for a
 * character, and out of flat UI images for a picture. CrowdSkin and UiPreview don't build anything
 * themselves; they return a closure holding its own copy of the look, and each call of it makes a
 * new object tree. Part and UiPart make single pieces, while Accessory3D and AccessoryUi choose
 * the pieces by accessory kind, so a new kind needs a case in both. The skin tables are built
 * once, on first use.
 */
#include "app/scenes/SkinLibrary.h"

#include <cmath>

#include "platform/core/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"

namespace SkinLibrary {
namespace {
constexpr Color kGoldAcc{1.0f, 0.82f, 0.12f, 1};
constexpr Color kInkAcc{0.1f, 0.11f, 0.2f, 1};

// Position, scale and angles are local to the parent. Callers hang the pieces side by side under
// one root, so no piece inherits the scale of another.
GameObject* Part(Transform* parent, const char* name, PrimitiveType mesh, Vector3 position, Vector3 scale,
                 Color colour, Vector3 euler = {}) {
    GameObject* g = CreatePrimitive(mesh, name, colour, parent);
    g->transform.localPosition = position;
    g->transform.localScale = scale;
    g->transform.SetLocalEulerAngles(euler);
    return g;
}

// The accessory, placed from the top of the head (the skin anchor).
void Accessory3D(Transform* root, const SkinLook& look) {
    const Color c = look.accessory;
    // Heights count from the top of the head at y = 0, so a negative y sinks a piece into the
    // head. The switch has no default, which lets a compiler warn about a kind left out.
    switch (look.kind) {
        case Accessory::TopHat:
            Part(root, "Brim", PrimitiveType::Cylinder, {0, 0.0f, 0}, {0.46f, 0.03f, 0.46f}, c);
            Part(root, "Crown", PrimitiveType::Cylinder, {0, 0.17f, 0}, {0.28f, 0.16f, 0.28f}, c);
            break;
        case Accessory::Crown:
            Part(root, "Band", PrimitiveType::Cylinder, {0, 0.05f, 0}, {0.34f, 0.06f, 0.34f}, c);
            // Four points a quarter turn apart (1.5708 is about half of pi): i = 0 stands at x =
            // 0.13, i = 1 at z = 0.13, and so on round the band.
            for (int i = 0; i < 4; ++i) {
                const float a = static_cast<float>(i) * 1.5708f;
                Part(root, "Point", PrimitiveType::Cube, {0.13f * std::cos(a), 0.15f, 0.13f * std::sin(a)},
                     {0.07f, 0.12f, 0.07f}, c, {0, 45, 0});
            }
            break;
        case Accessory::Cap:
            Part(root, "Cap", PrimitiveType::Sphere, {0, -0.02f, 0}, {0.38f, 0.2f, 0.38f}, c);
            Part(root, "Peak", PrimitiveType::Cube, {0, -0.04f, -0.2f}, {0.26f, 0.03f, 0.18f}, c);
            break;
        case Accessory::Horns:
            // A positive angle about z leans the top toward negative x, so 25 on the left and -25
            // on the right spread both horns outward.
            Part(root, "Left Horn", PrimitiveType::Capsule, {-0.13f, 0.06f, 0}, {0.07f, 0.16f, 0.07f}, c,
                 {0, 0, 25});
            Part(root, "Right Horn", PrimitiveType::Capsule, {0.13f, 0.06f, 0}, {0.07f, 0.16f, 0.07f}, c,
                 {0, 0, -25});
            break;
        case Accessory::Halo:
            Part(root, "Halo", PrimitiveType::Cylinder, {0, 0.18f, 0}, {0.36f, 0.02f, 0.36f}, c);
            break;
        case Accessory::Antenna:
            // The stem keeps the ink colour for every skin; the bulb alone takes the look's
            // accessory colour.
            Part(root, "Stem", PrimitiveType::Cylinder, {0, 0.12f, 0}, {0.03f, 0.12f, 0.03f}, kInkAcc);
            Part(root, "Bulb", PrimitiveType::Sphere, {0, 0.27f, 0}, {0.11f, 0.11f, 0.11f}, c);
            break;
        case Accessory::Cone:
            Part(root, "Cone", PrimitiveType::Capsule, {0, 0.12f, 0}, {0.2f, 0.2f, 0.2f}, c);
            Part(root, "Pompom", PrimitiveType::Sphere, {0, 0.3f, 0}, {0.09f, 0.09f, 0.09f}, kGoldAcc);
            break;
        case Accessory::Bow:
            Part(root, "Left Loop", PrimitiveType::Sphere, {-0.09f, 0.02f, 0}, {0.14f, 0.1f, 0.06f}, c);
            Part(root, "Right Loop", PrimitiveType::Sphere, {0.09f, 0.02f, 0}, {0.14f, 0.1f, 0.06f}, c);
            Part(root, "Knot", PrimitiveType::Sphere, {0, 0.02f, 0}, {0.06f, 0.06f, 0.06f}, c);
            break;
        case Accessory::None:
            break;
    }
}

// Anchors and pivot are all at the centre, so position is an offset from the parent's centre and
// size is the real size, not a stretch. With raycastTarget off, a tap goes through the picture to
// whatever button lies behind it.
Image* UiPart(Transform* parent, const char* name, Vector2 position, Vector2 size, Color colour, float radius,
              float angle = 0) {
    GameObject* g = CreateUIObject(name, parent);
    auto* rt = g->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    g->transform.localRotation = Quaternion::Euler(0, 0, angle);
    auto* image = g->AddComponent<Image>();
    image->color = colour;
    image->cornerRadius = radius;
    image->raycastTarget = false;
    return image;
}

// The flat accessory over a head of radius r centred at (0, hy).
void AccessoryUi(Transform* root, const SkinLook& look, float r, float hy) {
    const Color c = look.accessory;
    // Pieces are placed from the top of the head and sized in multiples of r, so the accessory
    // scales with the figure.
    const float top = hy + r;
    switch (look.kind) {
        case Accessory::TopHat:
            UiPart(root, "Brim", {0, top}, {r * 2.4f, r * 0.25f}, c, r * 0.1f);
            UiPart(root, "Crown", {0, top + r * 0.6f}, {r * 1.4f, r * 1.1f}, c, r * 0.1f);
            break;
        case Accessory::Crown:
            UiPart(root, "Band", {0, top + r * 0.1f}, {r * 1.6f, r * 0.4f}, c, 0);
            for (int i = -1; i <= 1; ++i)
                UiPart(root, "Point", {static_cast<float>(i) * r * 0.6f, top + r * 0.45f},
                       {r * 0.38f, r * 0.38f}, c, 0, 45);
            break;
        case Accessory::Cap:
            // The cap reaches down to top - 0.65r. The eyes drawn by UiPreview end at top - 0.76r,
            // so they stay visible under it.
            UiPart(root, "Cap", {0, top - r * 0.2f}, {r * 2.0f, r * 0.9f}, c, r * 0.45f);
            UiPart(root, "Peak", {r * 0.9f, top - r * 0.45f}, {r * 1.0f, r * 0.22f}, c, r * 0.1f);
            break;
        case Accessory::Horns:
            UiPart(root, "Left Horn", {-r * 0.6f, top + r * 0.1f}, {r * 0.35f, r * 0.9f}, c, r * 0.17f, 25);
            UiPart(root, "Right Horn", {r * 0.6f, top + r * 0.1f}, {r * 0.35f, r * 0.9f}, c, r * 0.17f, -25);
            break;
        case Accessory::Halo:
            UiPart(root, "Halo", {0, top + r * 0.5f}, {r * 1.8f, r * 0.4f}, c, r * 0.2f);
            break;
        case Accessory::Antenna:
            UiPart(root, "Stem", {0, top + r * 0.4f}, {r * 0.14f, r * 0.8f}, kInkAcc, 0);
            UiPart(root, "Bulb", {0, top + r * 0.9f}, {r * 0.55f, r * 0.55f}, c, r * 0.28f);
            break;
        case Accessory::Cone:
            // A square turned by 45 degrees shows a corner on top. Half its diagonal is about
            // 0.64r, which puts the tip near top + 0.99r, where the pompom is centred.
            UiPart(root, "Cone", {0, top + r * 0.35f}, {r * 0.9f, r * 0.9f}, c, r * 0.1f, 45);
            UiPart(root, "Pompom", {0, top + r * 1.0f}, {r * 0.4f, r * 0.4f}, kGoldAcc, r * 0.2f);
            break;
        case Accessory::Bow:
            UiPart(root, "Left Loop", {-r * 0.45f, top}, {r * 0.8f, r * 0.55f}, c, r * 0.27f, 15);
            UiPart(root, "Right Loop", {r * 0.45f, top}, {r * 0.8f, r * 0.55f}, c, r * 0.27f, -15);
            UiPart(root, "Knot", {0, top}, {r * 0.35f, r * 0.35f}, c, r * 0.17f);
            break;
        case Accessory::None:
            break;
    }
}
}  // namespace

const std::vector<SkinLook>& ShopSkins() {
    // Each row gives id, body colour, accessory colour and kind. Callers get a reference to this
    // one list, which lives until the program ends.
    static const std::vector<SkinLook> skins = {
        {"Skin_Classic", {0.95f, 0.95f, 0.97f, 1}, {0.2f, 0.45f, 0.95f, 1}, Accessory::None},
        {"Skin_Gentleman", {0.25f, 0.27f, 0.35f, 1}, {0.08f, 0.08f, 0.1f, 1}, Accessory::TopHat},
        {"Skin_King", {0.62f, 0.2f, 0.75f, 1}, {1.0f, 0.8f, 0.1f, 1}, Accessory::Crown},
        {"Skin_Sporty", {0.95f, 0.3f, 0.25f, 1}, {0.15f, 0.35f, 0.9f, 1}, Accessory::Cap},
        {"Skin_Devil", {0.85f, 0.1f, 0.12f, 1}, {0.2f, 0.05f, 0.05f, 1}, Accessory::Horns},
        {"Skin_Angel", {0.98f, 0.96f, 0.85f, 1}, {1.0f, 0.85f, 0.2f, 1}, Accessory::Halo},
        {"Skin_Alien", {0.35f, 0.85f, 0.35f, 1}, {0.95f, 0.25f, 0.6f, 1}, Accessory::Antenna},
        {"Skin_Party", {0.2f, 0.75f, 0.9f, 1}, {1.0f, 0.45f, 0.1f, 1}, Accessory::Cone},
    };
    return skins;
}

const std::vector<SkinLook>& ExclusiveSkins() {
    static const std::vector<SkinLook> skins = {
        {"Exclus_Gold", {1.0f, 0.78f, 0.1f, 1}, {1.0f, 1.0f, 1.0f, 1}, Accessory::Crown},
        {"Exclus_Candy", {1.0f, 0.55f, 0.75f, 1}, {0.95f, 0.15f, 0.45f, 1}, Accessory::Bow},
        {"Exclus_Night", {0.12f, 0.12f, 0.3f, 1}, {0.6f, 0.85f, 1.0f, 1}, Accessory::Halo},
    };
    return skins;
}

Prefab CrowdSkin(const SkinLook& look) {
    // The look is captured by value, so the prefab still works after the caller's SkinLook is
    // gone.
    return [look]() {
        GameObject* root = NewGameObject("Skin " + look.name);
        // The classic look keeps each character's own colour; the others cover the body and head below
        // the anchor (the body's centre is 0.75 below it) in the skin's colour.
        if (look.kind == Accessory::None) return root;
        Part(&root->transform, "Suit", PrimitiveType::Capsule, {0, -0.75f, 0}, {0.6f, 0.84f, 0.6f},
             look.body);
        Part(&root->transform, "Hood", PrimitiveType::Sphere, {0, -0.2f, 0}, {0.39f, 0.39f, 0.39f},
             look.body);
        Accessory3D(&root->transform, look);
        return root;
    };
}

Prefab UiPreview(const SkinLook& look, float size) {
    return [look, size]() {
        GameObject* root = CreateUIObject("Preview " + look.name, nullptr);
        auto* rt = root->GetComponent<RectTransform>();
        rt->sizeDelta = {size, size};
        // For size 100, r is 16 and hy is 8: the body spans -47 to 3 and the head -8 to 24,
        // overlapping at the neck. The tallest accessory, the cone's pompom, ends at 24 + 1.2 * 16
        // = 43.2, still inside the upper half of 50.
        const float r = size * 0.16f;
        const float hy = size * 0.08f;
        UiPart(&root->transform, "Body", {0, -size * 0.22f}, {size * 0.46f, size * 0.5f}, look.body,
               size * 0.2f);
        UiPart(&root->transform, "Head", {0, hy}, {r * 2, r * 2}, look.body, r);
        UiPart(&root->transform, "Eye L", {-r * 0.35f, hy + r * 0.1f}, {r * 0.28f, r * 0.28f}, kInkAcc,
               r * 0.14f);
        UiPart(&root->transform, "Eye R", {r * 0.35f, hy + r * 0.1f}, {r * 0.28f, r * 0.28f}, kInkAcc,
               r * 0.14f);
        AccessoryUi(&root->transform, look, r, hy);
        return root;
    };
}
}  // namespace SkinLibrary
