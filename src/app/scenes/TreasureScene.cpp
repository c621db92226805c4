/*
 * Builds the treasure room in code and keeps its widgets matching the game state. Build creates
 * the manager components first, then the canvas, and hands widgets to the chests, the managers and
 * a display component. From then on the display polls the key count, the chests and the diamond
 * balance in Update and writes them into the widgets. Taps travel the other way, through button
 * callbacks into the chest or the key manager. Those callbacks look a manager up through its
 * Instance when they run, so they do nothing if it is absent.
 */
#include "app/scenes/TreasureScene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/LevelData.h"
#include "app/scenes/MetaAdButton.h"
#include "app/scenes/MetaScreens.h"
#include "app/scenes/SceneWidgets.h"
#include "economy/DiamondPurse.h"
#include "economy/ShopManager.h"
#include "economy/TR_Chest.h"
#include "economy/TR_ChestManager.h"
#include "economy/TR_KeyManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "questions/TraductionManager.h"

using namespace SceneWidgets;

namespace {
constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};

// Uses one point as both anchors and pivot, so the position is the offset between matching points
// of widget and parent: kTop with {0, -200} puts the widget's top edge 200 units below the
// parent's top.
void Place(RectTransform* rt, Vector2 anchor, Vector2 position) {
    rt->SetAnchors(anchor, anchor);
    rt->pivot = anchor;
    rt->SetAnchoredPosition(position);
}

// Keeps the room's key icons, remaining-keys text, diamonds and buttons in step with the keys.
class TreasureRoomDisplay : public Component {
public:
    std::vector<Ref<VectorIcon>> keyIcons;
    Ref<Text> diamonds;
    Ref<GameObject> remaining;
    Ref<GameObject> moreKeys;
    Ref<GameObject> noThanks;
    Ref<GameObject> home;
    std::vector<std::pair<Ref<Button>, Ref<TR_Chest>>> chestButtons;
    // Latches once the home button has been revealed; nothing in this class sets it back.
    bool homeShown = false;

    void Update() override {
        // An opened chest takes no more taps.
        for (const auto& [button, chest] : chestButtons)
            if (button && chest) button->interactable = !chest->HasBeenRecolted() && !chest->opening();
        // A missing key manager reads as zero keys, and a missing chest manager as a room that is
        // not fully open.
        const TR_KeyManager* keys = TR_KeyManager::Instance.get();
        const TR_ChestManager* room = TR_ChestManager::Instance.get();
        const int n = keys ? keys->CurrentKeyNumber() : 0;
        // Icons light from the left: with 2 keys, icons 0 and 1 turn gold and icon 2 grey. A count
        // above the number of icons simply lights them all.
        for (size_t i = 0; i < keyIcons.size(); ++i)
            if (VectorIcon* icon = keyIcons[i].get())
                icon->color = static_cast<int>(i) < n ? UIKit::kGold : Color{0.35f, 0.35f, 0.4f, 1};
        if (Text* t = diamonds.get()) t->text = std::to_string(DiamondPurse::Balance());
        const bool allOpen = room && room->AllChestsAreUnlocked();
        // With no keys left a chest may still be opening; this scan holds back the two offers
        // below until it is done.
        bool opening = false;
        if (room)
            for (const auto& c : room->_allChests) opening = opening || (c && c->opening());
        // The cases exclude one another: one key shows only the remaining text, zero keys with no
        // chest opening shows both offers, and a fully open room hides all three and leaves the
        // home button.
        Show(remaining, !allOpen && n > 0);
        Show(moreKeys, !allOpen && n <= 0 && !opening);
        Show(noThanks, !allOpen && n <= 0 && !opening);
        // Must run once only, since repeating it would reset the scale to zero every frame and the
        // button would never grow.
        if (allOpen && !homeShown) {
            homeShown = true;
            if (GameObject* h = home.get()) {
                h->SetActive(true);
                h->transform.localScale = Vector3::zero();
                Tween::Scale(h, Vector3::one(), 0.2f).setEase(Ease::OutBack);
            }
        }
    }

private:
    static void Show(const Ref<GameObject>& g, bool shown) {
        // Compares with the object's actual state, not a remembered one, so a change made
        // elsewhere is corrected on the next Update.
        if (GameObject* o = g.get(); o && o->activeSelf() != shown) o->SetActive(shown);
    }
};
}  // namespace

void TreasureScene::Register(Engine& engine) {
    engine.RegisterScene(kSceneName, [] { Build(); });
}

