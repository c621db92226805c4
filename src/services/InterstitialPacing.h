#pragma once
// The interstitial test variant the remote configuration gave the player, applied at the level end:
// "One" leaves the cool-down alone to pace ads, "None" shows none, "Gradual" lets one through only when
// the run's gradual count says so.
namespace InterstitialPacing {
// May the level-end screen ask for an interstitial at this occasion? Counts a gradual occasion.
bool AllowsLevelEndInterstitial();
// Asks the advertising manager for an interstitial when the variant allows one.
void LevelEnd();
}  // namespace InterstitialPacing
