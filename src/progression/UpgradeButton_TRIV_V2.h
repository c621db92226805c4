#pragma once
// One upgrade button of the title screen: grey while its next step is not affordable, with the overlay
// that offers the step for a rewarded ad; a bump when a step is bought, a shake when it is refused.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

class Image;

class UpgradeButton_TRIV_V2 : public Component {
public:
    static inline const std::string kOverride = "You must override this";
    static inline const std::string kNoFreeOverlay = "Free reward overlay is not set";
    static constexpr Color kGreyed{0.5f, 0.5f, 0.5f, 1};

    Ref<GameObject> FREE_REWARD_UPGRADE;
    Color defaultButtonColor = Color::white();
    Ref<Image> buttonImageComponent;

    void Start() override;

    virtual bool CanBuy() const { return true; }
    virtual void Action();
    virtual void UpgradeWithRewarded();

    void UpdateButtonState();
    void CallChangeButtonState();
    void HideFreeRewardButton() { UpdateButtonState(); }
    void ShowFreeRewardButton() { UpdateButtonState(); }

protected:
    // The answer of a purchase attempt: the bump and a refresh, or the shake and a refresh.
    void BoughtFeedback(bool refreshOwn);
    void RefusedFeedback();
    void Answer(bool bought, bool refreshOwn);

private:
    void SetFreeOverlay(bool show);
    bool started_ = false;
};