void TreasureScene::Build() {
    const LevelData data = LevelData::Load(kLevelDataName);
    GameObject* cam = NewGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = UIKit::Hex(0x2B1B4A);

    GameObject* managers = NewGameObject("Managers");
    auto* traduction = managers->AddComponent<TraductionManager>();
    auto* keys = managers->AddComponent<TR_KeyManager>();
    data.Component("TR_KeyManager").Read("_maxKeyNumber", keys->_maxKeyNumber);
    // The shop knows which skins are still locked; its items are the game scene's.
    GameObject* shopObject = NewGameObject("Shop");
    auto* shop = shopObject->AddComponent<ShopManager>();
    MetaScreens::AddShopItems(*shop, nullptr);
    auto* room = managers->AddComponent<TR_ChestManager>();
    data.Component("TR_ChestManager").Read("_possibleMoneyAmoutInChests", room->_possibleMoneyAmoutInChests);

    Canvas* canvas = UIFactory::CreateCanvas("Treasure Canvas", 0);
    Transform* root = &canvas->transform();
    Image* back = Panel(root, "Room", kCentre, {1080, 1920}, {0, 0}, UIKit::Hex(0x3A2466));
    back->bottomColor = UIKit::Hex(0x1A1030);
    Text* title = UIKit::CreateGameText(root, "Treasure Title", "TREASURE ROOM", 110, {1000, 160});
    Place(title->GetComponent<RectTransform>(), kTop, {0, -200});
    MarkTranslatable(title);

    // Sits on the canvas object, not on one of the widgets it hides, so hiding them cannot stop
    // its own updates.
    auto* display = canvas->gameObject()->AddComponent<TreasureRoomDisplay>();
    KitChip diamonds = UIKit::CreateChip(root, "Diamonds", IconKind::Diamond, "0");
    Place(diamonds.back->GetComponent<RectTransform>(), {0, 1}, {30, -40});
    display->diamonds = diamonds.value;

    // The best reward: the skin hidden in the room, turning slowly on its stand.
    Image* stand = Panel(root, "Best Reward Stand", kTop, {420, 420}, {0, -420}, UIKit::Hex(0xFFFFFF, 0.12f));
    stand->cornerRadius = 210;
    room->_bestRewardSpawn = stand->gameObject();

    // The road of keys held.
    Image* road = Panel(root, "Room Keys", kCentre, {520, 130}, {0, 40}, UIKit::kChip);
    road->cornerRadius = 40;
    for (int i = 0; i < 3; ++i) {
        VectorIcon* icon = UIKit::CreateIcon(road, "Room Key " + std::to_string(i + 1), IconKind::Key, 96);
        // Gives x positions of -150, 0 and 150, matching the left-to-right order in which the
        // display lights them.
        Place(icon->GetComponent<RectTransform>(), kCentre, {-150.0f + 150.0f * static_cast<float>(i), 0});
        display->keyIcons.emplace_back(icon);
    }
    Text* remaining = UIKit::CreateGameText(root, "Keys Remaining", "OPEN A CHEST", 56, {800, 90});
    Place(remaining->GetComponent<RectTransform>(), kCentre, {0, -80});
    MarkTranslatable(remaining);
    display->remaining = remaining->gameObject();

    // The chests.
    const int chestCount = 3;
    for (int i = 0; i < chestCount; ++i) {
        // Centres fall at -330, 0 and 330; with chests 280 wide, that leaves 50 units between
        // neighbours.
        const float x = -330.0f + 330.0f * static_cast<float>(i);
        GameObject* chestObject =
            UiRect(root, "Chest " + std::to_string(i + 1), kCentre, {280, 260}, {x, -300})->gameObject();
        auto* chest = chestObject->AddComponent<TR_Chest>();
        Image* body = Panel(chestObject, "Chest Body", kCentre, {260, 170}, {0, -40}, UIKit::Hex(0xB5651D));
        body->cornerRadius = 24;
        body->bottomColor = UIKit::Hex(0x7A3E10);
        Panel(body, "Chest Band", kCentre, {260, 26}, {0, 30}, UIKit::kGold);
        Panel(body, "Chest Lock", kCentre, {50, 60}, {0, 10}, UIKit::kGoldEdge)->cornerRadius = 10;
        // The lid hangs on the body, so it spins and vanishes with it.
        RectTransform* hinge = UiRect(body, "Lid Hinge", kCentre, {10, 10}, {-130, 85});
        // The hinge lies at (-130, 85), half the body's 260 by 170, which is its top left corner.
        // The chest receives the hinge, not the lid, so turning it swings the lid about that
        // corner.
        Image* lid = Panel(hinge, "Chest Lid", {0, 0}, {260, 90}, {0, 0}, UIKit::Hex(0xC97A2B));
        lid->cornerRadius = 30;
        Panel(lid, "Lid Band", kCentre, {260, 22}, {0, 0}, UIKit::kGold);
        chest->_chestVisual = body->gameObject();
        chest->_chestUpObject = hinge->gameObject();
        VectorIcon* money = UIKit::CreateIcon(chestObject, "Chest Diamond", IconKind::Diamond, 110);
        Place(money->GetComponent<RectTransform>(), kCentre, {0, 30});
        chest->_moneyIcone = money->gameObject();
        Text* amount = UIKit::CreateGameText(chestObject, "Chest Amount", "0", 64, {260, 90});
        Place(amount->GetComponent<RectTransform>(), kCentre, {0, -70});
        chest->_moneyText = amount;
        Image* glow =
            Panel(chestObject, "Chest Glow", kCentre, {300, 300}, {0, 20}, UIKit::Hex(0xFFE082, 0.5f));
        glow->cornerRadius = 150;
        glow->gameObject()->SetActive(false);
        chest->_spinSprite = glow->gameObject();
        chest->_skinDisplayerOffset =
            UiRect(chestObject, "Skin Anchor", kCentre, {10, 10}, {0, 40})->gameObject();
        // The tap: a clear button over the whole chest.
        Image* touch = Panel(chestObject, std::string(kChestButton) + " " + std::to_string(i + 1), kCentre,
                             {280, 260}, {0, 0}, Color::clear(), true);
        const Ref<TR_Chest> chestRef = chest;
        auto* tap = touch->gameObject()->AddComponent<Button>();
        tap->onClick.AddListener([chestRef] {
            if (chestRef) chestRef->Action();
        });
        display->chestButtons.emplace_back(tap, chest);
        // The display's check for an opening chest walks this list, so a chest left out would not
        // hold back the offers.
        room->_allChests.emplace_back(chest);
    }
    // Answers false when there is no chest manager, as if no chest were left to open.
    keys->AnyChestClosed = [] {
        const TR_ChestManager* r = TR_ChestManager::Instance.get();
        return r && !r->AllChestsAreUnlocked();
    };

    // Three more keys for a rewarded ad, or leave.
    auto holder = std::make_shared<Ref<MetaAdButton>>();
    // The click handler is needed before the button exists, yet the ad component lives on that
    // button. The shared holder breaks the circle: it is empty here, filled below, and read only
    // on a click.
    KitButton more = UIKit::CreateButton(
        root, kMoreKeysButton, "MORE KEYS", ButtonStyle::Gold,
        [holder] {
            if (MetaAdButton* ad = holder->get()) ad->Watch();
        },
        {560, 160}, IconKind::Play);
    Place(more.root, kBottom, {0, 360});
    MarkTranslatable(more.label);
    auto* ad = more.button->gameObject()->AddComponent<MetaAdButton>();
    *holder = ad;
    ad->placementId = "MoreKeys";
    // Once the count rises above zero, the display's next Update hides this offer and brings back
    // the remaining-keys text.
    ad->onReward = [] {
        if (TR_KeyManager* k = TR_KeyManager::Instance.get()) k->AddKey(3);
    };
    // The key manager and the display share this object, but the display reapplies its own rule
    // every Update, so a differing state set elsewhere does not last.
    keys->MoreKeyRBParent = more.root->gameObject();
    display->moreKeys = more.root->gameObject();
    const auto leave = [] {
        if (TR_KeyManager* k = TR_KeyManager::Instance.get()) k->CloseChestRoom();
    };
    KitButton noThanks =
        UIKit::CreateButton(root, kNoThanksButton, "NO THANKS", ButtonStyle::Neutral, leave, {420, 120});
    Place(noThanks.root, kBottom, {0, 220});
    MarkTranslatable(noThanks.label);
    display->noThanks = noThanks.root->gameObject();
    KitButton home = UIKit::CreateButton(root, kHomeButton, "HOME", ButtonStyle::Primary, leave, {520, 160});
    // Overlaps the area of the other two buttons, which is fine because it appears only when all
    // chests are open and they are hidden.
    Place(home.root, kBottom, {0, 300});
    MarkTranslatable(home.label);
    display->home = home.root->gameObject();
    // The home button has to start hidden, because the display only ever reveals it.
    for (GameObject* g : {more.root->gameObject(), noThanks.root->gameObject(), home.root->gameObject()})
        g->SetActive(false);
    // Stays after the last MarkTranslatable call, so that all the labels marked above exist by
    // then.
    RegisterTranslatables(*traduction);
}
