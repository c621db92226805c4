/*
 * Builds the meta screens in code and wires their widgets to the managers that hold the state.
 * Build puts the managers on one object and makes the shop first, because the title entries and
 * the daily reward take it as an argument. Button handlers hold Ref handles and test them when
 * pressed, so a destroyed manager turns a press into nothing. The shop's price, locks and
 * notification mark are polled every frame, while the key road is told of changes through a
 * callback. The wheel is added to the level end panel, which must already be on the canvas.
 */
#include "app/scenes/MetaScreens.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/MetaAdButton.h"
#include "app/scenes/SceneWidgets.h"
#include "app/scenes/SkinLibrary.h"
#include "economy/DailyReward_Joker.h"
#include "economy/DiamondPurse.h"
#include "economy/EquipableItem.h"
#include "economy/JR_DailyRewardManager.h"
#include "economy/JR_DailyReward_Money.h"
#include "economy/JR_DailyReward_Skin.h"
#include "economy/MiniGameCurrencyUI.h"
#include "economy/RewardedX3.h"
#include "economy/ShopManager.h"
#include "economy/TR_KeyManager.h"
#include "framework/UIController.h"
#include "framework/UIPanel.h"
#include "platform/core/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "progression/MysteryManager.h"
#include "progression/TriviaQuest.h"
#include "progression/TriviaQuestDisplayer.h"
#include "progression/TriviaQuestManager.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/SuccessPanel_TRIV_V2.h"

using namespace SceneWidgets;

