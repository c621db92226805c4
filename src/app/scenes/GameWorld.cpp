/*
 * Turns a level's data into the 3D scene: camera, ground, traps, water, chest, characters and
 * effects, put together from primitives. Build reads one Layout shared by the themes, then builds
 * that ground once per theme in the theme's own Palette and lists the results, switched off, in
 * the level manager. The read functions fill a manager in place from its section of the data.
 * Things made repeatedly, such as characters, splashes and floating text, come back as Prefabs:
 * functions that build a new object at each call from settings captured beforehand. Most helpers
 * place parts in the local frame of the parent they are given, so turning the world root turns the
 * whole level.
 */
#include "app/scenes/GameWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "run/AnswerSignGlow.h"
#include "run/BehaviourCoin_TRIV_V2.h"
#include "run/BehaviourTrap_TRIV_V2.h"
#include "run/CharacterLimbs.h"
#include "run/CharactereScript_TRIV_V2.h"
#include "run/FeedBackManager_SW.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/Out_Of_Game_TRIV_V2.h"
#include "run/PlatformScript_TRIV_V2.h"
#include "run/SplashRing.h"
#include "run/Theme_TRIV_V2.h"
#include "run/WaterWaves.h"

namespace {
using Section = LevelData::Section;

// Paints the sky of the theme when the level manager shows it.
class ThemeSky : public Component {
public:
    Color sky{0.47f, 0.75f, 0.93f, 1};
    // Sits on a theme's root, so switching the theme on is enough to change the sky. The horizon
    // is the sky moved 60% of the way to white: a red of 0.47 becomes 0.47 + 0.53 * 0.6 = 0.788.
    // Without a main camera nothing is painted.
    void OnEnable() override {
        if (Camera* cam = Camera::main()) {
            cam->backgroundColor = sky;
            cam->horizonColor = Color::LerpUnclamped(sky, Color::white(), 0.6f);
        }
    }
};

// Looks the name up by exact match, capitals included, so "cube" is refused. A wrong name does not
// stop the level: it is logged with the place it came from and a cube stands in.
PrimitiveType MeshFromName(const std::string& name, const std::string& where) {
    static const std::pair<const char*, PrimitiveType> kMeshes[] = {
        {"Cube", PrimitiveType::Cube},       {"Sphere", PrimitiveType::Sphere},
        {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
        {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad},
        {"Ring", PrimitiveType::Ring}};
    for (const auto& [n, type] : kMeshes)
        if (name == n) return type;
    Log::Error("Level data: " + where +
               ".mesh must be Cube, Sphere, Capsule, Cylinder, Plane, Quad or Ring; a cube is used");
    return PrimitiveType::Cube;
}

// Makes any primitive, a cube unless told otherwise. Position and scale are local to the parent,
// and callers that need a turn set it on the returned object.
GameObject* Box(const std::string& name, Transform* parent, Vector3 position, Vector3 scale, Color colour,
                PrimitiveType mesh = PrimitiveType::Cube) {
    GameObject* g = CreatePrimitive(mesh, name, colour, parent);
    g->transform.localPosition = position;
    g->transform.localScale = scale;
    return g;
}

// Shared shape of the run's ground; each theme paints it in its own colours.
struct Layout {
    // The Y of this position is the top of the spawn ground, not its middle: BuildTheme hangs the
    // box half its height below.
    Vector3 spawnPosition{0, 0, 0.5f};
    Vector3 spawnSize{8.4f, 1, 5.6f};
    // This is the middle of the water box, so its surface is half the height above: -1.7 + 0.5 =
    // -1.2.
    Vector3 waterPosition{0, -1.7f, 6};
    Vector3 waterSize{80, 1, 80};
    // The middle of the traps along Z. Rails, signs, walkway and wave keepouts are all measured
    // from here with trapDepth.
    float platformZ = 6.6f;
    float trapDepth = 2.6f;
    // One row of traps. The pitch is the distance between the middles of two neighbours, so it
    // must exceed trapWidth: the difference is the post that fills the gap.
    struct Platform {
        int trapCount;
        float trapWidth;
        float pitch;
    };
    // The three rows come out almost equally wide: 2 * 4.5 = 9, 3 * 3.05 = 9.15 and 4 * 2.3 = 9.2.
    // The posts between traps are 0.4, 0.3 and 0.25 wide before their small overlap.
    std::vector<Platform> platforms{{2, 4.1f, 4.5f}, {3, 2.75f, 3.05f}, {4, 2.05f, 2.3f}};
    // Trap timings, the same on every trap.
    float timeOpen = 1.0f, stayOpen = 0.5f, timeClose = 1.0f;
};

// The colours of one theme and the name its root object carries. The values here are the starting
// ones that ReadPalette offers to the level data for replacement.
struct Palette {
    std::string name = "Theme";
    Color sky{0.47f, 0.75f, 0.93f, 1};
    Color ground{0.45f, 0.78f, 0.35f, 1};
    Color spawn{0.55f, 0.85f, 0.42f, 1};
    Color frame{0.78f, 0.5f, 0.26f, 1};
    Color flap{0.96f, 0.94f, 0.88f, 1};
    Color answer{0.1f, 0.1f, 0.16f, 1};
    Color value{1.0f, 0.84f, 0.1f, 1};
    Color water{0.16f, 0.5f, 0.86f, 1};
    Color sign{1, 1, 1, 1};
    Color sand{0.95f, 0.83f, 0.61f, 1};
};

// What a level can play: the crowd the frame can walk, a price a purse can hold, a level that ends, a
// pause a player waits through.
constexpr int kFewestCharacters = 1;
// Upper bound for countCharacter, whose lower bound of one keeps a run from starting without a
// crowd.
constexpr int kMostCharacters = 1000;
constexpr int kHighestPrice = 1000000;
// Bounds both the questions of a level and maxAnswerQuestion of the run.
constexpr int kMostQuestions = 100;
// Upper bound for the durations and delays that are read through ReadInRange.
constexpr float kLongest = 600.0f;

// Starts from the built-in layout and lets each section of the data replace parts of it. It is
// read once per level, so the themes differ in colour and scenery but not in where the crowd
// stands or the traps open.
Layout ReadLayout(const LevelData& data) {
    Layout l;
    const Section spawn = data.Component("SpawnZone");
    spawn.Read("position", l.spawnPosition);
    spawn.Read("size", l.spawnSize);
    const Section water = data.Component("Water");
    water.Read("position", l.waterPosition);
    water.Read("size", l.waterSize);
    const Section platforms = data.Component("Platforms");
    platforms.Read("z", l.platformZ);
    platforms.Read("trapDepth", l.trapDepth);
    const std::vector<Section> list = platforms.Children("list");
    // A list in the data replaces the three built-in rows as a whole and is not merged with them.
    // Listing a single row therefore gives a level with that row alone.
    if (!list.empty()) {
        l.platforms.clear();
        for (const Section& p : list) {
            // The entry's own starting values, a row of two with posts of 4.4 - 4.0 = 0.4, apply
            // to each listed row separately: one row does not inherit from the row before it.
            Layout::Platform entry{2, 4.0f, 4.4f};
            p.Read("trapCount", entry.trapCount);
            p.Read("trapWidth", entry.trapWidth);
            p.Read("pitch", entry.pitch);
            // Rows of 2, 3 or 4 traps are accepted, the same counts for which BuildFeedback makes
            // a perfect burst. A refused row is logged and dropped, and reading goes on with the
            // next.
            if (entry.trapCount < 2 || entry.trapCount > 4) {
                Log::Error("Level data " + data.fileName() + ": Platforms.list trapCount must be 2, 3 or 4");
                continue;
            }
            l.platforms.push_back(entry);
        }
    }
    const Section trap = data.Component("BehaviourTrap_TRIV_V2");
    trap.ReadInRange("timeOpen", l.timeOpen, 0.0f, kLongest);
    trap.ReadInRange("stayOpen", l.stayOpen, 0.0f, kLongest);
    trap.ReadInRange("timeClose", l.timeClose, 0.0f, kLongest);
    return l;
}

// Takes the section of one theme, either an entry of the Themes list or the bonus theme, and
// overwrites a fresh Palette key by key, so no colour carries over from another theme.
Palette ReadPalette(const Section& s) {
    Palette p;
    s.Read("name", p.name);
    s.Read("skyColor", p.sky);
    s.Read("groundColor", p.ground);
    s.Read("spawnColor", p.spawn);
    s.Read("frameColor", p.frame);
    s.Read("flapColor", p.flap);
    s.Read("answerColor", p.answer);
    s.Read("valueColor", p.value);
    s.Read("waterColor", p.water);
    s.Read("signColor", p.sign);
    s.Read("sandColor", p.sand);
    return p;
}

// Two rings of foam, one after the other, spreading from where a character dropped into the water.
Prefab SplashRingTemplate() {
    // Nothing is built yet: the returned function makes a new pair of rings each time it is
    // called.
    return []() {
        GameObject* g = NewGameObject("Splash Rings");
        for (int i = 0; i < 2; ++i) {
            GameObject* ring =
                CreatePrimitive(PrimitiveType::Ring, "Splash Ring", {1, 1, 1, 0}, &g->transform);
            // The second ring lies 0.01 higher, so the two do not share a plane and flicker where
            // they overlap. Both are created with an alpha of 0.
            ring->transform.localPosition = {0, 0.01f * static_cast<float>(i), 0};
            auto* spread = ring->AddComponent<SplashRing>();
            spread->ring = ring->GetComponent<MeshRenderer>();
            // The first ring starts at once and the second 0.22 later, and the later one ends
            // smaller, 2.0 across against 2.8.
            spread->delay = 0.22f * static_cast<float>(i);
            spread->endDiameter = i == 0 ? 2.8f : 2.0f;
        }
        // The splash clears itself away, rings included, so whoever makes it need not keep track
        // of it. The time counts from creation, so the second ring's delay must fit inside it too.
        Destroy(g, 1.5f);
        return g;
    };
}

// One box trap: two flaps on hinges at its sides, a solid floor, the standing volume, the answer and
// the value of the characters on it.
BehaviourTrap_TRIV_V2* BuildTrap(int index, Transform* platform, float x, float width, const Layout& l,
                                 const Palette& p) {
    // The trap's local origin is the middle of its closed surface: y 0 is where the characters
    // stand, and flaps and floor reach down from there.
    GameObject* trapObject = NewGameObject("Trap " + std::to_string(index), platform);
    trapObject->transform.localPosition = {x, 0, 0};
    // The standing volume reaches from y 0 to y 1 over the whole trap. It is a trigger, so it
    // notices characters without holding them up.
    auto* volume = trapObject->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->center = {0, 0.5f, 0};
    volume->size = {width, 1, l.trapDepth};
    auto* trap = trapObject->AddComponent<BehaviourTrap_TRIV_V2>();
    trap->IsABox = true;
    trap->timeOpen = l.timeOpen;
    trap->stayOpen = l.stayOpen;
    trap->timeClose = l.timeClose;

    // Each hinge sits on an outer edge and its flap reaches inward to the middle, so turning the
    // hinge swings the flap like a door. With a width of 4.1 the left hinge is at -2.05 and its
    // collider, 2.05 wide and centred 1.025 further in, ends at 0. The collider is 0.15 thick and
    // its top is level with y 0.
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        GameObject* hinge = NewGameObject(side == 0 ? "Left Flap" : "Right Flap", &trapObject->transform);
        hinge->transform.localPosition = {sign * width * 0.5f, 0, 0};
        auto* flapCollider = hinge->AddComponent<BoxCollider>();
        flapCollider->center = {-sign * width * 0.25f, -0.075f, 0};
        flapCollider->size = {width * 0.5f, 0.15f, l.trapDepth};
        // A little overlap hides the seam between the two flaps.
        Box("Flap", &hinge->transform, {-sign * width * 0.25f, -0.075f, 0},
            {width * 0.5f + 0.03f, 0.15f, l.trapDepth}, p.flap);
        (side == 0 ? trap->leftTrap : trap->rightTrap) = hinge;
        // The flap colliders are listed apart from the hinges, left one first, so the trap can
        // reach them without searching its children.
        trap->colTrap.emplace_back(flapCollider);
    }
    // A collider across the full width, its top level with the flaps at y 0. It is an object of
    // its own and not part of the flaps, so the trap can handle the ground underfoot separately
    // from the swinging parts.
    GameObject* floor = NewGameObject("Floor", &trapObject->transform);
    auto* floorCollider = floor->AddComponent<BoxCollider>();
    floorCollider->center = {0, -0.1f, 0};
    floorCollider->size = {width, 0.2f, l.trapDepth};
    trap->colliderTrap = floor;

    // The answer stands on a white sign beyond the trap's far edge, leaning back toward the camera and
    // raised on two posts, so the heads of the crowd on the trap stay under it on screen and it stays
    // while the floor drops.
    constexpr float kLean = 8.0f, kSignDepth = 1.75f, kSignThickness = 0.1f, kSignLift = 1.6f;
    constexpr float kPostWidth = 0.12f;
    const float lean = kLean * Mathf::Deg2Rad;
    // The middle is worked out from the sign's near edge, which is to stay 0.2 beyond the trap and
    // 1.72 high whatever the lean. With a trapDepth of 2.6 and 8 degrees, half the sign's depth
    // rises 0.122 and reaches 0.867, so the middle is at y 1.842 and z 1.3 + 0.2 + 0.867 = 2.367.
    const Vector3 signCentre{0, kSignLift + 0.12f + 0.5f * kSignDepth * std::sin(lean),
                             l.trapDepth * 0.5f + 0.2f + 0.5f * kSignDepth * std::cos(lean)};
    // The sign is 0.2 wider than its trap, so the pitch must exceed trapWidth by more than that or
    // neighbouring signs meet. In the row of four, signs of 2.25 stand 2.3 apart.
    const float signWidth = width + 0.2f;
    for (const float side : {-1.0f, 1.0f}) {
        // From the rail's foot up to the sign's near edge, just in front of it: drawn back to front, a
        // post under the sign would show through its face.
        constexpr float kFoot = -0.45f;
        // With the default depth the post's top is at 1.842 - 0.122 - 0.05 = 1.67, the underside
        // of the near edge. If lean or depth change, this must follow the same terms as
        // signCentre.
        const float top = signCentre.y - 0.5f * kSignDepth * std::sin(lean) - 0.5f * kSignThickness;
        // Half a post width in front of the near edge, so the back of the post touches the sign's
        // edge at z 1.5 and its middle is at 1.44.
        const float z = signCentre.z - 0.5f * kSignDepth * std::cos(lean) - 0.5f * kPostWidth;
        // The box is centred, so its height is top minus foot, about 2.12, and its middle lies
        // halfway between them. For a sign 4.3 wide the posts stand at 2.15 - 0.12 = 2.03 on
        // either side.
        Box("Sign Post", &trapObject->transform, {side * (0.5f * signWidth - kPostWidth), 0.5f * (top + kFoot), z},
            {kPostWidth, top - kFoot, kPostWidth}, p.frame);
    }
    GameObject* sign = Box("Answer Sign", &trapObject->transform, signCentre,
                           {signWidth, kSignThickness, kSignDepth}, p.sign);
    // The negative angle lifts the far edge, which turns the face toward the camera. It must agree
    // with the sine and cosine terms used for the centre, the posts and the normal.
    sign->transform.SetLocalEulerAngles({-kLean, 0, 0});
    auto* glow = sign->AddComponent<AnswerSignGlow>();
    glow->trap = trap;
    glow->sign = sign->GetComponent<MeshRenderer>();
    // The glow is told the same colour the sign was just painted with, so its idle colour matches
    // the theme.
    glow->rest = p.sign;
    // The direction straight out of the leaning face, at right angles to the sign's depth. Moving
    // along it keeps the text centred on the sign, where moving straight up would let it slide off
    // centre.
    const Vector3 normal{0, std::cos(lean), -std::sin(lean)};
    GameObject* answer = NewGameObject("Answer", &trapObject->transform);
    // Half the thickness brings the text to the surface and 0.02 more lifts it clear, so it
    // neither sinks into the sign nor flickers against it.
    answer->transform.localPosition = signCentre + normal * (0.5f * kSignThickness + 0.02f);
    // Text stands upright by default, so 90 degrees lays it flat and taking off the lean, 82 in
    // all, makes it parallel to the sign.
    answer->transform.SetLocalEulerAngles({90 - kLean, 0, 0});
    auto* answerText = answer->AddComponent<TextMesh>("");
    answerText->characterSize = kSignDepth * 0.46f;  // two lines fit on the sign
    answerText->maxWidth = width + 0.1f;  // within the sign's white border
    answerText->color = p.answer;
    trap->TextAnswer = answerText;

    // What the characters on the trap are worth, on a dark chip standing against the near rail and
    // leaning back toward the camera: below the crowd on screen, so the crowd never covers it.
    constexpr float kChipLean = 45.0f, kChipHeight = 0.8f;
    // The chip follows the trap's width up to a limit: a trap of 2.05 gets 1.74, while one of 4.1
    // would get 3.49 and is held at 2.6.
    const float chipWidth = std::min(width * 0.85f, 2.6f);
    GameObject* value = NewGameObject("Value", &trapObject->transform);
    // Just past the near rail, which ends 0.3 in front of the trap: with a trapDepth of 2.6 the
    // rail ends at -1.6 and the chip stands at -1.9.
    value->transform.localPosition = {0, 0.3f, -l.trapDepth * 0.5f - 0.6f};
    value->transform.SetLocalEulerAngles({kChipLean, 0, 0});
    auto* valueText = value->AddComponent<TextMesh>("0");
    valueText->characterSize = kChipHeight * 0.95f;  // the text's box inside the chip's, so it sorts in front
    valueText->maxWidth = chipWidth - 0.3f;
    valueText->color = Color::LerpUnclamped(p.value, Color::white(), 0.35f);
    // The chip is a child of the text, set 0.05 behind it, so it leans with the text and is hidden
    // or shown by the same switch.
    GameObject* chip = Box("Value Chip", &value->transform, {0, 0, 0.05f}, {chipWidth, kChipHeight, 1},
                           {0.106f, 0.165f, 0.286f, 0.85f}, PrimitiveType::Quad);
    chip->layer = value->layer;
    trap->CountPlayer = valueText;
    value->SetActive(false);  // shown while characters stand on the trap
    return trap;
}

// Builds one row of traps centred on x 0, with the rails and posts that frame it. Traps and
// platform script are linked both ways, since each trap gets its parent script and the script gets
// the list of its traps.
GameObject* BuildPlatform(const Layout::Platform& shape, Transform* theme, const Layout& l,
                          const Palette& p) {
    GameObject* platform = NewGameObject("Platform " + std::to_string(shape.trapCount), theme);
    platform->transform.localPosition = {0, 0, l.platformZ};
    auto* script = platform->AddComponent<PlatformScript_TRIV_V2>();
    // Half the row, counted in pitches. For two traps at 4.5 it is 4.5, which puts the posts at
    // -4.5, 0 and 4.5 and the traps at -2.25 and 2.25.
    const float halfWidth = shape.pitch * static_cast<float>(shape.trapCount) * 0.5f;
    // The rails are 0.3 deep and their middles lie 0.15 outside the trap's edges, so they begin
    // exactly where the flaps end.
    for (float z : {-l.trapDepth * 0.5f - 0.15f, l.trapDepth * 0.5f + 0.15f})
        Box("Rail", &platform->transform, {0, -0.2f, z}, {halfWidth * 2 + 0.3f, 0.5f, 0.3f}, p.frame);
    // One post more than there are traps, because both ends need one. Each is the gap between two
    // traps plus 0.02, here 4.5 - 4.1 + 0.02 = 0.42, so it reaches 0.01 under either neighbour and
    // leaves no slit.
    for (int i = 0; i <= shape.trapCount; ++i)
        Box("Post", &platform->transform, {-halfWidth + shape.pitch * static_cast<float>(i), -0.2f, 0},
            {shape.pitch - shape.trapWidth + 0.02f, 0.5f, l.trapDepth}, p.frame);
    for (int i = 0; i < shape.trapCount; ++i) {
        const float x = -halfWidth + shape.pitch * (static_cast<float>(i) + 0.5f);
        BehaviourTrap_TRIV_V2* trap = BuildTrap(i, &platform->transform, x, shape.trapWidth, l, p);
        trap->scriptParent = script;
        // Traps are added from left to right, so a trap's place in the list matches the number in
        // its name.
        script->listTrap.emplace_back(trap);
    }
    return platform;
}

// Adds the theme's free decoration, one primitive per entry. The parts hang on the theme's root
// and so appear and vanish with it.
void BuildScenery(const Section& theme, Transform* parent, const std::string& file) {
    int i = 0;
    for (const Section& s : theme.Children("scenery")) {
        std::string mesh = "Cube";
        // These are set anew for each entry, so one that gives nothing is a plain white unit cube
        // at the theme's origin.
        Vector3 position{}, scale = Vector3::one(), rotation{};
        Color colour = Color::white();
        s.Read("mesh", mesh);
        s.Read("position", position);
        s.Read("scale", scale);
        s.Read("rotation", rotation);
        s.Read("color", colour);
        // The running number names both the object and the place in the error message, so a bad
        // mesh in the log can be found in the data by counting from 0.
        const std::string index = std::to_string(i++);
        const PrimitiveType type = MeshFromName(mesh, file + ": Themes scenery[" + index + "]");
        GameObject* g = Box("Scenery " + index, parent, position, scale, colour, type);
        g->transform.SetLocalEulerAngles(rotation);
    }
}

// Builds one complete copy of the level's ground under a root of its own and returns its Theme
// component with the root switched off. The spawn zone comes first, then island, sea, waves, traps
// and scenery.
Theme_TRIV_V2* BuildTheme(const Section& s, const Layout& l, const std::string& file, Transform* world) {
    const Palette p = ReadPalette(s);
    GameObject* root = NewGameObject("Theme " + p.name, world);
    root->AddComponent<ThemeSky>()->sky = p.sky;
    auto* theme = root->AddComponent<Theme_TRIV_V2>();

    // The island the crowd stands on, the walk to the traps, and the spawn zone (its top at its Y).
    GameObject* spawn = NewGameObject("Spawn Zone", &root->transform);
    spawn->tag = "Spawn";
    spawn->transform.localPosition = l.spawnPosition;
    // Collider and drawn ground share the same offset and size. Both hang half their height below
    // the spawn point, so the surface is at its Y, and a change to one must be made to the other.
    auto* spawnBox = spawn->AddComponent<BoxCollider>();
    spawnBox->center = {0, -l.spawnSize.y * 0.5f, 0};
    spawnBox->size = l.spawnSize;
    Box("Ground", &spawn->transform, {0, -l.spawnSize.y * 0.5f, 0}, l.spawnSize, p.spawn);
    theme->SpawnZone = spawn;
    // The walkway fills the space between the spawn ground and the near rail. By default it runs
    // from 0.5 + 2.8 = 3.3 to 6.6 - 1.3 - 0.3 = 5.0.
    const float walkFrom = l.spawnPosition.z + l.spawnSize.z * 0.5f;
    const float walkTo = l.platformZ - l.trapDepth * 0.5f - 0.3f;
    // When the spawn ground already reaches the rail there is nothing to bridge, and the box would
    // get a zero or negative length.
    if (walkTo > walkFrom)
        Box("Walkway", &root->transform, {0, l.spawnPosition.y - 0.25f, (walkFrom + walkTo) * 0.5f},
            {l.spawnSize.x * 0.8f, 0.5f, walkTo - walkFrom}, p.ground);
    // The island is 1.5 wider on each side than the spawn ground and its top lies 0.3 lower, so
    // the spawn zone stands on it as a step.
    Box("Island", &root->transform,
        {0, l.spawnPosition.y - l.spawnSize.y * 0.5f - 0.3f, l.spawnPosition.z - 0.6f},
        {l.spawnSize.x + 3, l.spawnSize.y, l.spawnSize.z + 2.4f}, p.ground);

    // The island's sandy sides, and around it shallow water and a ring of foam on the sea.
    const Vector3 islandCentre{0, l.spawnPosition.y - l.spawnSize.y * 0.5f - 0.3f, l.spawnPosition.z - 0.6f};
    // The same centre and size as the Island box above. Sand, foam, shallow water and wave keepout
    // are derived from these two, so they have to change together with that box.
    const Vector3 islandSize{l.spawnSize.x + 3, l.spawnSize.y, l.spawnSize.z + 2.4f};
    Box("Island Sand", &root->transform, islandCentre - Vector3{0, 0.35f, 0},
        islandSize + Vector3{0.5f, 0, 0.5f}, p.sand);
    // The height of the sea's surface. The flat layers are stacked on it in steps of 0.01, shallow
    // water first and foam above, with the waves higher still at 0.04, so that none share a plane
    // and flicker.
    const float seaTop = l.waterPosition.y + l.waterSize.y * 0.5f;
    // The length along Z that the shallow water must cover, from the island's back edge to beyond
    // the traps. With the defaults the back edge is at -4.1 and the far end at 6.6 + 2.6 + 1.5 =
    // 10.7, which gives 14.8. The island's own length is the least it can be.
    const float reach = std::max(islandSize.z, l.platformZ + l.trapDepth + 1.5f - islandCentre.z + islandSize.z * 0.5f);
    // Only Z matters here: half the reach forward from the back edge, -4.1 + 7.4 = 3.3.
    const Vector3 ringCentre{0, 0, islandCentre.z - islandSize.z * 0.5f + reach * 0.5f};
    GameObject* shallow =
        Box("Shallow Water", &root->transform, {ringCentre.x, seaTop + 0.01f, ringCentre.z},
            {islandSize.x + 5, 0.02f, reach + 5}, Color::LerpUnclamped(p.water, Color::white(), 0.22f));
    // The foam is a full sheet beneath the island, 0.8 wider on each side. The sand covers 0.25 of
    // that, so a rim of 0.55 is seen.
    GameObject* foam = Box("Foam", &root->transform, {islandCentre.x, seaTop + 0.02f, islandCentre.z},
                           {islandSize.x + 1.6f, 0.02f, islandSize.z + 1.6f}, {1, 1, 1, 0.85f});
    GameObject* water = Box("Water", &root->transform, l.waterPosition, l.waterSize, p.water);
    // The water is a trigger, so characters fall through its surface while the script beside it
    // hears of them.
    water->AddComponent<BoxCollider>()->isTrigger = true;
    water->AddComponent<Out_Of_Game_TRIV_V2>()->splashRing = SplashRingTemplate();
    theme->waterScript = water;

    // Crests rolling on the sea around the island and the traps, none under them.
    GameObject* waves = NewGameObject("Waves", &root->transform);
    // The waves need the surface height, the shallow water and the foam, so they are set up after
    // those exist.
    auto* motion = waves->AddComponent<WaterWaves>();
    motion->surfaceY = seaTop + 0.04f;
    motion->shallow = shallow->GetComponent<MeshRenderer>();
    motion->foam = foam;
    // Half the size of the sand, which is 0.5 larger than the island in both directions. Each
    // keepout is a pair of corners, lowest X and Z first: here -5.95, -4.35 and 5.95, 4.15.
    const Vector2 islandHalf{(islandSize.x + 0.5f) * 0.5f, (islandSize.z + 0.5f) * 0.5f};
    motion->keepouts.push_back({{islandCentre.x - islandHalf.x, islandCentre.z - islandHalf.y},
                                {islandCentre.x + islandHalf.x, islandCentre.z + islandHalf.y}});
    // The widest row decides, so one rectangle serves all the rows: with the defaults 2.3 * 4 *
    // 0.5 + 0.3 = 4.9 to either side. Along Z it runs from 4.9 to 10.0, which takes in the signs
    // ending near 9.83.
    float platformHalf = 0;
    for (const Layout::Platform& shape : l.platforms)
        platformHalf =
            std::max(platformHalf, shape.pitch * static_cast<float>(shape.trapCount) * 0.5f + 0.3f);
    // The traps, and their answer signs beyond the far rail.
    motion->keepouts.push_back({{-platformHalf, l.platformZ - l.trapDepth * 0.5f - 0.4f},
                                {platformHalf, l.platformZ + l.trapDepth * 0.5f + 2.1f}});

    // The platforms stand in the same place and are listed in the order of the layout, whose
    // counts need not be sorted.
    for (const Layout::Platform& shape : l.platforms)
        theme->listPlatform.emplace_back(BuildPlatform(shape, &root->transform, l, p));
    BuildScenery(s, &root->transform, file);
    // Switched off last, once everything hangs on it. The themes share one spot in the world, so a
    // root left on would show through the others.
    root->SetActive(false);
    return theme;
}

// The settings are captured by value, the name included, because the returned function is called
// long after the arguments are gone.
Prefab BurstTemplate(const std::string& name, Color colour, int count, float speed, float size,
                     float lifetime, float gravity) {
    return [=]() {
        GameObject* g = NewGameObject(name);
        auto* ps = g->AddComponent<ParticleSystem>();
        // One puff and no stream: the whole count leaves at once, the rate over time is 0 and
        // nothing repeats. It does not play by itself either, so whoever makes it has to start it.
        ps->loop = false;
        ps->duration = lifetime;
        ps->playOnAwake = false;
        ps->burstCount = count;
        ps->rateOverTime = 0;
        ps->startSpeed = speed;
        ps->startSize = size;
        ps->startLifetime = lifetime;
        ps->startColor = colour;
        // With 0 the particles drift on in a straight line, as smoke does; with 1 they fall, as
        // the drops of a splash do.
        ps->gravityModifier = gravity;
        ps->shapeRadius = 0.2f;
        return g;
    };
}

// Calls the template at once and keeps the result, so this is a single emitter standing in the
// scene to be played again, not a recipe for new ones. Its gravity is fixed at 0.5.
ParticleSystem* SceneBurst(const std::string& name, Color colour, int count, float speed, float size,
                           float lifetime) {
    GameObject* g = BurstTemplate(name, colour, count, speed, size, lifetime, 0.5f)();
    return g->GetComponent<ParticleSystem>();
}

// Each text comes out empty and switched off, so it cannot flash up in the wrong place. Its user
// has to fill it in, place it and activate it.
Prefab FloatingTextTemplate(const std::string& name, float size, Color colour) {
    return [=]() {
        GameObject* g = NewGameObject(name);
        auto* t = g->AddComponent<TextMesh>("");
        t->characterSize = size;
        t->color = colour;
        g->SetActive(false);
        return g;
    };
}

// Settings shared by the whole crowd. CharacterTemplate reads the numbers from the level data,
// while the colours are the fixed set given here.
struct CharacterLook {
    float speed = 7;
    float size = 1.3f;
    float hauteurJumpIDLE = 0.35f;
    float TimeJump = 0.18f;
    float randomRangeJump[2] = {0.3f, 1.4f};
    std::vector<Color> colours{{0.92f, 0.22f, 0.2f}, {1.0f, 0.55f, 0.1f},  {0.6f, 0.3f, 0.88f},
                               {0.2f, 0.4f, 0.95f},  {1.0f, 0.86f, 0.15f}, {1.0f, 0.45f, 0.72f}};
};
}  // namespace

