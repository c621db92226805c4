#pragma once
// The speed of a drag over its last tenth of a second, from samples taken at each drag event.
#include <array>

#include "platform/core/Math.h"

class DragVelocity {
public:
    static constexpr float kWindow = 0.1f;  // seconds of history that count

    void Reset() { count_ = 0; }
    void Add(float time, Vector2 position) {
        samples_[next_] = {time, position};
        next_ = (next_ + 1) % samples_.size();
        if (count_ < samples_.size()) ++count_;
    }
    // Units per second at `now`; zero when the finger has rested longer than the window.
    Vector2 Velocity(float now) const {
        if (count_ < 2) return {};
        const Sample& last = At(count_ - 1);
        if (now - last.time > kWindow) return {};
        const Sample* first = &last;
        for (size_t i = count_; i-- > 0;) {
            const Sample& s = At(i);
            if (last.time - s.time > kWindow) break;
            first = &s;
        }
        const float dt = last.time - first->time;
        if (dt <= 1e-6f) return {};
        return (last.position - first->position) / dt;
    }

private:
    struct Sample {
        float time = 0;
        Vector2 position;
    };
    // i-th oldest sample kept.
    const Sample& At(size_t i) const {
        return samples_[(next_ + samples_.size() - count_ + i) % samples_.size()];
    }
    std::array<Sample, 16> samples_{};
    size_t next_ = 0;
    size_t count_ = 0;
};
