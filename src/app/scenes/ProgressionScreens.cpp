/*
 * Builds the widgets for upgrades, the idle reward, the level track, jokers and items in code, and
 * hands each part to the component that drives it. On the title screen the managers sit on an
 * inactive object while level data is read and widgets are linked, and wake together at the end.
 * In play, jokers and items are built under the play panel, which is also remembered so that the
 * diamond bar can fade out while that panel is active. For that fade the gameplay screens must be
 * built before the diamond bar. Managers and item slots deal in Image sprites, and a small
 * per-frame bridge turns sprite names into drawn icons.
 */
#include "app/scenes/ProgressionScreens.h"

#include "app/scenes/SceneWidgets.h"
#include "economy/CurrencyManager.h"
#include "platform/core/Log.h"
#include "platform/core/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "progression/CaseItem_TRIV_V2.h"
#include "progression/FiftyFifty_Items.h"
#include "progression/ItemsManager_TRIV_V2.h"
#include "progression/Joker.h"
#include "progression/JokerButton.h"
#include "progression/JokerHintTrapManager.h"
#include "progression/JokerManager.h"
#include "progression/MoreCharacters_Items.h"
#include "progression/PassQuestion_Items.h"
#include "progression/RB_FreeUpgrade.h"
#include "progression/RB_LevelBonus.h"
#include "progression/RB_PopupJokerHint.h"
#include "progression/RB_PopupJokerRally.h"
#include "progression/RB_PopupJokerSkip.h"
#include "progression/RB_TripleIdleReward.h"
#include "progression/TriviaProgressDot.h"
#include "progression/TriviaProgressManager.h"
#include "progression/TriviaRewardDisplayer.h"
#include "progression/UB_CharacterCount.h"
#include "progression/UB_CharacterValue.h"
#include "progression/UB_IDLEReward.h"
#include "progression/UpgradeManager_TRIV_V2.h"
#include "run/BehaviourTrap_TRIV_V2.h"
#include "run/GamePlayPanel_TRIV_V2.h"
#include "run/HideWhenShrunk.h"
#include "run/MenuPanel_TRIV_V2.h"
#include "run/PlatformScript_TRIV_V2.h"
#include "run/Theme_TRIV_V2.h"

using namespace SceneWidgets;

