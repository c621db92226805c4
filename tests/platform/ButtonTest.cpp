/*
 * Taps buttons, panels and a toggle through simulated pointer input and checks which listeners
 * run, what a raycast finds and which tint is shown. The fixture puts one button in the middle of
 * a canvas, with a first listener that adds to clicks, so each test's expected count includes it.
 * Input goes in with Press and Release, and each needs a Step before its effect is checked. The
 * last test follows the event system's list of live buttons as they are woken, hidden and
 * destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UITestSupport.h"

namespace {

class ButtonTest : public TestWorld {
protected:
    ButtonTest() {
        canvas = UIFactory::CreateCanvas("Canvas");
        button = UIFactory::CreateButton(canvas, "Play", "PLAY", [this] { ++clicks; });
    }
    // Steps after the press and again after the release, so the event system handles them in
    // separate frames.
    void Tap(Vector2 p) {
        Press(p);
        Step();
        Release(p);
        Step();
    }
    Canvas* canvas;
    Button* button;
    int clicks = 0;
};

TEST_F(ButtonTest, TapRunsEveryListenerInOrder) {
    std::string order;
    button->onClick.AddListener([&] { order += "a"; });
    const int id = button->onClick.AddListener([&] { order += "b"; });
    button->onClick.AddListener([&] { order += "c"; });
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(order, "abc");

    button->onClick.RemoveListener(id);
    // The point is 160 right of and 40 above the centre, within the half size of 200 by 60.
    Tap({700, 1000});  // still inside the 400x120 button
    EXPECT_EQ(order, "abcac");

    // This also drops the fixture's own listener, so clicks stays at 2 after the next tap.
    button->onClick.RemoveAllListeners();
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->onClick.listenerCount(), 0);
}

TEST_F(ButtonTest, LabelDoesNotStealTheTap) {
    const Text* label = button->gameObject()->GetComponentInChildren<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "PLAY");
    // The label lies over the same point, yet the raycast must return the button's object and not
    // the label's.
    EXPECT_EQ(engine().events().RaycastUI({540, 960}), button->gameObject());
}

TEST_F(ButtonTest, NotInteractableDoesNothing) {
    button->interactable = false;
    Tap({540, 960});
    // A direct Press skips the pointer and the raycast, and must obey the flag as well.
    button->Press();
    EXPECT_EQ(clicks, 0);

    button->interactable = true;
    button->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, InertPanelBlocksButtonsBelowAndDisablesItsOwn) {
    CanvasGroup* panel = UIFactory::CreatePanel(canvas, "Popup");
    int popupClicks = 0;
    // The new button lies at the same default place as the fixture's, so one tap position tests
    // both.
    UIFactory::CreateButton(panel, "Close", "X", [&] { ++popupClicks; });
    // The panel swallows the tap: its own button is disabled by the group, and the one below is
    // never reached.
    panel->interactable = false;  // still blocks touches

    Tap({540, 960});
    EXPECT_EQ(popupClicks, 0);
    EXPECT_EQ(clicks, 0);

    // Touches now pass through the panel, and its button remains disabled.
    panel->blocksRaycasts = false;  // fading out: touches reach the screen below
    Tap({540, 960});
    EXPECT_EQ(popupClicks, 0);
    EXPECT_EQ(clicks, 1);

    panel->interactable = true;
    panel->blocksRaycasts = true;
    panel->alpha = 0;  // invisible but live, as the engine does
    Tap({540, 960});
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HiddenButtonCannotBePressed) {
    button->gameObject()->SetActive(false);
    Tap({540, 960});
    button->Press();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, DestroyedMidPressIsSafe) {
    Press({540, 960});
    Step();
    // The button goes away between press and release, so the release finds no target. It must
    // neither click nor leave the pointer marked as pressed.
    Destroy(button->gameObject());
    Step();
    Release({540, 960});
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(engine().events().isPointerPressed());
}

TEST_F(ButtonTest, ListenerMayDestroyItsOwnButton) {
    bool secondRan = false;
    Button* self = button;
    // The button is destroyed while its own listeners are being called. The ones still to come
    // must run all the same, so the call loop must not depend on the button staying alive.
    button->onClick.AddListener([this, self] { engine().DestroyImmediate(self->gameObject()); });
    button->onClick.AddListener([&] { secondRan = true; });
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(engine().events().RaycastUI({540, 960}), nullptr);
}

TEST_F(ButtonTest, ThrowingListenerIsLoggedAndOthersRun) {
    button->onClick.AddListener([] { throw std::runtime_error("bad reward"); });
    button->onClick.AddListener([this] { ++clicks; });
    Tap({540, 960});
    // One click from the fixture's listener and one from the listener after the throwing one.
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(Log::Contains("Exception in UI listener: bad reward"));
}

TEST_F(ButtonTest, TargetGraphicIsTintedWhilePressedAndDisabled) {
    const Graphic* g = button->targetGraphic.get();
    ASSERT_NE(g, nullptr);
    Step();
    EXPECT_EQ(g->tint, button->colors.normalColor);
    Press({540, 960});
    Step();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(g->tint, button->colors.pressedColor);
    EXPECT_EQ(g->color, Color::white());  // the colour the game set is left alone
    // Letting go outside the button ends the pressed state; the tint follows at the next step.
    Release({0, 0});
    Step();
    EXPECT_EQ(g->tint, button->colors.normalColor);
    button->interactable = false;
    Step();
    EXPECT_EQ(g->tint, button->colors.disabledColor);
    // The graphic's own colour is white with alpha 1, so the drawn alpha is that of the disabled
    // colour.
    EXPECT_FLOAT_EQ(g->DrawColor().a, button->colors.disabledColor.a);
}

TEST_F(ButtonTest, ToggleFlipsOnClick) {
    Toggle* toggle = UIFactory::CreateToggle(canvas, "Sound", true);
    // Moved up by 500 from the centre, 960 + 500 = 1460, clear of the fixture's button. The clicks
    // check at the end confirms that no tap reached that one.
    toggle->GetComponent<RectTransform>()->SetAnchoredPosition({0, 500});
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    const Graphic* check = toggle->graphic.get();
    ASSERT_NE(check, nullptr);

    Tap({540, 1460});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    Tap({540, 1460});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    // The silent setter turns it off without a call, so the SetIsOn below finds no change. With
    // the tap on the disabled toggle ignored too, heard keeps its two entries.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);  // no change, no call
    toggle->interactable = false;
    Tap({540, 1460});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(clicks, 0);
}

}  // namespace

namespace {
// Compares addresses only and never follows b, so it may also be asked about a button that has
// been destroyed.
bool Listed(EventSystem& events, const Button* b) {
    for (const Ref<Button>& r : events.LiveButtons())
        if (r.get() == b) return true;
    return false;
}

TEST_F(ButtonTest, TheLiveListHoldsWokenButtonsUntilTheyAreDestroyed) {
    EventSystem& events = engine().events();
    EXPECT_TRUE(Listed(events, button));

    // A button built on a hidden panel joins when the panel is first shown, and stays when hidden.
    CanvasGroup* panel = UIFactory::CreatePanel(canvas, "Panel");
    panel->gameObject()->SetActive(false);
    // Built below an inactive panel, the button is not woken, and a step does not change that.
    Button* later = UIFactory::CreateButton(panel, "Later", "LATER", nullptr);
    Step();
    EXPECT_FALSE(Listed(events, later));
    panel->gameObject()->SetActive(true);
    // Joining happens inside SetActive; no step is needed.
    EXPECT_TRUE(Listed(events, later));
    panel->gameObject()->SetActive(false);
    EXPECT_TRUE(Listed(events, later));

    ::Destroy(button->gameObject());
    Step();
    EXPECT_FALSE(Listed(events, button));
    for (const Ref<Button>& r : events.LiveButtons()) EXPECT_TRUE(r) << "no destroyed button is kept";
}
}  // namespace
