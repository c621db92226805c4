// How the game scene shows itself to the player: the title sign reads upright, and the answers stand
// on their own signs beyond the traps, big enough to read and clear of the crowd.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AnswerSignsOnScreen.h"
#include "GameSceneWorld.h"
#include "app/scenes/ProgressionScreens.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/JokerButton.h"
#include "run/ChestAnimation_TRIV_V2.h"
#include "run/FeedBackManager_SW.h"
#include "run/SuccessPanel_TRIV_V2.h"

namespace {
using GameLooks = GameSceneWorld;

// Gives pixels with y growing upward, the same space as the ScreenRect of UI elements, so the two
// can be compared directly. The depth is dropped, so a point behind the camera is not told apart.
Vector2 OnScreen(const Vector3& world) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
}

float Distance(Vector2 a, Vector2 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// Runs for the tutorial and for the normal start, since each loads the scene anew and has to place
// the sign correctly.
TEST_F(GameLooks, TheTitleSignReadsUprightFacingTheCamera) {
    for (const bool tutorial : {true, false}) {
        Load(tutorial);
        GameObject* sign = gm().panneau.get();
        ASSERT_NE(sign, nullptr);
        const Transform& t = sign->transform;
        // up() has length 1, so top is the screen position one world unit above the sign's origin.
        // On a sign standing on its head it would come out below base.
        const Vector2 base = OnScreen(t.position()), top = OnScreen(t.position() + t.up());
        EXPECT_GT(top.y, base.y + 10) << "the sign's up points up the screen (tutorial " << tutorial << ")";
        // The text is read from its local -z side. A positive dot product means that side is
        // turned less than 90 degrees away from the direction to the camera; a sign seen from
        // behind would give a negative one.
        const Vector3 facing = t.rotation() * Vector3{0, 0, -1};
        EXPECT_GT(Vector3::Dot(facing, Camera::main()->transform().position() - t.position()), 0)
            << "its face is toward the camera (tutorial " << tutorial << ")";
    }
}

TEST_F(GameLooks, TheTitleSignStandsClearOfTheTitlesButtons) {
    Screen::width = 1080;
    Screen::height = 1920;
    Load();
    Step(5);
    const GameObject* sign = gm().panneau.get();
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(sign->activeInHierarchy());
    const auto* text = sign->GetComponent<TextMesh>();
    ASSERT_NE(text, nullptr);
    // The sign's middle and the top and foot of its line, on screen.
    const Transform& t = sign->transform;
    // characterSize is the height of a line in world units, so half of it up and half down from
    // the middle reaches the line's top and foot.
    const Vector3 up = t.up() * text->characterSize * 0.5f;
    for (const Vector3& p : {t.position(), t.position() + up, t.position() - up}) {
        const Vector2 at = OnScreen(p);
        EXPECT_TRUE(at.x > 0 && at.x < 1080 && at.y > 0 && at.y < 1920) << "on the screen";
        // Three points are tested against four buttons. A point outside the screen would miss them
        // too, which is why the check above comes first.
        for (const char* name : {ProgressionScreens::kUpgradeCountButton, ProgressionScreens::kUpgradeValueButton,
                                 ProgressionScreens::kUpgradeIdleButton, GameCanvas::kPlayButton}) {
            const GameObject* button = Find(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_FALSE(button->GetComponent<RectTransform>()->ScreenRect().Contains(at))
                << "the crowd's worth is not hidden under " << name;
        }
    }
}

TEST_F(GameLooks, AnswersStandOnSignsBeyondTheTrapsAndAreBigOnScreen) {
    Screen::width = 1080;
    Screen::height = 1920;
    Load();
    UseBot(PlayBot::Kind::Perfect);
    // Answers are set out once play has begun, so the bot plays until there is a current platform.
    ASSERT_TRUE(RunUntil([&] { return gm().currentPlatform.get() != nullptr; }, 20));
    int checked = 0;
    for (const PlatformScript_TRIV_V2* platform : engine().FindObjectsOfType<PlatformScript_TRIV_V2>(true))
        for (const Ref<BehaviourTrap_TRIV_V2>& trapRef : platform->listTrap) {
            const BehaviourTrap_TRIV_V2* trap = trapRef.get();
            ASSERT_NE(trap, nullptr);
            const TextMesh* answer = trap->TextAnswer.get();
            ASSERT_NE(answer, nullptr);
            const Transform& at = answer->transform();
            // The crowd stands inside the trap's volume: the answer lies beyond its far edge.
            const BoxCollider* volume = trap->GetComponent<BoxCollider>();
            ASSERT_NE(volume, nullptr);
            const Vector3 local = trap->transform().InverseTransformPoint(at.position());
            // Half the volume's depth is its far edge in the trap's own space. With a depth of 4
            // the edge is at 2, and the answer's middle must lie beyond 2.4.
            EXPECT_GT(local.z - volume->size.z * 0.5f, 0.4f)
                << "the answer's middle is clear of the trap floor";
            // One line of the answer, as tall as the text is set, on a 1080x1920 screen.
            const float line =
                Distance(OnScreen(at.position()), OnScreen(at.position() + at.up() * answer->characterSize));
            EXPECT_GE(line, 48.0f) << "a line of an answer is at least 48 px high";
            ++checked;
        }
    // 2 + 3 + 4 = 9 traps. Without this count the loops would pass even if no platform had been
    // found.
    EXPECT_GE(checked, 9) << "every trap of the two-, three- and four-trap platforms";
}
using AnswerSigns::ScreenBox;

// Waits, at 1080x1920, for the first question's answers with the camera tilted as it plays.
void WaitForThePlayingCamera(GameSceneWorld& w) {
    // The size is set before the scene loads, so the pixel limits in the tests that use this
    // helper refer to the same screen throughout.
    Screen::width = 1080;
    Screen::height = 1920;
    w.Load();
    w.UseBot(PlayBot::Kind::Perfect);
    // A failed ASSERT leaves only this function, not the test that called it. Callers therefore
    // check HasFatalFailure() right after.
    ASSERT_TRUE(w.RunUntil([&] { return w.gm().currentPlatform.get() != nullptr && w.gm().canReply; }, 30));
    w.RunFor(1.5f);  // the camera's tilt at level start is over
}

// A finger held anywhere on a trap's floor presses the trap, never a joker button: no point of any
// floor of the two-, three- and four-trap platforms lies under one on a 1080x1920 screen.
TEST_F(GameLooks, NoJokerButtonLiesOverATrap) {
    WaitForThePlayingCamera(*this);
    if (HasFatalFailure()) return;
    std::vector<Rect> jokers;
    for (const JokerButton* joker : engine().FindObjectsOfType<JokerButton>())
        jokers.push_back(joker->GetComponent<RectTransform>()->ScreenRect());
    // With no joker buttons found, the search for overlaps below would pass without testing
    // anything.
    ASSERT_GE(jokers.size(), 3u);
    int floors = 0;
    for (const PlatformScript_TRIV_V2* platform : engine().FindObjectsOfType<PlatformScript_TRIV_V2>(true))
        for (const Ref<BehaviourTrap_TRIV_V2>& trap : platform->listTrap) {
            const BoxCollider* volume = trap->GetComponent<BoxCollider>();
            ASSERT_NE(volume, nullptr);
            ++floors;
            // A grid of 9 by 9 points, edges included: i / 8 - 0.5 runs from -0.5 to 0.5. For a
            // floor 2 wide and centred on 0 the points go from -1 through 0 at i = 4 to 1 at i =
            // 8.
            for (int i = 0; i <= 8; ++i)
                for (int j = 0; j <= 8; ++j) {
                    const Vector3 local{volume->center.x + volume->size.x * (static_cast<float>(i) / 8 - 0.5f), 0,
                                        volume->center.z + volume->size.z * (static_cast<float>(j) / 8 - 0.5f)};
                    // The points are made in the trap's own space and carried through its
                    // transform, so the grid follows the trap's position, turn and scale.
                    const Vector2 at = OnScreen(trap->transform().TransformPoint(local));
                    for (const Rect& r : jokers)
                        EXPECT_FALSE(r.Contains(at)) << "a point of a trap of " << platform->listTrap.size()
                                                     << " at (" << at.x << ", " << at.y << ") under a joker";
                }
        }
    EXPECT_GE(floors, 9);
}

TEST_F(GameLooks, AnAnswerOfUpToTwentyLettersReadsBigOnEveryPlatformAtFullHd) {
    // Has the same size as the screen set by the helper below, 1080 by 1920.
    OffscreenRenderer ruler(1080, 1920);  // lays the answers out with the game's fonts
    ASSERT_TRUE(ruler.ok());
    WaitForThePlayingCamera(*this);
    if (HasFatalFailure()) return;
    struct Case {
        const char* answer;
        // Picks the platforms to try the answer on by their number of traps; more traps leave less
        // room for each sign.
        int traps;
        float least;  // pixels of a line on screen
    };
    // A single long word stays on one line; two words of twenty letters take two lines on narrow traps;
    // Korean words too long for the narrowest sign are cut between syllables rather than shrunk under
    // 36 px.
    const Case cases[] = {{"Phosphorus", 2, 48},           {"Phosphorus", 3, 48},
                          {"Phosphorus", 4, 48},           {"Photosynthesis Cycle", 2, 48},
                          {"Photosynthesis Cycle", 3, 48}, {"Photosynthesis Cycle", 4, 48},
                          {"세인트빈센트그레나딘", 2, 36},     {"세인트빈센트그레나딘", 4, 36},
                          {"보스니아-헤르체고비나 태환 마르크", 4, 36}};
    const auto platforms = engine().FindObjectsOfType<PlatformScript_TRIV_V2>(true);
    // The joker buttons along the left edge, over the first trap's side of the screen.
    std::vector<Rect> jokers;
    for (const JokerButton* joker : engine().FindObjectsOfType<JokerButton>())
        jokers.push_back(joker->GetComponent<RectTransform>()->ScreenRect());
    ASSERT_GE(jokers.size(), 3u) << "the three jokers show while the answers are up";
    for (const Case& c : cases) {
        int checked = 0;
        for (const PlatformScript_TRIV_V2* platform : platforms) {
            if (static_cast<int>(platform->listTrap.size()) != c.traps) continue;
            for (const Ref<BehaviourTrap_TRIV_V2>& trap : platform->listTrap) {
                TextMesh* answer = trap->TextAnswer.get();
                ASSERT_NE(answer, nullptr);
                // The test answer is put in only for the measuring and the old text is set back at
                // once, before any ASSERT can leave the test and before another frame is played.
                const std::string was = answer->text;
                answer->text = c.answer;
                const TextMeshLayout laid = ruler.LayOut(*answer);
                answer->text = was;
                ASSERT_NE(laid.texture, nullptr) << c.answer;
                EXPECT_LE(laid.lines, 2) << c.answer << " on " << c.traps << " traps";
                const Transform& at = answer->transform();
                // The height of the whole laid-out block on screen, divided by its lines. Two
                // lines that together span 100 px give 50 px each, which passes a least of 48. The
                // max keeps an empty layout from dividing by zero.
                const float lineOnScreen =
                    Distance(OnScreen(at.position() - at.up() * (0.5f * laid.height)),
                             OnScreen(at.position() + at.up() * (0.5f * laid.height))) /
                    static_cast<float>(std::max(laid.lines, 1));
                EXPECT_GE(lineOnScreen, c.least) << c.answer << " on " << c.traps << " traps, "
                                                 << laid.lines << " lines";
                const Rect box = ScreenBox(*answer, laid);
                // The whole box has to lie within the screen, not just its middle, so a long
                // answer may not run off at the side.
                EXPECT_TRUE(box.x >= 0 && box.x + box.width <= 1080 && box.y >= 0 && box.y + box.height <= 1920)
                    << c.answer << " whole on screen on " << c.traps << " traps";
                // Two boxes overlap when, on both axes, each starts before the other ends. One
                // axis on which they are apart is enough to pass.
                for (const Rect& j : jokers)
                    EXPECT_FALSE(box.x < j.x + j.width && j.x < box.x + box.width && box.y < j.y + j.height &&
                                 j.y < box.y + box.height)
                        << c.answer << " on " << c.traps << " traps lies under a joker button (its box from y "
                        << box.y << ", the button's top at y " << j.y + j.height << ")";
                ++checked;
            }
        }
        // At least one platform with this number of traps must have been measured; otherwise the
        // case would pass by skipping them all.
        EXPECT_GE(checked, c.traps) << "a platform of " << c.traps << " traps";
    }
}

TEST_F(GameLooks, TheCrowdOnTheTrapsNeverCoversTheAnswers) {
    OffscreenRenderer ruler(1080, 1920);  // lays the answers out with the game's fonts
    ASSERT_TRUE(ruler.ok());
    WaitForThePlayingCamera(*this);
    if (HasFatalFailure()) return;
    // Plays on with the bot already set up by the helper and reports how much it looked at.
    const AnswerSigns::CrowdSeen seen = AnswerSigns::ExpectTheCrowdNeverCoversTheAnswers(*this, gm(), ruler, 3, 120);
    // These counts show that the check really had something to see: three questions, and enough
    // frames and heads over them. A run without a crowd would otherwise pass.
    EXPECT_EQ(seen.questions, 3);
    EXPECT_GT(seen.frames, 30);
    EXPECT_GT(seen.heads, 300);
}

TEST_F(GameLooks, ThePerfectBannerAndItsBonusStayWholeOnScreen) {
    Screen::width = 1080;
    Screen::height = 1920;
    Load();
    UseBot(PlayBot::Kind::Perfect);
    ASSERT_TRUE(RunUntil([&] { return gm().currentPlatform.get() != nullptr; }, 20));
    FeedBackManager_SW* feedback = FeedBackManager_SW::instance.get();
    ASSERT_NE(feedback, nullptr);
    const Transform& platformAt = platform().transform();
    // Every platform width, and the platform seen off centre.
    for (const auto& [traps, shift] : {std::pair{2, 0.0f}, {4, 0.0f}, {4, 3.0f}, {3, -3.0f}}) {
        // The effect is started directly instead of through a right answer, so each width and
        // shift can be tried in turn. The shift runs along the platform's own right, and 125 is
        // the bonus shown as "+125".
        feedback->Perfectparticules(platformAt.position() + platformAt.right() * shift, traps, 125);
        RunFor(0.5f);  // grown and risen
        int shown = 0;
        for (const TextMesh* text : engine().FindObjectsOfType<TextMesh>()) {
            // Other texts of the scene, such as the answers, are found by the same search and must
            // be left out.
            if (text->text != "PERFECT" && text->text != "+125") continue;
            const Transform& t = text->transform();
            // The letters of Noto Sans Bold capitals and digits are at least 0.6 of the line wide.
            const float line = text->characterSize * t.localScale.y;
            // Half the width of the text, taken from its middle. "PERFECT" has 7 letters: 0.5 *
            // 0.6 * 7 = 2.1 lines to each side; "+125" has 4 characters and gives 1.2. size()
            // counts bytes, which equals letters only for plain ASCII like these two.
            const float half = 0.5f * 0.6f * line * static_cast<float>(text->text.size());
            const Vector2 left = OnScreen(t.position() - t.right() * half);
            const Vector2 right = OnScreen(t.position() + t.right() * half);
            const Vector2 top = OnScreen(t.position() + t.up() * (0.5f * line));
            // The lower and higher of the two ends are taken, so the limits hold even if the
            // text's right points to the left of the screen.
            EXPECT_GE(std::min(left.x, right.x), 0) << text->text << " with " << traps << " traps";
            EXPECT_LE(std::max(left.x, right.x), 1080) << text->text << " with " << traps << " traps";
            EXPECT_LE(top.y, 1920) << text->text << " with " << traps << " traps";
            ++shown;
        }
        EXPECT_GE(shown, 2) << "the banner and its bonus";
        RunFor(3);  // both gone before the next
    }
}
// True only if the rectangles share more than one pixel on both axes. If a ends at x = 100 and b
// starts at 99.5, then 99.5 + 1 < 100 is false, and they count as touching.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kTouch = 1;  // pixels: rectangles that only touch do not overlap
    return a.x + kTouch < b.x + b.width && b.x + kTouch < a.x + a.width && a.y + kTouch < b.y + b.height &&
           b.y + kTouch < a.y + a.height;
}

TEST_F(GameLooks, TheLevelEndChestOpensBelowTheFlawlessBannerAndTheKey) {
    Screen::width = 1080;
    Screen::height = 1920;
    Load();
    UseBot(PlayBot::Kind::Perfect);
    GameObject* chest = nullptr;
    const SuccessPanel_TRIV_V2* success = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Looked up again on each try, because a scene change in between would leave pointers
            // from an earlier try dangling.
            chest = Find("Success Chest");
            for (const SuccessPanel_TRIV_V2* s : engine().FindObjectsOfType<SuccessPanel_TRIV_V2>(true))
                success = s;
            return chest && success && chest->activeInHierarchy() && success->FlawlessGO &&
                   success->FlawlessGO->activeInHierarchy();
        },
        120))
        << "a flawless level end";
    // Held by reference: the next level's scene replaces them once the bot has left the level end.
    const Ref<GameObject> chestRef = chest;
    const Ref<RectTransform> banner = success->FlawlessGO->GetComponent<RectTransform>();
    const Ref<GameObject> key = success->BonusKeyGO;
    ASSERT_TRUE(key);
    const Ref<ChestAnimation_TRIV_V2> chestAnimation = chest->GetComponent<ChestAnimation_TRIV_V2>();
    ASSERT_TRUE(chestAnimation);
    // Through the shut rattle, the opening and the open chest: no drawn part of it (the lid above all)
    // crosses the banner once the banner stands still, nor the key's chip.
    int framesWithBanner = 0, framesOpen = 0;
    bool wasOpen = false;
    float highestLid = -1e9f, bodyTop = 0;
    // Watches up to six seconds at 60 frames each, frame by frame, since the lid might cross the
    // banner only for a moment while it swings.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Step();
        // Once the next level's scene has replaced these objects the references turn null and the
        // watch ends. chestRef is tested first, so the plain chest pointer is not followed after
        // its object is gone.
        if (!chestRef || !banner || !key || !chestAnimation || !chest->activeInHierarchy()) break;
        // The banner grows into place; until its scale has nearly reached 1 its rectangle is still
        // changing and is not compared.
        const bool bannerStill = banner->transform().localScale.x > 0.999f;
        for (const Image* part : chest->GetComponentsInChildren<Image>()) {
            const Rect r = part->GetComponent<RectTransform>()->ScreenRect();
            const std::string& name = part->gameObject()->name;
            if (bannerStill) {
                EXPECT_FALSE(Overlap(r, banner->ScreenRect()))
                    << name << " crosses the banner at frame " << frame;
            }
            if (key->activeInHierarchy()) {
                EXPECT_FALSE(Overlap(r, key->GetComponent<RectTransform>()->ScreenRect()))
                    << name << " crosses the key's chip at frame " << frame;
            }
            // With y growing upward, y + height is the upper edge. The body's top is the mark
            // against which the lid's highest point is measured at the end.
            if (name == "Body") bodyTop = r.y + r.height;
            if (name == "Lid Inside" || name == "Lid Front")
                highestLid = std::max(highestLid, r.y + r.height);
        }
        if (bannerStill) ++framesWithBanner;
        // The drawn lid follows the hinge after the frame's tweens: one frame behind it at most.
        if (chestAnimation->isOpen() && wasOpen && chest->activeInHierarchy()) {
            ++framesOpen;
            bool insideShown = false;
            for (const Image* part : chest->GetComponentsInChildren<Image>())
                insideShown = insideShown || part->gameObject()->name == "Lid Inside";
            EXPECT_TRUE(insideShown) << "the open lid shows its inside over the chest";
        }
        // Kept for the next frame, so the lid's inside is asked for only from the second open
        // frame on.
        wasOpen = chestAnimation->isOpen();
        // One failure is enough; going on would repeat nearly the same message for each remaining
        // frame.
        if (HasFailure()) break;
    }
    // More than a second of frames each with the banner still and with the chest open, so the
    // checks above were really made.
    EXPECT_GT(framesWithBanner, 60);
    EXPECT_GT(framesOpen, 60) << "the bot collected and the chest opened";
    // If the lid had stayed shut or been drawn within the body, its top would not rise 50 px above
    // it, and the missing overlap would prove little.
    EXPECT_GT(highestLid, bodyTop + 50) << "the lid stands over the chest";
}
// Where an object comes in the drawing of its canvas: depth first, a parent before its children.
int DrawIndex(Transform& root, const GameObject* target) {
    // Gives -1 if the target is not under root. For a root with children A and B, where A has a
    // child C, the numbers are root 0, A 1, C 2, B 3.
    int index = 0, found = -1;
    // A std::function, because the lambda has to call itself for the children.
    const std::function<void(Transform&)> walk = [&](Transform& t) {
        if (t.gameObject() == target) found = index;
        ++index;
        for (Transform* child : t.children()) walk(*child);
    };
    walk(root);
    return found;
}

