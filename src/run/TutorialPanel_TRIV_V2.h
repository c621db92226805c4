#pragma once
// The TUTO panel: guides the very first game step by step and ends on a chest whose coins flow, one per
// frame, from the purse into the money.
#include <string>

#include "framework/UIPanel.h"

class Text;
class Button;
class ChestAnimation_TRIV_V2;

class TutorialPanel_TRIV_V2 : public UIPanel {
public:
    static inline const std::string kFourthStep = ":L_00000_Tuto:fourth Step";

    Ref<GameObject> part1;
    Ref<GameObject> zoneClickPart1;
    Ref<GameObject> part2;
    Ref<GameObject> zoneClickPart2;
    Ref<GameObject> part3;
    Ref<GameObject> part5_FinalScreen;
    float timerBeforeEnd = 1.0f;
    Ref<Text> textGold;
    Ref<ChestAnimation_TRIV_V2> chestAnim;
    Ref<Button> buttonReward;
    Ref<Button> buttonContinue;
    float speedFill = 0.5f;
    bool getGold = false;
    int currentCount = 0;
    int countToGo = 0;
    float lastTime = 0;

    void Start() override;
    void Update() override;

    void ActivatePartTuto(int indexPart);
    void DisplayEndTuto();
    void GetReward();
    void Continue();
    // The chest's lid is open: the coins start to move.
    void StartGoldTransfer() { getGold = true; }
};
