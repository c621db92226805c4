#pragma once
// The meta loop around the run in the game scene: the treasure keys and their road, the skin shop, the
// daily reward, the daily quests on the title screen, the mystery gauge after a won level and the
// currency wheel of the level-end screen.
#include "app/LevelData.h"
#include "platform/core/Engine.h"

class GameManager_TRIV_V2;
class ShopManager;
struct UIParent;

namespace MetaScreens {
// Screen names the scripts and bots press (`click NAME`).
inline constexpr const char* kShopButton = "Shop Button";
inline constexpr const char* kShopUnlockButton = "Shop Unlock Button";
inline constexpr const char* kShopCloseButton = "Shop Close Button";
inline constexpr const char* kDailyClaimButton = "Daily Claim Button";
inline constexpr const char* kDailyEquipButton = "Daily Equip Button";
inline constexpr const char* kQuestsButton = "Quests Button";
inline constexpr const char* kQuestsCloseButton = "Quests Close Button";
inline constexpr const char* kQuestStartButton = "Quest Start Button";  // + " 1" or " 2"
inline constexpr const char* kResetQuestsButton = "Reset Quests Button";
inline constexpr const char* kMysteryUnlockButton = "Mystery Unlock Button";
inline constexpr const char* kMysteryNoThanksButton = "Mystery No Thanks Button";
inline constexpr const char* kMysteryContinueButton = "Mystery Continue Button";
inline constexpr const char* kWheelAdButton = "Wheel Ad Button";

// The shop's items, from the skin library, under `shop`'s object (cards in `grid` when given).
void AddShopItems(ShopManager& shop, Transform* grid);
// Builds the meta screens into the game scene's canvas (called before its texts are registered).
void Build(Transform* canvas, const LevelData& data, GameManager_TRIV_V2& gm);
}  // namespace MetaScreens
