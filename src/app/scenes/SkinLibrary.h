#pragma once
// The crowd skins of the shop and the mystery gauge: each a body colour and an accessory, worn by every
// character (a coloured suit over the body and the accessory on the head) and drawn flat for the
// shop's cards and the treasure room.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace SkinLibrary {
enum class Accessory { None, TopHat, Crown, Cap, Horns, Halo, Antenna, Cone, Bow };

struct SkinLook {
    std::string name;  // the shop item's id
    Color body;
    Color accessory;
    Accessory kind = Accessory::None;
};

// The shop's skins, the first one free, in display order.
const std::vector<SkinLook>& ShopSkins();
// The exclusive skins of the mystery gauge.
const std::vector<SkinLook>& ExclusiveSkins();

// What a character wears: hung at its skin anchor (on top of the head).
Prefab CrowdSkin(const SkinLook& look);
// A flat UI picture of the skin (a figure in the body colour wearing the accessory), `size` high.
Prefab UiPreview(const SkinLook& look, float size);
}  // namespace SkinLibrary
