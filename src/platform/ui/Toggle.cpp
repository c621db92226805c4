/*
 * Keeps one flag and redraws the mark before listeners run, so they see the new state; setting an
 * equal value through SetIsOn is silent.
 */
#include "platform/ui/Toggle.h"

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    RefreshGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::RefreshGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}
