#pragma once
// The on-screen button of one joker kind: a tap uses one, a long press shows what it does.
#include "platform/core/Engine.h"
#include "platform/ui/PointerHandlers.h"
#include "progression/JokerName.h"

class Text;

class Joker : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr int kStartingCount = 3;  // a count never stored: every player starts with three
    static constexpr float kLongPress = 0.5f;

    JokerName Name = JokerName::SKIP;
    Ref<Text> JokerCountDisplayer;
    Ref<GameObject> TooltipGO;
    Ref<GameObject> EmptyOfferGO;  // optional: shown while none are left (a rewarded offer of more)
    bool pressed = false;
    bool triggered = false;
    float presstime = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;  // the count is read whenever the button is shown
    void Update() override;

    int CurrentCount() const;
    void SetCurrentCount(int count);

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPressDown();
    void OnPressUp();
    // The button's click.
    void Action();
    void TryUseJoker();
    void ShowDescription(bool instantly);
    void HideDescription(bool instantly);

private:
    void RefreshCount();
};
