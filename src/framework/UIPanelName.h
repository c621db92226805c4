#pragma once
// The names of the screen panels, switched through the panel switcher.
#include <string>

enum class UIPanelName {
    UNDEFINED = -1,
    TITLE_SCREEN = 0,
    GAMEPLAY = 1,
    ASK_REVIVE = 2,
    GAME_OVER = 3,
    LEVEL_SUCCESS = 4,
    SHOP = 5,
    OFFER_CASH = 6,
    OFFLINE_REWARD = 7,
    LOTTERY = 8,
    IO_SESSION_END = 9,
    IO_DEAD = 10,
    LOOT_BOX = 11,
    BONUS_LEVEL = 12,
    LOADING = 13,
    POPUP = 14,
    TUTO_UNLOCKED_CHALLENGES = 16,
    TUTO_UNLOCKED_SHOP = 17,
    TUTO_UNLOCKED_LOTTERY = 18,
    POPUP_UNLOCK = 19,
    RATE_PANEL = 20,
    TUTO = 21,
    TREASURE_ROOM = 22,
    QUEST_INTRO = 23,
    MYSTERY = 24,
};

// "SHOP" for UIPanelName::SHOP; "UNDEFINED" for a value with no name.
std::string ToString(UIPanelName name);
// The value of a name as level data writes it; UNDEFINED for an unknown name.
UIPanelName UIPanelNameFromString(const std::string& name);
