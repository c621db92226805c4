#pragma once
// The pieces of the game scene that show what a player gains between and during levels: the diamond
// counter beside the money, and (on the title screen) the upgrades, the idle chest and the track.
#include "platform/ui/UIFactory.h"

class CurrencyManager;

namespace ProgressionScreens {
// The diamond counter, a pill under the money, and the diamonds' holder that drives it.
CurrencyManager* BuildDiamondBar(UIParent bar);
}  // namespace ProgressionScreens
