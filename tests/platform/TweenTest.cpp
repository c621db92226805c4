/*
 * Checks tweening from the bare easing formulas up to whole objects in motion. The curve tests
 * call evaluation functions directly; the others start a tween through Tween, shape it through the
 * returned TweenHandle, move time forward, then read the object, a captured value or the log. Time
 * moves either by Step, where sixty frames make one second, or by calling the engine's Update with
 * chosen scaled and unscaled times. Expected values are therefore frame counts turned into
 * fractions of a duration. Log lines are shared state, so tests that look for a message often
 * clear them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/tween/AnimationCurve.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/tween/Easing.h"
#include "platform/ui/Image.h"
#include "platform/core/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "platform/tween/Tween.h"
#include "support/TestWorld.h"
#include "AllocationCounter.h"

namespace {
// Meant for values read in mid-flight, which carry rounding from summed frame times. Final values
// are mostly compared exactly instead.
constexpr float kEps = 1e-4f;

// Counts matching lines rather than just finding one, which lets a test show that a warning was
// logged once and not on every growth of the pool.
int LogCount(const std::string& text, LogLevel level) {
    int n = 0;
    for (const LogLine& l : Log::Lines())
        if (l.level == level && l.text.find(text) != std::string::npos) ++n;
    return n;
}

void ExpectNear3(const Vector3& a, const Vector3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Two turned axes settle a rotation, since the third is their cross product. Comparing axes also
// makes q and -q equal.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    ExpectNear3(a * Vector3::right(), b * Vector3::right(), 1e-3f);
    ExpectNear3(a * Vector3::up(), b * Vector3::up(), 1e-3f);
}

class TweenTest : public TestWorld {
protected:
    GameObject* Obj(const char* name = "obj") { return engine().CreateGameObject(name); }
};

// ---- Easing curves ----

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneWithoutAJump) {
    // Relies on the enum running from zero without gaps and ending in Count, so a curve added
    // before Count is covered here without further work.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(Easing::Name(e));
        // Punch swings out and returns, so it ends at zero where the other curves end at one.
        const float end = e == Ease::Punch ? 0.0f : 1.0f;
        // The ends are compared exactly, and input outside 0 to 1 is held at the nearer end.
        EXPECT_EQ(Easing::Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1), end);
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), end);
        // The bound leaves room for the steepest case: a quarter circle at 1e-4 already has a
        // height of about sqrt(2e-4) = 0.0141.
        EXPECT_NEAR(Easing::Evaluate(e, 1e-4f), 0.0f, 0.02f);  // the circle curves are steep at one end
        EXPECT_NEAR(Easing::Evaluate(e, 1 - 1e-4f), end, 0.02f);
    }
}

TEST(Easing, KnownValuesInBetween) {
    // Values follow from the formulas. InBack at 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25 =
    // -0.0876975, so results below zero or above one are expected for Back and Elastic. The two
    // OutBounce samples fall on different arcs: 0.2 lies before 1 / 2.75 and 0.5 after it.
    const struct {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},   {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 0.2f, 0.3025f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // Every in-out curve passes the middle at one half.
    for (const Ease e :
         {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint, Ease::InOutSine,
          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
        EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-5f) << Easing::Name(e);
}

// The sine curves are worked out without the library sine; they must agree with it to float rounding
// across the whole leg (a wrong series term or range shows up far above this bound).
TEST(Easing, SineCurvesAgreeWithTheLibrarySine) {
    const struct {
        Ease ease;
        float (*reference)(float);
    } curves[] = {
        {Ease::InSine, [](float t) { return 1 - std::cos(t * Mathf::PI / 2); }},
        {Ease::OutSine, [](float t) { return std::sin(t * Mathf::PI / 2); }},
        {Ease::InOutSine, [](float t) { return -(std::cos(Mathf::PI * t) - 1) / 2; }},
    };
    for (const auto& c : curves) {
        SCOPED_TRACE(Easing::Name(c.ease));
        float worst = 0;
        float worstAt = 0;
        // A power of two below the float's 24 bits of precision makes every k / kSamples exact, so
        // no error comes from t itself.
        constexpr int kSamples = 1 << 20;
        for (int k = 1; k < kSamples; ++k) {
            const float t = static_cast<float>(k) / kSamples;
            const float d = std::fabs(Easing::Evaluate(c.ease, t) - c.reference(t));
            // Only the largest error is kept and checked once, which gives one message with its
            // position instead of up to a million.
            if (d > worst) {
                worst = d;
                worstAt = t;
            }
        }
        // Right next to either end, where a series is least accurate.
        for (const float t : {1e-7f, 1e-4f, std::nextafter(1.0f, 0.0f), 0.9999f}) {
            // The grid stops at 1 - 1 / 2^20, so the float just below one is reached only here.
            const float d = std::fabs(Easing::Evaluate(c.ease, t) - c.reference(t));
            if (d > worst) {
                worst = d;
                worstAt = t;
            }
        }
        // Near one this is about seventeen float steps, which leaves room for rounding in the
        // reference too, as it is also computed in float.
        EXPECT_LT(worst, 1e-6f) << "at " << worstAt;
    }
}

TEST(Easing, OutCurvesMirrorInCurvesAndInOutJoinsThem) {
    const struct {
        Ease in, out, inOut;
        bool inOutFromHalves;  // Back and Elastic use their own in-out constants
    } families[] = {
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(Easing::Name(f.in));
        // Samples run 0.05, 0.15 and so on to about 0.95, which avoids both ends and the join at
        // one half.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // An out curve is its in curve turned by half a circle. For Quad at 0.25, out gives
            // 0.4375, and 1 - 0.75 * 0.75 is the same.
            EXPECT_NEAR(Easing::Evaluate(f.out, t), 1 - Easing::Evaluate(f.in, 1 - t), 1e-4f);
            if (!f.inOutFromHalves) continue;
            // Each half runs a full curve at double speed and half height. For Quad, t = 0.25
            // gives 0.5 * 0.5 / 2 = 0.125, and t = 0.75 gives 0.5 + 0.75 / 2 = 0.875.
            const float half =
                t < 0.5f ? Easing::Evaluate(f.in, 2 * t) / 2 : 0.5f + Easing::Evaluate(f.out, 2 * t - 1) / 2;
            EXPECT_NEAR(Easing::Evaluate(f.inOut, t), half, 1e-4f);
        }
    }
}

TEST(Easing, NamesFromLevelData) {
    Log::SetEcho(false);
    // Earlier lines have to go, because the test goes on to require an empty log.
    Log::ClearSink();
    const struct {
        const char* name;
        Ease expected;
    } cases[] = {
        {"easeOutBack", Ease::OutBack},       {"OutBack", Ease::OutBack},
        {"outback", Ease::OutBack},           {"in-out-sine", Ease::InOutSine},
        {"EaseInOutCubic", Ease::InOutCubic}, {"linear", Ease::Linear},
        {"easeOutBounce", Ease::OutBounce},   {"punch", Ease::Punch},
        {"easeSpring", Ease::Spring},         {"", Ease::Linear},
    };
    // Letter case, hyphens and a leading "ease" make no difference, and an empty name means
    // Linear.
    for (const auto& c : cases) EXPECT_EQ(Easing::FromName(c.name), c.expected) << c.name;
    // Must come before the unknown name below. It shows that the empty name is accepted silently
    // and not treated as a mistake.
    EXPECT_TRUE(Log::Lines().empty());
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        const Ease e = static_cast<Ease>(i);
        // Name and lookup must be inverses for every curve, so a name missing from the lookup
        // fails here.
        EXPECT_EQ(EaseFromName(Easing::Name(e)), e);
        EXPECT_EQ(EaseFromName(std::string("ease") + Easing::Name(e)), e);
    }
    // An unknown name falls back to Linear, and the logged error quotes it as written so it can be
    // found in the data.
    EXPECT_EQ(EaseFromName("easeOutBackk"), Ease::Linear);
    EXPECT_TRUE(Log::Contains(std::string(Easing::kUnknownNameError) + "easeOutBackk"));
}

// ---- Authored curves ----

TEST(AnimationCurveTest, HermiteSegmentsWithClampedEnds) {
    const AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6f);
    // With flat tangents the segment is 3t^2 - 2t^3, so at 0.25 it is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);  // smoothstep with flat tangents
    // The arguments are time, value, time, value: a rise of 4 over 2 units of time, so 0.5 reads 2
    // + 1 = 3. Outside the keys the end values hold.
    const AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);
    EXPECT_NEAR(line.Evaluate(0.5f), 3.0f, 1e-5f);
    EXPECT_EQ(line.Evaluate(-3), 2.0f);
    EXPECT_EQ(line.Evaluate(9), 6.0f);

    AnimationCurve bump;  // keys added out of order
    bump.AddKey(1, 0);
    bump.AddKey(0, 0);
    bump.AddKey(0.5f, 1);
    // Stops the test on failure, since the next line indexes into the keys.
    ASSERT_EQ(bump.length(), 3);
    EXPECT_EQ(bump.keys()[1].time, 0.5f);
    EXPECT_NEAR(bump.Evaluate(0.5f), 1.0f, 1e-6f);
    // A Hermite segment passes through the mean of its two values at its middle only if both
    // tangents agree, so this also checks the tangents AddKey gives.
    EXPECT_NEAR(bump.Evaluate(0.75f), 0.5f, 1e-6f);
    bump.AddKey(0.5f, 2);  // same time replaces
    EXPECT_EQ(bump.length(), 3);
    EXPECT_NEAR(bump.Evaluate(0.5f), 2.0f, 1e-6f);

    // An infinite tangent leaving the first key makes a step: the value stays 1 until the next
    // key. It has to be handled apart, as the usual polynomial would give no finite number.
    const AnimationCurve step{{0, 1, 0, INFINITY}, {1, 5, 0, 0}};
    EXPECT_EQ(step.Evaluate(0.9f), 1.0f);
    // A curve without keys evaluates to zero instead of reading a missing key.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

// ---- Motion ----

TEST_F(TweenTest, MoveReachesItsTargetOnTimeAlongItsCurve) {
    GameObject* a = Obj("a");
    GameObject* b = Obj("b");
    const TweenHandle ha = Tween::Move(a, {10, 0, 0}, 1);
    // Same path, other easing: at half time the default linear tween is at 5, while OutQuad is at
    // 0.75 of the way, 7.5.
    Tween::Move(b, {10, 0, 0}, 1).setEase(Ease::OutQuad);
    EXPECT_GT(ha.id(), 0);
    Step(30);
    EXPECT_NEAR(a->transform.position().x, 5, kEps);
    EXPECT_NEAR(b->transform.position().x, 7.5f, kEps);
    // Frame 59 must still be running and frame 60 must finish, which catches a duration that is
    // off by one frame.
    Step(29);
    EXPECT_TRUE(Tween::IsTweening(ha.id()));
    Step(1);
    // Exact equality, because the target itself has to be in place at the end and not a value a
    // rounding step away.
    EXPECT_EQ(a->transform.position(), Vector3(10, 0, 0));
    EXPECT_EQ(b->transform.position(), Vector3(10, 0, 0));
    EXPECT_FALSE(Tween::IsTweening(ha.id()));
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, EachKindMovesOnlyWhatItNames) {
    // Child at local (1, 2, 3) under a parent at (5, 6, 7): world (6, 8, 10).
    const auto world = [](GameObject* g) { return g->transform.position(); };
    // The readers differ on purpose. The parent is offset, so a tween that wrote world values into
    // local fields, or the reverse, would land (5, 6, 7) away.
    const auto local = [](GameObject* g) { return g->transform.localPosition; };
    const auto scale = [](GameObject* g) { return g->transform.localScale; };
    // The expected vector also names the axes that must not move: MoveX ends at (20, 8, 10) with y
    // and z as they began.
    const struct {
        const char* name;
        std::function<TweenHandle(GameObject*)> start;
        std::function<Vector3(GameObject*)> read;
        Vector3 expected;
    } cases[] = {
        {"Move",
         [](GameObject* g) {
             return Tween::Move(g, {1, 1, 1}, 0.5f);
         },
         world,
         {1, 1, 1}},
        {"MoveLocal",
         [](GameObject* g) {
             return Tween::MoveLocal(g, {1, 1, 1}, 0.5f);
         },
         local,
         {1, 1, 1}},
        {"MoveX", [](GameObject* g) { return Tween::MoveX(g, 20, 0.5f); }, world, {20, 8, 10}},
        {"MoveY", [](GameObject* g) { return Tween::MoveY(g, 20, 0.5f); }, world, {6, 20, 10}},
        {"MoveZ", [](GameObject* g) { return Tween::MoveZ(g, 20, 0.5f); }, world, {6, 8, 20}},
        {"MoveLocalX", [](GameObject* g) { return Tween::MoveLocalX(g, 20, 0.5f); }, local, {20, 2, 3}},
        {"MoveLocalY", [](GameObject* g) { return Tween::MoveLocalY(g, 20, 0.5f); }, local, {1, 20, 3}},
        {"MoveLocalZ", [](GameObject* g) { return Tween::MoveLocalZ(g, 20, 0.5f); }, local, {1, 2, 20}},
        {"Scale",
         [](GameObject* g) {
             return Tween::Scale(g, {4, 4, 4}, 0.5f);
         },
         scale,
         {4, 4, 4}},
        {"ScaleX", [](GameObject* g) { return Tween::ScaleX(g, 4, 0.5f); }, scale, {4, 2.5f, 3.5f}},
        {"ScaleY", [](GameObject* g) { return Tween::ScaleY(g, 4, 0.5f); }, scale, {1.5f, 4, 3.5f}},
        {"ScaleZ", [](GameObject* g) { return Tween::ScaleZ(g, 4, 0.5f); }, scale, {1.5f, 2.5f, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = Obj("parent");
        parent->transform.localPosition = {5, 6, 7};
        GameObject* g = engine().CreateGameObject("child", &parent->transform);
        g->transform.localPosition = {1, 2, 3};
        g->transform.localScale = {1.5f, 2.5f, 3.5f};
        // Read before the tween starts, since the halfway check needs the original value.
        const Vector3 before = c.read(g);
        c.start(g);
        Step(15);
        // MoveX goes from 6 to 20, so 15 of its 30 frames put it at 13.
        ExpectNear3(c.read(g), (before + c.expected) * 0.5f);  // linear: halfway at half time
        Step(15);
        ExpectNear3(c.read(g), c.expected);
        EXPECT_FALSE(Tween::IsTweening(g));
    }
}

TEST_F(TweenTest, RotationsTakeTheShortWayAndTurnsAddToTheStart) {
    GameObject* lid = Obj("lid");
    // Going down from 310 to 0 would pass 155 at half time. The short way goes up through 335,
    // which is -25.
    lid->transform.SetLocalEulerAngles({0, 0, -50});  // read back as z = 310
    Tween::RotateZ(lid, 0, 1);
    Step(30);
    ExpectSameRotation(lid->transform.localRotation, Quaternion::Euler(0, 0, -25));
    Step(30);
    ExpectSameRotation(lid->transform.localRotation, Quaternion::identity());

    GameObject* camera = Obj("camera");
    camera->transform.SetLocalEulerAngles({10, 30, 0});
    // Only x is named, so the y angle of 30 has to survive the turn.
    Tween::RotateX(camera, 65.5f, 0.5f).setEase(Ease::OutCubic);
    Step(30);
    ExpectSameRotation(camera->transform.localRotation, Quaternion::Euler(65.5f, 30, 0));

    GameObject* wheel = Obj("wheel");
    wheel->transform.SetLocalEulerAngles({0, 0, 20});
    // A full turn ends in the orientation it started from, so blending between start and end would
    // show no motion. The angle itself has to run, which makes half time a turn of 180 degrees,
    // applied on the right of the starting rotation.
    Tween::RotateAround(wheel, Vector3::up(), 360, 1);
    Step(30);
    ExpectSameRotation(wheel->transform.localRotation,
                       Quaternion::Euler(0, 0, 20) * Quaternion::AngleAxis(180, Vector3::up()));
    Step(30);
    ExpectSameRotation(wheel->transform.localRotation, Quaternion::Euler(0, 0, 20));
    EXPECT_FALSE(Tween::IsTweening(wheel));

    GameObject* flap = Obj("flap");
    flap->transform.SetLocalEulerAngles({0, 0, -50});
    // Each angle runs by itself: y from 0 to 90 is at 45 halfway, and z from -50 to 0 is at -25.
    Tween::Rotate(flap, {0, 90, 0}, 1);
    Step(30);
    ExpectSameRotation(flap->transform.localRotation, Quaternion::Euler(0, 45, -25));
}

// ---- Loops, delays, time ----

TEST_F(TweenTest, LoopCountsAndPingPong) {
    // Serves both as the expected frame for endless tweens and as the starting value that means no
    // completion was seen.
    constexpr int kNever = -1;
    const struct {
        const char* name;
        std::function<void(TweenHandle)> loop;
        // One leg lasts 0.1 seconds, or 6 frames, so frame 7 is one frame into a second leg: 1/6
        // after a restart, 5/6 on the way back, and still 1 if the tween is over.
        float atFrame7;  // restarting or coming back
        // A ping-pong count covers trips out and back, so 3 of them take 3 * 2 * 6 = 36 frames and
        // end at the start, while 3 plain loops take 18. A count of zero or less runs without end,
        // and setRepeatForever overrides a count given earlier.
        int completesAtFrame;
        // Compared only for rows that finish.
        float finalX;
    } cases[] = {
        {"once", [](TweenHandle) {}, 1, 6, 1},
        {"loop count 1", [](TweenHandle h) { h.setLoopCount(1); }, 1, 6, 1},
        {"loop count 3", [](TweenHandle h) { h.setLoopCount(3); }, 1.0f / 6, 18, 1},
        {"ping-pong once", [](TweenHandle h) { h.setLoopPingPong(1); }, 5.0f / 6, 12, 0},
        {"ping-pong 3", [](TweenHandle h) { h.setLoopPingPong(3); }, 5.0f / 6, 36, 0},
        {"ping-pong 0", [](TweenHandle h) { h.setLoopPingPong(0); }, 5.0f / 6, kNever, 0},
        {"ping-pong -1", [](TweenHandle h) { h.setLoopPingPong(-1); }, 5.0f / 6, kNever, 0},
        {"loop count 0", [](TweenHandle h) { h.setLoopCount(0); }, 1.0f / 6, kNever, 0},
        {"repeat", [](TweenHandle h) { h.setRepeatForever(); }, 1.0f / 6, kNever, 0},
        {"ping-pong repeat", [](TweenHandle h) { h.setLoopPingPong(2).setRepeatForever(); }, 5.0f / 6, kNever,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = Obj();
        int completions = 0;
        int completedAt = kNever;
        int frame = 0;
        // The action captures the frame counter by reference, so it records the frame in which it
        // ran.
        const TweenHandle h = Tween::MoveLocalX(g, 1, 0.1f).setOnComplete([&] {
            ++completions;
            completedAt = frame;
        });
        c.loop(h);
        // The slowest finishing row needs 36 frames, so 600 leave ample time for a wrong late or
        // repeated completion to show.
        for (frame = 1; frame <= 600; ++frame) {
            Step();
            if (frame == 7) {
                EXPECT_NEAR(g->transform.localPosition.x, c.atFrame7, kEps);
            }
        }
        EXPECT_EQ(completedAt, c.completesAtFrame);
        EXPECT_EQ(completions, c.completesAtFrame == kNever ? 0 : 1);
        EXPECT_EQ(Tween::IsTweening(h.id()), c.completesAtFrame == kNever);
        if (c.completesAtFrame != kNever) {
            EXPECT_EQ(g->transform.localPosition.x, c.finalX);
        }
        // Endless tweens hold references to this pass's locals, so they must be gone before the
        // pass ends.
        Tween::Cancel(g);
    }
}

TEST_F(TweenTest, ALongFrameRunsThroughSeveralLegs) {
    GameObject* a = Obj("a");
    GameObject* b = Obj("b");
    GameObject* c = Obj("c");
    int done = 0;
    Tween::MoveLocalX(a, 1, 1).setLoopPingPong(2).setOnComplete([&] { ++done; });
    Tween::MoveLocalX(b, 1, 1).setLoopPingPong();
    Tween::MoveLocalX(c, 1, 1).setDelay(0.5f);
    // Update takes the scaled and the unscaled time step, and calling it directly allows steps far
    // longer than a frame. For c, 0.75 less the 0.5 delay leaves 0.25 of motion.
    engine().tweens().Update(0.75f, 0.75f);
    EXPECT_NEAR(c->transform.localPosition.x, 0.25f, kEps);  // the rest of the frame after the delay counts
    engine().tweens().Update(1.5f, 1.5f);                    // two legs and a quarter: going out again
    EXPECT_NEAR(a->transform.localPosition.x, 0.25f, kEps);
    EXPECT_NEAR(b->transform.localPosition.x, 0.25f, kEps);
    // In total 3.25 legs have now passed, so both are a quarter of the way back, at 0.75. Two
    // round trips are four legs, so a isn't done yet.
    engine().tweens().Update(1, 1);  // three legs and a quarter: on the way back
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(a->transform.localPosition.x, 0.75f, kEps);
    EXPECT_NEAR(b->transform.localPosition.x, 0.75f, kEps);
    // Overshooting by many legs still ends a at its start value with a single completion, while b
    // has no end and keeps running.
    engine().tweens().Update(100, 100);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a->transform.localPosition.x, 0.0f);
    EXPECT_TRUE(Tween::IsTweening(b));
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
    GameObject* g = Obj();
    const TweenHandle h = Tween::Scale(g, {3, 3, 3}, 1).setDelay(0.5f);
    Step(15);
    EXPECT_TRUE(Tween::IsTweening(g));
    EXPECT_EQ(g->transform.localScale, Vector3::one());
    g->transform.localScale = {2, 2, 2};  // changed during the delay: the tween starts from here
    // This completes the 30 delay frames, so the scale must be exactly where the change above left
    // it.
    Step(15);
    ExpectNear3(g->transform.localScale, {2, 2, 2});
    Step(30);
    ExpectNear3(g->transform.localScale, {2.5f, 2.5f, 2.5f});
    Step(30);
    EXPECT_EQ(g->transform.localScale, Vector3(3, 3, 3));
    EXPECT_FALSE(Tween::IsTweening(h.id()));

    // A given start value wins over the one read at start.
    GameObject* f = Obj("flash");
    auto* img = f->AddComponent<Image>();
    // The delay takes the first 15 frames, and 30 more are half the duration, so 0.8 has fallen to
    // 0.4.
    Tween::Alpha(f, 0, 1).setFrom(0.8f).setDelay(0.25f);
    Step(15);
    EXPECT_NEAR(img->color.a, 0.8f, kEps);
    Step(30);
    EXPECT_NEAR(img->color.a, 0.4f, kEps);
}

TEST_F(TweenTest, IgnoringTimeScaleRunsOnUnscaledTime) {
    GameObject* game = Obj("game");
    GameObject* panel = Obj("panel");
    int delayed = 0;
    const TweenHandle scaled = Tween::MoveLocalX(game, 1, 0.5f);
    Tween::MoveLocalX(panel, 1, 0.5f).setIgnoreTimeScale(true);
    Tween::Delayed(panel, 0.25f, [&] { ++delayed; }).setIgnoreTimeScale(true);
    // Adds 10 where the other adds 1, so the total tells which of the two ran: 1 means the panel's
    // alone, 11 means both.
    Tween::Delayed(game, 0.25f, [&] { delayed += 10; });
    // Scaled time stands still from here, while unscaled time goes on with each frame.
    Time::timeScale = 0;
    Step(30);
    EXPECT_EQ(game->transform.localPosition.x, 0.0f);
    EXPECT_EQ(panel->transform.localPosition.x, 1.0f);
    EXPECT_EQ(delayed, 1);
    // Standing still is not finishing: the tween has to stay alive so that it can continue once
    // time runs again.
    EXPECT_TRUE(Tween::IsTweening(scaled.id()));
    Time::timeScale = 1;
    Step(30);
    EXPECT_EQ(game->transform.localPosition.x, 1.0f);
    EXPECT_EQ(delayed, 11);
}

// ---- Actions ----

TEST_F(TweenTest, CompletionRunsOnceAfterTheFinalValueAndChains) {
    GameObject* g = Obj();
    GameObject* other = Obj("other");
    GameObject* third = Obj("third");
    const TweenHandle otherTween = Tween::MoveLocalX(other, 1, 10);
    int first = 0, second = 0;
    Tween::MoveLocalX(g, 2, 0.5f).setOnComplete([&] {
        ++first;
        EXPECT_EQ(g->transform.localPosition.x, 2.0f);  // final value is in place
        // The tween no longer counts as active when its completion runs, so the action can start a
        // follow-up on the same object.
        EXPECT_FALSE(Tween::IsTweening(g));
        Tween::MoveLocalY(g, 3, 0.5f).setOnComplete([&] {
            ++second;
            EXPECT_EQ(g->transform.localPosition.y, 3.0f);
        });
        Tween::MoveLocalY(third, 3, 0.5f);  // lands in a later slot of the pool than the first
        // Cancels another tween while the engine may still be going through the pool. The position
        // read after this step must then never change.
        Tween::Cancel(otherTween.id());
    });
    Step(30);
    EXPECT_EQ(first, 1);
    const float otherX = other->transform.localPosition.x;
    EXPECT_GT(otherX, 0.0f);
    Step(15);  // tweens started by an action start on the next frame, wherever they sit in the pool
    // Fifteen of 30 frames give 1.5. Had the new tweens already moved in the frame that started
    // them, this would read 1.6.
    EXPECT_NEAR(g->transform.localPosition.y, 1.5f, kEps);
    EXPECT_NEAR(third->transform.localPosition.y, 1.5f, kEps);
    Step(100);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(other->transform.localPosition.x, otherX);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ActionsMayGrowThePoolWhileTheyRun) {
    const int capacity = Tween::Capacity();
    // Leaves four slots free, so the first spawning frame overfills the pool. A null target is
    // allowed for value tweens, and 100 seconds keeps these in place throughout.
    for (int i = 0; i < capacity - 4; ++i) Tween::Value(nullptr, 0, 1, 100);
    int spawnedDone = 0;
    int spawnerDone = 0;
    const std::array<int, 12> tag{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};  // large capture: held on the heap
    // Lives for ten frames and its action starts 30 tweens in each, so 300 in all. The last batch
    // starts in frame 10 and needs 6 more, well within the 20 stepped.
    Tween::Value(nullptr, 0, 1, 10 * TestWorld::kFrame)
        .setOnUpdate([&spawnedDone, tag](float) {
            for (int k = 0; k < 30; ++k)
                Tween::Value(nullptr, 0, 1, 0.1f).setOnComplete([&spawnedDone] { ++spawnedDone; });
            EXPECT_EQ(tag[11], 7);  // its captures survived the pool growing under it
        })
        .setOnComplete([&] { ++spawnerDone; });
    Step(20);
    EXPECT_EQ(spawnerDone, 1);
    EXPECT_EQ(spawnedDone, 300);
    EXPECT_GT(Tween::Capacity(), capacity);
    // The warning is expected once per test, however many times the pool had to grow.
    EXPECT_EQ(LogCount(TweenEngine::kPoolFullWarning, LogLevel::Warning), 1);
}

// Update actions run where they are stored: one that cancels its own tween, hands it a new action or
// has its slot taken by a tween it starts must still finish with its captures intact, and the right
// action runs from the next frame on.
TEST_F(TweenTest, AnUpdateActionMayCancelOrReplaceItselfWhileItRuns) {
    const std::string big(200, 'x');  // held on the heap: a destroyed capture would show here
    std::vector<std::string> calls;

    // Cancels itself, then starts a tween that takes the freed slot and gives it an action.
    int selfId = 0;
    // The id is captured by reference because it isn't known until the chain returns. That works
    // since the action first runs during a later Step.
    selfId = Tween::Value(nullptr, 0, 1, 1)
                 .setOnUpdate([&, big](float) {
                     // Cancelling comes first, so the slot is free for the tween started on the
                     // next line. The push after that still reads the captured string, which fails
                     // if the capture went away with the tween.
                     Tween::Cancel(selfId);
                     Tween::Value(nullptr, 0, 1, 1).setOnUpdate([&](float) { calls.push_back("successor"); });
                     calls.push_back(big.substr(0, 3));
                 })
                 .id();
    // Hands itself a new action: the old one finishes this frame, the new one runs from the next.
    TweenHandle replaced = Tween::Value(nullptr, 0, 1, 1);
    // The handle is captured by value, so the action can reach its own tween without depending on
    // the outer variable.
    replaced.setOnUpdate([&, big, replaced](float) {
        replaced.setOnUpdate([&](float) { calls.push_back("second"); });
        calls.push_back("first" + big.substr(0, 1));
    });
    Step();
    // Two entries and no more: neither the successor nor the new action may run in the frame that
    // created it.
    EXPECT_EQ(calls, (std::vector<std::string>{"xxx", "firstx"}));
    EXPECT_FALSE(Tween::IsTweening(selfId));
    calls.clear();
    Step();
    // Order depends on the slots the tweens landed in, which this test leaves open, so the names
    // are sorted first.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "successor"}));
    EXPECT_EQ(Tween::ActiveCount(), 2);

    // Cancelled from its own action with no successor: it never runs again and its slot is clean.
    int count = 0;
    int onceId = 0;
    onceId = Tween::Value(nullptr, 0, 1, 1)
                 .setOnUpdate([&](float) {
                     ++count;
                     Tween::Cancel(onceId);
                 })
                 .id();
    // Runs two frames beyond the cancel, in which a leftover action would raise the count. The two
    // tweens still active are the ones from the first part.
    Step(3);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Tween::ActiveCount(), 2);
}

TEST_F(TweenTest, AFullPoolGrowsAndKeepsEveryTween) {
    // Sets a minimum, not an exact size, hence the greater-or-equal checks. A smaller request
    // afterwards changes nothing.
    Tween::SetCapacity(300);
    EXPECT_GE(Tween::Capacity(), 300);
    Tween::SetCapacity(10);  // never shrinks
    EXPECT_GE(Tween::Capacity(), 300);
    std::vector<GameObject*> objs;
    for (int i = 0; i < 1000; ++i) {
        objs.push_back(Obj());
        // Every object gets its own target, so a tween mixed up or lost while the pool grows shows
        // as a wrong number.
        Tween::MoveLocalX(objs.back(), static_cast<float>(i), 0.25f);
    }
    EXPECT_EQ(Tween::ActiveCount(), 1000);
    EXPECT_GE(Tween::Capacity(), 1000);
    // A quarter of a second is 15 frames, so all of them land in the last of these steps.
    Step(15);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(objs[static_cast<size_t>(i)]->transform.localPosition.x, static_cast<float>(i));
    EXPECT_EQ(LogCount(TweenEngine::kPoolFullWarning, LogLevel::Warning), 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ValueTweensHandTheirValueToTheUpdateAction) {
    std::vector<float> seen;
    int done = 0;
    const TweenHandle countdown =
        Tween::Value(nullptr, 5, 0, 5).setOnUpdate([&](float v) { seen.push_back(v); }).setOnComplete([&] {
            ++done;
        });
    Vector3 v3;
    Tween::Value(nullptr, Vector3{0, 0, 0}, Vector3{2, 4, 6}, 1).setOnUpdate([&](Vector3 v) { v3 = v; });
    Color col;
    Tween::Value(nullptr, Color::white(), Color::clear(), 1).setOnUpdate([&](Color c) { col = c; });
    Step(30);
    ExpectNear3(v3, {1, 2, 3});
    EXPECT_NEAR(col.r, 0.5f, kEps);
    EXPECT_NEAR(col.a, 0.5f, kEps);
    Step(270);
    ASSERT_EQ(seen.size(), 300u);
    // The first value handed over is the one after a frame, 5 - 5 / 300 = 4.9833, and not the
    // start value.
    EXPECT_NEAR(seen.front(), 5 - 5.0f / 300, kEps);
    // Strictly falling values show that no frame was skipped back or reported twice.
    for (size_t i = 1; i < seen.size(); ++i) ASSERT_LT(seen[i], seen[i - 1]);
    // The final call gets the exact end value, so an action can rely on seeing it.
    EXPECT_EQ(seen.back(), 0.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tween::IsTweening(countdown.id()));

    // An action of the wrong shape is refused with an error.
    Log::ClearSink();
    // A number tween can't feed an action that takes a vector. The action is refused with a logged
    // error and not called with a made-up value.
    Tween::Value(nullptr, 0, 1, 1).setOnUpdate([](Vector3) {});
    EXPECT_TRUE(Log::Contains(TweenEngine::kUpdateMismatchError));
    // The same rule for start values: a single number doesn't fit a tween between positions.
    Tween::Move(Obj(), {1, 1, 1}, 1).setFrom(2.0f);
    EXPECT_TRUE(Log::Contains(TweenEngine::kFromMismatchError));
}

// A number tween steps from a small copy of its settings each frame: a change through its handle, a
// pause or a cancel shows from the very next frame.
TEST_F(TweenTest, AChangeToARunningNumberTweenShowsFromTheNextFrame) {
    // With 0.25 at both keys, the curve returns a quarter at any time, so a 0 to 10 tween must
    // show 2.5 as soon as the curve is in use.
    AnimationCurve flat;
    flat.AddKey(0, 0.25f);
    flat.AddKey(1, 0.25f);
    struct Case {
        const char* name;
        std::function<void(TweenHandle)> change;
        int calls;     // update actions run after 30 frames, the change, and one frame more
        float value;   // the last value handed over
        bool running;  // still tweening
    };
    // After 31 of 60 frames the plain case reads 10 * 31 / 60 = 5.1667. Changing the curve or the
    // start value keeps the elapsed time, so a new start of 5 gives 5 + 5 * 31 / 60 = 7.5833.
    // Pause and cancel stay at the value of frame 30, and only cancel ends the tween.
    const std::vector<Case> cases = {
        {"nothing", [](TweenHandle) {}, 31, 10 * 31 / 60.0f, true},
        {"curve", [](TweenHandle h) { h.setEase(Ease::InQuad); }, 31, 10 * Easing::Evaluate(Ease::InQuad, 31 / 60.0f), true},
        {"authored curve", [&flat](TweenHandle h) { h.setEase(flat); }, 31, 2.5f, true},
        {"start value", [](TweenHandle h) { h.setFrom(5.0f); }, 31, 5 + 5 * 31 / 60.0f, true},
        {"ping-pong", [](TweenHandle h) { h.setLoopPingPong(); }, 31, 10 * 31 / 60.0f, true},
        {"pause", [](TweenHandle h) { Tween::Pause(h.id()); }, 30, 10 * 30 / 60.0f, true},
        {"cancel", [](TweenHandle h) { Tween::Cancel(h.id()); }, 30, 10 * 30 / 60.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's tween may still be running with references to that pass's locals, so
        // it has to go before the next Step.
        Tween::CancelAll();
        int calls = 0;
        float value = -1;
        const TweenHandle h = Tween::Value(nullptr, 0, 10, 1).setOnUpdate([&](float v) {
            ++calls;
            value = v;
        });
        Step(30);
        c.change(h);
        Step();
        EXPECT_EQ(calls, c.calls);
        EXPECT_NEAR(value, c.value, kEps);
        EXPECT_EQ(Tween::IsTweening(h.id()), c.running);
    }
    // A paused one goes on where it stopped once resumed.
    Tween::CancelAll();
    float value = -1;
    const TweenHandle h = Tween::Value(nullptr, 0, 10, 1).setOnUpdate([&](float v) { value = v; });
    Step(30);
    Tween::Pause(h.id());
    // These ten frames must not count: after the resume the next frame is the 31st of the tween,
    // not the 41st.
    Step(10);
    Tween::Resume(h.id());
    Step();
    EXPECT_NEAR(value, 10 * 31 / 60.0f, kEps);
}

TEST_F(TweenTest, AnAuthoredCurveShapesTheTween) {
    AnimationCurve bump;
    bump.AddKey(0, 0);
    bump.AddKey(0.5f, 1);
    bump.AddKey(1, 0);
    float v = -1;
    Tween::Value(nullptr, 0, 10, 1).setEase(bump).setOnUpdate([&](float x) { v = x; });
    Step(30);
    // The curve's value is used as the fraction of the way: the peak of 1 at half time gives 10,
    // and the last key of 0 brings the value back to 0. An authored curve can thus end somewhere
    // other than the target.
    EXPECT_NEAR(v, 10, kEps);
    Step(30);
    EXPECT_NEAR(v, 0, kEps);
}

// ---- Cancel, pause, resume ----

TEST_F(TweenTest, CancelPauseAndResumeByIdAndByObject) {
    GameObject* a = Obj("a");
    GameObject* b = Obj("b");
    const TweenHandle move = Tween::MoveLocalX(a, 1, 1);
    const TweenHandle scale = Tween::ScaleX(a, 2, 1);
    const TweenHandle other = Tween::MoveLocalX(b, 1, 1);
    EXPECT_NE(move.id(), scale.id());
    Step(30);
    Tween::Pause(move.id());
    // A paused tween holds its value but still counts as tweening, while the other tween of the
    // same object runs on and finishes.
    Step(30);
    EXPECT_NEAR(a->transform.localPosition.x, 0.5f, kEps);  // held
    EXPECT_EQ(a->transform.localScale.x, 2.0f);             // the other tween of a ran on
    EXPECT_TRUE(Tween::IsTweening(move.id()));
    EXPECT_TRUE(Tween::IsTweening(a));
    Tween::Resume(move.id());
    Step(30);
    EXPECT_EQ(a->transform.localPosition.x, 1.0f);
    // This one was never paused and finished at frame 60. The paused one needed 30 frames more.
    EXPECT_EQ(b->transform.localPosition.x, 1.0f);
    EXPECT_FALSE(Tween::IsTweening(other.id()));

    // By object: only that object's tweens.
    Tween::MoveLocalY(a, 1, 1);
    Tween::ScaleY(a, 2, 1);
    Tween::MoveLocalY(b, 1, 1);
    Step(30);
    Tween::Pause(a);
    // Both tweens of a stand at their halfway values while b keeps moving.
    Step(15);
    EXPECT_NEAR(a->transform.localPosition.y, 0.5f, kEps);
    EXPECT_NEAR(a->transform.localScale.y, 1.5f, kEps);
    Tween::Resume(a);
    Step(5);
    // By now b has run 30 + 15 + 5 = 50 of its 60 frames, so it is stopped short of its target and
    // any later movement would show.
    Tween::Cancel(b);
    EXPECT_FALSE(Tween::IsTweening(b));
    const float by = b->transform.localPosition.y;
    // The tweens of a had 25 frames left, so they finish within these.
    Step(60);
    EXPECT_EQ(b->transform.localPosition.y, by);
    EXPECT_EQ(a->transform.localPosition.y, 1.0f);
    EXPECT_EQ(a->transform.localScale.y, 2.0f);
}

TEST_F(TweenTest, CancelCallsTheCompletionOnlyWhenAsked) {
    GameObject* g = Obj();
    int done = 0;
    // The two completions add 1 and 10, so the sum tells which of them ran.
    const TweenHandle quiet = Tween::MoveLocalX(g, 1, 1).setOnComplete([&] { ++done; });
    const TweenHandle loud = Tween::MoveLocalY(g, 1, 1).setOnComplete([&] { done += 10; });
    Step(10);
    Tween::Cancel(quiet.id());
    // With true the completion runs inside this call; the count is checked before any further
    // frame. The repeated call finds nothing under that id.
    Tween::Cancel(loud.id(), true);
    Tween::Cancel(loud.id(), true);  // already gone: nothing more
    EXPECT_EQ(done, 10);
    Step(100);
    EXPECT_EQ(done, 10);

    // A stale id never reaches a newer tween, and chain calls on it do nothing.
    const TweenHandle fresh = Tween::MoveLocalZ(g, 1, 1);
    // Ids keep rising and aren't reused with a slot, which is what lets an old handle be
    // recognised as out of date.
    EXPECT_GT(fresh.id(), loud.id());
    Tween::Cancel(quiet.id());
    quiet.setDelay(5).setLoopPingPong();
    EXPECT_TRUE(Tween::IsTweening(fresh.id()));
    Tween::CancelAll();
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ADeadTargetIsNeverTouched) {
    GameObject* owner = Obj("owner");
    GameObject* mover = Obj("mover");
    GameObject* painted = Obj("painted");
    auto* img = painted->AddComponent<Image>();
    int updates = 0, completions = 0;
    Tween::Value(owner, 0, 1, 1).setOnUpdate([&](float) { ++updates; }).setOnComplete([&] { ++completions; });
    Tween::Delayed(owner, 0.5f, [&] { ++completions; });
    // The completion writes to its own target, so running it after the object is gone would be an
    // invalid write and not just a wrong count.
    const TweenHandle move =
        Tween::Move(mover, {1, 1, 1}, 1).setOnUpdate([&](float) { ++updates; }).setOnComplete([&] {
            ++completions;
            mover->name = "touched";  // would be a use after free
        });
    const TweenHandle fade = Tween::Alpha(painted, 0, 1);
    Step(10);
    Destroy(owner);
    Destroy(mover);
    // Only the component goes here and its object lives on. The fade must end all the same, as the
    // colour it writes belongs to the component.
    Destroy(img);
    Step(1);  // the objects go at the end of this frame
    // Taken after the frame in which the objects go, since updates up to that point are allowed.
    const int updatesSoFar = updates;
    // Two seconds outlast all of these tweens, so a completion still waiting would have run by
    // now.
    Step(120);
    EXPECT_EQ(updates, updatesSoFar);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Tween::IsTweening(move.id()));
    EXPECT_FALSE(Tween::IsTweening(fade.id()));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ANullTargetStartsNothing) {
    Log::ClearSink();
    // The call still returns a handle, with id -1, and the chained setters on it do nothing, so
    // callers need no check before chaining.
    const TweenHandle h = Tween::Move(nullptr, {1, 1, 1}, 1).setEase(Ease::OutBack).setLoopPingPong();
    EXPECT_EQ(h.id(), -1);
    EXPECT_FALSE(h.valid());
    EXPECT_TRUE(Log::Contains(TweenEngine::kNoTargetError));
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_FALSE(Tween::IsTweening(static_cast<const GameObject*>(nullptr)));
}

// ---- Colour and opacity ----

TEST_F(TweenTest, ColourAndAlphaOnEveryPaintedComponent) {
    const struct {
        const char* name;
        // Returns the address of the component's colour, so one loop can check four unrelated
        // component types. The objects stay alive while the pointers are used.
        std::function<Color*(GameObject*)> add;
    } cases[] = {
        {"Image", [](GameObject* g) { return &g->AddComponent<Image>()->color; }},
        {"Text", [](GameObject* g) { return &g->AddComponent<Text>()->color; }},
        {"MeshRenderer", [](GameObject* g) { return &g->AddComponent<MeshRenderer>()->color; }},
        {"TextMesh", [](GameObject* g) { return &g->AddComponent<TextMesh>()->color; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* tinted = Obj("tinted");
        Color* tint = c.add(tinted);
        *tint = Color(0, 0, 0, 1);
        // From black at full opacity, half time gives g = 0.4 and alpha = (1 + 0.5) / 2 = 0.75.
        Tween::Color(tinted, Color(1, 0.8f, 0, 0.5f), 0.5f);
        GameObject* faded = Obj("faded");
        Color* fade = c.add(faded);
        *fade = Color(0.2f, 0.4f, 0.6f, 1);
        // Fading changes alpha alone; the final check requires red, green and blue to be as they
        // were set.
        Tween::Alpha(faded, 0, 0.5f);
        Step(15);
        EXPECT_NEAR(tint->g, 0.4f, kEps);
        EXPECT_NEAR(tint->a, 0.75f, kEps);
        EXPECT_NEAR(fade->a, 0.5f, kEps);
        Step(15);
        EXPECT_EQ(*tint, Color(1, 0.8f, 0, 0.5f));
        EXPECT_EQ(*fade, Color(0.2f, 0.4f, 0.6f, 0));
    }

    GameObject* panel = Obj("panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    // The group starts at opacity 1, so halfway to 0.25 it reads 0.625.
    Tween::CanvasAlpha(panel, 0.25f, 0.5f).setIgnoreTimeScale(true);
    Step(15);
    EXPECT_NEAR(group->alpha, 0.625f, kEps);
    Step(15);
    EXPECT_EQ(group->alpha, 0.25f);

    // Nothing to paint: an error naming the object, and the tween ends.
    Log::ClearSink();
    GameObject* bare = Obj("bare");
    Tween::Color(bare, Color::red(), 1);
    Tween::CanvasAlpha(bare, 0, 1);
    // One frame is enough for both tweens to report what is missing and end, instead of repeating
    // the error each frame.
    Step();
    EXPECT_TRUE(Log::Contains(std::string(TweenEngine::kNoColorError) + "bare"));
    EXPECT_TRUE(Log::Contains(std::string(TweenEngine::kNoCanvasGroupError) + "bare"));
    EXPECT_FALSE(Tween::IsTweening(bare));
}

// ---- Steady state ----

TEST_F(TweenTest, TheUpdateAllocatesNothingInSteadyState) {
    // Exactly 500 objects with five tweens each, so the pool never has to grow while allocations
    // are being counted.
    Tween::SetCapacity(2500);
    double sum = 0;
    const std::array<double, 6> weights{1, 1, 1, 1, 1, 1};  // too big for std::function's inline buffer
    std::vector<GameObject*> objs;
    for (int i = 0; i < 500; ++i) {
        GameObject* g = Obj();
        g->AddComponent<MeshRenderer>();
        objs.push_back(g);
        // Durations spread from 0.5 to 0.99 seconds, so restarts and turns fall in many different
        // frames of the measured run.
        const float t = 0.5f + 0.01f * static_cast<float>(i % 50);
        // All five tweens loop without end, which keeps the number active constant and completions
        // out of the measurement.
        Tween::Move(g, {1, 2, 3}, t).setLoopPingPong().setEase(Ease::InOutSine);
        Tween::Scale(g, {2, 2, 2}, t).setRepeatForever().setEase(Ease::OutBack);
        Tween::RotateAround(g, Vector3::up(), 360, t).setRepeatForever();
        Tween::Color(g, Color::red(), t).setLoopPingPong().setOnUpdate([&sum](Color c) { sum += c.g; });
        Tween::Value(g, 0, 1, t).setLoopPingPong().setOnUpdate([&sum, weights](float v) {
            sum += v * weights[5];
        });
    }
    EXPECT_EQ(Tween::ActiveCount(), 2500);
    EXPECT_EQ(LogCount(TweenEngine::kPoolFullWarning, LogLevel::Warning), 0);
    TweenEngine& tweens = engine().tweens();
    // A few frames run before counting, so work done once when a tween begins isn't charged to the
    // steady state.
    for (int i = 0; i < 5; ++i) tweens.Update(TestWorld::kFrame, TestWorld::kFrame);
    const Vector3 before = objs[7]->transform.position();
    const double sumBefore = sum;

    AllocationCounter::Start();
    // The tween engine is updated directly, without the rest of a frame, so an allocation counted
    // here comes from the tweens or their actions. The checks wait until counting has stopped.
    for (int i = 0; i < 600; ++i) tweens.Update(TestWorld::kFrame, TestWorld::kFrame);
    const long allocations = AllocationCounter::Stop();

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(Tween::ActiveCount(), 2500);
    EXPECT_NE(objs[7]->transform.position(), before);  // they really ran
    // Shows that the actions ran too. The 500 number tweens average about one half over 600 frames
    // and add roughly 150000 by themselves, so 1000 is a very low floor.
    EXPECT_GT(sum, sumBefore + 1000);
}
}  // namespace
