/*
 * The template scene is assembled here in code, with its tuning values read from the level data,
 * and then run by TemplateHub. Build makes the managers, one canvas with the main screen, and a
 * set of hidden popups that Screen registers in the hub under a key. Buttons reach the hub and the
 * economy components through Ref captures that are checked at each tap. Components that need their
 * fields at start-up are added to inactive objects, wired, and activated last, so the order of
 * steps in Build matters. At run time the hub keeps at most one popup open and copies the
 * economy's state into the texts every frame.
 */
#include "app/scenes/TemplateScene.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "app/LevelData.h"
#include "economy/CashDisplayer.h"
#include "economy/Challenge.h"
#include "economy/ChallengeDisplayer.h"
#include "economy/ChallengeManager.h"
#include "economy/CustomItemRewardedButton.h"
#include "economy/CustomizationManager.h"
#include "economy/DailyChallengeManager.h"
#include "economy/LotteryManager.h"
#include "economy/LotteryReward.h"
#include "economy/OfflineManager.h"
#include "economy/OfflineReward.h"
#include "economy/OfflineRewardedButton.h"
#include "economy/RB_GetNewDailyChallenge.h"
#include "economy/RB_RespinLottery.h"
#include "economy/SlotMachine.h"
#include "economy/StartRewardedButton.h"
#include "economy/UIPanelLootBox.h"
#include "economy/Upgrade.h"
#include "economy/UpgradeManager.h"
#include "framework/SoundManager.h"
#include "framework/ToggleAmbiantMusic.h"
#include "framework/ToggleFXButton.h"
#include "framework/ToggleSettingsMenu.h"
#include "framework/ToggleVibration.h"
#include "framework/UITabManager.h"
#include "framework/UserConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PageView.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "questions/TraductionManager.h"
#include "run/LevelManager.h"
#include "services/LimitedCashRewardedButton.h"
#include "services/MonetizationManager.h"

namespace {
using json = nlohmann::json;

// The key itself is the fallback, both without a translation manager and when the lookup gives an
// empty text, so a missing entry shows the English key instead of a blank.
std::string Tr(const std::string& key) {
    const std::string text = TraductionManager::Instance ? TraductionManager::Instance->GetTranslation(key) : key;
    return text.empty() ? key : text;
}

// Place writes through the pointer without a check, so RectOf must be given a component whose
// object has a RectTransform.
void Place(RectTransform* rt, float x, float y) { rt->SetAnchoredPosition({x, y}); }
RectTransform* RectOf(Component* c) { return c->GetComponent<RectTransform>(); }

// Reads a value of the level data, keeping the default (with an error line) when it has the wrong type.
template <class T>
T Value(const json& j, const char* key, T fallback) {
    // A missing key is normal and gives the fallback silently; a value that cannot be converted is
    // logged. Numbers convert without an error: 2.7 read as an int becomes 2.
    if (!j.is_object() || !j.contains(key)) return fallback;
    try {
        return j.at(key).get<T>();
    } catch (const json::exception& e) {
        Log::Error(std::string("template.json: ") + key + ": " + e.what());
        return fallback;
    }
}
// Returns a reference into j, or to a shared empty object, so calls can be chained through levels
// that may be absent. The result is valid only while j lives. The empty value is an object, not an
// array: is_array() is false for it and a range loop over it runs zero times.
const json& Field(const json& j, const char* key) {
    static const json empty = json::object();
    return j.is_object() && j.contains(key) ? j.at(key) : empty;
}

// The match is exact, capitals included; any other word gives UNDEFINED.
UnlockType UnlockTypeOf(const std::string& s) {
    if (s == "UNLOCK_STARS") return UnlockType::UNLOCK_STARS;
    if (s == "REACH_LEVEL") return UnlockType::REACH_LEVEL;
    if (s == "WATCH_REWARDED") return UnlockType::WATCH_REWARDED;
    return UnlockType::UNDEFINED;
}

// Any kind but "ReachLevelX" becomes a Challenge_CompleteXLevels. Both callers pass an inactive
// parent, so Target is set before the challenge wakes. The cast gives the two branches of the
// conditional one common pointer type.
Challenge* MakeChallenge(const json& c, Transform* parent) {
    const std::string id = Value<std::string>(c, "id", "Challenge");
    GameObject* g = NewGameObject(id, parent);
    Challenge* ch = Value<std::string>(c, "kind", "") == "ReachLevelX" ? static_cast<Challenge*>(g->AddComponent<Challenge_ReachLevelX>())
                                                                     : g->AddComponent<Challenge_CompleteXLevels>();
    ch->Target = Value<float>(c, "Target", 1);
    return ch;
}

// A popup screen with its title and a close button at its foot; hidden until opened.
// A kit card placed at (x, y): the card and its shadow sit in one holder, which is what moves.
Image* PlacedCard(UIParent parent, const std::string& name, Vector2 size, float x, float y) {
    // Since the holder carries both card and shadow, code that hides a card must switch its
    // parent, as Build does for the loot reward, the daily waiting card and the won item.
    GameObject* holder = CreateUIObject(name + " Holder", parent.transform);
    RectTransform* rt = holder->GetComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition({x, y});
    return UIKit::CreateCard(holder, name, size);
}

// The key does three jobs: it names the popup, names its close button and indexes hub->screens.
// Build later finds the close buttons of "loot" and "wheel" by the name "Template Close " plus the
// key, so changing that pattern breaks those lookups. The title is passed as an untranslated key.
KitPopup Screen(Canvas* canvas, TemplateHub* hub, const std::string& key, const std::string& title, Vector2 size) {
    KitPopup popup = UIKit::CreatePopup(canvas, "Template " + key, Tr(title), size);
    const Ref<TemplateHub> hubRef = hub;
    KitButton close = UIKit::CreateButton(popup.body, "Template Close " + key, Tr("CLOSE"), ButtonStyle::Neutral,
                                          [hubRef] {
                                              if (hubRef) hubRef->Close();
                                          },
                                          {360, 120});
    close.root->SetAnchors({0.5f, 0}, {0.5f, 0});
    Place(close.root, 0, 60);
    hub->screens[key] = popup.root->gameObject();
    popup.root->gameObject()->SetActive(false);
    return popup;
}

// The key is looked up at the tap, not here, which lets Build create these buttons before their
// screens exist. It must equal the key given to Screen, because Open ignores an unknown one.
KitButton MenuButton(Canvas* canvas, TemplateHub* hub, const std::string& key, const std::string& label, IconKind icon,
                     float x, float y) {
    const Ref<TemplateHub> hubRef = hub;
    KitButton b = UIKit::CreateButton(
        canvas, "Template Open " + key, Tr(label), ButtonStyle::Secondary,
        [hubRef, key] {
            if (hubRef) hubRef->Open(key);
        },
        {520, 130}, icon);
    Place(b.root, x, y);
    return b;
}

void BuildSettingsMenu(Canvas* canvas) {
    // The corner gear slides the switches of sound, music and vibration in from the right.
    // The holder marks the open place; the menu slides 400 units right of it, off the screen, when closed.
    GameObject* holder = CreateUIObject("Template Settings Holder", &canvas->transform());
    RectTransform* holderRect = holder->GetComponent<RectTransform>();
    holderRect->SetAnchors({1, 1}, {1, 1});
    holderRect->sizeDelta = {340, 420};
    // Anchored to the top right corner, so negative offsets lead into the screen. The holder's
    // centre lies 190 from the right edge and its half width is 170, which leaves a margin of 20
    // when the menu is open.
    Place(holderRect, -190, -420);
    GameObject* sliding = CreateUIObject("Template Settings Menu", &holder->transform);
    sliding->GetComponent<RectTransform>()->sizeDelta = {340, 420};
    RectTransform* corner = sliding->GetComponent<RectTransform>();
    UIKit::CreateCard(sliding, "Card", {340, 420});
    auto* menu = holder->AddComponent<ToggleSettingsMenu>();
    // The gear hangs on the canvas and not on the sliding part, so it stays in reach while the
    // menu is closed.
    KitIconButton gear = UIKit::CreateIconButton(canvas, "Template Settings", IconKind::Gear, {});
    gear.root->SetAnchors({1, 1}, {1, 1});
    Place(gear.root, -90, -100);
    menu->MenuIcon = gear.disc;
    menu->MENU_GO = corner->gameObject();
    menu->ClosedOffset = 400;
    // The menu starts closed, at the same distance as ClosedOffset; the two values must change
    // together. At 400 its centre is 210 beyond the screen's edge, and with a half width of 170
    // its left side stays 40 outside.
    corner->transform().localPosition.x = 400;
    const Ref<ToggleSettingsMenu> menuRef = menu;
    gear.button->onClick.AddListener([menuRef] {
        if (menuRef) menuRef->Toggle();
    });
    KitButton sound =
        UIKit::CreateButton(corner, "Template Sound", Tr("SOUND"), ButtonStyle::Primary, {}, {290, 110});
    Place(sound.root, 0, 130);
    auto* fx = sound.root->gameObject()->AddComponent<ToggleFXButton>();
    // The component is added to the button's own object after the button exists, so the listener
    // is attached afterwards, with a Ref that makes a tap do nothing once the component is gone.
    sound.button->onClick.AddListener([fx = Ref<ToggleFXButton>(fx)] {
        if (fx) fx->Action();
    });
    KitButton music =
        UIKit::CreateButton(corner, "Template Music", Tr("MUSIC"), ButtonStyle::Primary, {}, {290, 110});
    Place(music.root, 0, 0);
    auto* ambiant = music.root->gameObject()->AddComponent<ToggleAmbiantMusic>();
    ambiant->ButtonImage = music.face;
    music.button->onClick.AddListener([m = Ref<ToggleAmbiantMusic>(ambiant)] {
        if (m) m->Toggle();
    });
    KitButton vib = UIKit::CreateButton(corner, "Template Vibration", Tr("VIBRATION"), ButtonStyle::Primary,
                                        {}, {290, 110});
    Place(vib.root, 0, -130);
    auto* vibration = vib.root->gameObject()->AddComponent<ToggleVibration>();
    vibration->ButtonImage = vib.face;
    vib.button->onClick.AddListener([v = Ref<ToggleVibration>(vibration)] {
        if (v) v->Toggle();
    });
}

}  // namespace