namespace {
// The play panel, shared between two builders: BuildGameplayProgression stores it and
// BuildDiamondBar hands it to HiddenWhilePlaying. A bar keeps what was stored when it was built,
// so a later store does not reach it.
Ref<GameObject>& GameplayPanel() {
    static Ref<GameObject> panel;
    return panel;
}

// Anchors are fractions of the parent, x from the left and y from the bottom, so {0, 1} is the
// top-left corner.
constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kRight{1, 0.5f},
    kLeft{0, 0.5f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kNight{0.08f, 0.1f, 0.26f, 0.9f};

// Wakes a component with its links set, as the level data would set them.
template <class T, class F>
T* AddConfigured(GameObject* g, F configure) {
    const bool wasActive = g->activeSelf();
    // On an inactive object the new component does not wake yet, which gives configure the time to
    // set its links first.
    g->SetActive(false);
    T* c = g->AddComponent<T>();
    configure(*c);
    // Puts back the earlier state instead of forcing true: an object that was inactive stays so,
    // and its component wakes when the object is first switched on.
    g->SetActive(wasActive);
    return c;
}

// Exact, case-sensitive lookup of a level data name. On a miss it returns false and leaves out
// untouched, so the caller's value stands; ReadTrack drops the row in that case.
template <class E>
bool ParseName(const std::string& text, const std::vector<std::pair<const char*, E>>& names, E& out) {
    for (const auto& [name, value] : names)
        if (text == name) {
            out = value;
            return true;
        }
    return false;
}

// The spellings accepted for RewardType in a ProgressSteps row. A new reward type also needs an
// entry here, or ReadTrack rejects the rows that name it.
const std::vector<std::pair<const char*, TriviaRewardType>>& RewardTypeNames() {
    static const std::vector<std::pair<const char*, TriviaRewardType>> names = {
        {"NONE", TriviaRewardType::NONE},
        {"COINS", TriviaRewardType::COINS},
        {"KEY", TriviaRewardType::KEY},
        {"CHEST", TriviaRewardType::CHEST},
        {"DIAMONDS", TriviaRewardType::DIAMONDS},
        {"NEXT_WORLD", TriviaRewardType::NEXT_WORLD},
        {"JOKER_HINT", TriviaRewardType::JOKER_HINT},
        {"JOKER_RALLY", TriviaRewardType::JOKER_RALLY},
        {"JOKER_SKIP", TriviaRewardType::JOKER_SKIP},
        {"BONUS_LEVEL", TriviaRewardType::BONUS_LEVEL}};
    return names;
}

// RewardAmount in the level data is one of these size names, not a number.
const std::vector<std::pair<const char*, RewardDynamicAmount>>& RewardSizeNames() {
    static const std::vector<std::pair<const char*, RewardDynamicAmount>> names = {
        {"SMALL_REWARD", RewardDynamicAmount::SMALL_REWARD},
        {"MEDIUM_REWARD", RewardDynamicAmount::MEDIUM_REWARD},
        {"BIG_REWARD", RewardDynamicAmount::BIG_REWARD},
        {"INSANE_REWARD", RewardDynamicAmount::INSANE_REWARD}};
    return names;
}

// A small dark pill with a number, for the count of a joker or an item.
Text* CountPill(UIParent parent, const std::string& name, Vector2 anchor, Vector2 position) {
    Image* pill = Panel(parent, name, anchor, {76, 52}, position, UIKit::kInk);
    // Half of the height of 52, which makes the ends fully round.
    pill->cornerRadius = 26;
    Text* t = Label(pill, "Value", "0", kCentre, {70, 48}, {0, 0}, 36, kWhite, false);
    return t;
}

// ---------------------------------------------------------------- upgrades

struct UpgradeParts {
    // One finished upgrade button, as UpgradeButton returns it. BuildUpgrades spreads these
    // pointers over the fields of the upgrade manager.
    UpgradeButton_TRIV_V2* button = nullptr;
    Text* level = nullptr;
    Text* price = nullptr;
    GameObject* lock = nullptr;
    Text* lockCaption = nullptr;
};

// Builds one upgrade button with its free offer and its lock. ButtonClass must derive from
// UpgradeButton_TRIV_V2, since the result is kept and called through that base. The name is used
// for the button itself and, with " Free" added, for the offer.
template <class ButtonClass>
UpgradeParts UpgradeButton(UIParent row, const char* name, const char* title, IconKind icon, float x) {
    UpgradeParts parts;
    // The kit's own label and coin icon become the price line; the title, kind icon and level are
    // added separately below.
    KitButton k = UIKit::CreateButton(row, name, "0", ButtonStyle::Secondary, {}, {320, 250}, IconKind::Coin);
    k.root->SetAnchoredPosition({x, 0});
    // The price sits at the bottom of the face, the name and the level above it.
    RectTransform* labelRect = k.label->gameObject()->GetComponent<RectTransform>();
    labelRect->SetAnchoredPosition({20, -78});
    labelRect->sizeDelta = {220, 70};
    if (k.icon) {
        RectTransform* iconRect = k.icon->gameObject()->GetComponent<RectTransform>();
        // Anchors and pivot both move to the centre, so the position counts from the middle of the
        // face: a coin 56 wide at x -90 covers -118 to -62.
        iconRect->SetAnchors(kCentre, kCentre);
        iconRect->pivot = kCentre;
        iconRect->sizeDelta = {56, 56};
        iconRect->SetAnchoredPosition({-90, -78});
    }
    parts.price = k.label;
    k.label->gameObject()->name = "Price";  // a number: nothing to translate
    // Two lines for the long names of some languages, over the icon and the level.
    Label(k.face, "Title", title, kTop, {306, 92}, {0, -6}, 40, kWhite, true);
    VectorIcon* kind = UIKit::CreateIcon(k.face, "Kind", icon, 64);
    kind->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({-60, -8});
    parts.level = Label(k.face, "Level", "1", kCentre, {150, 70}, {50, -8}, 60, kWhite, false);

    auto* button = k.root->gameObject()->AddComponent<ButtonClass>();
    button->buttonImageComponent = k.face;
    // The handler holds a Ref and tests it before the call instead of keeping the raw pointer. The
    // other tap handlers here follow the same pattern.
    const Ref<UpgradeButton_TRIV_V2> ref(button);
    k.button->onClick.AddListener([ref] {
        if (ref) ref->Action();
    });
    parts.button = button;

    // The offer of a free step, shown a moment after the step went out of reach while an ad is ready.
    GameObject* offerHolder = UiRect(k.root, "Free Offer", kTop, {300, 90}, {0, 60})->gameObject();
    // The tap action is left empty for now: RB_FreeUpgrade goes on this very button, so the
    // handler can be added only once that component exists.
    Button* free = TextButton(offerHolder, std::string(name) + " Free", "FREE", kCentre, {260, 90}, {0, 0},
                              {1.0f, 0.82f, 0.12f, 1}, {});
    // ParentUpgrade is set before the component wakes, so the offer knows from the start which
    // upgrade it belongs to.
    auto* offer = AddConfigured<RB_FreeUpgrade>(free->gameObject(), [&](RB_FreeUpgrade& o) { o.ParentUpgrade = button; });
    const Ref<RB_FreeUpgrade> freeRef(offer);
    free->onClick.AddListener([freeRef] {
        if (freeRef) freeRef->OnTap();
    });
    offerHolder->SetActive(false);
    // The upgrade gets the holder, not the inner button, so switching the offer on and off leaves
    // the button's own active flag alone.
    button->FREE_REWARD_UPGRADE = offerHolder;

    // The lock of the world: a dark cover with the world to reach.
    Image* cover = Panel(k.root, "Lock", kCentre, {320, 250}, {0, 0}, {0.05f, 0.06f, 0.15f, 0.78f}, true);
    UIKit::CreateIcon(cover, "Lock Icon", IconKind::Lock, 80)
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->SetAnchoredPosition({0, 30});
    parts.lockCaption = Label(cover, "Caption", "Reach World 2", kBottom, {300, 70}, {0, 20}, 36, kWhite, false);
    cover->gameObject()->SetActive(false);
    parts.lock = cover->gameObject();
    return parts;
}

void BuildUpgrades(MenuPanel_TRIV_V2* menu, UpgradeManager_TRIV_V2& upgrades, const LevelData& data) {
    // Three buttons 320 wide at x -345, 0 and 345 leave gaps of 25 and span 1010 of the row's
    // 1040. A wider button needs a larger step and a wider row.
    RectTransform* row = UiRect(menu, "Upgrades", kBottom, {1040, 270}, {0, 370});
    const UpgradeParts count = UpgradeButton<UB_CharacterCount>(row, ProgressionScreens::kUpgradeCountButton,
                                                                "CROWD", IconKind::Rally, -345);
    const UpgradeParts value = UpgradeButton<UB_CharacterValue>(row, ProgressionScreens::kUpgradeValueButton,
                                                                "COIN VALUE", IconKind::Coin, 0);
    const UpgradeParts idle = UpgradeButton<UB_IDLEReward>(row, ProgressionScreens::kUpgradeIdleButton,
                                                           "IDLE REWARD", IconKind::Chest, 345);
    upgrades.textLevelCount = count.level;
    upgrades.textPriceCount = count.price;
    upgrades.lockCountCharacter = count.lock;
    upgrades.lockCountWorld = count.lockCaption;
    // In the manager's field names the last word picks the upgrade: textLevelPrice is the level of
    // the coin value upgrade, and textPricePrice is what its next step costs.
    upgrades.textLevelPrice = value.level;
    upgrades.textPricePrice = value.price;
    upgrades.lockPriceCharacter = value.lock;
    upgrades.lockPriceWorld = value.lockCaption;
    upgrades.textLevelIDLE = idle.level;
    upgrades.textPriceIDLE = idle.price;
    upgrades.lockIDLEReward = idle.lock;
    upgrades.lockIDLERewardWorld = idle.lockCaption;
    // Same order as in the row, from left to right.
    upgrades.UpgradeButtons = {count.button, value.button, idle.button};

    // The badge of affordable steps, on the row's top-right corner.
    Image* dot = Panel(row, "Notification Dot", {1, 1}, {64, 64}, {-4, 24}, UIKit::kWarning);
    // Half of 64, so the square panel becomes a circle.
    dot->cornerRadius = 32;
    upgrades.NotificationDotGO = dot->gameObject();
    upgrades.NotificationDotText = Label(dot, "Count", "", kCentre, {60, 60}, {0, 0}, 40, kWhite, false);
    dot->gameObject()->SetActive(false);

    // The pointer of the upgrade tutorial, over the crowd button.
    Image* hint = Panel(row, "Upgrade Tutorial", kCentre, {260, 70}, {-345, 190}, UIKit::kGold);
    hint->cornerRadius = 35;
    Label(hint, "Text", "UPGRADE", kCentre, {240, 60}, {0, 0}, 40, UIKit::kInk, true);
    // The target is worked out from the present height, so the tween must start after the hint is
    // placed. It swings between that height and 20 above it, half a second each way.
    Tween::MoveLocalY(hint->gameObject(), hint->transform().localPosition.y + 20, 0.5f)
        .setEase(Ease::InOutSine)
        .setLoopPingPong(-1);
    hint->gameObject()->SetActive(false);
    menu->tutoUpgrade = hint->gameObject();
    (void)data;
}

// Builds the chest on the title screen and the window it opens. Both act through the menu panel:
// the chest calls DisplayIDLEReward(true), while the close and triple buttons call it with false.
// The upgrade manager gets the ring and the chest icon, and the menu gets the holder, the amount
// and the window.
void BuildIdleChest(MenuPanel_TRIV_V2* menu, UpgradeManager_TRIV_V2& upgrades) {
    const Ref<MenuPanel_TRIV_V2> menuRef(menu);
    // The chest fills while the player is away; a tap opens its window.
    RectTransform* holder = UiRect(menu, "Idle Chest", kLeft, {200, 240}, {30, -40});
    KitGauge ring = UIKit::CreateGauge(holder, "Idle Fill", 180, UIKit::kGold, 0);
    ring.back->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, 20});
    upgrades.IdleFillImage = ring.fill;
    VectorIcon* chest = UIKit::CreateIcon(ring.back, "Chest", IconKind::Chest, 110);
    upgrades.IdleChestAnimatedImage = chest->gameObject();
    // A clear image over the whole holder gives the button a surface to be hit on, so a tap beside
    // the ring counts as well.
    auto* tap = holder->gameObject()->AddComponent<Image>();
    tap->color = Color::clear();
    auto* open = holder->gameObject()->AddComponent<Button>();
    holder->gameObject()->name = ProgressionScreens::kIdleChestButton;
    open->onClick.AddListener([menuRef] {
        if (menuRef) menuRef->DisplayIDLEReward(true);
    });
    // Moved in from the screen's edge: the longest names stay whole.
    Label(holder, "Caption", "IDLE REWARD", kBottom, {280, 104}, {25, -40}, 34, kWhite, true);
    menu->goldChest = holder->gameObject();

