#pragma once
// The rating prompt: a pop-up that asks the player once to rate the game, and the store page it opens.
// Kept across scene loads; copies of later loads destroy themselves.
#include <string>

#include "platform/core/GameObject.h"

class AndroidRatingManager : public Component {
public:
    static inline Ref<AndroidRatingManager> Instance;
    static inline const std::string kAskedStateKey = "AndroidRating_AskedState";
    static inline const std::string kNoStoreUrl = "You need to specify play store URL!";
    static inline const char* kRateButton = "Rating Rate";
    static inline const char* kLaterButton = "Rating Later";
    static inline const char* kNoThanksButton = "Rating No Thanks";

    // The game's page in the app store; empty: the service settings' storePageUrl.
    std::string PlayStoreURL;
    Ref<GameObject> RatingPopupGO;

    void Awake() override;

    bool AlreadyAsked() const;
    void TryShowRating();
    void NoThanks();
    void RemindMeLater();
    void OpenPlayStore();
    void HideRating();

    // The pop-up on its own canvas over the screens, hidden; made by Awake when none is set.
    void BuildPopup();
    bool popupShown() const { return RatingPopupGO && RatingPopupGO->activeSelf(); }
};
