#pragma once
// The card of one challenge: its description, its gauge and "progress/target". The daily card adds the
// state of the daily challenge (in progress, completed with its claim button, claimed with the time to
// the next draw) and slides between an open and a closed place.
#include <string>

#include "platform/core/Engine.h"
#include "platform/tween/Easing.h"

class Challenge;
class Text;
class Image;

class ChallengeDisplayer : public Component {
public:
    Ref<Challenge> ChallengeToDisplay;
    Ref<Text> ChallengeDescription;
    Ref<Image> ChallengeProgressJauge;  // the gauge's track
    Ref<Image> ChallengeProgressFill;
    Ref<Text> ChallengeProgressText;

    // Writes the challenge's description, gauge and progress text.
    virtual void UpdateDisplay();
};

class DailyChallengeDisplayer : public ChallengeDisplayer {
public:
    static inline Ref<DailyChallengeDisplayer> Instance;
    static constexpr float kRefreshSeconds = 0.25f;

    Ref<GameObject> IN_PROGRESS_GO;
    Ref<GameObject> COMPLETED_GO;
    Ref<GameObject> CLAIMED_GO;
    Ref<Text> TimeUntilNextChallengeDisplayer;
    float AnimationDuration = 0.5f;
    Ease AnimationEaseCollapse = Ease::InBack;
    Ease AnimationEaseExpand = Ease::OutBack;
    Ref<GameObject> ClosedPosition;  // markers: the card moves to their local positions
    Ref<GameObject> OpenPosition;
    float TemporaryDisplayTime = 2.0f;
    int ltid = -1;
    bool expanded = true;
    // The moving card (the displayer's own object when unset).
    Ref<GameObject> SlidingPanel;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateDisplay() override;
    // The claim button: the gift's loot box, then the daily manager's claim.
    void TryClaimGift();
    void Expand();
    void Collapse();
    void ToggleState();
    // Opens a collapsed card for TemporaryDisplayTime, then closes it again.
    void ShowTemporarily();
    // Collapses after `delay` seconds, replacing a collapse still waiting.
    void DelayedCollapse(float delay);

private:
    void MoveTo(GameObject* marker, Ease ease);
};