    // The window: the amount, collect, collect three times for an ad, close.
    KitPopup popup = UIKit::CreatePopup(menu, "Idle Window", "", {860, 760});
    Label(popup.body, "Title", "IDLE REWARD", kTop, {760, 90}, {0, -10}, 64, UIKit::kInk, true);
    UIKit::CreateIcon(popup.body, "Chest", IconKind::Chest, 170)
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->SetAnchoredPosition({0, 110});
    menu->amountGoldIdle = Label(popup.body, "Amount", "0", kCentre, {600, 110}, {0, -30}, 96, UIKit::kGold, false);
    // The handler calls CollectIDLEReward and nothing more; unlike the triple button, it does not
    // ask for the window to close.
    TextButton(popup.body, ProgressionScreens::kIdleCollectButton, "COLLECT", kBottom, {340, 140}, {-190, 20},
               {0.18f, 0.72f, 0.32f, 1}, [menuRef] {
                   if (menuRef) menuRef->CollectIDLEReward();
               });
    KitButton triple = UIKit::CreateButton(popup.body, ProgressionScreens::kIdleTripleButton, "X3", ButtonStyle::Gold,
                                           {}, {340, 140}, IconKind::Play);
    triple.label->gameObject()->name = "Multiplier";  // "X3": the same in every language
    // Lines up with COLLECT: the same size and height, at x 190 against -190. With widths of 340
    // this leaves 40 between the two.
    triple.root->SetAnchors(kBottom, kBottom);
    triple.root->pivot = kBottom;
    triple.root->SetAnchoredPosition({190, 20});
    auto* rewarded = triple.root->gameObject()->AddComponent<RB_TripleIdleReward>();
    const Ref<RB_TripleIdleReward> rewardedRef(rewarded);
    triple.button->onClick.AddListener([rewardedRef, menuRef] {
        // The reward gets the tap first and the window closes right after, without waiting for a
        // result from the ad.
        if (rewardedRef) rewardedRef->OnTap();
        if (menuRef) menuRef->DisplayIDLEReward(false);
    });
    KitIconButton close = UIKit::CreateIconButton(popup.window, ProgressionScreens::kIdleCloseButton, IconKind::Close,
                                                  [menuRef] {
                                                      if (menuRef) menuRef->DisplayIDLEReward(false);
                                                  },
                                                  100);
    close.root->SetAnchors({1, 1}, {1, 1});
    close.root->SetAnchoredPosition({-20, -20});
    menu->windowsIDLEReward = popup.root->gameObject();
}