// ---- TemplateHub ------------------------------------------------------------------------------------

void TemplateHub::Awake() { Instance = this; }

// Refresh runs after TranslateTexts, which treats every text as a lookup key: a composed text such
// as "LEVEL 3" is written after the lookup and not fed into it.
void TemplateHub::Start() {
    // The screens were built before the language was known: every fixed text is its English key,
    // translated now into the player's language.
    TranslateTexts();
    Refresh();
    // The offline window opens by itself when something was earned while away.
    if (UpgradeManager::Instance) UpgradeManager::Instance->ShowOfflineReward();
}

// The displays are polled each frame, so the economy code need not tell the hub about a change.
void TemplateHub::Update() { Refresh(); }

void TemplateHub::TranslateTexts() {
    if (!TraductionManager::Instance) return;
    // The true argument includes inactive objects; without it the texts of the closed popups would
    // keep their English keys.
    for (Text* t : Engine::Current()->FindObjectsOfType<Text>(true)) {
        if (t->text.empty()) continue;
        // The current text serves as the key. When the lookup gives nothing, the text stays as it
        // was.
        const std::string translated = TraductionManager::Instance->GetTranslation(t->text);
        if (!translated.empty()) t->text = translated;
    }
}

// Any unknown name shows a coin, which is also the default element name Build uses for the slot
// machine's data.
IconKind TemplateHub::IconOf(const std::string& element) {
    if (element == "Diamond") return IconKind::Diamond;
    if (element == "Key") return IconKind::Key;
    if (element == "Chest") return IconKind::Chest;
    return IconKind::Coin;
}

// The current screen is closed first, even when the new key turns out to be unknown, so such a
// call leaves no popup open.
void TemplateHub::Open(const std::string& screen) {
    Close();
    auto it = screens.find(screen);
    if (it == screens.end() || !it->second) return;
    it->second->SetActive(true);
    // Recorded before the loot box is shown, because Close finds the screen to hide by this name.
    openScreen = screen;
    if (screen == "loot" && lootBox) lootBox->Show(0.2f);
    // The pop-in plays on the child named "Window" when there is one; a screen without it simply
    // appears.
    if (GameObject* window = it->second->transform.Find("Window") ? it->second->transform.Find("Window")->gameObject() : nullptr)
        UIKit::PopIn(window);
    Log::Info("Template screen: " + screen);
}

// With nothing open this returns at once, so several callbacks may ask for the same close. The
// name is cleared even if the screen's object no longer exists.
void TemplateHub::Close() {
    if (openScreen.empty()) return;
    if (auto it = screens.find(openScreen); it != screens.end() && it->second) it->second->SetActive(false);
    openScreen.clear();
}

// Stands in for a won level. The counter goes up before the events are sent, so a challenge that
// reads the level while handling them sees the new number, and progress is saved once both events
// are out.
void TemplateHub::PlayLevel() {
    if (LevelManager::Instance) LevelManager::Instance->LevelUp();
    if (ChallengeManager::Instance) {
        ChallengeManager::Instance->DispatchChallengeEvent("levelSuccess", 1);
        ChallengeManager::Instance->DispatchChallengeEvent("levelUp", 1);
        ChallengeManager::Instance->SaveProgress();
    }
    // The daily manager is sent no event from here; it is only asked to save.
    if (DailyChallengeManager::Instance) DailyChallengeManager::Instance->SaveProgress();
}