namespace {
// Anchors are fractions of the parent, x from the left and y from the bottom. An offset from kTop
// is therefore negative in y to lie inside the parent, and one from kBottom is positive.
constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kLeft{0, 0.5f},
    kRight{1, 0.5f};
constexpr Color kNight{0.08f, 0.1f, 0.26f, 0.9f};

// Runs its function every frame while its screen is shown (prices, counts, countdowns).
class MetaRefresh : public Component {
public:
    std::function<void()> fn;
    // The function is assigned after the component has been added, so an update that finds none
    // does nothing.
    void Update() override {
        if (fn) fn();
    }
};

// Anchor and pivot are the same point, so the position is the gap between matching edges: kBottom
// with {0, 30} puts the widget's lower edge 30 units above its parent's lower edge. The size is
// left as it was.
void Place(RectTransform* rt, Vector2 anchor, Vector2 position) {
    rt->SetAnchors(anchor, anchor);
    rt->pivot = anchor;
    rt->SetAnchoredPosition(position);
}

// A kit button with a translated label, placed at `anchor` + `position` of its parent.
KitButton KitBtn(UIParent parent, const std::string& name, const std::string& label, ButtonStyle style,
                 std::function<void()> fn, Vector2 size, Vector2 anchor, Vector2 position,
                 IconKind icon = IconKind::None) {
    KitButton b = UIKit::CreateButton(parent, name, label, style, std::move(fn), size, icon);
    Place(b.root, anchor, position);
    // A button may come without a label object, and an empty label has no words to look up, so
    // neither is marked.
    if (b.label && !label.empty()) MarkTranslatable(b.label);
    return b;
}

// A kit button that watches a rewarded ad when pressed.
MetaAdButton* AdBtn(UIParent parent, const std::string& name, const std::string& label, ButtonStyle style,
                    Vector2 size, Vector2 anchor, Vector2 position, KitButton* out = nullptr) {
    // The tap function has to exist before the button, but the ad component it calls is added to
    // the button's own object afterwards. The shared holder breaks this circle: the tap captures
    // it empty and it is filled once the component is there. A tap with an empty holder does
    // nothing.
    auto holder = std::make_shared<Ref<MetaAdButton>>();
    KitButton b = KitBtn(
        parent, name, label, style,
        [holder] {
            if (MetaAdButton* ad = holder->get()) ad->Watch();
        },
        size, anchor, position, IconKind::Play);
    auto* ad = b.button->gameObject()->AddComponent<MetaAdButton>();
    *holder = ad;
    // For callers that also need the widget itself, as the mystery panel does to hand the button's
    // root to its manager.
    if (out) *out = b;
    return ad;
}

// Callers in this code pass `translate` as false for numbers and for text that is filled in while
// the game runs, and as true for fixed words.
Text* Body(UIParent parent, const std::string& name, const std::string& text, float size, Vector2 box,
           Vector2 anchor, Vector2 position, bool translate) {
    Text* t = UIKit::CreateBodyText(parent, name, text, size, box);
    Place(t->GetComponent<RectTransform>(), anchor, position);
    if (translate) MarkTranslatable(t);
    return t;
}

Text* GameText(UIParent parent, const std::string& name, const std::string& text, float size, Vector2 box,
               Vector2 anchor, Vector2 position, bool translate) {
    Text* t = UIKit::CreateGameText(parent, name, text, size, box);
    Place(t->GetComponent<RectTransform>(), anchor, position);
    if (translate) MarkTranslatable(t);
    return t;
}

// UiPreview gives back something to call, not an object; the second pair of brackets makes the
// picture at once. AddShopItems stores the same kind of value uncalled.
GameObject* Preview(UIParent parent, const SkinLibrary::SkinLook& look, float size, Vector2 position) {
    GameObject* g = SkinLibrary::UiPreview(look, size)();
    g->transform.SetParent(parent.transform, false);
    Place(g->GetComponent<RectTransform>(), kCentre, position);
    return g;
}

// T is the panel component to put on the new canvas group. Its PanelName is the value that
// ShowPanel is called with, as the shop button does with SHOP.
template <class T>
T* PanelOf(Transform* canvas, const std::string& name, UIPanelName panelName) {
    CanvasGroup* group = UIFactory::CreatePanel(canvas, name);
    auto* panel = group->gameObject()->AddComponent<T>();
    panel->PanelName = panelName;
    return panel;
}

// ---------------------------------------------------------------- keys

void BuildKeyRoad(Transform* title, TR_KeyManager& keys) {
    Image* road = Panel(title, "Key Road", {1, 1}, {330, 96}, {-30, -40}, kNight);
    road->cornerRadius = 40;
    keys._roadToChestRoomOverlay = road->gameObject();
    std::vector<Ref<VectorIcon>> icons;
    // The icons are 64 wide and start at x = 16, 86 and 156, which leaves 6 units between
    // neighbours.
    for (int i = 0; i < 3; ++i) {
        VectorIcon* icon = UIKit::CreateIcon(road, "Key " + std::to_string(i + 1), IconKind::Key, 64);
        Place(icon->GetComponent<RectTransform>(), kLeft, {16.0f + 70.0f * static_cast<float>(i), 0});
        icons.emplace_back(icon);
    }
    keys.KeyCountDisplayer = Body(road, "Key Count", "0 / 3", 40, {110, 80}, kRight, {-12, 0}, false);
    keys.KeyCountDisplayer->color = UIKit::kWhite;
    const Ref<TR_KeyManager> keysRef = &keys;
    // Lights the first n icons: with n = 2 the first two are gold and the third grey, and with n =
    // 0 all are grey. The manager stores this function, so it captures handles and checks each
    // one, as the icons or the text may be gone by the time the keys change.
    keys.OnKeysChanged = [icons, keysRef](int n) {
        for (size_t i = 0; i < icons.size(); ++i)
            if (VectorIcon* icon = icons[i].get())
                icon->color = static_cast<int>(i) < n ? UIKit::kGold : Color{0.5f, 0.5f, 0.5f, 1};
        if (keysRef && keysRef->KeyCountDisplayer)
            keysRef->KeyCountDisplayer->text =
                std::to_string(n) + " / " + std::to_string(keysRef->MaxKeyNumber());
    };
}

// ---------------------------------------------------------------- shop

struct ShopCard {
    Ref<Image> back;
    // The overlay that the per-frame refresh shows for as long as the card's item is not unlocked.
    Ref<GameObject> lock;
    Ref<GameObject> preview;
    Ref<EquipableItem> item;
};

// Builds the SHOP panel together with its manager and returns the manager, whose items the daily
// reward also uses. `cards` is filled with one entry per item, in item order.
ShopManager* BuildShop(Transform* canvas, GameObject* managers, std::vector<ShopCard>& cards) {
    auto* panel = PanelOf<UIPanel>(canvas, "Shop", UIPanelName::SHOP);
    Veil(panel, 0.75f);
    KitPopup popup = UIKit::CreatePopup(panel, "Shop Popup", "SHOP", {980, 1500});
    if (popup.title) MarkTranslatable(popup.title);
    auto* shop = managers->AddComponent<ShopManager>();
    shop->UnlockPrice = {300, 500, 750, 1000};
    // The items have to exist before the cards are laid out. The loop below pairs item i with look
    // i, which holds because AddShopItems adds one item per look, in the same order, to a manager
    // that was only just made.
    MetaScreens::AddShopItems(*shop, nullptr);
    const Ref<ShopManager> shopRef = shop;

    // The large preview of the selected skin.
    Image* stage = Panel(popup.body, "Shop Stage", kTop, {500, 380}, {0, -20}, {0.9f, 0.95f, 1.0f, 1});
    stage->cornerRadius = 30;
    shop->previewDisplayer = UiRect(stage, "Shop Preview", kCentre, {360, 360}, {0, 0})->gameObject();
    Text* progress = Body(popup.body, "Shop Progress", "01/08", 44, {260, 70}, kTop, {0, -410}, false);

    const auto& looks = SkinLibrary::ShopSkins();
    for (size_t i = 0; i < shop->AvailableItems.size(); ++i) {
        EquipableItem* item = shop->AvailableItems[i].get();
        // Four cards to a row, in steps of 220 across and 240 down, so a 200 by 220 card has 20
        // units around it. Item 5 gets col 1 and row 1, which puts it at x = -110, y = -740.
        const int col = static_cast<int>(i % 4), row = static_cast<int>(i / 4);
        Image* back =
            Panel(popup.body, "Card " + item->name(), kTop, {200, 220},
                  {-330.0f + 220.0f * static_cast<float>(col), -500.0f - 240.0f * static_cast<float>(row)},
                  UIKit::kNeutral, true);
        back->cornerRadius = 26;
        item->ButtonBackground = back;
        item->SelectedColor = UIKit::kGold;
        item->DeselectedColor = UIKit::kNeutral;
        GameObject* pic = Preview(back, looks[i], 190, {0, 0});
        // The veil has the card's full size and corner radius, so a locked card is dimmed right to
        // its edge while its picture still shows through.
        Image* lock = Panel(back, "Lock", kCentre, {200, 220}, {0, 0}, {0.1f, 0.11f, 0.2f, 0.45f});
        lock->cornerRadius = 26;
        VectorIcon* lockIcon = UIKit::CreateIcon(lock, "Lock Icon", IconKind::Lock, 90);
        (void)lockIcon;
        auto* button = back->gameObject()->AddComponent<Button>();
        const Ref<EquipableItem> itemRef = item;
        // The handler has no lock check of its own; it passes the tap on to the item's Action.
        button->onClick.AddListener([itemRef] {
            if (itemRef) itemRef->Action();
        });
        cards.push_back({back, lock->gameObject(), pic, item});
    }

    KitButton unlock = KitBtn(popup.body, MetaScreens::kShopUnlockButton, "UNLOCK", ButtonStyle::Primary,
                              [shopRef] {
                                  if (shopRef) shopRef->TryUnlockRandom();
                              },
                              {520, 150}, kBottom, {0, 150});
    Text* price = Body(unlock.root, "Unlock Price", "500", 48, {300, 64}, kTop, {30, 74}, false);
    VectorIcon* diamond = UIKit::CreateIcon(unlock.root, "Price Diamond", IconKind::Diamond, 56);
    // The diamond and the price share the button's upper part: the icon is centred 90 units left
    // of the middle and the price text 30 units right of it.
    Place(diamond->GetComponent<RectTransform>(), kTop, {-90, 70});
    KitBtn(popup.body, MetaScreens::kShopCloseButton, "CLOSE", ButtonStyle::Neutral,
           [] {
               if (UIController* ui = UIController::Instance.get()) ui->ShowPanel(UIPanelName::TITLE_SCREEN);
           },
           {360, 120}, kBottom, {0, 10});

    // The unlock button shows the next price and is pressable only when the diamonds pay for it; the
    // cards show what is owned.
    const Ref<Button> unlockRef = unlock.button;
    const Ref<Text> priceRef = price, progressRef = progress;
    const KitButton unlockKit = unlock;
    // `cards` is captured by value, so this must come after the loop that fills it; a card added
    // later would not be refreshed. The copy holds Ref handles, and it lets the caller's vector go
    // away once building is done.
    panel->gameObject()->AddComponent<MetaRefresh>()->fn = [shopRef, unlockRef, priceRef, progressRef, cards,
                                                            unlockKit] {
        ShopManager* s = shopRef.get();
        if (!s) return;
        // The price is asked for again every frame, so the button follows each purchase without an
        // event.
        const int p = s->CurrentUnlockPrice();
        // Three things must hold: an item is left to unlock, the balance covers the price, and the
        // shop allows interaction. At a price of 500, a balance of 500 enables the button and 499
        // does not.
        const bool can = !s->AllUnlocked() && DiamondPurse::Balance() >= p && s->CanInteract;
        if (Button* b = unlockRef.get()) {
            b->interactable = can;
            UIKit::SetStyle(unlockKit, can ? ButtonStyle::Primary : ButtonStyle::Disabled);
        }
        if (Text* t = priceRef.get()) t->text = s->AllUnlocked() ? "-" : std::to_string(p);
        // Both counts are padded to two digits, so 3 of 8 reads 03/08. The size limit makes
        // snprintf cut a longer text instead of writing past the 16 bytes.
        char text[16];
        std::snprintf(text, sizeof text, "%02d/%02d", s->UnlockedItems(),
                      static_cast<int>(s->AvailableItems.size()));
        if (Text* t = progressRef.get()) t->text = text;
        for (const ShopCard& c : cards)
            if (c.item && c.lock) c.lock->SetActive(!c.item->IsUnlocked());
    };
    return shop;
}
}  // namespace

