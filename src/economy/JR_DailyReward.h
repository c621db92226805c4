#pragma once
// One cell of the daily-reward row. Its claimed flag is stored under "DailyRewardKey" + its object
// name; the subclasses pay the reward itself.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/tween/Easing.h"

class Image;

class JR_DailyReward : public Component {
public:
    static inline const std::string IS_UNLOCKED_KEY = "DailyRewardKey";
    static inline const std::string kRecolted = "REWARD SUCESSFULLY RECOLTED";
    static inline const std::string kOverride = "YOU SHOULD OVERRIDE THIS TO ACTUALLY GIVE A SPECIFIC REWARD";

    Ref<GameObject> _spinningSprite;
    Ref<GameObject> _lockedVeil;
    Ref<GameObject> _alreadyUnlockedImage;
    Color _selectedColor_Border{1.0f, 0.8f, 0.1f, 1};
    Color _unselectedColor_Border{0.6f, 0.6f, 0.7f, 1};
    Color _selectedColor_Background{1.0f, 0.95f, 0.75f, 1};
    Color _unselectedColor_Background{1, 1, 1, 1};
    Ref<Image> _caseBorder;
    Ref<Image> _caseBackground;
    float _scaleMultiplier = 1.0f;
    float _scaleTime = 0.5f;
    Ease _scaleTLType = Ease::InOutSine;
    bool _isUnlocked = false;

    void Awake() override;
    void Select();
    // Pays the cell. flush false: the manager writes the claim and the payment in one save.
    virtual void GetReward(bool flush = true);
    bool IsClaimed() const;
    std::string Key() const { return IS_UNLOCKED_KEY + name(); }
};