TEST_F(GameLooks, TheKeyRoadLiesUnderTheSettingsPopupsVeil) {
    Load();
    Step(5);
    GameObject* road = Find("Key Road");
    ASSERT_NE(road, nullptr);
    ASSERT_TRUE(road->activeInHierarchy()) << "the key road shows on the title screen";
    ASSERT_TRUE(ClickWhenShown(GameCanvas::kSettingsButton));
    GameObject* popup = engine().Find(GameCanvas::kSettingsPopup);
    ASSERT_NE(popup, nullptr);
    // The veil is a child of the popup and grows with it, so its rectangle is compared only once
    // the popup is at almost full size.
    ASSERT_TRUE(RunUntil([&] { return popup->transform.localScale.x > 0.99f; }, 3));
    // Climbs to the topmost parent, the common root from which both objects are numbered; numbers
    // from different roots could not be compared.
    Transform* canvas = &popup->transform;
    while (canvas->parent()) canvas = canvas->parent();
    const Transform* veil = popup->transform.Find("Veil");
    ASSERT_NE(veil, nullptr);
    const int roadAt = DrawIndex(*canvas, road), veilAt = DrawIndex(*canvas, veil->gameObject());
    ASSERT_GE(roadAt, 0) << "the key road is on the popup's canvas";
    // What is drawn later lies on top, so the higher number covers the lower one.
    EXPECT_LT(roadAt, veilAt) << "the veil is drawn over the key road";
    const Rect r = road->GetComponent<RectTransform>()->ScreenRect();
    const Rect v = veil->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    // Two opposite corners are enough, since both rectangles are parallel to the screen's axes.
    EXPECT_TRUE(v.Contains({r.x, r.y}) && v.Contains({r.x + r.width, r.y + r.height})) << "and covers it";
}
// Follows the money through one opening and closing of the popup: visible before, fully hidden
// while the popup is open, and visible again after.
TEST_F(GameLooks, TheMoneyHidesUnderTheSettingsPopupAndComesBackAfter) {
    Load();
    Step(5);
    // The alpha is asked of the text's parent, so it is the whole money display that has to hide,
    // not just the number.
    const GameObject* money = gm().amountGoldText->transform().parent()->gameObject();
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(money), 1.0f) << "over the title screen";
    ASSERT_TRUE(ClickWhenShown(GameCanvas::kSettingsButton));
    GameObject* popup = engine().Find(GameCanvas::kSettingsPopup);
    ASSERT_NE(popup, nullptr);
    // The alpha is read only when the popup has nearly finished growing, as the hiding need not be
    // complete before.
    ASSERT_TRUE(RunUntil([&] { return popup->transform.localScale.x > 0.99f; }, 3));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(money), 0.0f) << "the popup's veil covers the money";
    ASSERT_TRUE(ClickWhenShown(GameCanvas::kCloseSettingsButton));
    ASSERT_TRUE(RunUntil([&] { return popup->transform.localScale.x < 0.01f; }, 3));
    Step(2);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(money), 1.0f);
}
TEST_F(GameLooks, WrongSignsFlashRedAndTheRightOneGlowsGreenWhileTheFloorsDrop) {
    Load();
    UseBot(PlayBot::Kind::Wrong);
    // True while at least one trap of the current platform is dropping. Before the first platform
    // exists it is false, so it can be polled from the start of the level.
    auto opening = [&] {
        const PlatformScript_TRIV_V2* p = gm().currentPlatform.get();
        if (!p) return false;
        for (const auto& t : p->listTrap)
            if (t && t->openingTrap) return true;
        return false;
    };
    ASSERT_TRUE(RunUntil(opening, 30));
    // Gives the signs time to take on their colour. The assertion after it makes sure the floors
    // are still dropping, because the colours are checked for that phase only.
    RunFor(0.4f);
    ASSERT_TRUE(opening()) << "still dropping";
    int red = 0, green = 0;
    for (const auto& t : platform().listTrap) {
        const Transform* sign = t->transform().Find("Answer Sign");
        ASSERT_NE(sign, nullptr);
        const Color c = sign->gameObject()->GetComponent<MeshRenderer>()->color;
        // With the floors dropping, the open traps are those of the wrong answers and the one left
        // shut is the right one.
        if (t->openingTrap) {
            // Compares channels instead of asking for an exact red, so a colour caught in
            // mid-flash passes too. White gives a difference of 0 and fails.
            EXPECT_GT(c.r - c.g, 0.4f) << "a wrong answer's sign is red";
            ++red;
        } else {
            EXPECT_GT(c.g - c.r, 0.3f) << "the right answer's sign is green";
            ++green;
        }
    }
    // Both kinds must have been seen, or one of the two colour checks would never have run.
    EXPECT_GE(red, 1);
    EXPECT_GE(green, 1);
    ASSERT_TRUE(RunUntil([&] { return !opening(); }, 10));
    RunFor(1.0f);
    for (const auto& t : platform().listTrap) {
        const Color c = t->transform().Find("Answer Sign")->gameObject()->GetComponent<MeshRenderer>()->color;
        // The lowest of the three channels must be above 0.9, which a sign still tinted red or
        // green does not reach.
        EXPECT_GT(std::min(c.r, std::min(c.g, c.b)), 0.9f) << "white again once the floors are back";
    }
}
}  // namespace