// Does nothing unless the daily challenge is COMPLETED, so one in progress or already claimed
// gives no second gift.
void TemplateHub::ClaimDaily() {
    DailyChallengeManager* d = DailyChallengeManager::Instance.get();
    if (!d || !d->CurrentChallenge || d->CurrentChallenge->CurrentStatus != ChallengeState::COMPLETED) return;
    // The gift is a loot box.
    Open("loot");
    // Open has by now replaced the challenges screen with the loot box, so the claim is made while
    // the daily card is out of sight.
    d->TryClaimGift();
}

// Everything shown is checked for null first, so the hub can run with displays or managers that
// are absent.
void TemplateHub::Refresh() {
    if (levelText && LevelManager::Instance)
        levelText->text = Tr("LEVEL") + " " + std::to_string(LevelManager::Instance->CurrentLevelIndex);
    // Fills one challenge row. The fraction is clamped to 0..1 for the bar, while the text shows
    // the raw progress and target. The badge appears for any status but IN_PROGRESS, so a
    // completed challenge shows it before it is claimed.
    auto show = [](ChallengeRow& row, Challenge* c) {
        if (!c) return;
        if (row.description) row.description->text = c->ShownDescription();
        if (row.progress) row.progress->text = Challenge::NumberText(c->m_CurrentProgress) + "/" + Challenge::NumberText(c->Target);
        if (row.fill && row.back) UIKit::SetValue(KitBar{row.back.get(), row.fill.get(), row.progress.get()}, std::clamp(c->GetProgress01(), 0.0f, 1.0f));
        if (row.claimed) row.claimed->SetActive(c->CurrentStatus != ChallengeState::IN_PROGRESS);
    };
    for (ChallengeRow& row : rows) show(row, row.challenge.get());
    // Shows on each reel the element its slot reports. The remainder wraps the index round the
    // element list: with 4 elements, index 9 shows element 1. The test n > 0 must come first, as a
    // remainder by zero is undefined, and the index must not be negative. The loop stops at the
    // shorter of the icon and slot lists.
    if (SlotMachine* m = slots.get()) {
        const int n = static_cast<int>(m->elementsSlot.size());
        for (size_t i = 0; i < slotIcons.size() && i < m->listSlots.size(); ++i)
            if (slotIcons[i] && m->listSlots[i] && n > 0)
                slotIcons[i]->icon = IconOf(m->elementsSlot[static_cast<size_t>(m->listSlots[i]->ShownIndex() % n)].spriteElement);
    }
}

// ---- The builder ------------------------------------------------------------------------------------

