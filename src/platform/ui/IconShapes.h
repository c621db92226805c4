#pragma once
// The game's vector icons, drawn from simple shapes with a dark outline in the game's palette:
// coins, the money stack and the level's purse, diamonds, keys, the three jokers, lock, chest and
// the menu icons. Each icon is a mesh in a unit box centred on the origin (y up, -0.5..0.5), built
// once; renderers scale it into the icon's rectangle.
#include <string_view>

#include "platform/ui/ShapeMesh.h"

enum class IconKind {
    None,
    Coin,   // one round gold coin
    Money,  // a stack of coins: the player's money
    Purse,  // a money bag: the coins of the level being played
    Diamond,
    Key,
    Skip,   // joker: skip the question
    Rally,  // joker: bring the crowd back together
    Hint,   // joker: take away wrong answers
    Lock,
    Chest,
    Gear,
    Shop,
    Quest,
    Gift,
    Close,
    Play,
    Check,
    Star,
    Plus,
    // The versus league emblems, one shape per league.
    LeagueBronze,    // a shield with one chevron
    LeagueSilver,    // a shield with two chevrons
    LeagueGold,      // a round medal with a star, on two ribbons
    LeaguePlatinum,  // a hexagon with a star
    LeagueDiamond,   // a cut gem between two wings
    LeagueMaster,    // a crown
    Count
};

class IconShapes {
public:
    // The icon's mesh (empty for None).
    static const ShapeMesh& Mesh(IconKind kind);
    // Lower-case name ("coin", "purse"...), for level data and logs.
    static const char* Name(IconKind kind);
    // The icon of that name; None when no icon has it.
    static IconKind FromName(std::string_view name);
};
