#pragma once
// The slot-machine prototype: reels of weighted elements. StartTurning spins every reel, and after
// timeTurn seconds each snaps to the element its weighted draw chose.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class SlotReel;

struct SlotElement {
    std::string spriteElement;
    float pourcent = 0;  // weight
};

class SlotMachine : public Component {
public:
    static inline const std::string kNoWeights = "Need to set somme pourcent for the Elements of the Slots";
    static inline const std::string kTooFewElements =
        "You don't have enought Elements or pourcent's Element to be able to have different results";

    Prefab slotTemplate;  // one reel; a bare object with a Slot when unset
    int countSlot = 3;
    bool canBeSame = true;
    std::vector<Ref<SlotReel>> listSlots;
    std::vector<SlotElement> elementsSlot;
    std::vector<SlotElement> currentElementSlot;
    bool turning = false;
    float timeTurn = 2;
    float startTimeTurning = 0;
    std::vector<int> listIndex;
    int countPourcentSupeZero = 0;
    float pitch = 100;  // element height plus spacing, in reel units
    std::string lastReported;

    void Start() override;
    void Update() override;

    void StartTurning();
    void StopTurning();
    // Draws each reel's stop from the weights (without repeats unless canBeSame).
    void SetEndStop();
    // True when the element weights sum to more than 0 (they are then rescaled to 100).
    bool CheckPourcentElements();
    void ReciveData(int index);

    // Rescales weights to sum to 100; false (unchanged) when they sum to 0 or less.
    static bool Rescale(std::vector<SlotElement>& elements);
};

// One reel (the engine object already owns the word Slot): a strip of the elements that scrolls down while turning and snaps to its stop.
class SlotReel : public Component {
public:
    Ref<SlotMachine> parentScript;
    float speedTurn = 1500;
    float currentSpeedTurn = 0;
    float totalWitdh = 0;  // the reel length: pitch x number of elements
    float posStop = 0;
    bool turning = false;
    float currentProgress = 0;
    float timeToGetMaxSpeed = 0.3f;
    int indexToStop = 0;
    float turnTime = 0;

    void InitSlot(SlotMachine* machine, const std::vector<SlotElement>& elements);
    void StartTurn();
    void StopTurn();
    void SetStopIndex(int index);
    void ClickOnSlot();
    void Update() override;
    // The element index shown at the reel's window.
    int ShownIndex() const;
};
