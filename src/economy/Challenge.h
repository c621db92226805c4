#pragma once
// A challenge of the idle template: counts named game events toward a target and keeps its status and
// progress under "Key_" + id + "_status_" / "_progress_", its id being its object's name.
#include <string>

#include "platform/core/Engine.h"

enum class ChallengeState { IN_PROGRESS = 0, COMPLETED = 1, CLAIMED = 2 };

class Challenge : public Component {
public:
    bool ProgressOverSessions = true;
    bool CurrentlyTracked = true;
    ChallengeState CurrentStatus = ChallengeState::IN_PROGRESS;
    float m_CurrentProgress = 0;
    float Target = 1;

    const std::string& ChallengeUniqueID() const { return name(); }
    std::string StatusKey() const { return "Key_" + ChallengeUniqueID() + "_status_"; }
    std::string ProgressKey() const { return "Key_" + ChallengeUniqueID() + "_progress_"; }

    virtual float GetProgress01() const { return Target != 0 ? m_CurrentProgress / Target : 0; }
    virtual void ReceiveEvent(const std::string& /*eventName*/) {}
    virtual std::string DescriptionText() const;
    // The description's key in the translation table: the English text with "{0}" for the target.
    virtual std::string DescriptionKey() const { return kDescriptionKey; }
    // The description in the player's language (the English text when the table has no row for it).
    std::string ShownDescription() const;
    virtual bool CheckIfSuccess();

    void LoadProgress();
    void SaveProgress();
    void ResetChallenge();
    void SetComplete();
    void SetClaimed();

    // A number as the challenge texts write it (a target of 5 reads "5").
    static std::string NumberText(float v);
    static inline const std::string kDescriptionKey = "Achieve {0} events";
};

class Challenge_CompleteXLevels : public Challenge {
public:
    static inline const std::string kDescriptionKey = "Complete {0} level(s)";
    std::string DescriptionText() const override { return "Complete " + NumberText(Target) + " level(s)"; }
    std::string DescriptionKey() const override { return kDescriptionKey; }
    void ReceiveEvent(const std::string& eventName) override;
};

class Challenge_ReachLevelX : public Challenge {
public:
    static inline const std::string kDescriptionKey = "Reach Level {0}";
    std::string DescriptionText() const override { return "Reach Level " + NumberText(Target); }
    std::string DescriptionKey() const override { return kDescriptionKey; }
    void ReceiveEvent(const std::string& eventName) override;
    bool CheckIfSuccess() override;
};
