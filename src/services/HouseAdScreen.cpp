/*
 * Draws the full-screen adverts and the banner for the house ad network. Ensure creates the screen
 * once and Build lays out both parts hidden; from then on Update asks the network each frame what
 * is showing and matches the objects to it. The buttons change nothing on the screen themselves:
 * they tell the network, and the next Update shows the result.
 */
#include "services/HouseAdScreen.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/services/Services.h"
#include "platform/ui/UIKit.h"
#include "questions/Translatable.h"

namespace {
// The game's own features the house ads advertise, in turn.
struct Advert {
    const char* title;
    const char* line;
    IconKind icon;
    Color top, bottom;
};
constexpr Advert kAdverts[] = {
    {"DAILY QUESTS", "New rules every day", IconKind::Quest, UIKit::Hex(0x7B61FF), UIKit::Hex(0x3D2A9E)},
    {"SPIN THE WHEEL", "Multiply your coins", IconKind::Star, UIKit::Hex(0xFFB400), UIKit::Hex(0xE0602A)},
    {"NEW SKINS", "Dress up your crowd", IconKind::Shop, UIKit::Hex(0x3DC1D3), UIKit::Hex(0x2A62B8)},
    {"TREASURE ROOM", "Collect keys and open chests", IconKind::Key, UIKit::Hex(0x43C15B),
     UIKit::Hex(0x2E6B3F)},
};
// Derived from the table, so an added advert joins the rotation without further changes.
constexpr int kAdvertCount = static_cast<int>(sizeof kAdverts / sizeof kAdverts[0]);

// Uses one point as both anchor and pivot, so the position is an offset from that edge or corner.
// With {1, 1} and {-50, -50}, the top right corner of the element sits 50 units in from the
// parent's.
RectTransform* Place(Component* c, Vector2 anchor, Vector2 position) {
    auto* rt = c->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = anchor;
    rt->SetAnchoredPosition(position);
    return rt;
}
}  // namespace

// Returns the existing screen or builds one; null when no engine is running, so callers must
// check.
HouseAdScreen* HouseAdScreen::Ensure() {
    if (HouseAdScreen* screen = Instance.get()) return screen;
    if (!Engine::Current()) return nullptr;
    Canvas* canvas = UIFactory::CreateCanvas("House Ad Screen", kSortingOrder);
    DontDestroyOnLoad(canvas->gameObject());
    HouseAdScreen* screen = canvas->gameObject()->AddComponent<HouseAdScreen>();
    Instance = screen;
    screen->Build();
    return screen;
}

// Null when the ads service is some other network; Update then keeps both parts hidden and the
// buttons do nothing.
HouseAdNetwork* HouseAdScreen::House() {
    return dynamic_cast<HouseAdNetwork*>(&Services::Ads());
}

// Reuses the text's Translatable, so repeated calls don't stack components. The key is set as the
// original before Translate runs, because the same text shows different adverts in turn.
void HouseAdScreen::SetText(Text* text, const std::string& key) {
    if (!text) return;
    auto* translatable = text->GetComponent<Translatable>();
    if (!translatable) {
        translatable = text->gameObject()->AddComponent<Translatable>();
        translatable->_textToTranslate = text;
    }
    translatable->_originalText = key;
    text->text = key;
    translatable->Translate();
}

void HouseAdScreen::Build() {
    // The full-screen advert: it takes every touch while it is up.
    CanvasGroup* ad = UIFactory::CreatePanel(this, "House Ad");
    adRoot_ = ad->gameObject();
    Image* back = ad->gameObject()->AddComponent<Image>();
    back->color = kAdverts[0].top;
    back->bottomColor = kAdverts[0].bottom;
    back->raycastTarget = true;

    KitBadge badge = UIKit::CreateBadge(ad, "Advertisement", kAdvertisement, UIKit::kChip, {360, 72});
    Place(badge.back, {0, 1}, {50, -70});
    badge_ = badge.value;
    KitIconButton close = UIKit::CreateIconButton(ad, kCloseButton, IconKind::Close, [] {
        // The network is looked up at the press rather than captured, so the button follows
        // whichever service is then in place.
        if (HouseAdNetwork* house = House()) house->CloseShowingAd();
    });
    Place(close.root, {1, 1}, {-50, -50});

    icon_ = UIKit::CreateIcon(ad, "Advert Icon", kAdverts[0].icon, 420);
    Place(icon_.get(), {0.5f, 0.5f}, {0, 380});
    title_ = UIKit::CreateGameText(ad, "Advert Title", kAdverts[0].title, 120, {1000, 180});
    Place(title_.get(), {0.5f, 0.5f}, {0, 60});
    line_ = UIKit::CreateGameText(ad, "Advert Line", kAdverts[0].line, 64, {960, 120});
    Place(line_.get(), {0.5f, 0.5f}, {0, -80});
    KitButton play = UIKit::CreateButton(ad, kPlayButton, kPlayNow, ButtonStyle::Primary, [] {
        if (HouseAdNetwork* house = House()) house->ClickShowingAd();
    });
    Place(play.root, {0.5f, 0.5f}, {0, -300});
    playLabel_ = play.label;
    SetText(play.label, kPlayNow);

    countdownCaption_ = UIKit::CreateGameText(ad, "Countdown Caption", kRewardIn, 52, {800, 90});
    Place(countdownCaption_.get(), {0.5f, 0}, {0, 420});
    KitGauge gauge = UIKit::CreateGauge(ad, "Countdown", 220, UIKit::kGold, 1);
    Place(gauge.back, {0.5f, 0}, {0, 160});
    countdownFill_ = gauge.fill;
    countdownValue_ = gauge.label;
    // Hides the child and not this object, whose own Update must keep running to show the advert
    // later.
    ad->gameObject()->SetActive(false);

    // The banner: a strip along the bottom edge, in the room the panels leave for it.
    GameObject* banner = CreateUIObject("House Banner", &transform());
    bannerRoot_ = banner;
    auto* strip = banner->GetComponent<RectTransform>();
    // Anchored to both bottom corners, so a width delta of 0 means the full width of the canvas.
    strip->SetAnchors({0, 0}, {1, 0});
    strip->pivot = {0.5f, 0};
    strip->sizeDelta = {0, 100};
    strip->SetAnchoredPosition({0, 0});
    Image* stripBack = banner->AddComponent<Image>();
    stripBack->color = UIKit::kInk;
    stripBack->bottomColor = UIKit::Hex(0x0E1830);
    stripBack->raycastTarget = true;
    VectorIcon* bannerIcon = UIKit::CreateIcon(banner, "Banner Icon", IconKind::Quest, 72);
    Place(bannerIcon, {0, 0.5f}, {40, 0});
    bannerTitle_ = UIKit::CreateGameText(banner, "Banner Title", kAdverts[0].title, 44, {440, 80});
    Place(bannerTitle_.get(), {0, 0.5f}, {140, 0});
    bannerLine_ = UIKit::CreateGameText(banner, "Banner Line", kAdverts[0].line, 34, {460, 92});
    Place(bannerLine_.get(), {1, 0.5f}, {-40, 0});
    banner->SetActive(false);
}

