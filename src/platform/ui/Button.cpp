#include "platform/ui/Button.h"

#include "platform/ui/EventSystem.h"

void Button::Awake() {
    Selectable::Awake();
    if (EventSystem* events = EventSystem::Current()) events->TrackButton(this);
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Last use of this button: a listener may destroy it.
    onClick.Invoke();
}
