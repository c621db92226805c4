#pragma once
// Gives a character one colour drawn from a gradient, so the crowd is not all alike.
#include <vector>

#include "platform/core/GameObject.h"

class RandomPlayerColor_TRIV : public Component {
public:
    // A colour gradient: keys by time in [0, 1], blended linearly between them.
    struct ColorKey {
        float time = 0;
        Color color = Color::white();
    };
    std::vector<ColorKey> RandomColor{{0, Color::white()}, {1, Color::white()}};

    void Start() override;

    Color Evaluate(float t) const;
};
