#pragma once
// The progression track: the level reward table of the level data, the size of each reward (coins
// scaled to the current upgrade prices, fixed diamonds and jokers), the reward icons, and the row of
// dots on the title screen for the current block of ten levels.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "progression/TriviaProgressStep.h"

class TriviaProgressDot;

class TriviaProgressManager : public Component {
public:
    static inline Ref<TriviaProgressManager> Instance;
    static constexpr int kTableLength = 50;  // level numbers 0 to 49; the rewards repeat every 50 levels

    std::vector<TriviaProgressStep> ProgressSteps;
    std::vector<Ref<TriviaProgressDot>> ProgressDots;
    std::vector<std::string> RewardTypeSprites;  // "folder/name", by TriviaRewardType value

    void Awake() override;
    void Start() override;

    TriviaRewardType GetLevelRewardType(int levelNumber) const;
    int GetLevelRewardAmount(int levelNumber) const;
    static int GetAmountForDynamicRewardAmount(TriviaRewardType type, RewardDynamicAmount size);
    std::string GetRewardSprite(TriviaRewardType type) const;
    void UpdateDots();

    // The first level number of the block of ten that holds level `a` (1-10 -> 1, 11-20 -> 11...).
    static int BlockStart(int a);

private:
    const TriviaProgressStep* Find(int levelNumber) const;
};
