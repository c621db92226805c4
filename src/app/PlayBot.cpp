#include "app/PlayBot.h"

#include "app/PlayInput.h"
#include "app/scenes/GameCanvas.h"
#include "platform/services/Services.h"
#include "run/BehaviourTrap_TRIV_V2.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/PlatformScript_TRIV_V2.h"
#include "services/HouseAdScreen.h"

namespace {
// How long a button is shown before the bot presses it, so a screen's fade settles.
constexpr float kButtonPause = 0.5f;

// The buttons that lead on, in the order a player meets them on one screen.
constexpr const char* kButtons[] = {GameCanvas::kResumeButton,      GameCanvas::kPlayButton,
                                    GameCanvas::kCollectButton,     GameCanvas::kSuccessContinueButton,
                                    GameCanvas::kTutoCollectButton, GameCanvas::kTutoContinueButton};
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

bool PlayBot::PressScreenButton(PointerHand& hand, float now) {
    for (const char* name : kButtons) {
        Vector2 at;
        if (!PlayInput::ButtonPoint(name, at)) continue;
        // A player reads the screen before pressing: the button has to stay there a moment.
        if (name != seenButton_) {
            seenButton_ = name;
            seenSince_ = now;
        }
        if (now - seenSince_ < kButtonPause) return false;
        hand.Tap(at);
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
    GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    if (!gm) return;
    const LevelManager_TRIV_V2* level = LevelManager_TRIV_V2::Instance.get();
    const PlatformScript_TRIV_V2* platform = gm->currentPlatform.get();
    const bool tutorial = level && level->tutorial;
    if (HandleAds(hand, now)) return;

    if (gm->canReply && !gm->Menu && platform) {
        if (!answering_) {
            answering_ = true;
            target_ = ChooseTrap(static_cast<int>(platform->listTrap.size()), platform->indexGoodAnswer);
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
    if (!hand.held()) PressScreenButton(hand, now);
}
