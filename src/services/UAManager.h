#pragma once
// The promotional-capture mode, for recording footage of the game: it hides the interface (at start or
// on the H key), hides the 3D texts, and makes the level manager play a fixed list of questions. The
// shop unlock of the capture mode waits for the customisation shop.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "questions/QA_V2.h"
#include "run/LevelManagerLinks.h"

class UAManager : public Component, public IQuestionOverride {
public:
    static inline Ref<UAManager> Instance;
    static inline const std::string kWarning = "WARNING : UA MANAGER IN SCENE";
    static inline const std::string kKeepName = "Control";

    bool hideUiOnStart = false;
    bool hideTextElements = false;
    std::vector<Ref<GameObject>> framesImages;
    bool OverrideQuestions_ = false;
    std::vector<QA_V2> ListQuestion;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool OverrideQuestions() const override { return OverrideQuestions_; }
    std::vector<QA_V2>& OverrideList() override { return ListQuestion; }

    void HideUI();
    void HideText();
};
