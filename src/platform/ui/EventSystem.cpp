#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/ui/Button.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace {

bool Receives(const Component* c) {
    return c->isActiveAndEnabled() && !c->gameObject()->IsPendingDestroy();
}

template <class H>
bool HasHandler(const GameObject* g) {
    for (const auto& c : g->components())
        if (dynamic_cast<H*>(c.get()) && Receives(c.get())) return true;
    return false;
}

// The object itself or its nearest ancestor with an active handler of that kind.
template <class H>
GameObject* FindHandlerObject(GameObject* g) {
    for (Transform* t = g ? &g->transform : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls every active handler of that kind on the object. The handlers are held by handle, so one that
// destroys another (or its own object) leaves nothing dangling.
template <class H, class Call>
void Send(GameObject* target, Call&& call) {
    if (!target) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components())
        if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        if (!c || !Receives(c)) continue;
        try {
            call(*dynamic_cast<H*>(c));
        } catch (const std::exception& e) {
            Log::Error("Exception in pointer handler of " + c->name() + ": " + e.what());
        } catch (...) {
            Log::Error("Exception in pointer handler of " + c->name());
        }
    }
}

bool IsRootCanvas(const Canvas* canvas) {
    for (const Transform* t = canvas->transform().parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace

EventSystem* EventSystem::Current() {
    Engine* e = Engine::Current();
    return e ? &e->events() : nullptr;
}

void EventSystem::TrackButton(Button* b) {
    if (b) buttons_.emplace_back(b);
}

const std::vector<Ref<Button>>& EventSystem::LiveButtons() {
    if (buttonsPrunedAt_ != Time::frameCount) {
        buttonsPrunedAt_ = Time::frameCount;
        std::erase_if(buttons_, [](const Ref<Button>& r) { return !r; });
    }
    return buttons_;
}

void EventSystem::ProcessInput() {
    Input::pointerDownThisFrame = false;
    Input::pointerUpThisFrame = false;
    Input::keysDownThisFrame.swap(Input::keysDownQueued);
    Input::keysDownQueued.clear();
    Input::textThisFrame.swap(Input::textQueued);
    Input::textQueued.clear();
    // A handler may feed the queue again (a script player); those events wait for the next step.
    std::vector<PointerEvent> events;
    events.swap(Input::queue);
    for (const PointerEvent& e : events) {
        Input::mousePosition = e.position;
        switch (e.type) {
            case PointerEventType::Down:
                Input::pointerHeld = true;
                Input::pointerDownThisFrame = true;
                PressAt(e.position);
                break;
            case PointerEventType::Move:
                MoveTo(e.position);
                break;
            case PointerEventType::Up:
                Input::pointerHeld = false;
                Input::pointerUpThisFrame = true;
                if (pressed_) ReleaseAt(e.position, true);
                break;
        }
    }
}

void EventSystem::RefreshData(Vector2 screen) {
    data_.delta = screen - data_.position;
    data_.position = screen;
    lastRaycast_ = RaycastUI(screen);
    data_.pointerCurrentRaycast = lastRaycast_.get();
    data_.pointerPress = press_.get();
    data_.pointerDrag = drag_.get();
}

void EventSystem::PressAt(Vector2 screen) {
    // A second finger-down without an up (lost event): end the first press without a click.
    if (pressed_) ReleaseAt(data_.position, false);
    pressed_ = true;
    data_ = PointerEventData{};
    data_.position = screen;
    data_.pressPosition = screen;
    data_.eligibleForClick = true;
    RefreshData(screen);

    GameObject* hit = lastRaycast_.get();
    GameObject* pressTarget = FindHandlerObject<IPointerDownHandler>(hit);
    clickTarget_ = FindHandlerObject<IPointerClickHandler>(hit);
    // An element that only listens for clicks still takes the press.
    press_ = pressTarget ? pressTarget : clickTarget_.get();
    drag_ = FindHandlerObject<IDragHandler>(hit);
    data_.pointerPress = press_.get();
    data_.pointerDrag = drag_.get();

    if (pressTarget)
        Send<IPointerDownHandler>(pressTarget, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    if (GameObject* d = drag_.get())
        Send<IInitializePotentialDragHandler>(
            d, [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::MoveTo(Vector2 screen) {
    if (!pressed_) {
        data_.position = screen;
        return;
    }
    RefreshData(screen);
    GameObject* dragTarget = drag_.get();
    if (!dragTarget) return;
    if (!data_.dragging) {
        const float moved = (screen - data_.pressPosition).Magnitude();
        if (data_.useDragThreshold && moved < pixelDragThreshold) return;
        data_.dragging = true;
        Send<IBeginDragHandler>(dragTarget, [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        // A drag taken by another object (a page view around a button) cancels the press and its click.
        if (GameObject* p = press_.get(); p && p != drag_.get()) {
            Send<IPointerUpHandler>(p, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            press_.Reset();
            data_.pointerPress = nullptr;
        }
        data_.eligibleForClick = false;
        clickTarget_.Reset();
    }
    if (GameObject* d = drag_.get()) Send<IDragHandler>(d, [this](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::ReleaseAt(Vector2 screen, bool allowClick) {
    RefreshData(screen);
    GameObject* pressed = press_.get();
    if (pressed) Send<IPointerUpHandler>(pressed, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // The click goes to the object that took the press, only when the finger is lifted over it.
    GameObject* clickNow = FindHandlerObject<IPointerClickHandler>(lastRaycast_.get());
    if (allowClick && data_.eligibleForClick && clickNow && clickTarget_ == clickNow)
        Send<IPointerClickHandler>(clickNow, [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging)
        if (GameObject* d = drag_.get())
            Send<IEndDragHandler>(d, [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    pressed_ = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    press_.Reset();
    drag_.Reset();
    clickTarget_.Reset();
}

GameObject* EventSystem::RaycastUI(Vector2 screen) const {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    canvases_.clear();
    for (Canvas* canvas : engine->FindObjectsOfType<Canvas>(true))
        if (canvas->isActiveAndEnabled() && IsRootCanvas(canvas)) canvases_.push_back(canvas);
    // Topmost canvas first; among equal orders the later one is drawn on top.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        GameObject* hit = nullptr;
        if (WalkForHit((*it)->gameObject(), screen, hit) && hit) return hit;
    }
    return nullptr;
}

// Visits the subtree in drawing order and keeps the last element hit; false when nothing was hit.
bool EventSystem::WalkForHit(GameObject* g, const Vector2& screen, GameObject*& hit) const {
    if (!g->activeSelf() || g->IsPendingDestroy()) return false;
    const RectTransform* rt = g->GetComponent<RectTransform>();
    bool targetHere = false;
    for (const auto& c : g->components()) {
        // A switched-off nested canvas draws nothing, so nothing under it is touched.
        if (!c->enabled() && dynamic_cast<const Canvas*>(c.get())) return false;
        if (!c->enabled()) continue;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && !group->blocksRaycasts)
            return false;
        if (dynamic_cast<const RectMask2D*>(c.get()) && (!rt || !rt->ContainsScreenPoint(screen)))
            return false;
        if (const auto* graphic = dynamic_cast<const Graphic*>(c.get()); graphic && graphic->raycastTarget)
            targetHere = true;
    }
    bool any = false;
    if (targetHere && rt && rt->ContainsScreenPoint(screen)) {
        hit = g;
        any = true;
    }
    for (Transform* child : g->transform.children())
        if (WalkForHit(child->gameObject(), screen, hit)) any = true;
    return any;
}
