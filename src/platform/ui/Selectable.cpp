/*
 * Turns press, release and availability into the tint of the target graphic; each event handler
 * updates the pressed flag and then has RefreshTint work out the colour afresh.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    RefreshTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable && gameObject()->activeInHierarchy() && CanvasGroup::IsInteractable(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // A press on an inert control is not remembered if it becomes usable under the finger.
    pressed_ = IsInteractable();
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (!IsInteractable()) {
        g->tint = colors.disabledColor;
    } else {
        g->tint = pressed_ ? colors.pressedColor : colors.normalColor;
    }
}