namespace {
// ---------------------------------------------------------------- title screen: shop, quests, daily

void BuildTitleEntries(Transform* title, GameObject* managers, ShopManager& shop) {
    const Ref<ShopManager> shopRef = &shop;
    KitIconButton shopButton = UIKit::CreateIconButton(title, MetaScreens::kShopButton, IconKind::Shop, [] {
        if (UIController* ui = UIController::Instance.get()) ui->ShowPanel(UIPanelName::SHOP);
    });
    Place(shopButton.root, kLeft, {40, 330});
    Text* shopLabel =
        GameText(shopButton.root, "Shop Label", "SHOP", 40, {200, 60}, kBottom, {25, -60}, true);
    (void)shopLabel;
    const KitIconButton shopKit = shopButton;
    // The refresh sits on the title screen's own object. A missing shop gives a price of 0 and no
    // mark, and the `price > 0` test also keeps the mark off when the next unlock would cost
    // nothing.
    title->gameObject()->AddComponent<MetaRefresh>()->fn = [shopRef, shopKit] {
        const ShopManager* s = shopRef.get();
        const int price = s ? s->CurrentUnlockPrice() : 0;
        UIKit::SetNotification(shopKit,
                               s && !s->AllUnlocked() && price > 0 && DiamondPurse::Balance() >= price);
    };

    // The daily quests: two cards above the play button.
    auto* quests = managers->AddComponent<TriviaQuestManager>();
    struct QuestSpec {
        const char* name;
        TriviaQuestRuleType rule;
        int questions, answers;
        float time;
    };
    // The pool the manager is given. Two rows are named CLASSIC and differ in their numbers: 5
    // questions with up to 4 answers against 8 with up to 2. Their objects are both called "Quest
    // CLASSIC", so a search by name cannot tell them apart.
    static constexpr QuestSpec kQuests[] = {
        {"CLASSIC", TriviaQuestRuleType::CLASSIC, 5, 4, 8},
        {"ONE ANSWER ONLY", TriviaQuestRuleType::ONLY_ONE_ANSWER, 5, 3, 8},
        {"TIMED ANSWERS", TriviaQuestRuleType::TIMED_ANSWER, 5, 4, 8},
        {"CLASSIC", TriviaQuestRuleType::CLASSIC, 8, 2, 8}};
    // Each quest becomes a component on its own child of the managers object, and the manager's
    // list keeps the table's order.
    for (const QuestSpec& q : kQuests) {
        auto* quest =
            NewGameObject(std::string("Quest ") + q.name, &managers->transform)->AddComponent<TriviaQuest>();
        quest->QuestName = q.name;
        quest->QuestRuleSet = q.rule;
        quest->QuestionCount = q.questions;
        quest->MaxAnswersPerQuestion = q.answers;
        quest->TimeToAnswerQuestions = q.time;
        quests->AvailableQuests.emplace_back(quest);
    }
    // The quests open in a popup from the title screen's quest button.
    Canvas* questCanvas = UIFactory::CreateCanvas("Quests Canvas", 12);
    CanvasGroup* questRoot = UIFactory::CreatePanel(questCanvas, "Quests");
    Veil(questRoot, 0.7f);
    KitPopup questPopup = UIKit::CreatePopup(questRoot, "Quests Popup", "DAILY QUESTS", {1000, 820});
    if (questPopup.title) MarkTranslatable(questPopup.title);
    // The popup starts closed. It is not a UIPanel, so UIController has no part in it: the quest
    // button, CLOSE and START switch this one object, which takes the veil with it.
    questRoot->gameObject()->SetActive(false);
    const Ref<GameObject> questRef = questRoot->gameObject();
    KitIconButton questButton =
        UIKit::CreateIconButton(title, MetaScreens::kQuestsButton, IconKind::Quest, [questRef] {
            if (GameObject* q = questRef.get()) {
                q->SetActive(true);
                UIKit::PopIn(q);
            }
        });
    Place(questButton.root, kRight, {-40, 330});
    GameText(questButton.root, "Quests Label", "QUESTS", 40, {220, 60}, kBottom, {-25, -60}, true);
    KitBtn(questPopup.body, MetaScreens::kQuestsCloseButton, "CLOSE", ButtonStyle::Neutral,
           [questRef] {
               if (GameObject* q = questRef.get()) q->SetActive(false);
           },
           {300, 110}, kBottom, {-250, 10});
    Transform* questBody = &questPopup.body->transform();
    // Two cards are on offer at once. They are centred at x = -230 and 230, so at a width of 440
    // there are 20 units between them.
    for (int i = 0; i < 2; ++i) {
        // The card and its shadow in one holder, so they move together.
        RectTransform* holder = UiRect(questBody, "Quest Holder " + std::to_string(i + 1), kTop, {440, 320},
                                       {i == 0 ? -230.0f : 230.0f, -40});
        Image* card = UIKit::CreateCard(holder, "Quest Card " + std::to_string(i + 1), {440, 320});
        auto* displayer = card->gameObject()->AddComponent<TriviaQuestDisplayer>();
        // Name and time start empty because the displayer gets these two texts to fill in; they
        // are not marked for translation here.
        displayer->DescriptionTextDisplayer =
            Body(card, "Quest Name", "", 44, {410, 90}, kTop, {0, -24}, false);
        displayer->RemainingTimeDisplayer =
            Body(card, "Quest Time", "", 32, {410, 50}, kTop, {0, -114}, false);
        KitBadge fresh = UIKit::CreateBadge(card, "Quest New", "NEW", UIKit::kWarning, {210, 64});
        // Over the card's corner, above the quest's name.
        Place(fresh.back->GetComponent<RectTransform>(), {1, 1}, {10, 44});
        MarkTranslatable(fresh.value);
        displayer->NewGO = fresh.back->gameObject();
        KitBadge done = UIKit::CreateBadge(card, "Quest Done", "COMPLETED", UIKit::kPrimary, {300, 70});
        Place(done.back->GetComponent<RectTransform>(), kBottom, {0, 40});
        MarkTranslatable(done.value);
        displayer->SuccessGO = done.back->gameObject();
        const Ref<TriviaQuestDisplayer> d = displayer;
        // The button's name carries the card's number, which keeps the two START buttons apart for
        // anything that looks them up by name.
        KitButton start = KitBtn(
            card, std::string(MetaScreens::kQuestStartButton) + " " + std::to_string(i + 1), "START",
            ButtonStyle::Secondary,
            [d, questRef] {
                // The popup has to be closed by hand before the quest begins, since changing the
                // UI panel would not touch it.
                if (GameObject* q = questRef.get()) q->SetActive(false);
                if (d) d->PlayQuest();
            },
            {380, 110}, kBottom, {0, 30}, IconKind::Quest);
        // START and the COMPLETED badge overlap at the foot of the card, spanning 30 to 140 and 40
        // to 110 units above its lower edge. They depend on the displayer, which is given both
        // objects, to show one at a time.
        displayer->PendingGO = start.root->gameObject();
        quests->QuestDisplayers.emplace_back(displayer);
    }
    // A fresh pair of quests for a rewarded ad.
    auto* resetAd = AdBtn(questPopup.body, MetaScreens::kResetQuestsButton, "NEW QUESTS", ButtonStyle::Gold,
                          {520, 110}, kBottom, {170, 10});
    resetAd->placementId = "ResetQuests";
    const Ref<TriviaQuestManager> questsRef = quests;
    // Runs from MetaAdButton's CollectReward, after the base class has done its part. Asking for
    // the ad, or closing it without the reward, does not reach this function.
    resetAd->onReward = [questsRef] {
        if (questsRef) questsRef->ResetQuestTime();
    };
}

// The daily reward: a popup over the title screen when a reward is due.
void BuildDailyReward(GameObject* managers, ShopManager& shop) {
    Canvas* canvas = UIFactory::CreateCanvas("Daily Reward Canvas", 15);
    CanvasGroup* root = UIFactory::CreatePanel(canvas, "Daily Reward");
    Veil(root, 0.7f);
    KitPopup popup = UIKit::CreatePopup(root, "Daily Popup", "DAILY REWARD", {960, 1100});
    if (popup.title) MarkTranslatable(popup.title);
    auto* manager = managers->AddComponent<JR_DailyRewardManager>();
    // The manager gets the popup's root, veil included. Unlike the quest popup, this root is not
    // deactivated by the code that builds it.
    manager->panel = root->gameObject();

    struct CellSpec {
        int diamonds;  // 0: a skin cell, -1: a hint-joker cell
        int skin;      // index in the shop's skins
    };
    // One entry per day, with the sign of `diamonds` choosing the kind of cell. Day 3 is {0, 7},
    // the shop skin at index 7; day 4 is {-1, 0}, a joker; day 5 is {200, 0}, diamonds, and its
    // skin index is not read. A skin index is used without a range check, so it must stay below
    // the number of shop skins.
    static constexpr CellSpec kRow[] = {{50, 0}, {100, 0}, {0, 7}, {-1, 0}, {200, 0}, {0, 6}, {300, 0}};
    const auto& looks = SkinLibrary::ShopSkins();
    for (int i = 0; i < 7; ++i) {
        const CellSpec c = kRow[i];
        // Four days in the first row and three in the second, both centred. Day 6 has i = 5, so
        // col 1 and row 1, which gives x = -220 + 220 = 0 and y = -20 - 330 = -350.
        const int col = i < 4 ? i : i - 4, row = i < 4 ? 0 : 1;
        const float x = (i < 4 ? -330.0f : -220.0f) + 220.0f * static_cast<float>(col);
        Image* border = Panel(popup.body, "Day " + std::to_string(i + 1), kTop, {200, 300},
                              {x, -20.0f - 330.0f * static_cast<float>(row)}, UIKit::kNeutralEdge);
        border->cornerRadius = 26;
        // The back is 16 units smaller than the border panel each way, which leaves a rim 8 wide
        // in the border's colour.
        Image* back = Panel(border, "Day Back", kCentre, {184, 284}, {0, 0}, UIKit::kWhite);
        back->cornerRadius = 22;
        // The word ends just left of the day's number, so the two read as one ("DAY 1").
        Text* day = Body(back, "Day Label", "DAY", 34, {134, 50}, kTop, {-19, -12}, true);
        day->alignment = TextAlignment::Right;
        // The number is a text of its own so that only the word gets translated. The word's box
        // ends at x = -19 + 67 = 48 and the number's begins at 74 - 16 = 58, a gap of 10.
        Body(back, "Day Number", std::to_string(i + 1), 34, {32, 50}, kTop, {74, -12}, false)->alignment =
            TextAlignment::Left;
        Image* spin = Panel(back, "Day Glow", kCentre, {170, 170}, {0, -10}, {1.0f, 0.85f, 0.3f, 0.45f});
        // A corner radius of half the side turns the square into a disc. The wheel's sectors and
        // needle cap are made round in the same way.
        spin->cornerRadius = 85;
        // Each of the three branches below assigns this, so it is not null when the shared set-up
        // after them uses it.
        JR_DailyReward* cell = nullptr;
        if (c.diamonds < 0) {
            auto* joker = border->gameObject()->AddComponent<DailyReward_Joker>();
            joker->_rewardType = TriviaRewardType::JOKER_HINT;
            joker->_rewardAmount = RewardDynamicAmount::MEDIUM_REWARD;
            VectorIcon* icon = UIKit::CreateIcon(back, "Day Joker", IconKind::Hint, 100);
            Place(icon->GetComponent<RectTransform>(), kCentre, {0, 0});
            // The joker's amount is given as a reward size, not a number, so its text starts empty
            // and goes to the component. A diamond cell knows its number and writes it straight
            // away.
            joker->_rewardAmoutText = Body(back, "Day Amount", "", 40, {170, 60}, kBottom, {0, 14}, false);
            cell = joker;
        } else if (c.diamonds > 0) {
            auto* money = border->gameObject()->AddComponent<JR_DailyReward_Money>();
            money->_diamondAmount = c.diamonds;
            VectorIcon* icon = UIKit::CreateIcon(back, "Day Diamond", IconKind::Diamond, 100);
            Place(icon->GetComponent<RectTransform>(), kCentre, {0, 0});
            Body(back, "Day Amount", "X" + std::to_string(c.diamonds), 40, {170, 60}, kBottom, {0, 14},
                 false);
            cell = money;
        } else {
            auto* skinCell = border->gameObject()->AddComponent<JR_DailyReward_Skin>();
            // The link is made by name, which works because AddShopItems names each item's object
            // after its look. If no name matches, the cell is left without an item.
            for (const auto& item : shop.AvailableItems)
                if (item && item->name() == looks[static_cast<size_t>(c.skin)].name)
                    skinCell->_associatedItem = item;
            Preview(back, looks[static_cast<size_t>(c.skin)], 170, {0, -10});
            cell = skinCell;
        }
        Image* veil = Panel(border, "Day Claimed", kCentre, {200, 300}, {0, 0}, {0.1f, 0.11f, 0.2f, 0.55f});
        veil->cornerRadius = 26;
        // The check mark is a child of the veil, so it can be seen only while the veil is active
        // as well.
        VectorIcon* check = UIKit::CreateIcon(veil, "Day Check", IconKind::Check, 110);
        (void)check;
        cell->_spinningSprite = spin->gameObject();
        cell->_lockedVeil = veil->gameObject();
        cell->_alreadyUnlockedImage = check->gameObject();
        cell->_caseBorder = border;
        cell->_caseBackground = back;
        cell->_selectedColor_Border = UIKit::kGold;
        cell->_unselectedColor_Border = UIKit::kNeutralEdge;
        cell->_selectedColor_Background = {1.0f, 0.97f, 0.85f, 1};
        cell->_unselectedColor_Background = UIKit::kWhite;
        // A cell enlarged by 1.06 measures 212 by 318, which still fits the grid's steps of 220 by
        // 330, so it does not run into its neighbours.
        cell->_scaleMultiplier = 1.06f;
        // The list is in day order, with day 1 at index 0.
        manager->_dailyRewards.emplace_back(cell);
    }
    const Ref<JR_DailyRewardManager> managerRef = manager;
    KitBtn(
        popup.body, MetaScreens::kDailyClaimButton, "CLAIM", ButtonStyle::Primary,
        [managerRef] {
            if (managerRef) managerRef->ClaimReward();
        },
        {480, 150}, kBottom, {0, 20}, IconKind::Gift);

    // A skin cell's popup: wear the new skin now.
    CanvasGroup* secret = UIFactory::CreatePanel(canvas, "Daily Skin Popup");
    KitPopup skinPopup = UIKit::CreatePopup(secret, "Daily Skin Window", "EXCLUSIVE SKIN", {760, 560});
    if (skinPopup.title) MarkTranslatable(skinPopup.title);
    secret->gameObject()->SetActive(false);
    const Ref<GameObject> secretRef = secret->gameObject();
    const Ref<CanvasGroup> rootRef = root;
    KitBtn(skinPopup.body, MetaScreens::kDailyEquipButton, "EQUIP", ButtonStyle::Primary,
           [managerRef, secretRef, rootRef] {
               // The list mixes three kinds of cell; dynamic_cast gives null for the diamond and
               // joker cells, which are passed over. The two closing steps lie outside the manager
               // check, so this window and the daily popup behind it go away even when there is
               // nothing to equip.
               JR_DailyRewardManager* m = managerRef.get();
               if (m)
                   for (const auto& cell : m->_dailyRewards)
                       if (auto* skinCell = dynamic_cast<JR_DailyReward_Skin*>(cell.get());
                           skinCell && skinCell->_isUnlocked)
                           if (ShopManager* s = ShopManager::Instance.get())
                               s->EquipSpecificItem(skinCell->_associatedItem.get());
               if (secretRef) secretRef->SetActive(false);
               if (rootRef) rootRef->gameObject()->SetActive(false);
           },
           {400, 140}, kBottom, {0, 30});
    // Days 3 and 6 are both skin cells and share this one window. It is linked last because the
    // cells are made before the window.
    for (const auto& cell : manager->_dailyRewards)
        if (auto* skinCell = dynamic_cast<JR_DailyReward_Skin*>(cell.get()))
            skinCell->_associatedPopup = secret->gameObject();
}

// ---------------------------------------------------------------- mystery gauge

void BuildMystery(Transform* canvas, GameObject* managers) {
    auto* panel = PanelOf<UIPanel>(canvas, "Mystery", UIPanelName::MYSTERY);
    Veil(panel, 0.7f);
    GameText(panel, "Mystery Title", "MYSTERY REWARD", 96, {1000, 150}, kTop, {0, -260}, true);
    auto* mystery = managers->AddComponent<MysteryManager>();
    KitGauge gauge = UIKit::CreateGauge(panel, "Mystery Gauge", 520, UIKit::kGold, 0);
    Place(gauge.back->GetComponent<RectTransform>(), kCentre, {0, 220});
    mystery->mysteryFillingImage = gauge.fill;
    mystery->mysteryItemPercentage = gauge.label;
    gauge.label->fontSize = 90;
    Place(gauge.label->GetComponent<RectTransform>(), kCentre, {0, -330});
    // The gift lies in the gauge's hole, so the filling ring runs around it.
    VectorIcon* gift = UIKit::CreateIcon(gauge.hole, "Mystery Image", IconKind::Gift, 220);
    mystery->mysteryImage = gift->gameObject();
    // This holder is centred on the same spot as the gauge, and every skin's picture is placed at
    // its centre. The pictures therefore lie on top of each other and depend on the manager to
    // show one at a time.
    GameObject* preview = UiRect(panel, "Mystery Preview", kCentre, {400, 400}, {0, 220})->gameObject();
    mystery->previewImage = preview;
    for (const SkinLibrary::SkinLook& look : SkinLibrary::ExclusiveSkins()) {
        // The picture and the skin to wear come from the same look, so an entry cannot show one
        // skin and equip another.
        skinExclus s;
        s.skinDisplay = Preview(preview, look, 380, {0, 0});
        s.skinEquipe = SkinLibrary::CrowdSkin(look);
        mystery->listSkins.push_back(s);
    }
    // Under the gauge's percentage, clear of it.
    GameText(panel, "Exclusive Label", "EXCLUSIVE SKIN", 56, {800, 80}, kCentre, {0, -235}, true);
    const Ref<MysteryManager> ref = mystery;
    KitButton unlock;
    // The button is needed in two forms: the ad component takes the reward function, and `unlock`
    // receives the kit parts whose root goes to the manager below.
    auto* ad = AdBtn(panel, MetaScreens::kMysteryUnlockButton, "UNLOCK", ButtonStyle::Gold, {560, 160},
                     kBottom, {0, 460}, &unlock);
    ad->placementId = "MysteryReward";
    ad->onReward = [ref] {
        if (ref) ref->UnlockCurrentSkin();
    };
    KitButton noThanks = KitBtn(panel, MetaScreens::kMysteryNoThanksButton, "NO THANKS", ButtonStyle::Neutral,
                                [ref] {
                                    if (ref) ref->Continue();
                                },
                                {420, 120}, kBottom, {0, 300});
    // CONTINUE and NO THANKS stand at the same place, 300 above the lower edge, and both call
    // Continue. They are separate objects, so the manager can show whichever suits the moment.
    KitButton cont = KitBtn(panel, MetaScreens::kMysteryContinueButton, "CONTINUE", ButtonStyle::Primary,
                            [ref] {
                                if (ref) ref->Continue();
                            },
                            {560, 160}, kBottom, {0, 300});
    mystery->unlockDanceButton = unlock.root->gameObject();
    mystery->noThanksButton = noThanks.root->gameObject();
    mystery->continueButton = cont.root->gameObject();
    // The three buttons start at scale zero but active. Nothing here scales them up again; the
    // manager holds their objects for that.
    for (GameObject* b : {unlock.root->gameObject(), noThanks.root->gameObject(), cont.root->gameObject()})
        b->transform.localScale = Vector3::zero();
}

// ---------------------------------------------------------------- currency wheel

void BuildWheel(Transform* canvas, const LevelData& data) {
    // The level end panel is found by its name and must carry the success panel component. If
    // either is absent no wheel is made, and the other meta screens are not affected.
    Transform* levelEnd = canvas->Find("Level End");
    if (!levelEnd) return;
    auto* success = levelEnd->gameObject()->GetComponent<SuccessPanel_TRIV_V2>();
    if (!success) return;
    // Room for the dial: the key and the extra reward go above the chest.
    if (Transform* key = levelEnd->Find("Bonus Key"))
        key->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({280, 360});
    if (Transform* extra = levelEnd->Find("Extra Reward"))
        extra->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({-260, 360});
    if (Transform* purse = levelEnd->Find("Purse"))
        purse->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, -105});

    GameObject* dial = UiRect(levelEnd, "Wheel", kCentre, {400, 400}, {0, -390})->gameObject();
    auto* wheel = dial->AddComponent<MiniGameCurrencyUI>();
    const LevelData::Section s = data.Component("MiniGameCurrencyUI");
    s.Read("timeNeedleMove", wheel->timeNeedleMove);
    s.Read("delayCollectDisplay", wheel->delayCollectDisplay);
    // The range ends 10 degrees inside the outer sectors' edges at 90 and -90, so every angle
    // within it falls in a sector.
    wheel->rangeAngle = {80, -80};
    // Sectors from left to right: x2, x3, x5, x3, x2 (angles measured from straight up, left positive).
    struct Sector {
        float from, to, mult;
        Color colour;
    };
    // Five sectors of 36 degrees each fill the dial's upper half, from 90 down to -90.
    const Sector sectors[] = {{90, 54, 2, UIKit::kSecondary},
                              {54, 18, 3, UIKit::kPrimary},
                              {18, -18, 5, UIKit::kGold},
                              {-18, -54, 3, UIKit::kPrimary},
                              {-54, -90, 2, UIKit::kSecondary}};
    // The same sectors again, grouped by multiplier for the wheel to look up, while the table
    // above is only drawn. The two must be changed together, or the needle would point at one
    // number and pay another. An angle of 30 lies between 54 and 18, which is x3 in both.
    wheel->listMultiplicator = {{{{90, 54}, {-54, -90}}, 2}, {{{54, 18}, {-18, -54}}, 3}, {{{18, -18}}, 5}};
    for (const Sector& sec : sectors) {
        Image* wedge = Panel(dial, "Sector x" + std::to_string(static_cast<int>(sec.mult)), kCentre,
                             {400, 400}, {0, 0}, sec.colour);
        wedge->type = ImageType::Filled;
        wedge->fillMethod = FillMethod::Radial360;
        // Each sector is a whole disc of which only its share is filled: 36 of 360 degrees is 0.1.
        wedge->fillAmount = (sec.from - sec.to) / 360.0f;
        wedge->cornerRadius = 200;
        // The fill runs clockwise from the top: turn it so it starts at `from` (left of the top).
        wedge->transform().localRotation = Quaternion::Euler(0, 0, sec.from);
        // The sector's middle in radians. Angles count from straight up with left positive, hence
        // the minus before the sine. The first sector's middle is 72 degrees, which puts its label
        // at about x = -133, y = 43.
        const float mid = (sec.from + sec.to) * 0.5f * 3.14159265f / 180.0f;
        Text* label = Body(dial, "Sector Label", "x" + std::to_string(static_cast<int>(sec.mult)), 44,
                           {110, 60}, kCentre, {-140.0f * std::sin(mid), 140.0f * std::cos(mid)}, false);
        UIKit::StyleGameText(label);
    }
    GameObject* pivot = UiRect(dial, "Needle Pivot", kCentre, {10, 10}, {0, 0})->gameObject();
    // The needle stands on its lower edge inside a small pivot at the dial's centre, so turning
    // the pivot swings it around the hub. At 190 long it stays within the dial's radius of 200.
    Image* needle = Panel(pivot, "Needle", kBottom, {18, 190}, {0, 0}, UIKit::kInk);
    needle->cornerRadius = 9;
    Image* cap = Panel(dial, "Needle Cap", kCentre, {60, 60}, {0, 0}, UIKit::kInk);
    cap->cornerRadius = 30;
    wheel->pivotNeedle = pivot;
    // The wheel and the success panel each keep a link to the other.
    wheel->successPanel = success;
    success->currencyWheel = wheel;
    // The success panel may have no plain collect button. The wheel then gets none, and the
    // listener at the end of this function is not added.
    if (success->buttonReward) wheel->buttonNormalCollect = success->buttonReward->gameObject();

    const Ref<MiniGameCurrencyUI> wheelRef = wheel;
    // The rewarded collect: its ad stops the needle and pays the purse times the multiplier under it.
    auto holder = std::make_shared<Ref<RewardedX3>>();
    // Uses the same late-filled holder as AdBtn, which cannot serve here because it adds a
    // MetaAdButton and this button needs a RewardedX3.
    KitButton ad = KitBtn(
        levelEnd, MetaScreens::kWheelAdButton, "GET", ButtonStyle::Gold,
        [holder] {
            if (RewardedX3* x3 = holder->get()) x3->OnTap();
        },
        {520, 130}, kBottom, {0, 420}, IconKind::Play);
    auto* adButton = ad.button->gameObject()->AddComponent<RewardedX3>();
    *holder = adButton;
    adButton->minGameScript = wheel;
    wheel->buttonRewardedCollect = ad.root->gameObject();
    // The purse times the multiplier under the needle, below the needle's hub, clear of its sweep.
    Text* amount = GameText(dial, "Rewarded Amount", "", 56, {300, 64}, kCentre, {0, -52}, false);
    UIKit::StyleGameText(amount, UIKit::kGold);
    wheel->rewardedCurrency = amount;
    // The plain collect also stops the needle.
    if (Button* collect = success->buttonReward.get())
        collect->onClick.AddListener([wheelRef] {
            // This is added next to the listeners the button already has and does not replace
            // them.
            if (wheelRef) wheelRef->RestartLevel();
        });
}
}  // namespace

