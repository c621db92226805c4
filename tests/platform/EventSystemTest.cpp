/*
 * Drives the engine's EventSystem with simulated presses, moves and releases and checks which UI
 * object is hit and which handler hears of it. The tests build images on one shared canvas, queue
 * pointer input with Press, Drag and Release, and call Step so that the engine hands it to the
 * handlers. Recorder components log the calls, and the expected strings give their exact order.
 * Hit tests through RaycastUI need no Step, because they answer from the scene as it stands. The
 * last test asks CanvasGroup directly and sends no input.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UITestSupport.h"
#include "platform/ui/RectMask2D.h"

namespace {

class EventSystemTest : public TestWorld {
protected:
    // Runs after the TestWorld base is built, so the canvas belongs to that test's engine.
    // Googletest makes a new fixture object for each test, so no canvas or handler carries over.
    EventSystemTest() { canvas = UIFactory::CreateCanvas("Canvas"); }
    EventSystem& events() { return engine().events(); }
    // Adds the recorder to the image's own object, so the object that the raycast hits is also the
    // first one asked for a handler.
    PointerRecorder* RecorderAt(UIParent parent, const std::string& name, Vector2 center, Vector2 size) {
        return ImageAt(parent, name, center, size)->gameObject()->AddComponent<PointerRecorder>();
    }
    // Press and release are handled in separate frames here. Tests that queue both before a single
    // Step cover the case of one frame.
    void Tap(Vector2 p) {
        Press(p);
        Step();
        Release(p);
        Step();
    }
    Canvas* canvas;
};

// Below spans x 340 to 740 and y 760 to 1160, Above x 440 to 640 and y 860 to 1060. Child spans x
// 290 to 390 and y 710 to 810, so it overlaps a corner of Below.
TEST_F(EventSystemTest, TopmostElementTakesThePress) {
    PointerRecorder* below = RecorderAt(canvas, "Below", {540, 960}, {400, 400});
    PointerRecorder* above = RecorderAt(canvas, "Above", {540, 960}, {200, 200});
    // A child is drawn over its parent, but under its parent's later siblings.
    PointerRecorder* child = RecorderAt(below, "Child", {340, 760}, {100, 100});
    // Lies wholly inside Above's rect. If drawing order went by depth in the tree instead of by
    // sibling order, this child would win at the centre and the first expectation would fail.
    RecorderAt(below, "Covered", {540, 960}, {100, 100});

    EXPECT_EQ(events().RaycastUI({540, 960}), above->gameObject());
    EXPECT_EQ(events().RaycastUI({700, 1100}), below->gameObject());
    // This point is inside both Child and its parent Below, so the answer shows that the child is
    // in front.
    EXPECT_EQ(events().RaycastUI({345, 765}), child->gameObject());
    EXPECT_EQ(events().RaycastUI({100, 100}), nullptr);
    EXPECT_TRUE(events().IsPointerOverUI({700, 1100}));
    EXPECT_FALSE(events().IsPointerOverUI({100, 100}));

    Tap({540, 960});
    EXPECT_EQ(above->Joined(), "down up click");
    EXPECT_TRUE(below->events.empty());
    EXPECT_TRUE(child->events.empty());
}

// The hit object and the handling object differ here. The raycast finds Icon, and the search for a
// handler climbs from Icon past Inner, which has none either, up to Panel.
TEST_F(EventSystemTest, PressGoesToTheNearestHandlerAbove) {
    PointerRecorder* panel = RecorderAt(canvas, "Panel", {540, 960}, {600, 600});
    GameObject* inner = CreateUIObject("Inner", &panel->transform());
    Image* icon = ImageAt(inner, "Icon", {540, 960}, {100, 100});  // no handler of its own

    Tap({540, 960});
    EXPECT_EQ(panel->Joined(), "down up click");
    // The event data keeps the two apart: lastPress is the object whose handler took the press,
    // lastRaycast the graphic under the pointer.
    EXPECT_EQ(panel->lastPress, panel->gameObject());
    EXPECT_EQ(panel->lastRaycast, icon->gameObject());
}

TEST_F(EventSystemTest, RaycastTargetOffLetsTouchesThrough) {
    PointerRecorder* below = RecorderAt(canvas, "Below", {540, 960}, {400, 400});
    // Covers Below exactly and is made later, so it would take the touch if raycastTarget stayed
    // on.
    Image* label = ImageAt(canvas, "Label", {540, 960}, {400, 400});
    label->raycastTarget = false;
    Text* text = UIFactory::CreateText(canvas, "Caption", "Hello", 40);  // texts let touches through

    EXPECT_EQ(events().RaycastUI({540, 960}), below->gameObject());
    EXPECT_NE(events().RaycastUI({540, 960}), text->gameObject());
    Tap({540, 960});
    EXPECT_EQ(below->Joined(), "down up click");
}

// One set of CanvasGroup settings with the expected winner. The name also becomes the suffix of
// the generated test, so it has to be unique and made of characters googletest accepts in test
// names.
struct GroupCase {
    const char* name;
    bool enabled;
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    bool topTakesPress;
};

class CanvasGroupRaycastTest : public EventSystemTest, public ::testing::WithParamInterface<GroupCase> {};

// Top is a child of the group and covers Below completely. The two final checks together demand
// that exactly one of them hears the tap: a press that Top does not catch has to fall through, not
// vanish.
TEST_P(CanvasGroupRaycastTest, GroupDecidesWhetherThePanelCatchesTouches) {
    const GroupCase& c = GetParam();
    PointerRecorder* below = RecorderAt(canvas, "Below", {540, 960}, {400, 400});
    CanvasGroup* panel = UIFactory::CreatePanel(canvas, "Panel");
    panel->SetEnabled(c.enabled);
    panel->alpha = c.alpha;
    panel->interactable = c.interactable;
    panel->blocksRaycasts = c.blocksRaycasts;
    PointerRecorder* top = RecorderAt(panel, "Top", {540, 960}, {400, 400});

    Tap({540, 960});
    EXPECT_EQ(!top->events.empty(), c.topTakesPress);
    EXPECT_EQ(!below->events.empty(), !c.topTakesPress);
}

// Compare the rows in pairs. With blocksRaycasts on, neither alpha 0 nor interactable false lets
// the touch through. With it off, the touch passes even when the panel is fully shown. In the last
// row the same settings as HiddenPanel have no effect, because the group component is disabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasGroupRaycastTest,
    ::testing::Values(GroupCase{"Shown", true, 1, true, true, true},
                      GroupCase{"NotBlocking", true, 1, true, false, false},
                      GroupCase{"FadedOutStillBlocks", true, 0, true, true, true},
                      GroupCase{"NotInteractableStillBlocks", true, 1, false, true, true},
                      GroupCase{"HiddenPanel", true, 0, false, false, false},
                      GroupCase{"DisabledGroupIgnored", false, 0, false, false, true}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

// Removes the front canvas step by step at one fixed point: Popup wins with order 10, Hud after
// Popup drops to -1, the first canvas once Hud is inactive, and Popup again once the first canvas
// is disabled.
TEST_F(EventSystemTest, HigherSortingOrderIsOnTop) {
    Canvas* popup = UIFactory::CreateCanvas("Popup", 10);
    Canvas* hud = UIFactory::CreateCanvas("Hud", 0);  // created later but sorted below
    PointerRecorder* onPopup = RecorderAt(popup, "OnPopup", {540, 960}, {300, 300});
    PointerRecorder* onHud = RecorderAt(hud, "OnHud", {540, 960}, {300, 300});
    PointerRecorder* onFirst = RecorderAt(canvas, "OnFirst", {540, 960}, {300, 300});

    EXPECT_EQ(events().RaycastUI({540, 960}), onPopup->gameObject());
    // Changed directly on the live canvas with no Step in between, so the next raycast has to read
    // the current order and not one cached earlier.
    popup->sortingOrder = -1;
    // Equal orders: the canvas made later is drawn over the earlier one.
    EXPECT_EQ(events().RaycastUI({540, 960}), onHud->gameObject());
    hud->gameObject()->SetActive(false);
    EXPECT_EQ(events().RaycastUI({540, 960}), onFirst->gameObject());
    // Disables just the Canvas component, whereas Hud lost its whole object. Both ways must take
    // the elements out of the raycast.
    canvas->SetEnabled(false);
    EXPECT_EQ(events().RaycastUI({540, 960}), onPopup->gameObject());

    // A nested canvas takes its root's order; switched off, its elements are not touched.
    GameObject* nested = CreateUIObject("Nested", &popup->transform());
    Canvas* nestedCanvas = nested->AddComponent<Canvas>();
    nestedCanvas->sortingOrder = 100;
    PointerRecorder* onNested = RecorderAt(nested, "OnNested", {540, 960}, {300, 300});
    EXPECT_EQ(events().RaycastUI({540, 960}), onNested->gameObject());
    // OnNested and its object stay active; the disabled canvas between them and the popup is
    // enough to hide them from touches.
    nestedCanvas->SetEnabled(false);
    EXPECT_EQ(events().RaycastUI({540, 960}), onPopup->gameObject());
}

TEST_F(EventSystemTest, InactiveAndMaskedElementsCatchNothing) {
    PointerRecorder* below = RecorderAt(canvas, "Below", {540, 960}, {1000, 1000});
    PointerRecorder* hidden = RecorderAt(canvas, "Hidden", {540, 960}, {200, 200});
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(events().RaycastUI({540, 960}), below->gameObject());

    // A viewport clips its content: the part of a page outside it is not touchable.
    Image* viewport = ImageAt(canvas, "Viewport", {540, 960}, {200, 200});
    // Off, so that a hit in this area has to come from the page or from Below and not from the
    // viewport's own image.
    viewport->raycastTarget = false;
    viewport->gameObject()->AddComponent<RectMask2D>();
    // Page spans x 240 to 840, while the viewport shows just x 440 to 640. The point at x 560 is
    // in both; x 740 is inside Page but clipped away, so Below takes it.
    PointerRecorder* page = RecorderAt(viewport, "Page", {540, 960}, {600, 200});
    EXPECT_EQ(events().RaycastUI({560, 960}), page->gameObject());
    EXPECT_EQ(events().RaycastUI({740, 960}), below->gameObject());

    // An object being destroyed is gone for touches at once.
    Destroy(page->gameObject());
    // No Step has run since Destroy, so the object has not yet been removed at the end of a frame.
    // The raycast must already skip it.
    EXPECT_EQ(events().RaycastUI({560, 960}), below->gameObject());
}

TEST_F(EventSystemTest, DragReachesThePressedHandlerOutsideItsRect) {
    PointerRecorder* area = RecorderAt(canvas, "Area", {540, 960}, {200, 200});
    Press({540, 960});
    Step();
    DragAlong(*this, {540, 960}, {1000, 200}, 4);  // leaves the rect at once
    Release({1000, 200});
    Step();

    // Four moves give four drag calls after one begin. The release sends up before end and adds no
    // click, since the pointer is far from the area.
    EXPECT_EQ(area->Joined(), "down begin drag drag drag drag up end");
    // Index 5 is the fourth drag: down is 0, begin is 1 and the drags are 2 to 5.
    EXPECT_FLOAT_EQ(area->positions[5].x, 1000);  // the last drag came from outside
    EXPECT_FLOAT_EQ(area->positions[5].y, 200);
    // Nothing lies under the release point, yet the handler that took the press still gets its up
    // and end.
    EXPECT_EQ(area->lastRaycast, nullptr);
}

// A spans x 200 to 400 and B x 700 to 900, so a pointer can be over one of them or neither, but
// not both.
TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedObject) {
    ClickRecorder* a =
        ImageAt(canvas, "A", {300, 960}, {200, 200})->gameObject()->AddComponent<ClickRecorder>();
    ClickRecorder* b =
        ImageAt(canvas, "B", {800, 960}, {200, 200})->gameObject()->AddComponent<ClickRecorder>();

    Press({300, 960});
    Step();
    Release({800, 960});
    Step();
    // Neither object clicks: A was pressed but not released on, B was released on but not pressed.
    EXPECT_EQ(a->clicks, 0);
    EXPECT_EQ(b->clicks, 0);

    // Going out and back in before the release still clicks: only the release point matters.
    Press({300, 960});
    Step();
    DragAlong(*this, {300, 960}, {800, 960}, 2);
    DragAlong(*this, {800, 960}, {310, 950}, 2);
    Release({310, 950});
    Step();
    EXPECT_EQ(a->clicks, 1);
    EXPECT_EQ(b->clicks, 0);

    // Pressed and released in one frame.
    Press({800, 960});
    Release({800, 960});
    Step();
    EXPECT_EQ(b->clicks, 1);
}

// The first move, 6 across and 4 down, is under the default threshold and leaves the click intact.
// With the threshold at 0 a move of 1 already begins a drag.
TEST_F(EventSystemTest, SmallMovesStayBelowTheDragThreshold) {
    PointerRecorder* area = RecorderAt(canvas, "Area", {540, 960}, {400, 400});
    Press({540, 960});
    Drag({546, 964});
    Release({546, 964});
    Step();
    EXPECT_EQ(area->Joined(), "down up click");

    // Empties the log so that the second half is compared on its own.
    area->events.clear();
    events().pixelDragThreshold = 0;
    Press({540, 960});
    Drag({541, 960});
    Release({541, 960});
    Step();
    // The release is still over the area, but a drag has begun, so there is no click.
    EXPECT_EQ(area->Joined(), "down begin drag up end");
}

// A drag handler that opts out of the threshold, like the play area's touch input.
class EagerDrag : public Component, public IInitializePotentialDragHandler, public IDragHandler {
public:
    int drags = 0;
    // Takes the event by non-const reference, unlike the other handlers, so that the handler can
    // change how this press is treated. The change has to be in place before the first move is
    // measured.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(const PointerEventData&) override { ++drags; }
};

TEST_F(EventSystemTest, HandlerCanTakeTheDragFromTheFirstMove) {
    auto* eager = ImageAt(canvas, "Play", {540, 960}, {1080, 1920})->gameObject()->AddComponent<EagerDrag>();
    Press({540, 960});
    // A move of 1 each way is smaller than the one that still counted as a click under the default
    // threshold.
    Drag({541, 961});
    Step();
    EXPECT_EQ(eager->drags, 1);
    EXPECT_TRUE(events().isDragging());
    EXPECT_EQ(events().draggedObject(), eager->gameObject());
}

// The press goes to Item, which has no drag handler, so the drag is offered further up and List
// takes it. From then on the press is over for Item, as when a scroll starts on a button.
TEST_F(EventSystemTest, DragTakenByAnAncestorCancelsThePress) {
    PointerRecorder* list = RecorderAt(canvas, "List", {540, 960}, {800, 800});
    // A button-like child: press, release and click, no drag of its own.
    class Tappable : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
    public:
        std::string log;
        void OnPointerDown(const PointerEventData&) override { log += "down "; }
        void OnPointerUp(const PointerEventData&) override { log += "up "; }
        void OnPointerClick(const PointerEventData&) override { log += "click "; }
    };
    auto* item = ImageAt(list, "Item", {540, 960}, {200, 200})->gameObject()->AddComponent<Tappable>();

    Press({540, 960});
    Step();
    EXPECT_EQ(events().pressedObject(), item->gameObject());
    DragAlong(*this, {540, 960}, {540, 800}, 3);
    // Up arrives while the pointer is still down, and no click comes with it. The log adds a blank
    // after each word, hence the one at the end.
    EXPECT_EQ(item->log, "down up ");  // released as soon as the list took the drag
    EXPECT_EQ(events().pressedObject(), nullptr);
    DragAlong(*this, {540, 800}, {540, 960}, 3);  // back over the item
    Release({540, 960});
    Step();
    // Released over Item again, but its press ended when the drag began, so neither a second up
    // nor a click follows.
    EXPECT_EQ(item->log, "down up ");
    // Three moves out and three back make six drags. There is no down, as Item took the press, and
    // no up for the same reason.
    EXPECT_EQ(list->Joined(), "begin drag drag drag drag drag drag end");
}

// Destroys its own object as soon as it is pressed.
class SelfDestroying : public Component,
                       public IPointerDownHandler,
                       public IDragHandler,
                       public IPointerUpHandler {
public:
    // Static because the instance is gone by the time the test reads the count. It outlives a test
    // too, so it must be reset before use.
    static inline int downs = 0;
    void OnPointerDown(const PointerEventData&) override {
        ++downs;
        // Removes the object while its own handler is running. Nothing of the component may be
        // used after this call, so it comes last.
        Engine::Current()->DestroyImmediate(gameObject());
    }
    void OnDrag(const PointerEventData&) override { ADD_FAILURE() << "drag after destruction"; }
    void OnPointerUp(const PointerEventData&) override { ADD_FAILURE() << "up after destruction"; }
};

// Covers two moments of destruction: between frames while the pointer is held, and inside the down
// handler itself.
TEST_F(EventSystemTest, HandlerDestroyedMidPressIsSafe) {
    PointerRecorder* area = RecorderAt(canvas, "Area", {540, 960}, {200, 200});
    Press({540, 960});
    Step();
    Destroy(area->gameObject());
    Step();  // gone at the end of this frame
    DragAlong(*this, {540, 960}, {900, 960}, 3);
    Release({900, 960});
    Step();
    // The release must clear the pressed state even though the object that took the press no
    // longer exists.
    EXPECT_FALSE(events().isPointerPressed());

    SelfDestroying::downs = 0;
    ImageAt(canvas, "Bomb", {540, 960}, {200, 200})->gameObject()->AddComponent<SelfDestroying>();
    // Press, move and release are queued together, so the move and the release are handled in the
    // same Step right after the handler has destroyed its object. Any call to it would report a
    // failure.
    Press({540, 960});
    Drag({700, 960});
    Release({700, 960});
    Step();
    EXPECT_EQ(SelfDestroying::downs, 1);
    EXPECT_EQ(events().RaycastUI({540, 960}), nullptr);
}

TEST_F(EventSystemTest, DisabledHandlerGetsNothing) {
    PointerRecorder* area = RecorderAt(canvas, "Area", {540, 960}, {200, 200});
    // The canvas draws nothing to hit, so this recorder is reached only by climbing from Area. The
    // disabled recorder is skipped as a handler, but Area's image still catches the raycast.
    PointerRecorder* parent = canvas->gameObject()->AddComponent<PointerRecorder>();
    area->SetEnabled(false);
    Tap({540, 960});
    EXPECT_TRUE(area->events.empty());
    EXPECT_EQ(parent->Joined(), "down up click");  // the next handler up takes it
}

class Throwing : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("boom"); }
};

TEST_F(EventSystemTest, ExceptionInHandlerIsLogged) {
    ImageAt(canvas, "Bad", {540, 960}, {200, 200})->gameObject()->AddComponent<Throwing>();
    Press({540, 960});
    // The exception is thrown inside this Step, when the queued press is delivered. It must be
    // caught there, and the log line must name the object and carry the exception's text.
    EXPECT_NO_THROW(Step());
    EXPECT_TRUE(Log::Contains("Exception in pointer handler of Bad: boom"));
}

// The down and up flags last for one frame, while GetMouseButton holds from press to release. The
// final Step has no input and shows that the up flag clears by itself.
TEST_F(EventSystemTest, InputStateFollowsThePointer) {
    Press({100, 200});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FLOAT_EQ(Input::mousePosition.x, 100);
    Drag({150, 250});
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_FLOAT_EQ(Input::mousePosition.y, 250);
    Release({150, 250});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp());
}

// A second press while the first is still held closes the first: A gets its up but no click, and B
// then goes through a normal press.
TEST_F(EventSystemTest, SecondPressWithoutReleaseEndsTheFirstWithoutClick) {
    PointerRecorder* a = RecorderAt(canvas, "A", {300, 960}, {200, 200});
    PointerRecorder* b = RecorderAt(canvas, "B", {800, 960}, {200, 200});
    Press({300, 960});
    Step();
    Press({800, 960});
    Release({800, 960});
    Step();
    EXPECT_EQ(a->Joined(), "down up");
    EXPECT_EQ(b->Joined(), "down up click");
}

}  // namespace

namespace {

// Alpha multiplies up the tree, so 0.5 times 0.5 gives 0.25. A disabled group drops out of the
// product, which leaves the outer 0.5.
TEST_F(EventSystemTest, NestedCanvasGroupsCombine) {
    CanvasGroup* outer = UIFactory::CreatePanel(canvas, "Outer");
    CanvasGroup* inner = UIFactory::CreatePanel(outer, "Inner");
    Image* leaf = ImageAt(inner, "Leaf", {540, 960}, {10, 10});
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf->gameObject()), 0.25f);
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf->gameObject()), 0.5f);
    inner->SetEnabled(true);

    outer->interactable = false;
    // Interactable and blocksRaycasts are judged separately: turning off the first on Outer
    // reaches the leaf two levels down but leaves blocking alone. AcceptsInput is already false
    // when one of them is.
    EXPECT_FALSE(CanvasGroup::IsInteractable(leaf->gameObject()));
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(leaf->gameObject()));
    EXPECT_FALSE(CanvasGroup::AcceptsInput(leaf->gameObject()));
    outer->interactable = true;
    inner->blocksRaycasts = false;
    EXPECT_TRUE(CanvasGroup::IsInteractable(leaf->gameObject()));
    EXPECT_FALSE(CanvasGroup::BlocksRaycasts(leaf->gameObject()));
    // The object above Inner still blocks: a group acts on itself and what is below it, not on its
    // parents.
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(inner->gameObject()->transform.parent()->gameObject()));
}

}  // namespace
