/*
 * Creates the popup manager on an object of its own, copies its pacing from the level data, and
 * builds two hidden windows on a separate canvas. MakePopup gives both windows their shared parts
 * and lists each one's marker with the manager; Build then adds the one button that differs.
 * Buttons that dismiss a window go through PopupManager::Instance and its HidePopup, and none of
 * them hides the window object itself.
 */
#include "app/scenes/PromoPopups.h"

#include <functional>
#include <string>

#include "app/LevelData.h"
#include "app/scenes/SceneWidgets.h"
#include "app/scenes/VersusScene.h"
#include "framework/Popup.h"
#include "framework/PopupManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "services/RB_FreeCurrency.h"

using namespace SceneWidgets;

namespace {
constexpr Vector2 kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};

// The free-diamonds offer of a popup: pays like any free-diamonds button, then closes its popup.
class PromoDiamondsButton : public RB_FreeCurrency {
public:
    // A tap alone leaves the popup open; it closes only once the reward is collected. The base
    // class pays first, so the diamonds are given even when there is no manager left to hide the
    // popup.
    void CollectReward() override {
        RB_FreeCurrency::CollectReward();
        if (PopupManager* popups = PopupManager::Instance.get()) popups->HidePopup();
    }
};

// Looks the manager up at the moment of the press, so it needs no captured pointer and can be
// passed directly as a button callback.
void Close() {
    if (PopupManager* popups = PopupManager::Instance.get()) popups->HidePopup();
}

// One popup: a kit window with a title and a line of text, hidden until the manager shows it.
KitPopup MakePopup(Canvas* canvas, const char* name, const char* title, const char* text, bool rewarded,
                   PopupManager& manager) {
    KitPopup popup = UIKit::CreatePopup(canvas, name, title, {860, 720});
    if (popup.title) MarkTranslatable(popup.title);
    Text* line = UIKit::CreateBodyText(popup.body, "Text", text, 48, {740, 220});
    line->GetComponent<RectTransform>()->SetAnchoredPosition({0, 130});
    MarkTranslatable(line);
    GameObject* root = popup.root->gameObject();
    // The manager's list holds this marker, not the window. UseRewarded tells the popup that needs
    // an ad (true for the diamonds) from the one that does not.
    auto* marker = root->AddComponent<Popup>();
    marker->UseRewarded = rewarded;
    manager._popups.emplace_back(marker);
    KitButton close = UIKit::CreateButton(popup.body, PromoPopups::kCloseButton, "NO THANKS", ButtonStyle::Neutral,
                                          Close, {400, 110});
    close.root->SetAnchors(kBottom, kBottom);
    close.root->SetAnchoredPosition({0, 70});
    MarkTranslatable(close.label);
    // Hidden once the shared parts are in place; the caller goes on adding its own button to the
    // inactive window.
    root->SetActive(false);
    return popup;
}
}  // namespace

namespace PromoPopups {
void Build(const LevelData& data) {
    GameObject* holder = NewGameObject("Popup Manager");
    auto* manager = holder->AddComponent<PopupManager>();
    const LevelData::Section values = data.Component("PopupManager");
    values.Read("_onlyOnePerSession", manager->_onlyOnePerSession);
    values.Read("_minSessionsBeforeShowingPopup", manager->_minSessionsBeforeShowingPopup);
    values.Read("_gamesUntilFirstPopup", manager->_gamesUntilFirstPopup);
    values.Read("_gamesBetweenPopup", manager->_gamesBetweenPopup);
    values.Read("_sessionsBetweenPopup", manager->_sessionsBetweenPopup);
    values.Read("_popupScaleTime", manager->_popupScaleTime);
    values.Read("_popupUnscaleTime", manager->_popupUnscaleTime);

    Canvas* canvas = UIFactory::CreateCanvas("Popup Canvas", 14);
    // First the popup that needs no ad: the one shown while no rewarded ad is ready.
    KitPopup versus = MakePopup(canvas, kVersusPopup, "VERSUS", "Challenge a rival and climb the leagues!",
                                false, *manager);
    KitButton play = UIKit::CreateButton(versus.body, kVersusPlayButton, "PLAY", ButtonStyle::Primary, [] {
        // The popup closes whether or not the versus scene can be loaded: without an engine or
        // that scene, PLAY only dismisses the window.
        Close();
        if (Engine* e = Engine::Current(); e && e->HasScene(VersusScene::kSceneName))
            e->LoadScene(VersusScene::kSceneName);
    }, {400, 120});
    play.root->SetAnchoredPosition({0, -80});
    MarkTranslatable(play.label);

    KitPopup diamonds = MakePopup(canvas, kDiamondsPopup, "FREE DIAMONDS",
                                  "Watch a video and get free diamonds!", true, *manager);
    // Created with an empty callback, because the offer component sits on the button's own object
    // and can only be added and connected after the button exists.
    KitButton watch = UIKit::CreateButton(diamonds.body, kDiamondsAdButton, "FREE", ButtonStyle::Gold, {},
                                          {400, 120}, IconKind::Diamond);
    watch.root->SetAnchoredPosition({0, -80});
    auto* offer = watch.button->gameObject()->AddComponent<PromoDiamondsButton>();
    offer->placementId = "PopupDiamonds";
    MarkTranslatable(watch.label);
    const Ref<PromoDiamondsButton> offerRef = offer;
    // Captures a Ref and tests it at each tap, so the listener does not rely on the offer
    // component still being there.
    watch.button->onClick.AddListener([offerRef] {
        if (offerRef) offerRef->OnTap();
    });
}
}  // namespace PromoPopups
