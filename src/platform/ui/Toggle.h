#pragma once
// An on/off switch: a click flips isOn; the check mark graphic is shown while on.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // the check mark
    UIEvent<bool> onValueChanged;

    void Start() override { RefreshGraphic(); }

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& e) override;

private:
    void RefreshGraphic();
    bool isOn_ = true;
};
