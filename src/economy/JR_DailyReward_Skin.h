#pragma once
// A daily-reward cell that unlocks a shop skin and shows its popup.
#include <string>
#include <vector>

#include "economy/JR_DailyReward.h"

class EquipableItem;
class Image;

class JR_DailyReward_Skin : public JR_DailyReward {
public:
    Ref<EquipableItem> _associatedItem;
    Ref<GameObject> _associatedPopup;
    Ref<Image> _iconImage;
    std::vector<std::string> _allSprites;
    int _currentIndex = 0;
    float _popupScaleTime = 0.5f;
    Ease _ltScaleType = Ease::OutBack;
    float _timeBetweenIconeSwitch = 0.75f;

    void Start() override;
    void GetReward(bool flush = true) override;
    void SwitchIcone();
};
