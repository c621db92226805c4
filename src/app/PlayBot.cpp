#include "app/PlayBot.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/PlayInput.h"
#include "app/scenes/GameCanvas.h"
#include "app/scenes/VersusScene.h"
#include "app/scenes/MetaScreens.h"
#include "app/scenes/ProgressionScreens.h"
#include "app/scenes/PromoPopups.h"
#include "app/scenes/TreasureScene.h"
#include "economy/DiamondPurse.h"
#include "economy/ShopManager.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "progression/Joker.h"
#include "progression/TriviaQuestManager.h"
#include "progression/UpgradeManager_TRIV_V2.h"
#include "run/BehaviourTrap_TRIV_V2.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/MenuPanel_TRIV_V2.h"
#include "run/PlatformScript_TRIV_V2.h"
#include "services/AndroidRatingManager.h"
#include "services/HouseAdScreen.h"

namespace {
// How long a button is shown before the bot presses it, so a screen's fade settles.
constexpr float kButtonPause = 0.5f;

// The buttons that lead on, in the order a player meets them on one screen. The shop and the quests
// are taken only when they are worth it (see PressScreenButton).
constexpr const char* kFirstButtons[] = {AndroidRatingManager::kLaterButton, PromoPopups::kCloseButton,
                                         GameCanvas::kResumeButton, MetaScreens::kDailyClaimButton,
                                         MetaScreens::kDailyEquipButton, MetaScreens::kShopUnlockButton,
                                         MetaScreens::kShopCloseButton};
constexpr const char* kLaterButtons[] = {GameCanvas::kPlayButton,
                                         MetaScreens::kWheelAdButton,
                                         GameCanvas::kCollectButton,
                                         GameCanvas::kSuccessContinueButton,
                                         MetaScreens::kMysteryUnlockButton,
                                         MetaScreens::kMysteryContinueButton,
                                         MetaScreens::kMysteryNoThanksButton,
                                         "Chest Button 1",
                                         "Chest Button 2",
                                         "Chest Button 3",
                                         TreasureScene::kMoreKeysButton,
                                         TreasureScene::kHomeButton,
                                         TreasureScene::kNoThanksButton,
                                         GameCanvas::kTutoCollectButton,
                                         GameCanvas::kTutoContinueButton,
                                         // The versus scene: find an opponent, then leave the result or the tutorial.
                                         VersusCanvas::kSearchButton,
                                         VersusCanvas::kResultContinueButton,
                                         VersusCanvas::kTutoContinueButton};

// The shop is opened when the diamonds pay for a random unlock.
bool ShopWorthOpening() {
    const ShopManager* shop = ShopManager::Instance.get();
    if (!shop || shop->AllUnlocked() || !shop->CanInteract) return false;
    const int price = shop->CurrentUnlockPrice();
    return price > 0 && DiamondPurse::Balance() >= price;
}
// A quest of today's pair is still to win.
bool QuestPending() {
    const TriviaQuestManager* quests = TriviaQuestManager::Instance.get();
    if (!quests) return false;
    for (const TriviaQuestState state : quests->questState)
        if (state == TriviaQuestState::PENDING) return true;
    return false;
}
}  // namespace

bool PlayBot::ParseKind(const std::string& name, Kind& out) {
    for (Kind k : {Kind::Perfect, Kind::Random, Kind::Wrong})
        if (name == Name(k)) {
            out = k;
            return true;
        }
    return false;
}

bool PlayBot::ParseAdChoice(const std::string& name, AdChoice& out) {
    for (AdChoice c : {AdChoice::Watch, AdChoice::Skip, AdChoice::Close})
        if (name == Name(c)) {
            out = c;
            return true;
        }
    return false;
}

const char* PlayBot::Name(AdChoice choice) {
    switch (choice) {
        case AdChoice::Watch:
            return "watch";
        case AdChoice::Skip:
            return "skip";
        case AdChoice::Close:
            return "close";
    }
    return "watch";
}

const char* PlayBot::Name(Kind kind) {
    switch (kind) {
        case Kind::Perfect:
            return "perfect";
        case Kind::Random:
            return "random";
        case Kind::Wrong:
            return "wrong";
    }
    return "perfect";
}

int PlayBot::ChooseTrap(int trapCount, int goodTrap) {
    if (trapCount <= 0) return -1;
    switch (kind_) {
        case Kind::Perfect:
            return goodTrap;
        case Kind::Random:
            return std::uniform_int_distribution<int>(0, trapCount - 1)(rng_);
        case Kind::Wrong: {
            if (trapCount < 2) return goodTrap;
            const int pick = std::uniform_int_distribution<int>(0, trapCount - 2)(rng_);
            return pick >= goodTrap ? pick + 1 : pick;
        }
    }
    return goodTrap;
}