// ---------------------------------------------------------------- track

void BuildTrack(MenuPanel_TRIV_V2* menu, TriviaProgressManager& track) {
    // The number of dots on screen, not the number of levels. Row width, line length and dot
    // positions all follow from this and the spacing.
    constexpr int kDots = 10;
    constexpr float kSpacing = 96;
    RectTransform* row = UiRect(menu, "Progress Track", kTop, {kSpacing * kDots, 150}, {0, -740});
    // Nine gaps of 96 make 864, so the line runs from the centre of the first dot to the centre of
    // the last.
    Panel(row, "Line", kBottom, {kSpacing * (kDots - 1), 10}, {0, 32}, {1, 1, 1, 0.5f});
    for (int i = 0; i < kDots; ++i) {
        // Centres the dots on the row: the first lands at -432, each next one 96 further right,
        // and the tenth at 432.
        const float x = -kSpacing * (kDots - 1) * 0.5f + kSpacing * static_cast<float>(i);
        RectTransform* cell = UiRect(row, "Dot " + std::to_string(i), kBottom, {80, 80}, {x, -3});
        Image* shadow = Panel(cell, "Shadow", kCentre, {74, 74}, {0, -5}, kWhite);
        shadow->cornerRadius = 37;
        Image* dotImage = Panel(cell, "Dot", kCentre, {70, 70}, {0, 0}, kWhite);
        dotImage->cornerRadius = 35;
        Text* number = Label(cell, "Number", "1", kCentre, {70, 60}, {0, 0}, 34, UIKit::kInk, false);
        RectTransform* badge = UiRect(cell, "Reward", kTop, {70, 70}, {0, 70});
        auto* badgeImage = badge->gameObject()->AddComponent<Image>();
        // Clear from the start, so that no blank square shows before a reward icon is set.
        badgeImage->color = Color::clear();
        // The badge is only for show and must not catch taps.
        badgeImage->raycastTarget = false;
        // The displayer is given a plain Image. SpriteIcon watches that image and, when its sprite
        // is an "icon/" name, draws the matching shape in the child icon.
        auto* bridge = badge->gameObject()->AddComponent<SpriteIcon>();
        bridge->image = badgeImage;
        bridge->icon = UIKit::CreateIcon(badge, "Icon", IconKind::None, 64);
        auto* shown = badge->gameObject()->AddComponent<TriviaRewardDisplayer>();
        shown->RewardImageDisplayer = badgeImage;
        auto* dot = cell->gameObject()->AddComponent<TriviaProgressDot>();
        dot->RewardGO = badge->gameObject();
        dot->LevelNumber = number;
        dot->DotImage = dotImage;
        dot->DotImageShadow = shadow;
        dot->RewardDisplayer = shown;
        // Added from left to right, so an index in ProgressDots is also the place on the track.
        track.ProgressDots.emplace_back(dot);
    }
}

// ---------------------------------------------------------------- jokers and items

