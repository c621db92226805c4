#pragma once
// A pressable button: onClick runs when a press is released over it while it is interactable.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    // Joins the engine's list of live buttons.
    void Awake() override;
    void OnPointerClick(const PointerEventData& e) override;
    // Clicks the button from code (keys, tests): does nothing when it is not interactable.
    void Press();
};