// An ad on screen or a rewarded offer: true while the bot is busy with it.
bool PlayBot::HandleAds(PointerHand& hand, float now) {
    Vector2 at;
    if (PlayInput::ButtonPoint(HouseAdScreen::kCloseButton, at)) {
        if (hand.held()) hand.Release();
        const HouseAdNetwork* house = dynamic_cast<HouseAdNetwork*>(&Services::Ads());
        const auto ad = house ? house->showingAd() : std::nullopt;
        const bool close =
            ads_ == AdChoice::Close || (ads_ == AdChoice::Skip && ad && ad->format != AdFormat::Rewarded);
        if (!close) return true;  // watched to its end
        if (seenButton_ != HouseAdScreen::kCloseButton) {
            seenButton_ = HouseAdScreen::kCloseButton;
            seenSince_ = now;
        }
        if (now - seenSince_ >= kButtonPause) {
            hand.Tap(at);
            seenButton_.clear();
        }
        return true;
    }
    // The continue offer: taken or refused.
    const char* answer = ads_ == AdChoice::Skip ? GameCanvas::kNoThanksButton : GameCanvas::kReviveButton;
    if (!hand.held() && PlayInput::ButtonPoint(GameCanvas::kReviveButton, at) &&
        PlayInput::ButtonPoint(answer, at)) {
        if (seenButton_ != answer) {
            seenButton_ = answer;
            seenSince_ = now;
        }
        if (now - seenSince_ >= kButtonPause) {
            hand.Tap(at);
            seenButton_.clear();
        }
        return true;
    }
    return false;
}

bool PlayBot::PressNamed(PointerHand& hand, const std::string& name, float now) {
    Vector2 at;
    if (!PlayInput::ButtonPoint(name, at)) return false;
    if (name != seenButton_) {
        seenButton_ = name;
        seenSince_ = now;
    }
    if (now - seenSince_ < kButtonPause) return true;  // waiting on it counts as busy
    hand.Tap(at);
    seenButton_.clear();
    return true;
}

bool PlayBot::TitleErrands(PointerHand& hand, float now) {
    // Only on the title screen (its idle window may cover the play button).
    Engine* engine = Engine::Current();
    if (!engine || engine->FindObjectsOfType<MenuPanel_TRIV_V2>().empty()) return false;
    UpgradeManager_TRIV_V2* upgrades = UpgradeManager_TRIV_V2::InScene();
    if (!upgrades) return false;
    // The idle window is open: collect.
    if (PressNamed(hand, ProgressionScreens::kIdleCollectButton, now)) {
        idleCollected_ = true;
        return true;
    }
    if (!idleCollected_ && upgrades->GetAmountIDLEReward() > 0) {
        if (PressNamed(hand, ProgressionScreens::kIdleChestButton, now)) return true;
        idleCollected_ = true;  // no chest on screen: nothing to collect here
    }
    if (!upgradeBought_) {
        // The cheapest step that the coins cover and the world allows.
        struct Offer {
            const char* button;
            int price;
            UpgradeManager_TRIV_V2::Upgrade kind;
        };
        const Offer offers[] = {
            {ProgressionScreens::kUpgradeCountButton, upgrades->UpgradeCost_CharacterCount(),
             UpgradeManager_TRIV_V2::Upgrade::Count},
            {ProgressionScreens::kUpgradeValueButton, upgrades->UpgradeCost_CharacterValue(),
             UpgradeManager_TRIV_V2::Upgrade::Value},
            {ProgressionScreens::kUpgradeIdleButton, upgrades->UpgradeCost_IdleReward(),
             UpgradeManager_TRIV_V2::Upgrade::Idle}};
        const Offer* best = nullptr;
        for (const Offer& o : offers)
            if (o.price <= upgrades->Coins() && !upgrades->IsLocked(o.kind) && (!best || o.price < best->price))
                best = &o;
        if (best && PressNamed(hand, best->button, now)) {
            if (seenButton_.empty()) upgradeBought_ = true;  // tapped (not still waiting on it)
            return true;
        }
        upgradeBought_ = true;
    }
    return false;
}

bool PlayBot::SaveQuestionWithJoker(PointerHand& hand, int goodTrap) {
    if (kind_ != Kind::Random || target_ == goodTrap || jokerTried_) return false;
    jokerTried_ = true;
    for (const JokerName name : {JokerName::SKIP, JokerName::HINT}) {
        if (PlayerPrefs::GetInt(JokerKey(name), Joker::kStartingCount) <= 0) continue;
        Vector2 at;
        if (!PlayInput::ButtonPoint(ProgressionScreens::JokerButtonName(static_cast<int>(name)), at)) continue;
        hand.Tap(at);
        return true;
    }
    return false;
}

