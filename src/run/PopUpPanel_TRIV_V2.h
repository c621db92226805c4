#pragma once
// The POPUP panel: offers to continue a run that was interrupted, at the question where it stopped.
#include "framework/UIPanel.h"

class Text;

class PopUpPanel_TRIV_V2 : public UIPanel {
public:
    Ref<Text> textLevel;

    // lvl: the saved question counter + 1.
    void InitPopUp(int lvl);
    void Continue();
    void GiveUp();
};
