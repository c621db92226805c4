/*
 * Plays the template scene by reading which screen the hub has open and tapping a button that
 * moves it on. An open screen is dealt with and left first; only on the main screen does Think buy
 * an upgrade or take the next entry of a repeating plan. Press returns false when a button has no
 * point to tap, which lets Think fall back to another one.
 */
#include "app/TemplateBot.h"

#include <climits>

#include "app/PlayInput.h"
#include "app/scenes/TemplateScene.h"
#include "economy/Challenge.h"
#include "economy/DailyChallengeManager.h"
#include "economy/LotteryManager.h"
#include "economy/UIPanelLootBox.h"
#include "economy/Upgrade.h"
#include "economy/UpgradeManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"

bool TemplateBot::Active() {
    const Engine* engine = Engine::Current();
    return engine && engine->activeScene() == TemplateScene::kSceneName && TemplateHub::Instance;
}

bool TemplateBot::Press(PointerHand& hand, const std::string& button, const std::string& what) {
    Vector2 at;
    if (!PlayInput::ButtonPoint(button, at)) return false;
    hand.Tap(at);
    ++presses_;
    Log::Info(kLogPrefix + what);
    return true;
}

void TemplateBot::Think(PointerHand& hand, float now) {
    TemplateHub* hub = TemplateHub::Instance.get();
    if (!hub || now - last_ < kPause) return;
    // Set even if nothing gets pressed below, so a failed try also waits out the pause.
    last_ = now;
    const std::string& open = hub->openScreen;
    if (open == "offline") {
        if (!Press(hand, "Template Collect", "collect the offline earnings")) Press(hand, "Template Close offline", "close");
        return;
    }
    if (open == "loot") {
        UIPanelLootBox* box = hub->lootBox.get();
        // An opened box that cannot close yet matches neither branch, and the bot waits.
        if (box && box->canClose)
            Press(hand, "Template Loot Reward", "close the loot box");
        else if (box && !box->opened)
            Press(hand, "Template Loot Tap", "tap the loot box");
        return;
    }
    if (open == "wheel") {
        LotteryManager* wheel = LotteryManager::Instance.get();
        if (wheel && wheel->spinning()) return;
        // The free spin; later spins cost an ad, which the bot leaves.
        if (!PlayerPrefs::HasKey(LotteryManager::kAlreadyPlayed) && Press(hand, "Template Spin", "spin the wheel")) return;
        Press(hand, "Template Close wheel", "close the wheel");
        return;
    }
    if (open == "challenges") {
        const DailyChallengeManager* daily = DailyChallengeManager::Instance.get();
        if (daily && daily->CurrentChallenge && daily->CurrentChallenge->CurrentStatus == ChallengeState::COMPLETED &&
            Press(hand, "Template Claim", "claim the daily challenge"))
            return;
        Press(hand, "Template Close challenges", "close the challenges");
        return;
    }
    if (!open.empty()) {
        // The button's name is built from the screen's: an open "shop" looks for "Template Close
        // shop".
        Press(hand, "Template Close " + open, "close");
        return;
    }
    // On the main screen: the cheapest affordable upgrade first, then the plan's next step.
    if (UpgradeManager* cash = UpgradeManager::Instance.get()) {
        // With 100 in cash and costs of 80, 50 and 120 the 50 one is taken; among equal costs the
        // first found stays.
        Upgrade* cheapest = nullptr;
        for (Upgrade* u : Engine::Current()->FindObjectsOfType<Upgrade>())
            if (u->CurrentUpgradeCost() <= cash->CurrentCash() && (!cheapest || u->CurrentUpgradeCost() < cheapest->CurrentUpgradeCost()))
                cheapest = u;
        if (cheapest && Press(hand, "Template Upgrade " + cheapest->UpgradeName, "buy the " + cheapest->UpgradeName + " upgrade"))
            return;
    }
    static const char* const kPlan[] = {"play", "loot", "play", "wheel", "play", "challenges", "play", "play"};
    // The plan has eight entries and wraps: step 9 gives 9 % 8 = 1, the loot box.
    const std::string next = kPlan[step_ % (sizeof kPlan / sizeof kPlan[0])];
    // Moves on whether or not the press below succeeds, so a missing button cannot hold up the
    // plan.
    ++step_;
    if (next == "play")
        Press(hand, "Template Play", "play a level");
    else
        Press(hand, "Template Open " + next, "open the " + next);
}