bool PlayBot::PressScreenButton(PointerHand& hand, float now) {
    std::vector<std::string> names(std::begin(kFirstButtons), std::end(kFirstButtons));
    if (ShopWorthOpening()) names.emplace_back(MetaScreens::kShopButton);
    // One daily quest a run of the bot, when one is offered once it has played a level.
    if (questsStarted_ == 0 && levelsLeft_ > 0) {
        for (const char* card : {" 1", " 2"}) names.push_back(std::string(MetaScreens::kQuestStartButton) + card);
        if (QuestPending()) names.emplace_back(MetaScreens::kQuestsButton);
    }
    names.emplace_back(MetaScreens::kQuestsCloseButton);
    names.insert(names.end(), std::begin(kLaterButtons), std::end(kLaterButtons));
    // One walk over the scene's buttons finds which of the names are there at all.
    std::vector<std::string> present;
    if (Engine* engine = Engine::Current())
        for (const Button* b : engine->FindObjectsOfType<Button>()) present.push_back(b->name());
    for (const std::string& name : names) {
        if (std::find(present.begin(), present.end(), name) == present.end()) continue;
        Vector2 at;
        if (!PlayInput::ButtonPoint(name, at)) continue;
        // A player reads the screen before pressing: the button has to stay there a moment.
        if (name != seenButton_) {
            seenButton_ = name;
            seenSince_ = now;
        }
        if (now - seenSince_ < kButtonPause) return false;
        hand.Tap(at);
        if (name.rfind(MetaScreens::kQuestStartButton, 0) == 0) ++questsStarted_;
        if (name == GameCanvas::kSuccessContinueButton) ++levelsLeft_;
        seenButton_.clear();
        return true;
    }
    seenButton_.clear();
    return false;
}

void PlayBot::Think(PointerHand& hand, float now) {
    if (TemplateBot::Active()) {
        if (!HandleAds(hand, now)) template_.Think(hand, now);
        return;
    }
    if (HandleAds(hand, now)) return;
    GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    if (!gm) {
        // A scene without a run (the treasure room): only its buttons.
        if (!hand.held()) PressScreenButton(hand, now);
        return;
    }
    if (scene_.get() != gm) {
        // A new level scene: its title screen has its errands again.
        scene_ = gm;
        idleCollected_ = false;
        upgradeBought_ = false;
    }
    const LevelManager_TRIV_V2* level = LevelManager_TRIV_V2::Instance.get();
    const PlatformScript_TRIV_V2* platform = gm->currentPlatform.get();
    const bool tutorial = level && level->tutorial;
    // A button tap in progress (a joker): let it finish before the finger moves on.
    if (hand.held() && hand.heldTrap < 0) return;

    if (gm->canReply && !gm->Menu && platform) {
        if (!answering_) {
            answering_ = true;
            jokerTried_ = false;
            target_ = ChooseTrap(static_cast<int>(platform->listTrap.size()), platform->indexGoodAnswer);
        }
        if (!tutorial && !hand.held() && SaveQuestionWithJoker(hand, platform->indexGoodAnswer)) return;
        // A hint took the chosen answer away: choose among the answers left.
        if (!tutorial && target_ >= 0 && target_ < static_cast<int>(platform->listTrap.size())) {
            const auto& chosen = platform->listTrap[static_cast<size_t>(target_)];
            for (int tries = 0; chosen && chosen->DisabledByHint && tries < 8; ++tries)
                target_ = ChooseTrap(static_cast<int>(platform->listTrap.size()), platform->indexGoodAnswer);
            if (platform->listTrap[static_cast<size_t>(target_)]->DisabledByHint) target_ = platform->indexGoodAnswer;
        }
        // The tutorial takes the first trap, then the second.
        const int wanted = tutorial ? (level->tutoState <= 1 ? 0 : 1) : target_;
        Vector2 at;
        if (!gm->listCharacters.empty() && PlayInput::TrapPoint(wanted, at)) {
            if (!hand.held())
                hand.Press(at);
            else if (hand.heldTrap != wanted)
                hand.MoveTo(at);
            hand.heldTrap = wanted;
        } else if (hand.held() && gm->startCounterEnd) {
            // Everyone is on the traps and the opening is counted down: the finger can go.
            hand.Release();
        }
        return;
    }
    if (answering_) {
        answering_ = false;
        ++answered_;
        if (hand.held() && hand.heldTrap >= 0) hand.Release();
    }
    if (hand.held()) return;
    // The daily-reward popup lies over the title screen: it is claimed before the title's errands.
    for (const char* popup : {MetaScreens::kDailyClaimButton, MetaScreens::kDailyEquipButton})
        if (PressNamed(hand, popup, now)) return;
    if (!tutorial && TitleErrands(hand, now)) return;
    PressScreenButton(hand, now);
}