namespace MetaScreens {
// Makes one item per shop look as a child of the shop's object. Other code depends on two things
// here: the items' order, which the card grid uses to find the pictures, and their names, which
// the daily reward uses to find its skins. A second call on the same shop would add a second set.
void AddShopItems(ShopManager& shop, Transform* grid) {
    (void)grid;
    const auto& looks = SkinLibrary::ShopSkins();
    for (size_t i = 0; i < looks.size(); ++i) {
        GameObject* g = NewGameObject(looks[i].name, &shop.gameObject()->transform);
        auto* item = g->AddComponent<EquipableItem>();
        // The first look is priced 0 and the others 1. The amount on the unlock button does not
        // come from here but from the shop's CurrentUnlockPrice.
        item->Price = i == 0 ? 0 : 1;
        item->EquipableItemGO = SkinLibrary::UiPreview(looks[i], 340);
        item->skinToEquip = SkinLibrary::CrowdSkin(looks[i]);
        shop.AvailableItems.emplace_back(item);
    }
}

// The canvas should already hold "Title Screen" and "Level End". Without the title screen there is
// no key road, shop button or quest set-up, but the shop panel, the daily reward and the mystery
// panel are still built.
void Build(Transform* canvas, const LevelData& data, GameManager_TRIV_V2& gm) {
    (void)gm;
    GameObject* managers = NewGameObject("Meta Managers");
    auto* keys = managers->AddComponent<TR_KeyManager>();
    keys->_showKeysDuringGameplay = false;
    data.Component("TR_KeyManager").Read("_maxKeyNumber", keys->_maxKeyNumber);

    // Needed only while building, since the shop's refresh keeps its own copy.
    std::vector<ShopCard> cards;
    ShopManager* shop = BuildShop(canvas, managers, cards);
    if (Transform* title = canvas->Find("Title Screen")) {
        BuildKeyRoad(title, *keys);
        if (shop) BuildTitleEntries(title, managers, *shop);
    }
    if (shop) BuildDailyReward(managers, *shop);
    BuildMystery(canvas, managers);
    BuildWheel(canvas, data);
    // This hook is a static member, so it outlives the objects built here. It captures nothing and
    // looks the managers up when called, so it uses whichever ones exist at that moment.
    SuccessPanel_TRIV_V2::DisplayMysteryPanel = [] {
        if (MysteryManager* m = MysteryManager::Instance.get()) {
            m->DisplayMysteryPanel();
            return;
        }
        // Without a mystery manager the run simply goes on. The level is raised before the
        // restart, so the restart already finds the new one; during a quest the level stays as it
        // is and only the restart happens.
        GameManager_TRIV_V2* run = GameManager_TRIV_V2::instance.get();
        if (run && !run->QuestOn())
            if (LevelManager_TRIV_V2* lvl = LevelManager_TRIV_V2::Instance.get()) lvl->LevelUp();
        if (run) run->Restart();
    };
}
}  // namespace MetaScreens
