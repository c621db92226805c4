#pragma once
// The pieces of the game scene that show what a player gains between and during levels: the diamond
// counter beside the money; on the title screen the three upgrade buttons, the idle chest and its
// window, and the progression track; in the gameplay screen the joker buttons and the run items
// drawer; over the traps the hint marks. Each reads its values from the level data.
#include <string>
#include <vector>

#include "app/LevelData.h"
#include "platform/ui/UIFactory.h"

class CurrencyManager;
class MenuPanel_TRIV_V2;
class GamePlayPanel_TRIV_V2;
class Theme_TRIV_V2;
class Image;
class CanvasGroup;
class VectorIcon;
class TriviaProgressManager;
class UpgradeManager_TRIV_V2;

namespace ProgressionScreens {
inline constexpr const char* kUpgradeCountButton = "Upgrade Count Button";
inline constexpr const char* kUpgradeValueButton = "Upgrade Value Button";
inline constexpr const char* kUpgradeIdleButton = "Upgrade Idle Button";
inline constexpr const char* kIdleChestButton = "Idle Chest Button";
inline constexpr const char* kIdleCollectButton = "Idle Collect Button";
inline constexpr const char* kIdleTripleButton = "Idle Triple Button";
inline constexpr const char* kIdleCloseButton = "Idle Close Button";
inline constexpr const char* kItemsTabButton = "Items Tab Button";
inline constexpr const char* kLevelBonusButton = "Level Bonus Button";
// "Joker SKIP", "Joker REVIVE", "Joker HINT".
std::string JokerButtonName(int jokerName);

// The diamond counter, a chip beside the money, and the diamonds' holder that drives it.
CurrencyManager* BuildDiamondBar(UIParent bar);
// The upgrades, idle chest and track of the title screen, with their managers; the crowd's value shows
// on `sign` (the title screen's sign over the traps).
void BuildTitleProgression(MenuPanel_TRIV_V2* menu, const LevelData& data, GameObject* sign);
// The joker buttons, their coin spin and the run items drawer of the gameplay screen.
void BuildGameplayProgression(GamePlayPanel_TRIV_V2* play, const LevelData& data);
// The level-end offer to replay the level as a bonus level for a rewarded ad; returns its object.
GameObject* BuildLevelBonusOffer(UIParent levelEnd);
// The marks over the traps that a hint eliminated (the themes share one trap layout).
void BuildHintMarks(const std::vector<Theme_TRIV_V2*>& themes);

// Makes an image show "icon/<name>" pictures as the kit's vector icon of that size.
void ShowSpriteAsIcon(Image* image, float size);

// Level data readers, also used by the tests of the shipped data.
void ReadUpgrades(const LevelData& data, UpgradeManager_TRIV_V2& upgrades);
void ReadTrack(const LevelData& data, TriviaProgressManager& track);
}  // namespace ProgressionScreens

// Shows a picture name of the form "icon/<name>" as the kit's vector icon: the image it sits on keeps
// its plain colour and the icon takes the named shape (the reward icons of the track and the level end).
class SpriteIcon : public Component {
public:
    Ref<Image> image;
    Ref<VectorIcon> icon;
    void LateUpdate() override;
};

// Keeps the diamond counter out of the way while a level is played (the gameplay screen needs the top
// of the screen); it shows again on the title and level-end screens, where diamonds are won.
class HiddenWhilePlaying : public Component {
public:
    Ref<GameObject> gameplay;
    Ref<CanvasGroup> group;
    void LateUpdate() override;
};
