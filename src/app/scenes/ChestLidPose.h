#pragma once
// The lid of a chest drawn in the UI, seen from the front. The chest's animation turns an empty
// hinge object (the lid's turn about Z while it opens, a small turn about Y while it rattles shut);
// this poses the drawn lid from that turn: the lid tips back on its back edge, its front face
// shortening and its dark inside rising over the chest, with the gold showing, so an open lid stands
// over the chest's own mouth and never higher than the lid is deep.
#include "platform/core/GameObject.h"

class RectTransform;

class ChestLidPose : public Component {
public:
    Ref<GameObject> hinge;      // the turned object (the animation's lid pivot)
    Ref<RectTransform> lid;     // holds the two faces; its bottom edge is the hinge line
    Ref<RectTransform> front;   // the lid's front face, bottom-anchored
    Ref<RectTransform> inside;  // the lid's underside, bottom-anchored
    Ref<RectTransform> gold;    // the treasure peeking out of the open chest
    float frontHeight = 0;      // the front face's height when shut
    float depth = 0;            // how far the lid reaches back: the inside's height when upright
    float goldRise = 0;         // how far the gold shows over the rim when open

    void LateUpdate() override;
    // Poses the drawn lid for a hinge turned `openDegrees` about Z and `rattleDegrees` about Y.
    void Pose(float openDegrees, float rattleDegrees);
};
