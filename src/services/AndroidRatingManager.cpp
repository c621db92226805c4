/*
 * Builds a rating pop-up in code, unless one is assigned, and keeps it hidden until TryShowRating
 * finds that the player has not yet given a final answer. The three buttons call back into the
 * manager, and each answer ends in HideRating. The stored asked state is what separates a final
 * answer from a postponed one.
 */
#include "services/AndroidRatingManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/services/Browser.h"
#include "platform/services/Services.h"
#include "platform/ui/UIKit.h"
#include "questions/Translatable.h"

namespace {
constexpr int kSortingOrder = 900;  // over the screens, under a house ad

// Takes the text as it stands as the original to translate, so the label must be set before this
// call.
void Translate(Text* text) {
    auto* t = text->gameObject()->AddComponent<Translatable>();
    t->_textToTranslate = text;
    t->_originalText = text->text;
    t->Translate();
}
}  // namespace

void AndroidRatingManager::Awake() {
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
    // An address set on the component wins over the settings. With neither, the error is logged
    // and the pop-up is still built; OpenPlayStore then skips the browser.
    if (PlayStoreURL.empty()) PlayStoreURL = Services::Settings().storePageUrl;
    if (PlayStoreURL.empty()) Log::Error(kNoStoreUrl);
    if (!RatingPopupGO) BuildPopup();
}

void AndroidRatingManager::BuildPopup() {
    Canvas* canvas = UIFactory::CreateCanvas("Rating Canvas", kSortingOrder);
    DontDestroyOnLoad(canvas->gameObject());  // a root canvas of its own, kept like the manager
    KitPopup popup = UIKit::CreatePopup(canvas, "Rating Popup", "RATE US", {900, 900});
    Translate(popup.title);
    Text* question =
        UIKit::CreateBodyText(popup.body, "Rating Question", "DO YOU LIKE THE GAME?", 56, {780, 140});
    question->GetComponent<RectTransform>()->SetAnchoredPosition({0, 230});
    Translate(question);
    // Five stars centred on the middle one, at x = -260, -130, 0, 130 and 260. They are pictures
    // only; no press handler is attached.
    for (int i = 0; i < 5; ++i) {
        VectorIcon* star = UIKit::CreateIcon(popup.body, "Star", IconKind::Star, 110);
        star->GetComponent<RectTransform>()->SetAnchoredPosition(
            {(static_cast<float>(i) - 2.0f) * 130.0f, 80});
    }
    // The buttons hold a Ref and check it on each press, so a press after the manager is gone does
    // nothing.
    const Ref<AndroidRatingManager> self = this;
    struct Choice {
        const char* name;
        const char* label;
        ButtonStyle style;
        Vector2 size;
        float y;
        void (AndroidRatingManager::*answer)();
    };
    const Choice choices[] = {
        {kRateButton, "RATE US", ButtonStyle::Primary, {560, 150}, -90, &AndroidRatingManager::OpenPlayStore},
        {kLaterButton,
         "LATER",
         ButtonStyle::Secondary,
         {420, 120},
         -250,
         &AndroidRatingManager::RemindMeLater},
        {kNoThanksButton,
         "NO THANKS",
         ButtonStyle::Neutral,
         {420, 110},
         -385,
         &AndroidRatingManager::NoThanks},
    };
    for (const Choice& c : choices) {
        // Copied out because the choices array no longer exists when a button is pressed.
        const auto answer = c.answer;
        KitButton b = UIKit::CreateButton(
            popup.body, c.name, c.label, c.style,
            [self, answer] {
                if (AndroidRatingManager* m = self.get()) (m->*answer)();
            },
            c.size);
        b.root->SetAnchoredPosition({0, c.y});
        Translate(b.label);
    }
    RatingPopupGO = popup.root->gameObject();
    RatingPopupGO->SetActive(false);
}

bool AndroidRatingManager::AlreadyAsked() const {
    return PlayerPrefs::GetInt(kAskedStateKey, 0) == 1;
}

void AndroidRatingManager::TryShowRating() {
    if (AlreadyAsked()) return;
    if (GameObject* popup = RatingPopupGO.get()) {
        popup->SetActive(true);
        if (Transform* window = popup->transform.Find("Window")) UIKit::PopIn(window->gameObject());
    }
}

// A refusal is final: the stored 1 makes later TryShowRating calls return early.
void AndroidRatingManager::NoThanks() {
    PlayerPrefs::SetInt(kAskedStateKey, 1);
    HideRating();
}

// Stores nothing, so the next TryShowRating shows the pop-up again.
void AndroidRatingManager::RemindMeLater() {
    HideRating();
}

void AndroidRatingManager::OpenPlayStore() {
    if (!PlayStoreURL.empty()) Browser::Open(PlayStoreURL);
    // Counts as answered even when there was no page to open.
    PlayerPrefs::SetInt(kAskedStateKey, 1);
    HideRating();
}

void AndroidRatingManager::HideRating() {
    if (GameObject* popup = RatingPopupGO.get()) popup->SetActive(false);
}
