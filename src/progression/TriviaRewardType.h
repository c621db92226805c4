#pragma once
// The typed extra rewards of levels and their size classes.

enum class TriviaRewardType {
    NONE = -1,
    COINS = 0,
    KEY = 1,
    CHEST = 2,
    DIAMONDS = 3,
    NEXT_WORLD = 4,
    JOKER_HINT = 5,
    JOKER_RALLY = 6,
    JOKER_SKIP = 7,
    BONUS_LEVEL = 8,
};

enum class RewardDynamicAmount { SMALL_REWARD = 0, MEDIUM_REWARD = 1, BIG_REWARD = 2, INSANE_REWARD = 3 };
