/*
 * Maps panel names to text and back by walking one table, so both directions agree. A value or
 * text without a row falls back to UNDEFINED instead of failing.
 */
#include "framework/UIPanelName.h"

#include <array>
#include <utility>

namespace {
// The size must match the rows: one row too many does not compile, and one too few leaves a null
// text that the lookup by name would compare against.
constexpr std::array<std::pair<UIPanelName, const char*>, 25> kNames{{
    {UIPanelName::UNDEFINED, "UNDEFINED"},
    {UIPanelName::TITLE_SCREEN, "TITLE_SCREEN"},
    {UIPanelName::GAMEPLAY, "GAMEPLAY"},
    {UIPanelName::ASK_REVIVE, "ASK_REVIVE"},
    {UIPanelName::GAME_OVER, "GAME_OVER"},
    {UIPanelName::LEVEL_SUCCESS, "LEVEL_SUCCESS"},
    {UIPanelName::SHOP, "SHOP"},
    {UIPanelName::OFFER_CASH, "OFFER_CASH"},
    {UIPanelName::OFFLINE_REWARD, "OFFLINE_REWARD"},
    {UIPanelName::LOTTERY, "LOTTERY"},
    {UIPanelName::IO_SESSION_END, "IO_SESSION_END"},
    {UIPanelName::IO_DEAD, "IO_DEAD"},
    {UIPanelName::LOOT_BOX, "LOOT_BOX"},
    {UIPanelName::BONUS_LEVEL, "BONUS_LEVEL"},
    {UIPanelName::LOADING, "LOADING"},
    {UIPanelName::POPUP, "POPUP"},
    {UIPanelName::TUTO_UNLOCKED_CHALLENGES, "TUTO_UNLOCKED_CHALLENGES"},
    {UIPanelName::TUTO_UNLOCKED_SHOP, "TUTO_UNLOCKED_SHOP"},
    {UIPanelName::TUTO_UNLOCKED_LOTTERY, "TUTO_UNLOCKED_LOTTERY"},
    {UIPanelName::POPUP_UNLOCK, "POPUP_UNLOCK"},
    {UIPanelName::RATE_PANEL, "RATE_PANEL"},
    {UIPanelName::TUTO, "TUTO"},
    {UIPanelName::TREASURE_ROOM, "TREASURE_ROOM"},
    {UIPanelName::QUEST_INTRO, "QUEST_INTRO"},
    {UIPanelName::MYSTERY, "MYSTERY"},
}};
}  // namespace

std::string ToString(UIPanelName name) {
    for (const auto& [value, text] : kNames)
        if (value == name) return text;
    return "UNDEFINED";
}

// The match is exact and case-sensitive: "SHOP" gives SHOP (5), while "shop" reaches the end and
// gives UNDEFINED.
UIPanelName UIPanelNameFromString(const std::string& name) {
    for (const auto& [value, text] : kNames)
        if (name == text) return value;
    return UIPanelName::UNDEFINED;
}
