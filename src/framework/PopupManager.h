#pragma once
// Shows, at the start of a level, one promotional popup chosen among a few, under pacing rules kept across
// launches.
#include <functional>
#include <string>
#include <vector>

#include "framework/Popup.h"
#include "platform/core/GameObject.h"

class PopupManager : public Component {
public:
    static inline Ref<PopupManager> Instance;
    static inline const std::string kLastTimePopuShown = "LastTimePopuShown";
    static inline const std::string kReturningFalse = "RETURNING FALSE";
    static inline const std::string kNoPopupWithoutRewarded = "No popup to show without a rewarded ad";
    // Whether a rewarded ad is ready, as the advertising manager sees it; unset, the ad network is asked.
    static inline std::function<bool()> RewardedAdCheck;

    bool _onlyOnePerSession = true;
    int _minSessionsBeforeShowingPopup = 2;
    int _gamesUntilFirstPopup = 2;
    int _gamesBetweenPopup = 3;
    int _sessionsBetweenPopup = 1;
    std::vector<Ref<Popup>> _popups;
    float _popupScaleTime = 0.3f;
    float _popupUnscaleTime = 0.2f;
    Ref<Popup> _activePopup;

    void Awake() override { Instance = this; }

    bool CanShowPopup() const;
    void ShowPopup();
    // Bound to the popup's close control.
    void HidePopup();
};
