#pragma once
// Base of the controls a finger presses (buttons, toggles, sliders): the interactable switch, and the
// tint of a target Graphic while pressed or disabled.
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // defaults to the Graphic on the same object
    ColorBlock colors;

    void Awake() override;
    void Update() override { RefreshTint(); }
    void OnDisable() override;

    // Its own switch, an active object and no canvas group above that makes it inert.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void RefreshTint();

private:
    bool pressed_ = false;
};