void BuildJokers(GamePlayPanel_TRIV_V2* play, const LevelData& data) {
    // A column on the left edge under the traps, over the side of the waiting crowd: a finger held on
    // the first trap never lands on a joker, and the banner's strip at the bottom stays free.
    GameObject* managerObject = UiRect(play, "Jokers", {0, 0}, {170, 540}, {20, 150})->gameObject();
    play->listDiseable.emplace_back(managerObject);  // the tutorial teaches the traps alone
    // The animation settings are read before the manager wakes; its lists of jokers and coins are
    // filled further down.
    auto* jokers = AddConfigured<JokerManager>(managerObject, [&](JokerManager& m) {
        const LevelData::Section s = data.Component("JokerManager");
        s.Read("AnimationRotationDuration", m.AnimationRotationDuration);
        s.Read("AnimationRotationAngle", m.AnimationRotationAngle);
        s.Read("AnimationRotationEase", m.AnimationRotationEase);
    });
    struct Kind {
        JokerName name;
        IconKind icon;
        const char* tip;
    };
    // The order counts: AvailableJokers and JokerCoins are both filled by walking this table, so
    // the same index means the same joker in each. It is also the order on screen from top to
    // bottom.
    const Kind kinds[] = {{JokerName::SKIP, IconKind::Skip, "SKIP THIS QUESTION"},
                          {JokerName::REVIVE, IconKind::Rally, "ADD CHARACTERS TO YOUR CROWD"},
                          {JokerName::HINT, IconKind::Hint, "REMOVE ONE WRONG ANSWER"}};
    // Buttons of 150 at y 180, 0 and -180 leave gaps of 30 and span 510 of the holder's 540. A
    // fourth joker would need a taller holder.
    float y = 180;
    for (const Kind& k : kinds) {
        KitIconButton b = UIKit::CreateIconButton(managerObject, ProgressionScreens::JokerButtonName(static_cast<int>(k.name)),
                                                  k.icon, {}, 150);
        b.root->SetAnchoredPosition({0, y});
        y -= 180;
        Text* count = CountPill(b.root, "Count", {1, 0}, {-10, -10});
        // The description bubble, to the left of the button.
        // One holder for the card and its shadow, so both grow and shrink together.
        RectTransform* tip = UiRect(b.root, "Tooltip", kCentre, {460, 130}, {330, 0});
        Image* card = UIKit::CreateCard(tip, "Card", {460, 130});
        Label(card, "Text", k.tip, kCentre, {430, 110}, {0, 0}, 36, UIKit::kInk, true);
        // Goes on before Joker, so it is already on the object when Joker wakes.
        b.root->gameObject()->AddComponent<JokerButton>();
        auto* joker = AddConfigured<Joker>(b.root->gameObject(), [&](Joker& j) {
            j.Name = k.name;
            j.JokerCountDisplayer = count;
            j.TooltipGO = tip->gameObject();
        });
        const Ref<Joker> ref(joker);
        b.button->onClick.AddListener([ref] {
            if (ref) ref->Action();
        });
        jokers->AvailableJokers.emplace_back(joker);
        // With none left, an offer of five more for a rewarded ad sits on the button.
        RectTransform* offerHolder = UiRect(b.root, "Empty Offer", {1, 1}, {90, 90}, {20, 20});
        // The " Offer" ending keeps this name apart from that of the joker button it sits on.
        KitIconButton more = UIKit::CreateIconButton(offerHolder, ProgressionScreens::JokerButtonName(static_cast<int>(k.name)) + " Offer",
                                                     IconKind::Plus, {}, 80);
        RewardedButton* rewarded = nullptr;
        // Each kind of joker has its own rewarded component. A kind added to the table needs a
        // case here too: without one the pointer stays null and the handler below ignores the tap.
        switch (k.name) {
            case JokerName::SKIP:
                rewarded = more.root->gameObject()->AddComponent<RB_PopupJokerSkip>();
                break;
            case JokerName::REVIVE:
                rewarded = more.root->gameObject()->AddComponent<RB_PopupJokerRally>();
                break;
            case JokerName::HINT:
                rewarded = more.root->gameObject()->AddComponent<RB_PopupJokerHint>();
                break;
        }
        const Ref<RewardedButton> offerRef(rewarded);
        more.button->onClick.AddListener([offerRef] {
            if (offerRef) offerRef->OnTap();
        });
        // Linked after the joker was configured, so Joker must not count on this field while it
        // wakes.
        joker->EmptyOfferGO = offerHolder->gameObject();
    }

    // The coin that spins over the screen when a joker is used.
    Image* veil = Veil(play, 0.35f);
    // Lets taps through to the game below while the coin is shown.
    veil->raycastTarget = false;
    veil->gameObject()->name = "Joker Animation";
    for (const Kind& k : kinds) {
        VectorIcon* coin = UIKit::CreateIcon(veil, "Joker Coin", k.icon, 360);
        // Every coin is switched off by itself and the veil is off too, so a coin shows only when
        // both are switched on.
        coin->gameObject()->SetActive(false);
        jokers->JokerCoins.emplace_back(coin->gameObject());
    }
    veil->gameObject()->SetActive(false);
    jokers->AnimationPanelGO = veil->gameObject();
}

