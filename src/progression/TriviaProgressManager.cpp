/*
 * Maps level numbers to rewards and shows them on the progression dots. A lookup goes through Find
 * to a table row, and GetAmountForDynamicRewardAmount turns the size class of that row into a
 * number. UpdateDots hands each dot its number, state and reward type; a dot not yet done that
 * carries a reward passes the type to its TriviaRewardDisplayer, which comes back through Instance
 * for the icon name. Instance must therefore be set before the dots are drawn, which is why Awake
 * registers it and Start draws.
 */
#include "progression/TriviaProgressManager.h"

#include <cmath>
#include <limits>

#include "framework/Singleton.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/TriviaProgressDot.h"
#include "progression/TriviaRewardDisplayer.h"
#include "progression/UpgradeManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/SuccessPanel_TRIV_V2.h"

void TriviaProgressManager::Awake() {
    SingleInstance::RegisterLast(Instance, this);
    // The level-end screen shows the icon of the level's extra reward through this.
    const Ref<TriviaProgressManager> self(this);
    // The callback can outlive this component, so it holds a Ref and tests it at each call; once
    // the manager is gone it returns an empty name.
    SuccessPanel_TRIV_V2::GetRewardSprite = [self](TriviaRewardType type) {
        const TriviaProgressManager* m = self.get();
        return m ? m->GetRewardSprite(type) : std::string();
    };
}

void TriviaProgressManager::Start() {
    UpdateDots();
}

const TriviaProgressStep* TriviaProgressManager::Find(int levelNumber) const {
    for (const TriviaProgressStep& step : ProgressSteps)
        if (step.LevelNumber == levelNumber) return &step;  // the first one wins
    return nullptr;
}

TriviaRewardType TriviaProgressManager::GetLevelRewardType(int levelNumber) const {
    const TriviaProgressStep* step = Find(levelNumber);
    return step ? step->RewardType : TriviaRewardType::NONE;
}

// A level without a row gives 0, while a row whose type has no size scale gives 1.
int TriviaProgressManager::GetLevelRewardAmount(int levelNumber) const {
    const TriviaProgressStep* step = Find(levelNumber);
    return step ? GetAmountForDynamicRewardAmount(step->RewardType, step->RewardAmount) : 0;
}

int TriviaProgressManager::GetAmountForDynamicRewardAmount(TriviaRewardType type, RewardDynamicAmount size) {
    const int sizeIndex = static_cast<int>(size);
    // The size indexes the four-entry tables below, so a value outside 0 to 3 leaves early with 1.
    if (sizeIndex < 0 || sizeIndex > 3) return 1;
    switch (type) {
        case TriviaRewardType::COINS: {
            const UpgradeManager_TRIV_V2* upgrades = UpgradeManager_TRIV_V2::InScene();
            const double average = upgrades ? upgrades->GetAverageUpgradeCost() : 0;
            const double highest = upgrades ? upgrades->GetHigherUpgradeCost() : 0;
            static constexpr double kFactor[4] = {0.5, 1.2, 1.5, 2.75};
            // The two smaller sizes scale the average upgrade cost and the two larger ones the
            // highest. With an average of 101, SMALL_REWARD gives 50.5, cut to 50. Without an
            // upgrade manager both costs are 0, and so is the reward.
            const double amount = (sizeIndex < 2 ? average : highest) * kFactor[sizeIndex];
            // The cap comes before the cast because converting a double beyond the int range is
            // undefined behaviour.
            return static_cast<int>(std::min(std::trunc(amount), static_cast<double>(std::numeric_limits<int>::max())));
        }
        case TriviaRewardType::DIAMONDS: {
            static constexpr int kDiamonds[4] = {75, 150, 300, 500};
            return kDiamonds[sizeIndex];
        }
        case TriviaRewardType::JOKER_HINT:
        case TriviaRewardType::JOKER_RALLY:
        case TriviaRewardType::JOKER_SKIP: {
            static constexpr int kJokers[4] = {1, 2, 3, 5};
            return kJokers[sizeIndex];
        }
        default:
            return 1;
    }
}

std::string TriviaProgressManager::GetRewardSprite(TriviaRewardType type) const {
    if (RewardTypeSprites.empty()) return {};
    const int i = static_cast<int>(type);
    // NONE is -1 and would index before the list, so it gets the first icon; a type past the end
    // gets the last.
    if (i < 0) return RewardTypeSprites.front();
    if (i >= static_cast<int>(RewardTypeSprites.size())) return RewardTypeSprites.back();
    return RewardTypeSprites[static_cast<size_t>(i)];
}

int TriviaProgressManager::BlockStart(int a) {
    int s = (a / 10) * 10 + 1;
    // A multiple of ten closes its block instead of opening the next: 20 first gives 21, then 11,
    // while 13 gives 11 directly.
    if (a % 10 == 0) s -= 10;
    return s;
}

void TriviaProgressManager::UpdateDots() {
    const LevelManager_TRIV_V2* lvl = LevelManager_TRIV_V2::Instance.get();
    // The level index counts from 0 and the dots from 1. Index 12 gives a = 13 and s = 11, so the
    // first two dots are done, the third is current and the rest are next.
    const int a = (lvl ? lvl->CurrentLevelIndex : 0) + 1;
    const int s = BlockStart(a);
    for (size_t i = 0; i < ProgressDots.size(); ++i) {
        TriviaProgressDot* dot = ProgressDots[i].get();
        // An empty slot still uses up its number, so the dots after it keep their levels.
        if (!dot) continue;
        const int n = s + static_cast<int>(i);
        const int state = n < a ? TriviaProgressDot::Done : n == a ? TriviaProgressDot::Current : TriviaProgressDot::Next;
        dot->SetState(state, n, GetLevelRewardType(n));
    }
}

// ---------------------------------------------------------------- dots and badges

void TriviaRewardDisplayer::SetRewardImage(TriviaRewardType type) {
    Image* img = RewardImageDisplayer.get();
    const TriviaProgressManager* m = TriviaProgressManager::Instance.get();
    if (img && m) img->sprite = m->GetRewardSprite(type);
}

void TriviaProgressDot::SetState(int state, int levelNumber, TriviaRewardType rewardType) {
    GameObject* self = gameObject();
    // A pulse left from an earlier state must stop before the scale is reset, or it would go on
    // changing the scale of a dot that is no longer current.
    Tween::Cancel(self);
    if (Text* t = LevelNumber.get()) t->text = std::to_string(levelNumber);
    self->transform.localScale = Vector3::one();
    Color colour = DotColor_Next;
    if (state == Done) {
        if (GameObject* badge = RewardGO.get()) badge->SetActive(false);
        colour = DotColor_Done;
    } else {
        const bool hasReward = rewardType != TriviaRewardType::NONE;
        if (GameObject* badge = RewardGO.get()) badge->SetActive(hasReward);
        if (hasReward)
            if (TriviaRewardDisplayer* d = RewardDisplayer.get()) d->SetRewardImage(rewardType);
        if (state == Current) {
            colour = DotColor_Current;
            // The pulse grows to 1.35 and back, a second each way, and loops until the next
            // SetState cancels it.
            Tween::Scale(self, Vector3::one() * 1.35f, 1.0f).setEase(Ease::InOutSine).setLoopPingPong(-1);
        }
    }
    if (Image* img = DotImage.get()) img->color = colour;
    // The shadow is the dot's colour at three quarters in all four channels, alpha included, so it
    // is also slightly transparent.
    if (Image* shadow = DotImageShadow.get())
        shadow->color = Color{colour.r * 0.75f, colour.g * 0.75f, colour.b * 0.75f, colour.a * 0.75f};
}
