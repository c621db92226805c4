#pragma once
// One dot of the progression track: done, current (pulsing) or next, with the reward badge above it.
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "progression/TriviaRewardType.h"

class Text;
class Image;
class TriviaRewardDisplayer;

class TriviaProgressDot : public Component {
public:
    enum State { Done = -1, Current = 0, Next = 1 };

    Ref<GameObject> RewardGO;
    Ref<Text> LevelNumber;
    Ref<Image> DotImage;
    Ref<Image> DotImageShadow;
    Ref<TriviaRewardDisplayer> RewardDisplayer;
    Color DotColor_Current{0, 1, 1, 1};
    Color DotColor_Done{1, 0.92156863f, 0.015686275f, 1};
    Color DotColor_Next{0.5f, 0.5f, 0.5f, 1};

    void SetState(int state, int levelNumber, TriviaRewardType rewardType);
};