void BuildItems(GamePlayPanel_TRIV_V2* play, const LevelData& data) {
    // The drawer hangs from a rail at the right edge: it waits off the screen and its tab (on the rail)
    // slides it in and out.
    RectTransform* rail = UiRect(play, "Items Rail", kRight, {190, 600}, {-20, -120});
    // The whole rail goes in the list, like the joker column, so the tab is covered along with the
    // drawer.
    play->listDiseable.emplace_back(rail->gameObject());
    RectTransform* drawer = UiRect(rail, "Items Drawer", kCentre, {190, 600}, {0, 0});
    Image* back = Panel(drawer, "Back", kCentre, {170, 600}, {0, 0}, kNight);
    back->cornerRadius = 30;
    GameObject* kinds = NewGameObject("Item Kinds", &drawer->transform());
    std::vector<Ref<Items>> list;
    const LevelData::Section s = data.Component("ItemsManager_TRIV_V2");
    auto* more = AddConfigured<MoreCharacters_Items>(kinds, [&](MoreCharacters_Items& m) {
        // The "icon/" start is what SpriteIcon looks for; the rest of the name picks the shape to
        // draw in the slot.
        m.spriteItem = "icon/rally";
        s.Read("characterToADD", m.characterToADD);
    });
    auto* fifty = kinds->AddComponent<FiftyFifty_Items>();
    fifty->spriteItem = "icon/hint";
    auto* pass = kinds->AddComponent<PassQuestion_Items>();
    pass->spriteItem = "icon/skip";
    list = {more, fifty, pass};
    for (int i = 0; i < 3; ++i) {
        KitButton slot = UIKit::CreateButton(drawer, "Item Slot " + std::to_string(i), "", ButtonStyle::Neutral, {},
                                             {150, 160});
        // Slots 160 high at y 190, 0 and -190 leave gaps of 30 and span 540 of the drawer's 600.
        slot.root->SetAnchoredPosition({0, 190.0f - 190.0f * static_cast<float>(i)});
        slot.label->gameObject()->SetActive(false);  // the slot shows its item's icon, no words
        slot.label->gameObject()->name = "No Label";
        RectTransform* iconRect = UiRect(slot.face, "Item", kCentre, {100, 100}, {0, 6});
        auto* image = iconRect->gameObject()->AddComponent<Image>();
        image->color = Color::clear();
        image->raycastTarget = false;
        auto* bridge = iconRect->gameObject()->AddComponent<SpriteIcon>();
        bridge->image = image;
        bridge->icon = UIKit::CreateIcon(iconRect, "Icon", IconKind::None, 90);
        Text* count = Label(slot.root, "Count", "0", {1, 0}, {80, 60}, {6, 0}, 44, kWhite, false);
        auto* c = slot.root->gameObject()->AddComponent<CaseItem_TRIV_V2>();
        c->imageItem = image;
        c->countItemText = count;
        c->button = slot.button;
        const Ref<CaseItem_TRIV_V2> ref(c);
        slot.button->onClick.AddListener([ref] {
            if (ref) ref->ActivateItem();
        });
        // Called once the image, the count and the button are linked. The slot starts with no item
        // and a count of 0.
        c->InitCaseItem(nullptr, 0, true);
    }
    // Created after the slots, so they are already in the drawer when the manager wakes. The item
    // list is copied in first, in the order crowd, fifty-fifty, pass.
    AddConfigured<ItemsManager_TRIV_V2>(NewGameObject("Items Manager", &drawer->transform()),
                                        [&](ItemsManager_TRIV_V2& m) { m.listItemsAvailables = list; });
    const Ref<GamePlayPanel_TRIV_V2> playRef(play);
    KitIconButton tab = UIKit::CreateIconButton(rail, ProgressionScreens::kItemsTabButton, IconKind::Plus,
                                                [playRef] {
                                                    if (playRef) playRef->DisplayItems();
                                                },
                                                90);
    tab.root->SetAnchors({1, 0}, {1, 0});
    tab.root->SetAnchoredPosition({-20, -70});
    // The panel gets the drawer and not the rail, so moving the drawer leaves the tab where it is.
    play->parentItems = drawer->gameObject();
}
}  // namespace

