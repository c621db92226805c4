#pragma once
// Colours a trap's answer sign when the answer is shown: red while its trap drops its floor (a wrong
// answer), green while the other traps of its platform drop theirs (the right one), white otherwise.
#include "platform/core/GameObject.h"

class BehaviourTrap_TRIV_V2;
class MeshRenderer;

class AnswerSignGlow : public Component {
public:
    static constexpr Color kRight{0.263f, 0.757f, 0.357f, 1};  // #43C15B
    static constexpr Color kWrong{0.949f, 0.329f, 0.357f, 1};  // #F2545B
    static constexpr float kFadeRate = 10;                      // how fast the colour follows, per second

    Ref<BehaviourTrap_TRIV_V2> trap;
    Ref<MeshRenderer> sign;
    Color rest = Color::white();

    void Update() override;
    // The colour the sign heads for now.
    Color Target() const;
};
