// The hint's cross over a trap: undrawn while it is shrunk away, drawn while it grows and stands.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "progression/JokerHintTrapManager.h"
#include "run/HideWhenShrunk.h"

namespace {
// Builds a two-bar cross, shrinks it on one axis, and checks that its renderers switch off at zero
// scale and on again as it grows. The scale is changed by the hint manager's tweens and once by
// hand, and the component has to follow both.
class Shrunk : public TestWorld {
protected:
    Shrunk() {
        mark = NewGameObject("Hint Mark");
        for (int i = 0; i < 2; ++i)
            bars[i] = CreatePrimitive(PrimitiveType::Cube, "Bar", Color::red(), &mark->transform)
                          ->GetComponent<MeshRenderer>();
        mark->transform.localScale = {0, 1, 1};
        mark->AddComponent<HideWhenShrunk>();
    }
    bool Drawn() const { return bars[0]->enabled() && bars[1]->enabled(); }
    // Not the opposite of Drawn: if just one bar were enabled, both would be false, so the bars
    // must agree.
    bool Undrawn() const { return !bars[0]->enabled() && !bars[1]->enabled(); }
    GameObject* mark;
    MeshRenderer* bars[2] = {};
};

TEST_F(Shrunk, ACrossShrunkAlongOneAxisDrawsNothingAndGrowsBackIntoSight) {
    Step();
    EXPECT_TRUE(Undrawn()) << "a sliver of a hidden cross would cross the trap";
    auto* hints = NewGameObject("Hints")->AddComponent<JokerHintTrapManager>();
    // The list for two answers is filled before ShowHintTrap(2, 0) picks its entry 0, which is the
    // cross.
    hints->Trap_Q2 = {mark, NewGameObject("Other Mark")};
    Step();
    hints->ShowHintTrap(2, 0);
    RunFor(0.1f);
    EXPECT_TRUE(Drawn()) << "drawn as it grows";
    RunFor(0.6f);
    EXPECT_NEAR(mark->transform.localScale.x, 1, 1e-4f);
    EXPECT_TRUE(Drawn());
    hints->HideAllHintTraps(false);
    RunFor(0.7f);
    EXPECT_TRUE(Undrawn()) << "undrawn again once shrunk away";
    mark->transform.localScale = {1, 0, 1};
    Step();
    EXPECT_TRUE(Undrawn()) << "whatever axis it is shrunk along";
}
}  // namespace
