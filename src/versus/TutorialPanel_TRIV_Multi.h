#pragma once
// The versus tutorial: three guided parts over the first game (press the first trap, then the second,
// then watch the wrong answers fall), then a final screen whose control reloads the scene.
#include <string>

#include "framework/UIPanel.h"

class TutorialPanel_TRIV_Multi : public UIPanel {
public:
    static inline const std::string kFourthStep = ":L_00000_Tuto:fourth Step";

    Ref<GameObject> part1;
    Ref<GameObject> part2;
    Ref<GameObject> part3;
    Ref<GameObject> finalScreen;
    float timerBeforeEnd = 1.0f;
    bool ended = false;

    void Start() override;

    void ActivatePartTuto(int indexPart);
    void DisplayEndTuto();
    void Continue();
};
