#pragma once
// A mark shown and hidden by tweening its scale (the hint's red cross over a trap) is shrunk to nothing
// along one axis while hidden, which still leaves a sliver of its faces on screen. This keeps its
// shapes undrawn while any axis of its scale is at nothing, and draws them again as it grows.
#include "platform/core/GameObject.h"

class HideWhenShrunk : public Component {
public:
    static constexpr float kNothing = 1e-4f;
    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};