void TemplateScene::Build() {
    // The level data must stay alive for the whole function: root and the results of Field are
    // references into it.
    const LevelData data = LevelData::Load(kSceneName);
    const json& root = data.root();

    GameObject* cam = NewGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = UIKit::Hex(0x4FC3F7);

    // Managers: translations, sound, ads, the level counter and the template economy.
    GameObject* managers = NewGameObject("Template Managers");
    managers->AddComponent<TraductionManager>();
    auto* sound = NewGameObject("Sound Manager")->AddComponent<SoundManager>();
    sound->MenuSoundAudioSource = NewGameObject("Menu Sound", &sound->transform())->AddComponent<AudioSource>();
    NewGameObject("Monetization Manager")->AddComponent<MonetizationManager>();
    managers->AddComponent<LevelManager>();

    // The values of the upgrade manager are read early because OfflineUpgrade is needed while the
    // upgrades are made; the manager itself is built further down, once they exist.
    const json& um = Field(root, "UpgradeManager");
    GameObject* upgradesRoot = NewGameObject("Template Upgrades");
    std::vector<Upgrade*> upgrades;
    Upgrade* offlineUpgrade = nullptr;
    const std::string offlineName = Value<std::string>(um, "OfflineUpgrade", "Offline");

    Canvas* canvas = UIFactory::CreateCanvas("Template Canvas");
    // The hub is created before any screen or button, because Screen registers popups in it and
    // the callbacks capture a Ref to it.
    auto* hub = managers->AddComponent<TemplateHub>();
    const Ref<TemplateHub> hubRef = hub;

    // ---- The main screen: counters, the level button and the upgrades.
    KitChip cash = UIKit::CreateChip(canvas, "Template Cash", IconKind::Money, "0", {360, 100});
    RectOf(cash.back)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Place(RectOf(cash.back), -300, -100);
    // The counter rolls to each new amount of the template cash.
    cash.value->gameObject()->AddComponent<IdleCashDisplayer>();
    KitChip level = UIKit::CreateChip(canvas, "Template Level", IconKind::Key, "", {360, 100});
    RectOf(level.back)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Place(RectOf(level.back), 100, -100);
    hub->levelText = level.value;
    Text* title = UIKit::CreateGameText(canvas, "Template Title", Tr("IDLE TEMPLATE"), 96);
    Place(RectOf(title), 0, 700);
    KitButton play = UIKit::CreateButton(canvas, "Template Play", Tr("PLAY LEVEL"), ButtonStyle::Primary, [hubRef] {
        if (hubRef) hubRef->PlayLevel();
    });
    Place(play.root, 0, 520);

    const json& upgradeList = Field(root, "Upgrades");
    // Each upgrade button moves y down by 175, and the start offer is then placed 20 below the
    // final y. Three upgrades stand at 330, 155 and -20 and leave y at -195, so the offer lands at
    // -215. A fourth would push it to -390, into the row of menu buttons at -420.
    float y = 330;
    if (upgradeList.is_array())
        for (const json& u : upgradeList) {
            const std::string name = Value<std::string>(u, "UpgradeName", "Upgrade");
            KitButton b = UIKit::CreateButton(canvas, "Template Upgrade " + name, "", ButtonStyle::Gold, {}, {900, 150});
            Place(b.root, 0, y);
            y -= 175;
            Text* label = UIKit::CreateGameText(b.face, "Name", Tr(name), 48, {360, 100});
            Place(RectOf(label), -250, 0);
            Text* percent = UIKit::CreateGameText(b.face, "Percent", "", 44, {220, 100});
            Place(RectOf(percent), 40, 0);
            Text* cost = UIKit::CreateGameText(b.face, "Cost", "", 44, {240, 100});
            Place(RectOf(cost), 300, 0);
            // The kit button's own label is hidden, as the name, percent and cost texts take its
            // place.
            b.label->gameObject()->SetActive(false);
            GameObject* holder = NewGameObject(name, &upgradesRoot->transform);
            // Inactive while its fields are filled, so that the upgrade starts with its prices and
            // displays in place; it is switched on below.
            holder->SetActive(false);
            auto* up = holder->AddComponent<Upgrade>();
            // The raw name from the data is kept here and the translation goes to the label alone:
            // the offline upgrade and the start offer find their upgrades by this name.
            up->UpgradeName = name;
            up->PriceMap = Value<std::vector<int>>(u, "PriceMap", {10});
            up->MaxPriceBumpPerLevel = Value<int>(u, "MaxPriceBumpPerLevel", 10);
            up->PercentageIncreasePerLevel = Value<float>(u, "PercentageIncreasePerLevel", 10);
            up->ButtonGO = b.root->gameObject();
            up->UpgradeNameDisplayer = label;
            up->UpradeCostDisplayer = cost;
            up->CurrentLevelDisplayer = percent;
            holder->SetActive(true);
            const Ref<Upgrade> upRef = up;
            b.button->onClick.AddListener([upRef] {
                if (upRef) upRef->TryUpgrade();
            });
            upgrades.push_back(up);
            if (name == offlineName) offlineUpgrade = up;
        }

    // The start offer: a quarter of the next price of two upgrades, in cash, for a rewarded ad.
    {
        const json& so = Field(root, "StartRewardedButton");
        const std::string firstName = Value<std::string>(so, "FirstUpgrade", "Speed");
        const std::string secondName = Value<std::string>(so, "SecondUpgrade", "Power");
        // The button needs its tap action before the component that handles it exists. Both share
        // this holder, which is filled once the component has been added; until then a tap finds
        // nothing to call. The cash offer below uses the same scheme.
        auto holder = std::make_shared<Ref<StartRewardedButton>>();
        KitButton offer = UIKit::CreateButton(canvas, "Template Start Cash", "", ButtonStyle::Gold,
                                              [holder] {
                                                  if (StartRewardedButton* b = holder->get()) b->OnTap();
                                              },
                                              {420, 120}, IconKind::Play);
        Place(offer.root, 0, y - 20);
        // Switched off until both upgrades have been looked up, so the offer does not start with
        // missing ones.
        offer.root->gameObject()->SetActive(false);
        auto* start = offer.button->gameObject()->AddComponent<StartRewardedButton>();
        *holder = start;
        start->RewardText = offer.label;
        // Names are compared exactly, and with duplicates the last upgrade of that name wins.
        for (Upgrade* u : upgrades) {
            if (u->UpgradeName == firstName) start->FirstUpgrade = u;
            if (u->UpgradeName == secondName) start->SecondUpgrade = u;
        }
        // One name is reported: the first if it is missing, otherwise the second. The build
        // carries on either way.
        if (!start->FirstUpgrade || !start->SecondUpgrade)
            Log::Error("template.json: StartRewardedButton: no upgrade named " + (start->FirstUpgrade ? secondName : firstName));
        offer.root->gameObject()->SetActive(true);
    }

    managers->AddComponent<OfflineReward>();
    managers->AddComponent<OfflineManager>();
    GameObject* umObject = NewGameObject("Template Upgrade Manager");
    // Stays inactive until the offline screen below has supplied the amount text and the x4
    // button; activating it earlier would let the manager start without them.
    umObject->SetActive(false);
    auto* upgradeManager = umObject->AddComponent<UpgradeManager>();
    upgradeManager->BaseCashPerSecond = Value<float>(um, "BaseCashPerSecond", 1);
    upgradeManager->LevelCashPerSecondMultiplier = Value<float>(um, "LevelCashPerSecondMultiplier", 1.5f);
    upgradeManager->maxSeconds = Value<float>(um, "maxSeconds", 0);
    // Null when no upgrade bears the name given as OfflineUpgrade.
    upgradeManager->OfflineRewardUpgrade = offlineUpgrade;
    upgradeManager->onOfflineRewardShown = [hubRef] {
        if (hubRef) hubRef->Open("offline");
    };
    Text* levelUpText = UIKit::CreateGameText(canvas, "Template Level Up", Tr("LEVEL UP!"), 120);
    Place(RectOf(levelUpText), 0, -260);
    upgradeManager->LevelUpTextGO = levelUpText->gameObject();
    levelUpText->gameObject()->SetActive(false);

    // The six keys repeat those passed to Screen further down. The "offer" screen has no button
    // here: it opens through Upgrade::onOfferCash.
    MenuButton(canvas, hub, "offline", "OFFLINE", IconKind::Money, -265, -420);
    MenuButton(canvas, hub, "loot", "LOOT BOX", IconKind::Chest, 265, -420);
    MenuButton(canvas, hub, "challenges", "CHALLENGES", IconKind::Key, -265, -580);
    MenuButton(canvas, hub, "wheel", "WHEEL", IconKind::Coin, 265, -580);
    MenuButton(canvas, hub, "slots", "SLOTS", IconKind::Diamond, -265, -740);
    MenuButton(canvas, hub, "shop", "SHOP", IconKind::Lock, 265, -740);
    BuildSettingsMenu(canvas);
    KitButton back = UIKit::CreateButton(canvas, "Template Back", Tr("BACK"), ButtonStyle::Neutral,
                                         [] { Engine::Current()->LoadScene("game"); }, {300, 110});
    Place(back.root, 0, -880);

    // ---- Offline reward.
    {
        KitPopup p = Screen(canvas, hub, "offline", "WELCOME BACK!", {860, 1100});
        Text* info = UIKit::CreateBodyText(p.body, "Info", Tr("You earned while away"), 48, {760, 120});
        Place(RectOf(info), 0, 250);
        Text* reward = UIKit::CreateGameText(p.body, "Template Offline Amount", "", 110, {760, 160});
        UIKit::StyleGameText(reward, UIKit::kGold);
        Place(RectOf(reward), 0, 100);
        upgradeManager->OfflineRewardText = reward;
        KitButton collect = UIKit::CreateButton(p.body, "Template Collect", Tr("COLLECT"), ButtonStyle::Primary,
                                                [hubRef] {
                                                    if (UpgradeManager::Instance) UpgradeManager::Instance->CollectOfflineReward(false);
                                                    if (hubRef) hubRef->Close();
                                                },
                                                {420, 140});
        Place(collect.root, 0, -80);
        KitButton x4 = UIKit::CreateButton(p.body, "Template Collect x4", "x4", ButtonStyle::Gold, {}, {420, 140}, IconKind::Coin);
        Place(x4.root, 0, -240);
        // Handled by a component on the button's own object. The same object also goes to the
        // upgrade manager, which can then control whether the button is seen.
        auto* rb = x4.root->gameObject()->AddComponent<OfflineRewardedButton>();
        x4.button->onClick.AddListener([r = Ref<OfflineRewardedButton>(rb)] {
            if (r) r->OnTap();
        });
        upgradeManager->multiplyOfflineRewardButton = x4.root->gameObject();
    }
    umObject->SetActive(true);

    // ---- The cash offer: proposed when an upgrade is out of reach and a rewarded ad is ready.
    {
        KitPopup p = Screen(canvas, hub, "offer", "NOT ENOUGH CASH", {860, 900});
        Text* info = UIKit::CreateBodyText(p.body, "Info", Tr("Watch a video and get free cash!"), 48, {760, 160});
        Place(RectOf(info), 0, 200);
        // Read once and used for both the label and the component, so the amount promised is the
        // amount configured: 50 gives "+$50".
        const int cashReward = Value<int>(Field(root, "LimitedCashRewardedButton"), "CashReward", 50);
        auto holder = std::make_shared<Ref<LimitedCashRewardedButton>>();
        KitButton watch = UIKit::CreateButton(p.body, "Template Offer Cash", "+$" + std::to_string(cashReward),
                                              ButtonStyle::Gold,
                                              [holder] {
                                                  if (LimitedCashRewardedButton* b = holder->get()) b->OnTap();
                                              },
                                              {420, 140}, IconKind::Play);
        Place(watch.root, 0, -20);
        auto* offer = watch.button->gameObject()->AddComponent<LimitedCashRewardedButton>();
        *holder = offer;
        offer->CashReward = cashReward;
        // The screen name is tested because the offer may be hidden while another popup is open,
        // and a plain Close would then shut that one.
        offer->onOfferHidden = [hubRef] {
            if (hubRef && hubRef->openScreen == "offer") hubRef->Close();
        };
        // This callback is static and so can outlive the scene. The Ref check makes a later call
        // do nothing once the hub is gone, and building the scene again replaces the callback.
        Upgrade::onOfferCash = [hubRef] {
            if (hubRef) hubRef->Open("offer");
        };
    }

    // ---- Loot box.
    {
        KitPopup p = Screen(canvas, hub, "loot", "LOOT BOX", {860, 1000});
        auto* panel = p.root->gameObject()->AddComponent<UIPanelLootBox>();
        const json& lb = Field(root, "UIPanelLootBox");
        panel->AvailableCashRewards = Value<std::vector<int>>(lb, "AvailableCashRewards", {50, 100});
        const std::vector<float> taps = Value<std::vector<float>>(lb, "TapsToOpen", {3, 6});
        // The range is taken from a list of exactly two numbers; with any other length the panel
        // keeps its own values.
        if (taps.size() == 2) panel->TapsToOpen = {taps[0], taps[1]};
        panel->TapDuration = Value<float>(lb, "TapDuration", 0.1f);
        KitIconButton box = UIKit::CreateIconButton(p.body, "Template Loot Tap", IconKind::Chest, {}, 300);
        Place(box.root, 0, 120);
        panel->LootBoxGO = box.root->gameObject();
        Text* hint = UIKit::CreateBodyText(p.body, "Hint", Tr("Tap the box to open it"), 44, {760, 100});
        Place(RectOf(hint), 0, -120);
        // The card has the same place as the box, (0, 120), since the two are meant to be seen in
        // turn.
        Image* rewardCard = PlacedCard(p.body, "Reward", {600, 300}, 0, 120);
        Text* amount = UIKit::CreateGameText(rewardCard, "Template Loot Amount", "", 120, {560, 200});
        UIKit::StyleGameText(amount, UIKit::kGold);
        panel->RewardPanel = rewardCard->transform().parent()->gameObject();
        panel->CashAmountDisplayer = amount;
        // Found by the name Screen gave it. The result is used without a check, so the key "loot"
        // here and in the call of Screen must match.
        GameObject* close = p.body->transform().Find("Template Close loot")->gameObject();
        panel->CloseButtonGO = close;
        const Ref<UIPanelLootBox> panelRef = panel;
        box.button->onClick.AddListener([panelRef] {
            if (panelRef) panelRef->Action();
        });
        // A tap on the shown reward closes the panel once it may.
        rewardCard->gameObject()->name = "Template Loot Reward";
        // The card must catch taps for its button to work. Box and card both lead to the panel's
        // Action, which decides what a tap means at that moment.
        rewardCard->raycastTarget = true;
        rewardCard->gameObject()->AddComponent<Button>()->onClick.AddListener([panelRef] {
            if (panelRef) panelRef->Action();
        });
        panel->onClosed = [hubRef] {
            if (hubRef) hubRef->Close();
        };
        hub->lootBox = panel;
    }

    // ---- Challenges and the daily challenge.
    {
        GameObject* challengeRoot = NewGameObject("Template Challenges");
        // Inactive until the list is full, so the manager and the challenges under it wake with
        // their data. The daily root below follows the same order.
        challengeRoot->SetActive(false);
        auto* cm = challengeRoot->AddComponent<ChallengeManager>();
        const json& list = Field(root, "Challenges");
        if (list.is_array())
            for (const json& c : list) cm->AvailableChallenges.emplace_back(MakeChallenge(c, &challengeRoot->transform));
        challengeRoot->SetActive(true);

        const json& dc = Field(root, "DailyChallengeManager");
        GameObject* dailyRoot = NewGameObject("Template Daily Challenge");
        dailyRoot->SetActive(false);
        auto* dm = dailyRoot->AddComponent<DailyChallengeManager>();
        dm->HoursBetweenChallenges = Value<int>(dc, "HoursBetweenChallenges", 3);
        dm->MinutesBetweenChallenges = Value<int>(dc, "MinutesBetweenChallenges", 0);
        dm->SecondsBetweenChallenges = Value<int>(dc, "SecondsBetweenChallenges", 0);
        const json& dlist = Field(dc, "challenges");
        if (dlist.is_array())
            for (const json& c : dlist) dm->AvailableChallenges.emplace_back(MakeChallenge(c, &dailyRoot->transform));
        dailyRoot->SetActive(true);

        KitPopup p = Screen(canvas, hub, "challenges", "CHALLENGES", {940, 1500});
        // rowY is a running cursor that makeRow, capturing by reference, lowers by 215 per card.
        // With three challenges the cards lie at 560, 345 and 130, leaving -85. The daily title
        // then goes to -12, between the last card's lower edge at 35 and the daily card's upper
        // edge at -60.
        float rowY = 560;
        auto makeRow = [&](UIParent parent, const std::string& name, Challenge* c) {
            Image* card = PlacedCard(parent, name, {820, 190}, 0, rowY);
            rowY -= 215;
            TemplateHub::ChallengeRow row;
            row.challenge = c;
            row.description = UIKit::CreateBodyText(card, "Description", "", 40, {560, 70});
            Place(RectOf(row.description.get()), -100, 45);
            KitBar bar = UIKit::CreateProgressBar(card, "Gauge", {560, 44}, UIKit::kPrimary, 0);
            Place(RectOf(bar.back), -100, -40);
            row.back = bar.back;
            row.fill = bar.fill;
            row.progress = bar.label;
            KitBadge done = UIKit::CreateBadge(card, "Done", Tr("DONE"), UIKit::kPrimary, {200, 64});
            Place(RectOf(done.back), 300, 0);
            row.claimed = done.back->gameObject();
            return row;
        };
        for (const Ref<Challenge>& c : cm->AvailableChallenges) hub->rows.push_back(makeRow(p.body, "Row " + c->name(), c.get()));
        // The daily card slides aside and back when its title is tapped.
        KitButton dailyTitle = UIKit::CreateButton(p.body, "Template Daily Toggle", Tr("DAILY CHALLENGE"),
                                                   ButtonStyle::Secondary, {}, {720, 84});
        // Between the last challenge card and the daily card, clear of both.
        Place(dailyTitle.root, 0, rowY + 73);
        rowY -= 70;
        // Stretched over the popup's body, so positions inside it count as they do for the other
        // cards. It stays off until its displayer has all its parts.
        GameObject* dailyPanel = CreateUIObject("Template Daily Panel", &p.body->transform());
        dailyPanel->GetComponent<RectTransform>()->StretchToParent();
        dailyPanel->SetActive(false);
        GameObject* openMark = CreateUIObject("Daily Open Place", &p.body->transform());
        GameObject* closedMark = CreateUIObject("Daily Closed Place", &p.body->transform());
        closedMark->transform.localPosition.x = 1100;  // beyond the screen's right edge
        // This row has no challenge and is not added to hub->rows, so Refresh leaves it alone; the
        // DailyChallengeDisplayer receives its parts instead. The done badge is hidden because the
        // displayer is given separate objects for each state.
        TemplateHub::ChallengeRow row = makeRow(dailyPanel, "Template Daily", nullptr);
        row.claimed->SetActive(false);
        // makeRow has already moved the cursor past the daily card; adding 215 gives the card's
        // own height back. The badge, the claim button and the waiting card are placed from it in
        // the same area, so they have to be shown one at a time.
        const float dailyY = rowY + 215;
        GameObject* inProgress = UIKit::CreateBadge(dailyPanel, "In Progress", Tr("IN PROGRESS"), UIKit::kSecondary, {300, 70}).back->gameObject();
        Place(RectOf(inProgress->GetComponent<Image>()), 0, dailyY - 140);
        KitButton claim = UIKit::CreateButton(dailyPanel, "Template Claim", Tr("CLAIM"), ButtonStyle::Gold, [hubRef] {
            if (hubRef) hubRef->ClaimDaily();
        }, {360, 120});
        Place(claim.root, 0, dailyY - 150);
        Image* waiting = PlacedCard(dailyPanel, "Waiting", {700, 200}, 0, dailyY - 200);
        Text* next = UIKit::CreateBodyText(waiting, "Next", Tr("Next challenge in"), 40, {600, 60});
        Place(RectOf(next), 0, 55);
        Text* timer = UIKit::CreateGameText(waiting, "Template Daily Timer", "", 56, {400, 70});
        Place(RectOf(timer), 0, -5);
        KitButton fresh = UIKit::CreateButton(waiting, "Template New Daily", Tr("NEW CHALLENGE"), ButtonStyle::Secondary, {}, {420, 80});
        Place(fresh.root, 0, -70);
        auto* rb = fresh.root->gameObject()->AddComponent<RB_GetNewDailyChallenge>();
        fresh.button->onClick.AddListener([r = Ref<RB_GetNewDailyChallenge>(rb)] {
            if (r) r->OnTap();
        });
        auto* display = dailyPanel->AddComponent<DailyChallengeDisplayer>();
        display->ChallengeDescription = row.description;
        display->ChallengeProgressJauge = row.back;
        display->ChallengeProgressFill = row.fill;
        display->ChallengeProgressText = row.progress;
        display->IN_PROGRESS_GO = inProgress;
        display->COMPLETED_GO = claim.root->gameObject();
        // The holder is passed, not the card, so that the shadow is hidden along with it.
        display->CLAIMED_GO = waiting->transform().parent()->gameObject();
        display->TimeUntilNextChallengeDisplayer = timer;
        display->OpenPosition = openMark;
        display->ClosedPosition = closedMark;
        dailyPanel->SetActive(true);
        const Ref<DailyChallengeDisplayer> displayRef = display;
        dailyTitle.button->onClick.AddListener([displayRef] {
            if (displayRef) displayRef->ToggleState();
        });
    }

    // ---- Prize wheel.
    {
        KitPopup p = Screen(canvas, hub, "wheel", "PRIZE WHEEL", {900, 1300});
        // A corner radius of half the side makes a disc. The cells on it are 600 wide, which
        // leaves a rim of 20 all round.
        Image* wheelBack = UIFactory::CreateImage(p.body, "Template Wheel", UIKit::kInk, {640, 640});
        wheelBack->cornerRadius = 320;
        GameObject* wheelGo = wheelBack->gameObject();
        Place(RectOf(wheelGo->GetComponent<Image>()), 0, 170);
        const Color colours[] = {UIKit::kPrimary, UIKit::kSecondary, UIKit::kWarning, UIKit::kGold, UIKit::kDiamond, UIKit::kNeutral};
        GameObject* lotteryObject = NewGameObject("Template Lottery");
        // Activated at the end of this block, after the cells, buttons and preview have been
        // assigned.
        lotteryObject->SetActive(false);
        auto* lottery = lotteryObject->AddComponent<LotteryManager>();
        lottery->prizeWheel = wheelGo;
        const json& cells = Field(Field(root, "LotteryManager"), "cells");
        const size_t n = cells.is_array() ? cells.size() : 0;
        for (size_t i = 0; i < n; ++i) {
            // All cells are full discs on one centre, cut to slices by their radial fill; the fill
            // amounts are not set here. The colours repeat after six, so cell 6 has the colour of
            // cell 0.
            Image* part = UIFactory::CreateImage(wheelGo, "Cell " + std::to_string(i), colours[i % 6], {600, 600});
            part->type = ImageType::Filled;
            part->fillMethod = FillMethod::Radial360;
            part->cornerRadius = 300;
            auto* cell = part->gameObject()->AddComponent<LotteryRewardMoney>();
            cell->rewardValue = Value<int>(cells[i], "rewardValue", 0);
            cell->rewardRarity = Value<float>(cells[i], "rewardRarity", 1);
            cell->rewardWheelPart = part;
            // The value text sits 210 above this pivot, so turning the pivot carries the text
            // round the wheel to the middle of its slice.
            GameObject* pivot = CreateUIObject("Pivot", &part->transform());
            cell->rewardPivot = pivot;
            Text* t = UIKit::CreateGameText(pivot, "Value", "", 44, {200, 70});
            Place(RectOf(t), 0, 210);
            cell->rewardText = t;
            // Both lists get the cells in the order of the data; no ranking by rarity happens
            // here.
            lottery->currentLotteryRewards.emplace_back(cell);
            lottery->LotteryRewardsRarityOrder.emplace_back(cell);
        }
        // A child of the popup and not of the wheel, so it stays put while the wheel turns. The
        // rim's top is at 170 + 320 = 490 and the pointer is centred 20 above it.
        VectorIcon* pointer = UIKit::CreateIcon(p.body, "Pointer", IconKind::Diamond, 90);
        Place(RectOf(pointer), 0, 510);
        KitButton spin = UIKit::CreateButton(p.body, "Template Spin", Tr("SPIN"), ButtonStyle::Primary, {}, {460, 130});
        Place(spin.root, 0, -260);
        lottery->spinButton = spin.root->gameObject();
        lottery->ExitButton = p.body->transform().Find("Template Close wheel")->gameObject();
        // The paid spin's ad mark: a child of the spin button, shown while an ad is ready.
        VectorIcon* adMark = UIKit::CreateIcon(spin.face, "Respin Ad", IconKind::Diamond, 48);
        Place(RectOf(adMark), 178, 0);
        // The label keeps clear of the mark on its right.
        RectOf(spin.label)->sizeDelta.x = -(28.0f + 88.0f);
        RectOf(spin.label)->SetAnchoredPosition({0.5f * (28.0f - 88.0f), RectOf(spin.label)->anchoredPosition().y});
        // Placed on the mark's object and not on the spin button's, so that showing or hiding the
        // mark for an ad leaves the button itself alone.
        auto* respin = adMark->gameObject()->AddComponent<RB_RespinLottery>();
        lottery->respinButton = respin;
        Text* spinLabel = spin.label;
        // The text is translated at each call, and so follows the player's language even though
        // the scene was built before it was known.
        lottery->onSpinLook = [spinLabel](bool costsAd) {
            if (spinLabel) spinLabel->text = costsAd ? Tr("SPIN AGAIN") : Tr("FREE SPIN");
        };
        const Ref<LotteryManager> lotteryRef = lottery;
        spin.button->onClick.AddListener([lotteryRef] {
            if (lotteryRef) lotteryRef->PressSpinButton();
        });
        // The won-item preview over the wheel: the item's look grows and spins; a tap closes it.
        Image* preview = PlacedCard(p.body, "Template Won Item", {760, 900}, 0, 120);
        // The preview takes taps over its whole face, and its button closes it. It is created
        // after the wheel so that it lies on top.
        preview->raycastTarget = true;
        Text* wonTitle = UIKit::CreateGameText(preview, "Won Title", Tr("NEW ITEM!"), 80, {700, 110});
        UIKit::StyleGameText(wonTitle, UIKit::kGold);
        Place(RectOf(wonTitle), 0, 340);
        GameObject* previewParent = CreateUIObject("Won Item Holder", &preview->transform());
        previewParent->GetComponent<RectTransform>()->sizeDelta = {200, 200};
        Place(previewParent->GetComponent<RectTransform>(), 0, 20);
        Text* wonHint = UIKit::CreateBodyText(preview, "Won Hint", Tr("TAP TO CONTINUE"), 44, {700, 80});
        Place(RectOf(wonHint), 0, -360);
        preview->gameObject()->AddComponent<Button>()->onClick.AddListener([lotteryRef] {
            if (lotteryRef) lotteryRef->ClosePreview();
        });
        lottery->PreviewItemPanel = preview->transform().parent()->gameObject();
        lottery->CIPreviewParent = previewParent;
        lotteryObject->SetActive(true);
    }

    // ---- Slot machine.
    {
        KitPopup p = Screen(canvas, hub, "slots", "SLOT MACHINE", {900, 1000});
        const json& sm = Field(root, "SlotMachine");
        GameObject* machineGo = CreateUIObject("Template Reels", &p.body->transform());
        // Inactive while the reel count, the elements and the pitch are set, so the machine starts
        // with its full configuration.
        machineGo->SetActive(false);
        auto* machine = machineGo->AddComponent<SlotMachine>();
        machine->countSlot = Value<int>(sm, "countSlot", 3);
        machine->canBeSame = Value<bool>(sm, "canBeSame", true);
        machine->timeTurn = Value<float>(sm, "timeTurn", 1.5f);
        const json& elements = Field(sm, "elements");
        if (elements.is_array())
            for (const json& e : elements)
                machine->elementsSlot.push_back({Value<std::string>(e, "spriteElement", "Coin"), Value<float>(e, "pourcent", 0)});
        machine->pitch = 200;
        // Each reel shows the element at its window; the hub keeps the pictures up to date.
        machineGo->SetActive(true);
        const int reels = machine->countSlot;
        for (int i = 0; i < reels; ++i) {
            // The windows are centred as a group: three reels give x = -250, 0 and 250, four give
            // -375, -125, 125 and 375. The casts to float keep the half step that integer division
            // would drop for an even count.
            Image* window = PlacedCard(p.body, "Window " + std::to_string(i), {220, 220},
                                       (static_cast<float>(i) - (static_cast<float>(reels) - 1) / 2) * 250, 180);
            window->color = UIKit::kNeutral;
            hub->slotIcons.emplace_back(UIKit::CreateIcon(window, "Element", IconKind::Coin, 150));
        }
        hub->slots = machine;
        const Ref<SlotMachine> machineRef = machine;
        hub->slotsResult = UIKit::CreateBodyText(p.body, "Template Slots Result", "", 44, {760, 80});
        Place(RectOf(hub->slotsResult.get()), 0, -40);
        KitButton spin = UIKit::CreateButton(p.body, "Template Slots Spin", Tr("SPIN"), ButtonStyle::Primary, [machineRef] {
            if (machineRef) machineRef->StartTurning();
        }, {380, 130});
        Place(spin.root, 0, -200);
    }

    // ---- Customisation shop: one page per category tab, under the tab bar.
    {
        KitPopup p = Screen(canvas, hub, "shop", "SHOP", {960, 1400});
        const json& tabs = Field(Field(root, "CustomizationManager"), "tabs");
        const int tabCount = tabs.is_array() ? static_cast<int>(tabs.size()) : 0;
        GameObject* shopRoot = CreateUIObject("Template Shop", &p.body->transform());
        shopRoot->GetComponent<RectTransform>()->StretchToParent();
        shopRoot->SetActive(false);
        Text* desc = UIKit::CreateBodyText(shopRoot, "Template Shop Description", "", 40, {480, 70});
        Place(RectOf(desc), 0, 360);
        KitBadge counter = UIKit::CreateBadge(shopRoot, "Template Shop Counter", "", UIKit::kSecondary, {200, 64});
        Place(RectOf(counter.back), 330, 360);
        KitBadge fresh =
            UIKit::CreateBadge(shopRoot, "Template Shop New", Tr("NEW"), UIKit::kWarning, {190, 60});
        Place(RectOf(fresh.back), -340, 360);
        GameObject* pagesArea = CreateUIObject("Pages Area", &shopRoot->transform);
        RectTransform* area = pagesArea->GetComponent<RectTransform>();
        area->sizeDelta = {860, 760};
        Place(area, 0, -40);
        // The view gets at least one page, even when the data has no tabs.
        PageView* view = UIFactory::CreatePageView(pagesArea, "Template Shop Pages", std::max(1, tabCount));
        auto* tabManager = pagesArea->AddComponent<UITabManager>();
        tabManager->pageView = view;
        // The shop's owner lives outside its screen, so it is awake from the scene's start (the cash
        // store's start-up unlocks the star items the cash already reaches).
        GameObject* shopManager = NewGameObject("Template Shop Manager");
        shopManager->SetActive(false);
        auto* shop = shopManager->AddComponent<CustomizationManager>();
        shop->description = desc;
        shop->counterSkin.emplace_back(counter.value);
        shop->NEW_NotificationGO = fresh.back->gameObject();
        const Ref<UITabManager> tabsRef = tabManager;
        // Each turn adds one entry to AvailableTabs, AvailableTabButtons, listB and
        // AvailableGroups, so index t stands for the same tab in all four. Leaving one out for
        // some tab would shift the ones after it.
        for (int t = 0; t < tabCount; ++t) {
            const json& tab = tabs[static_cast<size_t>(t)];
            RectTransform* page = UIFactory::GetPage(view, t);
            tabManager->AvailableTabs.emplace_back(page->gameObject()->AddComponent<UITab>());
            // Its tab button.
            KitButton tb = UIKit::CreateButton(shopRoot, "Template Tab " + std::to_string(t), Tr(Value<std::string>(tab, "title", "TAB")),
                                               ButtonStyle::Neutral, [tabsRef, t] {
                                                   if (tabsRef) tabsRef->SetPage(t);
                                               },
                                               {300, 110});
            // Centres the row of tabs, 320 apart: two tabs stand at -160 and 160. At a width of
            // 300 this leaves a gap of 20 between them.
            Place(tb.root, (static_cast<float>(t) - (static_cast<float>(tabCount) - 1) / 2) * 320, 540 - 60);
            auto* tabButton = tb.root->gameObject()->AddComponent<UITabButton>();
            tabButton->ButtonText = tb.label;
            Image* selected = UIFactory::CreateImage(tb.root, "Selected", UIKit::kGold, {300, 14});
            Place(RectOf(selected), 0, -70);
            tabButton->SelectedBackground = selected->gameObject();
            tabManager->AvailableTabButtons.emplace_back(tabButton);
            shop->listB.emplace_back(tb.face);

            // Filled by position: title, null, an empty list, then the description. The list
            // receives its groups below.
            Group group{Tr(Value<std::string>(tab, "title", "")), nullptr, {}, Tr(Value<std::string>(tab, "description", ""))};
            // Counts the items of all groups of the tab, so the groups share one grid on the page.
            int index = 0;
            for (const json& g : Field(tab, "groups")) {
                // The group object only holds the CustomizationGroup; the item buttons are made
                // directly on the page and linked to the group through AvailableItems.
                GameObject* groupGo = NewGameObject(Value<std::string>(g, "id", ""), &page->transform());
                auto* cg = groupGo->AddComponent<CustomizationGroup>();
                cg->UniqueGroupID = Value<std::string>(g, "id", "");
                cg->typeGroup = UnlockTypeOf(Value<std::string>(g, "type", "UNLOCK_STARS"));
                for (const json& it : Field(g, "items")) {
                    const std::string itemName = Value<std::string>(it, "name", "Item");
                    KitButton cell = UIKit::CreateButton(page, itemName, Tr(itemName), ButtonStyle::Neutral,
                                                         {}, {380, 180});
                    // The name stands over the state badge at the cell's foot.
                    cell.label->fontSize = cell.label->fontSizeMax = 40;
                    // Two columns, filled left to right: item 3 is in column 1 and row 3 / 2 = 1,
                    // at (200, 45). Rows lie at 250, 45 and -160; in the area's height of 760 a
                    // fourth, at -365, would cross the lower edge at -380.
                    Place(cell.root, (index % 2 == 0 ? -200.0f : 200.0f),
                          250.0f - 205.0f * static_cast<float>(index / 2));
                    ++index;
                    auto* item = cell.root->gameObject()->AddComponent<CI_SwitchObject>();
                    // Its look on the prize wheel's won-item preview: a small card with its name.
                    item->PreviewObject = [itemName] {
                        Image* look = UIFactory::CreateImage(nullptr, "Won " + itemName, UIKit::kSecondary, {120, 90});
                        look->cornerRadius = 18;
                        UIKit::CreateGameText(look, "Name", Tr(itemName), 26, {110, 80});
                        return look->gameObject();
                    };
                    // The condition is read per item and is separate from the group's type; an
                    // item without one counts as UNLOCK_STARS, at a price of 9999 unless the data
                    // gives another.
                    item->UnlockCondition = UnlockTypeOf(Value<std::string>(it, "condition", "UNLOCK_STARS"));
                    item->PriceOrLevel = Value<int>(it, "price", 9999);
                    // The equipped, owned and lock badges share one spot at the cell's foot, so
                    // the item has to show one of them at a time.
                    item->isEquiped =
                        UIKit::CreateBadge(cell.face, "Equipped", Tr("EQUIPPED"), UIKit::kPrimary, {290, 56})
                            .back->gameObject();
                    Place(RectOf(item->isEquiped->GetComponent<Image>()), 0, -50);
                    item->canEquipe =
                        UIKit::CreateBadge(cell.face, "Owned", Tr("OWNED"), UIKit::kSecondary, {290, 56})
                            .back->gameObject();
                    Place(RectOf(item->canEquipe->GetComponent<Image>()), 0, -50);
                    KitBadge lock = UIKit::CreateBadge(cell.face, "Lock", "", UIKit::kInk, {290, 56});
                    Place(RectOf(lock.back), 0, -50);
                    item->isLock = lock.back->gameObject();
                    item->lockTextReason = lock.value;
                    // Other conditions get no ad button, so rewardButton is not set for them. Item
                    // and button are linked both ways: the button knows what to unlock, and the
                    // item knows which button serves it.
                    if (item->UnlockCondition == UnlockType::WATCH_REWARDED) {
                        // The ad mark shows while an ad is ready; its reward unlocks the item.
                        VectorIcon* ad = UIKit::CreateIcon(cell.face, "Ad", IconKind::Diamond, 44);
                        Place(RectOf(ad), 150, 40);
                        auto* rb = ad->gameObject()->AddComponent<CustomItemRewardedButton>();
                        rb->item = item;
                        item->rewardButton = rb;
                        item->lockTextInfoReward = lock.back->gameObject();
                    }
                    cg->AvailableItems.emplace_back(item);
                    const Ref<CustomItem> itemRef = item;
                    cell.button->onClick.AddListener([itemRef] {
                        if (itemRef) itemRef->Action();
                    });
                }
                group.list.emplace_back(cg);
            }
            // push_back stores a copy, so it must come after the loop that fills the group's list.
            shop->AvailableGroups.push_back(group);
        }
        const Ref<Text> descRef = desc;
        // The description was translated during the build, before the language was known, so it is
        // looked up again each time a tab is shown. The page is changed only if it differs, which
        // avoids asking for the page already in view.
        shop->onTabShown = [tabsRef, descRef](int page) {
            if (descRef) descRef->text = Tr(descRef->text);
            if (tabsRef && tabsRef->pageView && tabsRef->pageView->currentPage() != page) tabsRef->SetPage(page);
        };
        // The shop's widgets are switched on before their manager, so they are ready when it
        // starts. They remain unseen because the popup around them stays hidden until
        // Open("shop").
        shopRoot->SetActive(true);
        shopManager->SetActive(true);
    }

    Log::Info("Template scene built");
}
