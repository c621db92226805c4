#pragma once
// The badge over a dot of the progression track: the icon of the reward its level carries.
#include "platform/core/Engine.h"
#include "progression/TriviaRewardType.h"

class Image;

class TriviaRewardDisplayer : public Component {
public:
    Ref<Image> RewardImageDisplayer;
    void SetRewardImage(TriviaRewardType type);
};