namespace GameWorld {
// Overwrites the manager's own fields in place, each offered as the starting value. Durations and
// counts go through ReadInRange with the limits above; switches, the easing and speedDecrement are
// read without bounds.
void ReadRunController(const LevelData& data, GameManager_TRIV_V2& gm) {
    const Section s = data.Component("GameManager_TRIV_V2");
    s.Read("Version", gm.Version);
    s.Read("debug", gm.debug);
    s.ReadInRange("timerValidation", gm.timerValidation, 0.0f, kLongest);
    s.ReadInRange("timeCameraMove", gm.timeCameraMove, 0.0f, kLongest);
    s.ReadInRange("delayShowingQuestion", gm.delayShowingQuestion, 0.0f, kLongest);
    s.ReadInRange("delayNextAnswer", gm.delayNextAnswer, 0.0f, kLongest);
    s.ReadInRange("delaySuccess", gm.delaySuccess, 0.0f, kLongest);
    s.ReadInRange("maxAnswerQuestion", gm.maxAnswerQuestion, 0, kMostQuestions);
    s.Read("CanContinueGame", gm.CanContinueGame);
    s.ReadInRange("timerGoAera", gm.timerGoAera, 0.0f, kLongest);
    s.Read("easeType", gm.easeType);
    s.ReadInRange("reSpawnDelay", gm.reSpawnDelay, 0.0f, kLongest);
    // The data gives the two delays as one pair in either order. They are sorted afterwards, so
    // fastest is never larger than slowest: a pair of 0.4 and 0.1 is stored as 0.1 and 0.4.
    float dispatch[2] = {gm.delaySendCharactersFastest, gm.delaySendCharactersSlowest};
    s.Read("delaySendCharacters", dispatch);
    gm.delaySendCharactersFastest = std::min(dispatch[0], dispatch[1]);
    gm.delaySendCharactersSlowest = std::max(dispatch[0], dispatch[1]);
    s.Read("speedDecrement", gm.speedDecrement);
    s.ReadInRange("timeReturnCharacterEnd", gm.timeReturnCharacterEnd, 0.0f, kLongest);
    s.ReadInRange("countCharacter", gm.countCharacter, kFewestCharacters, kMostCharacters);
    s.ReadInRange("priceCharacter", gm.priceCharacter, 0, kHighestPrice);
    // Money limits have no upper bound except what an int can hold, but they may not be negative.
    s.ReadInRange("listLimitMoney", gm.listLimitMoney, 0, std::numeric_limits<int>::max());
    s.Read("firstStep", gm.firstStep);
    s.ReadInRange("IntroDuration", gm.IntroDuration, 0.0f, kLongest);
    const Section spawn = s.Child("posSpawnCharacter");
    spawn.Read("position", gm.posSpawnCharacterPosition);
    // The data states the rotation in degrees and the manager keeps a quaternion. The present one
    // is turned into angles first, so that it serves as the starting value, and the result is
    // turned back.
    Vector3 euler = gm.posSpawnCharacterRotation.EulerAngles();
    spawn.Read("rotation", euler);
    gm.posSpawnCharacterRotation = Quaternion::Euler(euler);
}

void ReadLevelManager(const LevelData& data, LevelManager_TRIV_V2& level) {
    const Section s = data.Component("LevelManager_TRIV_V2");
    // A level needs at least one question, unlike maxAnswerQuestion, which may be 0.
    s.ReadInRange("maxQuestion", level.maxQuestion, 1, kMostQuestions);
    s.Read("infinteQuestions", level.infinteQuestions);
    s.Read("lastQuestion", level.lastQuestion);
}

// Builds what stands in the scene from the start and returns handles to it, while also entering
// the themes and the banner in the level manager. Characters and feedback are not made here: they
// have functions of their own below.
Built Build(const LevelData& data, LevelManager_TRIV_V2& level) {
    Built built;
    // The crowd's characters walk through one another: only traps, coins and water hear of them.
    Physics::IgnoreLayerCollision(kCharacterLayer, kCharacterLayer);
    // Dressed characters leave for the default layer, where they overlap one another by the hundred:
    // nobody hears of those entries, so they are not looked for.
    Physics::SkipUnheardContacts();
    const Section cam = data.Component("Camera");
    // Both tilts are read before one is chosen, so the data can set either. The tutorial's 65.5
    // degrees look further ahead than the 72 used otherwise, and are taken while no question index
    // is stored.
    Vector3 position{0, 13, -1.5f}, rotation{72, 0, 0}, tutorialRotation{65.5f, 0, 0};
    float fov = 60;
    cam.Read("position", position);
    cam.Read("rotation", rotation);
    cam.Read("tutorialRotation", tutorialRotation);
    // The tutorial goes straight to its question and never tilts the camera: it starts tilted.
    if (!PlayerPrefs::HasKey(LevelManager_TRIV_V2::Key_IndexQuestion)) rotation = tutorialRotation;
    cam.Read("fieldOfView", fov);
    GameObject* camObject = NewGameObject("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform.localPosition = position;
    camObject->transform.SetLocalEulerAngles(rotation);
    built.camera = camObject->AddComponent<Camera>();
    built.camera->fieldOfView = fov;

    // The ground, traps and chest are laid out in the frame of the world root; the level data turns it
    // (the camera and the characters' spawn point stay in scene coordinates).
    GameObject* worldRoot = NewGameObject("World");
    // Without a rotation in the data the world stays unturned, and its frame and the scene's are
    // the same.
    Vector3 worldRotation{};
    data.Component("World").Read("rotation", worldRotation);
    worldRoot->transform.SetLocalEulerAngles(worldRotation);
    Transform* const world = &worldRoot->transform;
    built.world = worldRoot;

    // Read before any theme is built and also used further down, since the banner and the score
    // anchor are placed by it.
    const Layout layout = ReadLayout(data);
    for (const Section& t : data.Component("Themes").Children("list")) {
        built.themes.push_back(BuildTheme(t, layout, data.fileName(), world));
        // The level manager's list keeps the order of the data, and so does built.themes, so an
        // index means the same theme in both.
        level.listLevel.emplace_back(built.themes.back());
    }
    // A level without themes is reported but not stopped here: camera, banner and chest are still
    // built, and the caller gets an empty list.
    if (built.themes.empty()) Log::Error("Level data " + data.fileName() + ": Themes.list names no theme");
    const Section bonus = data.Component("BonusTheme");
    // The bonus theme is optional. Without its section no theme is built for it and the level
    // manager's bonusLevel is left as it was.
    if (bonus.values()) {
        built.bonusTheme = BuildTheme(bonus, layout, data.fileName(), world);
        level.bonusLevel = built.bonusTheme;
    }

    // The banner of bonus levels, over the traps.
    GameObject* banner = NewGameObject("Bonus Banner", world);
    // Placed from the traps, 2.5 beyond their middle, so it follows them when the data moves
    // platformZ.
    banner->transform.localPosition = {0, 3.2f, layout.platformZ + 2.5f};
    banner->transform.SetLocalEulerAngles({40, 0, 0});
    auto* bannerText = banner->AddComponent<TextMesh>("BONUS LEVEL");
    bannerText->characterSize = 1.1f;
    bannerText->color = {1.0f, 0.84f, 0.1f, 1};
    // Hidden at first. Both the level manager and the returned handles point at this one object.
    banner->SetActive(false);
    level._bonusLevelBanner = banner;
    built.bonusBanner = banner;

    // The level's chest stands by the walk to the traps until it flies away at the end of the level.
    const Section chest = data.Component("ChestInGame");
    Vector3 chestPosition{3.9f, 0.0f, 4.3f};
    Vector3 chestScale{0.9f, 0.9f, 0.9f};
    chest.Read("position", chestPosition);
    chest.Read("scale", chestScale);
    // Its stand stands a little proud of the ground: a top flush with the ground's would flicker
    // against it.
    Box("Chest Stand", world, chestPosition - Vector3{0, 0.57f, 0}, {1.4f, 1.2f, 1.1f},
        {0.55f, 0.55f, 0.6f});
    // The chest is a sibling of its stand and not its child, so it can fly off or be scaled while
    // the stand stays where it is.
    built.chestInGame = NewGameObject("Chest In Game", world);
    built.chestInGame->transform.localPosition = chestPosition;
    built.chestInGame->transform.localScale = chestScale;
    // The parts are measured from the chest's foot at y 0. The body fills 0 to 0.7 and the lid
    // 0.675 to 0.925, a small overlap that leaves no gap between them.
    Box("Chest Body", &built.chestInGame->transform, {0, 0.35f, 0}, {1.2f, 0.7f, 0.8f}, {0.6f, 0.34f, 0.12f});
    Box("Chest Lid", &built.chestInGame->transform, {0, 0.8f, 0}, {1.25f, 0.25f, 0.85f},
        {0.95f, 0.72f, 0.15f});
    // Seen from the camera high above: two dark straps over the lid and a bright lock at its front, so
    // it reads as a chest and not as a block.
    for (const float side : {-1.0f, 1.0f})
        Box("Chest Strap", &built.chestInGame->transform, {side * 0.36f, 0.56f, 0}, {0.16f, 0.76f, 0.9f},
            {0.42f, 0.22f, 0.07f});
    // The front is the side of negative Z, toward the camera. The lock reaches out to -0.47, past
    // the lid at -0.425 and the straps at -0.45, so neither hides it.
    Box("Chest Lock", &built.chestInGame->transform, {0, 0.68f, -0.44f}, {0.24f, 0.26f, 0.06f},
        {1.0f, 0.9f, 0.45f});

    // An empty object that only marks a point over the middle of the spawn ground. Its height is a
    // fixed 2 in the world's frame and does not follow the spawn's Y.
    built.scoreAnchor = NewGameObject("Score Anchor", world);
    built.scoreAnchor->transform.localPosition = {0, 2, layout.spawnPosition.z};
    return built;
}

// Finds where a line of sight, tilted the given degrees below the middle of the view, meets the
// level plane at the given height. From an eye at y 13 and z -1.5 looking down 72 degrees, the
// plane at 0 is 13 / 0.951 = 13.67 away along the line, which lands at z 2.72.
Vector3 OnSightLine(const Vector3& eye, const Quaternion& look, float belowMiddle, float height,
                    const Vector3& otherwise) {
    const Vector3 sight = Quaternion::AngleAxis(belowMiddle, look * Vector3::right()) * (look * Vector3::forward());
    // A line that is level or rises would divide by almost nothing or meet the plane behind the
    // eye, and an eye at or below the plane has nothing to look down on. Both cases return the
    // caller's fallback.
    if (sight.y > -1e-3f || eye.y <= height) return otherwise;
    return eye + sight * ((height - eye.y) / sight.y);
}

// Builds the visible character as nested objects: the model carries the size and the shadow, the
// figure inside it carries body, head, limbs and skin holder. The returned handles are what the
// scripts move, so no one has to search by name.
CharacterFigure BuildCharacterFigure(Transform* parent, Color colour, float size) {
    CharacterFigure f;
    GameObject* model = NewGameObject("Model", parent);
    model->layer = kCharacterLayer;
    model->transform.localScale = Vector3::one() * size;
    f.model = model;
    // The figure above the shadow: what hops when the character lands.
    GameObject* figure = NewGameObject("Figure", &model->transform);
    figure->layer = kCharacterLayer;
    f.figure = figure;
    Transform* const fig = &figure->transform;
    GameObject* bodyMesh =
        Box("Body", fig, {0, 0.4f, 0}, {0.55f, 0.8f, 0.55f}, colour, PrimitiveType::Capsule);
    GameObject* head =
        Box("Head", fig, {0, 0.95f, 0}, {0.36f, 0.36f, 0.36f}, colour, PrimitiveType::Sphere);
    // The layer is set on each drawn part by hand, here and below, because Box is not told about
    // it. A part added later needs the same.
    bodyMesh->layer = head->layer = kCharacterLayer;
    // Two white eyes with dark round pupils on the front of the head, and stubby rounded arms on
    // shoulder pivots.
    for (const float side : {-1.0f, 1.0f}) {
        GameObject* eye = Box(side < 0 ? "Left Eye" : "Right Eye", fig, {side * 0.08f, 0.99f, 0.14f},
                              {0.11f, 0.12f, 0.08f}, Color::white(), PrimitiveType::Sphere);
        // The pupil is a child of the eye, so its numbers are fractions of the eye's size: 0.45 *
        // 0.11 gives a width of about 0.05, and 0.42 * 0.08 moves it 0.034 forward.
        GameObject* pupil = Box("Pupil", &eye->transform, {0, 0, 0.42f}, {0.45f, 0.5f, 0.3f},
                                {0.08f, 0.09f, 0.14f, 1}, PrimitiveType::Sphere);
        eye->layer = pupil->layer = kCharacterLayer;
    }
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        GameObject* shoulder = NewGameObject(i == 0 ? "Left Arm" : "Right Arm", fig);
        // The empty shoulder marks the joint and the arm hangs below it, so turning the shoulder
        // swings the arm from its upper end instead of spinning it about its middle. The hips work
        // in the same way.
        shoulder->transform.localPosition = {side * 0.3f, 0.62f, 0};
        shoulder->layer = kCharacterLayer;
        Box("Arm", &shoulder->transform, {side * 0.02f, -0.16f, 0}, {0.26f, 0.36f, 0.26f}, colour,
            PrimitiveType::Capsule)
            ->layer = kCharacterLayer;
        // Index 0 is the left side and 1 the right, for arms and legs alike. CharacterTemplate
        // depends on this order when it wires the limbs.
        f.arms[i] = shoulder;
        // Stubby rounded legs on hip pivots, their feet peeking out under the body.
        GameObject* hip = NewGameObject(i == 0 ? "Left Leg" : "Right Leg", fig);
        hip->transform.localPosition = {side * 0.13f, 0.2f, 0};
        hip->layer = kCharacterLayer;
        Box("Leg", &hip->transform, {0, -0.11f, 0.01f}, {0.32f, 0.26f, 0.34f}, colour,
            PrimitiveType::Capsule)
            ->layer = kCharacterLayer;
        f.legs[i] = hip;
    }
    // A soft round shadow on the ground under the figure.
    Box("Shadow", &model->transform, {0, 0.02f, 0}, {0.62f, 0.01f, 0.62f}, {0, 0, 0, 0.22f},
        PrimitiveType::Cylinder)
        ->layer = kCharacterLayer;
    // An empty holder above the head, whose middle is at 0.95. It belongs to the figure, so what
    // is hung on it hops along.
    f.skin = NewGameObject("Skin", fig);
    f.skin->transform.localPosition = {0, 1.15f, 0};
    return f;
}

// Reads the character's settings once and returns a function that builds a complete, wired
// character at each call.
Prefab CharacterTemplate(const LevelData& data) {
    CharacterLook look;
    const Section s = data.Component("CharactereScript_TRIV_V2");
    s.Read("speed", look.speed);
    s.Read("size", look.size);
    s.Read("hauteurJumpIDLE", look.hauteurJumpIDLE);
    s.Read("TimeJump", look.TimeJump);
    s.Read("randomRangeJump", look.randomRangeJump);
    // The settings are shared and constant: every character made reads the same copy, and the
    // function keeps it alive after this call and the level data are gone.
    auto shared = std::make_shared<const CharacterLook>(look);
    return [shared]() {
        const CharacterLook& c = *shared;
        GameObject* root = NewGameObject("Character");
        root->tag = "Player";
        root->layer = kCharacterLayer;
        auto* agent = root->AddComponent<NavMeshAgent>();
        agent->speed = c.speed;
        agent->angularSpeed = 720;
        auto* body = root->AddComponent<Rigidbody>();
        // Physics does not push the body or pull it down while it is kinematic, which leaves the
        // walking to the agent.
        body->isKinematic = true;
        body->useGravity = false;
        auto* trigger = root->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        // The box reaches from the feet at 0 to 1.2. It hangs on the root, so the look's size does
        // not scale it.
        trigger->center = {0, 0.6f, 0};
        trigger->size = {0.5f, 1.2f, 0.5f};

        // Drawn inside the returned function, so each character gets its own colour and the crowd
        // is mixed.
        const Color colour =
            c.colours[static_cast<size_t>(Random::Range(0, static_cast<int>(c.colours.size())))];
        const CharacterFigure parts = BuildCharacterFigure(&root->transform, colour, c.size);
        GameObject* const model = parts.model;
        GameObject* const figure = parts.figure;
        GameObject* const skinParent = parts.skin;
        const auto& arms = parts.arms;
        const auto& legs = parts.legs;

        // The coin floats above the head with two models on one object, the coin showing and the
        // diamond switched off. BehaviourCoin_TRIV_V2 gets both.
        GameObject* coinObject = NewGameObject("Coin", &root->transform);
        coinObject->transform.localPosition = {0, 1.6f, 0};
        GameObject* coinModel = Box("Coin Model", &coinObject->transform, {}, {0.5f, 0.08f, 0.5f},
                                    {1.0f, 0.82f, 0.1f}, PrimitiveType::Cylinder);
        // A cylinder lies flat like a coin on a table; a quarter turn stands it on its edge with
        // its face to the front.
        coinModel->transform.SetLocalEulerAngles({90, 0, 0});
        GameObject* diamond =
            Box("Diamond Model", &coinObject->transform, {}, {0.4f, 0.4f, 0.4f}, {0.4f, 0.85f, 1.0f});
        diamond->transform.SetLocalEulerAngles({45, 0, 45});
        diamond->SetActive(false);
        auto* coin = coinObject->AddComponent<BehaviourCoin_TRIV_V2>();
        coin->modelCoin = coinModel;
        coin->modelDiamond = diamond;
        coin->explosionParticules = BurstTemplate("Coin Burst", {1.0f, 0.85f, 0.2f}, 10, 3, 0.15f, 0.4f, 0)()
                                        ->GetComponent<ParticleSystem>();
        // The burst is built without a parent and attached afterwards. Passing false keeps its
        // local placement, so it ends up at the coin and not where it was made.
        coin->explosionParticules->transform().SetParent(&coinObject->transform, false);

        auto* script = root->AddComponent<CharactereScript_TRIV_V2>();
        script->IANavMesh = agent;
        script->rigd = body;
        script->model3D = model;
        script->hauteurJumpIDLE = c.hauteurJumpIDLE;
        script->TimeJump = c.TimeJump;
        // The pair is copied number by number, so each character holds its own range, lower end
        // first.
        script->randomRangeJump[0] = c.randomRangeJump[0];
        script->randomRangeJump[1] = c.randomRangeJump[1];
        script->scriptCoin = coin;
        script->parentSkin = skinParent;
        // Both bursts belong to the character and move with it. This one sits at 1.2, around the
        // head, while the green one below stays at the root's origin by the feet.
        GameObject* win = BurstTemplate("Win Coin", {1.0f, 0.9f, 0.3f}, 8, 2, 0.12f, 0.4f, 0)();
        win->transform.SetParent(&root->transform, false);
        win->transform.localPosition = {0, 1.2f, 0};
        script->winCoin = win->GetComponent<ParticleSystem>();
        GameObject* up = BurstTemplate("Increment Price", {0.3f, 1.0f, 0.4f}, 12, 2, 0.15f, 0.6f, 0)();
        up->transform.SetParent(&root->transform, false);
        script->IncrementPrice = up->GetComponent<ParticleSystem>();
        // The limbs get the shoulder and hip pivots, not the meshes, along with the agent and the
        // body of the same root.
        auto* limbs = root->AddComponent<CharacterLimbs>();
        limbs->leftArm = arms[0];
        limbs->rightArm = arms[1];
        limbs->leftLeg = legs[0];
        limbs->rightLeg = legs[1];
        limbs->figure = figure;
        limbs->agent = agent;
        limbs->body = body;
        return root;
    };
}

// Fills the manager with two kinds of effects: templates that make a new object at each use, for
// texts, smoke and splashes, and emitters that already stand in the scene, for the perfect bursts.
void BuildFeedback(const LevelData& data, FeedBackManager_SW& feedback) {
    const Section s = data.Component("FeedBackManager_SW");
    // The perfect colour is used for both perfect texts and for the particles made further down,
    // so one key in the data recolours them together.
    Color coinText{1.0f, 0.9f, 0.3f, 1}, perfect{1.0f, 0.84f, 0.1f, 1};
    float coinSize = 0.6f;
    s.Read("coinTextColor", coinText);
    s.Read("coinTextSize", coinSize);
    s.Read("perfectColor", perfect);
    feedback.TMPFeedback = FloatingTextTemplate("Floating Text", coinSize, coinText);
    feedback.TMPFeedbackPerfect = FloatingTextTemplate("Perfect Text", 0.9f, perfect);
    feedback.TMPFeedbackPerfectValue = FloatingTextTemplate("Perfect Value", 0.8f, perfect);
    feedback.SmokeLand = BurstTemplate("Smoke Land", {0.92f, 0.92f, 0.92f, 0.9f}, 10, 1.5f, 0.3f, 0.5f, 0);
    feedback.SmokeSpawn = BurstTemplate("Smoke Spawn", {1, 1, 1, 0.9f}, 16, 2.5f, 0.35f, 0.6f, 0);
    // Two effects for one splash: 18 quick drops that fall back under full gravity, and 8 slow,
    // larger puffs of mist that hang in the air.
    feedback.waterEffects = {BurstTemplate("Splash", {1, 1, 1, 1}, 18, 4, 0.2f, 0.7f, 1.0f),
                             BurstTemplate("Splash Mist", {0.9f, 0.95f, 1, 0.7f}, 8, 1.5f, 0.3f, 0.5f, 0)};
    // One burst for each possible number of traps in a row, growing with it: 40, 50 and 60
    // particles. The list starts at two, so the burst for a count is at index count - 2.
    for (int count = 2; count <= 4; ++count)
        feedback.listPerfectparticules.emplace_back(SceneBurst("Perfect Particles " + std::to_string(count),
                                                               perfect, 20 + 10 * count, 5, 0.25f, 1.0f));
    feedback.CoinBurstPerfect = SceneBurst("Coin Burst Perfect", {1.0f, 0.82f, 0.1f}, 30, 6, 0.3f, 1.2f);
}
}  // namespace GameWorld
