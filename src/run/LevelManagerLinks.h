#pragma once
// What the level manager, the language button and the country lookup ask of the run controller, the HUD
// router, the promotional-capture mode and analytics. Each is a component found in the scene
// (or, for analytics, a service set by the app) and may be absent: callers test before each use.
#include <string>
#include <vector>

#include "questions/QA_V2.h"

class Theme_TRIV_V2;

// The run controller (GameManager_TRIV_V2).
class ILevelRunController {
public:
    virtual ~ILevelRunController() = default;
    virtual bool IsBonusLevel() const = 0;
    virtual bool IsDebugMode() const = 0;                 // `debug`: endless questions, developer counter
    virtual const std::string& VersionLabel() const = 0;  // `Version` of every analytics text
    virtual void InitPlatform(Theme_TRIV_V2* theme) = 0;
    virtual void TestResetTuto() = 0;
    // The country lookup found a country that needs no consent: show the tutorial question again.
    virtual void UpdateQuestionTutoDisplay() {}
};

// The HUD router (HUDManager_TRIV).
class ILevelHud {
public:
    virtual ~ILevelHud() = default;
    virtual void SetCountQuestion(int index, int maxIndex) = 0;
};

// The promotional-capture mode (UAManager) that forces a list of questions.
class IQuestionOverride {
public:
    virtual ~IQuestionOverride() = default;
    virtual bool OverrideQuestions() const = 0;
    virtual std::vector<QA_V2>& OverrideList() = 0;
};

// The analytics SDK as the level manager uses it: design events and one-part completed progressions.
class ILevelAnalytics {
public:
    virtual ~ILevelAnalytics() = default;
    virtual void DesignEvent(const std::string& text) = 0;
    virtual void ProgressionComplete(const std::string& progression01) = 0;

    static inline ILevelAnalytics* current = nullptr;  // a recorder set by tests; null sends through the run's analytics
};