namespace ProgressionScreens {

// Gives an existing image the same sprite-to-icon bridge that the track and the item slots use. A
// null image is ignored. Call it once per image, since each call adds another bridge and another
// icon. The image keeps its colour until an "icon/" sprite arrives.
void ShowSpriteAsIcon(Image* image, float size) {
    if (!image) return;
    auto* bridge = image->gameObject()->AddComponent<SpriteIcon>();
    bridge->image = image;
    bridge->icon = UIKit::CreateIcon(image->gameObject(), "Icon", IconKind::None, size);
}

// Takes the JokerName value as a plain int and does not check its range. BuildJokers names both
// the joker buttons and their offers through it.
std::string JokerButtonName(int jokerName) {
    return "Joker " + JokerKey(static_cast<JokerName>(jokerName));
}

CurrencyManager* BuildDiamondBar(UIParent bar) {
    KitChip chip = UIKit::CreateChip(bar, "Diamonds", IconKind::Diamond, "0", {270, 96});
    RectTransform* rt = chip.back->gameObject()->GetComponent<RectTransform>();
    // Anchors and pivot are both the top-left corner, so the position places the chip's own corner
    // 380 from the left and 40 below the top of the bar.
    rt->SetAnchors(kTopLeft, kTopLeft);
    rt->pivot = kTopLeft;
    rt->SetAnchoredPosition({380, -40});
    auto* hide = chip.back->gameObject()->AddComponent<HiddenWhilePlaying>();
    // Takes the panel as stored at this moment. If nothing has been stored yet, the chip simply
    // stays visible.
    hide->gameplay = GameplayPanel();
    // Hiding goes through the group's alpha, so the chip stays active and the CurrencyManager
    // below it is not switched off during play.
    hide->group = chip.back->gameObject()->AddComponent<CanvasGroup>();
    GameObject* holder = NewGameObject("CurrencyManager", &chip.back->gameObject()->transform);
    // The text is linked before the manager wakes, so it has somewhere to show the amount from the
    // start.
    return AddConfigured<CurrencyManager>(holder, [&](CurrencyManager& m) { m.currencyText = chip.value; });
}

void ReadUpgrades(const LevelData& data, UpgradeManager_TRIV_V2& u) {
    const LevelData::Section s = data.Component("UpgradeManager_TRIV_V2");
    s.Read("CurrentUpdateLevelPrefix", u.CurrentUpdateLevelPrefix);
    s.Read("BeginCountCharacter", u.BeginCountCharacter);
    s.Read("BeginPriceCharacter", u.BeginPriceCharacter);
    s.Read("BeginIDLEReward", u.BeginIDLEReward);
    s.Read("ListPriceCharacterCount", u.ListPriceCharacterCount);
    s.Read("ListPriceCharacterPrice", u.ListPriceCharacterPrice);
    s.Read("ListPriceIDLEReward", u.ListPriceIDLEReward);
    s.Read("upgradeTuto_game", u.upgradeTuto_game);
    s.Read("LockUpgradesWithWorldProgress", u.LockUpgradesWithWorldProgress);
    // The field has another numeric type, so the value passes through a float. Starting from the
    // field's own value means its default survives if Read leaves the local alone.
    float maxIdle = static_cast<float>(u.MaximumIdleRewardDuration);
    s.Read("MaximumIdleRewardDuration", maxIdle);
    u.MaximumIdleRewardDuration = maxIdle;
    s.Read("IdleRewardMultiplier", u.IdleRewardMultiplier);
    s.Read("UpgradeBlockWorld", u.UpgradeBlockWorld);
    s.Read("listLimitMoney", u.listLimitMoney);
    // Names and values are parallel arrays: entry i of one must describe entry i of the other, or
    // the error names the wrong list.
    const char* lists[] = {"ListPriceCharacterCount", "ListPriceCharacterPrice", "ListPriceIDLEReward", "listLimitMoney"};
    const std::vector<int>* values[] = {&u.ListPriceCharacterCount, &u.ListPriceCharacterPrice, &u.ListPriceIDLEReward,
                                        &u.listLimitMoney};
    // An empty list is reported with the file and field name, but nothing is filled in and loading
    // goes on.
    for (int i = 0; i < 4; ++i)
        if (values[i]->empty())
            Log::Error("Level data " + data.fileName() + ": UpgradeManager_TRIV_V2." + lists[i] +
                       " must hold at least one value");
}

void ReadTrack(const LevelData& data, TriviaProgressManager& track) {
    const LevelData::Section s = data.Component("TriviaProgressManager");
    s.Read("RewardTypeSprites", track.RewardTypeSprites);
    for (const LevelData::Section& row : s.Children("ProgressSteps")) {
        TriviaProgressStep step;
        // Both defaults are valid names, so a row for which Read leaves them alone still parses,
        // as NONE with SMALL_REWARD.
        std::string type = "NONE", size = "SMALL_REWARD";
        row.Read("LevelNumber", step.LevelNumber);
        row.Read("RewardType", type);
        row.Read("RewardAmount", size);
        // One bad name rejects the whole row. A RewardType of "COIN", for instance, matches no
        // entry because the table has "COINS"; the row is logged and skipped, and the rows after
        // it are still read.
        if (!ParseName(type, RewardTypeNames(), step.RewardType) ||
            !ParseName(size, RewardSizeNames(), step.RewardAmount)) {
            Log::Error("Level data " + data.fileName() + ": TriviaProgressManager.ProgressSteps level " +
                       std::to_string(step.LevelNumber) + " names an unknown reward: " + type + " " + size);
            continue;
        }
        // Steps keep the order of the data; they are not sorted here, and two rows for the same
        // level are both kept.
        track.ProgressSteps.push_back(step);
    }
}

void BuildTitleProgression(MenuPanel_TRIV_V2* menu, const LevelData& data, GameObject* sign) {
    GameObject* managers = NewGameObject("Progression");
    // Both managers share this object and stay asleep until it is switched on at the end, when
    // their data, dots, buttons and chest are linked. Switching it on earlier would wake them with
    // empty links.
    managers->SetActive(false);
    auto* upgrades = managers->AddComponent<UpgradeManager_TRIV_V2>();
    ReadUpgrades(data, *upgrades);
    // The sign is optional; without one, infoPanneau keeps its own default.
    if (sign) upgrades->infoPanneau = sign->GetComponent<TextMesh>();
    auto* track = managers->AddComponent<TriviaProgressManager>();
    ReadTrack(data, *track);
    BuildTrack(menu, *track);
    BuildUpgrades(menu, *upgrades, data);
    BuildIdleChest(menu, *upgrades);  // last: its window lies over the rest
    managers->SetActive(true);
}

void BuildGameplayProgression(GamePlayPanel_TRIV_V2* play, const LevelData& data) {
    // Must be stored before BuildDiamondBar runs, since that is when the bar takes its reference.
    GameplayPanel() = play->gameObject();
    BuildJokers(play, data);
    BuildItems(play, data);
}

// Adds the bonus level offer to the level-end screen and returns its object so that the caller can
// show or hide it; it is not hidden here.
GameObject* BuildLevelBonusOffer(UIParent levelEnd) {
    Button* offer = TextButton(levelEnd, kLevelBonusButton, "BONUS LEVEL", kBottom, {520, 140}, {0, 110},
                               {1.0f, 0.82f, 0.12f, 1}, {});
    auto* rewarded = offer->gameObject()->AddComponent<RB_LevelBonus>();
    const Ref<RB_LevelBonus> ref(rewarded);
    offer->onClick.AddListener([ref] {
        if (ref) ref->OnTap();
    });
    return offer->gameObject();
}

// Lays a hidden cross over each trap for the hint joker, sorted by how many traps a platform has.
// Only the first theme is read, and the first platform of each size supplies the positions. With
// sizes 3, 3, 2 the first fills Trap_Q3, the second is passed over, the third fills Trap_Q2, and
// Trap_Q4 stays empty.
void BuildHintMarks(const std::vector<Theme_TRIV_V2*>& themes) {
    GameObject* holder = NewGameObject("Hint Marks");
    auto* marks = holder->AddComponent<JokerHintTrapManager>();
    // The manager exists even without a theme; its three lists are then simply empty.
    if (themes.empty() || !themes.front()) return;
    // Indexed by the trap count minus 2, so two traps use entry 0 and four traps use entry 2.
    std::vector<Ref<GameObject>>* lists[] = {&marks->Trap_Q2, &marks->Trap_Q3, &marks->Trap_Q4};
    for (const Ref<GameObject>& p : themes.front()->listPlatform) {
        auto* platform = p ? p->GetComponent<PlatformScript_TRIV_V2>() : nullptr;
        if (!platform) continue;
        const size_t n = platform->listTrap.size();
        // The range test has to come first: n is unsigned, so n - 2 would wrap around for 0 or 1
        // and index far outside the three lists.
        if (n < 2 || n > 4 || !lists[n - 2]->empty()) continue;
        for (const auto& t : platform->listTrap) {
            // A red cross lying over the trap; every theme shares the trap layout.
            GameObject* mark = NewGameObject("Hint Mark", &holder->transform);
            // A missing trap still gets a mark, at the origin, so that mark i keeps matching trap
            // i. A world position can serve as a local one because the holder is a fresh object
            // that is never moved here.
            mark->transform.localPosition = t ? t->transform().position() + Vector3{0, 0.35f, 0} : Vector3{};
            // Two flat bars, turned 45 degrees to either side about the vertical axis, make the
            // cross.
            for (const float angle : {45.0f, -45.0f}) {
                GameObject* bar = CreatePrimitive(PrimitiveType::Cube, "Bar", UIKit::kWarning, &mark->transform);
                bar->transform.localScale = {2.2f, 0.12f, 0.35f};
                bar->transform.SetLocalEulerAngles({0, angle, 0});
            }
            // Zero width is the hidden state: the cross is squeezed flat along x and appears once
            // that scale grows.
            mark->transform.localScale = {0, 1, 1};
            mark->AddComponent<HideWhenShrunk>();  // no red sliver over the traps while it is hidden
            lists[n - 2]->emplace_back(mark);
        }
    }
}

}  // namespace ProgressionScreens

