#pragma once
// A counter of the template's integer cash: follows UpgradeManager::OnCashUpdate and rolls from the shown
// amount to the new one, flashing gold, with the signed change beside it.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

class Text;
class AudioSource;

class CashDisplayer : public Component {
public:
    std::string TextPrefix;
    std::string TextSuffix;
    float CashUpdateAnimationDuration = 1.0f;
    Ref<Text> CurrentCashDisplayer;
    Ref<Text> AddCashValueDisplayer;
    Color AddCashColor{0, 1, 0, 1};
    Color RemoveCashColor{1, 0, 0, 1};
    Ref<AudioSource> CashTickAudioSource;
    int oldcash = 0;
    int neocash = 0;

    void Awake() override;
    void OnDestroy() override;

    void updateCash(int previousCash, int currentCash);

private:
    void Show(int value);
    int listener_ = 0;
};

// The idle screen's cash counter: a cash display like any other, following the same cash event.
class IdleCashDisplayer : public CashDisplayer {};
