#pragma once
// The tweening library (move, scale, rotate, colour, opacity, value tweens with easing curves).
class TweenEngine {
public:
    void Update(float dt, float unscaledDt);
};