// Moves a sprite name from the image to the vector icon. "icon/hint" loses its five-letter start
// and "hint" picks the shape. A sprite without that start is left as it is, and the icon keeps its
// last shape.
void SpriteIcon::LateUpdate() {
    Image* img = image.get();
    VectorIcon* v = icon.get();
    if (!img || !v) return;
    static const std::string kPrefix = "icon/";
    if (img->sprite.rfind(kPrefix, 0) == 0) {
        v->icon = IconShapes::FromName(img->sprite.substr(kPrefix.size()));
        // Emptying the name marks it as handled, so the lookup runs once for each assignment and
        // not every frame. Setting the same name again works as a new request.
        img->sprite.clear();
        // Cleared with every new name, in case a colour was set along with the sprite; otherwise
        // the image would show as a block behind the icon.
        img->color = Color::clear();
    }
}

// Sets the alpha each frame and leaves the object active; if it were switched off, this method
// would stop running and could not bring the chip back. A missing panel counts as not playing, so
// the chip is shown.
void HiddenWhilePlaying::LateUpdate() {
    CanvasGroup* g = group.get();
    if (!g) return;
    const GameObject* play = gameplay.get();
    // Tests the whole hierarchy, so a panel that is on but sits under an inactive parent also
    // counts as not playing.
    g->alpha = play && play->activeInHierarchy() ? 0.0f : 1.0f;
}