void HouseAdScreen::ShowAdvert(uint64_t showId, bool rewarded) {
    // Show ids are taken as starting at 1. With four adverts, id 1 picks the first, id 4 the last
    // and id 5 the first again.
    const Advert& advert = kAdverts[static_cast<int>((showId - 1) % kAdvertCount)];
    shownTitle_ = advert.title;
    if (Image* back = adRoot_ ? adRoot_->GetComponent<Image>() : nullptr) {
        back->color = advert.top;
        back->bottomColor = advert.bottom;
    }
    if (VectorIcon* icon = icon_.get()) icon->icon = advert.icon;
    SetText(title_.get(), advert.title);
    SetText(line_.get(), advert.line);
    SetText(badge_.get(), kAdvertisement);
    SetText(playLabel_.get(), kPlayNow);
    // Only a rewarded ad promises a reward; other formats use the same countdown to say when they
    // close.
    SetText(countdownCaption_.get(), rewarded ? kRewardIn : kClosesIn);
}

void HouseAdScreen::Update() {
    HouseAdNetwork* house = House();
    // Empty both when there is no house network and when it shows no ad, so the code below handles
    // the two alike.
    const std::optional<HouseAdNetwork::ShowingAd> ad = house ? house->showingAd() : std::nullopt;
    if (GameObject* root = adRoot_.get()) {
        // A new id marks a new show. Texts and colours are set once for it, before the root is
        // activated, so the previous advert doesn't flash up.
        if (ad && ad->id != shownId_) {
            shownId_ = ad->id;
            // The time left when the ad is first seen serves as its full length; the floor keeps
            // the fill's division away from zero.
            shownLength_ = std::max(ad->secondsLeft, 0.001f);
            ShowAdvert(ad->id, ad->format == AdFormat::Rewarded);
        }
        if (!ad) shownTitle_.clear();
        root->SetActive(ad.has_value());
        if (ad) {
            // Rounds up, so the number reaches 0 only when the time is up. An ad first seen with 5
            // seconds left shows 3 at 2.5 seconds, with the gauge at 0.5.
            if (Text* t = countdownValue_.get())
                t->text = std::to_string(static_cast<int>(std::ceil(ad->secondsLeft)));
            if (Image* fill = countdownFill_.get()) fill->fillAmount = ad->secondsLeft / shownLength_;
        }
    }
    // The strip's height is worked out every frame, so it follows a change of window size: on a
    // screen 2400 pixels high it is 100 * 1920 / 2400 = 80 units.
    if (GameObject* banner = bannerRoot_.get()) {
        // A full-screen ad covers the banner too.
        const bool shown = house && !ad && house->IsBannerVisible(Services::Settings().bannerAdUnitId);
        // Texts are set only as the banner turns visible, which translates them afresh at each
        // appearance but not on every frame.
        if (shown && !banner->activeSelf()) {
            SetText(bannerTitle_.get(), kAdverts[0].title);
            SetText(bannerLine_.get(), kAdverts[0].line);
        }
        banner->SetActive(shown);
        // The banner is as tall as the room the panels leave: 100 screen pixels.
        if (auto* rt = banner->GetComponent<RectTransform>())
            rt->sizeDelta.y = 100.0f * 1920.0f / static_cast<float>(std::max(1, Screen::height));
    }
}

// False as well when the banner was never built or is already destroyed.
bool HouseAdScreen::bannerShown() const {
    return bannerRoot_ && bannerRoot_->activeSelf();
}

bool HouseAdScreen::adShown() const {
    return adRoot_ && adRoot_->activeSelf();
}
