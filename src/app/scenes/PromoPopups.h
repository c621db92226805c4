#pragma once
// The promotional popups of the game scene: the popup manager and the popups it chooses from at the
// start of a level (the versus mode, and free diamonds for a rewarded ad).
class LevelData;

namespace PromoPopups {
inline constexpr const char* kVersusPopup = "Versus Popup";
inline constexpr const char* kDiamondsPopup = "Diamonds Popup";
inline constexpr const char* kVersusPlayButton = "Promo Versus Button";
inline constexpr const char* kDiamondsAdButton = "Promo Diamonds Button";
inline constexpr const char* kCloseButton = "Promo Close Button";

// Builds the popup manager (pacing from the level data's "PopupManager") and its popups on a canvas
// of their own, over the screens and under the daily reward.
void Build(const LevelData& data);
}  // namespace PromoPopups
