#include "platform/ui/Button.h"

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Last use of this button: a listener may destroy it.
    onClick.Invoke();
}
